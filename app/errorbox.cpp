#include "app/errorbox.h"

#include "app/errortext.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace app {

void ShowErrorBox(QWidget* parent, const QString& message)
{
    const QString title = QString::fromLocal8Bit(
        ApplicationTitle(QCoreApplication::applicationFilePath().toLocal8Bit().toStdString()));
    QMessageBox box(QMessageBox::Critical, title,
                    QString::fromLocal8Bit(ErrorBoxText(message.toLocal8Bit().toStdString())),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setWindowModality(Qt::ApplicationModal);
    box.exec();
}

} // namespace app

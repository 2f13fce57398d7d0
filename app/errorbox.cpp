#include "app/errorbox.h"

#include "app/core/errortext.h"
#include "app/names/namebytes.h"
#include "gac/ioerror.h"

#include <QCoreApplication>
#include <QMessageBox>

namespace app {

void ShowErrorBox(QWidget* parent, const QString& message, const QString& detail)
{
    const QString title = QString::fromLocal8Bit(
        ApplicationTitle(QCoreApplication::applicationFilePath().toLocal8Bit().toStdString()));
    QMessageBox box(QMessageBox::Critical, title,
                    QString::fromLocal8Bit(ErrorBoxText(message.toLocal8Bit().toStdString())),
                    QMessageBox::Ok, parent);
    box.setObjectName(QStringLiteral("ErrorBox"));
    box.setWindowModality(Qt::ApplicationModal);
    box.setInformativeText(detail);
    box.exec();
}

void ShowErrorBox(QWidget* parent, const std::exception& error)
{
    const auto* fileError = dynamic_cast<const gac::IoError*>(&error);
    ShowErrorBox(parent, QString::fromLocal8Bit(error.what()),
                 fileError != nullptr ? DisplayName(fileError->Path()) : QString());
}

} // namespace app

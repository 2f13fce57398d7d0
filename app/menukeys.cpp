#include "app/menukeys.h"

#include <QMainWindow>
#include <QMenuBar>
#include <QProxyStyle>
#include <QShortcut>

namespace app {
namespace {

/// The platform's style with the menu bar answering Alt alone, as not every style does.
class AltReachesMenuBar : public QProxyStyle
{
public:
    int styleHint(StyleHint hint, const QStyleOption* option, const QWidget* widget,
                  QStyleHintReturn* returnData) const override
    {
        if (hint == SH_MenuBar_AltKeyNavigation) {
            return 1;
        }
        return QProxyStyle::styleHint(hint, option, widget, returnData);
    }
};

} // namespace

void LetKeysReachMenuBar(QMainWindow& window)
{
    QMenuBar* bar = window.menuBar();
    auto* style = new AltReachesMenuBar;
    style->setParent(bar);
    bar->setStyle(style);

    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    QObject::connect(f10, &QShortcut::activated, bar, [bar] {
        if (!bar->actions().isEmpty()) {
            bar->setActiveAction(bar->actions().constFirst());
        }
    });
}

} // namespace app

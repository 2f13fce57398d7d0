#include "app/menukeys.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenuBar>
#include <QShortcut>

namespace app {
namespace {

void OpenFirstMenu(QMenuBar& bar)
{
    if (!bar.actions().isEmpty()) {
        bar.setActiveAction(bar.actions().constFirst());
    }
}

/// Watches the window's input for Alt pressed and released alone. Not every platform style
/// lets Alt reach the menu bar, so the window does it itself.
class AltAlone : public QObject
{
public:
    AltAlone(QMenuBar& bar, QWidget& window) : QObject(&bar), m_bar(bar), m_window(window) {}

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A key that is a shortcut (Alt+F, say) is taken as one and never arrives as a key
        // press: its override query is all that tells that Alt was not pressed alone.
        if (event->type() == QEvent::ShortcutOverride &&
            static_cast<QKeyEvent*>(event)->key() != Qt::Key_Alt) {
            m_armed = false;
            return false;
        }
        // Each input event reaches the focus widget once as it comes from the system; its
        // passes to parents and windows are not counted again.
        if (!event->spontaneous() || !watched->isWidgetType() ||
            static_cast<QWidget*>(watched)->window() != &m_window) {
            return false;
        }
        switch (event->type()) {
        case QEvent::KeyPress:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt) {
                m_armed = m_armed || !static_cast<QKeyEvent*>(event)->isAutoRepeat();
            } else {
                m_armed = false;
            }
            break;
        case QEvent::KeyRelease:
            if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt && m_armed) {
                m_armed = false;
                OpenFirstMenu(m_bar);
            }
            break;
        case QEvent::MouseButtonPress:
        case QEvent::FocusOut:
            m_armed = false;
            break;
        default:
            break;
        }
        return false;
    }

private:
    QMenuBar& m_bar;
    QWidget& m_window;
    bool m_armed = false;
};

} // namespace

void LetKeysReachMenuBar(QMainWindow& window)
{
    QMenuBar* bar = window.menuBar();
    qApp->installEventFilter(new AltAlone(*bar, window));
    auto* f10 = new QShortcut(QKeySequence(Qt::Key_F10), &window);
    QObject::connect(f10, &QShortcut::activated, bar, [bar] { OpenFirstMenu(*bar); });
}

} // namespace app

#include "bench/windowdriver.h"

#include "app/mainform.h"
#include "app/passpanel.h"
#include "app/passview.h"

#include <QAbstractEventDispatcher>
#include <QAction>
#include <QApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEvent>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QWindow>

#include <stdexcept>
#include <string>

namespace bench {

WindowDriver::WindowDriver(TMainForm& form) : m_form(form)
{
    // Boxes are modal and answered from inside their own event loop; the timer is slow
    // enough to cost a copy nothing measurable.
    m_answerer.setInterval(20);
    connect(&m_answerer, &QTimer::timeout, this, [this] { AnswerBoxes(); });
    m_answerer.start();
    m_form.show();
    while (m_form.windowHandle() == nullptr || !m_form.windowHandle()->isExposed()) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    }
    QCoreApplication::processEvents();
}

void WindowDriver::Pick(const QString& name)
{
    auto* files = m_form.findChild<QListWidget*>(QStringLiteral("File001"));
    const QList<QListWidgetItem*> found = files->findItems(name, Qt::MatchExactly);
    if (found.size() != 1) {
        throw std::runtime_error("the file list does not show " + name.toStdString());
    }
    files->setCurrentItem(found.front());
    m_form.File001Click();
    ThrowIfErrors("picking a file");
}

void WindowDriver::WaitForPicture()
{
    const auto* panel =
        dynamic_cast<app::PassPanel*>(m_form.findChild<QWidget*>(QStringLiteral("Panel4")));
    const QDeadlineTimer deadline(60'000);
    // The finished picture arrives as an event: sleep until one comes, as the window's own
    // event loop does, rather than spin (QCoreApplication::processEvents with a time never
    // waits) and take a core from the picture. The timer wakes the loop to check the deadline.
    QTimer wake;
    wake.start(100);
    while (panel->IsMaking()) {
        if (deadline.hasExpired()) {
            throw std::runtime_error("the picture took longer than a minute");
        }
        QAbstractEventDispatcher::instance()->processEvents(QEventLoop::WaitForMoreEvents);
    }
    // The picture is finished once it is painted. Whether the paint it asked for came in the
    // same turn of the loop as the picture depends on when the picture came; painting what
    // is still asked for here counts it in every run, and once.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::UpdateRequest);
}

int WindowDriver::ZoomAndPan()
{
    auto* view =
        dynamic_cast<app::PassView*>(m_form.findChild<QWidget*>(QStringLiteral("PassView")));
    // About a frame of a screen's for each step to be drawn and its rows to come in.
    const auto frame = [view] {
        view->repaint();
        QElapsedTimer shown;
        shown.start();
        while (shown.elapsed() < 16) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 4);
        }
    };
    const int middle = view->height() / 2;
    int steps = 0;
    while (view->Zoom().CanZoomIn()) {
        view->ZoomAt(middle, 1);
        frame();
        ++steps;
    }
    view->ScrollTo(1);
    frame();
    while (view->Zoom().FirstLine() < view->Zoom().LastFirstLine()) {
        view->ScrollTo(view->Zoom().FirstLine() + view->Zoom().ShownLines());
        frame();
        ++steps;
    }
    while (view->Zoom().CanZoomOut()) {
        view->ZoomAt(middle, -1);
        frame();
        ++steps;
    }
    return steps;
}

void WindowDriver::SetViewItem(const char* name, bool on)
{
    auto* item = m_form.findChild<QAction*>(QString::fromLatin1(name));
    if (item == nullptr) {
        throw std::runtime_error(std::string("no View menu item ") + name);
    }
    item->setChecked(on);
}

void WindowDriver::PressOk()
{
    auto* ok = m_form.findChild<QPushButton*>(QStringLiteral("Crop"));
    if (!ok->isEnabled()) {
        throw std::runtime_error("OK is disabled");
    }
    ok->click();
    ThrowIfErrors("the copy");
}

void WindowDriver::AnswerBoxes()
{
    auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (box == nullptr) {
        return;
    }
    if (QAbstractButton* no = box->button(QMessageBox::No)) {
        no->click(); // the split question: the benchmark copies whole files
        return;
    }
    m_errors << box->text();
    box->done(QMessageBox::Ok);
}

void WindowDriver::ThrowIfErrors(const char* step)
{
    if (!m_errors.isEmpty()) {
        const std::string text = m_errors.join(QStringLiteral("; ")).toStdString();
        m_errors.clear();
        throw std::runtime_error(std::string(step) + " failed: " + text);
    }
}

} // namespace bench

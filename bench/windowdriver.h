#pragma once

#include <QObject>
#include <QStringList>
#include <QTimer>

class TMainForm;

namespace bench {

/// Works the real main window as a user does: picks a file in its file list, declines the
/// split it may offer, and presses OK. Any error box is closed and reported as a failure.
class WindowDriver : public QObject
{
public:
    /// Shows `form` and waits until it is on the (offscreen) screen.
    explicit WindowDriver(TMainForm& form);

    /// Picks `name` in the file list, as a click does. Throws std::runtime_error when the file
    /// is not listed or the selection shows an error.
    void Pick(const QString& name);

    /// Waits, handling the window's events, until the picture of the file picked last is
    /// finished and painted (or has said why there is none). Throws std::runtime_error after
    /// 60 s.
    void WaitForPicture();
    /// Zooms the picture of the file picked last in, a wheel's notch at a time about its
    /// middle, down to one line per row, then moves along the whole pass a page at a time and
    /// zooms out again, letting each step be drawn and its rows come in as a user's screen
    /// would. Returns how many steps it took.
    int ZoomAndPan();
    /// Ticks (or clears) the View menu's item of that object name, as a click on it does.
    /// Throws std::runtime_error when there is none.
    void SetViewItem(const char* name, bool on);
    /// Presses OK. Throws std::runtime_error when OK is disabled or the copy shows an error.
    void PressOk();

private:
    void AnswerBoxes();
    void ThrowIfErrors(const char* step);

    TMainForm& m_form;
    QTimer m_answerer;
    QStringList m_errors;
};

} // namespace bench

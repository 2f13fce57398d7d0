#pragma once

#include <QString>

#include <exception>

class QWidget;

namespace app {

/// Shows `message` in the program's error box: a modal critical message box with one OK
/// button, captioned with the application title, the message ending in a full stop where it
/// ends in a letter or digit. A non-empty `detail` (the file concerned) stands below the
/// message, on a line of its own.
void ShowErrorBox(QWidget* parent, const QString& message, const QString& detail = {});

/// Shows `error` in the error box, with the file it concerns where it names one.
void ShowErrorBox(QWidget* parent, const std::exception& error);

/// Runs an event handler so that any error it raises ends it and reaches the error box, and
/// the program carries on. Qt does not let exceptions leave a slot.
template <typename Handler> void RunGuarded(QWidget* parent, Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowErrorBox(parent, error);
    }
}

} // namespace app

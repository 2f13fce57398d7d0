#pragma once

#include <QString>

#include <exception>

class QWidget;

namespace app {

/// Shows `message` in the program's error box: a modal critical message box with one OK
/// button, captioned with the application title, the message ending in a full stop where it
/// ends in a letter or digit.
void ShowErrorBox(QWidget* parent, const QString& message);

/// Runs an event handler so that any error it raises ends it and reaches the error box, and
/// the program carries on. Qt does not let exceptions leave a slot.
template <typename Handler> void RunGuarded(QWidget* parent, Handler&& handler)
{
    try {
        handler();
    } catch (const std::exception& error) {
        ShowErrorBox(parent, QString::fromLocal8Bit(error.what()));
    }
}

} // namespace app

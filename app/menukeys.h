#pragma once

class QMainWindow;

namespace app {

/// Lets the keyboard reach the menu bar of `window`: F10, or Alt pressed and released with no
/// other key or click between, opens its first menu; the arrow keys then move along the bar.
/// Call once the menu bar is built.
void LetKeysReachMenuBar(QMainWindow& window);

} // namespace app

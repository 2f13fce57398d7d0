#pragma once

class QMainWindow;

namespace app {

/// Lets the keyboard reach the menu bar of `window` as users of desktop programs expect: Alt
/// pressed and released alone highlights its first menu (arrow keys then move along the bar
/// and Enter opens a menu), and F10 opens the first menu. Call once the menu bar is built.
void LetKeysReachMenuBar(QMainWindow& window);

} // namespace app

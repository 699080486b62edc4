#pragma once

namespace polvenka::ui {

// What the program sets up once before its first window: its name and version where Qt keeps
// them, the window icon, the Japanese font substitutions, the classic style and Qt's own texts
// in Japanese.
void setUpApplication();

}  // namespace polvenka::ui

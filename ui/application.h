#pragma once

namespace polvenka::ui {

// What the program sets up once before its first window: its name and version where Qt keeps
// them, the window icon, and the Japanese font substitutions.
void setUpApplication();

}  // namespace polvenka::ui

#pragma once

namespace polvenka::ui {

// The desktop's own alert from its sound theme; the X bell where no sound can be played.
void playAlertSound();

}  // namespace polvenka::ui

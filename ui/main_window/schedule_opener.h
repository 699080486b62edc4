#pragma once

#include "schedule/repayment_schedule.h"

class QWidget;

namespace polvenka::ui {

// Shows the page's schedule window under owner (page 0 or 1), creating it or bringing it up
// with the plan's figures. The window, with Qt Charts and Qt Print Support, lives in a library
// of its own that is loaded on the first call, so that the main window starts without them.
// Returns false when that library cannot be loaded.
bool showSchedule(QWidget* owner, int page, const schedule::Plan& plan);

}  // namespace polvenka::ui

#pragma once

#include "pages/quote.h"

class QWidget;

namespace polvenka::ui {

// Shows the schedule window of the quote's page under owner, creating it or bringing it up with
// the quote's figures. The window, with Qt Charts and Qt Print Support, lives in a library
// of its own that is loaded on the first call, so that the main window starts without them.
// Returns false when that library cannot be loaded.
bool showSchedule(QWidget* owner, const Quote& quote);

// For a program that links the schedule window in rather than loading it (the window's own
// test, which reaches into the window's classes that the library keeps to itself): its entry
// point, used from then on instead of the library's.
using ShowSchedule = QWidget* (*)(QWidget* owner, const Quote* quote);
void useLinkedScheduleWindow(ShowSchedule show);

}  // namespace polvenka::ui

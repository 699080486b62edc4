#pragma once

#include <optional>

#include "pages/quote.h"
#include "ui/schedule/schedule_setup.h"

class QWidget;

namespace polvenka::ui {

// Shows the schedule window of the quote's page under owner, creating it or bringing it up with
// the quote's figures; a window created takes the setup where one is given. The window, with
// Qt Charts and Qt Print Support, lives in a library of its own that is loaded on the first
// call, so that the main window starts without them. Returns the window, or nothing when that
// library cannot be loaded.
QWidget* showSchedule(QWidget* owner, const Quote& quote, const ScheduleSetup* setup = nullptr);

// The schedule window of the quote's page, if owner has one open, takes the quote and the
// setup. Loads nothing: without a loaded library there is no such window.
void updateSchedule(QWidget* owner, const Quote& quote, const ScheduleSetup& setup);

// A schedule window's setup.
ScheduleSetup scheduleSetup(const QWidget* window);

// For a program that links the schedule window in rather than loading it (the window's own
// test, which reaches into the window's classes that the library keeps to itself): its entry
// points, used from then on instead of the library's.
using ShowSchedule = QWidget* (*)(QWidget* owner, const Quote* quote, const ScheduleSetup* setup);
using ReadScheduleSetup = void (*)(const QWidget* window, ScheduleSetup* setup);
void useLinkedScheduleWindow(ShowSchedule show, ShowSchedule update, ReadScheduleSetup setup);

}  // namespace polvenka::ui

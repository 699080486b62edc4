#pragma once

#include "plan/plan.h"
#include "plan/plan_figures.h"

class QWidget;

namespace polvenka::ui {

// Shows the 借り換え window of owner on the plan, creating it or bringing it up with the plan.
// The window, with Qt Charts, lives in a library of its own, loaded on the first call beside the
// schedule window's. Returns the window, or nothing when that library cannot be loaded.
QWidget* showRefinance(QWidget* owner, const plan::Plan& plan, const plan::RuleTables& tables);

// For a program that links the window in rather than loading it (the window's own test).
using ShowRefinance = QWidget* (*)(QWidget* owner, const plan::Plan* plan,
                                   const plan::RuleTables* tables);
void useLinkedRefinanceWindow(ShowRefinance show);

}  // namespace polvenka::ui

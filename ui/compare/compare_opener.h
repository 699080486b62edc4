#pragma once

#include <optional>
#include <string>

#include "plan/plan.h"

class QWidget;

namespace polvenka::ui {

// Shows the comparison window of owner, with the main window's plan (or why it has none). The
// window, with Qt Charts and Qt Print Support, lives in a library of its own beside the
// schedule window's, loaded on the first call. Returns the window, or nothing when that
// library cannot be loaded.
QWidget* showComparison(QWidget* owner, const std::optional<plan::Plan>& current,
                        const std::string& problem);

// For a program that links the window in rather than loading it (the window's own test).
using ShowComparison = QWidget* (*)(QWidget* owner, const plan::Plan* current, const char* problem);
void useLinkedComparisonWindow(ShowComparison show);

}  // namespace polvenka::ui

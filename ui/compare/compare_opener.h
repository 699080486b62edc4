#pragma once

#include <optional>
#include <string>
#include <vector>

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

// The comparison window of owner with these plans, named, as its only columns (a refinance's
// two sides); loaded as showComparison's. Nothing when the library cannot be loaded.
QWidget* comparePlans(QWidget* owner, const std::vector<plan::Plan>& plans,
                      const std::vector<std::string>& names);
using ComparePlans = QWidget* (*)(QWidget* owner, const plan::Plan* plans, const char* const* names,
                                  int count);
void useLinkedComparePlans(ComparePlans compare);

}  // namespace polvenka::ui

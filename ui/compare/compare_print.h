#pragma once

#include <QFont>
#include <QString>
#include <vector>

#include "compare/comparison.h"

class QPagedPaintDevice;

namespace polvenka::ui {

class CompareCharts;

// The comparison on paper: the title, the table (the same lines as the window and the CSV
// file), the footnote, and the charts on a page of their own.
void printComparison(QPagedPaintDevice* device, const QFont& font, const QString& title,
                     const std::vector<compare::Line>& lines, const QString& footnote,
                     CompareCharts* charts);

}  // namespace polvenka::ui

#pragma once

#include <QWidget>

#include "compare/comparison.h"

class QChartView;
class QPainter;

namespace polvenka::ui {

// The plans' balances overlaid, and their monthly payments as step lines, on a common axis of
// years from each plan's start; one line a plan, drawn as its header in the table shows it.
class CompareCharts : public QWidget {
    Q_OBJECT
  public:
    explicit CompareCharts(QWidget* parent = nullptr);

    void setComparison(const compare::Comparison& comparison);
    // Both charts side by side into the rectangle, for print and PDF.
    void render(QPainter* painter, const QRectF& target);

    QChartView* balances() const { return balances_; }
    QChartView* payments() const { return payments_; }

  private:
    QChartView* balances_;
    QChartView* payments_;
};

}  // namespace polvenka::ui

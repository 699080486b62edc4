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

    // The comparison is kept for print: it outlives the charts.
    void setComparison(const compare::Comparison& comparison);
    // Both charts for print and PDF, each across the rectangle's width, one under the other,
    // their text in the font given at its size on paper.
    void render(QPainter* painter, const QRectF& target, const QFont& font);

    QChartView* balances() const { return balances_; }
    QChartView* payments() const { return payments_; }

  private:
    QChartView* balances_;
    QChartView* payments_;
    const compare::Comparison* comparison_ = nullptr;
};

}  // namespace polvenka::ui

#pragma once

#include <QChartView>

#include "schedule/repayment_schedule.h"
#include "schedule/year_totals.h"

namespace polvenka::ui {

// Each year's principal and interest as stacked bars, and the balance left at the end of each
// year as a line on its own axis; calendar years or repayment years. With prepayments, the
// balance of the same loan without them as a dashed line beside it; with rate changes, the
// annual rate as a step line on an axis of its own.
class ScheduleChart : public QChartView {
    Q_OBJECT
  public:
    explicit ScheduleChart(QWidget* parent = nullptr);
    // withoutPrepayments: the same loan without its prepayments, or none.
    void setSchedule(const schedule::Schedule& schedule, schedule::YearBasis basis,
                     const schedule::Schedule* withoutPrepayments = nullptr);
};

}  // namespace polvenka::ui

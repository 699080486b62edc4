#pragma once

#include <QChartView>

#include "schedule/repayment_schedule.h"
#include "schedule/year_totals.h"

namespace polvenka::ui {

// Each year's principal and interest as stacked bars, and the balance left at the end of each
// year as a line on its own axis; calendar years or repayment years.
class ScheduleChart : public QChartView {
    Q_OBJECT
  public:
    explicit ScheduleChart(QWidget* parent = nullptr);
    void setSchedule(const schedule::Schedule& schedule, schedule::YearBasis basis);
};

}  // namespace polvenka::ui

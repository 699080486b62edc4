#pragma once

#include <QChartView>

#include "schedule/repayment_schedule.h"

namespace polvenka::ui {

// Each repayment year's principal and interest as stacked bars, and the balance left at the end
// of each year as a line on its own axis.
class ScheduleChart : public QChartView {
    Q_OBJECT
  public:
    explicit ScheduleChart(QWidget* parent = nullptr);
    void setSchedule(const schedule::Schedule& schedule);
};

}  // namespace polvenka::ui

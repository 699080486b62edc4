#pragma once

#include <QChartView>
#include <vector>

#include "schedule/repayment_schedule.h"
#include "schedule/year_totals.h"

class QBarSet;
class QGraphicsSimpleTextItem;
class QStackedBarSeries;
class QValueAxis;

namespace polvenka::ui {

// Each year's principal and interest as stacked bars, and the balance left at the end of each
// year as a line on its own axis; calendar years or repayment years. With prepayments, the
// balance of the same loan without them as a dashed line beside it; for the sum of two loans,
// the two balances stacked as areas, the first's solid below, the second's hatched above; with
// rate changes, the annual rate as a step line on an axis of its own. Amounts are in 万円, grouped
// by three. A year whose payments dwarf the others (a settlement of unpaid interest, a large
// prepayment) is cut at the top of the axis with its figure written above it. The arrow keys, Home
// and End, or the pointer pick a year whose figures are read out.
class ScheduleChart : public QChartView {
    Q_OBJECT
  public:
    explicit ScheduleChart(QWidget* parent = nullptr);
    // withoutPrepayments: the same loan without its prepayments, or none; firstLoan: where the
    // schedule is the sum of two loans, the first's.
    void setSchedule(const schedule::Schedule& schedule, schedule::YearBasis basis,
                     const schedule::Schedule* withoutPrepayments = nullptr,
                     const schedule::Schedule* firstLoan = nullptr);

    // The year picked, from 0; -1 for none.
    int pickedYear() const { return picked_; }
    void pickYear(int year);
    // The picked year's figures in words, as readoutChanged gave them.
    QString readout() const { return readout_; }
    // What the series drawn are where colour alone does not say it (the stacked balances of two
    // loans); empty otherwise.
    QString seriesNote() const;

  signals:
    void readoutChanged(const QString& text);

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;

  private:
    // One year of the chart: its label, figures and the balance without prepayments.
    struct Year {
        QString label;
        Money principal, interest, balance;
        bool paid = false;  // whether this schedule has instalments in it
        std::optional<Money> balanceWithout;
        std::optional<Money> firstLoanBalance;
        std::optional<double> rate;  // the rate at its end, with rate changes
    };

    void clear();
    void addBars();
    void addBalances(bool withPrepayments, bool ofTwoLoans);
    void addAxes(const schedule::Schedule& s, bool calendar);
    void addRate(const schedule::Schedule& s, schedule::YearBasis basis, int firstYear);
    // The figures of bars cut at the top of the axis, kept above them as the plot area moves.
    void placeCutLabels();

    std::vector<Year> years_;
    QStackedBarSeries* bars_ = nullptr;
    QBarSet* principal_ = nullptr;
    QBarSet* interest_ = nullptr;
    QValueAxis* left_ = nullptr;
    double barTop_ = 0;
    std::vector<std::pair<int, QGraphicsSimpleTextItem*>> cutLabels_;
    bool calendar_ = true;
    int picked_ = -1;
    QString readout_;
};

}  // namespace polvenka::ui

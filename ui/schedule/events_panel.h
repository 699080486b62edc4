#pragma once

#include <QWidget>

#include "schedule/event_rows.h"
#include "schedule/repayment_schedule.h"

class QCheckBox;
class QComboBox;
class QTableWidget;

namespace polvenka::ui {

// The schedule window's controls for what happens to the loan after it is made: the repayment
// method, the 繰上げ返済 list and the 金利 list with their rules. Rows are edited in place; each
// change is reported at once, and the window reads the rows back as typed.
class EventsPanel : public QWidget {
    Q_OBJECT
  public:
    explicit EventsPanel(QWidget* parent = nullptr);

    schedule::EventRows rows() const;
    // The lists and choices as given, in place of those shown; changed() is emitted once.
    void setRows(const schedule::EventRows& rows);
    // The start month, for the 年月 shown beside each instalment number.
    void setStart(schedule::YearMonth start);

    QTableWidget* prepayments() const { return prepayments_; }
    QTableWidget* rateChanges() const { return rateChanges_; }
    // A row with the usual first figures: the next instalment after the last row's.
    void addPrepayment();
    void addRateChange();

  signals:
    void changed();

  private:
    void showDates(QTableWidget* table);
    void addRow(QTableWidget* table, const QStringList& texts);

    schedule::YearMonth start_;
    QComboBox* method_;
    QTableWidget* prepayments_;
    QTableWidget* rateChanges_;
    QCheckBox* paymentRules_;
    QComboBox* unpaidInterest_;
};

}  // namespace polvenka::ui

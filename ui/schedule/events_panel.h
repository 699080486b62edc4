#pragma once

#include <QWidget>

#include "pages/alert.h"
#include "schedule/event_rows.h"
#include "schedule/repayment_schedule.h"

class QCheckBox;
class QComboBox;

namespace polvenka::ui {

class EventListModel;
class TableView;

// The schedule window's controls for what happens to the loan after it is made: the repayment
// method, the 繰上げ返済 list and the 金利 list with their rules. Each list is a model of the
// rows as typed, edited in place with the entry boxes' rules; each change is reported at once.
class EventsPanel : public QWidget {
    Q_OBJECT
  public:
    // alert: the answer to typing or pasting that the entry rules refuse.
    explicit EventsPanel(Alert alert, QWidget* parent = nullptr);

    schedule::EventRows rows() const;
    // The lists and choices as given, in place of those shown; changed() is emitted once.
    void setRows(const schedule::EventRows& rows);
    // The start month, for the 年月 shown beside each instalment number.
    void setStart(schedule::YearMonth start);

    TableView* prepayments() const { return prepayments_; }
    TableView* rateChanges() const { return rateChanges_; }
    EventListModel* prepaymentModel() const { return prepaymentModel_; }
    EventListModel* rateModel() const { return rateModel_; }
    // A row with the usual first figures: the next instalment after the last row's.
    void addPrepayment();
    void addRateChange();

  signals:
    void changed();

  private:
    TableView* makeList(EventListModel* model, const char* name, const char* accessibleName,
                        const char* hint);
    void add(TableView* list, EventListModel* model);
    void removeCurrent(TableView* list, EventListModel* model);

    Alert alert_;
    QComboBox* method_;
    QComboBox* paymentRounding_;
    EventListModel* prepaymentModel_;
    EventListModel* rateModel_;
    TableView* prepayments_;
    TableView* rateChanges_;
    QCheckBox* paymentRules_;
    QComboBox* unpaidInterest_;
};

}  // namespace polvenka::ui

#pragma once

#include <QWidget>
#include <optional>
#include <vector>

#include "pages/quote.h"
#include "plan/plan_figures.h"
#include "schedule/repayment_schedule.h"
#include "schedule/text/loan_conditions.h"
#include "schedule/year_totals.h"
#include "ui/schedule/schedule_print.h"
#include "ui/schedule/schedule_setup.h"

class QComboBox;
class QGridLayout;
class QGroupBox;
class QHBoxLayout;
class QLabel;
class QPagedPaintDevice;
class QSpinBox;
class QTabWidget;
class QToolButton;

namespace polvenka::ui {

class ComparisonTables;
class CostsPanel;
class CreditPanel;
class EventsPanel;
class ScheduleChart;
class ScheduleModel;
class SummaryFigures;
class TableView;
struct Comparisons;

// The repayment schedule of one page's results: the loan's conditions, the repayment method,
// prepayments and rate changes, the decisive figures at a glance, a table with yearly subtotals
// that fold (calendar or repayment years), a chart, the totals with their difference from the
// page's total, what the events and the other method change, the rules of the calculation on
// demand, and copy, CSV and PDF export and print.
// A window of its own beside the main window, not modal; it closes with its owner.
class ScheduleWindow : public QWidget {
    Q_OBJECT
  public:
    // The window of the quote's page. The start month is the month after today and the bonus
    // months June and December, until the user changes them.
    ScheduleWindow(QWidget* owner, const Quote& quote);

    void setQuote(const Quote& quote);
    const Quote& quote() const { return quote_; }
    void setDates(const schedule::Dates& dates);
    // The schedule on show: of the page's loan, or with a second loan the one chosen in
    // loanPart (合計, ローン1 or ローン2).
    const schedule::Schedule& currentSchedule() const { return schedule_; }
    schedule::YearBasis yearBasis() const;
    // The dates, the subtotals' years and the lists, as a plan holds them.
    ScheduleSetup setup() const;
    void applySetup(const ScheduleSetup& setup);
    ScheduleModel* model() const { return model_; }
    EventsPanel* events() const { return events_; }
    CostsPanel* costs() const { return costs_; }
    CreditPanel* credit() const { return credit_; }
    // What the plan comes to as shown: the schedule with its costs, the costs, 総支払額,
    // 実質年率 and the tax credit.
    const plan::Figures& figures() const { return shown_; }

    // The selected cells, or the whole table with its titles when nothing is selected, as
    // tab-separated plain digits.
    void copy();
    // The conditions and the table, UTF-8 with a byte-order mark and CRLF line ends, written
    // whole or not at all with the mode the umask gives. A failure is reported in a message box
    // saying what went wrong and where; returns whether the file was written.
    bool writeCsv(const QString& path);
    // The conditions, then the table with its titles on every page, then the notes and the
    // rules; false where pageDone stopped it.
    bool print(QPagedPaintDevice* device, const PageDone& pageDone = {});
    // The printout as a PDF file, saved as the CSV file is. pageDone, told of each page, may
    // stop it: then no file is written.
    bool writePdf(const QString& path, const PageDone& pageDone = {});

    // The objectName of a page's schedule window among its owner's children.
    static QString nameFor(int page);

  signals:
    // Whatever the user changed: the dates, the subtotals' years, the lists.
    void setupChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    // The parts of the window, built once each.
    QHBoxLayout* makeDateControls(const schedule::Dates& dates);
    QWidget* makeConditions();
    QHBoxLayout* makeActions();
    void makeTable();
    QWidget* makeRules();
    QWidget* makeDetails();
    void arrange(QHBoxLayout* dateControls, QWidget* conditions, QHBoxLayout* actions,
                 QWidget* rules, QWidget* details);

    void rebuild();
    // The events cannot be read or drawn up: the alert, the reason shown, the schedule as it was.
    void refuseEvents(const std::string& why);
    void showConditions();
    // The conditions the CSV file and the printout begin with: of the loan on show, or for the
    // sum each loan's, named ローン1 and ローン2.
    std::vector<schedule::Condition> conditionsShown() const;
    // The costs and the tax credit are those of the page's loan: shown with it alone or, with a
    // second loan, beside ローン1.
    bool ofPageLoan() const;
    // conditionsShown, then the costs block of the page's loan where it is on show.
    std::vector<schedule::Condition> conditionsWithCosts() const;
    schedule::Plan pagePlan() const;
    void showTotals(const Comparisons& comparisons);
    // 諸費用, 総支払額, 実質年率, the tax credit and its notes beside the totals; the credit
    // column of the table; the footnote with the rules in use.
    void showCostsAndCredit();
    QWidget* makePlanTabs();
    void datesChanged();
    // The subtotal rows and the first two columns, after each change of the visible rows.
    void spanSubtotals();
    void fitLeadingColumns();
    bool save(const QString& path, const QByteArray& bytes);
    void exportCsv();
    void previewPrint();
    void exportPdf();
    PrintedSchedule printed() const;

    int page_;
    Quote quote_;
    schedule::Schedule first_;     // of the page's loan, with the lists' events
    schedule::Schedule schedule_;  // on show
    std::optional<SecondLoanSetup> second_;
    std::optional<schedule::Schedule> secondSchedule_;  // drawn up at the window's dates
    QComboBox* loanPart_ = nullptr;
    QGroupBox* conditionsBox_ = nullptr;
    QSpinBox* startYear_;
    QSpinBox* startMonth_;
    QComboBox* bonusMonths_[2];
    QComboBox* yearBasis_;
    QGridLayout* conditions_ = nullptr;
    TableView* table_;
    ScheduleModel* model_;
    ScheduleChart* chart_;
    QLabel* chartReadout_;
    QLabel* totals_[3][3];
    QLabel* difference_;
    EventsPanel* events_;
    CostsPanel* costs_;
    CreditPanel* credit_;
    QTabWidget* planTabs_ = nullptr;
    QLabel* footnote_ = nullptr;
    QGridLayout* costTotals_ = nullptr;
    std::vector<QLabel*> costTotalLabels_;
    QLabel* creditNotes_ = nullptr;
    plan::Figures shown_;
    bool anyShown_ = false;
    QLabel* eventProblem_;
    SummaryFigures* figures_;
    ComparisonTables* comparisons_;
    QToolButton* rulesButton_ = nullptr;
    QTabWidget* details_ = nullptr;
    int lastBonusMonths_[2] = {6, 12};
};

}  // namespace polvenka::ui

// The entry points that the main window resolves when the schedule is first opened.
// Shows the schedule window of the quote's page, creating it under owner if it has none, with
// the quote's figures; a window created takes the setup where one is given.
extern "C" Q_DECL_EXPORT QWidget* polvenka_show_schedule(QWidget* owner,
                                                         const polvenka::Quote* quote,
                                                         const polvenka::ui::ScheduleSetup* setup);
// The window of the quote's page, if owner has one, takes the quote and the setup; returns it,
// or nothing.
extern "C" Q_DECL_EXPORT QWidget* polvenka_update_schedule(
    QWidget* owner, const polvenka::Quote* quote, const polvenka::ui::ScheduleSetup* setup);
// A schedule window's setup.
extern "C" Q_DECL_EXPORT void polvenka_schedule_setup(const QWidget* window,
                                                      polvenka::ui::ScheduleSetup* setup);

#pragma once

#include <QWidget>
#include <array>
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
class QLineEdit;
class QPushButton;
class QScrollArea;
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
    // With a second loan, those of the loan on show: for 合計 the plan's as plan::evaluate gives
    // them (with each loan's in `loans`), for ローン1 and ローン2 each loan's as a plan of its own.
    const plan::Figures& figures() const { return onShow(); }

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
    // The second loan's controls: adding and removing it, its kind and its four boxes.
    QWidget* makeSecondLoan();
    void addSecondLoan();
    void removeSecondLoan();
    // The lists, the costs and (for a ペアローン) the credit edit the loan on show: ローン2's
    // when it is, ローン1's for 合計 and ローン1. Keeps what they held and fills them anew.
    void switchPanels();
    // The panels' tabs say whose loan they edit, with two loans.
    void nameTabs();
    void showSecondLoanControls();
    const plan::Figures& onShow() const;
    // The events cannot be read or drawn up: the alert, the reason shown, the schedule as it was.
    void refuseEvents(const std::string& why);
    void showConditions();
    // The conditions of the loan on show, ローン1's for the sum.
    std::vector<schedule::Condition> conditionsShown() const;
    // The conditions the copy, the CSV file and the printout begin with: conditionsShown and the
    // costs block of the loan on show, or for the sum each loan's, named ローン1 and ローン2.
    std::vector<schedule::Condition> conditionsWithCosts() const;
    // Whether the sum of two loans is on show.
    bool showsSum() const;
    // For the sum: each loan's totals and the sum's, caption then ローン1, ローン2 and 合計.
    std::vector<std::array<QString, 4>> loanTotalLines() const;
    schedule::Plan pagePlan() const;
    void showTotals(const Comparisons& comparisons);
    // 諸費用, 総支払額, 実質年率, the tax credit and its notes beside the totals; the credit
    // column of the table; the footnote with the rules in use.
    void showCostsAndCredit();
    // For the sum: each loan's totals and the sum's, side by side.
    void showLoanTotals();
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
    std::optional<plan::Figures> secondFigures_;
    // The plan's figures for two loans, as plan::evaluate gives them; with secondFigures_ or
    // not at all.
    std::optional<plan::Figures> sumFigures_;
    // Whose rows and costs the panels hold, and whose credit: 1 or 2. The other loan's are
    // kept here (ローン1's) or in second_.
    int panelsOf_ = 1;
    int creditOf_ = 1;
    schedule::EventRows firstRows_;
    costs::Costs firstCosts_;
    std::optional<tax_credit::CreditInputs> firstCredit_;
    QPushButton* addSecond_ = nullptr;
    QPushButton* removeSecond_ = nullptr;
    QWidget* secondBox_ = nullptr;
    QComboBox* secondKind_ = nullptr;
    QLineEdit* secondEntries_[4] = {};
    QComboBox* loanPart_ = nullptr;
    QGroupBox* conditionsBox_ = nullptr;
    QScrollArea* conditionsArea_ = nullptr;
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
    QGroupBox* loanTotalsBox_ = nullptr;
    QGridLayout* loanTotals_ = nullptr;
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

#pragma once

#include <QWidget>

#include "pages/quote.h"
#include "schedule/repayment_schedule.h"
#include "schedule/year_totals.h"
#include "ui/schedule/schedule_setup.h"

class QComboBox;
class QGridLayout;
class QLabel;
class QPagedPaintDevice;
class QSpinBox;
class QTableView;

namespace polvenka::ui {

class EventsPanel;
class ScheduleChart;
class ScheduleModel;

// The repayment schedule of one page's results: the loan's conditions, the repayment method,
// prepayments and rate changes, a table with yearly subtotals that fold (calendar or repayment
// years), a chart, the totals with their difference from the page's total and what the events
// change, and copy, CSV and PDF export and print.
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
    const schedule::Schedule& currentSchedule() const { return schedule_; }
    schedule::YearBasis yearBasis() const;
    // The dates, the subtotals' years and the lists, as a plan holds them.
    ScheduleSetup setup() const;
    void applySetup(const ScheduleSetup& setup);
    ScheduleModel* model() const { return model_; }
    EventsPanel* events() const { return events_; }

    // The selected cells, or the whole table with its titles when nothing is selected, as
    // tab-separated plain digits.
    void copy();
    // The conditions and the table, UTF-8 with a byte-order mark and CRLF line ends, written
    // whole or not at all with the mode the umask gives. A failure is reported in a message box
    // saying what went wrong and where; returns whether the file was written.
    bool writeCsv(const QString& path);
    // The conditions, then the table with its titles on every page.
    void print(QPagedPaintDevice* device);
    // The printout as a PDF file, saved as the CSV file is.
    bool writePdf(const QString& path);

    // The objectName of a page's schedule window among its owner's children.
    static QString nameFor(int page);

  signals:
    // Whatever the user changed: the dates, the subtotals' years, the lists.
    void setupChanged();

  protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

  private:
    void rebuild();
    // The events cannot be read or drawn up: the alert, the reason shown, the schedule as it was.
    void refuseEvents(const std::string& why);
    void showComparisons();
    void datesChanged();
    // The subtotal rows and the first two columns, after each change of the visible rows.
    void spanSubtotals();
    void fitLeadingColumns();
    bool save(const QString& path, const QByteArray& bytes);
    void exportCsv();
    void previewPrint();
    void exportPdf();
    QString documentHtml() const;

    int page_;
    Quote quote_;
    schedule::Schedule schedule_;
    QSpinBox* startYear_;
    QSpinBox* startMonth_;
    QComboBox* bonusMonths_[2];
    QComboBox* yearBasis_;
    QGridLayout* conditions_;
    QTableView* table_;
    ScheduleModel* model_;
    ScheduleChart* chart_;
    QLabel* totals_[3][3];
    QLabel* difference_;
    EventsPanel* events_;
    QLabel* eventProblem_;
    QLabel* comparison_;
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

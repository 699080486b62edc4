#pragma once

#include <optional>

#include <QFont>
#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include "pages/alert.h"
#include "pages/loan_page.h"
#include "pages/quote.h"
#include "pages/repayment_page.h"
#include "ui/about/url_opener.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/main_window/page_bindings.h"

class QAction;
class QShortcut;
class QLabel;

namespace polvenka::ui {

class TabControl;

// The main window: two tab pages of entry boxes, result labels and buttons. It computes nothing
// itself: it routes each event to the page logic or the entry behaviour.
class MainWindow : public QMainWindow {
    Q_OBJECT
  public:
    // The alert answers bad input; the opener takes the About window's link to a browser.
    explicit MainWindow(Alert alert, UrlOpener opener = openInBrowser, QWidget* parent = nullptr);

    // The window is asked to map before its front page is built, so that the desktop places
    // and frames it meanwhile; the page is built before the first frame is drawn.
    void setVisible(bool visible) override;

    // Puts a loan amount and term into the 借入額→返済額 page, empties its bonus part, leaves its
    // rate as typed, and brings the page to the front.
    void enterLoan(const QString& loan, const QString& years);

  protected:
    // Refused while the About window is open.
    void closeEvent(QCloseEvent* event) override;

  private:
    // The menu item: the window takes no input until the About window closes.
    void openAbout();
    void setTakingInput(bool taking);
    // The menu item "返済予定表": the schedule of the front page's results, or the alert when it
    // cannot be shown.
    void openSchedule();
    // The menu item is greyed while the front page shows no results, and says why.
    void updateScheduleAction();
    // The menu item "借入可能額": one window, raised when already open.
    void openBorrowing();
    // What the results on display stand for: the last accepted Execute, until a Clear,
    // whatever has been typed since.
    void keepShown(const LoanFields&, std::optional<Quote> quote) { loanShown_ = quote; }
    void keepShown(const RepaymentFields&, std::optional<Quote> quote) { repaymentShown_ = quote; }
    void buildPage(int index, QWidget* page);
    QWidget* field(const char* control) const { return fields_.value(QLatin1String(control)); }
    // Runs the page's Execute (execute) or Clear on the page's field texts and shows the result.
    template <typename Fields, typename Page>
    void run(const FieldBindings<Fields>& bindings, const Page& page, bool execute);
    void onButton(int page, main_window::ButtonRole role);
    // A result's text, and its name for screen readers: caption, value and unit.
    void showResult(QLabel* label, const QString& text, bool announce);

    Alert alert_;
    UrlOpener opener_;
    bool alerted_ = false;  // by the page operation running now
    LoanPage loanPage_;
    RepaymentPage repaymentPage_;
    TabControl* tabs_;
    QFont fieldFont_;
    QHash<QString, QWidget*> fields_;
    QHash<const QWidget*, const main_window::RowLayout*> rows_;
    bool aboutOpen_ = false;
    QPointer<QWidget> focusBeforeAbout_;
    QPointer<QWidget> borrowing_;
    std::optional<Quote> loanShown_;
    std::optional<Quote> repaymentShown_;
    QAction* scheduleAction_ = nullptr;
    // Ctrl+T while the 返済予定表 item is greyed: the alert, as for any refused action.
    QShortcut* scheduleRefused_ = nullptr;
};

}  // namespace polvenka::ui

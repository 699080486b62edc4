#pragma once

#include <array>
#include <optional>
#include <string>

#include <QFont>
#include <QHash>
#include <QMainWindow>
#include <QPointer>

#include "pages/alert.h"
#include "pages/loan_page.h"
#include "pages/quote.h"
#include "pages/repayment_page.h"
#include "plan/plan.h"
#include "ui/about/url_opener.h"
#include "ui/main_window/main_window_layout.h"
#include "ui/main_window/page_bindings.h"
#include "ui/schedule/schedule_setup.h"

class QAction;
class QShortcut;
class QLabel;
class QMenu;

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

    // Plans. Opening fills the plan's page and computes it, and gives the schedule window its
    // dates and lists; a file that cannot be opened is said in a message and changes nothing.
    bool openPlan(const QString& path);
    // Writes the front page's plan; a plan that cannot be saved, or a file that cannot be
    // written, is said in a message.
    bool savePlanAs(const QString& path);
    // 上書き保存: to the plan's file, or through the save dialog when it has none.
    bool save();
    // 名前を付けて保存…: through the save dialog.
    bool saveAs();
    // The plan the window shows: the front page's entries, its schedule window's settings and
    // lists, the name and the memo. Nothing, and why, when a list's row cannot be read.
    std::optional<plan::Plan> currentPlan(std::string* problem = nullptr) const;
    QString planPath() const { return path_; }
    void setPlanNameAndMemo(const QString& name, const QString& memo);
    // The plan files opened or saved last, the latest first, as kept between runs.
    static QStringList recentPlans();
    static constexpr int kRecentPlans = 8;

  protected:
    // Refused while the About window is open; with unsaved changes, asks first.
    void closeEvent(QCloseEvent* event) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    // Drops of a plan on an entry box open it, as anywhere else on the window.
    bool eventFilter(QObject* watched, QEvent* event) override;

  private slots:
    // A schedule window's dates, subtotals or lists changed.
    void scheduleChanged();

  private:
    void buildFileMenu();
    // With unsaved changes, asks 保存 / 保存しない / キャンセル: whether to go on.
    bool maybeSave();
    void updateTitle();
    void updateModified();
    void rememberRecent(const QString& path);
    void fillRecentMenu();
    void editNameAndMemo();
    // A message box that does not block, found by its name.
    void tell(const QString& text);
    // The page's schedule settings: its schedule window's, the opened plan's or the defaults.
    ScheduleSetup setupOf(int page) const;
    void watchSchedule(QWidget* window);
    // The menu item: the window takes no input until the About window closes.
    void openAbout();
    void setTakingInput(bool taking);
    // The menu item "返済予定表": the schedule of the front page's results, or the alert when it
    // cannot be shown.
    void openSchedule();
    // The menu item is greyed while the front page shows no results, and says why.
    void updateScheduleAction();
    // The menu item "プラン比較": the comparison window with the front page's plan, or the alert
    // when its library cannot be loaded.
    void openComparison();
    // The menu item "借入可能額": one window, raised when already open.
    void openBorrowing();
    // The menu item "借り換え": the window on the plan the window shows, or the alert when the
    // window's library cannot be loaded.
    void openRefinance();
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
    QMenu* recentMenu_ = nullptr;
    // The plan's file, and the plan as last opened or saved: the window is modified when the
    // plan it shows differs.
    QString path_;
    plan::Plan saved_;
    std::string name_;
    std::string memo_;
    std::array<std::optional<ScheduleSetup>, 2> setups_;
};

}  // namespace polvenka::ui

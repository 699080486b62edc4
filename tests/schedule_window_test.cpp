/*
 * Drives the loan calculator's main window through its entry boxes, its menu and its Ctrl+T
 * shortcut to open schedule windows, then checks what those windows show, copy, chart and save.
 * The expected figures come from outside the window: the schedule library's own functions, the
 * in-process command-line answerer, Python's csv module and poppler's pdftotext. Qt Test runs init
 * before each private slot and cleanup after it, so every test starts from a fresh MainWindow, and
 * any schedule window it opened is destroyed with it. Most tests begin with openPage1, which fixes
 * the start and bonus months so that dates and amounts in the expectations stay the same.
 */
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QAbstractItemModelTester>
#include <QAbstractSpinBox>
#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QCategoryAxis>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QGraphicsSimpleTextItem>
#include <QGraphicsTextItem>
#include <QGroupBox>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QStackedBarSeries>
#include <QTabWidget>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTextDocument>
#include <QTimer>
#include <QToolButton>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest>

#include "app/command_line.h"
#include "core/number_format.h"
#include "core/rate.h"
#include "costs/costs.h"
#include "pages/loan_page.h"
#include "schedule/text/event_summary.h"
#include "schedule/text/schedule_table.h"
#include "schedule/year_totals.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/schedule_opener.h"
#include "ui/main_window/tab_control.h"
#include "ui/schedule/event_list_model.h"
#include "ui/schedule/events_panel.h"
#include "ui/schedule/saved_file.h"
#include "ui/schedule/schedule_chart.h"
#include "ui/schedule/schedule_model.h"
#include "ui/schedule/schedule_window.h"
#include "ui/schedule/table_view.h"
#include "ui/shared/application.h"

using namespace polvenka;
using namespace polvenka::ui;

namespace {

// Wraps QString::fromUtf8 so the Japanese literals and the object names passed to findChild are
// read as UTF-8 bytes.
QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

// Rows of a CSV file as Python's csv module reads them, one JSON array per row.
QList<QStringList> parseCsv(const QString& path) {
    // The CSV is read by a separate tool so the test does not reuse the writer's own code.
    // encoding='utf-8-sig' drops a leading byte order mark, and strict=True makes malformed
    // quoting raise an error, which gives a non-zero exit code.
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                 "    for row in csv.reader(f, strict=True):\n"
                                 "        print(json.dumps(row))\n"),
                  path});
    // Waits up to 10 seconds. A timeout or a failed read stops the whole run with qFatal instead
    // of failing one check, because every later comparison would be meaningless.
    if (!python.waitForFinished(10000) || python.exitCode() != 0)
        qFatal("python3 could not read %s: %s", qPrintable(path),
               python.readAllStandardError().constData());
    QList<QStringList> rows;
    // Each printed row is one line of JSON. The final newline leaves an empty last piece, which is
    // skipped. An empty CSV row prints as "[]", which is not empty, so it is kept as an empty
    // QStringList.
    for (const QByteArray& line : python.readAllStandardOutput().split('\n')) {
        if (line.isEmpty()) continue;
        QStringList row;
        // json.dumps always prints a JSON array of strings, so each element becomes one cell's
        // QString.
        for (const QVariant& v : QJsonDocument::fromJson(line).array().toVariantList())
            row << v.toString();
        rows << row;
    }
    return rows;
}

// The text of a PDF file, page by page, as poppler's pdftotext reads it.
QStringList pdfPages(const QString& path) {
    QProcess pdftotext;
    // -layout keeps the columns of each text line lined up, so later regular expressions can match
    // cells separated by runs of spaces. "-" sends the text to standard output.
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, "-"});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        qFatal("pdftotext could not read %s", qPrintable(path));
    // pdftotext ends each page with a form feed, so splitting on '\f' gives one string per page.
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QChar('\f'));
    // The form feed after the last page leaves a blank piece, and removing it makes pages.size()
    // the page count.
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

// Returns the permission bits of path, including the setuid, setgid and sticky bits kept by the
// 07777 mask. Returns 0 when stat fails, which never equals the expected modes.
mode_t modeOf(const QString& path) {
    struct stat st;
    if (stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

}  // namespace

// A test class in which each private slot is one test. The plain member functions are helpers that
// act on the current main window. They are used only between init and cleanup, while window is
// set.
class ScheduleWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;
    // Counts calls to the alert callback given to MainWindow. It is reset in init so each test
    // counts only the alerts it caused itself.
    int alerts = 0;

    // Focuses the QLineEdit with the given object name and types into it. Nothing is cleared
    // first, so the keys are added to any text already there. A name that matches no box
    // dereferences a null pointer.
    void fill(const char* name, const char* keys) {
        auto* box = window->findChild<QLineEdit*>(qs(name));
        box->setFocus();
        QTest::keyClicks(box, qs(keys));
    }
    // Sends a real left-button click, so the button's clicked signal fires as it would for a user.
    void click(const char* button) {
        QTest::mouseClick(window->findChild<QPushButton*>(qs(button)), Qt::LeftButton);
    }
    // Triggers the menu's "Schedule" action directly. This skips the menu bar, so it works even
    // while the menu bar itself is disabled.
    void menu() { window->findChild<QAction*>(QStringLiteral("Schedule"))->trigger(); }
    // A schedule window is found by the object name ScheduleWindow::nameFor gives for that page. A
    // null result means no window for that page is open under the main window.
    ScheduleWindow* schedule(int page) {
        return window->findChild<ScheduleWindow*>(ScheduleWindow::nameFor(page));
    }
    // Counts every ScheduleWindow child, whichever page it belongs to. Tests use it to show that
    // reopening reuses a window and that a refused open creates none.
    int scheduleWindows() { return window->findChildren<ScheduleWindow*>().size(); }
    // Page 1: 30,000,000 of which 10,000,000 at bonus times, 35 years, 1.5 %.
    void page1() {
        // Command1 is the page 1 Execute button. The four boxes are empty after init, so the
        // appended keys are the whole entries.
        fill("txtMoney", "30000000");
        fill("txtMoneyB", "10000000");
        fill("txtYear", "35");
        fill("txtRate", "1.5");
        click("Command1");
    }
    // Keys go to the window's focus widget, as they would from a keyboard.
    static void activate(QWidget* w) {
        // Both calls are needed because activation may not be granted on request. Keyboard tests
        // would send keys to the wrong widget without it, so the run stops instead.
        w->activateWindow();
        QApplication::setActiveWindow(w);
        if (!QTest::qWaitForWindowActive(w) || QApplication::activeWindow() != w)
            qFatal("the window is not active");
    }
    // Opens page 1's schedule with a start of January 2027 and bonuses in June and December.
    // Expectations such as the first bonus row in June 2027, the 14 instalments of 2027 and payoff
    // in December 2061 depend on these dates.
    ScheduleWindow* openPage1() {
        page1();
        menu();
        ScheduleWindow* s = schedule(0);
        if (!s) qFatal("no schedule window");
        // Dates are set after opening, so any date the window picked by itself is replaced before
        // a test reads it.
        s->setDates({{2027, 1}, {6, 12}});
        return s;
    }

  private slots:
    // Runs once, before the first test and before any MainWindow is built.
    void initTestCase() {
        setUpApplication();
        // The window's classes are linked in here; the library keeps them to itself.
        useLinkedScheduleWindow(&polvenka_show_schedule, &polvenka_update_schedule,
                                &polvenka_schedule_setup);
    }

    // Runs before every test, so alerts and the window never carry over from the previous test.
    void init() {
        alerts = 0;
        // The lambda only counts. No message box is shown, so tests that trigger an alert do not
        // block.
        window = std::make_unique<MainWindow>([this] { ++alerts; });
        window->show();
        window->activateWindow();
        // Keys sent to the window later, such as Ctrl+T, need it to be active. If it is not, this
        // test fails.
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    // Destroying the main window also destroys its schedule windows, which closesWithTheMainWindow
    // checks on its own.
    void cleanup() { window.reset(); }

    void menuItemStandsBeforeTheAboutItem() {
        const QList<QAction*> actions = window->menuBar()->actions();
        // ファイル, 返済予定表, 借入可能額, 借り換え, プラン比較, バージョン情報
        QCOMPARE(actions.size(), 6);
        // The schedule item must be second, right after ファイル. Counting and indexing depend on the
        // six items listed above.
        QCOMPARE(actions[1]->text(), qs("返済予定表"));
        QCOMPARE(actions[1]->objectName(), QStringLiteral("Schedule"));
        QCOMPARE(actions[5]->objectName(), QStringLiteral("Info"));
        // Other tests press Ctrl+T, and this checks only that some shortcut is set.
        QVERIFY(!actions[1]->shortcut().isEmpty());
    }

    // Opens a schedule from each tab of SSTab2 and checks that each window is titled by its page
    // and built from that page's last results.
    void opensFromTheMenuOnBothPages() {
        page1();
        menu();
        QCOMPARE(alerts, 0);
        ScheduleWindow* first = schedule(0);
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QVERIFY(!first->isModal());
        QCOMPARE(first->windowTitle(), qs("返済予定表 - 借入額→返済額"));
        // 490 rows are 420 monthly instalments (35 years of 12) and 70 bonus instalments (35 years
        // of 2).
        QCOMPARE(first->currentSchedule().rows.size(), 490u);
        QCOMPARE(first->currentSchedule().all.principal, *parseMoney("30000000"));

        // Index 1 of SSTab2 is the page that works back from a payment to a loan. Command7 is its
        // Execute button.
        window->findChild<TabControl*>(QStringLiteral("SSTab2"))->setCurrentIndex(1);
        fill("txtMoney3", "100000");
        fill("txtYear3", "20");
        fill("txtRate3", "2");
        click("Command7");
        menu();
        ScheduleWindow* second = schedule(1);
        QVERIFY(second);
        QCOMPARE(second->windowTitle(), qs("返済予定表 - 返済額→借入額"));
        // 240 rows are 20 years of 12 monthly instalments. No bonus payment was typed on this
        // page, so there are no bonus rows.
        QCOMPARE(second->currentSchedule().rows.size(), 240u);
        // The loan the page shows, in whole yen.
        const QString loan = window->findChild<QLabel*>(QStringLiteral("hensaigaku3"))->text();
        QCOMPARE(
            QString::fromStdString(schedule::formatYen(second->currentSchedule().all.principal)),
            loan);
        // The two pages' windows exist side by side and neither replaced the other.
        QCOMPARE(scheduleWindows(), 2);
        QCOMPARE(alerts, 0);
    }

    // Opening again after a new Execute must reuse page 1's window and show the new term. It must
    // not open a second window or raise an alert.
    void oneWindowPerPageShowingTheCurrentResults() {
        page1();
        menu();
        QPointer<ScheduleWindow> first = schedule(0);
        QLineEdit* years = window->findChild<QLineEdit*>(QStringLiteral("txtYear"));
        // Clearing first is needed because fill appends. Without it "35" would become "3510".
        years->clear();
        QTest::keyClicks(years, QStringLiteral("10"));
        click("Command1");
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);  // the shortcut
        QCOMPARE(alerts, 0);
        QCOMPARE(scheduleWindows(), 1);
        // If the old window had been deleted and a new one made, the QPointer would be null and
        // the comparison would fail.
        QCOMPARE(schedule(0), first.data());
        QCOMPARE(first->currentSchedule().plan.years, 10);
    }

    // The menu item is enabled only while the front page shows results. Its tip, status tip and
    // the menu bar's accessible description carry the reason only while it is disabled.
    void greyedWhileTheFrontPageShowsNoResults() {
        auto* action = window->findChild<QAction*>(QStringLiteral("Schedule"));
        auto* tabs = window->findChild<TabControl*>(QStringLiteral("SSTab2"));
        const QString why = qs("実行して結果を表示すると開けます。");
        // Checks the action's enabled state together with both tips. A tip that stays set after
        // the item is enabled also fails.
        auto expectGreyed = [&](bool greyed) {
            QCOMPARE(action->isEnabled(), !greyed);
            QCOMPARE(action->toolTip() == why, greyed);
            QCOMPARE(action->statusTip() == why, greyed);
        };
        expectGreyed(true);
        // Pointing at it tells why.
        QMenuBar* bar = window->menuBar();
        // Builds a tooltip help event at the centre of the item's place in the menu bar, as
        // hovering the mouse would.
        const QPoint at = bar->actionGeometry(action).center();
        QHelpEvent help(QEvent::ToolTip, at, bar->mapToGlobal(at));
        QApplication::sendEvent(bar, &help);
        QCOMPARE(QToolTip::text(), why);
        // Its keys are answered by the alert.
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(scheduleWindows(), 0);
        QCOMPARE(alerts, 1);
        // The menu bar itself carries the reason for screen readers. It is cleared as soon as page
        // 1 has results.
        QVERIFY(window->menuBar()->accessibleDescription().contains(why));
        page1();
        QVERIFY(window->menuBar()->accessibleDescription().isEmpty());
        expectGreyed(false);
        // The second page has no results yet, so the item goes grey again even though page 1 still
        // has its results.
        tabs->setCurrentIndex(1);  // the other page shows none
        expectGreyed(true);
        tabs->setCurrentIndex(0);
        expectGreyed(false);
        // fill appends, so txtMoneyB becomes "100000009", a bonus part larger than the 30,000,000
        // loan. Execute raises the second alert and keeps the earlier results.
        fill("txtMoneyB", "9");  // a refused Execute leaves the results
        click("Command1");
        QCOMPARE(alerts, 2);
        expectGreyed(false);
        // Command2 is Clear. After it the page shows no results, so Ctrl+T gives the third alert
        // and opens nothing.
        click("Command2");  // Clear: no results any more
        expectGreyed(true);
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(scheduleWindows(), 0);
        QCOMPARE(alerts, 3);
    }

    // The schedule must follow the results on show, not the entries typed since Execute, even when
    // a later Execute is refused.
    void scheduleOfTheResultsShownNotOfEntriesTypedSince() {
        page1();
        // These keys are appended: "1.5" becomes "1.55", and "10000000" becomes "100000009", which
        // is over the loan.
        fill("txtRate", "5");    // 1.55 % typed after the calculation,
        fill("txtMoneyB", "9");  // and a bonus part above the loan: Execute refused
        click("Command1");
        QCOMPARE(alerts, 1);
        menu();
        QCOMPARE(alerts, 1);
        QVERIFY(schedule(0));
        // The 1.5 % of the last accepted Execute, not the 1.55 % typed since.
        QCOMPARE(schedule(0)->currentSchedule().plan.rate, *parseRate("1.5"));
        QCOMPARE(schedule(0)->currentSchedule().all.principal, *parseMoney("30000000"));
    }

    // While the about window (Form2) is open the main window is disabled, so Ctrl+T must not open
    // a schedule. Once the about window closes, the shortcut works again.
    void notOpenedWhileTheAboutWindowIsOpen() {
        page1();
        window->findChild<QAction*>(QStringLiteral("Info"))->trigger();
        QWidget* about = nullptr;
        // The about window is a top-level widget and not a child of the main window, so it is
        // looked up among all top-level widgets by name.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("Form2") && w->isVisible()) about = w;
        QVERIFY(about);
        QVERIFY(!window->menuBar()->isEnabled());
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(scheduleWindows(), 0);
        about->close();
        // The main window may be re-enabled only after the close is processed. qWaitFor keeps the
        // event loop running until it is enabled or the wait runs out.
        QVERIFY(QTest::qWaitFor([this] { return window->isEnabled(); }));
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(scheduleWindows(), 1);
    }

    void closesWithTheMainWindow() {
        QPointer<ScheduleWindow> s = openPage1();
        window.reset();
        // The QPointer was cleared when the schedule window was deleted with its parent.
        QVERIFY(s.isNull());
    }

    // Saves the CSV, checks the raw bytes (BOM, CRLF line ends, no leftover temporary file), then
    // has Python parse it and compares every part.
    void csvWrittenWholeAndReadBack() {
        ScheduleWindow* s = openPage1();
        QTemporaryDir folder;
        const QString path = folder.filePath(qs("返済予定表.csv"));
        QVERIFY(s->writeCsv(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        // The UTF-8 byte order mark, which the Python reader's utf-8-sig encoding then removes.
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        // Every '\n' must belong to a "\r\n". If any line ended in a bare '\n', the two counts
        // would differ.
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        QVERIFY(bytes.endsWith("\r\n"));
        // Only the saved file remains in the folder, so any temporary file used while writing has
        // been removed or renamed.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{qs("返済予定表.csv")});

        QList<QStringList> rows = parseCsv(path);
        // 503 rows: 10 condition rows, one empty row, the column titles, 490 instalments and the
        // total row.
        QCOMPARE(rows.size(), 10 + 1 + 1 + 490 + 1);
        // First which loan it is, then an empty line.
        const QList<QStringList> conditions{
            {qs("計算"), qs("借入額→返済額")},
            {qs("借入額"), qs("30,000,000円")},
            {qs("内、賞与"), qs("10,000,000円")},
            {qs("金利"), qs("1.5%")},
            {qs("期間"), qs("35年")},
            {qs("返済方法"), qs("元利均等返済")},
            {qs("返済開始"), qs("2027年1月")},
            {qs("賞与月"), qs("6月・12月")},
            // schedule_reference.py 20000000 35 1.5 12 and 10000000 35 1.5 2
            {qs("毎月返済額"), qs("61,237円")},
            {qs("賞与増額分"), qs("184,146円")}};
        // The ten condition rows, each a caption and its text, in the order the window's
        // conditions box shows them.
        QCOMPARE(rows.mid(0, 10), conditions);
        // The empty separator row parses to an empty list, because Python prints "[]" for it and
        // parseCsv keeps it.
        QCOMPARE(rows[10], QStringList());
        rows = rows.mid(11);
        // 回 a number, its mark (賞与, 合計) in 区分 beside it.
        QCOMPARE(rows[0], (QStringList{qs("回"), qs("区分"), qs("年月"), qs("返済額"), qs("元金"),
                                       qs("利息"), qs("残高")}));
        // schedule_reference.py 20000000 35 1.5 12 and 10000000 35 1.5 2
        QCOMPARE(rows[1],
                 (QStringList{"1", "", qs("2027年1月"), "61237", "36237", "25000", "29963763"}));
        // rows[1] to rows[6] are the monthly instalments of January to June. The first bonus
        // instalment follows the sixth, in June. Its 75,000 interest is 10,000,000 × 1.5 % ÷ 2 for
        // half a year, and the monthly 25,000 is 20,000,000 × 1.5 % ÷ 12. The balance is the
        // combined balance of both parts.
        QCOMPARE(rows[7], (QStringList{"1", qs("賞与"), qs("2027年6月"), "184146", "109146",
                                       "75000", "29672748"}));
        // The total row leaves 回 empty, marks 合計 in 区分, and has the whole principal and the two
        // parts' total interests added together.
        QCOMPARE(rows.last()[0], QString());
        QCOMPARE(rows.last()[1], qs("合計"));
        QCOMPARE(rows.last()[4], QStringLiteral("30000000"));
        QCOMPARE(rows.last()[5], QString::number(5719197 + 2890211));
        // The row before the total is the last instalment, which leaves a balance of 0.
        QCOMPARE(rows[rows.size() - 2][6], QStringLiteral("0"));
    }

    // The message box's text after a save, closed at once.
    QString saveMessage(const std::function<bool()>& save) {
        // Filled in by the timer below when a modal message box appears during the save. It stays
        // empty otherwise.
        QString message;
        // The zero-delay timer runs at the next event loop pass. If the save opens a modal message
        // box, that box's own loop runs the timer, which reads the box's text and rejects it so
        // the save can return.
        QTimer::singleShot(0, this, [&message] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            message = box->text();
            box->reject();
        });
        // A successful save returns an empty string whatever the timer saw, so callers can compare
        // the result directly with the expected message.
        if (save()) return QString();
        return message;
    }

    // The CSV file's failures; the PDF file goes through the same writer.
    void failedSavesSayWhatWentWrongAndWhereAndLeaveNothing() {
        // Saving over a missing folder, over a folder and over a device must each give its own
        // message, and none may leave a file behind.
        ScheduleWindow* s = openPage1();
        QTemporaryDir folder;
        auto write = [&](const QString& path) {
            return saveMessage([&] { return s->writeCsv(path); });
        };
        // The folder is gone.
        const QString missing = folder.filePath(QStringLiteral("missing"));
        const QString path = missing + QStringLiteral("/schedule.csv");
        // The message names the missing folder and then the full target path on a second line
        // after 保存先.
        QCOMPARE(write(path), qs("ファイルを保存できませんでした。フォルダー「%1」がありません。\n"
                                 "保存先：%2")
                                  .arg(missing, path));
        // A folder of the same name in the way: nothing is written into it.
        const QString taken = folder.filePath(QStringLiteral("taken"));
        // A folder with the target's name is created, so the save path is taken by a directory.
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("taken")));
        QCOMPARE(write(taken),
                 qs("ファイルを保存できませんでした。同じ名前のフォルダーがあります。\n保存先：%1")
                     .arg(taken));
        // Only the blocking folder is in the parent folder, so the writer left no temporary file
        // next to it.
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("taken")});
        // Nothing was written into the folder that had the file's name.
        QVERIFY(QDir(taken).isEmpty());
        // A device is refused by name and stays a device.
        QCOMPARE(write(QStringLiteral("/dev/null")),
                 qs("ファイルを保存できませんでした。保存先はデバイスやパイプなどで、通常のファイル"
                    "ではありません。\n保存先：/dev/null"));
        // /dev/null is still there and is still not a regular file, so the writer did not replace
        // it with a file of its own.
        QVERIFY(QFileInfo(QStringLiteral("/dev/null")).exists());
        QVERIFY(!QFileInfo(QStringLiteral("/dev/null")).isFile());
    }

    // Each error a save can meet, in the words the user reads.
    void saveFailureMessages_data() {
        // Each row pairs an errno value with the reason sentence the user should read.
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("why");
        // A full disk and a full quota give the same sentence, as do EACCES and EPERM, and ENOENT
        // and ENOTDIR.
        QTest::newRow("full") << ENOSPC << qs("保存先のディスクに空きがありません。");
        QTest::newRow("quota") << EDQUOT << qs("保存先のディスクに空きがありません。");
        QTest::newRow("permission")
            << EACCES << qs("フォルダー「/home/user/書類」に書き込む権限がありません。");
        QTest::newRow("not permitted")
            << EPERM << qs("フォルダー「/home/user/書類」に書き込む権限がありません。");
        QTest::newRow("folder gone") << ENOENT << qs("フォルダー「/home/user/書類」がありません。");
        QTest::newRow("not a folder")
            << ENOTDIR << qs("フォルダー「/home/user/書類」がありません。");
        QTest::newRow("read-only") << EROFS << qs("保存先のディスクは読み取り専用です。");
        // Any errno without its own sentence is reported by number. EXDEV is used here as one such
        // value.
        QTest::newRow("other") << EXDEV
                               << qs("システムのエラー（番号 %1）が起きました。").arg(EXDEV);
    }
    // Tests only the message text, built from a write error without a real save, so the errno
    // cases that are hard to produce on disk are covered too.
    void saveFailureMessages() {
        QFETCH(int, error);
        QFETCH(QString, why);
        // The folder named in the reasons, /home/user/書類, is this path's parent folder.
        const std::string path = "/home/user/書類/返済予定表.csv";
        // The message is always the same prefix, then the reason, then a newline, 保存先：, and the
        // full path.
        QCOMPARE(saveFailureMessage({files::writeErrorOf(error), error, path}),
                 qs("ファイルを保存できませんでした。") + why + qs("\n保存先：") +
                     QString::fromStdString(path));
    }

    void savedFilesTakeTheModeOfTheUmask_data() {
        QTest::addColumn<int>("mask");
        QTest::addColumn<bool>("pdf");
        QTest::addColumn<int>("mode");
        // The writer's modes under every umask are its own test's, with a few bytes.
        QTest::newRow("csv 077") << 077 << false << 0600;
        QTest::newRow("pdf 022") << 022 << true << 0644;
    }
    // Checks that a new file's mode follows the process umask, and that writing over an existing
    // file keeps that file's mode.
    void savedFilesTakeTheModeOfTheUmask() {
        QFETCH(int, mask);
        QFETCH(bool, pdf);
        QFETCH(int, mode);
        ScheduleWindow* s = openPage1();
        QTemporaryDir folder;
        const QString path =
            folder.filePath(pdf ? QStringLiteral("s.pdf") : QStringLiteral("s.csv"));
        // The umask is shared by the whole process. It is put back right after the write and
        // before any check, so a failed check cannot leave a changed umask for later tests.
        const mode_t before = umask(static_cast<mode_t>(mask));
        const bool written = pdf ? s->writePdf(path) : s->writeCsv(path);
        umask(before);
        QVERIFY(written);
        // The expected modes are what a request for 0666 leaves under each mask: 0666 & ~077 =
        // 0600, and 0666 & ~022 = 0644.
        QCOMPARE(int(modeOf(path)), mode);
        // A file replaced keeps its mode.
        QVERIFY(QFile::setPermissions(
            path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        // The file was set to owner read and write plus group read, 0640. Writing again must keep
        // 0640 and not go back to the umask-derived mode.
        QVERIFY(pdf ? s->writePdf(path) : s->writeCsv(path));
        QCOMPARE(int(modeOf(path)), 0640);
    }

    // The conditions box shows ten labels, condition0 to condition9. Each label's accessible name
    // is its caption, a space and its text.
    void conditionsInTheWindow() {
        ScheduleWindow* s = openPage1();
        // Bonus months 7 and 1 are shown in calendar order, 1月・7月, whatever order they were given
        // in.
        s->setDates({{2031, 4}, {7, 1}});
        const QStringList expected{qs("借入額→返済額"), qs("30,000,000円"), qs("10,000,000円"),
                                   qs("1.5%"), qs("35年"), qs("元利均等返済"), qs("2031年4月"),
                                   qs("1月・7月"),
                                   // schedule_reference.py 20000000 35 1.5 12 and 10000000 35 1.5 2
                                   qs("61,237円"), qs("184,146円")};
        const QStringList captions{qs("計算"),       qs("借入額"),    qs("内、賞与"), qs("金利"),
                                   qs("期間"),       qs("返済方法"),  qs("返済開始"), qs("賞与月"),
                                   qs("毎月返済額"), qs("賞与増額分")};
        auto* box = s->findChild<QWidget*>(QStringLiteral("conditions"));
        QVERIFY(box && box->isVisible());
        // The labels are found by index, so the order of expected must match the numbering of
        // condition0 to condition9.
        for (int i = 0; i < expected.size(); ++i) {
            auto* value = box->findChild<QLabel*>(QStringLiteral("condition%1").arg(i));
            QVERIFY(value);
            QCOMPARE(value->text(), expected[i]);
            QCOMPARE(value->accessibleName(), captions[i] + QLatin1Char(' ') + expected[i]);
        }
        // The rate as typed, after the page's results change.
        QLineEdit* rate = window->findChild<QLineEdit*>(QStringLiteral("txtRate"));
        // After a new Execute and the menu again, the window shows the rate with all three
        // decimals as typed. It keeps the start month set in the window instead of resetting it.
        rate->clear();
        QTest::keyClicks(rate, QStringLiteral("0.375"));
        click("Command1");
        menu();
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("condition3"))->text(), qs("0.375%"));
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("condition6"))->text(), qs("2031年4月"));
    }

    void copiesTheWholeTableOrTheSelection() {
        ScheduleWindow* s = openPage1();
        // With nothing selected, Copy puts the whole table on the clipboard as the schedule
        // library's tab-separated text with '\n' line ends.
        s->copy();
        QCOMPARE(QApplication::clipboard()->text(),
                 QString::fromStdString(schedule::delimitedText(s->currentSchedule(), '\t', "\n")));

        auto* table = s->findChild<QTableView*>(QStringLiteral("table"));
        // Rows 0 and 1, columns 2 to 4: payment, principal and interest of the first two monthly
        // instalments. Interest falls from 25,000 to 24,954 as the balance falls.
        const QModelIndex from = table->model()->index(0, 2);
        const QModelIndex to = table->model()->index(1, 4);
        table->selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::Select);
        QApplication::clipboard()->clear();
        table->setFocus();
        // Ctrl+C on the table copies only the selected cells, one line per row with tabs between
        // cells.
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        // schedule_reference.py 20000000 35 1.5 12: the first two monthly instalments
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("61237\t36237\t25000\n61237\t36283\t24954\n"));
        // 回 selected: the number, and its mark beside it, as in the whole table's copy. The
        // sixth monthly instalment, then the first bonus one.
        table->selectionModel()->clearSelection();
        // Rows 5 and 6 of column 0 are the sixth monthly instalment and, under the June bonus
        // month, the first bonus instalment.
        table->selectionModel()->select(
            QItemSelection(table->model()->index(5, 0), table->model()->index(6, 0)),
            QItemSelectionModel::Select);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        // Copying 回 always adds its 区分 cell: empty for a monthly instalment, 賞与 for a bonus one.
        QCOMPARE(QApplication::clipboard()->text(), qs("6\t\n1\t賞与\n"));
    }

    // The events panel: rows edited in place, the schedule and the figures following them, and
    // a refused row leaving the schedule as it was with the reason on show, nothing moving.
    void prepaymentRowsEditedInPlace() {
        // Edits the prepayment list's model directly. Then it checks the schedule, the
        // interest-saved figure, the comparison table, how a refused amount is reported, and the
        // result of removing the row.
        ScheduleWindow* s = openPage1();
        auto* list = s->findChild<TableView*>(QStringLiteral("prepayments"));
        QVERIFY(list);
        EventListModel* model = s->events()->prepaymentModel();
        QCOMPARE(list->model(), model);
        // The new row defaults to after instalment 12, as the next two checks show.
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("addPrepayment")),
                          Qt::LeftButton);
        QCOMPARE(model->rowCount(), 1);
        // After instalment 12: its date beside it.
        QCOMPARE(model->index(0, 0).data().toString(), QStringLiteral("12"));
        // Instalment 12 of a loan starting in January 2027 falls in December 2027.
        QCOMPARE(model->index(0, 1).data().toString(), qs("2027年12月"));
        // Amounts are given as typed, with commas, and are parsed by the model.
        QVERIFY(model->setData(model->index(0, 2), QStringLiteral("2,000,000"), Qt::EditRole));
        const schedule::Schedule& now = s->currentSchedule();
        const auto prepayment = std::find_if(
            now.rows.begin(), now.rows.end(),
            [](const schedule::Instalment& r) { return r.series == schedule::Series::Prepayment; });
        QVERIFY(prepayment != now.rows.end());
        // monthIndex counts from zero, so after instalment 12 is month index 11.
        QCOMPARE(prepayment->monthIndex, 11);
        QCOMPARE(prepayment->asked, *parseMoney("2000000"));
        // The interest saved: the same loan drawn up without the prepayment, summed here.
        const schedule::Schedule plain = *schedule::simulate(now.plan, now.dates, {}).schedule;
        // Sums interest over every row, prepayment rows included. add returns an optional, which
        // is dereferenced because these sums stay well within range.
        auto interestOf = [](const schedule::Schedule& sc) {
            Money sum;
            for (const schedule::Instalment& r : sc.rows) sum = *add(sum, r.interest);
            return sum;
        };
        // The difference in total interest with and without the prepayment. It must be positive,
        // since paying 2,000,000 early lowers every later balance.
        const Money saved = *subtract(interestOf(plain), interestOf(now));
        QVERIFY(saved > Money());
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("figureSaved"))->text(),
                 QString::fromStdString(schedule::formatYen(saved)) + qs("円"));
        auto* table = s->findChild<TableView*>(QStringLiteral("prepaymentComparison"));
        QVERIFY(!table->isHidden());
        // Column 1 of the comparison table is the loan without prepayment, and row 1 is its total
        // interest.
        QCOMPARE(table->model()->headerData(1, Qt::Horizontal).toString(), qs("繰上げ返済なし"));
        QCOMPARE(table->model()->headerData(1, Qt::Vertical).toString(), qs("利息総額"));
        QCOMPARE(table->model()->index(1, 1).data().toString(),
                 QString::fromStdString(schedule::formatYen(interestOf(plain))) + qs("円"));

        // An amount of 0 is refused: the reason shown in its place, the schedule as it was.
        const schedule::Schedule before = now;
        const auto* problem = s->findChild<QLabel*>(QStringLiteral("eventProblem"));
        // Both places are recorded, so showing the reason can be checked not to move the label or
        // the table.
        const QRect problemPlace = problem->geometry();
        const QRect tablePlace = s->findChild<QWidget*>(QStringLiteral("table"))->geometry();
        QVERIFY(problem->text().isEmpty());
        // An amount of 0 is refused. The reason names the list and the row, and the schedule keeps
        // its rows and events.
        model->setData(model->index(0, 2), QStringLiteral("0"), Qt::EditRole);
        QCOMPARE(problem->text(), qs("繰上げ返済の1行目：金額は1円以上にしてください。"));
        QCOMPARE(s->currentSchedule().rows.size(), before.rows.size());
        QCOMPARE(s->currentSchedule().events, before.events);
        // Pending layout requests run first, so a layout change caused by the message text would
        // show in the geometry compared next.
        QApplication::processEvents();
        QCOMPARE(problem->geometry(), problemPlace);
        QCOMPARE(s->findChild<QWidget*>(QStringLiteral("table"))->geometry(), tablePlace);
        // Mended, the reason goes.
        model->setData(model->index(0, 2), QStringLiteral("1,000,000"), Qt::EditRole);
        QVERIFY(problem->text().isEmpty());
        // Removed, the schedule is the plain one again, and so are the figures.
        list->setCurrentIndex(model->index(0, 0));
        // Remove acts on the current row, which was set just above. Afterwards the events are
        // empty and the saved-interest figure and comparison table are hidden.
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("removePrepayment")),
                          Qt::LeftButton);
        QVERIFY(s->currentSchedule().events.prepayments.empty());
        QVERIFY(!s->findChild<QLabel*>(QStringLiteral("figureSaved"))->isVisibleTo(s));
        QVERIFY(table->isHidden());
    }

    // A rate change edited into the list, the payment rules check box, and the method combo box
    // each rebuild the schedule. Each one also shows or changes its own comparison table.
    void rateChangesAndMethodFollowTheChoices() {
        ScheduleWindow* s = openPage1();
        EventListModel* rates = s->events()->rateModel();
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("addRateChange")),
                          Qt::LeftButton);
        rates->setData(rates->index(0, 2), QStringLiteral("3.5"), Qt::EditRole);
        const auto& events = s->currentSchedule().events;
        QCOMPARE(events.rateChanges.size(), std::size_t{1});
        // The new row starts at instalment 61, the first after five years of 12.
        QCOMPARE(events.rateChanges[0].from, 61);
        QCOMPARE(events.rateChanges[0].rate, *parseRate("3.5"));
        // The default payment rules are FiveYearsAnd125Percent, the 5年ルール that the footnote names.
        // Clearing the check box turns the rules off.
        QCOMPARE(events.paymentRules, schedule::PaymentRules::FiveYearsAnd125Percent);
        auto* rules = s->findChild<QCheckBox*>(QStringLiteral("paymentRules"));
        rules->setChecked(false);
        QCOMPARE(s->currentSchedule().events.paymentRules, schedule::PaymentRules::None);
        // The highest payment of one instalment, found here among the rows.
        Money highest;
        // Prepayment rows are left out, so the figure is the highest regular payment and not a
        // one-off lump sum.
        for (const schedule::Instalment& r : s->currentSchedule().rows)
            if (r.series != schedule::Series::Prepayment) highest = std::max(highest, r.payment);
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("figureHighest"))->text(),
                 QString::fromStdString(schedule::formatYen(highest)) + qs("円"));
        auto* rateTable = s->findChild<TableView*>(QStringLiteral("rateComparison"));
        QVERIFY(!rateTable->isHidden());
        QCOMPARE(rateTable->model()->headerData(1, Qt::Horizontal).toString(),
                 qs("当初金利のまま"));

        // Index 1 is equal principal. The method comparison then puts this table's method first
        // and the other method second.
        auto* method = s->findChild<QComboBox*>(QStringLiteral("method"));
        method->setCurrentIndex(1);
        QCOMPARE(s->currentSchedule().events.method, schedule::Method::EqualPrincipal);
        auto* methods = s->findChild<TableView*>(QStringLiteral("methodComparison"));
        QCOMPARE(methods->model()->headerData(0, Qt::Horizontal).toString(),
                 qs("元金均等返済（この表）"));
        QCOMPARE(methods->model()->headerData(1, Qt::Horizontal).toString(), qs("元利均等返済"));
        // The caption names its box.
        bool captioned = false;
        // A label whose buddy is the combo box gives it a caption that assistive tools can link to
        // it.
        for (const QLabel* label : s->findChildren<QLabel*>())
            captioned |= label->buddy() == method && label->text() == qs("返済方法");
        QVERIFY(captioned);
    }

    // 返済額の端数: 切り捨て takes the level payment rounded down, the last instalment settling
    // the rest. Page 1 (30,000,000 of which 10,000,000 at bonus times, 35 years, 1.5 %):
    //   python3 tests/schedule_reference.py events --loan 30000000 --bonus-part 10000000
    //       --years 35 --rate 1.5 [--payment-rounding down]
    // gives a first monthly payment of 61,237 (四捨五入) and 61,236 (切り捨て), a last of 61,449.
    void paymentRoundingChosenBesideTheMethod() {
        // The rounding combo box defaults to 四捨五入. Choosing 切り捨て lowers the first payment by one
        // yen and makes the last monthly instalment take up the rest.
        ScheduleWindow* s = openPage1();
        auto* rounding = s->findChild<QComboBox*>(QStringLiteral("paymentRounding"));
        QVERIFY(rounding);
        QCOMPARE(rounding->currentText(), qs("四捨五入"));
        // Money::fromRaw takes raw units, so whole yen are scaled by Money::kScale. 61,237 yen is
        // 61'237 × kScale.
        QCOMPARE(s->currentSchedule().rows.front().payment, Money::fromRaw(61'237 * Money::kScale));
        rounding->setCurrentIndex(1);
        QCOMPARE(s->currentSchedule().events.paymentRounding, schedule::PaymentRounding::Down);
        QCOMPARE(s->currentSchedule().rows.front().payment, Money::fromRaw(61'236 * Money::kScale));
        // The loop keeps the payment of the last monthly row. Bonus and prepayment rows are
        // skipped because their series differ.
        Money lastMonthly;
        for (const schedule::Instalment& r : s->currentSchedule().rows)
            if (r.series == schedule::Series::Monthly) lastMonthly = r.payment;
        QCOMPARE(lastMonthly, Money::fromRaw(61'449 * Money::kScale));
        bool captioned = false;
        for (const QLabel* label : s->findChildren<QLabel*>())
            captioned |= label->buddy() == rounding && label->text() == qs("返済額の端数");
        QVERIFY(captioned);
    }

    // The lists' model keeps the rows as typed, the date following the instalment number.
    void eventListModelsPassTheModelTester_data() {
        // The list kind is passed as an int because QFETCH needs a registered type, and it is
        // turned back into EventListModel::List in the test.
        QTest::addColumn<int>("list");
        QTest::addColumn<QString>("second");  // the instalment of the row added after the first
        // A second appended row defaults to instalment 24 for prepayments and 121 for rate
        // changes, one step after the first row's 12 or 61.
        QTest::newRow("prepayments") << int(EventListModel::List::Prepayments) << "24";
        QTest::newRow("rate changes") << int(EventListModel::List::RateChanges) << "121";
    }
    // Runs each list model under QAbstractItemModelTester, which checks the Qt model rules on
    // every change and reports broken ones as QtTest failures.
    void eventListModelsPassTheModelTester() {
        QFETCH(int, list);
        QFETCH(QString, second);
        EventListModel model(static_cast<EventListModel::List>(list));
        // The tester is attached before any row is added, so appending, editing and removing are
        // all checked.
        QAbstractItemModelTester tester(&model,
                                        QAbstractItemModelTester::FailureReportingMode::QtTest);
        model.setStart({2027, 1});
        model.appendRow();
        model.appendRow();
        QCOMPARE(model.rowCount(), 2);
        QCOMPARE(model.index(1, 0).data().toString(), second);
        // Instalment 24 of a loan from January 2027: 23 months on, December 2028.
        QVERIFY(model.setData(model.index(0, 0), QStringLiteral(" 24 "), Qt::EditRole));
        // The spaces around " 24 " are trimmed before the value is stored.
        QCOMPARE(model.index(0, 0).data(Qt::EditRole).toString(), QStringLiteral("24"));
        QCOMPARE(model.index(0, 1).data().toString(), qs("2028年12月"));
        // Moving the start to April 2027 moves the date to March 2029 and leaves the instalment
        // number as it was.
        model.setStart({2027, 4});
        QCOMPARE(model.index(0, 1).data().toString(), qs("2029年3月"));
        QCOMPARE(model.index(0, 0).data().toString(), QStringLiteral("24"));
        // The date is no entry; an instalment beyond 1200 has none.
        QVERIFY(!(model.flags(model.index(0, 1)) & Qt::ItemIsEditable));
        // The date column cannot be edited, and setData on it returns false.
        QVERIFY(!model.setData(model.index(0, 1), QStringLiteral("2030年1月"), Qt::EditRole));
        // 1201 is kept as the row's number, but no date is shown for it, since instalment 1200 is
        // the last one given a date.
        model.setData(model.index(0, 0), QStringLiteral("1201"), Qt::EditRole);
        QCOMPARE(model.index(0, 1).data().toString(), QString());
        // After one row is removed only one is left, so removing at row 1 is out of range and
        // returns false.
        QVERIFY(model.removeRows(0, 1));
        QVERIFY(!model.removeRows(1, 1));
        QCOMPARE(model.rowCount(), 1);
        // The remaining row is the one added second, so it shows its default instalment.
        QCOMPARE(model.index(0, 0).data().toString(), second);
        if (model.list() == EventListModel::List::Prepayments) {
            // Column 3 is the prepayment kind. Value 1 chooses LowerPayment, shown as 返済額軽減型. The
            // amount column shows the default 1,000,000.
            QVERIFY(model.setData(model.index(0, 3), 1, Qt::EditRole));
            QCOMPARE(model.prepayments()[0].kind, schedule::PrepaymentKind::LowerPayment);
            QCOMPARE(model.index(0, 3).data().toString(), qs("返済額軽減型"));
            QCOMPARE(model.index(0, 2).data().toString(), qs("1,000,000"));
        } else {
            // Rate-change rows keep the rate as text, with a default of "2".
            QCOMPARE(model.rateChanges()[0].rate, std::string("2"));
        }
    }

    // 回 and 賞与分へ say what they mean in their header, to the pointer and to a screen reader.
    void listHeadersExplainTheirColumns() {
        EventListModel model(EventListModel::List::Prepayments);
        // Columns 0 (回) and 4 (賞与分へ) each have a tooltip that begins with the header text and a
        // full-width colon. Screen readers get the same text as the description.
        for (const int column : {0, 4}) {
            const QString tip =
                model.headerData(column, Qt::Horizontal, Qt::ToolTipRole).toString();
            QCOMPARE(
                model.headerData(column, Qt::Horizontal, Qt::AccessibleDescriptionRole).toString(),
                tip);
            QVERIFY2(tip.startsWith(
                         model.headerData(column, Qt::Horizontal, Qt::DisplayRole).toString() +
                         qs("：")),
                     qPrintable(tip));
        }
        // The 回 tip says the prepayment comes right after (直後) that instalment. The 賞与分へ tip says
        // it goes to the bonus part's principal.
        QVERIFY(
            model.headerData(0, Qt::Horizontal, Qt::ToolTipRole).toString().contains(qs("直後")));
        QVERIFY(model.headerData(4, Qt::Horizontal, Qt::ToolTipRole)
                    .toString()
                    .contains(qs("賞与分の元金")));
    }

    // An empty list says how to fill it: the hint line is drawn, and goes with the first row.
    void emptyListsShowAHint() {
        // Each list starts empty. Its hint mentions 追加 (add), and it must be drawn, which is shown
        // by comparing viewport images taken with and without it.
        ScheduleWindow* s = openPage1();
        for (const char* name : {"prepayments", "rateChanges"}) {
            auto* list = s->findChild<TableView*>(qs(name));
            QVERIFY(list->emptyHint().contains(qs("追加")));
            // grab renders the viewport. Identical images with and without the hint would mean the
            // hint is never painted.
            const QImage withHint = list->viewport()->grab().toImage();
            const QString hint = list->emptyHint();
            list->setEmptyHint(QString());
            const QImage without = list->viewport()->grab().toImage();
            list->setEmptyHint(hint);
            // The hint is put back before the check, so a failure does not leave the list without
            // it.
            QVERIFY2(withHint != without, name);
        }
    }

    // Keyboard only: into a list, along its cells, editing by the entry boxes' rules, and out.
    void eventListsByKeyboardOnly() {
        // Uses only keys, sent to whichever widget has focus after each step, so focus moves are
        // tested as a user would meet them.
        ScheduleWindow* s = openPage1();
        activate(s);
        auto focus = [] { return QApplication::focusWidget(); };
        // Each key with the events it queues handled, as the event loop would between keys.
        auto key = [&](int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            // The widget with focus is looked up again for each key, because editing opens and
            // closes editor widgets that take focus.
            QTest::keyClick(focus(), Qt::Key(k), modifiers);
            QApplication::processEvents();
        };
        auto* list = s->findChild<TableView*>(QStringLiteral("prepayments"));
        auto* add = s->findChild<QPushButton*>(QStringLiteral("addPrepayment"));
        EventListModel* model = s->events()->prepaymentModel();
        // Space on the focused add button presses it and adds one row.
        add->setFocus();
        key(Qt::Key_Space);
        QCOMPARE(model->rowCount(), 1);
        // Back into the list, and out again both ways.
        key(Qt::Key_Tab, Qt::ShiftModifier);
        // Shift+Tab from the add button goes into the list before it in the tab order.
        QCOMPARE(focus(), list);
        // Tab inside the list leaves it instead of moving across its cells.
        key(Qt::Key_Tab);
        QCOMPARE(focus(), add);
        key(Qt::Key_Tab, Qt::ShiftModifier);
        // Two Shift+Tabs go past the list to some earlier control. The next Tab comes back into
        // the list.
        key(Qt::Key_Tab, Qt::ShiftModifier);
        QVERIFY(focus() != list && focus() != add);
        key(Qt::Key_Tab);
        QCOMPARE(focus(), list);
        // Ctrl+Tab also leaves the list forwards.
        key(Qt::Key_Tab, Qt::ControlModifier);
        QCOMPARE(focus(), add);
        key(Qt::Key_Tab, Qt::ShiftModifier);

        // Along to 金額; Enter edits it in an entry box: letters refused, digits grouped.
        list->setCurrentIndex(model->index(0, 0));
        // From column 0, two Rights reach column 2, the amount.
        key(Qt::Key_Right);
        key(Qt::Key_Right);
        QCOMPARE(list->currentIndex().column(), 2);
        // Return opens an editor on the cell. The editor is a QLineEdit whose accessible name is
        // the column title.
        key(Qt::Key_Return);
        auto* editor = qobject_cast<QLineEdit*>(focus());
        QVERIFY(editor);
        QCOMPARE(editor->accessibleName(), qs("金額"));
        // Delete clears the whole box, as in the page's entry boxes, so the typed keys replace the
        // amount.
        key(Qt::Key_Delete);  // empties the box, as in the entry boxes
        // Letters are refused and digits are grouped by three as they are typed: "25a00x000" gives
        // 2,500,000.
        QTest::keyClicks(editor, QStringLiteral("25a00x000"));
        QCOMPARE(editor->text(), QStringLiteral("2,500,000"));
        // Return commits the edit and gives focus back to the list. The model keeps the text as
        // typed, and the schedule uses the parsed amount.
        key(Qt::Key_Return);
        QCOMPARE(focus(), list);
        QCOMPARE(model->prepayments()[0].amount, std::string("2,500,000"));
        QCOMPARE(s->currentSchedule().events.prepayments[0].amount, *parseMoney("2500000"));

        // The 種類: F2 opens a named combo box; the arrows choose.
        key(Qt::Key_Right);
        // Column 3 is the kind. F2 opens its editor, a combo box named 種類.
        key(Qt::Key_F2);
        auto* kind = qobject_cast<QComboBox*>(focus());
        QVERIFY(kind);
        QCOMPARE(kind->accessibleName(), qs("種類"));
        // Qt's combo box is read out by its choice; what it chooses is its description.
        QAccessibleInterface* spoken = QAccessible::queryAccessibleInterface(kind);
        // The combo box is read out by its current choice, 期間短縮型, the default. Its description
        // begins with the column name.
        QCOMPARE(spoken->text(QAccessible::Name), qs("期間短縮型"));
        QVERIFY(spoken->text(QAccessible::Description).startsWith(qs("種類：")));
        // Down chooses the next kind and Return commits it, which makes the prepayment
        // LowerPayment.
        key(Qt::Key_Down);
        key(Qt::Key_Return);
        QCOMPARE(focus(), list);
        QCOMPARE(s->currentSchedule().events.prepayments[0].kind,
                 schedule::PrepaymentKind::LowerPayment);

        // Pasting into 賞与分へ: full-width digits and separators go in as typing would put them;
        // text that typing could not have entered is refused, the cell as it was.
        key(Qt::Key_Right);
        // Column 4 is 賞与分へ, the part of the prepayment that goes to the bonus part.
        QCOMPARE(list->currentIndex().column(), 4);
        // Full-width digits and a full-width comma on the clipboard.
        QApplication::clipboard()->setText(qs("１２３，０００"));
        // Shift+Insert pastes into the cell and starts editing. The editor shows the text in
        // half-width form with grouping, as if typed.
        key(Qt::Key_Insert, Qt::ShiftModifier);
        editor = qobject_cast<QLineEdit*>(focus());
        QVERIFY(editor);
        QCOMPARE(editor->text(), QStringLiteral("123,000"));
        // Tab keeps the edit and leaves the list.
        key(Qt::Key_Tab);
        // Tab commits the pasted value and moves focus out of the list, to the add button.
        QCOMPARE(focus(), add);
        QCOMPARE(model->prepayments()[0].toBonus, std::string("123,000"));
        key(Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(focus(), list);
        // "12a" could not have been typed, so the paste is refused and the editor keeps 123,000.
        // Escape then closes it without a change.
        QApplication::clipboard()->setText(QStringLiteral("12a"));
        key(Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(qobject_cast<QLineEdit*>(focus())->text(), QStringLiteral("123,000"));
        key(Qt::Key_Escape);
        QCOMPARE(focus(), list);
        QCOMPARE(model->prepayments()[0].toBonus, std::string("123,000"));
        // Typing over a cell starts editing it with what was typed.
        key(Qt::Key_Left);
        // Four Lefts take the current cell from column 4 back to column 0.
        key(Qt::Key_Left);
        key(Qt::Key_Left);
        key(Qt::Key_Left);
        QCOMPARE(list->currentIndex().column(), 0);
        // Typing over a cell starts editing with the typed keys. The 'x' is refused, so "3x6"
        // enters "36".
        for (const char typed : {'3', 'x', '6'}) {
            QTest::keyClick(focus(), typed);
            QApplication::processEvents();
        }
        // Enter on the keypad commits as Return does. The row then comes after instalment 36.
        key(Qt::Key_Enter);
        QCOMPARE(model->prepayments()[0].after, std::string("36"));
        QCOMPARE(s->currentSchedule().events.prepayments[0].after, 36);
    }

    // The schedule table is left by Tab, Shift+Tab and Ctrl+Tab; Enter on a subtotal folds it.
    void scheduleTableByKeyboard() {
        // The schedule table lets every Tab combination leave it, and Return on a year subtotal
        // folds or unfolds that year.
        ScheduleWindow* s = openPage1();
        activate(s);
        auto* table = s->findChild<TableView*>(QStringLiteral("table"));
        // Tab key navigation is off, so Tab moves focus out of the table instead of to the next
        // cell.
        QVERIFY(!table->tabKeyNavigation());
        // Tab with no modifier, with Shift, with Ctrl and with Ctrl+Shift: each one must move
        // focus away from the table.
        for (const Qt::KeyboardModifiers modifiers :
             {Qt::KeyboardModifiers(Qt::NoModifier), Qt::KeyboardModifiers(Qt::ShiftModifier),
              Qt::KeyboardModifiers(Qt::ControlModifier),
              Qt::KeyboardModifiers(Qt::ControlModifier | Qt::ShiftModifier)}) {
            table->setFocus();
            QTest::keyClick(table, Qt::Key_Tab, modifiers);
            QVERIFY2(QApplication::focusWidget() != table, qPrintable(QString::number(modifiers)));
        }
        ScheduleModel* model = s->model();
        int firstYear = 0;
        while (model->kind(firstYear) != schedule::RowKind::Year) ++firstYear;
        const int rows = model->rowCount();
        table->setFocus();
        table->setCurrentIndex(model->index(firstYear, 0));
        // Folding the first year hides its instalments. With the January 2027 start these are the
        // 14 rows of 2027, so the row count drops by firstYear.
        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(model->rowCount(), rows - firstYear);
        // Return again unfolds the year and brings back every row.
        QTest::keyClick(table, Qt::Key_Return);
        QCOMPARE(model->rowCount(), rows);
    }

    // Every control a keyboard reaches is named for a screen reader.
    void everyControlHasAnAccessibleName() {
        // Checks that every visible, focusable control in the window has a non-blank accessible
        // name.
        ScheduleWindow* s = openPage1();
        EventListModel* prepayments = s->events()->prepaymentModel();
        prepayments->appendRow();
        s->events()->rateModel()->appendRow();
        // Checking rulesButton shows the footnote, and one row in each list shows their editors'
        // parents. The loop then covers controls that are hidden by default.
        s->findChild<QToolButton*>(QStringLiteral("rulesButton"))->setChecked(true);
        QStringList unnamed;
        for (QWidget* w : s->findChildren<QWidget*>()) {
            // Controls that are hidden or cannot take focus are skipped, since a keyboard never
            // reaches them.
            if (!w->isVisibleTo(s) || w->focusPolicy() == Qt::NoFocus) continue;
            // A spin box's line edit speaks for the spin box.
            if (qobject_cast<QAbstractSpinBox*>(w->parentWidget())) continue;
            // So does a view for its viewport.
            if (auto* view = qobject_cast<QAbstractScrollArea*>(w->parentWidget());
                view && view->viewport() == w)
                continue;
            // A control with no accessible interface at all is reported along with those whose
            // name is blank.
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            // Each entry gives the class, the object name and the parent's class, so the failure
            // message shows which control lacks a name.
            if (!a || a->text(QAccessible::Name).trimmed().isEmpty())
                unnamed << QString::fromLatin1(w->metaObject()->className()) + QLatin1Char(' ') +
                               w->objectName() + QLatin1Char('<') +
                               QString::fromLatin1(w->parentWidget()->metaObject()->className());
        }
        QVERIFY2(unnamed.isEmpty(), qPrintable(unnamed.join(QStringLiteral(", "))));
        // These four are named explicitly on top of the loop's check, which may skip some of them
        // or accept a name Qt gives by itself.
        for (const char* name : {"prepayments", "rateChanges", "table", "startMonth"})
            QVERIFY(!s->findChild<QWidget*>(qs(name))->accessibleName().isEmpty());
    }

    // The decisive figures against the schedule's rows, summed here.
    void summaryFiguresAtAGlance() {
        ScheduleWindow* s = openPage1();
        const schedule::Schedule& sc = s->currentSchedule();
        // Totals of every row, summed here and compared with the figures shown. Prepayment rows
        // would count too, but this schedule has none.
        Money payments, interest;
        for (const schedule::Instalment& r : sc.rows) {
            payments = *add(payments, r.payment);
            interest = *add(interest, r.interest);
        }
        auto figure = [s](const char* name) { return s->findChild<QLabel*>(qs(name)); };
        QCOMPARE(figure("figurePayments")->text(),
                 QString::fromStdString(schedule::formatYen(payments)) + qs("円"));
        QCOMPARE(figure("figureInterest")->text(),
                 QString::fromStdString(schedule::formatYen(interest)) + qs("円"));
        // 420 monthly instalments from January 2027: the last in December 2061.
        QCOMPARE(figure("figurePaidOff")->text(), qs("2061年12月"));
        // The label is read out with its caption 完済年月 before the date.
        QCOMPARE(figure("figurePaidOff")->accessibleName(), qs("完済年月 2061年12月"));
        // The payoff month is printed in a larger font than the window's.
        QVERIFY(figure("figurePaidOff")->font().pointSizeF() > s->font().pointSizeF());
        // These figures are hidden when there are no prepayments, rate changes or unpaid interest.
        for (const char* name : {"figureSaved", "figureEarlier", "figureHighest", "figureUnpaid"})
            QVERIFY2(!figure(name)->isVisibleTo(s), name);
        // The rules behind their button, whole.
        auto* rules = s->findChild<QLabel*>(QStringLiteral("footnote"));
        auto* button = s->findChild<QToolButton*>(QStringLiteral("rulesButton"));
        QVERIFY(!rules->isVisibleTo(s));
        // Clicking the tool button shows the footnote with the payment rules, and clicking again
        // hides it.
        button->click();
        QVERIFY(rules->isVisibleTo(s));
        QVERIFY(rules->text().contains(qs("5年ルール")));
        button->click();
        QVERIFY(!rules->isVisibleTo(s));
    }

    // The window opens whole on a 1366×768 screen: of one loan or two, with each loan's costs.
    void defaultSizeFitsASmallScreen_data() {
        QTest::addColumn<bool>("twoLoans");
        QTest::addColumn<bool>("withCosts");
        QTest::newRow("one loan") << false << false;
        QTest::newRow("one loan with costs") << false << true;
        QTest::newRow("two loans") << true << false;
        QTest::newRow("two loans with costs") << true << true;
    }
    // Checks the default window size against a 1366×768 screen for one or two loans, with and
    // without costs. It also checks how the scroll area holding the conditions behaves.
    void defaultSizeFitsASmallScreen() {
        QFETCH(bool, twoLoans);
        QFETCH(bool, withCosts);
        ScheduleWindow* s = openPage1();
        // 事務手数料 at 2.2 % and 保証料 paid at once: two lines of costs, their total and how
        // they are paid, on each loan.
        costs::Costs costs;
        // The fee is 2.2 % of each loan: 660,000 on 30,000,000 and 440,000 on 20,000,000. The
        // guarantee is a fixed 600,000 paid at the start.
        costs.fee = costs::Fee::Percent;
        costs.feePercent = *parseRate("2.2");
        costs.guarantee = costs::Guarantee::Upfront;
        costs.guaranteeAmount = Money::fromRaw(600'000 * Money::kScale);
        // setup() returns the window's setup. It is changed here and handed back through
        // applySetup, which rebuilds the window.
        ScheduleSetup setup = s->setup();
        if (withCosts) setup.costs = costs;
        if (twoLoans) {
            // With its row of boxes, both loans' conditions and the totals of each.
            SecondLoanSetup second;
            // Amount, bonus part, years and rate, given as typed text.
            second.entries = {"20,000,000", "5,000,000", "30", "0.5"};
            if (withCosts) second.costs = costs;
            setup.second = second;
        }
        s->applySetup(setup);
        // The conditions box's title names both loans when there are two.
        auto* box = s->findChild<QGroupBox*>(QStringLiteral("conditions"));
        if (twoLoans) {
            QVERIFY(s->findChild<QWidget*>(QStringLiteral("secondLoan"))->isVisibleTo(s));
            QCOMPARE(box->title(), qs("借入条件（ローン1・ローン2）"));
        }
        QStringList shown;
        // Collects the accessible names of labels not hidden, so each cost line can be matched
        // with its caption and loan.
        for (const QLabel* label : box->findChildren<QLabel*>())
            if (!label->isHidden()) shown << label->accessibleName();
        // 2.2 % of 30,000,000 and of 20,000,000.
        QStringList costLines;
        // With two loans, each cost line is prefixed by its loan. With one loan there is no
        // prefix.
        if (withCosts && twoLoans)
            costLines = {qs("ローン1 事務手数料 660,000円（借入額の2.2%）"),
                         qs("ローン2 事務手数料 440,000円（借入額の2.2%）"),
                         qs("ローン1 保証料 600,000円"), qs("ローン2 保証料 600,000円")};
        else if (withCosts)
            costLines = {qs("事務手数料 660,000円（借入額の2.2%）"), qs("保証料 600,000円")};
        for (const QString& line : costLines)
            QVERIFY2(shown.contains(line), qPrintable(line + u'\n' + shown.join(u'|')));

        // The window must fit in 1366×768, leaving 40 pixels of width and 60 of height.
        QVERIFY2(s->width() <= 1366 - 40 && s->height() <= 768 - 60,
                 qPrintable(QStringLiteral("%1x%2").arg(s->width()).arg(s->height())));
        // The minimum height must fit too, so the window can be made small enough even when its
        // default size would not fit.
        QVERIFY2(s->minimumSizeHint().height() <= 768 - 60,
                 qPrintable(QString::number(s->minimumSizeHint().height())));
        // Where the screen has room, every line of the conditions in sight, none scrolled.
        s->resize(s->width(), 1000);
        // The window is shown after the resize, so the scroll area is laid out at the new height.
        s->show();
        QVERIFY(QTest::qWaitForWindowExposed(s));
        auto* area = s->findChild<QScrollArea*>(QStringLiteral("conditionsArea"));
        QVERIFY(area);
        // QTRY waits for the layout to settle. At a height of 1000, all the conditions fit and no
        // scroll bar is shown.
        QTRY_VERIFY(!area->verticalScrollBar()->isVisible());
        QVERIFY2(area->viewport()->height() >= area->widget()->minimumSizeHint().height(),
                 qPrintable(QStringLiteral("%1 < %2")
                                .arg(area->viewport()->height())
                                .arg(area->widget()->minimumSizeHint().height())));
        // With nothing to scroll, the area takes no focus and so adds no stop to the tab order.
        QCOMPARE(area->focusPolicy(), Qt::NoFocus);
        // Where the window is too low for the loans' costs, the keyboard reaches the area to
        // scroll them into sight.
        if (twoLoans && withCosts) {
            // At its minimum height the window is too low for two loans with costs. The scroll bar
            // appears and the area becomes focusable so the keyboard can scroll it.
            s->resize(s->width(), s->minimumSizeHint().height());
            QTRY_VERIFY(area->verticalScrollBar()->isVisible());
            QTRY_COMPARE(area->focusPolicy(), Qt::StrongFocus);
        }
    }

    // A stopped export writes nothing.
    void cancelledPdfLeavesNoFile() {
        // Stops the PDF export through its progress callback. No file may remain, including hidden
        // temporary ones.
        ScheduleWindow* s = openPage1();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("schedule.pdf"));
        // told counts the callback's calls, and pages records the total it reports.
        int told = 0, pages = 0;
        // The callback returns false when done reaches 2, so the export stops after the second
        // report, and writePdf returns false.
        QVERIFY(!s->writePdf(path, [&](int done, int all) {
            ++told;
            pages = all;
            return done < 2;
        }));
        QCOMPARE(told, 2);
        // The total reported before stopping is the full page count, more than ten pages.
        QVERIFY2(pages > 10, qPrintable(QString::number(pages)));
        // QDir::Hidden is included, so a leftover temporary file whose name starts with a dot
        // would also be found.
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden), QStringList{});
    }

    void pdfBeginsWithTheConditionsAndTitlesEveryPage() {
        ScheduleWindow* s = openPage1();
        s->setDates({{2031, 4}, {7, 1}});
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("schedule.pdf"));
        QVERIFY(s->writePdf(path));
        // The PDF is turned back into text by pdftotext, so the checks see what a reader of the
        // file would.
        const QStringList pages = pdfPages(path);
        QVERIFY2(pages.size() > 10, "too few pages");
        const QStringList first = pages[0].split(QLatin1Char('\n'));
        QVERIFY(first[0].contains(qs("返済予定表（借入額→返済額）")));
        // The conditions, two to a line, before the table.
        const QString head = first.mid(1, 5).join(QLatin1Char('\n')).simplified();
        for (const char* text :
             {"計算 借入額→返済額", "借入額 30,000,000円", "内、賞与 10,000,000円", "金利 1.5%",
              "期間 35年", "返済方法 元利均等返済", "返済開始 2031年4月", "賞与月 1月・7月",
              "毎月返済額 61,237円", "賞与増額分 184,146円"})
            QVERIFY2(head.contains(qs(text)), qPrintable(qs(text) + QStringLiteral(" in ") + head));
        // Every page of the table starts with the column titles; the notes may follow on a page
        // of their own.
        const QRegularExpression titles(
            qs("^\\s*回\\s+年月\\s+返済額\\s+元金\\s+利息\\s+残高\\s*$"));
        // Walks forward until a page has a line starting with 合計, the total row. It stops at the
        // last page at the latest, so indexing stays in range.
        int lastTablePage = 0;
        while (lastTablePage + 1 < pages.size() && !pages[lastTablePage].contains(qs("\n合計")))
            ++lastTablePage;
        // The table itself must cover more than ten pages.
        QVERIFY(lastTablePage > 9);
        // The title line has 回 but no 区分 column. Leading and trailing spaces are allowed for
        // -layout's padding.
        for (int p = 0; p <= lastTablePage; ++p) {
            const QStringList lines = pages[p].split(QLatin1Char('\n'));
            const int at = p == 0 ? 6 : 0;
            // The failure message gives the page number and its first lines, so a missing title
            // row can be found in the file.
            QVERIFY2(lines.size() > at && titles.match(lines[at]).hasMatch(),
                     qPrintable(QStringLiteral("page %1: ").arg(p + 1) +
                                lines.mid(0, at + 2).join(QLatin1Char('|'))));
        }
        // Calendar-year subtotals by default, named by what they cover.
        QVERIFY(pages[0].contains(qs("2031年 (4月〜12月)")));
        // schedule_reference.py 20000000 35 1.5 12: the first instalment.
        QVERIFY(pages[0].contains(QRegularExpression(
            qs("\\n1\\s+2031年4月\\s+61,237\\s+36,237\\s+25,000\\s+29,963,763\\n"))));
    }

    // What polvenka calc prints for the entries typed into the window is what the window shows,
    // copies and saves.
    void commandLineAgreesWithTheWindow() {
        // Runs the command-line answerer in this process with the same entries as page 1. Its
        // results, schedule, summary and CSV must match the window's labels, clipboard, totals and
        // saved file.
        ScheduleWindow* s = openPage1();
        // --start and --bonus-months repeat the dates openPage1 sets, so both sides build the same
        // schedule.
        const QStringList calc{QStringLiteral("polvenka"),       QStringLiteral("calc"),
                               QStringLiteral("--loan"),         QStringLiteral("30000000"),
                               QStringLiteral("--bonus-part"),   QStringLiteral("10000000"),
                               QStringLiteral("--years"),        QStringLiteral("35"),
                               QStringLiteral("--rate"),         QStringLiteral("1.5"),
                               QStringLiteral("--start"),        QStringLiteral("2027-01"),
                               QStringLiteral("--bonus-months"), QStringLiteral("6,12")};
        // A refused command or a non-zero exit status stops the run, since later comparisons would
        // only repeat the failure.
        auto run = [](const QStringList& arguments) {
            // English is asked for here, and the output is expected to equal the page's labels.
            const std::optional<app::CommandLineAnswer> answer =
                app::answerCommandLine(arguments, app::Language::English);
            if (!answer || answer->exitStatus != 0)
                qFatal("polvenka calc refused: %s",
                       answer ? qPrintable(answer->standardError) : "");
            return answer->standardOutput;
        };

        // The results: each label's caption and text.
        QString shown;
        // Each result label has a caption label with "Caption" added to its name. Each pair forms
        // one caption-tab-value line, the format calc prints.
        for (const char* name : {"hensaigaku", "hensaigakuB", "hensaigakuS"}) {
            auto* caption = window->findChild<QLabel*>(qs(name) + QStringLiteral("Caption"));
            shown += caption->text() + QLatin1Char('\t') +
                     window->findChild<QLabel*>(qs(name))->text() + QLatin1Char('\n');
        }
        QCOMPARE(run(calc), shown);

        // The schedule: what Copy puts on the clipboard with nothing selected.
        QApplication::clipboard()->clear();
        // Copy with nothing selected must match calc's --schedule output exactly.
        s->copy();
        QCOMPARE(run(calc + QStringList{QStringLiteral("--schedule")}),
                 QApplication::clipboard()->text());

        // The totals below the table.
        QStringList totals;
        // The totals below the table are a 3×3 grid of labels, total00 to total22. chopped(1)
        // drops the trailing 円 so the values compare with calc's numbers.
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                totals << s->findChild<QLabel*>(QStringLiteral("total%1%2").arg(r).arg(c))
                              ->text()
                              .chopped(1);  // "円"
        QStringList summary = run(calc + QStringList{QStringLiteral("--summary")})
                                  .split(QLatin1Char('\n'), Qt::SkipEmptyParts)
                                  .mid(3, 9);
        for (QString& line : summary) line = line.section(QLatin1Char('\t'), 1);
        QCOMPARE(summary, totals);

        // The CSV file, byte for byte.
        QTemporaryDir folder;
        const QString fromWindow = folder.filePath(QStringLiteral("window.csv"));
        const QString fromCommand = folder.filePath(QStringLiteral("command.csv"));
        QVERIFY(s->writeCsv(fromWindow));
        // calc writes its CSV to the given path, and its standard output is not needed here.
        run(calc + QStringList{QStringLiteral("--csv"), fromCommand});
        QFile windowFile(fromWindow), commandFile(fromCommand);
        QVERIFY(windowFile.open(QIODevice::ReadOnly) && commandFile.open(QIODevice::ReadOnly));
        // The two files must match byte for byte, BOM and line ends included.
        QCOMPARE(commandFile.readAll(), windowFile.readAll());
    }

    void commandLineAgreesWithTheRepaymentPage() {
        // The second page is built when it is first shown.
        window->findChild<TabControl*>(QStringLiteral("SSTab2"))->setCurrentIndex(1);
        // The repayment page works back from a monthly payment of 100,000 and a bonus payment of
        // 500,000 to the loan amount.
        fill("txtMoney3", "100000");
        fill("txtMoneyB3", "500000");
        fill("txtYear3", "35");
        fill("txtRate3", "0.375");
        click("Command7");
        // Collects caption-tab-value lines from the repayment page's three result labels, as for
        // page 1.
        QString shown;
        for (const char* name : {"hensaigaku3", "hensaigakuB3", "hensaigakuS3"}) {
            auto* caption = window->findChild<QLabel*>(qs(name) + QStringLiteral("Caption"));
            shown += caption->text() + QLatin1Char('\t') +
                     window->findChild<QLabel*>(qs(name))->text() + QLatin1Char('\n');
        }
        // Checks that the page showed a result, so the comparison cannot pass with both sides
        // empty.
        QVERIFY(!window->findChild<QLabel*>(QStringLiteral("hensaigaku3"))->text().isEmpty());
        // calc gets the amounts with commas, as shown in the boxes, and is asked in Japanese, the
        // language of the window's captions.
        const std::optional<app::CommandLineAnswer> answer = app::answerCommandLine(
            {QStringLiteral("polvenka"), QStringLiteral("calc"), QStringLiteral("--payment"),
             QStringLiteral("100,000"), QStringLiteral("--bonus-payment"),
             QStringLiteral("500,000"), QStringLiteral("--years"), QStringLiteral("35"),
             QStringLiteral("--rate"), QStringLiteral("0.375")},
            app::Language::Japanese);
        QVERIFY(answer.has_value());
        QCOMPARE(answer->standardOutput, shown);
    }

    void printsToPdf() {
        // Saves the PDF, checks that the folder holds only that file and that it looks like a PDF
        // with many pages, then checks that a failed save says so and adds nothing.
        ScheduleWindow* s = openPage1();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("schedule.pdf"));
        QVERIFY(s->writePdf(path));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"schedule.pdf"});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        // "%PDF-" is the header every PDF file starts with.
        QVERIFY(pdf.startsWith("%PDF-"));
        // 490 instalments, 35 subtotals and the totals take more than ten A4 pages.
        QVERIFY2(pdf.count("/Type /Page") - pdf.count("/Type /Pages") > 10, "too few pages");

        // The message box is caught as in saveMessage. The zero-delay timer runs inside the box's
        // event loop and rejects the box.
        QString message;
        QTimer::singleShot(0, this, [&message] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = box->text();
                box->reject();
            }
        });
        // The missing subfolder makes the save fail. The message says it could not be saved, and
        // the folder still holds only the first PDF.
        QVERIFY(!s->writePdf(folder.filePath(QStringLiteral("missing/schedule.pdf"))));
        QVERIFY(message.contains(qs("保存できませんでした")));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"schedule.pdf"});
    }

    void chartShowsEachYear() {
        ScheduleWindow* s = openPage1();
        auto* view = s->findChild<QChartView*>(QStringLiteral("chart"));
        QVERIFY(view);
        QVERIFY(view->isVisible());
        // With no events, the chart has just the stacked bars and the balance line.
        QCOMPARE(view->chart()->series().size(), 2);
        auto* bars = qobject_cast<QStackedBarSeries*>(view->chart()->series()[0]);
        QVERIFY(bars);
        // Two bar sets: set 0 is principal and set 1 is interest, each in 万円.
        QCOMPARE(bars->barSets().size(), 2);
        // One bar per year: 2027 to 2061 is 35 calendar years. With a January start each calendar
        // year matches one repayment year.
        QCOMPARE(bars->barSets()[0]->count(), 35);
        // The first year's principal, in 万円: its subtotal row.
        const schedule::YearSpan year1 =
            schedule::yearTotals(s->currentSchedule(), schedule::YearBasis::Repayment)[0];
        // With the January start the first calendar year and the first repayment year cover the
        // same months. The bar is that year's principal divided by 10,000, in 万円.
        QCOMPARE(bars->barSets()[0]->at(0), toDouble(year1.totals.principal) / 10000);
    }

    void chartShowsTheBalanceWithoutPrepaymentsAndTheRateSteps() {
        // A loan of 30,000,000 over 35 years at 1.5 % with no bonus part, taken from the page's
        // own calculation, so all rows are monthly.
        const Quote quote = *LoanPage::calculate({"30,000,000", "", "35", "1.5", "", "", ""}).quote;
        const schedule::Plan plan = schedule::planOf(quote);
        const schedule::Dates dates{{2027, 1}, {6, 12}};
        schedule::Events events;
        // The rate rises to 2.5 % from instalment 61, in January 2032.
        events.rateChanges = {{61, *parseRate("2.5")}};
        const schedule::Schedule without = *schedule::simulate(plan, dates, events).schedule;
        // A 1,000,000 prepayment after instalment 12 shortens the term and sends nothing to a
        // bonus part. `without` has the rate change only.
        events.prepayments = {{12, Money::fromRaw(1'000'000 * Money::kScale),
                               schedule::PrepaymentKind::ShortenTerm, Money()}};
        const schedule::Schedule with = *schedule::simulate(plan, dates, events).schedule;

        ScheduleChart chart;
        // The third argument is the schedule to compare against, drawn as the balance without
        // prepayments.
        chart.setSchedule(with, schedule::YearBasis::Calendar, &without);
        const QList<QAbstractSeries*> series = chart.chart()->series();
        QStringList names;
        for (QAbstractSeries* one : series) names << one->name();
        // Four series: the bars (unnamed), the balance, the balance without prepayments and the
        // rate.
        QCOMPARE(names,
                 (QStringList{QString(), qs("残高"), qs("繰上げ返済なしの残高"), qs("金利")}));
        // 17 instalments removed: the loan ends in July 2060 instead of December 2061, and the
        // years 2027 to 2061 all have a place, the last without bars.
        auto* bars = qobject_cast<QStackedBarSeries*>(series[0]);
        auto* balance = qobject_cast<QLineSeries*>(series[1]);
        auto* before = qobject_cast<QLineSeries*>(series[2]);
        // Every year from 2027 to 2061 keeps its bar place. The last year, 2061, has nothing to
        // pay, so its bar is 0.
        QCOMPARE(bars->barSets()[0]->count(), 35);
        QCOMPARE(bars->barSets()[0]->at(34), 0.0);
        // The balance has one point per year with payments, 34 points. The line without
        // prepayments runs all 35 years and ends at 0.
        QCOMPARE(balance->count(), 34);
        QCOMPARE(before->count(), 35);
        QCOMPARE(before->at(34), QPointF(34, 0));
        QVERIFY(before->at(0).y() > balance->at(0).y());
        QCOMPARE(before->pen().style(), Qt::DashLine);
        // The two balance lines share axes, so their heights can be compared.
        QCOMPARE(before->attachedAxes(), balance->attachedAxes());
        // 1.5 % from January 2027 (year 0 starts at -0.5), 2.5 % from January 2032, to the end of
        // July 2060: year 33, seven months in.
        auto* rate = qobject_cast<QLineSeries*>(series[3]);
        // Year n's slot runs from n−0.5 to n+0.5. 1.5 % starts at −0.5 (January 2027). 2.5 %
        // starts at 4.5 (January 2032). The line ends 7/12 into year 33, at the end of July 2060.
        QCOMPARE(rate->points(),
                 (QList<QPointF>{{-0.5, 1.5}, {4.5, 1.5}, {4.5, 2.5}, {33 - 0.5 + 7.0 / 12, 2.5}}));
        // The rate axis is the last axis attached to the rate line, on the right, titled 金利（%）.
        // Its top reaches at least the highest rate.
        auto* rateAxis = qobject_cast<QValueAxis*>(rate->attachedAxes().back());
        QVERIFY(rateAxis);
        QCOMPARE(rateAxis->titleText(), qs("金利（%）"));
        QCOMPARE(rateAxis->alignment(), Qt::AlignRight);
        QVERIFY(rateAxis->max() >= 2.5);

        // Without either: the bars and the balance only.
        chart.setSchedule(*schedule::build(plan, dates), schedule::YearBasis::Calendar);
        // With neither a comparison schedule nor rate changes, only the bars and the balance are
        // drawn.
        QCOMPARE(chart.chart()->series().size(), 2);
    }

    void yearsFoldToTheirSubtotals() {
        // Folding every year, then unfolding one, changes the row count by that year's
        // instalments. Cells show formatted amounts aligned right.
        ScheduleWindow* s = openPage1();
        ScheduleModel* model = s->model();
        // 490 instalments, 35 year subtotals and one total row.
        QCOMPARE(model->rowCount(), 490 + 35 + 1);
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("foldButton")), Qt::LeftButton);
        // foldButton folds every year, leaving 35 subtotals and the total.
        QCOMPARE(model->rowCount(), 35 + 1);
        QCOMPARE(model->kind(0), schedule::RowKind::Year);
        // ▸ marks a folded year.
        QCOMPARE(model->data(model->index(0, 0), Qt::DisplayRole).toString(), qs("▸ 2027年"));
        model->toggleYear(0);
        // Unfolding 2027 brings back its 14 rows: 12 monthly and the bonus instalments of June and
        // December.
        QCOMPARE(model->rowCount(), 14 + 35 + 1);
        QCOMPARE(model->data(model->index(0, 2), Qt::DisplayRole).toString(), qs("61,237"));
        // Amount cells are aligned right and centred vertically, so figures line up by their last
        // digit.
        QCOMPARE(model->data(model->index(0, 2), Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
    }

    void calendarYearsByDefaultOrRepaymentYears() {
        ScheduleWindow* s = openPage1();
        // A start in April 2031 makes calendar years and repayment years differ, so the two ways
        // of grouping can be told apart.
        s->setDates({{2031, 4}, {7, 1}});
        auto* basis = s->findChild<QComboBox*>(QStringLiteral("yearBasis"));
        QVERIFY(basis);
        // The year grouping defaults to calendar years.
        QCOMPARE(basis->currentText(), qs("暦年ごと (1月〜12月)"));
        auto* view = s->findChild<QChartView*>(QStringLiteral("chart"));
        // Read again after each change of grouping, because the chart's series are rebuilt.
        auto bars = [view] {
            return qobject_cast<QStackedBarSeries*>(view->chart()->series()[0])->barSets();
        };
        // Collects the subtotal names with mid(2), which drops the two-character fold mark and
        // space in front.
        auto subtotals = [s] {
            QStringList names;
            ScheduleModel* model = s->model();
            // Only year rows are collected. Instalment rows and the total row are skipped.
            for (int r = 0; r < model->rowCount(); ++r)
                if (model->kind(r) == schedule::RowKind::Year)
                    names << model->data(model->index(r, 0), Qt::DisplayRole).toString().mid(2);
            return names;
        };
        // 2031 to 2066: 36 calendar years, the first from April, the last to March.
        QCOMPARE(bars()[0]->count(), 36);
        // Calendar years 2031 to 2066 make 36 subtotals. The first covers April to December 2031
        // and the last covers January to March 2066.
        QCOMPARE(subtotals().size(), 36);
        QCOMPARE(subtotals().first(), qs("2031年 (4月〜12月)"));
        QCOMPARE(subtotals()[1], qs("2032年"));
        QCOMPARE(subtotals().last(), qs("2066年 (1月〜3月)"));
        // Year totals from the schedule library, in calendar years, for the bar values.
        const std::vector<schedule::YearSpan> calendar =
            schedule::yearTotals(s->currentSchedule(), schedule::YearBasis::Calendar);
        // Bar set 1 is interest, in 万円.
        QCOMPARE(bars()[1]->at(0), toDouble(calendar[0].totals.interest) / 10000);
        // The year axis in calendar years, the amounts' axes in 万円 with figures grouped by three.
        QList<QValueAxis*> axes;
        // The value axis is the year axis, and category axes carry the amounts. Both lists are
        // collected in one pass over the chart's axes.
        QList<QCategoryAxis*> amounts;
        for (QAbstractAxis* axis : view->chart()->axes()) {
            if (auto* category = qobject_cast<QCategoryAxis*>(axis))
                amounts << category;
            else if (auto* value = qobject_cast<QValueAxis*>(axis))
                axes << value;
        }
        QCOMPARE(axes.size(), 1);
        QCOMPARE(axes[0]->titleText(), qs("年"));
        // The year axis runs from 2030.5 to 2066.5, so each year's bar is centred on the year
        // itself.
        QCOMPARE(axes[0]->min(), 2030.5);
        QCOMPARE(axes[0]->max(), 2066.5);
        // Number localization is off, so the axis labels keep the chart's own grouping, checked
        // next.
        QVERIFY(!view->chart()->localizeNumbers());
        QCOMPARE(amounts.size(), 2);
        // Whole numbers grouped by three with commas, such as 3,000. Every amount axis label must
        // match.
        const QRegularExpression groupedFigure(QStringLiteral("^\\d{1,3}(,\\d{3})*$"));
        for (QCategoryAxis* axis : amounts) {
            QCOMPARE(axis->titleText(), qs("万円"));
            for (const QString& label : axis->categoriesLabels())
                QVERIFY2(groupedFigure.match(label).hasMatch(), qPrintable(label));
            QCOMPARE(axis->categoriesLabels().first(), QStringLiteral("0"));
        }
        // The balance's axis reaches the loan, 3,000万円.
        QVERIFY(amounts[1]->categoriesLabels().contains(QStringLiteral("3,000")));

        // Index 1 groups by repayment year: 35 years, the first from April 2031 to March 2032.
        basis->setCurrentIndex(1);
        QCOMPARE(basis->currentText(), qs("返済年ごと"));
        QCOMPARE(bars()[0]->count(), 35);
        QCOMPARE(subtotals().size(), 35);
        QCOMPARE(subtotals().first(), qs("1年目 (2031年4月〜2032年3月)"));
        // The first bar is then the first repayment year's principal, in 万円.
        QCOMPARE(bars()[0]->at(0), toDouble(schedule::yearTotals(s->currentSchedule(),
                                                                 schedule::YearBasis::Repayment)[0]
                                                .totals.principal) /
                                       10000);
        // Both ways the totals are those of the schedule.
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("total21"))->text(), qs("30,000,000円"));
    }

    // Every label of the chart drawn whole, with a rate change (a third axis) and prepayments,
    // at the window's size and at its smallest; once more at twice the scale (ctest).
    void chartLabelsAreDrawnWhole() {
        ScheduleWindow* s = openPage1();
        // The appended rate row adds the rate line and its own axis, and the appended prepayment
        // row adds the comparison line. The chart then has the most labels it can draw.
        s->events()->rateModel()->appendRow();
        s->events()->prepaymentModel()->appendRow();
        QVERIFY(!s->currentSchedule().events.rateChanges.empty());
        auto* view = s->findChild<ScheduleChart*>(QStringLiteral("chart"));
        // Every category axis label must be found among the drawn texts at each size.
        QStringList expected;
        for (QAbstractAxis* axis : view->chart()->axes())
            if (auto* category = qobject_cast<QCategoryAxis*>(axis))
                expected << category->categoriesLabels();
        // Checked at the window's default size and at its smallest.
        for (const QSize size : {s->size(), s->minimumSizeHint()}) {
            s->resize(size);
            QApplication::processEvents();
            // grab forces the view to lay out and paint, so the scene's items are placed before
            // they are read.
            view->grab();  // laid out and drawn
            QStringList drawn;
            for (QGraphicsItem* item : view->scene()->items()) {
                // dynamic_cast is used because scene items are not QObjects, so qobject_cast
                // cannot be used.
                auto* text = dynamic_cast<QGraphicsTextItem*>(item);
                if (!text || !text->isVisible()) continue;
                const QString plain = text->toPlainText();
                drawn << plain;
                // Three dots or an ellipsis character would mean the label was shortened to fit.
                QVERIFY2(
                    !plain.contains(QStringLiteral("...")) && !plain.contains(QChar(0x2026)),
                    qPrintable(plain + QStringLiteral(" at ") +
                               QString::number(text->sceneBoundingRect().x()) + QLatin1Char(',') +
                               QString::number(text->sceneBoundingRect().y()) +
                               QStringLiteral(" in ") + QString::number(view->width()) +
                               QLatin1Char('x') + QString::number(view->height())));
                // Inside the view: nothing cut at its edges (the item's box has a margin around
                // the text).
                const qreal margin = text->document()->documentMargin();
                // The item's bounding box includes its document margin, which is removed here. The
                // scene rectangle is then widened by 1 pixel to allow for rounding.
                const QRectF box =
                    text->sceneBoundingRect().adjusted(margin, margin, -margin, -margin);
                QVERIFY2(view->sceneRect().adjusted(-1, -1, 1, 1).contains(box),
                         qPrintable(plain + QStringLiteral(" %1,%2 %3x%4 in %5x%6")
                                                .arg(box.x())
                                                .arg(box.y())
                                                .arg(box.width())
                                                .arg(box.height())
                                                .arg(view->sceneRect().width())
                                                .arg(view->sceneRect().height())));
            }
            // Every expected axis label is drawn in full at this size.
            for (const QString& label : expected)
                QVERIFY2(drawn.contains(label), qPrintable(label));
        }
    }

    // Unpaid interest settled with the last instalment: that year's bar is cut at the axis top
    // with its figure above it, and the other years keep their height.
    void settlementBarIsCutWithItsFigure() {
        ScheduleWindow* s = openPage1();
        EventListModel* rates = s->events()->rateModel();
        rates->appendRow();
        // Rates jump to 9 % from the default first change. Under the default payment rules this
        // leaves interest unpaid until the last instalment, which the QVERIFY2 below checks
        // through the last year's total.
        rates->setData(rates->index(0, 2), QStringLiteral("9"), Qt::EditRole);
        const schedule::Schedule& sc = s->currentSchedule();
        const std::vector<schedule::YearSpan> years =
            schedule::yearTotals(sc, schedule::YearBasis::Calendar);
        const schedule::YearSpan& last = years.back();
        // The amounts paid in the last year and in the year before, in 万円, from the library's
        // calendar-year totals.
        const double lastPaid =
            (toDouble(last.totals.principal) + toDouble(last.totals.interest)) / 10000;
        const double secondPaid = (toDouble(years[years.size() - 2].totals.principal) +
                                   toDouble(years[years.size() - 2].totals.interest)) /
                                  10000;
        // The last year must pay more than three times the year before, or there is no settlement
        // to draw.
        QVERIFY2(lastPaid > 3 * secondPaid, "no settlement in the last year");
        auto* view = s->findChild<ScheduleChart*>(QStringLiteral("chart"));
        // The axis aligned left belongs to the bars. The others are the balance and rate axes.
        QCategoryAxis* left = nullptr;
        for (QAbstractAxis* axis : view->chart()->axes(Qt::Vertical))
            if (axis->alignment() == Qt::AlignLeft) left = qobject_cast<QCategoryAxis*>(axis);
        QVERIFY(left);
        // The axis top is below the last year's total, so that bar is cut. It is above the year
        // before, so that bar is drawn at full height.
        QVERIFY(left->max() < lastPaid);
        QVERIFY(left->max() > secondPaid);
        QStringList labels;
        // The figure above the cut bar is the only simple text item in the scene. It shows the
        // whole amount in 万円 with English grouping and no decimals.
        for (QGraphicsItem* item : view->scene()->items())
            if (auto* text = dynamic_cast<QGraphicsSimpleTextItem*>(item)) labels << text->text();
        QCOMPARE(
            labels,
            QStringList{qs("↑%1万円").arg(QLocale(QLocale::English).toString(lastPaid, 'f', 0))});
    }

    // The keyboard picks a year; its figures are read out and named for a screen reader.
    void chartReadsOutThePickedYear() {
        ScheduleWindow* s = openPage1();
        auto* view = s->findChild<ScheduleChart*>(QStringLiteral("chart"));
        auto* readout = s->findChild<QLabel*>(QStringLiteral("chartReadout"));
        // The chart can be reached by Tab. Home, Right and End move the picked year.
        QVERIFY(view->focusPolicy() & Qt::TabFocus);
        QTest::keyClick(view, Qt::Key_Home);
        QCOMPARE(view->pickedYear(), 0);
        // Right moves from year 0 (2027) to year 1 (2028).
        QTest::keyClick(view, Qt::Key_Right);
        QCOMPARE(view->pickedYear(), 1);
        const std::vector<schedule::YearSpan> years =
            schedule::yearTotals(s->currentSchedule(), schedule::YearBasis::Calendar);
        // The readout gives the picked year's principal, interest and closing balance in yen, as
        // the library's calendar totals have them.
        const QString expected =
            qs("2028年：元金 %1円、利息 %2円、残高 %3円")
                .arg(QString::fromStdString(schedule::formatYen(years[1].totals.principal)),
                     QString::fromStdString(schedule::formatYen(years[1].totals.interest)),
                     QString::fromStdString(schedule::formatYen(years[1].balance)));
        QCOMPARE(readout->text(), expected);
        // The same text is the chart's accessible description, so screen readers hear the picked
        // year.
        QCOMPARE(view->accessibleDescription(), expected);
        // End picks the last of the 35 years, index 34.
        QTest::keyClick(view, Qt::Key_End);
        QCOMPARE(view->pickedYear(), 34);
    }

    void copyTooltipSaysWhatItCopies() {
        ScheduleWindow* s = openPage1();
        const QString tip = s->findChild<QPushButton*>(QStringLiteral("copyButton"))->toolTip();
        // The tip says the copy is tab-separated and leaves out subtotals (小計…含めません).
        QVERIFY2(tip.contains(qs("タブ区切り")) && tip.contains(qs("小計")) &&
                     tip.contains(qs("含めません")),
                 qPrintable(tip));
        // And the copy is the clean table: no subtotal rows, no conditions.
        s->copy();
        const QStringList lines =
            QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        // Only the column titles, the 490 instalments and the total row: no subtotals and no
        // conditions.
        QCOMPARE(lines.size(), 1 + 490 + 1);
        QVERIFY(lines[0].startsWith(qs("回\t")));
    }

    void numberColumnFitsItsTitleAndContent() {
        ScheduleWindow* s = openPage1();
        // At 500 pixels wide, the amount columns narrow, while column 0 stays wide enough for its
        // widest text.
        s->resize(500, 800);  // narrow: the amounts give way, not 回
        auto* table = s->findChild<QTableView*>(QStringLiteral("table"));
        const QFontMetrics metrics(table->font());
        // 回 is the title, 賞与70 is the widest number with its mark (there are 70 bonus
        // instalments), and 420 is the highest monthly number. Each needs more than 4 pixels of
        // room to spare.
        for (const char* text : {"回", "賞与70", "420"})
            QVERIFY2(table->columnWidth(0) > metrics.horizontalAdvance(qs(text)) + 4, text);
        // Column 1 must fit the widest date, 2061年12月.
        QVERIFY(table->columnWidth(1) > metrics.horizontalAdvance(qs("2061年12月")) + 4);
        // The subtotal's name takes both columns.
        ScheduleModel* model = s->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->kind(r) == schedule::RowKind::Year) {
                // A year subtotal's name spans the number and date columns. Only the first
                // subtotal is checked.
                QCOMPARE(table->columnSpan(r, 0), 2);
                break;
            }
    }

    void totalsAndTheirDifferenceWithThePage() {
        ScheduleWindow* s = openPage1();
        const schedule::Schedule& sc = s->currentSchedule();
        // total21 is row 2, column 1 of the totals grid: the whole principal. total22 is the total
        // interest.
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("total21"))->text(), qs("30,000,000円"));
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("total22"))->text(),
                 QString::fromStdString(schedule::formatYen(sc.all.interest)) + qs("円"));
        // The difference line quotes the page's total payment (hensaigakuS) and the difference the
        // schedule library computed.
        const QString difference = s->findChild<QLabel*>(QStringLiteral("difference"))->text();
        const QString pageTotal = window->findChild<QLabel*>(QStringLiteral("hensaigakuS"))->text();
        QVERIFY2(difference.contains(pageTotal), qPrintable(difference));
        QVERIFY2(difference.contains(QString::fromStdString(schedule::formatYen(sc.difference))),
                 qPrintable(difference));
    }

    // A plan's second loan: 合計 shows the two summed, ローン1 and ローン2 each alone, with its
    // conditions; each drawn up at the window's dates, the second with its own rate rows.
    void aSecondLoanIsShownSummedOrAlone() {
        // Adding a second loan shows the loan chooser and titles the conditions for both loans.
        // The window then shows the sum, each loan alone, and finally one loan again.
        ScheduleWindow* s = openPage1();
        auto* part = s->findChild<QComboBox*>(QStringLiteral("loanPart"));
        QVERIFY(part);
        // The loan chooser is hidden while the plan has one loan.
        QVERIFY(!part->isVisible());
        // The dates openPage1 set, so the expected second-loan schedule is built for the same
        // months.
        const schedule::Dates dates{{2027, 1}, {6, 12}};
        const schedule::Schedule first = s->currentSchedule();
        SecondLoanSetup second;
        // A 20,000,000 loan over 30 years at 0.5 % with no bonus part, given as typed text.
        second.entries = {"20,000,000", "", "30", "0.5"};
        // The window gets the rate row as text, and the expected schedule gets the same change
        // parsed.
        second.rows.rateChanges = {{"13", "2.5"}};
        schedule::Events events;
        events.rateChanges = {{13, *parseRate("2.5")}};
        // The second loan built here from the page's own calculation, for comparison with the
        // window's ローン2.
        const schedule::Schedule alone =
            *schedule::simulate(
                 schedule::planOf(
                     *LoanPage::calculate({"20,000,000", "", "30", "0.5", "", "", ""}).quote),
                 dates, events)
                 .schedule;
        ScheduleSetup setup = s->setup();
        setup.second = second;
        // applySetup rebuilds the window with the second loan, and the chooser starts on 合計.
        s->applySetup(setup);
        QVERIFY(part->isVisible());
        QCOMPARE(part->currentText(), qs("合計"));
        QCOMPARE(part->accessibleName(), qs("表示するローン"));
        auto* box = s->findChild<QGroupBox*>(QStringLiteral("conditions"));
        QCOMPARE(box->title(), qs("借入条件（ローン1・ローン2）"));
        const schedule::Schedule& sum = s->currentSchedule();
        // The principals add up: 30,000,000 and 20,000,000 make 50,000,000.
        QCOMPARE(sum.all.principal, *parseMoney("50000000"));
        QCOMPARE(sum.all.payment, *add(first.all.payment, alone.all.payment));
        // The combined schedule has as many rows as the first loan alone, since the second loan's
        // 30 years fall within the first loan's 35.
        QCOMPARE(sum.rows.size(), 420u + 70u);  // 35 years of the first, with its bonus part
        QCOMPARE(s->setup().second.has_value(), true);
        // The chart: the sum's balance, and the first loan's under it.
        QStringList names;
        // The chart of the sum also draws the first loan's balance under the combined one.
        for (QAbstractSeries* one : s->findChild<ScheduleChart*>()->chart()->series())
            names << one->name();
        QVERIFY2(names.contains(qs("ローン1の残高")), qPrintable(names.join(QLatin1Char(','))));

        // Chooser indexes: 0 is 合計, 1 is ローン1 and 2 is ローン2.
        part->setCurrentIndex(2);
        QCOMPARE(s->currentSchedule().all.payment, alone.all.payment);
        QCOMPARE(box->title(), qs("借入条件（ローン2）"));
        QString shown;
        // All label texts are joined, so the second loan's rate and amount can be found wherever
        // they are shown.
        for (QLabel* label : box->findChildren<QLabel*>())
            shown += label->text() + QLatin1Char(' ');
        QVERIFY2(shown.contains(qs("0.5%")), qPrintable(shown));
        QVERIFY2(shown.contains(qs("20,000,000円")), qPrintable(shown));

        part->setCurrentIndex(1);
        QCOMPARE(s->currentSchedule().all.payment, first.all.payment);
        // A plan of one loan again: no choice.
        setup.second.reset();
        // A setup without a second loan hides the chooser again and brings back the plain title
        // and the first loan's totals.
        s->applySetup(setup);
        QVERIFY(!part->isVisible());
        QCOMPARE(box->title(), qs("借入条件"));
        QCOMPARE(s->currentSchedule().all.payment, first.all.payment);
    }

    // A second loan planned by keyboard: added, its four boxes typed in Tab order, its own
    // prepayment edited while ローン2 is on show; its figures are those calc prints for the plan
    // saved, and removing it gives back the plan of one loan, byte for byte.
    void aSecondLoanIsPlannedByKeyboard() {
        // Adds a second loan, types its boxes and edits its own prepayment using keys. Then it
        // checks the sums, calc's summary for the saved plan, and that saving, opening and
        // removing leave the same bytes.
        ScheduleWindow* s = openPage1();
        activate(s);
        QTemporaryDir dir;
        const QString one = dir.filePath(QStringLiteral("one.polvenka"));
        // The one-loan plan is saved first, so removing the second loan at the end can be compared
        // with it byte for byte.
        QVERIFY(window->savePlanAs(one));
        auto focus = [] { return QApplication::focusWidget(); };
        auto key = [&](int k, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
            QTest::keyClick(focus(), Qt::Key(k), modifiers);
            QApplication::processEvents();
        };
        auto* adding = s->findChild<QPushButton*>(QStringLiteral("addSecondLoan"));
        auto* remove = s->findChild<QPushButton*>(QStringLiteral("removeSecondLoan"));
        auto* part = s->findChild<QComboBox*>(QStringLiteral("loanPart"));
        QVERIFY(adding && remove && part);
        // Before adding, only the add button shows. After adding, the remove button and the
        // chooser replace it.
        QVERIFY(adding->isVisible() && !remove->isVisible() && !part->isVisible());
        adding->setFocus();
        key(Qt::Key_Space);
        QVERIFY(!adding->isVisible() && remove->isVisible() && part->isVisible());
        // Focus moves to the new loan's kind box, so typing can go straight on with Tab.
        QCOMPARE(focus()->objectName(), QStringLiteral("secondLoanKind"));
        QCOMPARE(focus()->accessibleName(), qs("2本目のローンの種類"));
        // A variable half beside the page's loan: 20,000,000 over 30 years at 0.5 %. The years
        // box starts with the page's term.
        const struct {
            // Each box's object name, the keys typed into it, and the text it must then show. The
            // amount gets grouped, and the empty bonus part stays empty.
            const char* name;
            const char* keys;
            const char* shown;
        } boxes[] = {{"secondLoanAmount", "20000000", "20,000,000"},
                     {"secondLoanBonus", "", ""},
                     {"secondLoanYears", "30", "30"},
                     {"secondLoanRate", "0.5", "0.5"}};
        for (const auto& box : boxes) {
            // Tab reaches the boxes in this order. Each one must have an accessible name.
            key(Qt::Key_Tab);
            QCOMPARE(focus()->objectName(), QLatin1String(box.name));
            QVERIFY(!focus()->accessibleName().isEmpty());
            // Ctrl+A selects the box's text, so the typed keys replace it. The years box starts
            // with the page's 35.
            key(Qt::Key_A, Qt::ControlModifier);
            QTest::keyClicks(focus(), qs(box.keys));
            QCOMPARE(qobject_cast<QLineEdit*>(focus())->text(), qs(box.shown));
        }
        // The change marks the main window's plan as modified.
        QVERIFY(window->isWindowModified());
        auto* problem = s->findChild<QLabel*>(QStringLiteral("eventProblem"));
        QVERIFY(problem->text().isEmpty());
        // A rate box left empty is refused as the page refuses it, said of ローン2.
        key(Qt::Key_A, Qt::ControlModifier);
        // The loop leaves focus in the rate box. Emptying it gives the page's own refusal for a
        // missing rate, prefixed with ローン2.
        key(Qt::Key_Delete);
        plan::FileProblem missing;
        missing.kind = plan::FileProblem::Kind::Page;
        missing.refusal = Refusal::RateMissing;
        QCOMPARE(problem->text(), qs("ローン2: ") + QString::fromStdString(plan::reason(
                                                        missing, plan::Language::Japanese)));
        // Typing the rate back clears the reason.
        QTest::keyClicks(focus(), QStringLiteral("0.5"));
        QVERIFY(problem->text().isEmpty());
        // The immediately called lambda switches to ローン1 and takes a copy of its schedule. The
        // copy is kept, while the reference returned by currentSchedule would change with the next
        // switch.
        const schedule::Schedule first = [&] {
            part->setCurrentIndex(1);
            return s->currentSchedule();
        }();
        part->setCurrentIndex(0);
        // The combined payment before the second loan's prepayment, to show the prepayment lowers
        // it.
        const Money sumBefore = s->currentSchedule().all.payment;

        // ローン2's own prepayment: its list, not ローン1's.
        part->setCurrentIndex(2);
        // While ローン2 is on show, the events tab is titled for it, and the prepayment list is
        // ローン2's own, starting empty.
        auto* tabs = s->findChild<QTabWidget*>(QStringLiteral("planTabs"));
        QCOMPARE(tabs->tabText(0), qs("繰上げ返済・金利（ローン2）"));
        EventListModel* model = s->events()->prepaymentModel();
        QCOMPARE(model->rowCount(), 0);
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("addPrepayment")),
                          Qt::LeftButton);
        // A 3,000,000 prepayment on ローン2. Its principal stays 20,000,000, and ローン1's list and
        // totals do not change.
        QVERIFY(model->setData(model->index(0, 2), QStringLiteral("3,000,000"), Qt::EditRole));
        const schedule::Schedule second = s->currentSchedule();
        QCOMPARE(second.all.principal, *parseMoney("20000000"));
        part->setCurrentIndex(1);
        QCOMPARE(s->events()->prepaymentModel()->rowCount(), 0);
        QCOMPARE(s->currentSchedule().all.payment, first.all.payment);
        part->setCurrentIndex(0);
        const schedule::Schedule& sum = s->currentSchedule();
        // The sum: the two loans' totals added; less than before, the prepayment saving interest.
        QCOMPARE(sum.all.payment, *add(first.all.payment, second.all.payment));
        // The sum's payment and interest are the two loans' figures added.
        QCOMPARE(sum.all.interest, *add(first.all.interest, second.all.interest));
        QVERIFY(sum.all.payment < sumBefore);

        // What the command line prints for the plan saved: ローン2's totals as the window shows
        // them with ローン2 on show.
        const QString two = dir.filePath(QStringLiteral("two.polvenka"));
        // The plan with both loans is saved, and calc reads it with --plan.
        QVERIFY(window->savePlanAs(two));
        const std::optional<app::CommandLineAnswer> answer =
            app::answerCommandLine({QStringLiteral("polvenka"), QStringLiteral("calc"),
                                    QStringLiteral("--plan"), two, QStringLiteral("--summary")},
                                   app::Language::Japanese);
        QVERIFY(answer);
        QCOMPARE(answer->exitStatus, 0);
        const QStringList lines = answer->standardOutput.split(QLatin1Char('\n'));
        // ローン2 is put on show, so its totals are in total20 to total22.
        part->setCurrentIndex(2);
        // The captions calc prints for the three totals, in the order of the grid's columns.
        const char* const captions[] = {"返済額", "元金", "利息"};
        for (int c = 0; c < 3; ++c) {
            const QString figure =
                s->findChild<QLabel*>(QStringLiteral("total2%1").arg(c))->text().chopped(1);
            // Each calc line reads "ローン2 合計", the caption, a tab, and the figure without its 円.
            const QString line = qs("ローン2 合計 %1\t%2").arg(qs(captions[c]), figure);
            QVERIFY2(lines.contains(line),
                     qPrintable(line + QLatin1Char('\n') + answer->standardOutput));
        }
        // Opened and saved again: the same bytes.
        const QString again = dir.filePath(QStringLiteral("again.polvenka"));
        // Opening the saved plan and saving it again must give the same bytes, so nothing is lost
        // or reordered on the way through.
        QVERIFY(window->openPlan(two));
        QVERIFY(window->savePlanAs(again));
        // Reads a whole file. A file that cannot be opened gives an empty array, which the check
        // below rules out for the saved plan.
        auto bytes = [](const QString& path) {
            QFile f(path);
            return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
        };
        QVERIFY(!bytes(two).isEmpty());
        QCOMPARE(bytes(again), bytes(two));

        // Removed: the plan of one loan as it was.
        s = schedule(0);
        // The schedule window is looked up again after openPlan instead of reusing s, and is
        // activated so Space reaches its buttons.
        activate(s);
        remove = s->findChild<QPushButton*>(QStringLiteral("removeSecondLoan"));
        QVERIFY(remove->isVisible());
        remove->setFocus();
        // Space on the remove button removes the second loan. Focus moves to the add button, which
        // is shown again.
        key(Qt::Key_Space);
        QVERIFY(!s->findChild<QComboBox*>(QStringLiteral("loanPart"))->isVisible());
        QCOMPARE(focus(), s->findChild<QPushButton*>(QStringLiteral("addSecondLoan")));
        const QString removed = dir.filePath(QStringLiteral("removed.polvenka"));
        QVERIFY(window->savePlanAs(removed));
        // With the second loan removed, the saved plan matches the one saved before it was added.
        QCOMPARE(bytes(removed), bytes(one));
    }

    void theSameBonusMonthTwiceIsNotTaken() {
        ScheduleWindow* s = openPage1();
        // The second bonus month's combo box. Its indexes are months minus one, so 5 is June and
        // 11 is December.
        auto* second = s->findChild<QComboBox*>(QStringLiteral("bonusMonth2"));
        // Choosing June, the first bonus month's month, is not taken. The box stays on December
        // and the schedule keeps 6 and 12.
        second->setCurrentIndex(5);  // June, the first one's month
        QCOMPARE(second->currentIndex(), 11);
        QCOMPARE(s->currentSchedule().dates.bonusMonths, (std::array{6, 12}));
        // A different month is taken, giving bonus months 6 and 7.
        second->setCurrentIndex(6);  // July
        QCOMPARE(s->currentSchedule().dates.bonusMonths, (std::array{6, 7}));
    }
};

QTEST_MAIN(ScheduleWindowTest)
#include "schedule_window_test.moc"

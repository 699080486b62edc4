#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QChartView>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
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
#include <QStackedBarSeries>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>
#include <QValueAxis>
#include <QtTest>

#include "app/command_line.h"
#include "core/number_format.h"
#include "core/rate.h"
#include "pages/loan_page.h"
#include "schedule/text/event_summary.h"
#include "schedule/text/schedule_table.h"
#include "schedule/year_totals.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/schedule_opener.h"
#include "ui/main_window/tab_control.h"
#include "ui/schedule/events_panel.h"
#include "ui/schedule/saved_file.h"
#include "ui/schedule/schedule_chart.h"
#include "ui/schedule/schedule_model.h"
#include "ui/schedule/schedule_window.h"
#include "ui/shared/application.h"

using namespace polvenka;
using namespace polvenka::ui;

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

// Rows of a CSV file as Python's csv module reads them, one JSON array per row.
QList<QStringList> parseCsv(const QString& path) {
    QProcess python;
    python.start(QStringLiteral("python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8-sig') as f:\n"
                                 "    for row in csv.reader(f, strict=True):\n"
                                 "        print(json.dumps(row))\n"),
                  path});
    if (!python.waitForFinished(10000) || python.exitCode() != 0)
        qFatal("python3 could not read %s: %s", qPrintable(path),
               python.readAllStandardError().constData());
    QList<QStringList> rows;
    for (const QByteArray& line : python.readAllStandardOutput().split('\n')) {
        if (line.isEmpty()) continue;
        QStringList row;
        for (const QVariant& v : QJsonDocument::fromJson(line).array().toVariantList())
            row << v.toString();
        rows << row;
    }
    return rows;
}

// The text of a PDF file, page by page, as poppler's pdftotext reads it.
QStringList pdfPages(const QString& path) {
    QProcess pdftotext;
    pdftotext.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), path, "-"});
    if (!pdftotext.waitForFinished(30000) || pdftotext.exitCode() != 0)
        qFatal("pdftotext could not read %s", qPrintable(path));
    QStringList pages = QString::fromUtf8(pdftotext.readAllStandardOutput()).split(QChar('\f'));
    if (!pages.isEmpty() && pages.last().trimmed().isEmpty()) pages.removeLast();
    return pages;
}

mode_t modeOf(const QString& path) {
    struct stat st;
    if (stat(QFile::encodeName(path).constData(), &st) != 0) return 0;
    return st.st_mode & 07777;
}

}  // namespace

class ScheduleWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> window;
    int alerts = 0;

    void fill(const char* name, const char* keys) {
        auto* box = window->findChild<QLineEdit*>(qs(name));
        box->setFocus();
        QTest::keyClicks(box, qs(keys));
    }
    void click(const char* button) {
        QTest::mouseClick(window->findChild<QPushButton*>(qs(button)), Qt::LeftButton);
    }
    void menu() { window->findChild<QAction*>(QStringLiteral("Schedule"))->trigger(); }
    ScheduleWindow* schedule(int page) {
        return window->findChild<ScheduleWindow*>(ScheduleWindow::nameFor(page));
    }
    int scheduleWindows() { return window->findChildren<ScheduleWindow*>().size(); }
    // Page 1: 30,000,000 of which 10,000,000 at bonus times, 35 years, 1.5 %.
    void page1() {
        fill("txtMoney", "30000000");
        fill("txtMoneyB", "10000000");
        fill("txtYear", "35");
        fill("txtRate", "1.5");
        click("Command1");
    }
    ScheduleWindow* openPage1() {
        page1();
        menu();
        ScheduleWindow* s = schedule(0);
        if (!s) qFatal("no schedule window");
        s->setDates({{2027, 1}, {6, 12}});
        return s;
    }

  private slots:
    void initTestCase() {
        setUpApplication();
        // The window's classes are linked in here; the library keeps them to itself.
        useLinkedScheduleWindow(&polvenka_show_schedule, &polvenka_update_schedule,
                                &polvenka_schedule_setup);
    }

    void init() {
        alerts = 0;
        window = std::make_unique<MainWindow>([this] { ++alerts; });
        window->show();
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
    }

    void cleanup() { window.reset(); }

    void menuItemStandsBeforeTheAboutItem() {
        const QList<QAction*> actions = window->menuBar()->actions();
        QCOMPARE(actions.size(), 4);  // ファイル, 返済予定表, 借入可能額, バージョン情報
        QCOMPARE(actions[1]->text(), qs("返済予定表"));
        QCOMPARE(actions[1]->objectName(), QStringLiteral("Schedule"));
        QCOMPARE(actions[3]->objectName(), QStringLiteral("Info"));
        QVERIFY(!actions[1]->shortcut().isEmpty());
    }

    void opensFromTheMenuOnBothPages() {
        page1();
        menu();
        QCOMPARE(alerts, 0);
        ScheduleWindow* first = schedule(0);
        QVERIFY(first);
        QVERIFY(first->isVisible());
        QVERIFY(!first->isModal());
        QCOMPARE(first->windowTitle(), qs("返済予定表 - 借入額→返済額"));
        QCOMPARE(first->currentSchedule().rows.size(), 490u);
        QCOMPARE(first->currentSchedule().all.principal, *parseMoney("30000000"));

        window->findChild<TabControl*>(QStringLiteral("SSTab2"))->setCurrentIndex(1);
        fill("txtMoney3", "100000");
        fill("txtYear3", "20");
        fill("txtRate3", "2");
        click("Command7");
        menu();
        ScheduleWindow* second = schedule(1);
        QVERIFY(second);
        QCOMPARE(second->windowTitle(), qs("返済予定表 - 返済額→借入額"));
        QCOMPARE(second->currentSchedule().rows.size(), 240u);
        // The loan the page shows, in whole yen.
        const QString loan = window->findChild<QLabel*>(QStringLiteral("hensaigaku3"))->text();
        QCOMPARE(
            QString::fromStdString(schedule::formatYen(second->currentSchedule().all.principal)),
            loan);
        QCOMPARE(scheduleWindows(), 2);
        QCOMPARE(alerts, 0);
    }

    void oneWindowPerPageShowingTheCurrentResults() {
        page1();
        menu();
        QPointer<ScheduleWindow> first = schedule(0);
        QLineEdit* years = window->findChild<QLineEdit*>(QStringLiteral("txtYear"));
        years->clear();
        QTest::keyClicks(years, QStringLiteral("10"));
        click("Command1");
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);  // the shortcut
        QCOMPARE(alerts, 0);
        QCOMPARE(scheduleWindows(), 1);
        QCOMPARE(schedule(0), first.data());
        QCOMPARE(first->currentSchedule().plan.years, 10);
    }

    void greyedWhileTheFrontPageShowsNoResults() {
        auto* action = window->findChild<QAction*>(QStringLiteral("Schedule"));
        auto* tabs = window->findChild<TabControl*>(QStringLiteral("SSTab2"));
        const QString why = qs("実行して結果を表示すると開けます。");
        auto expectGreyed = [&](bool greyed) {
            QCOMPARE(action->isEnabled(), !greyed);
            QCOMPARE(action->toolTip() == why, greyed);
            QCOMPARE(action->statusTip() == why, greyed);
        };
        expectGreyed(true);
        // Pointing at it tells why.
        QMenuBar* bar = window->menuBar();
        const QPoint at = bar->actionGeometry(action).center();
        QHelpEvent help(QEvent::ToolTip, at, bar->mapToGlobal(at));
        QApplication::sendEvent(bar, &help);
        QCOMPARE(QToolTip::text(), why);
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(scheduleWindows(), 0);
        page1();
        expectGreyed(false);
        tabs->setCurrentIndex(1);  // the other page shows none
        expectGreyed(true);
        tabs->setCurrentIndex(0);
        expectGreyed(false);
        fill("txtMoneyB", "9");  // a refused Execute leaves the results
        click("Command1");
        QCOMPARE(alerts, 1);
        expectGreyed(false);
        click("Command2");  // Clear: no results any more
        expectGreyed(true);
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(scheduleWindows(), 0);
        QCOMPARE(alerts, 1);
    }

    void scheduleOfTheResultsShownNotOfEntriesTypedSince() {
        page1();
        fill("txtRate", "5");    // 1.55 % typed after the calculation,
        fill("txtMoneyB", "9");  // and a bonus part above the loan: Execute refused
        click("Command1");
        QCOMPARE(alerts, 1);
        menu();
        QCOMPARE(alerts, 1);
        QVERIFY(schedule(0));
        QCOMPARE(schedule(0)->currentSchedule().plan.rate, *parseRate("1.5"));
        QCOMPARE(schedule(0)->currentSchedule().all.principal, *parseMoney("30000000"));
    }

    void notOpenedWhileTheAboutWindowIsOpen() {
        page1();
        window->findChild<QAction*>(QStringLiteral("Info"))->trigger();
        QWidget* about = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets())
            if (w->objectName() == QStringLiteral("Form2") && w->isVisible()) about = w;
        QVERIFY(about);
        QVERIFY(!window->menuBar()->isEnabled());
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(scheduleWindows(), 0);
        about->close();
        QVERIFY(QTest::qWaitFor([this] { return window->isEnabled(); }));
        QTest::keyClick(window.get(), Qt::Key_T, Qt::ControlModifier);
        QCOMPARE(scheduleWindows(), 1);
    }

    void closesWithTheMainWindow() {
        QPointer<ScheduleWindow> s = openPage1();
        window.reset();
        QVERIFY(s.isNull());
    }

    void csvWrittenWholeAndReadBack() {
        ScheduleWindow* s = openPage1();
        QTemporaryDir folder;
        const QString path = folder.filePath(qs("返済予定表.csv"));
        QVERIFY(s->writeCsv(path));
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray bytes = file.readAll();
        QVERIFY(bytes.startsWith("\xEF\xBB\xBF"));
        QCOMPARE(bytes.count("\r\n"), bytes.count('\n'));
        QVERIFY(bytes.endsWith("\r\n"));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{qs("返済予定表.csv")});

        QList<QStringList> rows = parseCsv(path);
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
        QCOMPARE(rows.mid(0, 10), conditions);
        QCOMPARE(rows[10], QStringList());
        rows = rows.mid(11);
        // 回 a number, its mark (賞与, 合計) in 区分 beside it.
        QCOMPARE(rows[0], (QStringList{qs("回"), qs("区分"), qs("年月"), qs("返済額"), qs("元金"),
                                       qs("利息"), qs("残高")}));
        // schedule_reference.py 20000000 35 1.5 12 and 10000000 35 1.5 2
        QCOMPARE(rows[1],
                 (QStringList{"1", "", qs("2027年1月"), "61237", "36237", "25000", "29963763"}));
        QCOMPARE(rows[7], (QStringList{"1", qs("賞与"), qs("2027年6月"), "184146", "109146",
                                       "75000", "29672748"}));
        QCOMPARE(rows.last()[0], QString());
        QCOMPARE(rows.last()[1], qs("合計"));
        QCOMPARE(rows.last()[4], QStringLiteral("30000000"));
        QCOMPARE(rows.last()[5], QString::number(5719197 + 2890211));
        QCOMPARE(rows[rows.size() - 2][6], QStringLiteral("0"));
    }

    // The message box's text after a save, closed at once.
    QString saveMessage(const std::function<bool()>& save) {
        QString message;
        QTimer::singleShot(0, this, [&message] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            message = box->text();
            box->reject();
        });
        if (save()) return QString();
        return message;
    }

    // The CSV file's failures; the PDF file goes through the same writer.
    void failedSavesSayWhatWentWrongAndWhereAndLeaveNothing() {
        ScheduleWindow* s = openPage1();
        QTemporaryDir folder;
        auto write = [&](const QString& path) {
            return saveMessage([&] { return s->writeCsv(path); });
        };
        // The folder is gone.
        const QString missing = folder.filePath(QStringLiteral("missing"));
        const QString path = missing + QStringLiteral("/schedule.csv");
        QCOMPARE(write(path), qs("ファイルを保存できませんでした。フォルダー「%1」がありません。\n"
                                 "保存先：%2")
                                  .arg(missing, path));
        // A folder of the same name in the way: nothing is written into it.
        const QString taken = folder.filePath(QStringLiteral("taken"));
        QVERIFY(QDir(folder.path()).mkdir(QStringLiteral("taken")));
        QCOMPARE(write(taken),
                 qs("ファイルを保存できませんでした。同じ名前のフォルダーがあります。\n保存先：%1")
                     .arg(taken));
        QCOMPARE(QDir(folder.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
                 QStringList{QStringLiteral("taken")});
        QVERIFY(QDir(taken).isEmpty());
        // A device is refused by name and stays a device.
        QCOMPARE(write(QStringLiteral("/dev/null")),
                 qs("ファイルを保存できませんでした。保存先はデバイスやパイプなどで、通常のファイル"
                    "ではありません。\n保存先：/dev/null"));
        QVERIFY(QFileInfo(QStringLiteral("/dev/null")).exists());
        QVERIFY(!QFileInfo(QStringLiteral("/dev/null")).isFile());
    }

    // Each error a save can meet, in the words the user reads.
    void saveFailureMessages_data() {
        QTest::addColumn<int>("error");
        QTest::addColumn<QString>("why");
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
        QTest::newRow("other") << EXDEV
                               << qs("システムのエラー（番号 %1）が起きました。").arg(EXDEV);
    }
    void saveFailureMessages() {
        QFETCH(int, error);
        QFETCH(QString, why);
        const std::string path = "/home/user/書類/返済予定表.csv";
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
    void savedFilesTakeTheModeOfTheUmask() {
        QFETCH(int, mask);
        QFETCH(bool, pdf);
        QFETCH(int, mode);
        ScheduleWindow* s = openPage1();
        QTemporaryDir folder;
        const QString path =
            folder.filePath(pdf ? QStringLiteral("s.pdf") : QStringLiteral("s.csv"));
        const mode_t before = umask(static_cast<mode_t>(mask));
        const bool written = pdf ? s->writePdf(path) : s->writeCsv(path);
        umask(before);
        QVERIFY(written);
        QCOMPARE(int(modeOf(path)), mode);
        // A file replaced keeps its mode.
        QVERIFY(QFile::setPermissions(
            path, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup));
        QVERIFY(pdf ? s->writePdf(path) : s->writeCsv(path));
        QCOMPARE(int(modeOf(path)), 0640);
    }

    void conditionsInTheWindow() {
        ScheduleWindow* s = openPage1();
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
        for (int i = 0; i < expected.size(); ++i) {
            auto* value = box->findChild<QLabel*>(QStringLiteral("condition%1").arg(i));
            QVERIFY(value);
            QCOMPARE(value->text(), expected[i]);
            QCOMPARE(value->accessibleName(), captions[i] + QLatin1Char(' ') + expected[i]);
        }
        // The rate as typed, after the page's results change.
        QLineEdit* rate = window->findChild<QLineEdit*>(QStringLiteral("txtRate"));
        rate->clear();
        QTest::keyClicks(rate, QStringLiteral("0.375"));
        click("Command1");
        menu();
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("condition3"))->text(), qs("0.375%"));
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("condition6"))->text(), qs("2031年4月"));
    }

    void copiesTheWholeTableOrTheSelection() {
        ScheduleWindow* s = openPage1();
        s->copy();
        QCOMPARE(QApplication::clipboard()->text(),
                 QString::fromStdString(schedule::delimitedText(s->currentSchedule(), '\t', "\n")));

        auto* table = s->findChild<QTableView*>(QStringLiteral("table"));
        const QModelIndex from = table->model()->index(0, 2);
        const QModelIndex to = table->model()->index(1, 4);
        table->selectionModel()->select(QItemSelection(from, to), QItemSelectionModel::Select);
        QApplication::clipboard()->clear();
        table->setFocus();
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        // schedule_reference.py 20000000 35 1.5 12: the first two monthly instalments
        QCOMPARE(QApplication::clipboard()->text(),
                 QStringLiteral("61237\t36237\t25000\n61237\t36283\t24954\n"));
        // 回 selected: the number, and its mark beside it, as in the whole table's copy. The
        // sixth monthly instalment, then the first bonus one.
        table->selectionModel()->clearSelection();
        table->selectionModel()->select(
            QItemSelection(table->model()->index(5, 0), table->model()->index(6, 0)),
            QItemSelectionModel::Select);
        QTest::keyClick(table, Qt::Key_C, Qt::ControlModifier);
        QCOMPARE(QApplication::clipboard()->text(), qs("6\t\n1\t賞与\n"));
    }

    // The events panel: rows typed in place, the schedule and the comparison following them,
    // and a refused row leaving the schedule as it was with the reason on show.
    void prepaymentRowsEditedInPlace() {
        ScheduleWindow* s = openPage1();
        auto* list = s->findChild<QTableWidget*>(QStringLiteral("prepayments"));
        QVERIFY(list);
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("addPrepayment")),
                          Qt::LeftButton);
        QCOMPARE(list->rowCount(), 1);
        // After instalment 12: its date beside it.
        QCOMPARE(list->item(0, 0)->text(), QStringLiteral("12"));
        QCOMPARE(list->item(0, 1)->text(), qs("2027年12月"));
        list->item(0, 2)->setText(QStringLiteral("2,000,000"));
        const schedule::Schedule& now = s->currentSchedule();
        const auto prepayment = std::find_if(
            now.rows.begin(), now.rows.end(),
            [](const schedule::Instalment& r) { return r.series == schedule::Series::Prepayment; });
        QVERIFY(prepayment != now.rows.end());
        QCOMPARE(prepayment->monthIndex, 11);
        QCOMPARE(prepayment->asked, *parseMoney("2000000"));
        const auto* comparison = s->findChild<QLabel*>(QStringLiteral("comparison"));
        const auto lines = schedule::prepaymentSummary(now);
        QVERIFY(!lines.empty());
        QVERIFY(comparison->text().contains(QString::fromStdString(lines[1].second)));
        QVERIFY(comparison->text().contains(qs("利息軽減額")));

        // An amount of 0 is refused: the reason shown, the schedule as it was.
        const schedule::Schedule before = now;
        list->item(0, 2)->setText(QStringLiteral("0"));
        const auto* problem = s->findChild<QLabel*>(QStringLiteral("eventProblem"));
        QVERIFY(problem->isVisibleTo(s));
        QCOMPARE(problem->text(), qs("繰上げ返済の1行目：金額は1円以上にしてください。"));
        QCOMPARE(s->currentSchedule().rows.size(), before.rows.size());
        QCOMPARE(s->currentSchedule().events, before.events);
        // Mended, the reason goes.
        list->item(0, 2)->setText(QStringLiteral("1,000,000"));
        QVERIFY(!problem->isVisibleTo(s));
        // Removed, the schedule is the plain one again.
        list->setCurrentCell(0, 0);
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("removePrepayment")),
                          Qt::LeftButton);
        QVERIFY(s->currentSchedule().events.prepayments.empty());
    }

    void rateChangesAndMethodFollowTheChoices() {
        ScheduleWindow* s = openPage1();
        auto* rates = s->findChild<QTableWidget*>(QStringLiteral("rateChanges"));
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("addRateChange")),
                          Qt::LeftButton);
        rates->item(0, 2)->setText(QStringLiteral("3.5"));
        const auto& events = s->currentSchedule().events;
        QCOMPARE(events.rateChanges.size(), std::size_t{1});
        QCOMPARE(events.rateChanges[0].from, 61);
        QCOMPARE(events.rateChanges[0].rate, *parseRate("3.5"));
        QCOMPARE(events.paymentRules, schedule::PaymentRules::FiveYearsAnd125Percent);
        auto* rules = s->findChild<QCheckBox*>(QStringLiteral("paymentRules"));
        rules->setChecked(false);
        QCOMPARE(s->currentSchedule().events.paymentRules, schedule::PaymentRules::None);
        const auto* comparison = s->findChild<QLabel*>(QStringLiteral("comparison"));
        QVERIFY(comparison->text().contains(qs("最高返済額")));

        auto* method = s->findChild<QComboBox*>(QStringLiteral("method"));
        method->setCurrentIndex(1);
        QCOMPARE(s->currentSchedule().events.method, schedule::Method::EqualPrincipal);
        QVERIFY(comparison->text().contains(qs("（元利均等返済）")));
        // The caption names its box.
        bool captioned = false;
        for (const QLabel* label : s->findChildren<QLabel*>())
            captioned |= label->buddy() == method && label->text() == qs("返済方法");
        QVERIFY(captioned);
    }

    void pdfBeginsWithTheConditionsAndTitlesEveryPage() {
        ScheduleWindow* s = openPage1();
        s->setDates({{2031, 4}, {7, 1}});
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("schedule.pdf"));
        QVERIFY(s->writePdf(path));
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
        int lastTablePage = 0;
        while (lastTablePage + 1 < pages.size() && !pages[lastTablePage].contains(qs("\n合計")))
            ++lastTablePage;
        QVERIFY(lastTablePage > 9);
        for (int p = 0; p <= lastTablePage; ++p) {
            const QStringList lines = pages[p].split(QLatin1Char('\n'));
            const int at = p == 0 ? 6 : 0;
            QVERIFY2(lines.size() > at && titles.match(lines[at]).hasMatch(),
                     qPrintable(QStringLiteral("page %1: ").arg(p + 1) + lines.value(at)));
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
        ScheduleWindow* s = openPage1();
        const QStringList calc{QStringLiteral("polvenka"),       QStringLiteral("calc"),
                               QStringLiteral("--loan"),         QStringLiteral("30000000"),
                               QStringLiteral("--bonus-part"),   QStringLiteral("10000000"),
                               QStringLiteral("--years"),        QStringLiteral("35"),
                               QStringLiteral("--rate"),         QStringLiteral("1.5"),
                               QStringLiteral("--start"),        QStringLiteral("2027-01"),
                               QStringLiteral("--bonus-months"), QStringLiteral("6,12")};
        auto run = [](const QStringList& arguments) {
            const std::optional<app::CommandLineAnswer> answer =
                app::answerCommandLine(arguments, app::Language::English);
            if (!answer || answer->exitStatus != 0)
                qFatal("polvenka calc refused: %s",
                       answer ? qPrintable(answer->standardError) : "");
            return answer->standardOutput;
        };

        // The results: each label's caption and text.
        QString shown;
        for (const char* name : {"hensaigaku", "hensaigakuB", "hensaigakuS"}) {
            auto* caption = window->findChild<QLabel*>(qs(name) + QStringLiteral("Caption"));
            shown += caption->text() + QLatin1Char('\t') +
                     window->findChild<QLabel*>(qs(name))->text() + QLatin1Char('\n');
        }
        QCOMPARE(run(calc), shown);

        // The schedule: what Copy puts on the clipboard with nothing selected.
        QApplication::clipboard()->clear();
        s->copy();
        QCOMPARE(run(calc + QStringList{QStringLiteral("--schedule")}),
                 QApplication::clipboard()->text());

        // The totals below the table.
        QStringList totals;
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
        run(calc + QStringList{QStringLiteral("--csv"), fromCommand});
        QFile windowFile(fromWindow), commandFile(fromCommand);
        QVERIFY(windowFile.open(QIODevice::ReadOnly) && commandFile.open(QIODevice::ReadOnly));
        QCOMPARE(commandFile.readAll(), windowFile.readAll());
    }

    void commandLineAgreesWithTheRepaymentPage() {
        // The second page is built when it is first shown.
        window->findChild<TabControl*>(QStringLiteral("SSTab2"))->setCurrentIndex(1);
        fill("txtMoney3", "100000");
        fill("txtMoneyB3", "500000");
        fill("txtYear3", "35");
        fill("txtRate3", "0.375");
        click("Command7");
        QString shown;
        for (const char* name : {"hensaigaku3", "hensaigakuB3", "hensaigakuS3"}) {
            auto* caption = window->findChild<QLabel*>(qs(name) + QStringLiteral("Caption"));
            shown += caption->text() + QLatin1Char('\t') +
                     window->findChild<QLabel*>(qs(name))->text() + QLatin1Char('\n');
        }
        QVERIFY(!window->findChild<QLabel*>(QStringLiteral("hensaigaku3"))->text().isEmpty());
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
        ScheduleWindow* s = openPage1();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("schedule.pdf"));
        QVERIFY(s->writePdf(path));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"schedule.pdf"});
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QByteArray pdf = file.readAll();
        QVERIFY(pdf.startsWith("%PDF-"));
        // 490 instalments, 35 subtotals and the totals take more than ten A4 pages.
        QVERIFY2(pdf.count("/Type /Page") - pdf.count("/Type /Pages") > 10, "too few pages");

        QString message;
        QTimer::singleShot(0, this, [&message] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                message = box->text();
                box->reject();
            }
        });
        QVERIFY(!s->writePdf(folder.filePath(QStringLiteral("missing/schedule.pdf"))));
        QVERIFY(message.contains(qs("保存できませんでした")));
        QCOMPARE(QDir(folder.path()).entryList(QDir::Files), QStringList{"schedule.pdf"});
    }

    void chartShowsEachYear() {
        ScheduleWindow* s = openPage1();
        auto* view = s->findChild<QChartView*>(QStringLiteral("chart"));
        QVERIFY(view);
        QVERIFY(view->isVisible());
        QCOMPARE(view->chart()->series().size(), 2);
        auto* bars = qobject_cast<QStackedBarSeries*>(view->chart()->series()[0]);
        QVERIFY(bars);
        QCOMPARE(bars->barSets().size(), 2);
        QCOMPARE(bars->barSets()[0]->count(), 35);
        // The first year's principal, in 万円: its subtotal row.
        const schedule::YearSpan year1 =
            schedule::yearTotals(s->currentSchedule(), schedule::YearBasis::Repayment)[0];
        QCOMPARE(bars->barSets()[0]->at(0), toDouble(year1.totals.principal) / 10000);
    }

    void chartShowsTheBalanceWithoutPrepaymentsAndTheRateSteps() {
        const Quote quote = *LoanPage::calculate({"30,000,000", "", "35", "1.5", "", "", ""}).quote;
        const schedule::Plan plan = schedule::planOf(quote);
        const schedule::Dates dates{{2027, 1}, {6, 12}};
        schedule::Events events;
        events.rateChanges = {{61, *parseRate("2.5")}};
        const schedule::Schedule without = *schedule::simulate(plan, dates, events).schedule;
        events.prepayments = {{12, Money::fromRaw(1'000'000 * Money::kScale),
                               schedule::PrepaymentKind::ShortenTerm, Money()}};
        const schedule::Schedule with = *schedule::simulate(plan, dates, events).schedule;

        ScheduleChart chart;
        chart.setSchedule(with, schedule::YearBasis::Calendar, &without);
        const QList<QAbstractSeries*> series = chart.chart()->series();
        QStringList names;
        for (QAbstractSeries* one : series) names << one->name();
        QCOMPARE(names,
                 (QStringList{QString(), qs("残高"), qs("繰上げ返済なしの残高"), qs("金利")}));
        // 17 instalments removed: the loan ends in July 2060 instead of December 2061, and the
        // years 2027 to 2061 all have a place, the last without bars.
        auto* bars = qobject_cast<QStackedBarSeries*>(series[0]);
        auto* balance = qobject_cast<QLineSeries*>(series[1]);
        auto* before = qobject_cast<QLineSeries*>(series[2]);
        QCOMPARE(bars->barSets()[0]->count(), 35);
        QCOMPARE(bars->barSets()[0]->at(34), 0.0);
        QCOMPARE(balance->count(), 34);
        QCOMPARE(before->count(), 35);
        QCOMPARE(before->at(34), QPointF(34, 0));
        QVERIFY(before->at(0).y() > balance->at(0).y());
        QCOMPARE(before->pen().style(), Qt::DashLine);
        QCOMPARE(before->attachedAxes(), balance->attachedAxes());
        // 1.5 % from January 2027 (year 0 starts at -0.5), 2.5 % from January 2032, to the end of
        // July 2060: year 33, seven months in.
        auto* rate = qobject_cast<QLineSeries*>(series[3]);
        QCOMPARE(rate->points(),
                 (QList<QPointF>{{-0.5, 1.5}, {4.5, 1.5}, {4.5, 2.5}, {33 - 0.5 + 7.0 / 12, 2.5}}));
        auto* rateAxis = qobject_cast<QValueAxis*>(rate->attachedAxes().back());
        QVERIFY(rateAxis);
        QCOMPARE(rateAxis->titleText(), qs("金利（%）"));
        QCOMPARE(rateAxis->alignment(), Qt::AlignRight);
        QVERIFY(rateAxis->max() >= 2.5);

        // Without either: the bars and the balance only.
        chart.setSchedule(*schedule::build(plan, dates), schedule::YearBasis::Calendar);
        QCOMPARE(chart.chart()->series().size(), 2);
    }

    void yearsFoldToTheirSubtotals() {
        ScheduleWindow* s = openPage1();
        ScheduleModel* model = s->model();
        QCOMPARE(model->rowCount(), 490 + 35 + 1);
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("foldButton")), Qt::LeftButton);
        QCOMPARE(model->rowCount(), 35 + 1);
        QCOMPARE(model->kind(0), schedule::RowKind::Year);
        QCOMPARE(model->data(model->index(0, 0), Qt::DisplayRole).toString(), qs("▸ 2027年"));
        model->toggleYear(0);
        QCOMPARE(model->rowCount(), 14 + 35 + 1);
        QCOMPARE(model->data(model->index(0, 2), Qt::DisplayRole).toString(), qs("61,237"));
        QCOMPARE(model->data(model->index(0, 2), Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
    }

    void calendarYearsByDefaultOrRepaymentYears() {
        ScheduleWindow* s = openPage1();
        s->setDates({{2031, 4}, {7, 1}});
        auto* basis = s->findChild<QComboBox*>(QStringLiteral("yearBasis"));
        QVERIFY(basis);
        QCOMPARE(basis->currentText(), qs("暦年ごと (1月〜12月)"));
        auto* view = s->findChild<QChartView*>(QStringLiteral("chart"));
        auto bars = [view] {
            return qobject_cast<QStackedBarSeries*>(view->chart()->series()[0])->barSets();
        };
        auto subtotals = [s] {
            QStringList names;
            ScheduleModel* model = s->model();
            for (int r = 0; r < model->rowCount(); ++r)
                if (model->kind(r) == schedule::RowKind::Year)
                    names << model->data(model->index(r, 0), Qt::DisplayRole).toString().mid(2);
            return names;
        };
        // 2031 to 2066: 36 calendar years, the first from April, the last to March.
        QCOMPARE(bars()[0]->count(), 36);
        QCOMPARE(subtotals().size(), 36);
        QCOMPARE(subtotals().first(), qs("2031年 (4月〜12月)"));
        QCOMPARE(subtotals()[1], qs("2032年"));
        QCOMPARE(subtotals().last(), qs("2066年 (1月〜3月)"));
        const std::vector<schedule::YearSpan> calendar =
            schedule::yearTotals(s->currentSchedule(), schedule::YearBasis::Calendar);
        QCOMPARE(bars()[1]->at(0), toDouble(calendar[0].totals.interest) / 10000);
        // The year axis in calendar years, the amounts' axes in 万円 with plain digits.
        QList<QValueAxis*> axes;
        for (QAbstractAxis* axis : view->chart()->axes())
            if (auto* value = qobject_cast<QValueAxis*>(axis)) axes << value;
        QCOMPARE(axes.size(), 3);
        QCOMPARE(axes[0]->titleText(), qs("年"));
        QCOMPARE(axes[0]->min(), 2030.5);
        QCOMPARE(axes[0]->max(), 2066.5);
        QVERIFY(!view->chart()->localizeNumbers());
        for (QValueAxis* amounts : {axes[1], axes[2]}) {
            QCOMPARE(amounts->titleText(), qs("万円"));
            QCOMPARE(QString::asprintf(amounts->labelFormat().toLatin1().constData(), 1000.0),
                     QStringLiteral("1000"));
        }

        basis->setCurrentIndex(1);
        QCOMPARE(basis->currentText(), qs("返済年ごと"));
        QCOMPARE(bars()[0]->count(), 35);
        QCOMPARE(subtotals().size(), 35);
        QCOMPARE(subtotals().first(), qs("1年目 (2031年4月〜2032年3月)"));
        QCOMPARE(bars()[0]->at(0), toDouble(schedule::yearTotals(s->currentSchedule(),
                                                                 schedule::YearBasis::Repayment)[0]
                                                .totals.principal) /
                                       10000);
        // Both ways the totals are those of the schedule.
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("total21"))->text(), qs("30,000,000円"));
    }

    void copyTooltipSaysWhatItCopies() {
        ScheduleWindow* s = openPage1();
        const QString tip = s->findChild<QPushButton*>(QStringLiteral("copyButton"))->toolTip();
        QVERIFY2(tip.contains(qs("タブ区切り")) && tip.contains(qs("小計")) &&
                     tip.contains(qs("含めません")),
                 qPrintable(tip));
        // And the copy is the clean table: no subtotal rows, no conditions.
        s->copy();
        const QStringList lines =
            QApplication::clipboard()->text().split(QLatin1Char('\n'), Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 1 + 490 + 1);
        QVERIFY(lines[0].startsWith(qs("回\t")));
    }

    void numberColumnFitsItsTitleAndContent() {
        ScheduleWindow* s = openPage1();
        s->resize(500, 800);  // narrow: the amounts give way, not 回
        auto* table = s->findChild<QTableView*>(QStringLiteral("table"));
        const QFontMetrics metrics(table->font());
        for (const char* text : {"回", "賞与70", "420"})
            QVERIFY2(table->columnWidth(0) > metrics.horizontalAdvance(qs(text)) + 4, text);
        QVERIFY(table->columnWidth(1) > metrics.horizontalAdvance(qs("2061年12月")) + 4);
        // The subtotal's name takes both columns.
        ScheduleModel* model = s->model();
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->kind(r) == schedule::RowKind::Year) {
                QCOMPARE(table->columnSpan(r, 0), 2);
                break;
            }
    }

    void totalsAndTheirDifferenceWithThePage() {
        ScheduleWindow* s = openPage1();
        const schedule::Schedule& sc = s->currentSchedule();
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("total21"))->text(), qs("30,000,000円"));
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("total22"))->text(),
                 QString::fromStdString(schedule::formatYen(sc.all.interest)) + qs("円"));
        const QString difference = s->findChild<QLabel*>(QStringLiteral("difference"))->text();
        const QString pageTotal = window->findChild<QLabel*>(QStringLiteral("hensaigakuS"))->text();
        QVERIFY2(difference.contains(pageTotal), qPrintable(difference));
        QVERIFY2(difference.contains(QString::fromStdString(schedule::formatYen(sc.difference))),
                 qPrintable(difference));
    }

    void theSameBonusMonthTwiceIsNotTaken() {
        ScheduleWindow* s = openPage1();
        auto* second = s->findChild<QComboBox*>(QStringLiteral("bonusMonth2"));
        second->setCurrentIndex(5);  // June, the first one's month
        QCOMPARE(second->currentIndex(), 11);
        QCOMPARE(s->currentSchedule().dates.bonusMonths, (std::array{6, 12}));
        second->setCurrentIndex(6);  // July
        QCOMPARE(s->currentSchedule().dates.bonusMonths, (std::array{6, 7}));
    }
};

QTEST_MAIN(ScheduleWindowTest)
#include "schedule_window_test.moc"

#include <QAction>
#include <QApplication>
#include <QBarSet>
#include <QChartView>
#include <QClipboard>
#include <QComboBox>
#include <QItemSelectionModel>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QMessageBox>
#include <QPointer>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QStackedBarSeries>
#include <QTableView>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include "app/command_line.h"
#include "core/number_format.h"
#include "core/rate.h"
#include "schedule/schedule_table.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/tab_control.h"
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
    void initTestCase() { setUpApplication(); }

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
        QCOMPARE(actions.size(), 3);  // 返済予定表, 借入可能額, バージョン情報
        QCOMPARE(actions[0]->text(), qs("返済予定表"));
        QCOMPARE(actions[0]->objectName(), QStringLiteral("Schedule"));
        QCOMPARE(actions[2]->objectName(), QStringLiteral("Info"));
        QVERIFY(!actions[0]->shortcut().isEmpty());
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

    void refusedWithoutResults() {
        menu();
        QCOMPARE(alerts, 1);
        QCOMPARE(scheduleWindows(), 0);
        window->findChild<TabControl*>(QStringLiteral("SSTab2"))->setCurrentIndex(1);
        menu();
        QCOMPARE(alerts, 2);
        QCOMPARE(scheduleWindows(), 0);
        window->findChild<TabControl*>(QStringLiteral("SSTab2"))->setCurrentIndex(0);
        page1();
        click("Command2");  // Clear: no results any more
        menu();
        QCOMPARE(alerts, 3);
        QCOMPARE(scheduleWindows(), 0);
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

        const QList<QStringList> rows = parseCsv(path);
        QCOMPARE(rows.size(), 1 + 490 + 1);
        QCOMPARE(rows[0], (QStringList{qs("回"), qs("年月"), qs("返済額"), qs("元金"), qs("利息"),
                                       qs("残高")}));
        // schedule_reference.py 20000000 35 1.5 12 and 10000000 35 1.5 2
        QCOMPARE(rows[1],
                 (QStringList{"1", qs("2027年1月"), "61237", "36237", "25000", "29963763"}));
        QCOMPARE(rows[7], (QStringList{qs("賞与1"), qs("2027年6月"), "184146", "109146", "75000",
                                       "29672748"}));
        QCOMPARE(rows.last()[0], qs("合計"));
        QCOMPARE(rows.last()[3], QStringLiteral("30000000"));
        QCOMPARE(rows.last()[4], QString::number(5719197 + 2890211));
        QCOMPARE(rows[rows.size() - 2][5], QStringLiteral("0"));
    }

    void failedCsvWriteIsReportedAndLeavesNothing() {
        ScheduleWindow* s = openPage1();
        QTemporaryDir folder;
        const QString path = folder.filePath(QStringLiteral("missing/schedule.csv"));
        QString message;
        QTimer::singleShot(0, this, [&message] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box) return;
            message = box->text();
            box->reject();
        });
        QVERIFY(!s->writeCsv(path));
        QVERIFY(message.contains(qs("保存できませんでした")));
        QVERIFY(!QFile::exists(path));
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
        const schedule::YearTotal& year1 = s->currentSchedule().years[0];
        QCOMPARE(bars->barSets()[0]->at(0), toDouble(year1.totals.principal) / 10000);
    }

    void yearsFoldToTheirSubtotals() {
        ScheduleWindow* s = openPage1();
        ScheduleModel* model = s->model();
        QCOMPARE(model->rowCount(), 490 + 35 + 1);
        QTest::mouseClick(s->findChild<QPushButton*>(QStringLiteral("foldButton")), Qt::LeftButton);
        QCOMPARE(model->rowCount(), 35 + 1);
        QCOMPARE(model->kind(0), schedule::RowKind::Year);
        QCOMPARE(model->data(model->index(0, 0), Qt::DisplayRole).toString(), qs("▸ 1年目計"));
        model->toggleYear(0);
        QCOMPARE(model->rowCount(), 14 + 35 + 1);
        QCOMPARE(model->data(model->index(0, 2), Qt::DisplayRole).toString(), qs("61,237"));
        QCOMPARE(model->data(model->index(0, 2), Qt::TextAlignmentRole).toInt(),
                 int(Qt::AlignRight | Qt::AlignVCenter));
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

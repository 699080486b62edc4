#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QPushButton>
#include <QtTest>

#include "ui/borrowing/borrowing_window.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/tab_control.h"
#include "ui/shared/application.h"

using namespace polvenka::ui;

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

}  // namespace

// The 借入可能額 window, opened from the main window's menu and driven as a user would.
class BorrowingWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<MainWindow> main;
    int alerts = 0;

    template <typename T = QWidget>
    T* in(QWidget* parent, const char* name) {
        T* widget = parent->findChild<T*>(qs(name));
        if (!widget) qFatal("no widget %s", name);
        return widget;
    }
    TabControl* tabs() { return in<TabControl>(main.get(), "SSTab2"); }
    QLineEdit* mainBox(const char* name) {
        tabs()->page(0);
        tabs()->page(1);
        return in<QLineEdit>(main.get(), name);
    }
    BorrowingWindow* borrowing() {
        return main->findChild<BorrowingWindow*>(QStringLiteral("BorrowingWindow"));
    }
    QLineEdit* box(const char* name) { return in<QLineEdit>(borrowing(), name); }
    QString result(const char* name) { return in<QLabel>(borrowing(), name)->text(); }
    void type(QLineEdit* box, const char* keys) {
        box->setFocus();
        QTest::keyClicks(box, qs(keys));
    }
    void replace(const char* name, const char* keys) {
        box(name)->selectAll();
        type(box(name), keys);
    }
    void click(const char* button) {
        QTest::mouseClick(in<QPushButton>(borrowing(), button), Qt::LeftButton);
    }
    // Clicks the menu bar's item, as the mouse would.
    void openFromMenu() {
        QMenuBar* bar = main->menuBar();
        QAction* action = main->findChild<QAction*>(QStringLiteral("Borrowable"));
        QVERIFY(action);
        QCOMPARE(action->text(), qs("借入可能額"));
        QTest::mouseClick(bar, Qt::LeftButton, {}, bar->actionGeometry(action).center());
        QVERIFY(borrowing());
        QVERIFY(QTest::qWaitForWindowExposed(borrowing()));
    }
    QStringList results() {
        return {result("lblRatio"), result("lblMonthlyLimit"), result("lblBorrowable"),
                result("lblBorrowableQuoted"), result("lblQuotedMonthly")};
    }

  private slots:
    void initTestCase() { setUpApplication(); }

    void init() {
        alerts = 0;
        main = std::make_unique<MainWindow>([this] { ++alerts; });
        main->show();
        QVERIFY(QTest::qWaitForWindowExposed(main.get()));
    }
    void cleanup() { main.reset(); }

    void menuItemSitsNextToTheSchedule() {
        const QList<QAction*> actions = main->menuBar()->actions();
        const QStringList names = [&] {
            QStringList list;
            for (const QAction* a : actions) list << a->objectName();
            return list;
        }();
        QCOMPARE(names.indexOf(QStringLiteral("Borrowable")),
                 names.indexOf(QStringLiteral("Schedule")) + 1);
    }

    void opensWithItsDefaults() {
        openFromMenu();
        QCOMPARE(box("txtIncome")->text(), QString());
        QCOMPARE(box("txtRatio")->text(), QString());
        QCOMPARE(box("txtScreeningRate")->text(), QStringLiteral("3"));
        QCOMPARE(box("txtBorrowingYears")->text(), QStringLiteral("35"));
        QCOMPARE(box("txtOtherMonthly")->text(), QString());
        QVERIFY(!in<QPushButton>(borrowing(), "cmdUseBorrowable")->isEnabled());
        // The rules are stated in the window.
        QVERIFY(result("lblBorrowingRules").contains(qs("400万円未満は30%")));
        QVERIFY(result("lblBorrowingRules").contains(qs("切り捨て")));
        // A second click raises the same window.
        BorrowingWindow* first = borrowing();
        openFromMenu();
        QCOMPARE(borrowing(), first);
        QCOMPARE(main->findChildren<BorrowingWindow*>().size(), 1);
    }

    void screeningRateStartsFromTheFrontPage_data() {
        QTest::addColumn<int>("page");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("expected");
        QTest::newRow("loan page rate") << 0 << "0.375"
                                        << "0.375";
        QTest::newRow("repayment page rate") << 1 << "1.25"
                                             << "1.25";
        QTest::newRow("no rate reads") << 0 << "."
                                       << "3";
        QTest::newRow("above 100 %") << 0 << "101"
                                     << "3";
    }
    void screeningRateStartsFromTheFrontPage() {
        QFETCH(int, page);
        QFETCH(QString, typed);
        QFETCH(QString, expected);
        tabs()->setCurrentIndex(page);
        type(mainBox(page == 0 ? "txtRate" : "txtRate3"), qPrintable(typed));
        openFromMenu();
        QCOMPARE(box("txtScreeningRate")->text(), expected);
    }

    void everyCaptionIsItsFieldsBuddy() {
        openFromMenu();
        const char* const fields[] = {"txtIncome",         "txtRatio",        "txtScreeningRate",
                                      "txtBorrowingYears", "txtOtherMonthly", "lblRatio",
                                      "lblMonthlyLimit",   "lblBorrowable",   "lblBorrowableQuoted",
                                      "lblQuotedMonthly"};
        for (const char* name : fields) {
            auto* caption =
                in<QLabel>(borrowing(), qPrintable(qs(name) + QStringLiteral("Caption")));
            QCOMPARE(caption->buddy(), in<QWidget>(borrowing(), name));
            QVERIFY(!caption->text().isEmpty());
        }
    }

    void boxesTypeAsTheMainWindowsDo() {
        openFromMenu();
        type(box("txtIncome"), "12345678901234");  // amounts: grouped, thirteen characters
        QCOMPARE(box("txtIncome")->text(), QStringLiteral("1,234,567,890"));
        replace("txtBorrowingYears", "123");  // two digits
        QCOMPARE(box("txtBorrowingYears")->text(), QStringLiteral("12"));
        replace("txtScreeningRate", "1.234567");  // six characters
        QCOMPARE(box("txtScreeningRate")->text(), QStringLiteral("1.2345"));
        type(box("txtOtherMonthly"), "a.5");  // letters and a point dropped as typed
        QCOMPARE(box("txtOtherMonthly")->text(), QStringLiteral("5"));
    }

    // Figures from tests/borrowable_reference.py (exact rational arithmetic) with the
    // arguments in each row's name.
    void showsTheFigures_data() {
        QTest::addColumn<QString>("income");
        QTest::addColumn<QString>("ratio");
        QTest::addColumn<QString>("rate");
        QTest::addColumn<QString>("years");
        QTest::addColumn<QString>("other");
        QTest::addColumn<QStringList>("expected");
        QTest::addColumn<bool>("noRoom");
        QTest::newRow("3999999 - 3 35 0")
            << "3999999"
            << ""
            << "3"
            << "35"
            << "" << QStringList{"30", "99,999", "25,983,877", qs("2,590万円"), "99,676"} << false;
        QTest::newRow("4000000 - 3 35 0")
            << "4000000"
            << ""
            << "3"
            << "35"
            << "" << QStringList{"35", "116,666", "30,314,653", qs("3,030万円"), "116,610"}
            << false;
        QTest::newRow("5000000 25 4.5 20 30000")
            << "5000000"
            << "25"
            << "4.5"
            << "20"
            << "30000" << QStringList{"25", "74,166", "11,723,081", qs("1,170万円"), "74,020"}
            << false;
        QTest::newRow("5000000 - 0 99 0")
            << "5000000"
            << ""
            << "0"
            << "99"
            << "" << QStringList{"35", "145,833", "173,249,604", qs("17,320万円"), "145,791"}
            << false;
        QTest::newRow("6000000 - 1.5 35 175000")
            << "6000000"
            << ""
            << "1.5"
            << "35"
            << "175000" << QStringList{"35", "0", "0", qs("0万円"), "0"} << true;
    }
    void showsTheFigures() {
        QFETCH(QString, income);
        QFETCH(QString, ratio);
        QFETCH(QString, rate);
        QFETCH(QString, years);
        QFETCH(QString, other);
        QFETCH(QStringList, expected);
        QFETCH(bool, noRoom);
        openFromMenu();
        type(box("txtIncome"), qPrintable(income));
        type(box("txtRatio"), qPrintable(ratio));
        replace("txtScreeningRate", qPrintable(rate));
        replace("txtBorrowingYears", qPrintable(years));
        type(box("txtOtherMonthly"), qPrintable(other));
        click("cmdBorrowingCalculate");
        QCOMPARE(alerts, 0);
        QCOMPARE(results(), expected);
        QLabel* why = in<QLabel>(borrowing(), "lblNoRoom");
        QCOMPARE(why->isVisible(), noRoom);
        if (noRoom) QVERIFY(why->text().contains(qs("他の借入")));
        QCOMPARE(in<QPushButton>(borrowing(), "cmdUseBorrowable")->isEnabled(), !noRoom);
        // Screen readers hear each figure with its caption.
        QCOMPARE(in<QLabel>(borrowing(), "lblBorrowable")->accessibleName(),
                 qs("借入可能額 ") + expected[2] + qs("円"));
    }

    void refusesWithTheAlertAndChangesNothing_data() {
        QTest::addColumn<QString>("box");
        QTest::addColumn<QString>("typed");
        QTest::newRow("income emptied") << "txtIncome"
                                        << "";
        QTest::newRow("ratio above 100 %") << "txtRatio"
                                           << "100.5";
        QTest::newRow("ratio unreadable") << "txtRatio"
                                          << ".";
        QTest::newRow("rate above 100 %") << "txtScreeningRate"
                                          << "101";
        QTest::newRow("rate emptied") << "txtScreeningRate"
                                      << "";
        QTest::newRow("years zero") << "txtBorrowingYears"
                                    << "0";
        QTest::newRow("years emptied") << "txtBorrowingYears"
                                       << "";
    }
    void refusesWithTheAlertAndChangesNothing() {
        QFETCH(QString, box);
        QFETCH(QString, typed);
        openFromMenu();
        type(this->box("txtIncome"), "4000000");
        click("cmdBorrowingCalculate");
        const QStringList before = results();
        QCOMPARE(before[2], QStringLiteral("30,314,653"));
        QCOMPARE(alerts, 0);

        QLineEdit* edited = this->box(qPrintable(box));
        edited->selectAll();
        QTest::keyClick(edited, Qt::Key_Delete);
        type(edited, qPrintable(typed));
        const int alertsBefore = alerts;
        click("cmdBorrowingCalculate");
        QCOMPARE(alerts, alertsBefore + 1);
        QCOMPARE(results(), before);
    }

    void buttonPutsTheQuotedAmountIntoTheLoanPage() {
        // The loan page holds other entries, and the repayment page is in front.
        type(mainBox("txtMoney"), "1000");
        type(mainBox("txtMoneyB"), "500");
        type(mainBox("txtYear"), "10");
        type(mainBox("txtRate"), "0.5");
        tabs()->setCurrentIndex(1);
        openFromMenu();
        QCOMPARE(box("txtScreeningRate")->text(), QStringLiteral("3"));  // page 2's rate is empty
        type(box("txtIncome"), "4000000");
        replace("txtBorrowingYears", "30");
        click("cmdBorrowingCalculate");
        // 4000000 - 3 30 0 in tests/borrowable_reference.py: 27,671,936 yen, 2,760万円.
        QCOMPARE(result("lblBorrowable"), QStringLiteral("27,671,936"));
        QCOMPARE(result("lblBorrowableQuoted"), qs("2,760万円"));

        click("cmdUseBorrowable");
        QCOMPARE(tabs()->currentIndex(), 0);
        QCOMPARE(mainBox("txtMoney")->text(), QStringLiteral("27,600,000"));
        QCOMPARE(mainBox("txtMoneyB")->text(), QString());
        QCOMPARE(mainBox("txtYear")->text(), QStringLiteral("30"));
        QCOMPARE(mainBox("txtRate")->text(), QStringLiteral("0.5"));  // the loan's, not 審査金利
        QCOMPARE(alerts, 0);

        // The loan page then computes on them as typed there.
        QTest::mouseClick(in<QPushButton>(main.get(), "Command1"), Qt::LeftButton);
        QCOMPARE(alerts, 0);
        QVERIFY(!in<QLabel>(main.get(), "hensaigaku")->text().isEmpty());
    }
};

QTEST_MAIN(BorrowingWindowTest)
#include "borrowing_window_test.moc"

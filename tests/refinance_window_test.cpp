#include <QAccessible>
#include <QChartView>
#include <QCheckBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QMenuBar>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTableWidget>
#include <QtTest>

#include "plan/plan_file.h"
#include "tests/support/installed_tables.h"
#include "ui/compare/compare_opener.h"
#include "ui/compare/compare_window.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/refinance_opener.h"
#include "ui/refinance/refinance_window.h"
#include "ui/shared/application.h"

using namespace polvenka;
using namespace polvenka::ui;

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

// The plan of refinance_command_test.cpp's RefinancePlan: 35,000,000 yen (5,000,000 of it at
// bonus times) over 35 years at 0.75 % from 2024-04, 1,000,000 prepaid after instalment 24, 1.5 %
// from instalment 61.
plan::Plan currentPlan() {
    plan::Plan p;
    p.amount = 35'000'000;
    p.bonusAmount = 5'000'000;
    p.years = 35;
    p.rate = "0.75";
    p.schedule.start = {2024, 4};
    p.prepayments.push_back({24, 1'000'000, schedule::PrepaymentKind::ShortenTerm, 0, {}, {}});
    p.rateChanges.push_back({61, "1.5"});
    return p;
}

}  // namespace

// The 借り換え window, driven as a user would, against tests/refinance_reference.py.
class RefinanceWindowTest : public QObject {
    Q_OBJECT

    int alerts = 0;
    std::unique_ptr<RefinanceWindow> window;

    template <typename T = QWidget>
    T* in(const char* name) {
        T* widget = window->findChild<T*>(qs(name));
        if (!widget) qFatal("no widget %s", name);
        return widget;
    }
    void type(const char* name, const char* keys) {
        auto* box = in<QLineEdit>(name);
        box->setFocus();
        box->selectAll();
        QTest::keyClicks(box, qs(keys));
    }
    // A button, check box or radio button pressed from the keyboard, as every control can be:
    // focused, scrolled into sight, and Space.
    template <typename T>
    void click(const char* name) {
        T* widget = in<T>(name);
        widget->setFocus();
        window->findChild<QScrollArea*>()->ensureWidgetVisible(widget);
        QTest::keyClick(widget, Qt::Key_Space);
    }
    QString cell(int row, int column) {
        const QTableWidgetItem* item = in<QTableWidget>("tblRefinance")->item(row, column);
        return item ? item->text() : QString();
    }

  private slots:
    void initTestCase() { setUpApplication(); }

    void init() {
        alerts = 0;
        window = std::make_unique<RefinanceWindow>(currentPlan(), plan::RuleTables{},
                                                   [this] { ++alerts; });
        window->show();
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
    }

    void cleanup() { window.reset(); }

    // The plan case of comparesThePlanWithTheNewLoan, the costs borrowed or not.
    void calculateTheReferenceCase(bool borrowed) {
        type("txtAfter", "48");
        type("txtNewRate", "0.5");
        type("txtNewYears", "30");
        type("txtRepaymentFee", "22000");
        type("txtScrivener", "70000");
        type("txtGuaranteeRefund", "150000");
        in<QCheckBox>("chkBorrowCosts")->setChecked(borrowed);
        click<QPushButton>("cmdRefinanceCalculate");
    }

    // The program loads the window from its library, found beside the schedule window's by the
    // path relative to the program (here the test, one folder down as the program is).
    void theLibraryIsLoadedBesideTheProgram() {
        QWidget owner;
        QWidget* opened = showRefinance(&owner, currentPlan(), plan::RuleTables{});
        QVERIFY(opened);
        QCOMPARE(opened->objectName(), QStringLiteral("RefinanceWindow"));
        QVERIFY(opened->isVisible());
        QCOMPARE(opened->parentWidget(), &owner);
    }

    // refinance_reference.py --loan 35,000,000 --bonus-part 5,000,000 --years 35 --rate 0.75
    //   --prepay 24:1000000:shorten --rate-change 61:1.5 --after 48 --start 2024-04
    //   --new-rate 0.5 --new-years 30 --registration-tax refinance --properties 2
    //   --repayment-fee 22000 --scrivener 70000 --guarantee-refund 150000
    void comparesThePlanWithTheNewLoan() {
        QVERIFY(in<QRadioButton>("optFromPlan")->isChecked());
        QVERIFY(!in<QLineEdit>("txtBalance")->isEnabled());
        type("txtAfter", "48");
        type("txtNewRate", "0.5");
        type("txtNewYears", "30");
        type("txtRepaymentFee", "22000");
        type("txtScrivener", "70000");
        type("txtGuaranteeRefund", "150000");
        click<QPushButton>("cmdRefinanceCalculate");
        QCOMPARE(alerts, 0);
        QCOMPARE(cell(0, 0), qs("81,235"));      // the current monthly payment
        QCOMPARE(cell(1, 0), qs("81,346"));      // and bonus payment
        QCOMPARE(cell(2, 0), qs("37,700,353"));  // payments left
        QCOMPARE(cell(5, 1), qs("216,100"));     // the costs in cash
        QCOMPARE(cell(6, 1), qs("-150,000"));    // the refund, off the new side
        QCOMPARE(cell(6, 2), qs("150,000"));
        QCOMPARE(cell(7, 1), qs("32,954,150"));  // the new loan's payments, costs and refund
        QCOMPARE(cell(7, 2), qs("4,746,203"));   // the difference
        QCOMPARE(in<QLabel>("lblMerit")->text(), qs("借り換えメリット +4,746,203円"));
        QCOMPARE(in<QLabel>("lblBreakEven")->text(), qs("損益分岐 15か月目（2029-06）"));
        QCOMPARE(in<QLabel>("lblBreakEven")->accessibleName(), qs("損益分岐 15か月目（2029-06）"));
        // The chart: month 0 (the costs less the refund) and every month of the comparison.
        QChart* chart = in<QChartView>("chartCumulative")->chart();
        QCOMPARE(chart->series().size(), 1);
        const auto* series = qobject_cast<QLineSeries*>(chart->series().first());
        QVERIFY(series);
        QCOMPARE(series->count(), 361);
        QCOMPARE(series->at(0).y(), -6.61);  // -(216,100 - 150,000) yen in 万円
        QCOMPARE(series->at(360).y(), 474.6203);

        // Borrowed, the costs are in the new loan: nothing at month 0, in favour from month 1.
        click<QCheckBox>("chkBorrowCosts");
        click<QPushButton>("cmdRefinanceCalculate");
        QCOMPARE(cell(7, 1), qs("32,970,798"));
        QCOMPARE(in<QLabel>("lblBreakEven")->text(), qs("損益分岐 1か月目（2028-04）"));
    }

    // The plan's credit inputs continue on the new loan. refinance_reference.py as above with
    //   --borrow-costs --move-in 2024-03 --credit-limit 45,000,000 --credit-years 13
    //   --price 60,000,000: 現在 残りの控除 1,663,200, 借換後 1,636,500, 借り換えメリット
    //   +4,729,555, 控除後 +4,702,855. Each side's burden less its credit: 37,700,353 - 1,663,200
    //   = 36,037,153 and 32,970,798 - 1,636,500 = 31,334,298.
    void theCreditEachSideKeeps() {
        QVERIFY(in<QTableWidget>("tblRefinance")->isRowHidden(8));
        plan::Plan p = currentPlan();
        tax_credit::CreditInputs credit;
        credit.moveIn = {2024, 3};
        credit.performance = tax_credit::Performance::Certified;
        credit.price = Money::fromRaw(60'000'000 * Money::kScale);
        p.taxCredit = credit;
        window->setPlan(p, test::installedRules());
        calculateTheReferenceCase(true);
        QCOMPARE(alerts, 0);
        auto* table = in<QTableWidget>("tblRefinance");
        QVERIFY(!table->isRowHidden(8));
        QVERIFY(!table->isRowHidden(9));
        QCOMPARE(cell(8, 0), qs("1,663,200"));
        QCOMPARE(cell(8, 1), qs("1,636,500"));
        QCOMPARE(cell(8, 2), qs("26,700"));
        QCOMPARE(cell(9, 0), qs("36,037,153"));
        QCOMPARE(cell(9, 1), qs("31,334,298"));
        QCOMPARE(cell(9, 2), qs("4,702,855"));
        QCOMPARE(in<QLabel>("lblMerit")->text(),
                 qs("借り換えメリット +4,729,555円（控除後 +4,702,855円）"));
        // Every row in sight, the credit's two with the others.
        QCOMPARE(table->height(), table->horizontalHeader()->height() +
                                      table->verticalHeader()->length() + 2 * table->frameWidth());
        QVERIFY(
            in<QLabel>("lblRefinanceRules")->text().contains(qs("借換直前の残高÷借換後の借入額")));
    }

    // Each side as a plan file, whole or not at all: the current loan is the plan it was opened
    // on; the new loan keeps its costs and its credit on the balance it repaid (30,534,573).
    void eachSideIsSavedAsAPlan() {
        plan::Plan p = currentPlan();
        tax_credit::CreditInputs credit;
        credit.moveIn = {2024, 3};
        credit.performance = tax_credit::Performance::Certified;
        credit.price = Money::fromRaw(60'000'000 * Money::kScale);
        p.taxCredit = credit;
        window->setPlan(p, test::installedRules());
        QVERIFY(!in<QPushButton>("cmdSaveNewPlan")->isEnabled());
        calculateTheReferenceCase(true);
        for (const char* name : {"cmdSaveCurrentPlan", "cmdSaveNewPlan", "cmdCompareSides"}) {
            QVERIFY(in<QPushButton>(name)->isEnabled());
            QVERIFY(in<QPushButton>(name)->focusPolicy() & Qt::TabFocus);
        }
        QTemporaryDir folder;
        const QString current = folder.filePath(qs("現在.polvenka"));
        const QString next = folder.filePath(qs("借換後.polvenka"));
        QVERIFY(window->saveSide(RefinanceWindow::Side::Current, current));
        QVERIFY(window->saveSide(RefinanceWindow::Side::New, next));
        const plan::ReadPlan a = plan::readPlanFile(QFile::encodeName(current).toStdString());
        QVERIFY(a.plan);
        plan::Plan named = p;
        named.name = "現在のローン";
        QVERIFY(*a.plan == named);
        const plan::ReadPlan b = plan::readPlanFile(QFile::encodeName(next).toStdString());
        QVERIFY(b.plan);
        QCOMPARE(b.plan->amount, std::int64_t{30'534'573});
        QCOMPARE(b.plan->years, 30);
        QCOMPARE(b.plan->rate, std::string("0.5"));
        QVERIFY(b.plan->schedule.start == (schedule::YearMonth{2028, 4}));
        QCOMPARE(b.plan->costs.dischargedProperties, 2u);
        QVERIFY(b.plan->costs.repaymentFee == Money::fromRaw(22'000 * Money::kScale));
        QVERIFY(b.plan->costs.borrowed);
        QVERIFY(b.plan->taxCredit);
        QVERIFY(b.plan->taxCredit->refinancedBalance == Money::fromRaw(30'534'573 * Money::kScale));
        // The refund is the old guarantor's: said beside the buttons.
        QVERIFY(window->sidesNote().contains(qs("保証料の返戻")));
        // A folder is no file to write: nothing is written, the alert sounds and it is said.
        QVERIFY(!window->saveSide(RefinanceWindow::Side::New, folder.path()));
        QCOMPARE(alerts, 1);
        QVERIFY(in<QLabel>("lblRefinanceRefusal")
                    ->text()
                    .startsWith(qs("プランを保存できませんでした。")));
    }

    // Both sides as the comparison window's two columns, the current loan the base.
    void bothSidesOpenInTheComparisonWindow() {
        useLinkedComparePlans(&polvenka_compare_plans);
        calculateTheReferenceCase(false);
        click<QPushButton>("cmdCompareSides");
        auto* compare = window->findChild<CompareWindow*>(QLatin1String(CompareWindow::kName));
        QVERIFY(compare);
        QVERIFY(compare->isVisible());
        QCOMPARE(compare->comparison().size(), 2);
        QCOMPARE(compare->comparison().column(0).name, std::string("現在のローン"));
        QCOMPARE(compare->comparison().column(1).name, std::string("借換後"));
        QCOMPARE(compare->comparison().base(), 0);
        // The new loan's column is the compared loan: its payments are the comparison's.
        QVERIFY(compare->comparison().column(1).figures.schedule.all.payment ==
                window->shown()->next.payments);
        // Opened again, it is the same window with the two sides anew.
        click<QPushButton>("cmdCompareSides");
        QCOMPARE(window->findChildren<CompareWindow*>().size(), 1);
        QCOMPARE(compare->comparison().size(), 2);
    }

    void aRefusalIsSaidAndSounded() {
        type("txtAfter", "0");
        type("txtNewRate", "0.5");
        type("txtNewYears", "30");
        click<QPushButton>("cmdRefinanceCalculate");
        QCOMPARE(alerts, 1);
        QVERIFY(in<QLabel>("lblRefinanceRefusal")->isVisible());
        QCOMPARE(in<QLabel>("lblRefinanceRefusal")->text(),
                 qs("返済済みの回数が1から現在のローンの最終回の前までではありません"));
        QVERIFY(!window->shown());

        // A rate is said as every rate box's refusal is, naming the box.
        in<QLineEdit>("txtNewRate")->clear();
        click<QPushButton>("cmdRefinanceCalculate");
        QCOMPARE(alerts, 2);
        QCOMPARE(in<QLabel>("lblRefinanceRefusal")->text(), qs("新しいローンの金利 が空です"));
    }

    // A lender's statement: refinance_reference.py --balance 25,000,000 --remaining-months 300
    //   --rate 1.5 --new-rate 0.6 --new-years 25 --registration-tax refinance --properties 2
    //   --repayment-fee 33000 --scrivener 80000 --fee-rate 2.2
    void fromAStatement() {
        click<QRadioButton>("optFromStatement");
        QVERIFY(!in<QLineEdit>("txtAfter")->isEnabled());
        type("txtBalance", "25000000");
        type("txtMonthsLeft", "300");
        type("txtCurrentRate", "1.5");
        type("txtNewRate", "0.6");
        type("txtNewYears", "25");
        type("txtFeeRate", "2.2");
        type("txtRepaymentFee", "33000");
        type("txtScrivener", "80000");
        click<QPushButton>("cmdRefinanceCalculate");
        QCOMPARE(alerts, 0);
        QCOMPARE(cell(0, 0), qs("99,984"));
        QCOMPARE(cell(0, 1), qs("89,760"));
        QCOMPARE(cell(5, 1), qs("765,000"));
        QCOMPARE(in<QLabel>("lblMerit")->text(), qs("借り換えメリット +2,302,111円"));
        QVERIFY(in<QLabel>("lblBreakEven")->text().startsWith(qs("損益分岐 75か月目")));
        // 300 months at the level payment are a plan of 25 years; a payment typed is not.
        QVERIFY(in<QPushButton>("cmdCompareSides")->isEnabled());
        type("txtCurrentPayment", "99984");
        click<QPushButton>("cmdRefinanceCalculate");
        QVERIFY(!in<QPushButton>("cmdCompareSides")->isEnabled());
        QVERIFY(!in<QPushButton>("cmdSaveCurrentPlan")->isEnabled());
        QVERIFY(in<QPushButton>("cmdSaveNewPlan")->isEnabled());
        QVERIFY(window->sidesNote().contains(qs("プランにできません")));
    }

    // Every control is named for a screen reader and by its objectName, and Tab leaves the table.
    void controlsAreNamedAndTabLeavesTheTable() {
        for (QWidget* w : window->findChildren<QWidget*>()) {
            if (!(w->focusPolicy() & Qt::TabFocus)) continue;
            QVERIFY2(!w->objectName().isEmpty(), w->metaObject()->className());
            QAccessibleInterface* a = QAccessible::queryAccessibleInterface(w);
            QVERIFY2(a && !a->text(QAccessible::Name).isEmpty(), qPrintable(w->objectName()));
        }
        auto* table = in<QTableWidget>("tblRefinance");
        window->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(window.get()));
        table->setFocus();
        QVERIFY(table->hasFocus());
        QTest::keyClick(table, Qt::Key_Tab);
        QVERIFY(!table->hasFocus());
    }

    // The main window's menu item opens the window on the plan it shows.
    void theMenuItemOpensTheWindow() {
        useLinkedRefinanceWindow(&polvenka_show_refinance);
        MainWindow main([this] { ++alerts; });
        main.show();
        QAction* action = main.findChild<QAction*>(QStringLiteral("Refinance"));
        QVERIFY(action);
        QCOMPARE(action->text(), qs("借り換え"));
        action->trigger();
        auto* opened = main.findChild<RefinanceWindow*>(QStringLiteral("RefinanceWindow"));
        QVERIFY(opened);
        QVERIFY(opened->isVisible());
        // The front page is empty: only a statement can be compared.
        QVERIFY(!opened->findChild<QRadioButton*>(QStringLiteral("optFromPlan"))->isEnabled());
        action->trigger();
        QCOMPARE(main.findChildren<RefinanceWindow*>().size(), 1);
    }
};

QTEST_MAIN(RefinanceWindowTest)
#include "refinance_window_test.moc"

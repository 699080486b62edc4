// The schedule window's costs and 住宅ローン控除: its figures against the command line's and
// against figures worked out apart from the code, plans with costs and a credit opened and saved
// unchanged, the credit column, the refusal of a move-in year the table lacks, and entry by
// keyboard alone.
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QProcess>
#include <QSpinBox>
#include <QTabBar>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QtTest>
#include <map>
#include <memory>

#include "app/calc_command.h"
#include "core/number_format.h"
#include "costs/costs.h"
#include "plan/plan_file.h"
#include "schedule/text/schedule_table.h"
#include "tests/support/plan_window.h"
#include "tests/support/prepayment_entry.h"
#include "ui/main_window/main_window.h"
#include "ui/main_window/schedule_opener.h"
#include "ui/schedule/costs_panel.h"
#include "ui/schedule/schedule_model.h"
#include "ui/schedule/schedule_window.h"
#include "ui/shared/application.h"

using namespace polvenka;
using namespace polvenka::ui;

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }
Money yen(std::int64_t y) { return Money::fromRaw(y * Money::kScale); }
Rate percent(const char* text) { return *parseRate(text); }

using test::once;

// A loan plan starting in January 2027, as calc's tests assume.
plan::Plan loanPlan(std::int64_t loan, std::int64_t bonus, int years, const char* rate) {
    plan::Plan p;
    p.amount = loan;
    p.bonusAmount = bonus;
    p.years = years;
    p.rate = rate;
    p.schedule.start = {2027, 1};
    p.name = "諸費用";
    return p;
}

// The caption<TAB>figure lines of calc's summary, by caption.
std::map<QString, QString> summaryLines(const QString& output) {
    std::map<QString, QString> byCaption;
    for (const QString& line : output.split(QLatin1Char('\n'))) {
        const qsizetype tab = line.indexOf(QLatin1Char('\t'));
        if (tab >= 0) byCaption[line.left(tab)] = line.mid(tab + 1);
    }
    return byCaption;
}

struct CostCase {
    const char* name;
    plan::Plan plan;
    // Worked out apart from the code, as tests/calc_costs_test.cpp's cases of the same loans:
    // the items by hand, 総支払額 and 実質年率 by tests/effective_rate_reference.py.
    std::map<QString, QString> expected;
};

std::vector<CostCase> costCases() {
    std::vector<CostCase> cases;
    {
        // Items: 30,000,000 × 2.2 % = 660,000; 印紙税 (1,000万超5,000万) 20,000; 登録免許税
        // 30,000,000 × 0.1 % = 30,000; 司法書士 100,000; total 810,000.
        // effective_rate_reference.py --loan 30000000 --years 35 --rate 1.5 --fee-rate 2.2
        //   --stamp-tax auto --registration-tax purchase --scrivener 100000
        //   --insurance-rate 0.1:13:120 --prepay 60:3000000:shorten
        plan::Plan p = loanPlan(30'000'000, 0, 35, "1.5");
        p.costs.fee = costs::Fee::Percent;
        p.costs.feePercent = percent("2.2");
        p.costs.stampTax = costs::StampTax::Auto;
        p.costs.registration = costs::Registration::Purchase;
        p.costs.scrivener = yen(100'000);
        p.costs.insurance = costs::InsuranceAddOn{percent("0.1"), 13, 120};
        p.prepayments.push_back(once(60, 3'000'000, schedule::PrepaymentKind::ShortenTerm));
        cases.push_back({"paid_in_cash",
                         p,
                         {{qs("事務手数料"), qs("660,000円")},
                          {qs("印紙税"), qs("20,000円")},
                          {qs("登録免許税"), qs("30,000円")},
                          {qs("司法書士報酬"), qs("100,000円")},
                          {qs("諸費用合計"), qs("810,000円")},
                          {qs("総支払額"), qs("38,081,074円")},
                          {qs("実質年率"), qs("1.757%")}}});
        // The same, borrowed: the schedule is of 30,810,000.
        p.costs.borrowed = true;
        cases.push_back({"borrowed",
                         p,
                         {{qs("諸費用合計"), qs("810,000円")},
                          {qs("総支払額"), qs("38,338,957円")},
                          {qs("実質年率"), qs("1.750%")}}});
    }
    {
        // effective_rate_reference.py --loan 30000000 --bonus-part 10000000 --years 35
        //   --rate 2.5 --guarantee-rate 0.2 --fee 55000 --stamp-tax auto
        plan::Plan p = loanPlan(30'000'000, 10'000'000, 35, "2.5");
        p.costs.guarantee = costs::Guarantee::RateAddOn;
        p.costs.guaranteeRate = percent("0.2");
        p.costs.fee = costs::Fee::Fixed;
        p.costs.feeAmount = yen(55'000);
        p.costs.stampTax = costs::StampTax::Auto;
        cases.push_back({"bonus_part_guarantee_rate",
                         p,
                         {{qs("諸費用合計"), qs("75,000円")},
                          {qs("総支払額"), qs("46,533,048円")},
                          {qs("実質年率"), qs("2.712%")}}});
    }
    {
        // Items: 45,000,000 × 2.2 % = 990,000; 保証料 927,630; 登録免許税 45,000,000 × 0.4 % =
        // 180,000; other 12,345.
        // effective_rate_reference.py --loan 45000000 --bonus-part 5000000 --years 30
        //   --rate 0.875 --guarantee 927630 --fee-rate 2.2 --registration-tax refinance
        //   --other-costs 12345 --prepay 24:2000000:reduce:500000 --borrow-costs
        plan::Plan p = loanPlan(45'000'000, 5'000'000, 30, "0.875");
        p.costs.guarantee = costs::Guarantee::Upfront;
        p.costs.guaranteeAmount = yen(927'630);
        p.costs.fee = costs::Fee::Percent;
        p.costs.feePercent = percent("2.2");
        p.costs.registration = costs::Registration::Refinance;
        p.costs.other = yen(12'345);
        p.costs.borrowed = true;
        p.prepayments.push_back(
            once(24, 2'000'000, schedule::PrepaymentKind::LowerPayment, 500'000));
        cases.push_back({"borrowed_bonus_reduce",
                         p,
                         {{qs("保証料"), qs("927,630円")},
                          {qs("登録免許税"), qs("180,000円")},
                          {qs("諸費用合計"), qs("2,109,975円")},
                          {qs("総支払額"), qs("53,332,680円")},
                          {qs("実質年率"), qs("1.209%")}}});
    }
    return cases;
}

// The loan of housing_loan_credit_test.cpp's worked case, with its credit inputs:
//   python3 tests/housing_loan_credit_reference.py 2027 30000000 13 45000000 -- --loan 42000000
//     --bonus-part 10000000 --years 35 --rate 0.6 --start 2027-04
//     --prepay 30:3000000:shorten --prepay 66:2000000:reduce
plan::Plan creditPlan() {
    plan::Plan p = loanPlan(42'000'000, 10'000'000, 35, "0.6");
    p.schedule.start = {2027, 4};
    p.prepayments.push_back(once(30, 3'000'000, schedule::PrepaymentKind::ShortenTerm));
    p.prepayments.push_back(once(66, 2'000'000, schedule::PrepaymentKind::LowerPayment));
    tax_credit::CreditInputs in;
    in.moveIn = {2027, 4};
    in.home = tax_credit::Home::New;
    in.performance = tax_credit::Performance::Energy;
    in.household = tax_credit::Household::Family;
    in.price = yen(45'000'000);
    p.taxCredit = in;
    p.name = "控除";
    return p;
}
// The reference's credits of 2027 to 2039, and their total.
const std::int64_t kCredits[13] = {210'000, 210'000, 210'000, 210'000, 210'000, 210'000, 208'200,
                                   200'600, 193'100, 185'400, 177'800, 170'100, 162'300};
const char* const kCreditTotal = "2,557,500円";

}  // namespace

class CostsWindowTest : public QObject {
    Q_OBJECT

    std::unique_ptr<QTemporaryDir> folder;
    std::unique_ptr<MainWindow> window;
    int alerts = 0;

    QString write(const QString& name, const plan::Plan& p) const {
        return test::writePlanFile(*folder, name, p);
    }
    ScheduleWindow* open(const QString& path) { return test::openSchedule(*window, path); }

    // Beside the totals: the figure of a caption, or nothing.
    static std::optional<QString> figure(const ScheduleWindow* s, const QString& caption) {
        for (const QLabel* label : s->findChildren<QLabel*>()) {
            if (!label->objectName().startsWith(QLatin1String("costTotal")) || label->isHidden())
                continue;
            const QString name = label->accessibleName();
            if (name.startsWith(caption + QLatin1Char(' '))) return name.mid(caption.size() + 1);
        }
        return std::nullopt;
    }

    // The calendar years of the table's subtotal rows and what its last column shows there.
    static std::vector<std::pair<QString, QString>> lastColumn(const ScheduleWindow* s) {
        const ScheduleModel* m = s->model();
        std::vector<std::pair<QString, QString>> cells;
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->kind(r) == schedule::RowKind::Year)
                cells.emplace_back(m->index(r, 0).data(Qt::UserRole).toString(),
                                   m->index(r, m->columnCount() - 1).data().toString());
        return cells;
    }

  private slots:
    void initTestCase() {
        setUpApplication();
        useLinkedScheduleWindow(&polvenka_show_schedule, &polvenka_update_schedule,
                                &polvenka_schedule_setup);
    }

    void init() {
        alerts = 0;
        folder = std::make_unique<QTemporaryDir>();
        window = std::make_unique<MainWindow>([this] { ++alerts; });
        window->show();
    }

    void cleanup() {
        window.reset();
        folder.reset();
    }

    void figuresAreTheCommandLinesAndTheReferences() {
        for (const CostCase& c : costCases()) {
            const QString path = write(QStringLiteral("%1.polvenka").arg(c.name), c.plan);
            ScheduleWindow* s = open(path);
            const app::CalcAnswer calc =
                app::answerCalc({QStringLiteral("--plan"), path, QStringLiteral("--summary")},
                                app::Language::Japanese, {2027, 1});
            QCOMPARE(calc.answer.exitStatus, 0);
            const std::map<QString, QString> lines = summaryLines(calc.answer.standardOutput);
            for (const auto& [caption, expected] : c.expected) {
                const std::optional<QString> shown = figure(s, caption);
                QVERIFY2(shown, qPrintable(QString::fromUtf8(c.name) + QLatin1Char(' ') + caption));
                QCOMPARE(*shown, expected);
                // calc prints its amounts without 円.
                const auto line = lines.find(caption);
                QVERIFY2(line != lines.end(), qPrintable(caption));
                QCOMPARE(line->second + (expected.endsWith(qs("円")) ? qs("円") : QString()),
                         expected);
            }
            // The schedule is the command line's, row for row.
            const app::CalcAnswer table =
                app::answerCalc({QStringLiteral("--plan"), path, QStringLiteral("--schedule")},
                                app::Language::Japanese, {2027, 1});
            QCOMPARE(
                QString::fromStdString(schedule::delimitedText(s->currentSchedule(), '\t', "\n")),
                table.answer.standardOutput);
            QCOMPARE(alerts, 0);
            s->close();
            QTest::qWait(0);
        }
    }

    void conditionsShowTheRateAndEachAddOnApart() {
        plan::Plan p = loanPlan(30'000'000, 0, 35, "1.5");
        p.costs.guarantee = costs::Guarantee::RateAddOn;
        p.costs.guaranteeRate = percent("0.2");
        p.costs.insurance = costs::InsuranceAddOn{percent("0.1"), 13, 120};
        ScheduleWindow* s = open(write(QStringLiteral("addons.polvenka"), p));
        // The schedule's rate is 1.5 + 0.2 %; the add-on from 13 to 120 is a rate row of its own.
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("condition3"))->text(), qs("1.7%"));
        QStringList block;
        for (int i = 0;; ++i) {
            const auto* label = s->findChild<QLabel*>(QStringLiteral("costCondition%1").arg(i));
            if (!label || label->isHidden()) break;
            block << label->accessibleName();
        }
        QVERIFY2(block.contains(qs("金利（上乗せ前） 1.5%")), qPrintable(block.join(u'|')));
        QVERIFY(block.contains(qs("保証料（金利上乗せ） +0.2%")));
        QVERIFY(block.contains(qs("団信の特約（金利上乗せ） +0.1%（13回〜120回）")));
        // The footnote states the add-ons' rule.
        QVERIFY(s->findChild<QLabel*>(QStringLiteral("footnote"))
                    ->text()
                    .contains(qs("金利上乗せ（保証料・団信の特約）")));
        // The CSV file and the copy: the costs block after the conditions.
        const QString csv = folder->filePath(QStringLiteral("addons.csv"));
        QVERIFY(s->writeCsv(csv));
        QFile file(csv);
        QVERIFY(file.open(QIODevice::ReadOnly));
        const QString text = QString::fromUtf8(file.readAll());
        QVERIFY(text.indexOf(qs("金利,1.7%")) < text.indexOf(qs("保証料（金利上乗せ）,+0.2%")));
        s->copy();
        const QString copied = QApplication::clipboard()->text();
        QVERIFY(copied.contains(qs("保証料（金利上乗せ）\t+0.2%")));
        // The printout: the costs block among the conditions, 総支払額 and 実質年率 in the notes.
        const QString pdf = folder->filePath(QStringLiteral("addons.pdf"));
        QVERIFY(s->writePdf(pdf));
        QProcess pdftotext;
        pdftotext.start(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
        QVERIFY(pdftotext.waitForFinished(30000));
        const QString printed = QString::fromUtf8(pdftotext.readAllStandardOutput());
        QVERIFY2(printed.contains(qs("保証料（金利上乗せ）")), qPrintable(printed.left(2000)));
        QVERIFY(printed.contains(qs("実質年率")));
    }

    void theCreditColumnAndTotals() {
        ScheduleWindow* s = open(write(QStringLiteral("credit.polvenka"), creditPlan()));
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("eventProblem"))->text(), QString());
        QVERIFY(s->setup().taxCredit);
        QVERIFY(s->figures().taxCredit);
        // The 2027 and 2028 rows are announced, not yet law, when the table was read.
        const ScheduleModel* m = s->model();
        QCOMPARE(m->headerData(m->columnCount() - 1, Qt::Horizontal, Qt::DisplayRole).toString(),
                 qs("控除額※"));
        const auto cells = lastColumn(s);
        QVERIFY(cells.size() > 13);
        for (int i = 0; i < 13; ++i) {
            QCOMPARE(cells[std::size_t(i)].second,
                     QString::fromStdString(schedule::formatYen(yen(kCredits[i]))));
        }
        QVERIFY(cells[13].second.isEmpty());  // 2040: past the 13 years
        // Each cell says its year-end balance: 2027's is 41,109,739.
        for (int r = 0; r < m->rowCount(); ++r)
            if (m->kind(r) == schedule::RowKind::Year) {
                const QString note =
                    m->index(r, m->columnCount() - 1).data(Qt::ToolTipRole).toString();
                QVERIFY2(note.startsWith(qs("年末残高 41,109,739円")), qPrintable(note));
                break;
            }
        QCOMPARE(*figure(s, qs("控除合計")), qs(kCreditTotal));
        // 実質負担 is 総支払額 less 控除合計.
        const QString paid = *figure(s, qs("総支払額"));
        const std::int64_t paidYen =
            parseMoney(paid.chopped(1).toStdString())->raw() / Money::kScale;
        QCOMPARE(*figure(s, qs("実質負担")),
                 QString::fromStdString(schedule::formatYen(yen(paidYen - 2'557'500))) + qs("円"));
        // At 0.6 % the credit is above the interest in the first year at least.
        const QString notes = s->findChild<QLabel*>(QStringLiteral("creditNotes"))->text();
        QVERIFY2(notes.contains(qs("控除額が利息を上回る年: 2027年")), qPrintable(notes));
        QVERIFY(notes.contains(qs("未成立")));
        // The command line's credit lines are the window's.
        const app::CalcAnswer calc = app::answerCalc(
            {QStringLiteral("--plan"), folder->filePath(QStringLiteral("credit.polvenka")),
             QStringLiteral("--summary")},
            app::Language::Japanese, {2027, 1});
        const std::map<QString, QString> lines = summaryLines(calc.answer.standardOutput);
        QCOMPARE(lines.at(qs("控除合計")), qs(kCreditTotal));
        QCOMPARE(lines.at(qs("実質負担")), *figure(s, qs("実質負担")));

        // Subtotals by repayment year: no column, and a note that says where it is.
        s->findChild<QComboBox*>(QStringLiteral("yearBasis"))->setCurrentIndex(1);
        QCOMPARE(m->columnCount(), int(schedule::columnTitles(s->currentSchedule()).size()));
        QVERIFY(
            s->findChild<QLabel*>(QStringLiteral("creditNotes"))->text().contains(qs("暦年ごと")));
    }

    void aPrepaymentThatEndsTheCreditIsNoted() {
        // 35,000,000 after instalment 24 of 42,000,000 leaves about 5,000,000, repaid in some
        // four years: the loan is repaid within ten years of its first instalment.
        plan::Plan p = creditPlan();
        p.bonusAmount = 0;
        p.prepayments = {once(24, 35'000'000, schedule::PrepaymentKind::ShortenTerm)};
        ScheduleWindow* s = open(write(QStringLiteral("ended.polvenka"), p));
        const QString notes = s->findChild<QLabel*>(QStringLiteral("creditNotes"))->text();
        QVERIFY2(notes.contains(qs("から控除はありません")), qPrintable(notes));
    }

    void aMoveInYearNotInTheTableIsRefusedWhereRefusalsAreShown() {
        plan::Plan p = creditPlan();
        ScheduleWindow* s = open(write(QStringLiteral("credit.polvenka"), p));
        auto* year = s->findChild<QSpinBox*>(QStringLiteral("moveInYear"));
        year->setValue(2040);
        QCOMPARE(s->findChild<QLabel*>(QStringLiteral("eventProblem"))->text(),
                 qs("この入居年の制度は未収録です"));
        // The schedule and the costs stand; the credit is gone.
        QVERIFY(!figure(s, qs("控除合計")));
        QVERIFY(figure(s, qs("総支払額")));
        QCOMPARE(s->model()->columnCount(),
                 int(schedule::columnTitles(s->currentSchedule()).size()));
        year->setValue(2027);
        QVERIFY(s->findChild<QLabel*>(QStringLiteral("eventProblem"))->text().isEmpty());
        QCOMPARE(*figure(s, qs("控除合計")), qs(kCreditTotal));
    }

    void aPlanWithCostsAndACreditSavedUnchangedGivesTheSameBytes() {
        for (const CostCase& c : costCases()) {
            plan::Plan p = c.plan;
            p.taxCredit = creditPlan().taxCredit;
            p.taxCredit->income = yen(0);  // given as 0: kept, not taken for none
            p.taxCredit->incomeTax = yen(150'000);
            p.taxCredit->taxableIncome = yen(3'000'000);
            const QString path = write(QStringLiteral("same.polvenka"), p);
            QFile in(path);
            QVERIFY(in.open(QIODevice::ReadOnly));
            const QByteArray before = in.readAll();
            open(path);
            const bool modified = window->isWindowModified();
            const QString again = folder->filePath(QStringLiteral("again.polvenka"));
            QVERIFY(window->savePlanAs(again));
            QFile out(again);
            QVERIFY(out.open(QIODevice::ReadOnly));
            const QByteArray after = out.readAll();
            QCOMPARE(after, before);
            QVERIFY(!modified);
        }
    }

    // A refinance's new loan, saved by the 借り換え window: its costs the panel does not show and
    // the balance its credit is scaled by come back unchanged.
    void aRefinancedLoanSavedAgainKeepsWhatThePanelsDoNotShow() {
        plan::Plan p = creditPlan();
        p.costs.registration = costs::Registration::Refinance;
        p.costs.dischargedProperties = 2;
        p.costs.repaymentFee = yen(33'000);
        p.taxCredit->refinancedBalance = yen(p.amount - 1'000'000);
        const QString path = write(QStringLiteral("refinanced.polvenka"), p);
        QFile in(path);
        QVERIFY(in.open(QIODevice::ReadOnly));
        const QByteArray before = in.readAll();
        open(path);
        const QString again = folder->filePath(QStringLiteral("again.polvenka"));
        QVERIFY(window->savePlanAs(again));
        QFile out(again);
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), before);
    }

    void aSecondLoanLeavesThePageLoansCostsAndCreditAsTheyAre() {
        // The first case's loan with a ペアローン beside it, of its own costs and credit: the
        // page's loan's figures are the reference's, shown as ローン1's.
        plan::Plan p = costCases()[0].plan;
        plan::SecondLoan second;
        second.kind = plan::LoanKind::Pair;
        second.amount = 10'000'000;
        second.years = 35;
        second.rate = "1";
        second.costs.fee = costs::Fee::Fixed;
        second.costs.feeAmount = yen(33'000);
        second.taxCredit = creditPlan().taxCredit;
        p.secondLoan = second;
        const QString path = write(QStringLiteral("pair.polvenka"), p);
        ScheduleWindow* s = open(path);
        s->findChild<QComboBox*>(QStringLiteral("loanPart"))->setCurrentIndex(1);
        QCOMPARE(*figure(s, qs("ローン1 諸費用合計")), qs("810,000円"));
        QCOMPARE(*figure(s, qs("ローン1 総支払額")), qs("38,081,074円"));
        QCOMPARE(*figure(s, qs("ローン1 実質年率")), qs("1.757%"));
        // Saved unchanged, the same bytes: the second loan's own costs and credit kept.
        QVERIFY(!window->isWindowModified());
        const QString again = folder->filePath(QStringLiteral("pair-again.polvenka"));
        QVERIFY(window->savePlanAs(again));
        QFile in(path), out(again);
        QVERIFY(in.open(QIODevice::ReadOnly) && out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), in.readAll());
    }

    void aCostIsEnteredWithTheKeyboardAlone() {
        ScheduleWindow* s =
            open(write(QStringLiteral("plain.polvenka"), loanPlan(30'000'000, 0, 35, "1.5")));
        s->activateWindow();
        QApplication::setActiveWindow(s);
        QVERIFY(QTest::qWaitForWindowActive(s));
        auto* tabs = s->findChild<QTabWidget*>(QStringLiteral("planTabs"));
        tabs->tabBar()->setFocus();
        QTest::keyClick(tabs->tabBar(), Qt::Key_Right);
        QCOMPARE(tabs->currentWidget()->objectName(), QStringLiteral("costs"));
        // Tab from the tabs goes to the first cost.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("fee"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);  // 定率
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("feePercent"));
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("2.2"));
        // 30,000,000 × 2.2 % = 660,000, and the plan is changed.
        QCOMPARE(*figure(s, qs("事務手数料")), qs("660,000円"));
        QCOMPARE(*figure(s, qs("諸費用合計")), qs("660,000円"));
        QVERIFY(window->isWindowModified());
        QCOMPARE(s->setup().costs.fee, costs::Fee::Percent);
        QCOMPARE(s->setup().costs.feePercent, percent("2.2"));
        // On through every box of the page: each enabled one in reading order, then out of it.
        QStringList visited;
        for (int i = 0; i < 14; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            visited << QApplication::focusWidget()->objectName();
        }
        const QStringList expected{"guarantee",   "insuranceRate",   "insuranceFrom", "insuranceTo",
                                   "stampTax",    "registrationTax", "scrivener",     "otherCosts",
                                   "costPayment", "expandButton"};
        QCOMPARE(visited.mid(0, expected.size()), expected);
    }

    void everyNewControlIsNamedForPeopleAndForCode() {
        ScheduleWindow* s =
            open(write(QStringLiteral("plain.polvenka"), loanPlan(30'000'000, 0, 35, "1.5")));
        for (QWidget* panel :
             {static_cast<QWidget*>(s->costs()), static_cast<QWidget*>(s->credit())})
            for (QWidget* w : panel->findChildren<QWidget*>()) {
                if (w->focusPolicy() == Qt::NoFocus || qobject_cast<QLabel*>(w)) continue;
                if (!w->parentWidget() || qobject_cast<QComboBox*>(w->parentWidget()) ||
                    w->objectName().startsWith(QLatin1String("qt_")))
                    continue;
                QVERIFY2(!w->objectName().isEmpty(), w->metaObject()->className());
                QVERIFY2(!w->accessibleName().isEmpty(), qPrintable(w->objectName()));
            }
    }
};

QTEST_MAIN(CostsWindowTest)
#include "costs_window_test.moc"

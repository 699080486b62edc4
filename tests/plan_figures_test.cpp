// A plan's figures: the costs, 総支払額, 実質年率 and the tax credit that the window, the
// comparison and the command line read, against figures worked out apart from the code (the
// command of each reference in a comment), and the refusals of what the rules cannot reckon.
#include <gtest/gtest.h>

#include "tests/support/installed_tables.h"

#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "core/rate.h"
#include "plan/plan_figures.h"

namespace polvenka::plan {
namespace {

Money yen(std::int64_t whole) { return Money::fromRaw(whole * Money::kScale); }

Plan loan(std::int64_t amount, std::int64_t bonus, int years, const char* rate) {
    Plan p;
    p.amount = amount;
    p.bonusAmount = bonus;
    p.years = years;
    p.rate = rate;
    p.schedule.start = {2027, 4};
    return p;
}

// 30,000,000 over 35 years at 1.5 %: 事務手数料 2.2 % 660,000, 印紙税 (1,000万超5,000万) 20,000,
// 登録免許税 30,000,000 × 0.1 % = 30,000, 司法書士 100,000; 団信 +0.1 % from 13 to 120, and
// 3,000,000 期間短縮 after 60.
Plan costly(bool borrowed) {
    Plan p = loan(30'000'000, 0, 35, "1.5");
    p.costs.fee = costs::Fee::Percent;
    p.costs.feePercent = *parseRate("2.2");
    p.costs.stampTax = costs::StampTax::Auto;
    p.costs.registration = costs::Registration::Purchase;
    p.costs.scrivener = yen(100'000);
    p.costs.insurance = costs::InsuranceAddOn{*parseRate("0.1"), 13, 120};
    p.costs.borrowed = borrowed;
    p.prepayments = {{60, 3'000'000, schedule::PrepaymentKind::ShortenTerm, 0, {}, {}}};
    return p;
}

// effective_rate_reference.py --loan 30000000 --years 35 --rate 1.5 --fee-rate 2.2
//   --stamp-tax auto --registration-tax purchase --scrivener 100000
//   --insurance-rate 0.1:13:120 --prepay 60:3000000:shorten [--borrow-costs]
TEST(PlanFigures, CostsPaidInCashOrBorrowed) {
    struct Case {
        bool borrowed;
        std::int64_t principal, repaid, paidInAll;
        long effective;
    };
    for (const Case& c : {Case{false, 30'000'000, 37'271'074, 38'081'074, 1757},
                          Case{true, 30'810'000, 38'338'957, 38'338'957, 1750}}) {
        SCOPED_TRACE(c.borrowed);
        const Evaluation e = evaluate(costly(c.borrowed), test::installedRules());
        ASSERT_TRUE(e.figures) << describe(e.problem, Language::English);
        const Figures& f = *e.figures;
        EXPECT_EQ(f.costs.total, yen(810'000));
        EXPECT_EQ(f.schedule.all.principal, yen(c.principal));
        EXPECT_EQ(f.schedule.all.payment, yen(c.repaid));
        EXPECT_EQ(f.paidInAll, yen(c.paidInAll));
        EXPECT_EQ(f.effectiveRate, c.effective);
        EXPECT_FALSE(f.costConditions.empty());
        EXPECT_EQ(f.netCost, f.paidInAll);  // no tax credit
    }
}

// The credit reads the year-end balances of the plan's own schedule, bonus part and both kinds
// of prepayment included:
//   python3 tests/housing_loan_credit_reference.py 2027 30000000 13 45000000 -- --loan 42000000
//     --bonus-part 10000000 --years 35 --rate 0.6 --start 2027-04
//     --prepay 30:3000000:shorten --prepay 66:2000000:reduce
TEST(PlanFigures, TaxCreditFromThePlansScheduleAndTheNetCost) {
    Plan p = loan(42'000'000, 10'000'000, 35, "0.6");
    p.prepayments = {{30, 3'000'000, schedule::PrepaymentKind::ShortenTerm, 0, {}, {}},
                     {66, 2'000'000, schedule::PrepaymentKind::LowerPayment, 0, {}, {}}};
    tax_credit::CreditInputs in;
    in.moveIn = {2027, 4};
    in.home = tax_credit::Home::New;
    in.performance = tax_credit::Performance::Energy;
    in.household = tax_credit::Household::Family;
    in.price = yen(45'000'000);
    p.taxCredit = in;
    const Evaluation e = evaluate(p, test::installedRules());
    ASSERT_TRUE(e.figures) << describe(e.problem, Language::English);
    const Figures& f = *e.figures;
    ASSERT_TRUE(f.taxCredit);
    EXPECT_EQ(f.taxCredit->years.size(), 13u);
    EXPECT_EQ(f.taxCredit->years[0].yearEndBalance, yen(41'109'739));
    EXPECT_EQ(f.taxCredit->total, yen(2'557'500));
    EXPECT_EQ(f.paidInAll, f.schedule.all.payment);  // no costs
    EXPECT_EQ(f.netCost, yen(f.schedule.all.payment.raw() / Money::kScale - 2'557'500));
}

// The plan's 返済額の端数 is the schedule's: rounded down, the payment is 76,229 and the last
// instalment settles the rest.
//   schedule_reference.py events --loan 30000000 --years 35 --rate 0.375 --start 2027-04
//     --payment-rounding down → first payment 76229, last 76319, total paid 32016270
TEST(PlanFigures, ThePaymentRoundedAsThePlanSays) {
    Plan p = loan(30'000'000, 0, 35, "0.375");
    p.schedule.paymentRounding = schedule::PaymentRounding::Down;
    const Evaluation e = evaluate(p, test::installedRules());
    ASSERT_TRUE(e.figures) << describe(e.problem, Language::English);
    EXPECT_EQ(e.figures->schedule.rows.front().payment, yen(76'229));
    EXPECT_EQ(e.figures->schedule.rows.back().payment, yen(76'319));
    EXPECT_EQ(e.figures->paidInAll, yen(32'016'270));
}

TEST(PlanFigures, RefusesWhatTheRulesCannotReckonNamingTheEntry) {
    Plan stamp = loan(30'000'000, 0, 35, "1");
    stamp.costs.stampTax = costs::StampTax::Auto;
    const Evaluation noTable = evaluate(stamp, {});
    ASSERT_FALSE(noTable.figures);
    EXPECT_EQ(describe(noTable.problem, Language::English),
              "the table of rules stamp_tax_bands.tsv cannot be read");

    // The table's last band ends at 2億.
    Plan small = loan(200'000'001, 0, 35, "1");
    small.costs.stampTax = costs::StampTax::Auto;
    const Evaluation noBand = evaluate(small, test::installedRules());
    ASSERT_FALSE(noBand.figures);
    EXPECT_EQ(describe(noBand.problem, Language::English),
              "costs.stampTax: the installed stamp-tax table has no band for this loan");

    Plan later = loan(30'000'000, 0, 35, "1");
    later.taxCredit = tax_credit::CreditInputs{};
    later.taxCredit->moveIn = {2035, 4};
    later.taxCredit->price = yen(40'000'000);
    const Evaluation beyond = evaluate(later, test::installedRules());
    ASSERT_FALSE(beyond.figures);
    EXPECT_EQ(describe(beyond.problem, Language::Japanese),
              "taxCredit.moveIn: \"2035-04\": この入居年の制度は未収録です");
}

}  // namespace
}  // namespace polvenka::plan

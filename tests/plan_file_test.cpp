// The plan file: what is written reads back to the same plan and the same bytes, and every file
// the window or the command line would not take is refused with its path, value and reason.
#include <gtest/gtest.h>

#include <cstdio>
#include <string>
#include <vector>

#include "core/rate.h"
#include "plan/plan.h"
#include "plan/plan_file.h"

namespace polvenka::plan {
namespace {

using schedule::Method;
using schedule::PaymentRules;
using schedule::PrepaymentKind;
using schedule::UnpaidInterest;
using schedule::YearBasis;

// Builds Money from whole yen by scaling up to Money's raw units, so yen(55'000) holds 55'000 ×
// Money::kScale raw; the cost and tax-credit amounts are set this way, while the plan's entries
// and prepayments take plain integers.
Money yen(std::int64_t whole) { return Money::fromRaw(whole * Money::kScale); }

// The baseline plan: 30,000,000 yen over 35 years at "0.375" from 2027-04, with every other field
// left at its default. ReadsAnyOrderAndSpacing compares a hand-written file against it, so its
// defaults must stay the values that file spells out (bonus part 0, bonus months 6 and 12,
// calendar, level, nearest, 5y125, last).
Plan loanPlan() {
    Plan p;
    p.page = PageKind::Loan;
    p.amount = 30'000'000;
    p.years = 35;
    // The rate is kept as text, so a round trip must give back the same characters and not just
    // the same number.
    p.rate = "0.375";
    p.schedule.start = {2027, 4};
    return p;
}

// Every field away from its default at least once, every choice both ways, both pages and
// every kind of event.
std::vector<std::pair<const char*, Plan>> roundTripCases() {
    // Each case carries a label, which the round-trip loops pass to SCOPED_TRACE so that a failure
    // names the plan it came from.
    std::vector<std::pair<const char*, Plan>> cases;
    cases.emplace_back("loan page, defaults", loanPlan());

    Plan bonus = loanPlan();
    bonus.bonusAmount = 5'000'000;
    // The rate has no leading zero, the name holds a quote and a backslash, and the memo holds a
    // line feed, a tab, a non-ASCII letter and "</script>"; all of these must be escaped on
    // writing and come back unchanged.
    bonus.rate = ".12345";
    bonus.name = "変動 \"A\" 案\\";
    bonus.memo = "一行目\n二行目\tタブ\u00e9 / </script>";
    bonus.schedule.bonusMonths = {1, 7};
    bonus.schedule.subtotals = YearBasis::Repayment;
    // 1900-01 is the earliest start that readMonth takes (1899-12 is refused in
    // MonthsAndBonusMonths); the repayment page below uses the latest, 9999-12.
    bonus.schedule.start = {1900, 1};
    cases.emplace_back("bonus part, name, memo, other bonus months, repayment years", bonus);

    // On the repayment page the two amounts are repayments, not a loan. The file writes them under
    // that page's own keys, which is why "bonusPayment" is refused as an unknown key on the loan
    // page.
    Plan repayment;
    repayment.page = PageKind::Repayment;
    repayment.amount = 80'000;
    repayment.bonusAmount = 150'000;
    // 99 is the top of the 1 to 99 year term that the file accepts.
    repayment.years = 99;
    repayment.rate = "2";
    repayment.schedule.start = {9999, 12};
    cases.emplace_back("repayment page", repayment);

    Plan bonusOnly = repayment;
    // An amount of 0 passes here, although the loan page refuses "loan": 0. Only the bonus
    // repayments remain, and the rate is zero.
    bonusOnly.amount = 0;
    bonusOnly.years = 1;
    bonusOnly.rate = "0";
    bonusOnly.schedule.start = {2030, 1};
    cases.emplace_back("repayment page, bonus repayments only, zero rate", bonusOnly);

    Plan events = loanPlan();
    events.bonusAmount = 6'000'000;
    events.schedule.paymentRounding = PaymentRounding::Down;
    events.schedule.paymentRules = PaymentRules::None;
    events.schedule.unpaidInterest = UnpaidInterest::FirstFromLaterInstalments;
    // The fields of a row are after, amount, kind, toBonus, everyYears and last, as the documented
    // layout names them. The third row recurs every 5 years with no end, and the fourth recurs
    // every 3 years up to instalment 240.
    events.prepayments = {
        {12, 1'000'000, PrepaymentKind::ShortenTerm, 0, {}, {}},
        {24, 2'000'000, PrepaymentKind::LowerPayment, 500'000, {}, {}},
        {36, 500'000, PrepaymentKind::LowerPayment, 0, 5, {}},
        {48, 800'000, PrepaymentKind::ShortenTerm, 0, 3, 240},
    };
    // "0.3750000" keeps its trailing zeros, because the rate is compared as text.
    events.rateChanges = {{61, "1.5"}, {121, "2.25"}, {181, "0.3750000"}};
    cases.emplace_back("every kind of event, other rounding, rules and unpaid interest", events);

    // Copies the events case, so its bonus part, rounding, rules, unpaid interest and rate changes
    // come along as well.
    Plan equal = events;
    equal.schedule.method = Method::EqualPrincipal;
    // Keeps only the first prepayment row.
    equal.prepayments.resize(1);
    cases.emplace_back("equal principal", equal);

    Plan costly = loanPlan();
    costly.costs.fee = costs::Fee::Percent;
    costly.costs.feePercent = *parseRate("2.2");
    costly.costs.guarantee = costs::Guarantee::RateAddOn;
    costly.costs.guaranteeRate = *parseRate("0.2");
    costly.costs.insurance = costs::InsuranceAddOn{*parseRate("0.1"), 13, 120};
    costly.costs.stampTax = costs::StampTax::Auto;
    costly.costs.registration = costs::Registration::Refinance;
    costly.costs.scrivener = yen(100'000);
    costly.costs.other = yen(12'345);
    costly.costs.borrowed = true;
    // This credit is filled once and reused. The fixed and refinanced cases take copies of it
    // after the changes made below, so each later case inherits the earlier resets.
    tax_credit::CreditInputs credit;
    credit.moveIn = {2027, 3};
    credit.home = tax_credit::Home::Used;
    credit.performance = tax_credit::Performance::Zeh;
    credit.household = tax_credit::Household::Family;
    credit.price = yen(45'000'000);
    credit.income = yen(8'000'000);
    credit.incomeTax = yen(250'000);
    credit.taxableIncome = yen(5'000'000);
    costly.taxCredit = credit;
    cases.emplace_back("every cost, rate add-ons, borrowed; every tax-credit input", costly);

    Plan fixed = loanPlan();
    fixed.costs.fee = costs::Fee::Fixed;
    fixed.costs.feeAmount = yen(55'000);
    fixed.costs.guarantee = costs::Guarantee::Upfront;
    fixed.costs.guaranteeAmount = yen(600'000);
    fixed.costs.registration = costs::Registration::Purchase;
    // Dropping the three income fields together keeps the credit readable. Giving incomeTax
    // without taxableIncome is refused in the refusal cases.
    credit.income.reset();
    credit.incomeTax.reset();
    credit.taxableIncome.reset();
    fixed.taxCredit = credit;
    cases.emplace_back("fixed fee, upfront guarantee; tax credit without income", fixed);

    // A refinance's new loan: the old mortgage discharged, the old lender's fee, and the credit
    // continued on the balance it repaid.
    Plan refinanced = loanPlan();
    refinanced.costs.registration = costs::Registration::Refinance;
    refinanced.costs.dischargedProperties = 2;
    refinanced.costs.repaymentFee = yen(33'000);
    // Set after the resets, so the refinanced case's credit also has no income fields.
    credit.refinancedBalance = yen(29'876'543);
    refinanced.taxCredit = credit;
    cases.emplace_back("a refinance's costs and its continued credit", refinanced);
    return cases;
}

// Each plan must pass check, then be written and read back. The plan read back must equal the
// original, and writing it again must give the same bytes; the second comparison catches any field
// that reads back equal but writes out differently.
TEST(PlanFile, EveryFieldReadsBackAndSavesToTheSameBytes) {
    for (const auto& [name, plan] : roundTripCases()) {
        SCOPED_TRACE(name);
        // check returns nothing for a plan it accepts and a problem otherwise. Each case is
        // required to be valid, so that a failure further on points to writing or reading and not
        // to the plan itself.
        ASSERT_FALSE(check(plan)) << describe(*check(plan), Language::English);
        const std::string bytes = writePlan(plan);
        const ReadPlan read = readPlan(bytes);
        ASSERT_TRUE(read.plan) << describe(read.problem, Language::English);
        EXPECT_EQ(*read.plan, plan);
        EXPECT_EQ(writePlan(*read.plan), bytes);
    }
}

// The format as its documentation describes it, written out by hand.
TEST(PlanFile, WritesTheDocumentedLayout) {
    // The expected text fixes the order of keys and sections, the two-space indent, one list
    // element per line and the final line feed. The costs and taxCredit sections do not appear for
    // a plan left at its defaults.
    Plan p = loanPlan();
    p.name = "案1";
    p.prepayments = {{12, 1'000'000, PrepaymentKind::LowerPayment, 200'000, 5, 120}};
    p.bonusAmount = 5'000'000;
    p.rateChanges = {{61, "1.5"}};
    EXPECT_EQ(writePlan(p), R"({
  "format": "polvenka-plan",
  "version": 1,
  "name": "案1",
  "memo": "",
  "page": "loan",
  "entries": {
    "loan": 30000000,
    "bonusPart": 5000000,
    "years": 35,
    "rate": "0.375"
  },
  "schedule": {
    "start": "2027-04",
    "bonusMonths": [
      6,
      12
    ],
    "subtotals": "calendar",
    "method": "level",
    "paymentRounding": "nearest",
    "paymentRules": "5y125",
    "unpaidInterest": "last"
  },
  "prepayments": [
    {
      "after": 12,
      "amount": 1000000,
      "kind": "reduce",
      "toBonus": 200000,
      "everyYears": 5,
      "last": 120
    }
  ],
  "rateChanges": [
    {
      "from": 61,
      "rate": "1.5"
    }
  ]
}
)");
}

// A file written by hand in another order, with other spacing, reads as the same plan.
TEST(PlanFile, ReadsAnyOrderAndSpacing) {
    // The text starts with a UTF-8 byte order mark, lists its keys in reverse order with no
    // spacing, and writes the month as "2027-4". It also has no name or memo keys at all, yet
    // still equals loanPlan, so those two keys may be left out while entries.years may not.
    const ReadPlan read = readPlan(
        "\xEF\xBB\xBF{\"rateChanges\":[],\"prepayments\":[],\"schedule\":{\"unpaidInterest\":"
        "\"last\",\"paymentRules\":\"5y125\",\"paymentRounding\":\"nearest\",\"method\":\"level\","
        "\"subtotals\":\"calendar\",\"bonusMonths\":[6,12],\"start\":\"2027-4\"},\"entries\":{"
        "\"rate\":\"0.375\",\"years\":35,\"bonusPart\":0,\"loan\":30000000},\"page\":\"loan\","
        "\"version\":1,\"format\":\"polvenka-plan\"}");
    ASSERT_TRUE(read.plan) << describe(read.problem, Language::English);
    EXPECT_EQ(*read.plan, loanPlan());
}

// A valid plan, each case changing one thing in it.
const std::string kValid = R"({
  "format": "polvenka-plan", "version": 1, "name": "", "memo": "", "page": "loan",
  "entries": {"loan": 30000000, "bonusPart": 0, "years": 35, "rate": "0.375"},
  "schedule": {"start": "2027-04", "bonusMonths": [6, 12], "subtotals": "calendar",
               "method": "level", "paymentRounding": "nearest", "paymentRules": "5y125",
               "unpaidInterest": "last"},
  "prepayments": [{"after": 12, "amount": 1000000, "kind": "shorten"},
                  {"after": 24, "amount": 1000000, "kind": "shorten"},
                  {"after": 36, "amount": 1000000, "kind": "reduce"}],
  "rateChanges": [{"from": 61, "rate": "1.5"}]
})";

// Replaces only the first occurrence of `from`. If `from` is missing, EXPECT_NE reports it and
// kValid is returned unchanged, so the case then fails on its own expectation instead of going out
// of range.
std::string with(std::string_view from, std::string_view to) {
    std::string text = kValid;
    const std::size_t at = text.find(from);
    EXPECT_NE(at, std::string::npos) << from;
    if (at != std::string::npos) text.replace(at, from.size(), to);
    return text;
}

// The valid plan with one more section at the top.
std::string withSection(const std::string& section) {
    // Puts the new section straight after "memo", so costs or taxCredit end up at the top level of
    // the object.
    return with("\"memo\": \"\",", "\"memo\": \"\", " + section + ",");
}

std::string repeated(const std::string& text, int times) {
    std::string out;
    for (int i = 0; i < times; ++i) out += text;
    return out;
}

// A null english means the case checks only that the file is refused and that a Japanese
// description exists, not the exact wording.
struct RefusedCase {
    const char* what;
    std::string bytes;
    const char* english;
};

TEST(PlanFile, RefusesEachKindOfBadFileNamingPathAndValue) {
    // Reading kValid first proves the baseline is accepted, so each case below is refused for the
    // one change it makes.
    ASSERT_TRUE(readPlan(kValid).plan) << describe(readPlan(kValid).problem, Language::English);
    // Some numbers in the cases: the size case pads kValid to 1,048,577 bytes, one more than 1
    // MiB. 9007199254740993 is 2^53 + 1, and 2147483648 is 2^31, one past the largest 32-bit int.
    // 421 is one past the 420 instalments of 35 years. 30000001 is one yen over the loan. A
    // guarantee of "99.7" on top of the base 0.375 gives 100.075, above 100.
    const RefusedCase cases[] = {
        {"over 1 MiB", kValid + std::string((1 << 20) - kValid.size() + 1, ' '),
         "the file is too large (1048577 bytes; a plan is at most 1 MiB)"},
        // Reading stops at the end of the token where a comma was due: "{\n", the 81 bytes of
        // the line and its line feed, then the 11 of `  "entries"`.
        {"not JSON", with("\"page\": \"loan\",", "\"page\": \"loan\""), "not JSON (at byte 95)"},
        {"empty", "", "not JSON (at byte 1)"},
        {"trailing text", kValid + "x", nullptr},
        {"a bare number", "5", "5: not a Polvenka plan (no \"format\": \"polvenka-plan\")"},
        {"a list", "[1, 2]", "not a Polvenka plan (no \"format\": \"polvenka-plan\")"},
        // 10,001 elements: one more than any list of a plan may have.
        {"an overlong list", with("\"memo\": \"\"", "\"memo\": [" + repeated("0,", 10'000) + "0]"),
         "memo: too many elements (at most 10000)"},
        {"another format", with("polvenka-plan", "polvenka-schedule"),
         "format: \"polvenka-schedule\": not a Polvenka plan (no \"format\": "
         "\"polvenka-plan\")"},
        {"newer version", with("\"version\": 1", "\"version\": 2"),
         "version: 2: the plan was saved by a newer Polvenka (this one reads version 1)"},
        {"version 0", with("\"version\": 1", "\"version\": 0"),
         "version: 0: the version is a whole number from 1"},
        {"unknown key at the top", with("\"memo\": \"\"", "\"memo\": \"\", \"memos\": 1"),
         "memos: 1: unknown key"},
        // A key no plan has, refused as it is read.
        {"a tenth key at the top", with("\"rate\": \"1.5\"}]", "\"rate\": \"1.5\"}], \"a\": 1"),
         "a: 1: unknown key"},
        {"unknown key in a row", with("\"kind\": \"reduce\"", "\"kind\": \"reduce\", \"fee\": 5"),
         "prepayments[2].fee: 5: unknown key"},
        {"a recurring row's end on a one-off row",
         with("\"kind\": \"reduce\"", "\"kind\": \"reduce\", \"last\": 100"),
         "prepayments[2].last: 100: unknown key"},
        {"repayment page's entries on the loan page", with("\"bonusPart\"", "\"bonusPayment\""),
         "entries.bonusPayment: 0: unknown key"},
        {"duplicate key", with("\"years\": 35", "\"years\": 35, \"years\": 30"),
         "entries.years: the key is given twice"},
        {"missing key", with("\"years\": 35, ", ""), "entries.years: missing"},
        {"missing section",
         with("\"rateChanges\": [{\"from\": 61, \"rate\": \"1.5\"}]", "\"memo2\": null"),
         "memo2: null: unknown key"},
        {"rate as a number", with("\"rate\": \"0.375\"", "\"rate\": 0.375"),
         "entries.rate: 0.375: must be a string"},
        {"amount as a string", with("\"loan\": 30000000", "\"loan\": \"30,000,000\""),
         "entries.loan: \"30,000,000\": must be an integer"},
        {"amount with a fraction", with("\"loan\": 30000000", "\"loan\": 30000000.5"),
         "entries.loan: 30000000.5: must be an integer"},
        {"amount with an exponent", with("\"loan\": 30000000", "\"loan\": 3e7"),
         "entries.loan: 3e7: must be an integer"},
        {"integer beyond 2^53", with("\"loan\": 30000000", "\"loan\": 9007199254740993"),
         "entries.loan: 9007199254740993: an integer beyond 2^53 cannot be read exactly"},
        {"negative integer beyond 2^53", with("\"loan\": 30000000", "\"loan\": -9007199254740993"),
         "entries.loan: -9007199254740993: an integer beyond 2^53 cannot be read exactly"},
        {"integer beyond 64 bits", with("\"loan\": 30000000", "\"loan\": 123456789012345678901"),
         "entries.loan: 123456789012345678901: an integer beyond 2^53 cannot be read exactly"},
        {"name not a string", with("\"name\": \"\"", "\"name\": null"),
         "name: null: must be a string"},
        {"rows not a list", with("\"rateChanges\": [", "\"rateChanges\": {\"a\": ["), nullptr},
        {"negative loan", with("\"loan\": 30000000", "\"loan\": -5"),
         "entries.loan: -5: an amount is whole yen from 0 to 99,999,999,999"},
        {"12 digits", with("\"loan\": 30000000", "\"loan\": 100000000000"),
         "entries.loan: 100000000000: an amount is whole yen from 0 to 99,999,999,999"},
        {"no loan", with("\"loan\": 30000000", "\"loan\": 0"),
         "entries.loan: 0: no loan amount: it must be above 0"},
        {"bonus part above the loan", with("\"bonusPart\": 0", "\"bonusPart\": 30000001"),
         "entries.bonusPart: 30000001: the bonus part is more than the loan"},
        {"100 years", with("\"years\": 35", "\"years\": 100"),
         "entries.years: 100: the term is 1 to 99 years"},
        {"rate with a comma", with("\"0.375\"", "\"0,375\""),
         "entries.rate: \"0,375\": the rate is a percentage from 0 to 100 written with a decimal "
         "point (\"0.375\")"},
        {"rate above 100", with("\"0.375\"", "\"100.1\""),
         "entries.rate: \"100.1\": the rate is a percentage from 0 to 100 written with a decimal "
         "point (\"0.375\")"},
        {"no rate", with("\"0.375\"", "\"\""), "entries.rate: \"\": no rate"},
        {"month 13", with("2027-04", "2027-13"),
         "schedule.start: \"2027-13\": a month is \"YYYY-MM\" from 1900-01 to 9999-12"},
        {"same bonus month twice", with("[6, 12]", "[6, 6]"),
         "schedule.bonusMonths: [6,6]: the bonus months are two different months from 1 to 12"},
        {"three bonus months", with("[6, 12]", "[6, 12, 3]"),
         "schedule.bonusMonths: [6,12,3]: the bonus months are two different months from 1 to "
         "12"},
        {"unknown method", with("\"level\"", "\"fast\""),
         "schedule.method: \"fast\": takes one of: level, equal-principal"},
        {"unknown rounding", with("\"nearest\"", "\"up\""),
         "schedule.paymentRounding: \"up\": takes one of: nearest, down"},
        {"unknown kind", with("\"reduce\"", "\"Reduce\""),
         "prepayments[2].kind: \"Reduce\": takes one of: shorten, reduce"},
        {"negative prepayment",
         with("\"after\": 36, \"amount\": 1000000", "\"after\": 36, \"amount\": -5"),
         "prepayments[2].amount: -5: AMOUNT must be 1 yen or more"},
        {"prepayment after the last instalment", with("\"after\": 36,", "\"after\": 421,"),
         "prepayments[2].after: 421: N is before the first monthly instalment or after the last, "
         "or the loan is repaid by then"},
        {"instalment beyond 32 bits", with("\"after\": 36,", "\"after\": 2147483648,"),
         "prepayments[2].after: 2147483648: the number is too large"},
        {"rate change at instalment 0", with("\"from\": 61", "\"from\": 0"),
         "rateChanges[0].from: 0: N is before the first monthly instalment or after the last"},
        {"rate change's rate", with("\"1.5\"", "\"1.5%\""),
         "rateChanges[0].rate: \"1.5%\": the rate is a percentage from 0 to 100 written with a "
         "decimal point (\"0.375\")"},
        {"nested too deeply",
         with("\"memo\": \"\"", "\"memo\": " + std::string(40, '[') + std::string(40, ']')),
         // The top object and fifteen lists are taken; the sixteenth list is refused.
         "memo[0][0][0][0][0][0][0][0][0][0][0][0][0][0][0]: nested too deeply"},
        {"invalid UTF-8 in the name", with("\"name\": \"\"", "\"name\": \"\xff\""), nullptr},
        // The costs and the tax credit: each key only where its choice takes it.
        {"a fee rate without its percentage", withSection("\"costs\": {\"fee\": \"percent\"}"),
         "costs.feePercent: missing"},
        {"a fixed fee's amount on a percentage fee",
         withSection("\"costs\": {\"fee\": \"percent\", \"feePercent\": \"2.2\", "
                     "\"feeAmount\": 5}"),
         "costs.feeAmount: 5: unknown key"},
        {"a fee percentage with a comma",
         withSection("\"costs\": {\"fee\": \"percent\", \"feePercent\": \"2,2\"}"),
         "costs.feePercent: \"2,2\": the rate is a percentage from 0 to 100 written with a "
         "decimal point (\"0.375\")"},
        {"borrowed as a number", withSection("\"costs\": {\"borrowed\": 1}"),
         "costs.borrowed: 1: must be true or false"},
        {"a negative scrivener's fee", withSection("\"costs\": {\"scrivener\": -1}"),
         "costs.scrivener: -1: an amount is whole yen from 0 to 99,999,999,999"},
        {"an insurance add-on beyond the term",
         withSection("\"costs\": {\"insuranceRate\": \"0.1\", \"insuranceFrom\": 421}"),
         "costs.insuranceFrom: the insurance add-on's instalments are not from 1 to the last, the "
         "first not after the last"},
        {"add-ons above 100 %",
         withSection("\"costs\": {\"guarantee\": \"rate\", \"guaranteeRate\": \"99.7\"}"),
         "costs: the rate with its add-ons is above 100 %"},
        {"a tax credit without a price",
         withSection("\"taxCredit\": {\"moveIn\": \"2027-04\", \"home\": \"new\", "
                     "\"performance\": \"zeh\", \"household\": \"general\"}"),
         "taxCredit.price: missing"},
        {"income tax without the taxable income",
         withSection("\"taxCredit\": {\"moveIn\": \"2027-04\", \"home\": \"new\", "
                     "\"performance\": \"zeh\", \"household\": \"general\", "
                     "\"price\": 1, \"incomeTax\": 5}"),
         "taxCredit.taxableIncome: missing"},
        {"a negative count of properties", withSection("\"costs\": {\"dischargedProperties\": -1}"),
         "costs.dischargedProperties: -1: the number of properties is whole from 0 to 9,999"},
        {"more properties than the box holds",
         withSection("\"costs\": {\"dischargedProperties\": 10000}"),
         "costs.dischargedProperties: 10000: the number of properties is whole from 0 to 9,999"},
        {"properties as text", withSection("\"costs\": {\"dischargedProperties\": \"2\"}"),
         "costs.dischargedProperties: \"2\": must be an integer"},
        {"a repayment fee in fractions of a yen",
         withSection("\"costs\": {\"repaymentFee\": 33000.5}"),
         "costs.repaymentFee: 33000.5: must be an integer"},
        {"a negative balance refinanced",
         withSection("\"taxCredit\": {\"moveIn\": \"2027-04\", \"home\": \"new\", "
                     "\"performance\": \"zeh\", \"household\": \"general\", \"price\": 1, "
                     "\"refinancedBalance\": -1}"),
         "taxCredit.refinancedBalance: -1: an amount is whole yen from 0 to 99,999,999,999"},
        {"an unknown kind of home",
         withSection("\"taxCredit\": {\"moveIn\": \"2027-04\", \"home\": \"villa\", "
                     "\"performance\": \"zeh\", \"household\": \"general\", \"price\": 1}"),
         "taxCredit.home: \"villa\": takes one of: new, used"},
    };
    // Every case must be refused. The English text is compared only where one is given, and the
    // Japanese text only has to be non-empty.
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.what);
        const ReadPlan read = readPlan(c.bytes);
        ASSERT_FALSE(read.plan);
        if (c.english) {
            EXPECT_EQ(describe(read.problem, Language::English), c.english);
        }
        EXPECT_FALSE(describe(read.problem, Language::Japanese).empty());
    }
}

// The words of the window are Japanese; the schedule's refusals are in the schedule window's own
// words, and in English in the command line's, which name its fields (N, AMOUNT, K, LAST_N).
TEST(PlanFile, SaysWhyInJapanese) {
    // The path counts rows from 0, but the Japanese message counts them from 1: prepayments[2] is
    // the third row, "3行目".
    EXPECT_EQ(describe(readPlan(with("\"after\": 36, \"amount\": 1000000",
                                     "\"after\": 36, \"amount\": -5"))
                           .problem,
                       Language::Japanese),
              "prepayments[2].amount: -5: 繰上げ返済の3行目：金額は1円以上にしてください。");
    // Version 3, and not only 2, gets the newer-Polvenka message, so any version above 1 is
    // treated as newer.
    EXPECT_EQ(
        describe(readPlan(with("\"version\": 1", "\"version\": 3")).problem, Language::Japanese),
        "version: 3: 新しいPolvenkaで保存されたプランです（このPolvenkaが読める形式は"
        "バージョン1までです）");
}

// The recurring rows' engine order is by kind; a refusal still names the row in the file.
TEST(PlanFile, NamesTheRowOfARecurringPrepayment) {
    // The recurring row is the first in the file and is given everyYears 0. Its refusal must still
    // carry the path prepayments[0], using the command line's names K and LAST_N.
    const ReadPlan read =
        readPlan(with("{\"after\": 12, \"amount\": 1000000, \"kind\": \"shorten\"}",
                      "{\"after\": 12, \"amount\": 1000000, \"kind\": "
                      "\"shorten\", \"everyYears\": 0}"));
    ASSERT_FALSE(read.plan);
    EXPECT_EQ(describe(read.problem, Language::English),
              "prepayments[0].everyYears: 0: K must be 1 or more, and LAST_N not before N");
}

// The window's lists, read by their own rules, give the plan's rows back in their order.
TEST(PlanRows, ListRowsReadBackAsTypedValues) {
    // eventRows turns a plan's events into the window's text rows, and entriesOf reads them back,
    // taking the term in months (420 for 35 years) as its second argument. Every round-trip plan
    // must come back with the same prepayments and rate changes.
    for (const auto& [name, plan] : roundTripCases()) {
        SCOPED_TRACE(name);
        const ReadRows rows = entriesOf(eventRows(plan), plan.years * 12);
        ASSERT_TRUE(rows.prepayments) << rows.problem.value;
        EXPECT_EQ(*rows.prepayments, plan.prepayments);
        EXPECT_EQ(rows.rateChanges, plan.rateChanges);
    }
    schedule::EventRows typed;
    // The first row passes even with a comma in its amount, so the refusal falls on the second
    // row. It is reported as row 1, counted from 0, with the field After and the text "x" as
    // typed.
    typed.prepayments.push_back({"12", "1,000,000", PrepaymentKind::LowerPayment, "", "", ""});
    typed.prepayments.push_back({"x", "1", PrepaymentKind::ShortenTerm, "", "", ""});
    const ReadRows refused = entriesOf(typed, 420);
    EXPECT_FALSE(refused.prepayments);
    EXPECT_EQ(refused.problem.row, 1);
    EXPECT_EQ(refused.problem.field, schedule::EventField::After);
    EXPECT_EQ(refused.problem.value, "x");
}

// monthText pads the month to two digits, while readMonth accepts a one-digit month. readMonth
// refuses a three-digit month, a two-digit year, a slash, full-width digits, a trailing space and
// anything outside 1900-01 to 9999-12. Bonus months may be given in either order but must be two
// different months from 1 to 12.
TEST(PlanValues, MonthsAndBonusMonths) {
    EXPECT_EQ(monthText({2027, 4}), "2027-04");
    EXPECT_EQ(readMonth("2027-4"), (schedule::YearMonth{2027, 4}));
    EXPECT_EQ(readMonth("9999-12"), (schedule::YearMonth{9999, 12}));
    for (const char* bad : {"1899-12", "2027-00", "2027-13", "2027/04", "27-04", "2027-004", "",
                            "２０２７-04", "2027-4 "})
        EXPECT_FALSE(readMonth(bad)) << bad;
    EXPECT_TRUE(validBonusMonths({12, 1}));
    EXPECT_FALSE(validBonusMonths({0, 6}));
    EXPECT_FALSE(validBonusMonths({6, 13}));
    EXPECT_FALSE(validBonusMonths({7, 7}));
}

}  // namespace
}  // namespace polvenka::plan

namespace polvenka::plan {
namespace {

// Only a regular file is read, and no more of it than a plan can be.
TEST(PlanFile, ReadsOnlyRegularFilesOfAPlansSize) {
    const std::string folder = testing::TempDir();
    const std::string big = folder + "/big.polvenka";
    {
        // Seeks to 3 << 20 = 3,145,728 and writes one byte, giving a file of 3,145,729 bytes
        // without writing the bytes before it. That size is the one the expected message reports.
        std::FILE* f = std::fopen(big.c_str(), "wb");
        ASSERT_TRUE(f);
        std::fseek(f, 3 << 20, SEEK_SET);
        std::fputc('}', f);
        std::fclose(f);
    }
    // The cases are a path that does not exist, a directory, the endless /dev/zero device and the
    // oversized file. Each must be refused with exactly the English text given.
    const struct {
        std::string path;
        const char* english;
    } cases[] = {
        {folder + "/no such plan.polvenka", "no such file"},
        {folder, "not a regular file"},
        {"/dev/zero", "not a regular file"},
        {big, "the file is too large (3145729 bytes; a plan is at most 1 MiB)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.path);
        const ReadPlan read = readPlanFile(c.path);
        ASSERT_FALSE(read.plan);
        EXPECT_EQ(describe(read.problem, Language::English), c.english);
    }
    // Removes the oversized file so that it does not stay in the temporary folder.
    std::remove(big.c_str());
}

}  // namespace
}  // namespace polvenka::plan

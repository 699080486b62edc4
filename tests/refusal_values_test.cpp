// Refusals as values: the rate parser's reason, the event rows' list, row, field, rule and value,
// each rendered in the window's Japanese and the command line's English.
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "core/rate.h"
#include "pages/loan_page.h"
#include "schedule/event_rows.h"
#include "schedule/repayment_schedule.h"
#include "schedule/text/event_problem_text.h"

using namespace polvenka;
using namespace polvenka::schedule;

namespace {

// ---- The rate parser ----

struct RateCase {
    const char* name;
    const char* text;
    RateProblem problem;
    std::int64_t units;  // with no problem: 10^7 units a percent
    friend void PrintTo(const RateCase& c, std::ostream* os) { *os << c.name; }
};

class RateReadings : public testing::TestWithParam<RateCase> {};

TEST_P(RateReadings, ARateOrWhyNot) {
    const RateCase& c = GetParam();
    const RateReading r = parseRate(c.text);
    EXPECT_EQ(r.problem, c.problem);
    EXPECT_EQ(r.rate.has_value(), c.problem == RateProblem::None);
    if (r.rate) {
        EXPECT_EQ(r.rate->units(), c.units);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, RateReadings,
    testing::Values(
        RateCase{"Plain", "2.5", RateProblem::None, 25'000'000},
        RateCase{"Hundred", "100", RateProblem::None, 1'000'000'000},
        RateCase{"HundredWithZeros", "100.0000000", RateProblem::None, 1'000'000'000},
        RateCase{"SeventhDecimal", "0.0000001", RateProblem::None, 1},
        RateCase{"ZerosBeyondTheSeventh", "0.12345670000", RateProblem::None, 1'234'567},
        // The rate box's own rule: a comma before the point is grouping.
        RateCase{"CommaAsGrouping", "1,5", RateProblem::None, 150'000'000},
        RateCase{"Empty", "", RateProblem::Empty, 0},
        RateCase{"Letters", "2%", RateProblem::NotANumber, 0},
        RateCase{"TwoPoints", "1.2.3", RateProblem::NotANumber, 0},
        RateCase{"PointAlone", ".", RateProblem::NotANumber, 0},
        RateCase{"MinusAlone", "-", RateProblem::NotANumber, 0},
        RateCase{"TwoMinuses", "--1", RateProblem::NotANumber, 0},
        RateCase{"Negative", "-1", RateProblem::Negative, 0},
        RateCase{"NegativeFraction", "-0.5", RateProblem::Negative, 0},
        RateCase{"AboveHundredByAFraction", "100.01", RateProblem::AboveHundred, 0},
        RateCase{"AboveHundredBeyondTheSeventh", "100.00000001", RateProblem::AboveHundred, 0},
        RateCase{"AboveHundred", "101", RateProblem::AboveHundred, 0},
        RateCase{"FarAboveAnyInteger", "123456789012345678901234567890", RateProblem::AboveHundred,
                 0},
        RateCase{"EighthDecimal", "0.00000001", RateProblem::TooManyDecimals, 0},
        RateCase{"TenthDecimal", "0.0000000001", RateProblem::TooManyDecimals, 0}),
    [](const testing::TestParamInfo<RateCase>& info) { return std::string(info.param.name); });

TEST(RateProblemWords, EachProblemInBothLanguagesWithTheValue) {
    struct Case {
        RateProblem problem;
        const char* text;
        const char* english;
        const char* japanese;
    };
    for (const Case& c : {
             Case{RateProblem::Empty, "", "--rate is empty", "--rate が空です"},
             Case{RateProblem::NotANumber, "2%", "--rate is not a number: 2%",
                  "--rate が数として読めません: 2%"},
             Case{RateProblem::Negative, "-1", "--rate is below 0 percent: -1",
                  "--rate が0%未満です: -1"},
             Case{RateProblem::AboveHundred, "101", "--rate is above 100 percent: 101",
                  "--rate が100%を超えています: 101"},
             Case{RateProblem::TooManyDecimals, "0.00000001",
                  "--rate has more than 7 decimals: 0.00000001",
                  "--rate の小数が7桁を超えています: 0.00000001"},
         }) {
        EXPECT_EQ(parseRate(c.text).problem, c.problem) << c.text;
        EXPECT_EQ(rateProblemEnglish("--rate", c.problem, c.text), c.english);
        EXPECT_EQ(rateProblemJapanese("--rate", c.problem, c.text), c.japanese);
    }
}

// ---- The event rows ----

Plan planOf(const char* money, const char* bonus) {
    const LoanFields f{money, bonus, "35", "1.5", "", "", ""};
    return schedule::planOf(*LoanPage::calculate(f).quote);
}

using Kind = PrepaymentKind;

struct RowsCase {
    const char* name;
    std::vector<PrepaymentRow> prepayments;
    std::vector<RateRow> rates;
    EventProblem expected;
    const char* english;
    const char* japanese;
    friend void PrintTo(const RowsCase& c, std::ostream* os) { *os << c.name; }
};

class EventProblems : public testing::TestWithParam<RowsCase> {};

// The rows read, then given to the engine as the window and the command line give them: the
// first problem met, as a value, and its words.
TEST_P(EventProblems, NameTheRowFieldRuleAndValue) {
    const RowsCase& c = GetParam();
    EventRows rows;
    rows.prepayments = c.prepayments;
    rows.rateChanges = c.rates;
    const ReadEvents read = readEvents(rows, 420);
    EventProblem problem = read.problem;
    if (read.events) {
        // 30,000,000 yen, 10,000,000 of it a bonus part, 35 years at 1.5 %.
        const Outcome outcome =
            simulate(planOf("30,000,000", "10,000,000"), {{2027, 1}, {6, 12}}, *read.events);
        ASSERT_FALSE(outcome.schedule) << "the engine took the rows";
        problem = eventProblem(outcome.problem, read, rows);
    }
    EXPECT_EQ(problem.list, c.expected.list);
    EXPECT_EQ(problem.row, c.expected.row);
    EXPECT_EQ(problem.field, c.expected.field);
    EXPECT_EQ(problem.rule, c.expected.rule);
    EXPECT_EQ(problem.rateProblem, c.expected.rateProblem);
    EXPECT_EQ(problem.engine, c.expected.engine);
    EXPECT_EQ(problem.value, c.expected.value);
    EXPECT_EQ(problem.occurrence, c.expected.occurrence);
    EXPECT_EQ(eventProblemEnglish(problem), c.english);
    EXPECT_EQ(eventProblemJapanese(problem), c.japanese);
}

const PrepaymentRow kGood{"12", "1,000,000", Kind::ShortenTerm, "", "", ""};

PrepaymentRow with(PrepaymentRow row, std::string PrepaymentRow::*field, const char* text) {
    row.*field = text;
    return row;
}

PrepaymentRow recurring(const char* every, const char* after, const char* last) {
    return {after, "1,000", Kind::LowerPayment, "", every, last};
}

constexpr auto P = EventList::Prepayments;
constexpr auto R = EventList::RateChanges;
using F = EventField;
using Rule = EventRule;
using E = Problem::Kind;

EventProblem reading(EventList list, int row, EventField field, EventRule rule, const char* value,
                     RateProblem rate = RateProblem::None) {
    return {list, row, field, rule, rate, E::None, value, 0};
}
EventProblem engine(EventList list, int row, EventField field, E kind, const char* value,
                    int occurrence = 0) {
    return {list, row, field, Rule::Engine, RateProblem::None, kind, value, occurrence};
}

INSTANTIATE_TEST_SUITE_P(
    Reading, EventProblems,
    testing::Values(
        RowsCase{"InstalmentNotAWholeNumber",
                 {kGood, with(kGood, &PrepaymentRow::after, "12.5")},
                 {},
                 reading(P, 1, F::After, Rule::NotWholeNumber, "12.5"),
                 "N is not a whole number: 12.5",
                 "繰上げ返済の2行目：回を整数で入力してください。"},
        RowsCase{"AmountNotWholeYen",
                 {with(kGood, &PrepaymentRow::amount, "1000.5")},
                 {},
                 reading(P, 0, F::Amount, Rule::NotWholeYen, "1000.5"),
                 "AMOUNT is not an amount of whole yen: 1000.5",
                 "繰上げ返済の1行目：金額を円単位の数で入力してください。"},
        RowsCase{"BonusShareNotWholeYen",
                 {{"12", "1,000,000", Kind::LowerPayment, "x", "", ""}},
                 {},
                 reading(P, 0, F::ToBonus, Rule::NotWholeYen, "x"),
                 "BONUS_SHARE is not an amount of whole yen: x",
                 "繰上げ返済の1行目：賞与分へ充てる額を円単位の数で入力してください。"},
        RowsCase{"IntervalNotAWholeNumber",
                 {recurring("1.5", "12", "")},
                 {},
                 reading(P, 0, F::EveryYears, Rule::NotWholeNumber, "1.5"),
                 "K is not a whole number: 1.5",
                 "繰上げ返済の1行目：何年ごとを整数で入力してください。"},
        RowsCase{"LastNotAWholeNumber",
                 {recurring("1", "12", "end")},
                 {},
                 reading(P, 0, F::Last, Rule::NotWholeNumber, "end"),
                 "LAST_N is not a whole number: end",
                 "繰上げ返済の1行目：終了を整数で入力してください。"},
        RowsCase{"RateInstalmentEmpty",
                 {},
                 {{"", "1"}},
                 reading(R, 0, F::From, Rule::NotWholeNumber, ""),
                 "N is not a whole number: ",
                 "金利の1行目：回を整数で入力してください。"},
        RowsCase{"RateAboveHundred",
                 {},
                 {{"13", "1"}, {"25", "100.001"}},
                 reading(R, 1, F::Rate, Rule::NotARate, "100.001", RateProblem::AboveHundred),
                 "PERCENT is above 100 percent: 100.001",
                 "金利の2行目：年利率は0〜100の数で入力してください（%）。"},
        RowsCase{"RateWithTooManyDecimals",
                 {},
                 {{"13", "0.00000001"}},
                 reading(R, 0, F::Rate, Rule::NotARate, "0.00000001", RateProblem::TooManyDecimals),
                 "PERCENT has more than 7 decimals: 0.00000001",
                 "金利の1行目：年利率は小数第7位までで入力してください（%）。"},
        // The prepayments are read before the rate rows.
        RowsCase{"FirstFaultyRowFirst",
                 {kGood, with(kGood, &PrepaymentRow::amount, "")},
                 {{"x", "1"}},
                 reading(P, 1, F::Amount, Rule::NotWholeYen, ""),
                 "AMOUNT is not an amount of whole yen: ",
                 "繰上げ返済の2行目：金額を円単位の数で入力してください。"}),
    [](const testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

INSTANTIATE_TEST_SUITE_P(
    Engine, EventProblems,
    testing::Values(
        RowsCase{"AmountZero",
                 {kGood, with(kGood, &PrepaymentRow::amount, "0")},
                 {},
                 engine(P, 1, F::Amount, E::PrepaymentAmount, "0"),
                 "AMOUNT must be 1 yen or more",
                 "繰上げ返済の2行目：金額は1円以上にしてください。"},
        RowsCase{"AfterTheLastInstalment",
                 {with(kGood, &PrepaymentRow::after, "421")},
                 {},
                 engine(P, 0, F::After, E::PrepaymentDate, "421"),
                 "N is before the first monthly instalment or after the last, or the loan is "
                 "repaid by then",
                 "繰上げ返済の1行目：回が初回より前か、最終回（完済）より後です。"},
        // A negative instalment is a whole number before the first, not a text that is none.
        RowsCase{"NegativeInstalment",
                 {with(kGood, &PrepaymentRow::after, "-5")},
                 {},
                 engine(P, 0, F::After, E::PrepaymentDate, "-5"),
                 "N is before the first monthly instalment or after the last, or the loan is "
                 "repaid by then",
                 "繰上げ返済の1行目：回が初回より前か、最終回（完済）より後です。"},
        RowsCase{"ShortenTooSmall",
                 {with(kGood, &PrepaymentRow::amount, "100")},
                 {},
                 engine(P, 0, F::Amount, E::PrepaymentTooSmall, "100"),
                 "shorten needs at least the next instalment's principal (with a bonus part, the "
                 "next half-year's)",
                 "繰上げ返済の1行目：期間短縮型には、次の回（賞与併用では半年分）の元金以上の金額"
                 "が必要です。"},
        RowsCase{"BonusShareAboveTheAmount",
                 {{"12", "1,000", Kind::LowerPayment, "1,001", "", ""}},
                 {},
                 engine(P, 0, F::ToBonus, E::BonusShare, "1,001"),
                 "BONUS_SHARE is more than AMOUNT or than the bonus part's balance",
                 "繰上げ返済の1行目：賞与分へ充てる額が、金額か賞与分の残高を超えています。"},
        RowsCase{"MonthlyShareAboveTheBalance",
                 {{"12", "25,000,000", Kind::LowerPayment, "", "", ""}},
                 {},
                 engine(P, 0, F::Amount, E::MonthlyShare, "25,000,000"),
                 "AMOUNT less BONUS_SHARE is more than the monthly part's balance",
                 "繰上げ返済の1行目：毎月分へ充てる額が、毎月分の残高を超えています。"},
        // The recurring row is the list's second, though the engine counts one-off rows first.
        RowsCase{"RecurringWithoutAnInterval",
                 {recurring("0", "12", ""), kGood},
                 {},
                 engine(P, 0, F::EveryYears, E::Recurring, "0"),
                 "K must be 1 or more, and LAST_N not before N",
                 "繰上げ返済の1行目：何年ごとは1以上、終了は開始の回より後にしてください。"},
        RowsCase{"RecurringEndingBeforeItStarts",
                 {kGood, recurring("1", "24", "12")},
                 {},
                 engine(P, 1, F::Last, E::Recurring, "12"),
                 "K must be 1 or more, and LAST_N not before N",
                 "繰上げ返済の2行目：何年ごとは1以上、終了は開始の回より後にしてください。"},
        // 8 % from instalment 13: the next instalment's interest is more than its payment.
        RowsCase{"ShortenWhileTheNextInstalmentRepaysNoPrincipal",
                 {with(kGood, &PrepaymentRow::after, "24")},
                 {{"13", "8"}},
                 engine(P, 0, F::After, E::NoPrincipal, "24"),
                 "shorten cannot remove the next instalment, which repays no principal (its "
                 "interest is not covered); use reduce or a later N",
                 "繰上げ返済の1行目：次の回は返済額が利息に満たず元金を返済しないため、期間短縮型"
                 "では減らせません。返済額軽減型にするか、後の回にしてください。"},
        // A recurring row's occurrence is named: the instalment it follows.
        RowsCase{"RecurringOccurrenceAboveTheMonthlyBalance",
                 {{"12", "25,000,000", Kind::LowerPayment, "", "1", ""}},
                 {},
                 engine(P, 0, F::Amount, E::MonthlyShare, "25,000,000", 12),
                 "the one after instalment 12: AMOUNT less BONUS_SHARE is more than the monthly "
                 "part's balance",
                 "繰上げ返済の1行目（12回の後の分）：毎月分へ充てる額が、毎月分の残高を超えていま"
                 "す。"},
        RowsCase{"RateBeforeTheFirstInstalment",
                 {},
                 {{"0", "2"}},
                 engine(R, 0, F::From, E::RateDate, "0"),
                 "N is before the first monthly instalment or after the last",
                 "金利の1行目：回は初回から最終回までにしてください。"},
        RowsCase{"RatesAtTheSameInstalment",
                 {},
                 {{"61", "2"}, {"121", "3"}, {"61", "2.5"}},
                 engine(R, 2, F::From, E::RateTwice, "61"),
                 "another --rate-change is at the same instalment",
                 "金利の3行目：同じ回の金利変更がほかの行にもあります。"}),
    [](const testing::TestParamInfo<RowsCase>& info) { return std::string(info.param.name); });

// The refusals of no row: the loan's own dates, term and amounts.
TEST(EventProblemWords, ProblemsOfNoRowInBothLanguages) {
    struct Case {
        Problem::Kind kind;
        const char* english;
        const char* japanese;
    };
    for (const Case& c : {
             Case{E::Dates, "the bonus months are not two different months from 1 to 12",
                  "賞与月は1月〜12月の異なる2つの月にしてください。"},
             Case{E::Term, "the term is not 1 to 99 years", "期間は1年〜99年です。"},
             Case{E::OutOfRange, "a result is beyond the amounts the program can hold",
                  "金額が大きすぎて計算できません。"},
         }) {
        const EventProblem p = eventProblem({c.kind, 0}, ReadEvents{}, EventRows{});
        EXPECT_EQ(p.list, EventList::None);
        EXPECT_EQ(p.row, -1);
        EXPECT_EQ(eventProblemEnglish(p), c.english);
        EXPECT_EQ(eventProblemJapanese(p), c.japanese);
    }
}

}  // namespace

// Schedules of accepted page results: every accepted result has a schedule, and every schedule
// ties out: balances end at 0, principals add up to the loan, interest follows the rounding rule;
// with random rate changes, prepayments and choices too.
#include <fuzzer/FuzzedDataProvider.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>

#include "core/number_format.h"
#include "pages/loan_page.h"
#include "pages/repayment_page.h"
#include "schedule/repayment_schedule.h"
#include "schedule/schedule_comparison.h"
#include "tests/fuzz/fuzz_check.h"

using namespace polvenka;
using namespace polvenka::schedule;

namespace {

// An amount box's text: up to eleven digits, regrouped as the box shows them; sometimes empty.
std::string amountText(FuzzedDataProvider& in, std::int64_t largest) {
    if (in.ConsumeIntegralInRange(0, 7) == 0) return "";
    const std::int64_t yen = in.ConsumeIntegralInRange<std::int64_t>(0, largest);
    return formatNumber(Money::fromRaw(yen * Money::kScale), NumberPattern::Amount);
}

std::string yearsText(FuzzedDataProvider& in) {
    return std::to_string(in.ConsumeIntegralInRange(1, 99));
}

// A rate box's text: up to three integer digits and up to five decimals, 100 % and a little more.
std::string rateText(FuzzedDataProvider& in) {
    const int places = in.ConsumeIntegralInRange(0, 5);
    int scale = 1;
    for (int i = 0; i < places; ++i) scale *= 10;
    const int units = in.ConsumeIntegralInRange(0, 100 * scale + 1);
    std::string text = std::to_string(units / scale);
    if (places > 0) {
        std::string decimals = std::to_string(units % scale);
        text +=
            '.' + std::string(static_cast<std::size_t>(places) - decimals.size(), '0') + decimals;
    }
    return text;
}

const Instalment* lastOf(const Schedule& s, Series kind) {
    for (auto r = s.rows.rbegin(); r != s.rows.rend(); ++r)
        if (r->series == kind) return &*r;
    return nullptr;
}

void checkSeries(const Schedule& s, Series kind, Money principal, Money payment, int perYear) {
    Money balance = principal, principals;
    int count = 0;
    const Instalment* last = nullptr;
    for (const Instalment& r : s.rows) {
        if (r.series != kind) continue;
        ++count;
        FUZZ_CHECK(r.number == count);
        // A half-year's interest at bonus times, but for the months since the loan was made
        // before the first bonus instalment when those are fewer.
        const int months = perYear == 12 ? 1 : count == 1 ? std::min(r.monthIndex + 1, 6) : 6;
        const __int128 exact = __int128{balance.raw()} * s.plan.rate.units() * months;
        const __int128 perYen = __int128{12} * Money::kScale * Rate::kScale;
        FUZZ_CHECK(r.interest.raw() == static_cast<std::int64_t>(exact / perYen) * Money::kScale);
        FUZZ_CHECK(add(r.principal, r.interest) == r.payment);
        FUZZ_CHECK(r.payment <= *add(balance, r.interest));
        if (last) FUZZ_CHECK(last->payment == payment || last->balance == Money());
        balance = *subtract(balance, r.principal);
        FUZZ_CHECK(r.balance == balance);
        principals = *add(principals, r.principal);
        last = &r;
    }
    if (count == 0) return;
    // The term's instalments, fewer only where one repays the balance early (then the last).
    FUZZ_CHECK(count <= s.plan.years * perYear);
    FUZZ_CHECK(balance == Money());
    FUZZ_CHECK(principals == principal);
}

// Random rate changes, prepayments and choices: a schedule drawn up with them still ends at 0 with
// nothing unpaid, its principals add up to the loan and every row adds up; without rate changes,
// shortening the term never costs interest. Refused ones say why.
void checkWithEvents(const Plan& plan, const Dates& dates, const Schedule& plain,
                     FuzzedDataProvider& in) {
    const int months = plan.years * 12;
    const Money loan = *add(plan.monthlyPrincipal, plan.bonusPrincipal);
    Events e;
    e.method = in.ConsumeBool() ? Method::Level : Method::EqualPrincipal;
    e.paymentRules = in.ConsumeBool() ? PaymentRules::FiveYearsAnd125Percent : PaymentRules::None;
    e.unpaidInterest = in.ConsumeBool() ? UnpaidInterest::WithLastInstalment
                                        : UnpaidInterest::FirstFromLaterInstalments;
    for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; --n)
        e.rateChanges.push_back(
            {in.ConsumeIntegralInRange(0, months + 1),
             *Rate::fromUnits(in.ConsumeIntegralInRange<std::int64_t>(0, Rate::kScale / 5))});
    const auto prepayment = [&] {
        const std::int64_t yen =
            in.ConsumeIntegralInRange<std::int64_t>(-1, loan.raw() / 10000 + 1);
        const std::int64_t toBonus =
            in.ConsumeIntegralInRange<std::int64_t>(0, plan.bonusPrincipal.raw() / 10000);
        return Prepayment{
            in.ConsumeIntegralInRange(0, months + 1), Money::fromRaw(yen * Money::kScale),
            in.ConsumeBool() ? PrepaymentKind::ShortenTerm : PrepaymentKind::LowerPayment,
            Money::fromRaw(toBonus * Money::kScale)};
    };
    for (int n = in.ConsumeIntegralInRange(0, 3); n > 0; --n) e.prepayments.push_back(prepayment());
    if (in.ConsumeBool()) {
        const int every = in.ConsumeIntegralInRange(0, 10);
        Prepayment p = prepayment();
        p.everyYears = every;
        p.last = in.ConsumeIntegralInRange(0, months);
        e.prepayments.push_back(p);
    }
    const Outcome o = simulate(plan, dates, e);
    FUZZ_CHECK(o.schedule.has_value() == (o.problem.kind == Problem::Kind::None));
    if (!o.schedule) return;
    const Schedule& s = *o.schedule;
    Money principals, interest, payments;
    for (const Instalment& r : s.rows) {
        FUZZ_CHECK(add(r.principal, r.interest) == r.payment);
        FUZZ_CHECK(r.principal >= Money() && r.interest >= Money());
        principals = *add(principals, r.principal);
        interest = *add(interest, r.interest);
        payments = *add(payments, r.payment);
    }
    FUZZ_CHECK(principals == loan);
    FUZZ_CHECK(s.all.principal == loan && s.all.interest == interest && s.all.payment == payments);
    FUZZ_CHECK(s.rows.empty() || s.rows.back().totalBalance == Money());
    for (const Instalment* last : {lastOf(s, Series::Monthly), lastOf(s, Series::Bonus)})
        FUZZ_CHECK(!last || last->unpaidInterest == Money() ||
                   s.rows.back().series == Series::Prepayment);
    // No instalment after the balance is 0: a series ends with the row that repays it, and no
    // row follows one that repays the loan.
    bool monthlyOver = false, bonusOver = false, loanOver = false;
    for (const Instalment& r : s.rows) {
        FUZZ_CHECK(!loanOver);
        if (r.series == Series::Monthly) {
            FUZZ_CHECK(!monthlyOver);
            monthlyOver = r.balance == Money();
        } else if (r.series == Series::Bonus) {
            FUZZ_CHECK(!bonusOver);
            bonusOver = r.balance == Money();
        } else {
            monthlyOver = monthlyOver || r.repaysMonthly;
            bonusOver = bonusOver || r.repaysBonus;
        }
        loanOver = r.totalBalance == Money();
    }
    // A prepayment never raises the interest, of either kind. With level payments, a rate
    // change means a revision rounded down after it, whose yen can cost more than a small
    // prepayment saves where the payment hardly exceeds the interest (a high rate over a long
    // term): there the rule makes no promise.
    if (!e.prepayments.empty() && (e.rateChanges.empty() || e.method == Method::EqualPrincipal)) {
        const Outcome without = simulate(plan, dates, withoutPrepayments(e));
        FUZZ_CHECK(without.schedule.has_value());
        if (without.schedule) FUZZ_CHECK(s.all.interest <= without.schedule->all.interest);
    }
    if (e.prepayments.empty() && e.rateChanges.empty() && e.method == Method::Level)
        FUZZ_CHECK(s.all.interest == plain.all.interest);
}

void checkSchedule(const Plan& plan, FuzzedDataProvider& in) {
    const int first = in.ConsumeIntegralInRange(0, 13), second = in.ConsumeIntegralInRange(0, 13);
    const Dates dates{{in.ConsumeIntegralInRange(1900, 9999), in.ConsumeIntegralInRange(1, 12)},
                      {first, second}};
    const std::optional<Schedule> s = build(plan, dates);
    const bool monthsValid =
        first >= 1 && first <= 12 && second >= 1 && second <= 12 && first != second;
    FUZZ_CHECK(s.has_value() == monthsValid);
    if (!s) return;
    checkSeries(*s, Series::Monthly, plan.monthlyPrincipal, plan.monthlyPayment, 12);
    checkSeries(*s, Series::Bonus, plan.bonusPrincipal, plan.bonusPayment, 2);
    FUZZ_CHECK(s->all.principal == *add(plan.monthlyPrincipal, plan.bonusPrincipal));
    FUZZ_CHECK(s->all.payment == *add(s->monthly.payment, s->bonus.payment));
    FUZZ_CHECK(s->difference == *subtract(s->all.payment, plan.pageTotal));
    FUZZ_CHECK(s->rows.empty() || s->rows.back().totalBalance == Money());
    checkWithEvents(plan, dates, *s, in);
}

// Runs the page on fuzzed entries; every accepted result is a quote whose texts are those shown,
// and its schedule ties out.
template <typename Fields, typename Page>
void judge(Fields fields, std::string Fields::*first, std::string Fields::*second,
           std::string Fields::*third, FuzzedDataProvider& in) {
    int alerts = 0;
    const std::optional<Quote> quote = Page([&alerts] { ++alerts; }).execute(fields);
    FUZZ_CHECK(quote.has_value() == (alerts == 0));
    if (!quote) return;
    FUZZ_CHECK(shownTexts(*quote) == (std::array{fields.*first, fields.*second, fields.*third}));
    checkSchedule(planOf(*quote), in);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool()) {
        LoanFields f{amountText(in, 99'999'999'999),
                     amountText(in, 99'999'999'999),
                     yearsText(in),
                     rateText(in),
                     "",
                     "",
                     ""};
        judge<LoanFields, LoanPage>(f, &LoanFields::hensaigaku, &LoanFields::hensaigakuB,
                                    &LoanFields::hensaigakuS, in);
    } else {
        RepaymentFields f{amountText(in, 833'333'334),
                          amountText(in, 5'000'000'001),
                          yearsText(in),
                          rateText(in),
                          "",
                          "",
                          ""};
        judge<RepaymentFields, RepaymentPage>(f, &RepaymentFields::hensaigaku3,
                                              &RepaymentFields::hensaigakuB3,
                                              &RepaymentFields::hensaigakuS3, in);
    }
    return 0;
}

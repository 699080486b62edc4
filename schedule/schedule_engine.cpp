#include "schedule/schedule_engine.h"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <vector>

#include "core/level_payment.h"

namespace polvenka::schedule {

namespace {

// Whole yen. Every amount of a schedule is one, and the engine works on plain integers; the
// totals are checked, interest products go through 128 bits when 64 would not hold them.
using Yen = std::int64_t;

constexpr std::int64_t kYen = Money::kScale;

Money money(Yen y) { return Money::fromRaw(y * kYen); }
Yen wholeYen(Money m) { return m.raw() / kYen; }

// balance * rate * months / 12, rounded down to the yen: a month's interest for months = 1,
// a half-year's (rate / 2) for months = 6.
Yen interestFor(Yen balance, Rate rate, int months) {
    std::int64_t product = 0;
    // yen * rate units fits 64 bits for the balances of usual loans, and avoids a 128-bit
    // division in the loop that runs a thousand times.
    if (!__builtin_mul_overflow(balance, rate.units() * months, &product))
        return product / (12 * Rate::kScale);
    return static_cast<Yen>(__int128{balance} * rate.units() * months / (12 * Rate::kScale));
}

// One series of instalments: the monthly part or the bonus part.
struct Part {
    Series series = Series::Monthly;
    int perYear = 12;
    Yen balance = 0;
    // Level: the payment. Equal principal: the principal of each instalment.
    Yen payment = 0;
    Yen extraPrincipal = 0;  // equal principal: the yen left over, paid with the next instalment
    int left = 0;            // instalments still to pay
    int paid = 0;
    Yen unpaid = 0;  // 未払利息 carried
    // The payment rules' memory: the rate of the last revision, whether it was capped.
    Rate revisedAt;
    bool capped = false;
    bool operator==(const Part&) const = default;
};

// Where the walk stands: what a projection copies.
struct State {
    Part monthly;
    Part bonus;
    Rate rate;  // in force
    std::size_t nextChange = 0;
    bool failed = false;  // an amount out of range
    bool operator==(const State&) const = default;
};

struct Removal {
    Yen monthlyPrincipal = 0;
    Yen bonusPrincipal = 0;
    Yen interest = 0;
    int monthly = 0;  // instalments removed
    int bonus = 0;
};

class Engine {
  public:
    Engine(const Plan& plan, const Dates& dates, const Events& events)
        : plan_(plan),
          dates_(dates),
          events_(events),
          months_(plan.months > 0 ? plan.months : plan.years * 12) {}

    Outcome run();

  private:
    Problem check(std::vector<RateChange>& changes) const;
    void setUp(State& st) const;
    // The same, looked up: every walk asks it of every month.
    bool bonusMonthAt(int monthIndex) const {
        const auto i = static_cast<std::size_t>(monthIndex);
        return i < bonusMonths_.size() ? bonusMonths_[i] != 0 : isBonusMonth(monthIndex);
    }
    bool isBonusMonth(int monthIndex) const {
        // The calendar month, 1 to 12, of monthIndex months after the start month.
        const int m = (dates_.start.month - 1 + monthIndex) % 12 + 1;
        return m == dates_.bonusMonths[0] || m == dates_.bonusMonths[1];
    }
    // The instalments of one month, each handed to sink.
    template <typename Sink>
    void payMonth(State& st, int monthIndex, Sink&& sink) const;
    // Inlined into each walk, so that a walk that reads only the interest builds no more of a row.
    [[gnu::always_inline]] inline Instalment pay(State& st, Part& part, int monthIndex,
                                                 int interestMonths, bool review) const;
    void revise(State& st, Part& part, bool cap) const;
    Problem::Kind prepay(State& st, const Prepayment& p, int monthIndex, Instalment& row) const;
    Problem::Kind shorten(State& st, Yen amount, int monthIndex, Removal& removal) const;
    void lowerPayment(State& st, Part& part, int monthIndex, const State& before) const;
    struct ToCome {
        Yen interest = 0;
        int lastMonth = 0;  // the month index of the last instalment
    };
    // The instalments after monthIndex, with no more prepayments; the walk stops once their
    // interest is above stopAbove.
    ToCome toCome(State st, int monthIndex, Yen stopAbove = std::numeric_limits<Yen>::max()) const;
    Yen interestToCome(const State& st, int monthIndex) const {
        return toCome(st, monthIndex).interest;
    }
    bool costsMore(const State& st, int monthIndex, Yen limit) const {
        return toCome(st, monthIndex, limit).interest > limit;
    }
    void place(Instalment row);

    // Walks to the end with no more prepayments, kept at the months after which prepayments
    // are made: what follows a state depends on that state and its month alone, so the state
    // before a prepayment, one that the walk after the previous prepayment passed through, is
    // answered from that walk without walking again.
    struct Walk {
        int from = -1;  // the month index the walk started after; -1 for none
        State start;
        Yen interest = 0;  // to the end
        int lastMonth = 0;
        struct Passed {
            State state;   // after the month's instalments
            Yen interest;  // paid up to and including the month
        };
        std::vector<Passed> passed;  // at askedAfter_[first], askedAfter_[first + 1], …
        std::size_t first = 0;
    };
    mutable std::array<Walk, 16> walks_;
    mutable std::size_t nextWalk_ = 0;
    std::vector<int> askedAfter_;  // the month indexes with prepayments after them, ascending
    std::vector<std::uint8_t> bonusMonths_;  // by month index, once the dates are checked

    const Plan& plan_;
    const Dates& dates_;
    const Events& events_;
    const int months_;
    std::vector<RateChange> changes_;
    Schedule s_;
    State now_;
};

Problem Engine::check(std::vector<RateChange>& changes) const {
    const auto [first, second] = dates_.bonusMonths;
    if (first < 1 || first > 12 || second < 1 || second > 12 || first == second ||
        dates_.start.month < 1 || dates_.start.month > 12)
        return {Problem::Kind::Dates, 0};
    if (plan_.years < 1 || plan_.years > 99) return {Problem::Kind::Term, 0};
    if (plan_.months < 0 || plan_.months > plan_.years * 12 ||
        (plan_.months > 0 && plan_.bonusPrincipal != Money()))
        return {Problem::Kind::Term, 0};
    for (std::size_t i = 0; i < events_.rateChanges.size(); ++i) {
        const RateChange& c = events_.rateChanges[i];
        if (c.from < 1 || c.from > months_) return {Problem::Kind::RateDate, static_cast<int>(i)};
        for (std::size_t j = 0; j < i; ++j)
            if (events_.rateChanges[j].from == c.from)
                return {Problem::Kind::RateTwice, static_cast<int>(i)};
    }
    changes = events_.rateChanges;
    std::sort(changes.begin(), changes.end(),
              [](const RateChange& a, const RateChange& b) { return a.from < b.from; });
    for (std::size_t i = 0; i < events_.prepayments.size(); ++i) {
        const Prepayment& p = events_.prepayments[i];
        const int last = p.last == 0 ? months_ : p.last;
        if (p.recurring() && (p.everyYears < 1 || last < p.after))
            return {Problem::Kind::Recurring, static_cast<int>(i)};
    }
    return {};
}

void Engine::setUp(State& st) const {
    const bool level = events_.method == Method::Level;
    auto start = [&](Part& p, Series series, int perYear, Money principal, Money payment) {
        p.series = series;
        p.perYear = perYear;
        p.balance = wholeYen(principal);
        p.revisedAt = plan_.rate;
        // A part with neither principal nor payment has no instalments.
        if (principal == Money() && payment == Money()) return;
        p.left = perYear == 12 ? months_ : plan_.years * perYear;
        if (level && events_.paymentRounding == PaymentRounding::Down) {
            // 切り捨て: the exact level payment rounded down; the last instalment settles the
            // rest.
            const std::optional<Money> down =
                levelInstalmentDown(principal, plan_.rate, perYear, p.left);
            if (!down) st.failed = true;
            p.payment = down ? wholeYen(*down) : 0;
        } else if (level) {
            p.payment = wholeYen(payment);
        } else {
            // 元金均等: the principal over the instalments, rounded down; the yen left over go
            // with the first instalment.
            p.payment = p.balance / p.left;
            p.extraPrincipal = p.balance - p.payment * p.left;
        }
    };
    start(st.monthly, Series::Monthly, 12, plan_.monthlyPrincipal, plan_.monthlyPayment);
    start(st.bonus, Series::Bonus, 2, plan_.bonusPrincipal, plan_.bonusPayment);
    st.rate = plan_.rate;
}

// The level payment of the balance over the instalments left at the rate in force, its exact
// value rounded down to the yen; with the 125 % rule no more than 1.25 times the payment before,
// rounded down.
void Engine::revise(State& st, Part& part, bool cap) const {
    const std::optional<Money> level =
        levelInstalmentDown(money(part.balance), st.rate, part.perYear, part.left);
    if (!level) {
        st.failed = true;
        return;
    }
    Yen payment = level->raw() / kYen;
    const Yen ceiling = part.payment + part.payment / 4;  // floor(1.25 * payment)
    part.capped = cap && payment > ceiling;
    if (part.capped) payment = ceiling;
    part.payment = payment;
    part.revisedAt = st.rate;
}

inline Instalment Engine::pay(State& st, Part& part, int monthIndex, int interestMonths,
                              bool review) const {
    Instalment row;
    row.series = part.series;
    row.number = ++part.paid;
    row.monthIndex = monthIndex;
    row.rate = st.rate;
    if (events_.method == Method::Level && part.left > 1) {
        if (events_.paymentRules == PaymentRules::FiveYearsAnd125Percent) {
            // 5年ルール: the payment is reviewed every five years only, and then only when the
            // rate has changed since the last revision or that revision was capped.
            if (review && (st.rate != part.revisedAt || part.capped)) {
                revise(st, part, true);
                row.revised = true;
            }
        } else if (st.rate != part.revisedAt) {
            // Without the rules: recomputed at every rate change, without a cap.
            revise(st, part, false);
            row.revised = true;
        }
    }

    const Yen interest = interestFor(part.balance, st.rate, interestMonths);
    Yen principal = 0;
    Yen interestPaid = 0;
    if (part.left == 1) {
        // The last instalment settles the balance and every unpaid interest.
        principal = part.balance;
        interestPaid = interest + part.unpaid;
        part.unpaid = 0;
    } else if (events_.method == Method::EqualPrincipal) {
        principal = std::min(part.payment + part.extraPrincipal, part.balance);
        part.extraPrincipal = 0;
        interestPaid = interest;
    } else {
        Yen available = part.payment;
        if (events_.unpaidInterest == UnpaidInterest::FirstFromLaterInstalments) {
            const Yen settled = std::min(part.unpaid, available);
            part.unpaid -= settled;
            available -= settled;
            interestPaid = settled;
        }
        if (interest >= available) {
            // 未払利息: the whole payment is interest and the rest of it is carried, without
            // interest of its own.
            interestPaid += available;
            part.unpaid += interest - available;
        } else {
            interestPaid += interest;
            // None pays more than is owed: a tiny loan, its payment rounded up, is paid off
            // early and pays nothing more.
            principal = std::min(available - interest, part.balance);
        }
    }
    part.balance -= principal;
    --part.left;
    if (part.balance == 0 && part.left > 0) {
        // Repaid before its term: this instalment is the series' last, settling its unpaid
        // interest, and none follows it.
        interestPaid += part.unpaid;
        part.unpaid = 0;
        part.left = 0;
    }
    row.principal = money(principal);
    row.interest = money(interestPaid);
    row.payment = money(principal + interestPaid);
    row.balance = money(part.balance);
    row.totalBalance = money(st.monthly.balance + st.bonus.balance);
    row.unpaidInterest = money(part.unpaid);
    return row;
}

template <typename Sink>
void Engine::payMonth(State& st, int monthIndex, Sink&& sink) const {
    while (st.nextChange < changes_.size() && changes_[st.nextChange].from - 1 <= monthIndex)
        st.rate = changes_[st.nextChange++].rate;
    if (st.monthly.left > 0) {
        // Reviews at monthly instalments 61, 121, …
        const bool review = monthIndex > 0 && monthIndex % 60 == 0;
        sink(pay(st, st.monthly, monthIndex, 1, review));
    }
    if (st.bonus.left > 0 && bonusMonthAt(monthIndex)) {
        // The first bonus instalment pays interest for the months since the loan was made, the
        // month before the first monthly instalment, when those are fewer than six.
        const int months = st.bonus.paid == 0 ? std::min(monthIndex + 1, 6) : 6;
        // Reviews at bonus instalments 11, 21, …
        const bool review = st.bonus.paid > 0 && st.bonus.paid % 10 == 0;
        sink(pay(st, st.bonus, monthIndex, months, review));
    }
}

// 期間短縮型: the lender removes the largest whole number of the next instalments whose principal
// parts together do not exceed the amount, in whole half-years (the next six monthly instalments
// and the next bonus instalment) where the loan has a bonus part. The parts are those of the
// schedule as it stands, found by walking a copy of it on.
Problem::Kind Engine::shorten(State& st, Yen amount, int monthIndex, Removal& removal) const {
    struct Upcoming {
        std::vector<Yen> principal, interest;
        std::size_t last = SIZE_MAX;  // the index of the series' last instalment, once seen
    } monthly, bonus;
    State ahead = st;
    Yen gathered = 0;
    const bool halfYears = st.bonus.left > 0;
    const int monthlyPerUnit = !halfYears ? 1 : st.monthly.left > 0 ? 6 : 0;
    const int bonusPerUnit = halfYears ? 1 : 0;
    // Enough of both series to judge every whole unit up to the first beyond the amount.
    auto enough = [&] {
        const std::size_t m = monthly.principal.size(), b = bonus.principal.size();
        if (gathered <= amount) return false;
        if (!halfYears) return true;
        return (monthlyPerUnit == 0 || m >= 6 * b || ahead.monthly.left == 0) &&
               (b * 6 >= m || ahead.bonus.left == 0);
    };
    for (int month = monthIndex + 1; (ahead.monthly.left > 0 || ahead.bonus.left > 0) && !enough();
         ++month) {
        payMonth(ahead, month, [&](const Instalment& r) {
            const bool bonusRow = r.series == Series::Bonus;
            Upcoming& part = bonusRow ? bonus : monthly;
            if ((bonusRow ? ahead.bonus : ahead.monthly).left == 0)
                part.last = part.principal.size();
            part.principal.push_back(wholeYen(r.principal));
            part.interest.push_back(wholeYen(r.interest));
            gathered += wholeYen(r.principal);
        });
        if (ahead.failed) return Problem::Kind::OutOfRange;
    }
    bool noPrincipal = false;
    for (;;) {
        const std::size_t m = static_cast<std::size_t>(removal.monthly + monthlyPerUnit);
        const std::size_t b = static_cast<std::size_t>(removal.bonus + bonusPerUnit);
        // Whole units only, within what is left of each series; each series keeps its last
        // instalment, which settles its balance and its unpaid interest (an amount that would
        // remove it repays the loan, above).
        if (m > monthly.principal.size() || b > bonus.principal.size()) break;
        if (monthly.last < m || bonus.last < b) break;
        Removal next = removal;
        bool repaysPrincipal = true;
        for (std::size_t i = static_cast<std::size_t>(removal.monthly); i < m; ++i) {
            next.monthlyPrincipal += monthly.principal[i];
            next.interest += monthly.interest[i];
            repaysPrincipal = repaysPrincipal && monthly.principal[i] > 0;
        }
        for (std::size_t i = static_cast<std::size_t>(removal.bonus); i < b; ++i) {
            next.bonusPrincipal += bonus.principal[i];
            next.interest += bonus.interest[i];
            repaysPrincipal = repaysPrincipal && bonus.principal[i] > 0;
        }
        // An instalment that repays no principal (its interest is not covered) is no part of the
        // principal that a prepayment repays: it cannot be removed, nor any after it.
        if (!repaysPrincipal) {
            noPrincipal = removal.monthly + removal.bonus == 0;
            break;
        }
        next.monthly = static_cast<int>(m);
        next.bonus = static_cast<int>(b);
        if (next.monthlyPrincipal + next.bonusPrincipal > amount) break;
        removal = next;
    }
    if (removal.monthly + removal.bonus == 0)
        return noPrincipal ? Problem::Kind::NoPrincipal : Problem::Kind::PrepaymentTooSmall;
    return Problem::Kind::None;
}

Engine::ToCome Engine::toCome(State st, int monthIndex, Yen stopAbove) const {
    const auto asked = std::lower_bound(askedAfter_.begin(), askedAfter_.end(), monthIndex);
    for (const Walk& w : walks_) {
        if (w.from < 0 || monthIndex < w.from) continue;
        const int lastMonth = std::max(w.lastMonth, monthIndex);
        if (monthIndex == w.from && w.start == st) return {w.interest, lastMonth};
        if (asked == askedAfter_.end() || *asked != monthIndex) continue;
        const auto i = static_cast<std::size_t>(asked - askedAfter_.begin());
        if (i < w.first || i - w.first >= w.passed.size()) continue;
        const Walk::Passed& p = w.passed[i - w.first];
        if (p.state == st) return {w.interest - p.interest, lastMonth};
    }
    Walk& w = walks_[nextWalk_];
    nextWalk_ = (nextWalk_ + 1) % walks_.size();
    w.from = monthIndex;
    w.start = st;
    w.passed.clear();
    w.first = static_cast<std::size_t>(
        std::upper_bound(askedAfter_.begin(), askedAfter_.end(), monthIndex) - askedAfter_.begin());
    std::size_t next = w.first;
    Yen interest = 0;
    int lastMonth = monthIndex;
    for (int m = monthIndex + 1; m < months_ && (st.monthly.left > 0 || st.bonus.left > 0); ++m) {
        payMonth(st, m, [&](const Instalment& r) {
            interest += wholeYen(r.interest);
            lastMonth = r.monthIndex;
        });
        if (next < askedAfter_.size() && askedAfter_[next] == m) {
            w.passed.push_back({st, interest});
            ++next;
        }
        if (interest > stopAbove) {
            w.from = -1;  // not to the end: kept for nothing
            return {interest, lastMonth};
        }
    }
    w.interest = interest;
    w.lastMonth = lastMonth;
    return {interest, lastMonth};
}

// 返済額軽減型, a level part whose balance a prepayment lowered: the level payment of the new
// balance over the instalments left at the rate in force, rounded down, but
// - more than the next instalment's interest, else nothing would be repaid until the last one:
//   then the smallest payment that is;
// - never costing more interest over the rest of the loan than not prepaying at all (the payment
//   before may have been rounded up, or above the level payment): then the smallest payment, up
//   to the one before, that does not.
// The payment is a revision: the next 125 % cap starts from it, and a rate change before it no
// longer calls for a review.
void Engine::lowerPayment(State& st, Part& part, int monthIndex, const State& before) const {
    revise(st, part, false);
    if (st.failed) return;
    int months = 1;
    if (part.series == Series::Bonus && part.paid == 0) {
        int next = monthIndex + 1;
        while (!isBonusMonth(next)) ++next;
        months = std::min(next + 1, 6);
    } else if (part.series == Series::Bonus) {
        months = 6;
    }
    part.payment = std::max(part.payment, interestFor(part.balance, st.rate, months) + 1);
    const Yen limit = interestToCome(before, monthIndex);
    if (!costsMore(st, monthIndex, limit)) return;
    const Part& was = part.series == Series::Bonus ? before.bonus : before.monthly;
    Yen low = part.payment, high = std::max(part.payment, was.payment);
    while (high - low > 1) {
        part.payment = low + (high - low) / 2;
        (costsMore(st, monthIndex, limit) ? low : high) = part.payment;
    }
    part.payment = high;
}

Problem::Kind Engine::prepay(State& st, const Prepayment& p, int monthIndex,
                             Instalment& row) const {
    const Yen amount = wholeYen(p.amount);
    if (p.amount <= Money()) return Problem::Kind::PrepaymentAmount;
    Part& monthly = st.monthly;
    Part& bonus = st.bonus;
    row.series = Series::Prepayment;
    row.monthIndex = monthIndex;
    row.rate = st.rate;
    row.asked = p.amount;
    row.kind = p.kind;

    // The share of the bonus part is asked of a 返済額軽減 whatever the amount, a 一括返済
    // included: it can be neither above the amount nor above the bonus part's balance.
    const Yen toBonus = wholeYen(p.toBonus);
    if (p.kind == PrepaymentKind::LowerPayment &&
        (toBonus < 0 || toBonus > amount || toBonus > bonus.balance))
        return Problem::Kind::BonusShare;
    const Yen owed = monthly.balance + bonus.balance + monthly.unpaid + bonus.unpaid;
    if (amount >= owed) {
        // 一括返済: the whole balance, with the interest still unpaid, and nothing more.
        row.toMonthly = money(monthly.balance);
        row.toBonus = money(bonus.balance);
        row.principal = money(monthly.balance + bonus.balance);
        row.interest = money(monthly.unpaid + bonus.unpaid);
        // Against the last instalment there would have been, which may come before the term's.
        row.monthsRemoved = toCome(st, monthIndex).lastMonth - monthIndex;
        row.repaysMonthly = row.repaysBonus = true;
        for (Part* part : {&monthly, &bonus}) part->balance = part->unpaid = part->left = 0;
    } else if (p.kind == PrepaymentKind::ShortenTerm) {
        Removal removal;
        if (const auto problem = shorten(st, amount, monthIndex, removal);
            problem != Problem::Kind::None)
            return problem;
        monthly.balance -= removal.monthlyPrincipal;
        monthly.left -= removal.monthly;
        bonus.balance -= removal.bonusPrincipal;
        bonus.left -= removal.bonus;
        // Equal principal: the yen left over went with the first instalment removed.
        if (removal.monthly > 0) monthly.extraPrincipal = 0;
        if (removal.bonus > 0) bonus.extraPrincipal = 0;
        row.toMonthly = money(removal.monthlyPrincipal);
        row.toBonus = money(removal.bonusPrincipal);
        row.principal = money(removal.monthlyPrincipal + removal.bonusPrincipal);
        row.interestSaved = money(removal.interest);
        row.monthsRemoved = st.bonus.left + removal.bonus > 0 ? 6 * removal.bonus : removal.monthly;
    } else {
        // 返済額軽減型: the whole amount goes to principal, the last date stays, and each part
        // that receives some pays from its next instalment the level payment of its new balance
        // over its instalments left, at the rate in force, rounded down to the yen (for equal
        // principal: the new balance over the instalments left, the yen left over with the next).
        const Yen toMonthly = amount - toBonus;
        if (toMonthly > monthly.balance) return Problem::Kind::MonthlyShare;
        const State before = st;
        Yen settled = 0;
        for (auto [part, share] : {std::pair{&monthly, toMonthly}, std::pair{&bonus, toBonus}}) {
            if (share == 0 || part->left == 0) continue;
            part->balance -= share;
            if (part->balance == 0) {
                // The part is repaid: no instalment of it follows, and its unpaid interest is
                // paid now.
                settled += part->unpaid;
                part->unpaid = part->left = 0;
                (part == &monthly ? row.repaysMonthly : row.repaysBonus) = true;
            } else if (events_.method == Method::Level) {
                lowerPayment(st, *part, monthIndex, before);
            } else {
                part->payment = part->balance / part->left;
                part->extraPrincipal = part->balance - part->payment * part->left;
            }
        }
        if (st.failed) return Problem::Kind::OutOfRange;
        row.toMonthly = money(toMonthly);
        row.toBonus = money(toBonus);
        row.principal = p.amount;
        row.interest = money(settled);
        row.revised = true;
    }
    row.payment = money(wholeYen(row.principal) + wholeYen(row.interest));
    row.balance = row.totalBalance = money(monthly.balance + bonus.balance);
    return Problem::Kind::None;
}

void Engine::place(Instalment row) {
    s_.rows.push_back(row);
    auto addRow = [this](Totals& t, Money payment, Money principal, Money interest) {
        const auto a = add(t.payment, payment), b = add(t.principal, principal),
                   c = add(t.interest, interest);
        if (!a || !b || !c) now_.failed = true;
        t = {a.value_or(Money()), b.value_or(Money()), c.value_or(Money())};
    };
    if (row.series == Series::Monthly)
        addRow(s_.monthly, row.payment, row.principal, row.interest);
    else if (row.series == Series::Bonus)
        addRow(s_.bonus, row.payment, row.principal, row.interest);
    else {
        addRow(s_.monthly, row.toMonthly, row.toMonthly, Money());
        addRow(s_.bonus, row.toBonus, row.toBonus, Money());
        // Interest paid off with the loan: counted with the monthly part.
        addRow(s_.monthly, row.interest, Money(), row.interest);
    }
}

Outcome Engine::run() {
    if (const Problem problem = check(changes_); problem.kind != Problem::Kind::None)
        return {std::nullopt, problem};
    bonusMonths_.resize(static_cast<std::size_t>(months_));
    for (int m = 0; m < months_; ++m) bonusMonths_[static_cast<std::size_t>(m)] = isBonusMonth(m);
    s_.plan = plan_;
    s_.dates = dates_;
    s_.events = events_;
    setUp(now_);
    if (now_.failed) return {std::nullopt, {Problem::Kind::OutOfRange, 0}};
    if (events_.method == Method::Level && events_.paymentRounding == PaymentRounding::Down) {
        s_.plan.monthlyPayment = money(now_.monthly.payment);
        s_.plan.bonusPayment = money(now_.bonus.payment);
    }
    // Every balance and payment of a schedule fits the checks below many times over: a loan is
    // at most 10^13 yen, and a sum of 1,386 instalments stays far below 2^63 ten-thousandths.
    constexpr Yen kLargest = 10'000'000'000'000;
    for (const Part* p : {&now_.monthly, &now_.bonus})
        if (p->balance < 0 || p->balance > kLargest || p->payment < 0 || p->payment > kLargest)
            return {std::nullopt, {Problem::Kind::OutOfRange, 0}};
    const std::vector<PlannedPrepayment> prepayments = prepaymentsInOrder(events_, months_);
    // Every row at once: a schedule of 99 years is a few hundred kilobytes, copied when it grows.
    s_.rows.reserve(static_cast<std::size_t>(now_.monthly.left + now_.bonus.left) +
                    prepayments.size());
    for (const PlannedPrepayment& p : prepayments)
        if (askedAfter_.empty() || askedAfter_.back() != p.prepayment.after - 1)
            askedAfter_.push_back(p.prepayment.after - 1);
    const auto recurring = [this](const PlannedPrepayment& p) {
        return events_.prepayments[static_cast<std::size_t>(p.origin)].recurring();
    };
    std::size_t next = 0;
    int prepaymentNumber = 0;
    std::vector<bool> stopped(events_.prepayments.size());
    for (int m = 0; m < months_; ++m) {
        if (now_.monthly.left == 0 && now_.bonus.left == 0) break;
        payMonth(now_, m, [this](const Instalment& row) { place(row); });
        if (now_.failed) return {std::nullopt, {Problem::Kind::OutOfRange, 0}};
        for (; next < prepayments.size() && prepayments[next].prepayment.after - 1 <= m; ++next) {
            const PlannedPrepayment& planned = prepayments[next];
            const auto origin = static_cast<std::size_t>(planned.origin);
            if (stopped[origin]) continue;
            const bool repaid = now_.monthly.left == 0 && now_.bonus.left == 0;
            // A recurring row stops once the loan is repaid; a one-off row then has no date.
            if (repaid && recurring(planned)) continue;
            const int after = planned.prepayment.after;
            const int occurrence = recurring(planned) ? after : 0;
            if (after < 1 || repaid)
                return {std::nullopt, {Problem::Kind::PrepaymentDate, planned.origin, occurrence}};
            Instalment row;
            if (const auto kind = prepay(now_, planned.prepayment, m, row);
                kind != Problem::Kind::None) {
                // A later occurrence of a recurring row that no longer fits the loan ends the
                // row there; its first one, or a one-off row, is refused.
                const bool always =
                    kind == Problem::Kind::OutOfRange || kind == Problem::Kind::PrepaymentAmount;
                if (occurrence != 0 && after != events_.prepayments[origin].after && !always) {
                    stopped[origin] = true;
                    s_.stopped.push_back({planned.origin, after, kind});
                    continue;
                }
                return {std::nullopt, {kind, planned.origin, occurrence}};
            }
            row.number = ++prepaymentNumber;
            place(row);
        }
        if (now_.failed) return {std::nullopt, {Problem::Kind::OutOfRange, 0}};
    }
    for (; next < prepayments.size(); ++next)
        if (!recurring(prepayments[next]) &&
            !stopped[static_cast<std::size_t>(prepayments[next].origin)])
            return {std::nullopt, {Problem::Kind::PrepaymentDate, prepayments[next].origin}};
    return {std::move(s_), {}};
}

}  // namespace

Outcome runEngine(const Plan& plan, const Dates& dates, const Events& events) {
    return Engine(plan, dates, events).run();
}

}  // namespace polvenka::schedule

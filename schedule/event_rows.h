#pragma once

#include <optional>
#include <string>
#include <vector>

#include "schedule/repayment_schedule.h"
#include "schedule/schedule_events.h"

// The rows of the schedule window's 繰上げ返済 and 金利 lists, and the command line's options, as
// the user typed them, read into the engine's events. Amounts are read as the amount boxes read
// them (digits with or without separators), instalments as whole numbers, rates as typed.
namespace polvenka::schedule {

struct PrepaymentRow {
    std::string after;   // 回: after monthly instalment N
    std::string amount;  // 金額
    PrepaymentKind kind = PrepaymentKind::ShortenTerm;
    std::string toBonus;     // 賞与分へ; empty is none
    std::string everyYears;  // 何年ごと; empty for a one-off prepayment
    std::string last;        // 終了: the last instalment of a recurring row; empty is the term's
};

struct RateRow {
    std::string from;  // 回: from monthly instalment N on
    std::string rate;  // 年利率 in percent
};

struct EventRows {
    std::vector<PrepaymentRow> prepayments;
    std::vector<RateRow> rateChanges;
    Method method = Method::Level;
    PaymentRules paymentRules = PaymentRules::FiveYearsAnd125Percent;
    UnpaidInterest unpaidInterest = UnpaidInterest::WithLastInstalment;
    PaymentRounding paymentRounding = PaymentRounding::Nearest;
};

// The list, row and field a refusal concerns, the rule the row breaks and the value it holds:
// the same refusal whoever reads the rows, said by one renderer per language.
enum class EventList { None, Prepayments, RateChanges };

enum class EventField {
    None,
    After,       // 回 of a prepayment (N on the command line)
    Amount,      // 金額 (AMOUNT)
    ToBonus,     // 賞与分へ (BONUS_SHARE)
    EveryYears,  // 何年ごと (K)
    Last,        // 終了 (LAST_N)
    From,        // 回 of a rate row (N)
    Rate,        // 年利率 (PERCENT)
};

enum class EventRule {
    NotWholeNumber,  // an instalment or an interval that is not a whole number
    NotWholeYen,     // an amount that is not whole yen
    NotARate,        // see rateProblem
    Engine,          // a rule of the schedule: see engine
};

struct EventProblem {
    EventList list = EventList::None;
    int row = -1;  // in its list, from 0; -1 for a problem of no row
    EventField field = EventField::None;
    EventRule rule = EventRule::Engine;
    RateProblem rateProblem = RateProblem::None;  // NotARate
    Problem::Kind engine = Problem::Kind::None;   // Engine
    std::string value;                            // the field's text as given
    int occurrence = 0;  // a recurring row's occurrence concerned: the instalment it follows

    bool operator==(const EventProblem&) const = default;
};

struct ReadEvents {
    std::optional<Events> events;
    EventProblem problem;  // when there are none: the first row that cannot be read
    // For each prepayment row of the events, its row in the list, from 0.
    std::vector<int> rowOfOrigin;
};

// termMonths is the number of monthly instalments, the end of a recurring row left empty. The
// rows are read once, prepayments then rate rows, each list in its order.
ReadEvents readEvents(const EventRows& rows, int termMonths);

// The engine's refusal of the events that `read` made of `rows`, as the row and field concerned.
EventProblem eventProblem(const Problem& problem, const ReadEvents& read, const EventRows& rows);

}  // namespace polvenka::schedule

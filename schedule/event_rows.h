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

struct ReadEvents {
    std::optional<Events> events;
    std::string problem;  // when there are none: what is wrong, naming the row
    // For each prepayment row of the events, its row in the list, from 0.
    std::vector<int> rowOfOrigin;
};

// termMonths is the number of monthly instalments, the end of a recurring row left empty.
ReadEvents readEvents(const EventRows& rows, int termMonths);

// Why the engine refused the events, naming the row of the list.
std::string problemText(const Problem& problem, const ReadEvents& read);

}  // namespace polvenka::schedule

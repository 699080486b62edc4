#pragma once

#include <QString>
#include <optional>
#include <vector>

#include "app/command_words.h"
#include "schedule/event_rows.h"
#include "schedule/repayment_schedule.h"

// calc's options for the schedule's events: each value split into the fields of a row of the
// schedule window's 繰上げ返済 or 金利 list and read as the window reads its rows, and the
// engine's refusals said of the option they concern.
namespace polvenka::app {

// calc's options that change the schedule: prepayments, rate changes and the choices that
// govern them.
inline constexpr OptionRule kEventOptions[] = {
    {"prepay", true, true},
    {"prepay-every", true, true},
    {"rate-change", true, true},
    {"method", true, false},
    {"payment-rules", true, false},
    {"unpaid-interest", true, false},
    {"payment-rounding", true, false},
};

// The first event option given ("--prepay"), or the empty text when none is.
QString firstEventOption(const Options& options);

struct CalcEvents {
    std::optional<schedule::Events> events;
    QString refusal;  // when there are none
    schedule::EventRows rows;
    schedule::ReadEvents read;
    // Each row of the lists as the option that gave it ("--prepay 12:1000000:shorten"): the
    // prepayment rows in the order given (--prepay and --prepay-every together), then the rate
    // rows.
    std::vector<QString> prepaymentOptions;
    std::vector<QString> rateOptions;
};

// termMonths is the number of monthly instalments, where --prepay-every ends by default.
CalcEvents readCalcEvents(const Options& options, int termMonths, Language language);

// Why simulate refused the events, naming the option concerned where there is one.
QString eventRefusal(const schedule::Problem& problem, const CalcEvents& events, Language language);

// A problem of the rows, after the option that gave its row ("--prepay 24:1000.5:shorten: ").
QString problemText(const schedule::EventProblem& problem, const CalcEvents& events,
                    Language language);

}  // namespace polvenka::app

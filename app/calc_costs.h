#pragma once

#include <QString>
#include <optional>

#include "app/command_words.h"
#include "costs/costs.h"

// calc's options for what the loan costs besides its interest, read into the plan's costs, and
// the lines --summary adds for them.
namespace polvenka::app {

inline constexpr OptionRule kCostOptions[] = {
    {"fee-rate", true},         {"fee", true},
    {"guarantee", true},        {"guarantee-rate", true},
    {"insurance-rate", true},   {"stamp-tax", true},
    {"registration-tax", true}, {"scrivener", true},
    {"other-costs", true},      {"borrow-costs", false},
    {"properties", true},       {"repayment-fee", true},
};

// The first cost option given ("--fee-rate"), or the empty text when none is.
QString firstCostOption(const Options& options);

struct CalcCosts {
    std::optional<costs::Costs> costs;
    QString refusal;  // when there are none
};

CalcCosts readCalcCosts(const Options& options, Language language);

// The stamp-tax bands installed with the program, or why they cannot be read.
struct StampTaxBands {
    std::optional<costs::StampTaxTable> table;
    QString refusal;
};
StampTaxBands readStampTaxBands(Language language);

// Why the costs could not be reckoned or put in the plan.
QString costRefusal(const costs::Problem& problem, Language language);

}  // namespace polvenka::app

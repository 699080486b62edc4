#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/money.h"
#include "core/rate.h"
#include "pages/alert.h"
#include "pages/quote.h"

// Steps that both simulation pages share. Each returns std::nullopt where the page must refuse.
namespace polvenka::page_steps {

// The term text as a whole number of years.
std::optional<int> readYears(std::string_view yearsText);

// The positive instalment paying off principal in periodsPerYear instalments a year.
std::optional<Money> instalment(Rate rate, int periodsPerYear, int years, Money principal);

// The positive loan that periodsPerYear instalments a year of payment pay off.
std::optional<Money> presentValue(Rate rate, int periodsPerYear, int years, Money payment);

// All repayments: twelve monthly and two bonus payments a year, from the four-place payments.
std::optional<Money> totalRepaid(Money monthly, Money bonus, int years);

inline Answer refuse(Refusal why) { return {std::nullopt, why}; }

// Writes the quote's three results as display text and returns it, or sounds the alert and
// changes nothing.
std::optional<Quote> show(const Alert& alert, const Answer& answer, std::string& first,
                          std::string& second, std::string& third);

// Empties every field, sounding the alert first when there was nothing to empty.
template <typename... Text>
void clearAll(const Alert& alert, Text&... fields) {
    if ((fields.empty() && ...)) alert();
    (fields.clear(), ...);
}

}  // namespace polvenka::page_steps

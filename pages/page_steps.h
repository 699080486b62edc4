#pragma once

#include <array>
#include <optional>
#include <string>
#include <string_view>

#include "core/money.h"
#include "pages/alert.h"

// Steps that both simulation pages share. Each returns std::nullopt where the page must refuse.
namespace polvenka::page_steps {

// The term text as a whole number of years.
std::optional<Money> readTerm(std::string_view yearsText);

// The percentage text as a fraction, kept to four places; above 100 % is refused.
std::optional<Money> readRate(std::string_view percentText);

// The positive instalment paying off principal in periodsPerYear instalments a year.
std::optional<Money> instalment(Money rate, int periodsPerYear, Money term, Money principal);

// The positive loan that periodsPerYear instalments a year of payment pay off.
std::optional<Money> presentValue(Money rate, int periodsPerYear, Money term, Money payment);

// All repayments: twelve monthly and two bonus payments a year, from the four-place payments.
std::optional<Money> totalRepaid(Money monthly, Money bonus, Money term);

}  // namespace polvenka::page_steps

namespace polvenka::page_steps {

// The three amounts a page shows, or std::nullopt where it refuses.
using Results = std::optional<std::array<Money, 3>>;

// Writes the three amounts as display text, or sounds the alert and changes nothing.
void show(const Alert& alert, const Results& results, std::string& first, std::string& second,
          std::string& third);

// Empties every field, sounding the alert first when there was nothing to empty.
template <typename... Text>
void clearAll(const Alert& alert, Text&... fields) {
    if ((fields.empty() && ...)) alert();
    (fields.clear(), ...);
}

}  // namespace polvenka::page_steps

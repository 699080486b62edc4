#pragma once

#include <optional>

#include "core/money.h"
#include "core/rate.h"

// The level-payment formulas at an exact decimal rate, as the pages use them: the annual rate is
// divided by periodsPerYear as a rational number, never as a binary64 quotient, and the result is
// the exact value rounded to the nearest ten-thousandth, ties to even. Both fail where the result
// leaves Money's range. At rate 0 they keep the binary64 formulas of PMT and PV.
// Terms beyond kExactPeriods (no entry box holds one) are decided by the enclosure alone: in the
// few parts in 2^90 where it cannot decide, the lower bound's nearest ten-thousandth is taken.
namespace polvenka {

// The instalment that repays principal (>= 0) in periods equal instalments at
// annual / periodsPerYear a period: principal * r * q / (q - 1), q = (1 + r)^periods.
std::optional<Money> levelInstalment(Money principal, Rate annual, int periodsPerYear,
                                     long periods);

// The same instalment rounded down to the whole yen, from its exact value (never from the
// nearest ten-thousandth, which may be a whole yen above it).
std::optional<Money> levelInstalmentDown(Money principal, Rate annual, int periodsPerYear,
                                         long periods);

// The principal that periods equal instalments of payment (>= 0) repay:
// payment * (q - 1) / (r * q).
std::optional<Money> levelPresentValue(Money payment, Rate annual, int periodsPerYear,
                                       long periods);

}  // namespace polvenka

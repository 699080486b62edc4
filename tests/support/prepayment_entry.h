#pragma once

#include <cstdint>

#include "plan/plan.h"

namespace polvenka::test {

// A one-off row of the 繰上げ返済 list.
inline plan::PrepaymentEntry once(int after, std::int64_t amount, schedule::PrepaymentKind kind,
                                  std::int64_t toBonus = 0) {
    plan::PrepaymentEntry e;
    e.after = after;
    e.amount = amount;
    e.kind = kind;
    e.toBonus = toBonus;
    return e;
}

}  // namespace polvenka::test

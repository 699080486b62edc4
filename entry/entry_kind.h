#pragma once

#include <optional>

#include "core/number_format.h"

namespace polvenka {

// Each entry box has one kind, fixed when it is created.
// Instalment: a number of an instalment (回), up to 1200, typed as plain digits.
enum class EntryKind { Amount, Years, Rate, Instalment };

struct EntryRules {
    int maxLength;                            // what typing may fill, separators included
    bool letsPointThrough;                    // "." may be typed
    std::optional<NumberPattern> regrouping;  // applied after every change; none for rates
    // The most digits typing can leave in a regrouped box: ten fill an amount box's thirteen
    // characters, and typing a digit over a selected separator of a full box adds one more.
    int maxDigits;
};

constexpr EntryRules rulesOf(EntryKind kind) {
    switch (kind) {
        case EntryKind::Amount:
            return {13, false, NumberPattern::Amount, 11};
        case EntryKind::Years:
            return {2, false, NumberPattern::Years, 2};
        case EntryKind::Instalment:
            return {4, false, std::nullopt, 4};
        case EntryKind::Rate:
            break;
    }
    return {6, true, std::nullopt, 6};
}

}  // namespace polvenka

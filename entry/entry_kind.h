#pragma once

#include <optional>

#include "core/number_format.h"

namespace polvenka {

// Each entry box has one kind, fixed when it is created.
enum class EntryKind { Amount, Years, Rate };

struct EntryRules {
    int maxLength;                            // what typing may fill, separators included
    bool letsPointThrough;                    // "." may be typed
    std::optional<NumberPattern> regrouping;  // applied after every change; none for rates
};

constexpr EntryRules rulesOf(EntryKind kind) {
    switch (kind) {
        case EntryKind::Amount:
            return {13, false, NumberPattern::Amount};
        case EntryKind::Years:
            return {2, false, NumberPattern::Years};
        case EntryKind::Rate:
            break;
    }
    return {6, true, std::nullopt};
}

}  // namespace polvenka

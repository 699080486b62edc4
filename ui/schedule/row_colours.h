#pragma once

#include <QColor>

#include "schedule/text/schedule_table.h"

namespace polvenka::ui {

// The background of a schedule row of each kind, the same on screen and in print; an invalid
// colour (none) for a monthly instalment.
inline QColor rowColour(schedule::RowKind kind) {
    switch (kind) {
        case schedule::RowKind::Bonus:
            return QColor::fromRgb(0xFFF4D6);
        case schedule::RowKind::Prepayment:
            return QColor::fromRgb(0xDDF0DD);
        case schedule::RowKind::Year:
            return QColor::fromRgb(0xE4E4E4);
        case schedule::RowKind::Total:
            return QColor::fromRgb(0xD0D8F0);
        case schedule::RowKind::Monthly:
            break;
    }
    return {};
}

// Subtotal and total rows are set in bold, their name across the first two columns.
inline bool isSummaryRow(schedule::RowKind kind) {
    return kind == schedule::RowKind::Year || kind == schedule::RowKind::Total;
}

}  // namespace polvenka::ui

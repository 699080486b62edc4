#pragma once

#include <QColor>
#include <QPen>
#include <QString>
#include <array>

// How each column's lines are drawn in the charts, and said in the table's header, which is
// the charts' legend: each apart by its dashes as well as its colour, so that a greyscale print
// and a reader who cannot tell the colours apart still tell the plans apart.
namespace polvenka::ui {

struct LineStyle {
    QRgb colour;
    Qt::PenStyle dashes;
    const char* words;  // for a screen reader: "青の実線"
};

inline constexpr std::array<LineStyle, 4> kLineStyles{{
    {0x1F4E79, Qt::SolidLine, "青の実線"},
    {0xC55A11, Qt::DashLine, "橙の破線"},
    {0x2E7D32, Qt::DotLine, "緑の点線"},
    {0x7030A0, Qt::DashDotLine, "紫の一点鎖線"},
}};

inline QPen linePen(int column, qreal width = 2.5) {
    const LineStyle& s = kLineStyles[static_cast<std::size_t>(column) % kLineStyles.size()];
    QPen pen(QColor::fromRgb(s.colour), width, s.dashes);
    pen.setCapStyle(Qt::FlatCap);
    return pen;
}

}  // namespace polvenka::ui

#include "ui/schedule/schedule_print.h"

#include <QFontMetricsF>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>
#include <cmath>

#include "ui/schedule/row_colours.h"

namespace polvenka::ui {

namespace {

QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }

// The table's columns across the page: each as wide as its title and content, a subtotal's
// name across the first two, the rest of the width shared among the amounts.
std::vector<double> columnWidths(const PrintedSchedule& c, const QFontMetricsF& plain,
                                 const QFontMetricsF& bold, double pad, double pageWidth) {
    const std::size_t columns = c.columnTitles.size();
    std::vector<double> widths(columns, 0);
    for (std::size_t i = 0; i < columns; ++i)
        widths[i] = bold.horizontalAdvance(qs(c.columnTitles[i]));
    double names = 0;
    for (const schedule::TableRow& row : c.rows) {
        const bool summary = isSummaryRow(row.kind);
        for (std::size_t i = 0; i < columns && i < row.shown.size(); ++i) {
            if (summary && i < 2) {
                if (i == 0) names = std::max(names, bold.horizontalAdvance(qs(row.shown[0])));
                continue;
            }
            const QFontMetricsF& metrics = summary ? bold : plain;
            widths[i] = std::max(widths[i], metrics.horizontalAdvance(qs(row.shown[i])));
        }
    }
    for (double& w : widths) w += 2 * pad;
    if (columns >= 2 && widths[0] + widths[1] < names + 2 * pad)
        widths[1] = names + 2 * pad - widths[0];
    double total = 0;
    for (const double w : widths) total += w;
    if (total < pageWidth && columns > 2) {
        const double more = (pageWidth - total) / static_cast<double>(columns - 2);
        for (std::size_t i = 2; i < columns; ++i) widths[i] += more;
    } else if (total > pageWidth) {
        for (double& w : widths) w *= pageWidth / total;
    }
    return widths;
}

}  // namespace

bool printSchedule(QPagedPaintDevice* device, const QFont& font, const PrintedSchedule& c,
                   const PageDone& pageDone) {
    QPainter painter;
    if (!painter.begin(device)) return false;
    QFont bold = font;
    bold.setBold(true);
    QFont titleFont = bold;
    titleFont.setPointSizeF(font.pointSizeF() * 1.3);
    const QFontMetricsF plain(font, device), strong(bold, device), heading(titleFont, device);
    const double pageWidth = device->width(), pageHeight = device->height();
    const double pad = plain.averageCharWidth() * 0.6;
    const double rowHeight = plain.height() * 1.6;
    const double lineHeight = plain.height() * 1.25;
    const std::vector<double> widths = columnWidths(c, plain, strong, pad, pageWidth);
    std::vector<double> left(widths.size() + 1, 0);
    for (std::size_t i = 0; i < widths.size(); ++i) left[i + 1] = left[i] + widths[i];
    const double tableWidth = left.back();

    // The first page's head: the title, then the conditions two to a line.
    const std::size_t half = (c.conditions.size() + 1) / 2;
    // Close enough that a text reading of the page finds no empty lines between them.
    const double headHeight = heading.height() * 1.2 + static_cast<double>(half) * lineHeight;
    const auto fitting = [rowHeight](double space) {
        return std::max(1, static_cast<int>(std::floor(space / rowHeight)) - 1);
    };
    const int rows = static_cast<int>(c.rows.size());
    const int firstRows = fitting(pageHeight - headHeight);
    const int laterRows = fitting(pageHeight);
    const int tablePages =
        1 + (rows > firstRows ? (rows - firstRows + laterRows - 1) / laterRows : 0);
    // The notes after the table, on a page of their own where they do not fit below it.
    const QRectF noteArea(0, 0, pageWidth, pageHeight);
    double notesHeight = 0;
    for (const QString& note : c.notes)
        notesHeight +=
            plain.boundingRect(noteArea, Qt::TextWordWrap, note).height() + lineHeight / 2;
    const int lastRows =
        rows <= firstRows ? rows : (rows - firstRows) - (tablePages - 2) * laterRows;
    const double lastUsed =
        (tablePages == 1 ? headHeight : 0) + static_cast<double>(lastRows + 1) * rowHeight;
    const bool notesApart = lastUsed + lineHeight + notesHeight > pageHeight;
    const int pages = tablePages + (notesApart ? 1 : 0);

    const QPen grid(QColor::fromRgb(0x808080), std::max(1.0, device->logicalDpiX() / 144.0));
    const auto cellText = [&](const QRectF& cell, Qt::Alignment align, const QString& text) {
        painter.drawText(cell.adjusted(pad, 0, -pad, 0), align | Qt::AlignVCenter, text);
    };
    const auto drawTitles = [&](double y) {
        painter.setFont(bold);
        for (std::size_t i = 0; i < widths.size(); ++i) {
            const QRectF cell(left[i], y, widths[i], rowHeight);
            painter.setPen(grid);
            painter.drawRect(cell);
            painter.setPen(Qt::black);
            cellText(cell, Qt::AlignHCenter, qs(c.columnTitles[i]));
        }
    };
    const auto drawRow = [&](const schedule::TableRow& row, double y) {
        const bool summary = isSummaryRow(row.kind);
        painter.setFont(summary ? bold : font);
        if (const QColor colour = rowColour(row.kind); colour.isValid())
            painter.fillRect(QRectF(0, y, tableWidth, rowHeight), colour);
        for (std::size_t i = 0; i < widths.size() && i < row.shown.size(); ++i) {
            if (summary && i == 1) continue;
            const double w = summary && i == 0 ? widths[0] + widths[1] : widths[i];
            const QRectF cell(left[i], y, w, rowHeight);
            painter.setPen(grid);
            painter.drawRect(cell);
            painter.setPen(Qt::black);
            cellText(cell, i >= 2 ? Qt::AlignRight : Qt::AlignLeft, qs(row.shown[i]));
        }
    };

    int page = 0;
    const auto nextPage = [&]() {
        ++page;
        if (pageDone && !pageDone(page, pages)) return false;
        device->newPage();
        return true;
    };

    double y = 0;
    painter.setFont(titleFont);
    painter.setPen(Qt::black);
    painter.drawText(QRectF(0, 0, pageWidth, heading.height()), Qt::AlignLeft, c.title);
    y = heading.height() * 1.2;
    painter.setFont(font);
    double captionWidth = 0;
    for (const auto& [caption, value] : c.conditions)
        captionWidth = std::max(captionWidth, plain.horizontalAdvance(caption));
    for (std::size_t i = 0; i < half; ++i) {
        for (const std::size_t j : {i, i + half}) {
            if (j >= c.conditions.size()) continue;
            const double x = j < half ? 0 : pageWidth / 2;
            painter.drawText(QPointF(x, y + plain.ascent()), c.conditions[j].first);
            painter.drawText(QPointF(x + captionWidth + 2 * pad, y + plain.ascent()),
                             c.conditions[j].second);
        }
        y += lineHeight;
    }

    int next = 0;
    for (int p = 0; p < tablePages; ++p) {
        if (p > 0) {
            if (!nextPage()) return false;
            y = 0;
        }
        drawTitles(y);
        y += rowHeight;
        const int count = std::min(rows - next, p == 0 ? firstRows : laterRows);
        for (int r = 0; r < count; ++r, ++next) {
            drawRow(c.rows[static_cast<std::size_t>(next)], y);
            y += rowHeight;
        }
    }
    if (notesApart) {
        if (!nextPage()) return false;
        y = 0;
    } else {
        y += lineHeight;
    }
    painter.setFont(font);
    painter.setPen(Qt::black);
    for (const QString& note : c.notes) {
        const QRectF area(0, y, pageWidth, pageHeight - y);
        QRectF used;
        painter.drawText(area, Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, note, &used);
        y += used.height() + lineHeight / 2;
    }
    ++page;
    if (pageDone && !pageDone(page, pages)) return false;
    return painter.end();
}

}  // namespace polvenka::ui

/*
 * Paints the comparison onto a paged device. The first page holds the title, each line as a row of
 * a caption and right-aligned cells, and the word-wrapped footnote below. When charts are given, a
 * second page repeats the title with the charts beneath it. Every size comes from the font's
 * metrics on the device, so the layout follows the device's resolution.
 */
#include "ui/compare/compare_print.h"

#include <QPageLayout>
#include <QPagedPaintDevice>
#include <QPainter>
#include <algorithm>

#include "ui/compare/compare_charts.h"

namespace polvenka::ui {

void printComparison(QPagedPaintDevice* device, const QFont& font, const QString& title,
                     const std::vector<compare::Line>& lines, const QString& footnote,
                     CompareCharts* charts) {
    QPainter painter(device);
    QFont titleFont = font;
    titleFont.setPointSizeF(font.pointSizeF() * 1.5);
    titleFont.setBold(true);
    // The page is the device's paintable area in its own units.
    const QRectF page(QPointF(0, 0), QSizeF(device->width(), device->height()));

    painter.setFont(titleFont);
    const qreal titleHeight = painter.fontMetrics().height() * 1.6;
    painter.drawText(QRectF(page.left(), page.top(), page.width(), titleHeight),
                     Qt::AlignLeft | Qt::AlignTop, title);
    painter.setFont(font);
    const qreal rowHeight = painter.fontMetrics().height() * 1.35;
    // The columns are one for the captions plus one for each cell of the first line. The max with
    // 1 keeps an empty list from dividing by zero. With four plans, columns is 5 and each cell
    // gets (1 − 0.28) / 4 of the page, which is 18%.
    const int columns = lines.empty() ? 1 : 1 + static_cast<int>(lines.front().cells.size());
    const qreal captionWidth = page.width() * 0.28;
    const qreal cellWidth = (page.width() - captionWidth) / std::max(1, columns - 1);
    const qreal pad = painter.fontMetrics().averageCharWidth() / 2.0;
    qreal y = page.top() + titleHeight;
    for (const compare::Line& line : lines) {
        // Half a row of space before the base row sets the differences apart from the figures.
        if (line.kind == compare::Line::Kind::Base) y += rowHeight / 2;  // the differences apart
        const bool names = line.kind == compare::Line::Kind::Names;
        QFont rowFont = font;
        rowFont.setBold(names || line.kind == compare::Line::Kind::Base);
        painter.setFont(rowFont);
        painter.drawText(QRectF(page.left() + pad, y, captionWidth - 2 * pad, rowHeight),
                         Qt::AlignLeft | Qt::AlignVCenter, QString::fromStdString(line.caption));
        for (std::size_t i = 0; i < line.cells.size(); ++i)
            painter.drawText(
                QRectF(page.left() + captionWidth + static_cast<qreal>(i) * cellWidth + pad, y,
                       cellWidth - 2 * pad, rowHeight),
                Qt::AlignRight | Qt::AlignVCenter, QString::fromStdString(line.cells[i]));
        y += rowHeight;
        // A black rule goes under the names row and light gray under the others. A pen of width 0
        // is cosmetic, one device pixel wide.
        painter.setPen(QPen(names ? Qt::black : Qt::lightGray, 0));
        painter.drawLine(QPointF(page.left(), y), QPointF(page.right(), y));
        painter.setPen(Qt::black);
    }
    painter.setFont(font);
    // The footnote starts one row below the table and may fill the rest of the page.
    const QRectF note(page.left(), y + rowHeight, page.width(), page.bottom() - y - rowHeight);
    painter.drawText(note, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, footnote);

    if (!charts) return;
    device->newPage();
    painter.setFont(titleFont);
    painter.drawText(QRectF(page.left(), page.top(), page.width(), titleHeight),
                     Qt::AlignLeft | Qt::AlignTop, title);
    // The charts across the page and down the rest of it, each at most 0.7 as high as wide.
    const qreal height = std::min(page.height() - titleHeight, page.width() * 1.4);
    // On a page 2000 wide and 2800 high with a title 100 high, the charts get min(2700, 2800) =
    // 2700, so the page height decides.
    charts->render(&painter, QRectF(page.left(), page.top() + titleHeight, page.width(), height),
                   font);
}

}  // namespace polvenka::ui

#include "ui/compare/compare_model.h"

#include <QFont>
#include <QPainter>
#include <QPixmap>

#include "ui/compare/line_styles.h"

namespace polvenka::ui {

namespace {

QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }

// The line a column's plan is drawn with, as the header's picture.
QPixmap lineSample(int column) {
    QPixmap sample(36, 12);
    sample.fill(Qt::transparent);
    QPainter p(&sample);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(linePen(column, 2.5));
    p.drawLine(QPointF(1, 6), QPointF(35, 6));
    return sample;
}

}  // namespace

CompareModel::CompareModel(const compare::Comparison& comparison, QObject* parent)
    : QAbstractTableModel(parent), comparison_(comparison), lines_(comparison.lines()) {}

void CompareModel::refresh() {
    std::vector<compare::Line> lines = comparison_.lines();
    // The same shape: the cells and names change in place, and the current cell stays.
    if (lines.size() == lines_.size() && !lines.empty() &&
        lines.front().cells.size() == lines_.front().cells.size()) {
        lines_ = std::move(lines);
        emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
        emit headerDataChanged(Qt::Horizontal, 0, columnCount() - 1);
        return;
    }
    beginResetModel();
    lines_ = std::move(lines);
    endResetModel();
}

int CompareModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() || lines_.empty() ? 0 : static_cast<int>(lines_.size()) - 1;
}

int CompareModel::columnCount(const QModelIndex& parent) const {
    // The lines held, not the comparison's: a view asks between a column's coming and the
    // refresh that follows it.
    if (parent.isValid()) return 0;
    return 1 + (lines_.empty() ? 0 : static_cast<int>(lines_.front().cells.size()));
}

QVariant CompareModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid()) return {};
    const compare::Line& l = line(index.row());
    const int column = index.column() - 1;
    const bool differences = l.kind != compare::Line::Kind::Figures;
    switch (role) {
        case Qt::DisplayRole:
            return column < 0 ? qs(l.caption) : qs(l.cells[static_cast<std::size_t>(column)]);
        case Qt::AccessibleTextRole: {
            // The caption and the plan with every figure: a reader moving along a row or down a
            // column hears what each cell is.
            if (column < 0) return qs(l.caption);
            const QString name = qs(lines_.front().cells[static_cast<std::size_t>(column)]);
            const QString cell = qs(l.cells[static_cast<std::size_t>(column)]);
            if (l.kind == compare::Line::Kind::Base)
                return name + (cell.isEmpty() ? QStringLiteral("：基準ではありません")
                                              : QStringLiteral("：基準"));
            return qs(l.caption) + QStringLiteral("、") + name + QStringLiteral("：") +
                   (cell.isEmpty() ? QStringLiteral("基準") : cell);
        }
        case Qt::TextAlignmentRole:
            return column < 0 ? int(Qt::AlignLeft | Qt::AlignVCenter)
                              : int(Qt::AlignRight | Qt::AlignVCenter);
        case Qt::FontRole:
            if (l.kind == compare::Line::Kind::Base) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::BackgroundRole:
            if (column == comparison_.base()) return QColor::fromRgb(0xFFF4D6);
            if (differences) return QColor::fromRgb(0xF4F6FA);
            return {};
        case Qt::ForegroundRole:
            return QColor(Qt::black);
        default:
            return {};
    }
}

QVariant CompareModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || lines_.empty()) return {};
    const int column = section - 1;
    if (section == 0) {
        if (role == Qt::DisplayRole || role == Qt::AccessibleTextRole) return qs(lines_[0].caption);
        return {};
    }
    if (column >= static_cast<int>(lines_[0].cells.size())) return {};
    const QString name = qs(lines_[0].cells[static_cast<std::size_t>(column)]);
    switch (role) {
        case Qt::DisplayRole:
            // As the command line prints it; the base is the row 基準 and the column's tint.
            return name;
        case Qt::DecorationRole:
            return lineSample(column);
        case Qt::AccessibleTextRole:
        case Qt::ToolTipRole:
            return name + (column == comparison_.base() ? QStringLiteral("（基準）") : QString()) +
                   QStringLiteral("、グラフでは") +
                   QString::fromUtf8(kLineStyles[static_cast<std::size_t>(column)].words);
        default:
            return {};
    }
}

}  // namespace polvenka::ui

#include "ui/schedule/schedule_model.h"

#include <QBrush>
#include <QFont>
#include <algorithm>

#include "ui/schedule/row_colours.h"

namespace polvenka::ui {

using schedule::RowKind;

namespace {

QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }

}  // namespace

void ScheduleModel::setSchedule(const schedule::Schedule& s, schedule::YearBasis basis) {
    beginResetModel();
    titles_ = schedule::columnTitles(s);
    rows_ = schedule::tableRows(s, basis);
    folded_.assign(rows_.empty() ? 0 : static_cast<std::size_t>(rows_.back().year) + 1, false);
    rebuild();
    endResetModel();
}

void ScheduleModel::setExtraColumn(const QString& title, std::vector<ExtraCell> byYear) {
    if (title == extraTitle_ && byYear.size() == extra_.size() &&
        std::equal(byYear.begin(), byYear.end(), extra_.begin(),
                   [](const ExtraCell& a, const ExtraCell& b) {
                       return a.shown == b.shown && a.plain == b.plain && a.note == b.note;
                   }))
        return;
    beginResetModel();
    extraTitle_ = title;
    extra_ = std::move(byYear);
    endResetModel();
}

void ScheduleModel::rebuild() {
    visible_.clear();
    visible_.reserve(rows_.size());
    for (std::size_t i = 0; i < rows_.size(); ++i) {
        const schedule::TableRow& row = rows_[i];
        const bool inYear = row.kind == RowKind::Monthly || row.kind == RowKind::Bonus ||
                            row.kind == RowKind::Prepayment;
        if (!inYear || !folded_[static_cast<std::size_t>(row.year)]) visible_.push_back(i);
    }
}

void ScheduleModel::toggleYear(int year) {
    if (year < 0 || year >= static_cast<int>(folded_.size())) return;
    beginResetModel();
    folded_[static_cast<std::size_t>(year)] = !folded_[static_cast<std::size_t>(year)];
    rebuild();
    endResetModel();
}

void ScheduleModel::setAllFolded(bool folded) {
    beginResetModel();
    folded_.assign(folded_.size(), folded);
    rebuild();
    endResetModel();
}

int ScheduleModel::rowCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(visible_.size());
}

int ScheduleModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : static_cast<int>(titles_.size()) + !extraTitle_.isEmpty();
}

QVariant ScheduleModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount()) return {};
    const schedule::TableRow& row = rows_[visible_[static_cast<std::size_t>(index.row())]];
    const auto column = static_cast<std::size_t>(index.column());
    if (column == titles_.size()) {
        const auto year = static_cast<std::size_t>(row.year);
        const bool shown = row.kind == RowKind::Year && year < extra_.size();
        switch (role) {
            case Qt::DisplayRole:
                return shown ? extra_[year].shown : QString();
            case Qt::UserRole:
                return shown ? extra_[year].plain : QString();
            case Qt::TextAlignmentRole:
                return int(Qt::AlignRight | Qt::AlignVCenter);
            case Qt::ToolTipRole:
                return shown ? extra_[year].note : QString();
            default:
                break;
        }
    }
    switch (role) {
        case Qt::DisplayRole:
            if (row.kind == RowKind::Year && column == 0) {
                const bool folded = folded_[static_cast<std::size_t>(row.year)];
                return QString(folded ? QChar(0x25B8) : QChar(0x25BE)) + QLatin1Char(' ') +
                       qs(row.shown[0]);
            }
            return qs(row.shown[column]);
        case Qt::UserRole:
            return qs(row.plain[column]);
        case Qt::TextAlignmentRole:
            return column >= 2 ? int(Qt::AlignRight | Qt::AlignVCenter)
                               : int(Qt::AlignLeft | Qt::AlignVCenter);
        case Qt::BackgroundRole:
            if (const QColor colour = rowColour(row.kind); colour.isValid()) return QBrush(colour);
            return {};
        case Qt::FontRole:
            if (isSummaryRow(row.kind)) {
                QFont bold;
                bold.setBold(true);
                return bold;
            }
            return {};
        case Qt::ToolTipRole:
            if (row.kind == RowKind::Year && column == 0)
                return QStringLiteral("クリックで折りたたみ・展開します。");
            if (!row.note.empty()) return qs(row.note);
            return {};
        default:
            return {};
    }
}

QVariant ScheduleModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    if (role == Qt::DisplayRole)
        return static_cast<std::size_t>(section) == titles_.size()
                   ? extraTitle_
                   : qs(titles_[static_cast<std::size_t>(section)]);
    if (role == Qt::TextAlignmentRole)
        return int((section >= 2 ? Qt::AlignRight : Qt::AlignLeft) | Qt::AlignVCenter);
    return {};
}

}  // namespace polvenka::ui

#include "ui/schedule/event_list_model.h"

#include <array>

#include "core/number_format.h"
#include "schedule/text/schedule_table.h"

namespace polvenka::ui {

namespace {

QString qs(const char* utf8) { return QString::fromUtf8(utf8); }

using Field = EventListModel::Field;

struct Column {
    const char* title;
    Field field;
    // The header's tooltip and accessible description: what the column means.
    const char* explanation;
};

constexpr std::array<Column, 7> kPrepaymentColumns{{
    {"回", Field::Instalment, "回：この回数目の毎月返済（初回が1回目）の直後に繰上げ返済します。"},
    {"年月", Field::Date, "年月：その回の返済年月です（回から決まります）。"},
    {"金額", Field::Amount, "金額：繰上げ返済する額（円）です。"},
    {"種類", Field::Kind,
     "種類：期間短縮型は返済回数を減らし、返済額軽減型は毎回の返済額を減らします。"},
    {"賞与分へ", Field::Amount,
     "賞与分へ：返済額軽減型で、金額のうち賞与分の元金に充てる額（円）です。"
     "空欄なら全額を毎月分に充てます。"},
    {"何年ごと", Field::Years,
     "何年ごと：入れると、同じ繰上げ返済をこの年数ごとに終了の回まで繰り返します。"},
    {"終了", Field::Instalment, "終了：繰り返す繰上げ返済の最後の回です。空欄なら最終回までです。"},
}};

constexpr std::array<Column, 3> kRateColumns{{
    {"回", Field::Instalment,
     "回：この回数目の毎月返済（初回が1回目）の利息から新しい年利率で計算します。"},
    {"年月", Field::Date, "年月：その回の返済年月です（回から決まります）。"},
    {"年利率（%）", Field::Rate, "年利率（%）：その回からの年利率です。"},
}};

const char* const kKinds[] = {"期間短縮型", "返済額軽減型"};

const Column& columnOf(EventListModel::List list, int column) {
    return list == EventListModel::List::Prepayments
               ? kPrepaymentColumns[static_cast<std::size_t>(column)]
               : kRateColumns[static_cast<std::size_t>(column)];
}

}  // namespace

EventListModel::EventListModel(List list, QObject* parent)
    : QAbstractTableModel(parent), list_(list) {}

QStringList EventListModel::kindChoices() { return {qs(kKinds[0]), qs(kKinds[1])}; }

EventListModel::Field EventListModel::field(int column) const {
    return columnOf(list_, column).field;
}

std::optional<EntryKind> EventListModel::entryKind(int column) const {
    switch (field(column)) {
        case Field::Instalment:
            return EntryKind::Instalment;
        case Field::Amount:
            return EntryKind::Amount;
        case Field::Years:
            return EntryKind::Years;
        case Field::Rate:
            return EntryKind::Rate;
        case Field::Date:
        case Field::Kind:
            break;
    }
    return std::nullopt;
}

void EventListModel::setStart(schedule::YearMonth start) {
    if (start.year == start_.year && start.month == start_.month) return;
    start_ = start;
    if (rowCount() > 0) emit dataChanged(index(0, 1), index(rowCount() - 1, 1));
}

void EventListModel::appendRow() {
    const int row = rowCount();
    // The last row's instalment, or 0 where it does not read as one.
    const auto lastAfter = [this, row] {
        return row == 0 ? 0 : static_cast<int>(parseWholeNumber(*text(row - 1, 0)).value_or(0));
    };
    beginInsertRows({}, row, row);
    if (list_ == List::Prepayments) {
        schedule::PrepaymentRow added;
        added.after = std::to_string(row == 0 ? 12 : lastAfter() + 12);
        added.amount = "1,000,000";
        prepayments_.push_back(added);
    } else {
        rateChanges_.push_back({std::to_string(row == 0 ? 61 : lastAfter() + 60), "2"});
    }
    endInsertRows();
}

bool EventListModel::isCell(const QModelIndex& index) const {
    return index.isValid() &&
           checkIndex(index, CheckIndexOption::IndexIsValid | CheckIndexOption::ParentIsInvalid);
}

int EventListModel::rowCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return static_cast<int>(list_ == List::Prepayments ? prepayments_.size() : rateChanges_.size());
}

int EventListModel::columnCount(const QModelIndex& parent) const {
    if (parent.isValid()) return 0;
    return list_ == List::Prepayments ? static_cast<int>(kPrepaymentColumns.size())
                                      : static_cast<int>(kRateColumns.size());
}

std::string* EventListModel::text(int row, int column) {
    return const_cast<std::string*>(std::as_const(*this).text(row, column));
}

const std::string* EventListModel::text(int row, int column) const {
    const auto r = static_cast<std::size_t>(row);
    if (list_ == List::RateChanges) {
        const schedule::RateRow& rate = rateChanges_[r];
        return column == 0 ? &rate.from : column == 2 ? &rate.rate : nullptr;
    }
    const schedule::PrepaymentRow& p = prepayments_[r];
    switch (column) {
        case 0:
            return &p.after;
        case 2:
            return &p.amount;
        case 4:
            return &p.toBonus;
        case 5:
            return &p.everyYears;
        case 6:
            return &p.last;
        default:
            return nullptr;
    }
}

QVariant EventListModel::data(const QModelIndex& index, int role) const {
    if (!isCell(index)) return {};
    const int row = index.row(), column = index.column();
    const Field f = field(column);
    if (role == Qt::TextAlignmentRole)
        return int((f == Field::Amount || f == Field::Rate ? Qt::AlignRight : Qt::AlignLeft) |
                   Qt::AlignVCenter);
    if (role != Qt::DisplayRole && role != Qt::EditRole && role != Qt::AccessibleTextRole)
        return {};
    if (f == Field::Kind) {
        const int kind = prepayments_[static_cast<std::size_t>(row)].kind ==
                                 schedule::PrepaymentKind::ShortenTerm
                             ? 0
                             : 1;
        return role == Qt::EditRole ? QVariant(kind) : QVariant(qs(kKinds[kind]));
    }
    if (f == Field::Date) {
        const std::optional<std::int32_t> n = parseWholeNumber(*text(row, 0));
        if (!n || *n < 1 || *n > 1200) return QString();
        return QString::fromStdString(schedule::yearMonthText(schedule::addMonths(start_, *n - 1)));
    }
    return QString::fromStdString(*text(row, column));
}

bool EventListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    if (role != Qt::EditRole || !isCell(index) || !(flags(index) & Qt::ItemIsEditable))
        return false;
    const int row = index.row(), column = index.column();
    if (field(column) == Field::Kind) {
        const auto kind = value.toInt() == 1 ? schedule::PrepaymentKind::LowerPayment
                                             : schedule::PrepaymentKind::ShortenTerm;
        schedule::PrepaymentRow& p = prepayments_[static_cast<std::size_t>(row)];
        if (p.kind == kind) return true;
        p.kind = kind;
    } else {
        const std::string typed = value.toString().trimmed().toStdString();
        std::string* cell = text(row, column);
        if (*cell == typed) return true;
        *cell = typed;
    }
    // The date beside an instalment number follows it.
    emit dataChanged(index, column == 0 ? this->index(row, 1) : index);
    return true;
}

Qt::ItemFlags EventListModel::flags(const QModelIndex& index) const {
    if (!isCell(index)) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (field(index.column()) != Field::Date) f |= Qt::ItemIsEditable;
    return f;
}

QVariant EventListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation != Qt::Horizontal || section < 0 || section >= columnCount()) return {};
    const Column& c = columnOf(list_, section);
    switch (role) {
        case Qt::DisplayRole:
            return qs(c.title);
        case Qt::ToolTipRole:
        case Qt::AccessibleDescriptionRole:
            return qs(c.explanation);
        default:
            return {};
    }
}

bool EventListModel::removeRows(int row, int count, const QModelIndex& parent) {
    if (parent.isValid() || row < 0 || count <= 0 || row + count > rowCount()) return false;
    beginRemoveRows({}, row, row + count - 1);
    if (list_ == List::Prepayments)
        prepayments_.erase(prepayments_.begin() + row, prepayments_.begin() + row + count);
    else
        rateChanges_.erase(rateChanges_.begin() + row, rateChanges_.begin() + row + count);
    endRemoveRows();
    return true;
}

void EventListModel::setRows(std::vector<schedule::PrepaymentRow> prepayments,
                             std::vector<schedule::RateRow> rateChanges) {
    beginResetModel();
    prepayments_ = std::move(prepayments);
    rateChanges_ = std::move(rateChanges);
    endResetModel();
}

}  // namespace polvenka::ui

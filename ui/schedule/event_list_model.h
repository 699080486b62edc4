#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "entry/entry_kind.h"
#include "schedule/event_rows.h"

namespace polvenka::ui {

// One of the schedule window's two event lists, 繰上げ返済 or 金利, as a table model over the
// plain rows that readEvents takes: each cell holds the text as typed (amounts regrouped by the
// entry boxes' rules), the 種類 a choice, and the 年月 beside an instalment number follows it.
class EventListModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    enum class List { Prepayments, RateChanges };
    // What a column holds, which decides its editor.
    enum class Field { Instalment, Date, Amount, Kind, Years, Rate };

    explicit EventListModel(List list, QObject* parent = nullptr);

    // The 種類 column's choices, in the order of its edit values.
    static QStringList kindChoices();

    List list() const { return list_; }
    Field field(int column) const;
    // The entry rules of a column typed into; none for the date and the choice.
    std::optional<EntryKind> entryKind(int column) const;

    const std::vector<schedule::PrepaymentRow>& prepayments() const { return prepayments_; }
    const std::vector<schedule::RateRow>& rateChanges() const { return rateChanges_; }
    // The start month, for the dates shown beside the instalment numbers.
    void setStart(schedule::YearMonth start);
    // A row with the usual first figures, after the last one: the next year's prepayment of
    // 1,000,000 yen, or a rate of 2 % five years on.
    void appendRow();
    // The rows as given, in place of those held (a plan opened).
    void setRows(std::vector<schedule::PrepaymentRow> prepayments,
                 std::vector<schedule::RateRow> rateChanges);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;
    bool removeRows(int row, int count, const QModelIndex& parent = {}) override;

  private:
    // Whether the index is one of this model's cells; an invalid one is no error.
    bool isCell(const QModelIndex& index) const;
    // The text of a typed cell; nullptr for the date and the choice.
    std::string* text(int row, int column);
    const std::string* text(int row, int column) const;

    List list_;
    schedule::YearMonth start_;
    std::vector<schedule::PrepaymentRow> prepayments_;
    std::vector<schedule::RateRow> rateChanges_;
};

}  // namespace polvenka::ui

#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <string>
#include <vector>

#include "schedule/text/schedule_table.h"

namespace polvenka::ui {

// The schedule's rows for a table view: instalments and prepayments, yearly subtotals (calendar or
// repayment years) that fold their year's instalments away, and the totals. Amounts are
// right-aligned and grouped by three; the plain digits are under Qt::UserRole, for copying. A
// 未払利息 column is there while the schedule has unpaid interest.
class ScheduleModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    using QAbstractTableModel::QAbstractTableModel;

    void setSchedule(const schedule::Schedule& schedule, schedule::YearBasis basis);
    // A last column beside the yearly subtotals (住宅ローン控除's 控除額): its title and, by the
    // subtotal's year index, the amount grouped and in plain digits, and what it stands for;
    // no title, no column.
    struct ExtraCell {
        QString shown;
        QString plain;
        QString note;  // its tooltip
    };
    void setExtraColumn(const QString& title, std::vector<ExtraCell> byYear);
    // Every row, folded or not.
    const std::vector<schedule::TableRow>& rows() const { return rows_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

    schedule::RowKind kind(int row) const { return rows_[visible_[row]].kind; }
    // Folding a year leaves only its subtotal row.
    bool isFolded(int year) const { return folded_[year]; }
    void toggleYear(int year);
    void setAllFolded(bool folded);

  private:
    void rebuild();

    std::vector<std::string> titles_ = schedule::columnTitles();
    std::vector<schedule::TableRow> rows_;
    std::vector<std::size_t> visible_;
    std::vector<bool> folded_;
    QString extraTitle_;
    std::vector<ExtraCell> extra_;
};

}  // namespace polvenka::ui

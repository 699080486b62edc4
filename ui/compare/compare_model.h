#pragma once

#include <QAbstractTableModel>
#include <vector>

#include "compare/comparison.h"

namespace polvenka::ui {

// The comparison's lines as a table: the first column the captions, then one a plan; the header
// the plans' names with their line's sample, so that the table is the charts' legend. Every
// figure and difference is a cell, read out with its caption and its plan's name.
class CompareModel : public QAbstractTableModel {
    Q_OBJECT
  public:
    explicit CompareModel(const compare::Comparison& comparison, QObject* parent = nullptr);

    // The comparison changed: its lines are taken again.
    void refresh();
    const std::vector<compare::Line>& lines() const { return lines_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;
    QVariant headerData(int section, Qt::Orientation orientation, int role) const override;

  private:
    const compare::Line& line(int row) const { return lines_[static_cast<std::size_t>(row) + 1]; }

    const compare::Comparison& comparison_;
    std::vector<compare::Line> lines_;  // the names first, then the rows
};

}  // namespace polvenka::ui

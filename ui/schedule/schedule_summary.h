#pragma once

#include <QWidget>
#include <optional>

#include "schedule/repayment_schedule.h"
#include "schedule/schedule_comparison.h"
#include "schedule/text/event_summary.h"

class QLabel;
class QStandardItemModel;

namespace polvenka::ui {

class TableView;

// The same loan drawn up without some of a schedule's events, or with the other method, each
// once: the schedule where it can be drawn up, else why not.
struct Comparisons {
    std::optional<schedule::Outcome> withoutPrepayments;  // with prepayments only
    std::optional<schedule::Outcome> withoutRateChanges;  // with rate changes only
    schedule::Outcome otherMethod;

    // The schedule's events decide which are drawn up.
    static Comparisons of(const schedule::Schedule& schedule);
    // The schedule without prepayments, where there is one.
    const schedule::Schedule* plain() const {
        return withoutPrepayments && withoutPrepayments->schedule ? &*withoutPrepayments->schedule
                                                                  : nullptr;
    }
};

// The figures a buyer reads first, large, each under its caption: 返済総額, 利息総額 and 完済年月,
// and with events 利息軽減額 and 短縮期間 (prepayments), 最高返済額 and 未払利息 (rate changes).
class SummaryFigures : public QWidget {
    Q_OBJECT
  public:
    explicit SummaryFigures(QWidget* parent = nullptr);
    void setSchedule(const schedule::Schedule& schedule, const Comparisons& comparisons);

  private:
    // Sets a figure's value, or hides it where there is none.
    void set(int slot, const std::optional<QString>& value);

    static constexpr int kSlots = 7;
    QWidget* blocks_[kSlots];
    QLabel* values_[kSlots];
};

// The schedule against the same loan without its prepayments, without its rate changes, and with
// the other repayment method: each a small table of figures with a column for each.
class ComparisonTables : public QWidget {
    Q_OBJECT
  public:
    explicit ComparisonTables(QWidget* parent = nullptr);
    void setSchedule(const schedule::Schedule& schedule, const Comparisons& comparisons);

    TableView* prepayments() const { return tables_[0]; }
    TableView* rateChanges() const { return tables_[1]; }
    TableView* methods() const { return tables_[2]; }

  private:
    // Rows of a figure for each column, then the summary's lines that are not among them, each
    // with its figure in the first column.
    void fill(int table, const QStringList& columns,
              std::vector<std::pair<QString, QStringList>> rows,
              const std::vector<schedule::SummaryLine>& lines = {});

    TableView* tables_[3];
    QStandardItemModel* models_[3];
};

}  // namespace polvenka::ui

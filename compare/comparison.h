#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "plan/plan.h"
#include "plan/plan_figures.h"
#include "plan/plan_file.h"

// Two to four plans side by side: each plan's figures as a column of texts, and each figure's
// difference from the same figure of the plan chosen as the base. A column's plan is evaluated
// once, when it is added or changed, and its texts made then; the differences follow the base.
namespace polvenka::compare {

inline constexpr int kMaxColumns = 4;

// The rows, in the order shown.
enum class Row {
    Loan,            // 借入額: the page's loan, before borrowed costs
    Term,            // 期間: the term typed
    Rate,            // 金利: the rate typed and its rows, "0.5% → 61回目から 1.5%"
    Method,          // 返済方法
    FirstMonthly,    // 毎月返済額（初回）
    HighestMonthly,  // 毎月返済額（最高）
    Bonus,           // 賞与返済額 (the level one, or the first for equal principal)
    Payments,        // 返済総額: every instalment and prepayment
    Interest,        // 利息総額
    Costs,           // 諸費用合計
    PaidInAll,       // 総支払額
    EffectiveRate,   // 実質年率
    PaidOff,         // 完済年月
    Unpaid,          // 未払利息（最大）: only while some column carries unpaid interest
    Credit,          // 控除合計: only while some column has the tax credit's inputs
    NetCost,         // 実質負担: the same
};
inline constexpr int kRows = static_cast<int>(Row::NetCost) + 1;

// "借入額"
const char* caption(Row row);

// A figure as shown, and the number its difference is taken of: whole yen, months, years or
// thousandths of a percent; none for a text (compared as text) or a figure the plan has not.
struct Cell {
    std::string text;
    std::optional<std::int64_t> value;

    bool operator==(const Cell&) const = default;
};

// A column's figures, made from its plan's evaluation.
std::array<Cell, kRows> cellsOf(const plan::Plan& plan, const plan::Figures& figures);

// The difference of a cell from the base's cell of the same row: "+1,234", "-5年", "+0.125%",
// "+1年3か月", "0"; for a text row "同じ" or "異なる"; empty where either has no figure.
std::string difference(Row row, const Cell& cell, const Cell& base);

struct Column {
    std::string name;
    plan::Plan plan;
    plan::Figures figures;
    std::array<Cell, kRows> cells;
    std::array<std::string, kRows> differences;  // against the base; empty in the base itself
};

// A line of the table: the names, a row of figures, the base's mark, or a row of differences.
struct Line {
    enum class Kind { Names, Figures, Base, Differences };
    Kind kind = Kind::Figures;
    Row row = Row::Loan;  // of Figures and Differences
    std::string caption;
    std::vector<std::string> cells;  // one a column
};

// What evaluates a plan: the installed tables' rules in the program, a counting one in tests.
using Evaluator = std::function<plan::Evaluation(const plan::Plan&)>;

class Comparison {
  public:
    explicit Comparison(Evaluator evaluate);

    // Adds the plan as the last column. A plan that does not compute is refused with its
    // problem and nothing changes; so is a fifth column (TooLong).
    std::optional<plan::FileProblem> add(plan::Plan plan, std::string name);
    // Several plans at once, evaluated side by side on the machine's cores, added in order; the
    // problem of each, none where it was added. The evaluator is then called from several
    // threads at once.
    struct Named {
        plan::Plan plan;
        std::string name;
    };
    std::vector<std::optional<plan::FileProblem>> addAll(std::vector<Named> plans);
    // A copy of a column, last, named "<name>（複製）"; its figures are the column's, not evaluated
    // again.
    std::optional<plan::FileProblem> duplicate(int column);
    // The column's plan changed: that column alone is evaluated again. A plan that does not
    // compute is refused with its problem and the column stays as it was.
    std::optional<plan::FileProblem> replace(int column, plan::Plan plan);
    void rename(int column, std::string name);
    // The base moves with its column, or to the first when it is the one removed.
    void remove(int column);
    void setBase(int column);

    int size() const { return static_cast<int>(columns_.size()); }
    int base() const { return base_; }
    const Column& column(int i) const { return columns_[static_cast<std::size_t>(i)]; }

    // The rows shown: every row but 未払利息 without unpaid interest in any column, and the tax
    // credit's two without its inputs in any.
    std::vector<Row> shownRows() const;
    // The names ("プラン"), each shown row's figures, the base's mark ("基準"), then each shown
    // row's differences ("借入額の差").
    std::vector<Line> lines() const;

  private:
    void differ(std::size_t column);
    void append(plan::Plan plan, std::string name, plan::Figures figures);

    Evaluator evaluate_;
    std::vector<Column> columns_;
    int base_ = 0;
};

// The table as the command line prints it: each line's caption and cells, tab-separated.
std::string tabText(const std::vector<Line>& lines);
// The bytes of the comparison's CSV file: a UTF-8 byte order mark, then the lines as
// comma-separated fields, quoted where needed, each ended by CRLF.
std::string csvFile(const std::vector<Line>& lines);

}  // namespace polvenka::compare

#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "pages/quote.h"
#include "schedule/repayment_schedule.h"
#include "schedule/text/loan_conditions.h"
#include "schedule/year_totals.h"

// The schedule as rows of text: what the window's table shows and what it copies and exports.
namespace polvenka::schedule {

enum class Column { Number, Date, Payment, Principal, Interest, UnpaidInterest, Balance };

// Whether any row carries 未払利息: the table then has a column for it.
bool hasUnpaidInterest(const Schedule& schedule);

// 回, 年月, 返済額, 元金, 利息, 未払利息 (only where the schedule has any), 残高
std::vector<Column> tableColumns(const Schedule& schedule);
std::vector<std::string> columnTitles(const Schedule& schedule);
// The titles of a schedule without unpaid interest.
const std::vector<std::string>& columnTitles();

// After the number, in the 回 column, of an instalment whose payment was set anew.
inline constexpr std::string_view kRevisedMark = "*";
// The note under the table that explains the mark and the prepayment rows.
inline constexpr std::string_view kRevisedLegend =
    "回の「*」は、その回から返済額を見直したこと（5年ルールによる見直し、または金利変更による"
    "再計算）を示します。「繰上」の行は繰上げ返済で、元金はそれに充てた額、残高はその後の残高"
    "です（返済額軽減型では次の回から返済額が変わります）。";

enum class RowKind { Monthly, Bonus, Prepayment, Year, Total };

struct TableRow {
    RowKind kind = RowKind::Monthly;
    int year = 0;  // the 0-based index of its year's subtotal; that of the last year for the total
    std::vector<std::string> shown;  // one a column of tableColumns; amounts grouped by three
    std::vector<std::string> plain;  // amounts as plain digits, for spreadsheets
    // What the row stands for, for a tooltip: a prepayment's kind, the amounts asked and used
    // and what it saved; the new payment of a revised instalment. Empty for the others.
    std::string note;
};

// Each instalment and prepayment in date order, each year's subtotal after its rows, named by
// what it covers (yearLabel) in the first column, and the totals last. An instalment whose
// payment was set anew has kRevisedMark after its number; a prepayment is "繰上" ("繰上1",
// "繰上2", … where there are several), its amount used in 返済額 and 元金, the unpaid interest
// that a payoff settles in 利息 (else empty), and the balance after it.
std::vector<TableRow> tableRows(const Schedule& schedule, YearBasis basis = YearBasis::Calendar);

// "2027年1月"
std::string yearMonthText(YearMonth when);

// A field as a CSV file holds it: quoted, with its quotes doubled, where it holds a separator,
// a quote or a line break.
std::string csvField(std::string_view text);

// The 回 column of the table as a spreadsheet takes it: the number alone, and beside it, in a
// column of its own, what the table shows around it ("61*" is 61 and "*", "賞与3" 3 and "賞与",
// "繰上2" 2 and "繰上", "合計" nothing and "合計").
struct NumberAndMark {
    std::string number;
    std::string mark;
};
NumberAndMark numberAndMark(std::string_view shown);
// The title of the marks' column.
inline constexpr std::string_view kMarkTitle = "区分";

// The title row, every instalment and prepayment and the totals (the yearly subtotals are left
// out, so that a spreadsheet's own sums of a column are right), fields in plain digits, each line
// ended by lineEnd. The 回 column is split by numberAndMark into 回 and 区分.
std::string delimitedText(const Schedule& schedule, char separator, std::string_view lineEnd);

// What a CSV file of the schedule holds: the loan's conditions (conditionLines, a caption and its
// value a line), an empty line, then delimitedText.
// `more` follows the conditions: the costs block where the plan has costs.
std::string delimitedTextWithConditions(PageKind page, const Schedule& schedule, char separator,
                                        std::string_view lineEnd,
                                        const std::vector<Condition>& more = {});
// The same with the conditions given: those of two loans, or of one of them.
std::string delimitedTextWithConditions(const std::vector<Condition>& conditions,
                                        const Schedule& schedule, char separator,
                                        std::string_view lineEnd);
// The bytes of the schedule's CSV file: a UTF-8 byte order mark, so that spreadsheets read the
// Japanese titles as such, then delimitedTextWithConditions with "," and CRLF line ends.
std::string csvFile(PageKind page, const Schedule& schedule,
                    const std::vector<Condition>& more = {});
// The same with the conditions given: those of two loans, whose sum the schedule is.
std::string csvFile(const std::vector<Condition>& conditions, const Schedule& schedule);

}  // namespace polvenka::schedule

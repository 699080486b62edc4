#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "pages/quote.h"
#include "schedule/repayment_schedule.h"
#include "schedule/year_totals.h"

// The schedule as rows of text: what the window's table shows and what it copies and exports.
namespace polvenka::schedule {

enum class Column { Number, Date, Payment, Principal, Interest, Balance };
inline constexpr int kColumnCount = 6;

// 回, 年月, 返済額, 元金, 利息, 残高
const std::array<std::string, kColumnCount>& columnTitles();

enum class RowKind { Monthly, Bonus, Year, Total };

struct TableRow {
    RowKind kind = RowKind::Monthly;
    int year = 0;  // the 0-based index of its year's subtotal; that of the last year for the total
    std::array<std::string, kColumnCount> shown;  // amounts grouped by three
    std::array<std::string, kColumnCount> plain;  // amounts as plain digits, for spreadsheets
};

// Each instalment in date order, each year's subtotal after its instalments, named by what it
// covers (yearLabel) in the first column, and the totals last.
std::vector<TableRow> tableRows(const Schedule& schedule, YearBasis basis = YearBasis::Calendar);

// "2027年1月"
std::string yearMonthText(YearMonth when);

// A field as a CSV file holds it: quoted, with its quotes doubled, where it holds a separator,
// a quote or a line break.
std::string csvField(std::string_view text);

// The title row, every instalment and the totals (the yearly subtotals are left out, so that a
// spreadsheet's own sums of a column are right), fields in plain digits, each line ended by
// lineEnd.
std::string delimitedText(const Schedule& schedule, char separator, std::string_view lineEnd);

// What a CSV file of the schedule holds: the loan's conditions (conditionLines, a caption and its
// value a line), an empty line, then delimitedText.
std::string delimitedTextWithConditions(PageKind page, const Schedule& schedule, char separator,
                                        std::string_view lineEnd);
// The bytes of the schedule's CSV file: a UTF-8 byte order mark, so that spreadsheets read the
// Japanese titles as such, then delimitedTextWithConditions with "," and CRLF line ends.
std::string csvFile(PageKind page, const Schedule& schedule);

}  // namespace polvenka::schedule

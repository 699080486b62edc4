#include "schedule/schedule_table.h"

#include "schedule/loan_conditions.h"

namespace polvenka::schedule {

namespace {

TableRow makeRow(RowKind kind, int year, std::string number, std::string date,
                 std::array<Money, 3> amounts, std::optional<Money> balance) {
    TableRow row{kind, year, {}, {}};
    row.shown[0] = row.plain[0] = std::move(number);
    row.shown[1] = row.plain[1] = std::move(date);
    for (std::size_t i = 0; i < amounts.size(); ++i) {
        row.shown[i + 2] = formatYen(amounts[i]);
        row.plain[i + 2] = plainYen(amounts[i]);
    }
    if (balance) {
        row.shown[5] = formatYen(*balance);
        row.plain[5] = plainYen(*balance);
    }
    return row;
}

TableRow instalmentRow(const Schedule& s, const Instalment& r, int year = 0) {
    const bool bonus = r.series == Series::Bonus;
    return makeRow(bonus ? RowKind::Bonus : RowKind::Monthly, year,
                   (bonus ? "賞与" : "") + std::to_string(r.number),
                   yearMonthText(addMonths(s.dates.start, r.monthIndex)),
                   {r.payment, r.principal, r.interest}, r.totalBalance);
}

TableRow totalRow(const Schedule& s, int lastYear = 0) {
    return makeRow(RowKind::Total, lastYear, "合計", "",
                   {s.all.payment, s.all.principal, s.all.interest}, std::nullopt);
}

}  // namespace

const std::array<std::string, kColumnCount>& columnTitles() {
    static const std::array<std::string, kColumnCount> titles{"回",   "年月", "返済額",
                                                              "元金", "利息", "残高"};
    return titles;
}

std::string yearMonthText(YearMonth when) {
    return std::to_string(when.year) + "年" + std::to_string(when.month) + "月";
}

std::vector<TableRow> tableRows(const Schedule& s, YearBasis basis) {
    const std::vector<YearSpan> years = yearTotals(s, basis);
    std::vector<TableRow> rows;
    rows.reserve(s.rows.size() + years.size() + 1);
    for (const YearSpan& y : years) {
        for (std::size_t i = y.firstRow; i < y.endRow; ++i)
            rows.push_back(instalmentRow(s, s.rows[i], y.index));
        rows.push_back(makeRow(RowKind::Year, y.index, yearLabel(y, basis), "",
                               {y.totals.payment, y.totals.principal, y.totals.interest},
                               y.balance));
    }
    rows.push_back(totalRow(s, years.empty() ? 0 : years.back().index));
    return rows;
}

std::string csvField(std::string_view text) {
    if (text.find_first_of(",\"\r\n\t") == std::string_view::npos) return std::string(text);
    std::string quoted = "\"";
    for (const char c : text) {
        if (c == '"') quoted += '"';
        quoted += c;
    }
    return quoted + '"';
}

std::string delimitedText(const Schedule& s, char separator, std::string_view lineEnd) {
    std::string text;
    auto line = [&](const std::array<std::string, kColumnCount>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) text += separator;
            text += csvField(fields[i]);
        }
        text += lineEnd;
    };
    line(columnTitles());
    for (const Instalment& r : s.rows) line(instalmentRow(s, r).plain);
    line(totalRow(s).plain);
    return text;
}

std::string delimitedTextWithConditions(PageKind page, const Schedule& s, char separator,
                                        std::string_view lineEnd) {
    std::string text;
    for (const Condition& c : conditionLines(page, s))
        text += csvField(c.caption) + separator + csvField(c.value) + std::string(lineEnd);
    return text + std::string(lineEnd) + delimitedText(s, separator, lineEnd);
}
std::string csvFile(PageKind page, const Schedule& s) {
    return "\xEF\xBB\xBF" + delimitedTextWithConditions(page, s, ',', "\r\n");
}

}  // namespace polvenka::schedule

#include "schedule/schedule_table.h"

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

TableRow instalmentRow(const Schedule& s, const Instalment& r) {
    const bool bonus = r.series == Series::Bonus;
    return makeRow(bonus ? RowKind::Bonus : RowKind::Monthly, r.monthIndex / 12,
                   (bonus ? "賞与" : "") + std::to_string(r.number),
                   yearMonthText(addMonths(s.dates.start, r.monthIndex)),
                   {r.payment, r.principal, r.interest}, r.totalBalance);
}

TableRow totalRow(const Schedule& s) {
    return makeRow(RowKind::Total, static_cast<int>(s.years.size()) - 1, "合計", "",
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

std::vector<TableRow> tableRows(const Schedule& s) {
    std::vector<TableRow> rows;
    rows.reserve(s.rows.size() + s.years.size() + 1);
    std::size_t next = 0;
    for (const YearTotal& y : s.years) {
        for (; next < s.rows.size() && s.rows[next].monthIndex / 12 == y.year; ++next)
            rows.push_back(instalmentRow(s, s.rows[next]));
        rows.push_back(makeRow(RowKind::Year, y.year, std::to_string(y.year + 1) + "年目計", "",
                               {y.totals.payment, y.totals.principal, y.totals.interest},
                               y.balance));
    }
    rows.push_back(totalRow(s));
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

std::string csvFile(const Schedule& s) { return "\xEF\xBB\xBF" + delimitedText(s, ',', "\r\n"); }

}  // namespace polvenka::schedule

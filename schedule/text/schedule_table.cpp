#include "schedule/text/schedule_table.h"

#include <algorithm>

#include "schedule/text/loan_conditions.h"
#include "schedule/text/year_label.h"

namespace polvenka::schedule {

namespace {

class RowMaker {
  public:
    explicit RowMaker(const Schedule& s) : s_(s), columns_(tableColumns(s)) {
        prepayments_ =
            static_cast<int>(std::count_if(s.rows.begin(), s.rows.end(), [](const Instalment& r) {
                return r.series == Series::Prepayment;
            }));
    }

    TableRow instalment(const Instalment& r, Money unpaid, int year = 0) const {
        const std::string date = yearMonthText(addMonths(s_.dates.start, r.monthIndex));
        if (r.series == Series::Prepayment) {
            TableRow row = make(RowKind::Prepayment, year,
                                prepayments_ > 1 ? "繰上" + std::to_string(r.number) : "繰上", date,
                                r.payment, r.principal, r.interest, unpaid, r.totalBalance);
            if (r.interest == Money()) {
                row.shown[index(Column::Interest)].clear();
                row.plain[index(Column::Interest)].clear();
            }
            row.note = prepaymentNote(r);
            return row;
        }
        const bool bonus = r.series == Series::Bonus;
        TableRow row = make(bonus ? RowKind::Bonus : RowKind::Monthly, year,
                            (bonus ? "賞与" : "") + std::to_string(r.number) +
                                (r.revised ? std::string(kRevisedMark) : ""),
                            date, r.payment, r.principal, r.interest, unpaid, r.totalBalance);
        if (r.revised)
            row.note = "この回から返済額を見直しました（年利率 " + formatPercent(r.rate) +
                       "%、返済額 " + formatYen(r.payment) + "円）。";
        return row;
    }

    TableRow year(const YearSpan& y, YearBasis basis, Money unpaid) const {
        return make(RowKind::Year, y.index, yearLabel(y, basis), "", y.totals.payment,
                    y.totals.principal, y.totals.interest, unpaid, y.balance);
    }

    TableRow total(int lastYear = 0) const {
        return make(RowKind::Total, lastYear, "合計", "", s_.all.payment, s_.all.principal,
                    s_.all.interest, std::nullopt, std::nullopt);
    }

  private:
    std::size_t index(Column c) const {
        return static_cast<std::size_t>(std::find(columns_.begin(), columns_.end(), c) -
                                        columns_.begin());
    }

    TableRow make(RowKind kind, int year, std::string number, std::string date, Money payment,
                  Money principal, Money interest, std::optional<Money> unpaid,
                  std::optional<Money> balance) const {
        TableRow row{kind, year, {}, {}, {}};
        row.shown.reserve(columns_.size());
        row.plain.reserve(columns_.size());
        for (const Column c : columns_) {
            std::optional<Money> amount;
            switch (c) {
                case Column::Number:
                    row.shown.push_back(number);
                    row.plain.push_back(number);
                    continue;
                case Column::Date:
                    row.shown.push_back(date);
                    row.plain.push_back(date);
                    continue;
                case Column::Payment:
                    amount = payment;
                    break;
                case Column::Principal:
                    amount = principal;
                    break;
                case Column::Interest:
                    amount = interest;
                    break;
                case Column::UnpaidInterest:
                    amount = unpaid;
                    break;
                case Column::Balance:
                    amount = balance;
                    break;
            }
            row.shown.push_back(amount ? formatYen(*amount) : std::string());
            row.plain.push_back(amount ? plainYen(*amount) : std::string());
        }
        return row;
    }

    static std::string prepaymentNote(const Instalment& r) {
        const auto yen = [](Money m) { return formatYen(m) + "円"; };
        if (r.totalBalance == Money()) {
            std::string note = "一括返済: 申込額 " + yen(r.asked) + "、残高 " + yen(r.principal);
            if (r.interest > Money()) note += "と未払利息 " + yen(r.interest);
            return note + "を返済して完済";
        }
        if (r.kind == PrepaymentKind::LowerPayment) {
            std::string note =
                "返済額軽減型の繰上げ返済: 申込額 " + yen(r.asked) + "、充当額 " + yen(r.principal);
            if (r.toBonus > Money()) note += "（うち賞与分 " + yen(r.toBonus) + "）";
            return note + "。次の回から返済額を見直します";
        }
        std::string note =
            "期間短縮型の繰上げ返済: 申込額 " + yen(r.asked) + "、充当額 " + yen(r.principal);
        if (const auto left = subtract(r.asked, r.principal); left && *left > Money())
            note += "（残り " + yen(*left) + "はお手元に）";
        return note + "、利息軽減額 " + yen(r.interestSaved) + "、短縮期間 " +
               std::to_string(r.monthsRemoved) + "か月";
    }

    const Schedule& s_;
    std::vector<Column> columns_;
    int prepayments_ = 0;
};

}  // namespace

bool hasUnpaidInterest(const Schedule& s) {
    return std::any_of(s.rows.begin(), s.rows.end(),
                       [](const Instalment& r) { return r.unpaidInterest > Money(); });
}

std::vector<Column> tableColumns(const Schedule& s) {
    std::vector<Column> columns{Column::Number, Column::Date, Column::Payment, Column::Principal,
                                Column::Interest};
    if (hasUnpaidInterest(s)) columns.push_back(Column::UnpaidInterest);
    columns.push_back(Column::Balance);
    return columns;
}

std::vector<std::string> columnTitles(const Schedule& s) {
    std::vector<std::string> titles;
    for (const Column c : tableColumns(s)) {
        switch (c) {
            case Column::Number:
                titles.emplace_back("回");
                break;
            case Column::Date:
                titles.emplace_back("年月");
                break;
            case Column::Payment:
                titles.emplace_back("返済額");
                break;
            case Column::Principal:
                titles.emplace_back("元金");
                break;
            case Column::Interest:
                titles.emplace_back("利息");
                break;
            case Column::UnpaidInterest:
                titles.emplace_back("未払利息");
                break;
            case Column::Balance:
                titles.emplace_back("残高");
                break;
        }
    }
    return titles;
}

const std::vector<std::string>& columnTitles() {
    static const std::vector<std::string> titles = columnTitles(Schedule{});
    return titles;
}

std::string yearMonthText(YearMonth when) {
    return std::to_string(when.year) + "年" + std::to_string(when.month) + "月";
}

std::vector<TableRow> tableRows(const Schedule& s, YearBasis basis) {
    const std::vector<YearSpan> years = yearTotals(s, basis);
    const RowMaker maker(s);
    UnpaidCarried unpaid;
    Money carried;
    std::vector<TableRow> rows;
    rows.reserve(s.rows.size() + years.size() + 1);
    for (const YearSpan& y : years) {
        for (std::size_t i = y.firstRow; i < y.endRow; ++i) {
            carried = unpaid.after(s.rows[i]);
            rows.push_back(maker.instalment(s.rows[i], carried, y.index));
        }
        rows.push_back(maker.year(y, basis, carried));
    }
    rows.push_back(maker.total(years.empty() ? 0 : years.back().index));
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
    auto line = [&](const std::vector<std::string>& fields) {
        for (std::size_t i = 0; i < fields.size(); ++i) {
            if (i > 0) text += separator;
            text += csvField(fields[i]);
        }
        text += lineEnd;
    };
    // The 回 column split in two, so that a spreadsheet reads 回 as a number.
    auto split = [&line](std::vector<std::string> fields) {
        const NumberAndMark first = numberAndMark(fields.front());
        fields.front() = first.number;
        fields.insert(fields.begin() + 1, first.mark);
        line(fields);
    };
    const RowMaker maker(s);
    UnpaidCarried unpaid;
    std::vector<std::string> titles = columnTitles(s);
    titles.insert(titles.begin() + 1, std::string(kMarkTitle));
    line(titles);
    for (const Instalment& r : s.rows) split(maker.instalment(r, unpaid.after(r)).plain);
    split(maker.total().plain);
    return text;
}

NumberAndMark numberAndMark(std::string_view shown) {
    NumberAndMark out;
    for (const char c : shown) (c >= '0' && c <= '9' ? out.number : out.mark) += c;
    return out;
}

namespace {

std::string withConditions(const std::vector<Condition>& lines, const Schedule& s, char separator,
                           std::string_view lineEnd) {
    std::string text;
    for (const Condition& c : lines)
        text += csvField(c.caption) + separator + csvField(c.value) + std::string(lineEnd);
    return text + std::string(lineEnd) + delimitedText(s, separator, lineEnd);
}

}  // namespace

std::string delimitedTextWithConditions(PageKind page, const Schedule& s, char separator,
                                        std::string_view lineEnd,
                                        const std::vector<Condition>& more) {
    std::vector<Condition> lines = conditionLines(page, s);
    lines.insert(lines.end(), more.begin(), more.end());
    return withConditions(lines, s, separator, lineEnd);
}
std::string delimitedTextWithConditions(const std::vector<Condition>& conditions, const Schedule& s,
                                        char separator, std::string_view lineEnd) {
    return withConditions(conditions, s, separator, lineEnd);
}
std::string csvFile(PageKind page, const Schedule& s, const std::vector<Condition>& more) {
    return "\xEF\xBB\xBF" + delimitedTextWithConditions(page, s, ',', "\r\n", more);
}
std::string csvFile(const std::vector<Condition>& conditions, const Schedule& s) {
    return "\xEF\xBB\xBF" + withConditions(conditions, s, ',', "\r\n");
}

}  // namespace polvenka::schedule

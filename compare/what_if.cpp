#include "compare/what_if.h"

#include <array>
#include <cstdlib>

#include "core/number_format.h"
#include "schedule/event_rows.h"
#include "schedule/text/event_problem_text.h"

namespace polvenka::compare {

namespace {

using schedule::PrepaymentKind;

constexpr std::string_view kShorten = "短縮";
constexpr std::string_view kLower = "軽減";
constexpr std::string_view kToBonus = "賞与分へ";
constexpr std::string_view kEveryYears = "年ごと";
constexpr std::string_view kLast = "回まで";

// The rows of a line: apart by ASCII spaces, "、" and, where commas part rows, commas.
std::vector<std::string> rowsOf(std::string_view line, bool commaParts) {
    static constexpr std::string_view kIdeographicComma = "、";
    std::vector<std::string> rows;
    std::string row;
    const auto end = [&] {
        if (!row.empty()) rows.push_back(std::move(row));
        row.clear();
    };
    for (std::size_t i = 0; i < line.size(); ++i) {
        const char c = line[i];
        if (c == ' ' || c == '\t' || c == '\n' || c == '\r' || (commaParts && c == ',')) {
            end();
        } else if (line.substr(i).starts_with(kIdeographicComma)) {
            end();
            i += kIdeographicComma.size() - 1;
        } else {
            row += c;
        }
    }
    end();
    return rows;
}

std::vector<std::string_view> fieldsOf(std::string_view row) {
    std::vector<std::string_view> fields;
    std::size_t from = 0;
    for (std::size_t colon; (colon = row.find(':', from)) != std::string_view::npos;
         from = colon + 1)
        fields.push_back(row.substr(from, colon - from));
    fields.push_back(row.substr(from));
    return fields;
}

std::optional<PrepaymentKind> kindOf(std::string_view word) {
    for (const std::string_view shorten :
         {kShorten, std::string_view("期間短縮"), std::string_view("期間短縮型")})
        if (word == shorten) return PrepaymentKind::ShortenTerm;
    for (const std::string_view lower :
         {kLower, std::string_view("返済額軽減"), std::string_view("返済額軽減型")})
        if (word == lower) return PrepaymentKind::LowerPayment;
    return std::nullopt;
}

// The list row a typed row stands for; none when it is not in the form. Its numbers are the
// list's to read.
std::optional<schedule::PrepaymentRow> prepaymentRow(std::string_view typed) {
    const std::vector<std::string_view> fields = fieldsOf(typed);
    if (fields.size() < 3) return std::nullopt;
    const std::optional<PrepaymentKind> kind = kindOf(fields[2]);
    if (!kind) return std::nullopt;
    schedule::PrepaymentRow row{std::string(fields[0]), std::string(fields[1]), *kind, {}, {}, {}};
    // Each of the optional fields at most once, known by its words.
    bool toBonus = false;
    for (std::size_t i = 3; i < fields.size(); ++i) {
        const std::string_view f = fields[i];
        if (f.starts_with(kToBonus) && !toBonus) {
            row.toBonus = std::string(f.substr(kToBonus.size()));
            toBonus = true;
            if (row.toBonus.empty()) return std::nullopt;
        } else if (f.ends_with(kEveryYears) && f.size() > kEveryYears.size() &&
                   row.everyYears.empty()) {
            row.everyYears = std::string(f.substr(0, f.size() - kEveryYears.size()));
        } else if (f.ends_with(kLast) && f.size() > kLast.size() && row.last.empty()) {
            row.last = std::string(f.substr(0, f.size() - kLast.size()));
        } else {
            return std::nullopt;
        }
    }
    // The end of a row that does not repeat would be read as nothing at all.
    if (!row.last.empty() && row.everyYears.empty()) return std::nullopt;
    return row;
}

std::optional<schedule::RateRow> rateRow(std::string_view typed) {
    const std::vector<std::string_view> fields = fieldsOf(typed);
    if (fields.size() != 2 || fields[0].empty() || fields[1].empty()) return std::nullopt;
    return schedule::RateRow{std::string(fields[0]), std::string(fields[1])};
}

// The row of a list named by a file path's "prepayments[2]…": 2; -1 for none.
int rowOfPath(const std::string& path, std::string_view list) {
    if (!path.starts_with(list) || path.size() <= list.size() || path[list.size()] != '[')
        return -1;
    return std::atoi(path.c_str() + list.size() + 1);
}

const char* boxCaption(WhatIfBox box) {
    switch (box) {
        case WhatIfBox::Years:
            return "期間";
        case WhatIfBox::Rate:
            return "金利";
        case WhatIfBox::RateRows:
            return "金利変更";
        case WhatIfBox::Prepayments:
            return "繰上げ返済";
        case WhatIfBox::Costs:
            return "諸費用";
    }
    return "";
}

// The list a row belongs to, as the schedule lists' refusals name it: "金利の2行目".
std::string rowCaption(WhatIfBox box, int row) {
    return (box == WhatIfBox::RateRows ? "金利の" : "繰上げ返済の") + std::to_string(row + 1) +
           "行目";
}

}  // namespace

std::string rateRowsText(const std::vector<plan::RateEntry>& rows) {
    std::string text;
    for (const plan::RateEntry& r : rows)
        text += (text.empty() ? "" : " ") + std::to_string(r.from) + ":" + r.rate;
    return text;
}

std::string prepaymentsText(const std::vector<plan::PrepaymentEntry>& rows) {
    std::string text;
    for (const plan::PrepaymentEntry& e : rows) {
        if (!text.empty()) text += ' ';
        text += std::to_string(e.after) + ":" + std::to_string(e.amount) + ":" +
                std::string(e.kind == PrepaymentKind::ShortenTerm ? kShorten : kLower);
        if (e.toBonus != 0) text += ":" + std::string(kToBonus) + std::to_string(e.toBonus);
        if (e.everyYears) {
            text += ":" + std::to_string(*e.everyYears) + std::string(kEveryYears);
            if (e.last) text += ":" + std::to_string(*e.last) + std::string(kLast);
        }
    }
    return text;
}

WhatIfPlan withWhatIf(plan::Plan p, const WhatIf& typed, int column) {
    WhatIfPlan out;
    const auto refuse = [&out, column](WhatIfBox box, int row, std::string form) {
        out.problem.column = column;
        out.problem.box = box;
        out.problem.row = row;
        out.problem.form = std::move(form);
        return out;
    };
    // As the term box reads it; what it cannot read is no term, which the page refuses.
    p.years = parseWholeNumber(typed.years).value_or(0);
    p.rate = typed.rate;
    schedule::EventRows rows = plan::eventRows(p);
    rows.prepayments.clear();
    rows.rateChanges.clear();
    const std::vector<std::string> prepayments = rowsOf(typed.prepayments, false);
    for (std::size_t i = 0; i < prepayments.size(); ++i) {
        std::optional<schedule::PrepaymentRow> row = prepaymentRow(prepayments[i]);
        if (!row) return refuse(WhatIfBox::Prepayments, static_cast<int>(i), prepayments[i]);
        rows.prepayments.push_back(std::move(*row));
    }
    const std::vector<std::string> rates = rowsOf(typed.rateRows, true);
    for (std::size_t i = 0; i < rates.size(); ++i) {
        std::optional<schedule::RateRow> row = rateRow(rates[i]);
        if (!row) return refuse(WhatIfBox::RateRows, static_cast<int>(i), rates[i]);
        rows.rateChanges.push_back(std::move(*row));
    }
    plan::ReadRows read = plan::entriesOf(rows, p.years * 12);
    if (!read.prepayments) {
        plan::FileProblem problem;
        problem.kind = plan::FileProblem::Kind::Schedule;
        problem.events = read.problem;
        out.problem = whatIfProblem(column, WhatIfBox::Prepayments, problem);
        return out;
    }
    p.prepayments = std::move(*read.prepayments);
    p.rateChanges = std::move(read.rateChanges);
    out.plan = std::move(p);
    return out;
}

WhatIfProblem whatIfProblem(int column, WhatIfBox edited, const plan::FileProblem& problem) {
    WhatIfProblem out;
    out.column = column;
    out.box = edited;
    out.plan = problem;
    const std::string& path = problem.path;
    if (problem.kind == plan::FileProblem::Kind::Schedule &&
        problem.events.list != schedule::EventList::None) {
        out.box = problem.events.list == schedule::EventList::Prepayments ? WhatIfBox::Prepayments
                                                                          : WhatIfBox::RateRows;
        out.row = problem.events.row;
    } else if (const int row = rowOfPath(path, "prepayments"); row >= 0) {
        out.box = WhatIfBox::Prepayments;
        out.row = row;
    } else if (const int rateRow = rowOfPath(path, "rateChanges"); rateRow >= 0) {
        out.box = WhatIfBox::RateRows;
        out.row = rateRow;
    } else if (path.starts_with("costs")) {
        out.box = WhatIfBox::Costs;
    } else if (path == "entries.years") {
        out.box = WhatIfBox::Years;
    } else if (path == "entries.rate") {
        out.box = WhatIfBox::Rate;
    }
    return out;
}

std::string whatIfProblemJapanese(const WhatIfProblem& p, std::string_view columnName) {
    const std::string column =
        "プラン" + std::to_string(p.column + 1) + "「" + std::string(columnName) + "」の";
    if (!p.form.empty()) {
        const char* form = p.box == WhatIfBox::RateRows
                               ? "「61:1.5」のように、回と年利率をコロンで区切って書いてください"
                               : "「61:1000000:短縮」のように、回・金額・種類（短縮か軽減）を"
                                 "コロンで区切って書いてください";
        return column + rowCaption(p.box, p.row) + "：" + form + "：" + p.form;
    }
    if (!p.said.empty()) return column + boxCaption(p.box) + "：" + p.said;
    // The schedule lists' words name the list and the row themselves.
    if (p.plan.kind == plan::FileProblem::Kind::Schedule && p.plan.events.row >= 0)
        return column + schedule::eventProblemJapanese(p.plan.events);
    const std::string why = plan::reason(p.plan, plan::Language::Japanese);
    if (p.row >= 0) return column + rowCaption(p.box, p.row) + "：" + why;
    return column + boxCaption(p.box) + "：" + why;
}

}  // namespace polvenka::compare

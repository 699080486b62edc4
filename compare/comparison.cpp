#include "compare/comparison.h"

#include <algorithm>
#include <cstdlib>
#include <future>
#include <utility>

#include "costs/costs.h"
#include "schedule/schedule_comparison.h"
#include "schedule/text/schedule_table.h"

namespace polvenka::compare {

namespace {

std::int64_t wholeYen(Money m) { return m.raw() / Money::kScale; }

Cell yen(Money m) { return {schedule::formatYen(m), wholeYen(m)}; }

// Rows whose figure is a number of months: the term and the month of the last instalment.
bool inMonths(Row row) { return row == Row::Term || row == Row::PaidOff; }
bool isText(Row row) { return row == Row::Rate || row == Row::Method; }

// The rate typed and each rate row from its instalment on, in the order they take effect.
std::string ratePath(const std::string& rate, const std::vector<plan::RateEntry>& rateChanges) {
    const auto shown = [](const std::string& typed) {
        const RateReading r = parseRate(typed);
        return (r ? formatPercent(*r) : typed) + "%";
    };
    std::string path = shown(rate);
    std::vector<plan::RateEntry> rows = rateChanges;
    std::stable_sort(
        rows.begin(), rows.end(),
        [](const plan::RateEntry& a, const plan::RateEntry& b) { return a.from < b.from; });
    for (const plan::RateEntry& r : rows)
        path += " → " + std::to_string(r.from) + "回目から " + shown(r.rate);
    return path;
}

// Of two loans, each loan's own, "・" between them.
std::string bothLoans(const plan::Plan& p, const std::string& first,
                      std::string (*ofSecond)(const plan::SecondLoan&)) {
    return p.secondLoan ? first + "・" + ofSecond(*p.secondLoan) : first;
}

const char* methodName(schedule::Method m) {
    return m == schedule::Method::Level ? "元利均等返済" : "元金均等返済";
}

// The payment of a series' first instalment; 0 without one.
Money firstPayment(const schedule::Schedule& s, schedule::Series series) {
    for (const schedule::Instalment& r : s.rows)
        if (r.series == series) return r.payment;
    return Money();
}

Money highestMonthly(const schedule::Schedule& s) {
    Money highest;
    for (const schedule::Instalment& r : s.rows)
        if (r.series == schedule::Series::Monthly && r.payment > highest) highest = r.payment;
    return highest;
}

// Grouped by three as formatYen groups, with a sign; a difference of two amounts may lie
// beyond what Money holds, so it is written from the whole yen.
std::string signedYen(std::int64_t d) {
    if (d == 0) return "0";
    std::string digits = std::to_string(d < 0 ? -d : d);
    for (auto i = static_cast<std::ptrdiff_t>(digits.size()) - 3; i > 0; i -= 3)
        digits.insert(static_cast<std::size_t>(i), ",");
    return (d > 0 ? "+" : "-") + digits;
}

// "+1年3か月", "-5年", "+7か月".
std::string signedMonths(std::int64_t d) {
    if (d == 0) return "0";
    const std::int64_t n = d < 0 ? -d : d;
    std::string text = d > 0 ? "+" : "-";
    if (n / 12 != 0) text += std::to_string(n / 12) + "年";
    if (n % 12 != 0) text += std::to_string(n % 12) + "か月";
    return text;
}

std::string signedRate(std::int64_t d) {
    if (d == 0) return "0";
    return (d > 0 ? "+" : "-") + costs::formatEffectiveRate(static_cast<long>(d < 0 ? -d : d));
}

}  // namespace

const char* caption(Row row) {
    switch (row) {
        case Row::Loan:
            return "借入額";
        case Row::Term:
            return "期間";
        case Row::Rate:
            return "金利";
        case Row::Method:
            return "返済方法";
        case Row::FirstMonthly:
            return "毎月返済額（初回）";
        case Row::HighestMonthly:
            return "毎月返済額（最高）";
        case Row::Bonus:
            return "賞与返済額";
        case Row::Payments:
            return "返済総額";
        case Row::Interest:
            return "利息総額";
        case Row::Costs:
            return "諸費用合計";
        case Row::PaidInAll:
            return "総支払額";
        case Row::EffectiveRate:
            return "実質年率";
        case Row::PaidOff:
            return "完済年月";
        case Row::Unpaid:
            return "未払利息（最大）";
        case Row::Credit:
            return "控除合計";
        case Row::NetCost:
            return "実質負担";
    }
    return "";
}

std::array<Cell, kRows> cellsOf(const plan::Plan& p, const plan::Figures& f) {
    const schedule::Schedule& s = f.schedule;
    // Level payments are the schedule's own (rounded as chosen); equal principal pays less each
    // time, from the first. Two loans are summed: their payments too.
    const bool level = p.schedule.method == schedule::Method::Level &&
                       (!p.secondLoan || p.secondLoan->method == schedule::Method::Level);
    std::array<Cell, kRows> c;
    const auto at = [&c](Row row) -> Cell& { return c[static_cast<std::size_t>(row)]; };
    at(Row::Loan) = yen(add(f.loan.monthlyPrincipal, f.loan.bonusPrincipal).value_or(Money()));
    // Two loans: each one's term, rate and method; the longer term is the one differenced.
    const int longer = p.secondLoan ? std::max(p.years, p.secondLoan->years) : p.years;
    at(Row::Term) = {
        bothLoans(p, std::to_string(p.years) + "年",
                  [](const plan::SecondLoan& l) { return std::to_string(l.years) + "年"; }),
        std::int64_t{longer} * 12};
    at(Row::Rate) = {
        bothLoans(p, ratePath(p.rate, p.rateChanges),
                  [](const plan::SecondLoan& l) { return ratePath(l.rate, l.rateChanges); }),
        std::nullopt};
    at(Row::Method) = {
        bothLoans(p, methodName(p.schedule.method),
                  [](const plan::SecondLoan& l) { return std::string(methodName(l.method)); }),
        std::nullopt};
    at(Row::FirstMonthly) =
        yen(level ? s.plan.monthlyPayment : firstPayment(s, schedule::Series::Monthly));
    at(Row::HighestMonthly) = yen(highestMonthly(s));
    at(Row::Bonus) = yen(level ? s.plan.bonusPayment : firstPayment(s, schedule::Series::Bonus));
    at(Row::Payments) = yen(s.all.payment);
    at(Row::Interest) = yen(s.all.interest);
    at(Row::Costs) = yen(f.costs.total);
    at(Row::PaidInAll) = yen(f.paidInAll);
    at(Row::EffectiveRate) =
        f.effectiveRate ? Cell{costs::formatEffectiveRate(*f.effectiveRate), *f.effectiveRate}
                        : Cell{"—", std::nullopt};
    if (!s.rows.empty()) {
        const schedule::YearMonth last =
            schedule::addMonths(s.dates.start, s.rows.back().monthIndex);
        at(Row::PaidOff) = {schedule::yearMonthText(last),
                            std::int64_t{last.year} * 12 + (last.month - 1)};
    }
    at(Row::Unpaid) = yen(schedule::figuresOf(s).peakUnpaid);
    at(Row::Credit) = f.taxCredit ? yen(f.taxCredit->total) : Cell{"なし", std::nullopt};
    at(Row::NetCost) = yen(f.netCost);
    return c;
}

std::string difference(Row row, const Cell& cell, const Cell& base) {
    if (isText(row)) return cell.text == base.text ? "同じ" : "異なる";
    if (!cell.value || !base.value) return {};
    const std::int64_t d = *cell.value - *base.value;
    if (inMonths(row)) return signedMonths(d);
    if (row == Row::EffectiveRate) return signedRate(d);
    return signedYen(d);
}

Comparison::Comparison(Evaluator evaluate) : evaluate_(std::move(evaluate)) {}

std::optional<plan::FileProblem> Comparison::add(plan::Plan plan, std::string name) {
    if (size() >= kMaxColumns) {
        plan::FileProblem full;
        full.kind = plan::FileProblem::Kind::TooLong;
        return full;
    }
    plan::Evaluation e = evaluate_(plan);
    if (!e.figures) return std::move(e.problem);
    append(std::move(plan), std::move(name), std::move(*e.figures));
    return std::nullopt;
}

void Comparison::append(plan::Plan plan, std::string name, plan::Figures figures) {
    Column c;
    c.name = std::move(name);
    c.cells = cellsOf(plan, figures);
    c.plan = std::move(plan);
    c.figures = std::move(figures);
    columns_.push_back(std::move(c));
    differ(columns_.size() - 1);
}

std::vector<std::optional<plan::FileProblem>> Comparison::addAll(std::vector<Named> plans) {
    std::vector<std::optional<plan::FileProblem>> problems(plans.size());
    const std::size_t room = static_cast<std::size_t>(kMaxColumns - size());
    std::vector<std::future<plan::Evaluation>> evaluations;
    for (std::size_t i = 0; i < plans.size() && i < room; ++i)
        evaluations.push_back(std::async(std::launch::async, evaluate_, std::cref(plans[i].plan)));
    for (std::size_t i = 0; i < plans.size(); ++i) {
        if (i >= room) {
            plan::FileProblem full;
            full.kind = plan::FileProblem::Kind::TooLong;
            problems[i] = full;
            continue;
        }
        plan::Evaluation e = evaluations[i].get();
        if (!e.figures)
            problems[i] = std::move(e.problem);
        else
            append(std::move(plans[i].plan), std::move(plans[i].name), std::move(*e.figures));
    }
    return problems;
}

std::optional<plan::FileProblem> Comparison::duplicate(int column) {
    if (size() >= kMaxColumns) {
        plan::FileProblem full;
        full.kind = plan::FileProblem::Kind::TooLong;
        return full;
    }
    Column copy = columns_[static_cast<std::size_t>(column)];
    copy.name += "（複製）";
    columns_.push_back(std::move(copy));
    differ(columns_.size() - 1);
    return std::nullopt;
}

std::optional<plan::FileProblem> Comparison::replace(int column, plan::Plan plan) {
    plan::Evaluation e = evaluate_(plan);
    if (!e.figures) return std::move(e.problem);
    Column& c = columns_[static_cast<std::size_t>(column)];
    c.cells = cellsOf(plan, *e.figures);
    c.plan = std::move(plan);
    c.figures = std::move(*e.figures);
    // The base's figures are every column's reference; another column's only its own.
    if (column == base_)
        for (std::size_t i = 0; i < columns_.size(); ++i) differ(i);
    else
        differ(static_cast<std::size_t>(column));
    return std::nullopt;
}

void Comparison::rename(int column, std::string name) {
    columns_[static_cast<std::size_t>(column)].name = std::move(name);
}

void Comparison::remove(int column) {
    columns_.erase(columns_.begin() + column);
    if (column == base_)
        base_ = 0;
    else if (column < base_)
        --base_;
    for (std::size_t i = 0; i < columns_.size(); ++i) differ(i);
}

void Comparison::setBase(int column) {
    base_ = column;
    for (std::size_t i = 0; i < columns_.size(); ++i) differ(i);
}

void Comparison::differ(std::size_t i) {
    Column& c = columns_[i];
    const Column& b = columns_[static_cast<std::size_t>(base_)];
    for (std::size_t r = 0; r < kRows; ++r)
        c.differences[r] = static_cast<int>(i) == base_
                               ? std::string()
                               : difference(static_cast<Row>(r), c.cells[r], b.cells[r]);
}

std::vector<Row> Comparison::shownRows() const {
    bool unpaid = false, credit = false;
    for (const Column& c : columns_) {
        unpaid = unpaid || c.cells[static_cast<std::size_t>(Row::Unpaid)].value.value_or(0) != 0;
        credit = credit || c.figures.taxCredit.has_value();
    }
    std::vector<Row> rows;
    for (int r = 0; r < kRows; ++r) {
        const Row row = static_cast<Row>(r);
        if (row == Row::Unpaid && !unpaid) continue;
        if ((row == Row::Credit || row == Row::NetCost) && !credit) continue;
        rows.push_back(row);
    }
    return rows;
}

std::vector<Line> Comparison::lines() const {
    std::vector<Line> out;
    Line names{Line::Kind::Names, Row::Loan, "プラン", {}};
    Line base{Line::Kind::Base, Row::Loan, "基準", {}};
    for (int i = 0; i < size(); ++i) {
        names.cells.push_back(column(i).name);
        base.cells.push_back(i == base_ ? "基準" : "");
    }
    out.push_back(std::move(names));
    const std::vector<Row> rows = shownRows();
    for (const Row row : rows) {
        Line line{Line::Kind::Figures, row, caption(row), {}};
        for (const Column& c : columns_)
            line.cells.push_back(c.cells[static_cast<std::size_t>(row)].text);
        out.push_back(std::move(line));
    }
    out.push_back(std::move(base));
    for (const Row row : rows) {
        Line line{Line::Kind::Differences, row, std::string(caption(row)) + "の差", {}};
        for (const Column& c : columns_)
            line.cells.push_back(c.differences[static_cast<std::size_t>(row)]);
        out.push_back(std::move(line));
    }
    return out;
}

std::string tabText(const std::vector<Line>& lines) {
    std::string text;
    for (const Line& line : lines) {
        text += line.caption;
        for (const std::string& cell : line.cells) text += "\t" + cell;
        text += "\n";
    }
    return text;
}

std::string csvFile(const std::vector<Line>& lines) {
    std::string text = "\xEF\xBB\xBF";
    for (const Line& line : lines) {
        text += schedule::csvField(line.caption);
        for (const std::string& cell : line.cells) text += "," + schedule::csvField(cell);
        text += "\r\n";
    }
    return text;
}

}  // namespace polvenka::compare

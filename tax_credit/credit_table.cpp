#include "tax_credit/credit_table.h"

#include <array>
#include <charconv>
#include <cstdint>

namespace polvenka::tax_credit {

namespace {

constexpr std::array<std::string_view, 13> kColumns = {"first_year",
                                                       "last_year",
                                                       "home",
                                                       "class",
                                                       "household",
                                                       "limit",
                                                       "years",
                                                       "rate",
                                                       "resident_cap_percent",
                                                       "resident_cap_max",
                                                       "status",
                                                       "as_of",
                                                       "source"};

std::vector<std::string_view> split(std::string_view line, char separator) {
    std::vector<std::string_view> fields;
    for (;;) {
        const std::size_t end = line.find(separator);
        fields.push_back(line.substr(0, end));
        if (end == std::string_view::npos) return fields;
        line.remove_prefix(end + 1);
    }
}

std::optional<std::int64_t> wholeNumber(std::string_view text) {
    std::int64_t n = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), n);
    if (error != std::errc() || end != text.data() + text.size() || n < 0) return std::nullopt;
    return n;
}

Money wholeYen(std::int64_t n) { return Money::fromRaw(n * Money::kScale); }

bool isDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// One row's fields, in the order of kColumns.
std::variant<LimitRow, std::string> readRow(const std::vector<std::string_view>& f) {
    LimitRow row;
    const auto first = wholeNumber(f[0]), last = wholeNumber(f[1]);
    if (!first || !last || *first < 1900 || *last < *first || *last > 9999)
        return std::string("years: ") + std::string(f[0]) + ".." + std::string(f[1]);
    row.firstYear = static_cast<int>(*first);
    row.lastYear = static_cast<int>(*last);
    const auto home = homeFromWord(f[2]);
    const auto performance = performanceFromWord(f[3]);
    const auto household = householdFromWord(f[4]);
    if (!home || !performance || !household)
        return std::string("kind: ") + std::string(f[2]) + " " + std::string(f[3]) + " " +
               std::string(f[4]);
    row.home = *home;
    row.performance = *performance;
    row.household = *household;
    const auto limit = wholeNumber(f[5]), years = wholeNumber(f[6]);
    if (!limit || *limit > 1'000'000'000 || !years || *years > 99)
        return std::string("limit or years: ") + std::string(f[5]) + " " + std::string(f[6]);
    row.limit = wholeYen(*limit);
    row.years = static_cast<int>(*years);
    if ((row.limit == Money()) != (row.years == 0))
        return std::string("a limit of 0 goes with 0 years: ") + std::string(f[5]) + " " +
               std::string(f[6]);
    const auto rate = parseRate(f[7]), cap = parseRate(f[8]);
    const auto capMax = wholeNumber(f[9]);
    if (!rate || !cap || !capMax || *capMax > 1'000'000'000)
        return std::string("rate or cap: ") + std::string(f[7]) + " " + std::string(f[8]) + " " +
               std::string(f[9]);
    row.rate = *rate;
    row.residentCap = *cap;
    row.residentCapMax = wholeYen(*capMax);
    if (f[10] == "enacted")
        row.status = Status::Enacted;
    else if (f[10] == "announced")
        row.status = Status::Announced;
    else
        return std::string("status: ") + std::string(f[10]);
    if (!isDate(f[11])) return std::string("as_of: ") + std::string(f[11]);
    if (f[12].empty()) return std::string("no source");
    row.asOf = f[11];
    row.source = f[12];
    return row;
}

bool sameKind(const LimitRow& a, const LimitRow& b) {
    return a.home == b.home && a.performance == b.performance && a.household == b.household;
}

}  // namespace

std::variant<CreditTable, TableProblem> readCreditTable(std::string_view text) {
    CreditTable table;
    bool header = false;
    int number = 0;
    for (std::string_view line : split(text, '\n')) {
        ++number;
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string_view> fields = split(line, '\t');
        if (!header) {
            if (fields.size() != kColumns.size() ||
                !std::equal(fields.begin(), fields.end(), kColumns.begin()))
                return TableProblem{number, "not the table's columns"};
            header = true;
            continue;
        }
        if (fields.size() != kColumns.size())
            return TableProblem{number, "not " + std::to_string(kColumns.size()) + " fields"};
        auto row = readRow(fields);
        if (auto* what = std::get_if<std::string>(&row)) return TableProblem{number, *what};
        const LimitRow& read = std::get<LimitRow>(row);
        for (const LimitRow& r : table.rows)
            if (sameKind(r, read) && r.firstYear <= read.lastYear && read.firstYear <= r.lastYear)
                return TableProblem{number, "a second row for the same years and kind"};
        table.rows.push_back(read);
    }
    if (!header) return TableProblem{number, "no table"};
    return table;
}

std::optional<LimitRow> findRow(const CreditTable& table, int moveInYear, Home home,
                                Performance performance, Household household) {
    for (const LimitRow& r : table.rows)
        if (r.firstYear <= moveInYear && moveInYear <= r.lastYear && r.home == home &&
            r.performance == performance && r.household == household)
            return r;
    return std::nullopt;
}

std::optional<Home> homeFromWord(std::string_view w) {
    if (w == "new") return Home::New;
    if (w == "used") return Home::Used;
    return std::nullopt;
}

std::optional<Performance> performanceFromWord(std::string_view w) {
    if (w == "certified") return Performance::Certified;
    if (w == "zeh") return Performance::Zeh;
    if (w == "energy") return Performance::Energy;
    if (w == "other") return Performance::Other;
    return std::nullopt;
}

std::optional<Household> householdFromWord(std::string_view w) {
    if (w == "general") return Household::General;
    if (w == "family") return Household::Family;
    return std::nullopt;
}

std::string_view wordOf(Home h) { return h == Home::New ? "new" : "used"; }

std::string_view wordOf(Performance p) {
    switch (p) {
        case Performance::Certified:
            return "certified";
        case Performance::Zeh:
            return "zeh";
        case Performance::Energy:
            return "energy";
        case Performance::Other:
            return "other";
    }
    return "other";
}

std::string_view wordOf(Household h) { return h == Household::General ? "general" : "family"; }

std::string_view nameOf(Home h) { return h == Home::New ? "新築・買取再販" : "既存"; }

std::string_view nameOf(Performance p) {
    switch (p) {
        case Performance::Certified:
            return "認定住宅（長期優良・低炭素）";
        case Performance::Zeh:
            return "ZEH水準省エネ住宅";
        case Performance::Energy:
            return "省エネ基準適合住宅";
        case Performance::Other:
            return "その他の住宅";
    }
    return "その他の住宅";
}

std::string_view nameOf(Household h) {
    return h == Household::General ? "一般" : "子育て世帯・若者夫婦世帯";
}

}  // namespace polvenka::tax_credit

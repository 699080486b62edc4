#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "core/money.h"
#include "core/rate.h"

// The dated table of 住宅ローン控除's limits (resources/housing_loan_credit.tsv): they change
// almost every year, so they are data with a source and a date per row, not code.
namespace polvenka::tax_credit {

enum class Home { New, Used };  // 新築・買取再販 / 既存
// 認定住宅 (長期優良・低炭素) / ZEH水準省エネ / 省エネ基準適合 / その他
enum class Performance { Certified, Zeh, Energy, Other };
// 一般 / 子育て世帯・若者夫婦世帯 (特例対象個人)
enum class Household { General, Family };
enum class Status { Enacted, Announced };

struct LimitRow {
    int firstYear = 0;  // move-in years, both included
    int lastYear = 0;
    Home home = Home::New;
    Performance performance = Performance::Other;
    Household household = Household::General;
    Money limit;           // 借入限度額; 0: no credit
    int years = 0;         // 控除期間
    Rate rate;             // of the base, credited each year (0.7 %)
    Rate residentCap;      // of 課税総所得金額等, the most that resident tax takes
    Money residentCapMax;  // and at most this
    Status status = Status::Enacted;
    std::string asOf;    // YYYY-MM-DD, when the row was read from its source
    std::string source;  // where it was read

    bool operator==(const LimitRow&) const = default;
};

struct CreditTable {
    std::vector<LimitRow> rows;
};

// A line of the table that cannot be read: its number (from 1) and what is wrong with it.
struct TableProblem {
    int line = 0;
    std::string what;
};

// Reads the table's text: '#' lines are comments, the first other line names the columns, each
// further line is a row. Refuses a row that is not whole, a value it cannot read, and two rows
// for the same year and kind.
std::variant<CreditTable, TableProblem> readCreditTable(std::string_view text);

// The row for a move-in year and kind of home; none where the table has no such year.
std::optional<LimitRow> findRow(const CreditTable& table, int moveInYear, Home home,
                                Performance performance, Household household);

// The English words the table and the command line use: new/used, certified/zeh/energy/other,
// general/family.
std::optional<Home> homeFromWord(std::string_view word);
std::optional<Performance> performanceFromWord(std::string_view word);
std::optional<Household> householdFromWord(std::string_view word);
std::string_view wordOf(Home home);
std::string_view wordOf(Performance performance);
std::string_view wordOf(Household household);
// The Japanese names the window and the summary show.
std::string_view nameOf(Home home);
std::string_view nameOf(Performance performance);
std::string_view nameOf(Household household);

}  // namespace polvenka::tax_credit

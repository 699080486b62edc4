// The plan file's reader on any bytes: it refuses or accepts without crashing, and a plan it
// accepts, saved, reads back to an equal plan and saves to the same bytes again. A refusal
// always says where and why. An accepted plan's figures are reckoned against the installed
// tables, or refused in words.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "plan/plan_figures.h"
#include "plan/plan_file.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/support/installed_tables.h"

using namespace polvenka;
using namespace polvenka::plan;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view bytes(reinterpret_cast<const char*>(data), size);
    const ReadPlan read = readPlan(bytes);
    if (!read.plan) {
        FUZZ_CHECK(!describe(read.problem, Language::English).empty());
        FUZZ_CHECK(!describe(read.problem, Language::Japanese).empty());
        return 0;
    }
    FUZZ_CHECK(!check(*read.plan));
    const std::string saved = writePlan(*read.plan);
    const ReadPlan again = readPlan(saved);
    FUZZ_CHECK(again.plan);
    FUZZ_CHECK(*again.plan == *read.plan);
    FUZZ_CHECK(writePlan(*again.plan) == saved);

    const Evaluation figures = evaluate(*read.plan, test::installedRules());
    if (!figures.figures) {
        FUZZ_CHECK(!describe(figures.problem, Language::English).empty());
    } else {
        const Figures& f = *figures.figures;
        FUZZ_CHECK(f.netCost <= f.paidInAll);
        // Two loans tie out: the sum's payments and 総支払額 are the loans' added.
        FUZZ_CHECK(f.loans.size() == (read.plan->secondLoan ? 2u : 0u));
        if (f.loans.size() == 2) {
            FUZZ_CHECK(add(f.loans[0].schedule.all.payment, f.loans[1].schedule.all.payment) ==
                       f.schedule.all.payment);
            FUZZ_CHECK(add(f.loans[0].paidInAll, f.loans[1].paidInAll) == f.paidInAll);
        }
    }
    return 0;
}

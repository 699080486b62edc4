// The plan file's reader on any bytes: it refuses or accepts without crashing, and a plan it
// accepts, saved, reads back to an equal plan and saves to the same bytes again. A refusal
// always says where and why.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "plan/plan_file.h"
#include "tests/fuzz/fuzz_check.h"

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
    return 0;
}

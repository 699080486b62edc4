// Both pages' execute and clear on arbitrary field texts.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>

#include "core/number_format.h"
#include "pages/loan_page.h"
#include "pages/repayment_page.h"
#include "tests/fuzz/fuzz_check.h"

using namespace polvenka;

namespace {

// Mostly entry-like text, so that most runs get past the checks into the arithmetic.
std::string fieldText(FuzzedDataProvider& in) {
    if (in.ConsumeBool()) return in.ConsumeRandomLengthString(24);
    static constexpr char kAlphabet[] = "0123456789,.";
    std::string text;
    for (std::size_t n = in.ConsumeIntegralInRange<std::size_t>(0, 16); n > 0; --n)
        text += kAlphabet[in.ConsumeIntegralInRange<std::size_t>(0, sizeof kAlphabet - 2)];
    return text;
}

bool isResultText(const std::string& text) {
    return text.empty() || formatNumber(text, NumberPattern::Result) == text;
}

template <typename Fields>
using Members = std::array<std::string Fields::*, 7>;  // four entries, then three results

template <typename Page, typename Fields>
void exercise(FuzzedDataProvider& in, const Members<Fields>& members) {
    int alerts = 0;
    const Page page([&alerts] { ++alerts; });
    Fields fields;
    for (auto member : members) fields.*member = fieldText(in);
    const Fields before = fields;

    if (in.ConsumeBool()) {
        page.execute(fields);
        FUZZ_CHECK(alerts <= 1);
        if (alerts == 1) {
            FUZZ_CHECK(fields == before);  // a refusal changes nothing
            return;
        }
        // Accepted: the entries are as they were, and the three results read back.
        for (std::size_t i = 0; i < 4; ++i) FUZZ_CHECK(fields.*members[i] == before.*members[i]);
        for (std::size_t i = 4; i < 7; ++i) FUZZ_CHECK(isResultText(fields.*members[i]));
    } else {
        bool allEmpty = true;
        for (auto member : members) allEmpty = allEmpty && (before.*member).empty();
        page.clear(fields);
        FUZZ_CHECK(fields == Fields{});
        FUZZ_CHECK(alerts == (allEmpty ? 1 : 0));
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    FuzzedDataProvider in(data, size);
    if (in.ConsumeBool()) {
        exercise<LoanPage, LoanFields>(
            in, {&LoanFields::txtMoney, &LoanFields::txtMoneyB, &LoanFields::txtYear,
                 &LoanFields::txtRate, &LoanFields::hensaigaku, &LoanFields::hensaigakuB,
                 &LoanFields::hensaigakuS});
    } else {
        exercise<RepaymentPage, RepaymentFields>(
            in,
            {&RepaymentFields::txtMoney3, &RepaymentFields::txtMoneyB3, &RepaymentFields::txtYear3,
             &RepaymentFields::txtRate3, &RepaymentFields::hensaigaku3,
             &RepaymentFields::hensaigakuB3, &RepaymentFields::hensaigakuS3});
    }
    return 0;
}

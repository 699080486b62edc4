// Both pages' execute and clear on arbitrary field texts, judged by the reference written apart
// from them: every outcome, shown or refused, against its reading of the four entries, and every
// shown result against exact rational arithmetic.
#include <fuzzer/FuzzedDataProvider.h>

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "core/number_format.h"
#include "pages/loan_page.h"
#include "pages/repayment_page.h"
#include "tests/fuzz/fuzz_check.h"
#include "tests/reference/reference.h"

using namespace polvenka;
using Outcome = reference::Outcome;

namespace {

enum class Box { Amount, Years, Rate, Result };

// A number as its box would hold it: mostly within the boxes' bounds, sometimes beyond.
std::string boxText(FuzzedDataProvider& in, Box box) {
    switch (box) {
        case Box::Amount: {
            const auto digits = in.ConsumeIntegralInRange<int>(1, 12);
            std::uint64_t limit = 1;
            for (int i = 0; i < digits; ++i) limit *= 10;
            const std::uint64_t yen = in.ConsumeIntegralInRange<std::uint64_t>(0, limit - 1);
            if (in.ConsumeBool()) return std::to_string(yen);
            return reference::display(static_cast<std::int64_t>(yen) * 10000,
                                      reference::Grouping::ByThrees);
        }
        case Box::Years:
            return std::to_string(in.ConsumeIntegralInRange<int>(0, 120));
        case Box::Rate: {
            // Up to 200 %, with up to five decimals and now and then more.
            const auto hundredths = in.ConsumeIntegralInRange<int>(0, 20000);
            std::string text = std::to_string(hundredths / 100);
            if (in.ConsumeBool()) {
                text +=
                    '.' + std::to_string(hundredths % 100 / 10) + std::to_string(hundredths % 10);
                for (auto more = in.ConsumeIntegralInRange<int>(0, 7); more > 0; --more)
                    text += static_cast<char>('0' + in.ConsumeIntegralInRange<int>(0, 9));
            }
            return text;
        }
        case Box::Result:
            break;
    }
    return reference::display(in.ConsumeIntegral<std::int64_t>(), reference::Grouping::ByThrees);
}

// Anything at all, text of the boxes' own characters, a number as the box holds it, or such a
// number with one character that no box lets through, as pasting could leave it.
std::string fieldText(FuzzedDataProvider& in, Box box) {
    switch (in.ConsumeIntegralInRange<int>(0, 8)) {
        case 0:
            return in.ConsumeRandomLengthString(24);
        case 1:
        case 2: {
            static constexpr char kAlphabet[] = "0123456789,.";
            std::string text;
            for (auto n = in.ConsumeIntegralInRange<std::size_t>(0, 16); n > 0; --n)
                text += kAlphabet[in.ConsumeIntegralInRange<std::size_t>(0, sizeof kAlphabet - 2)];
            return text;
        }
        case 3:
            return {};
        case 4: {
            static constexpr char kForeign[] = "- +e\t";
            std::string text = boxText(in, box);
            const auto at = in.ConsumeIntegralInRange<std::size_t>(0, text.size());
            const auto c = in.ConsumeIntegralInRange<std::size_t>(0, sizeof kForeign - 2);
            return text.insert(at, 1, kForeign[c]);
        }
        default:
            return boxText(in, box);
    }
}

void describe(const char* what, const Outcome& o) {
    if (o.kind == Outcome::Kind::Refused)
        std::fprintf(stderr, "%s: refused\n", what);
    else
        std::fprintf(stderr, "%s: \"%s\" / \"%s\" / \"%s\"\n", what, o.texts[0].c_str(),
                     o.texts[1].c_str(), o.texts[2].c_str());
}

template <typename Fields>
using Members = std::array<std::string Fields::*, 7>;  // four entries, then three results

template <typename Page, typename Fields>
void exercise(FuzzedDataProvider& in, const Members<Fields>& members,
              Outcome (*judge)(const reference::Entries&)) {
    int alerts = 0;
    const Page page([&alerts] { ++alerts; });
    Fields fields;
    static constexpr std::array<Box, 7> kBoxes{Box::Amount, Box::Amount, Box::Years, Box::Rate,
                                               Box::Result, Box::Result, Box::Result};
    for (std::size_t i = 0; i < members.size(); ++i) fields.*members[i] = fieldText(in, kBoxes[i]);
    const Fields before = fields;

    if (in.ConsumeBool()) {
        const reference::Entries entries{fields.*members[0], fields.*members[1], fields.*members[2],
                                         fields.*members[3]};
        const Outcome expected = judge(entries);
        page.execute(fields);
        FUZZ_CHECK(alerts <= 1);
        Outcome actual;
        if (alerts == 0) {
            actual = {Outcome::Kind::Shown,
                      {fields.*members[4], fields.*members[5], fields.*members[6]}};
            // The entries are as they were.
            for (std::size_t i = 0; i < 4; ++i)
                FUZZ_CHECK(fields.*members[i] == before.*members[i]);
        } else {
            FUZZ_CHECK(fields == before);  // a refusal changes nothing
        }
        if (expected.kind == Outcome::Kind::Unjudged) {
            // A term beyond exact reach: the results must at least read back as shown.
            for (std::size_t i = 4; i < 7 && alerts == 0; ++i) {
                const std::string& text = fields.*members[i];
                FUZZ_CHECK(text.empty() || formatNumber(text, NumberPattern::Result) == text);
            }
            return;
        }
        if (actual.kind != expected.kind || actual.texts != expected.texts) {
            std::fprintf(stderr, "entries \"%s\" \"%s\" \"%s\" \"%s\"\n", entries[0].c_str(),
                         entries[1].c_str(), entries[2].c_str(), entries[3].c_str());
            describe("program", actual);
            describe("reference", expected);
            FUZZ_CHECK(!"the page differs from the reference");
        }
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
            in,
            {&LoanFields::txtMoney, &LoanFields::txtMoneyB, &LoanFields::txtYear,
             &LoanFields::txtRate, &LoanFields::hensaigaku, &LoanFields::hensaigakuB,
             &LoanFields::hensaigakuS},
            reference::loanPage);
    } else {
        exercise<RepaymentPage, RepaymentFields>(
            in,
            {&RepaymentFields::txtMoney3, &RepaymentFields::txtMoneyB3, &RepaymentFields::txtYear3,
             &RepaymentFields::txtRate3, &RepaymentFields::hensaigaku3,
             &RepaymentFields::hensaigakuB3, &RepaymentFields::hensaigakuS3},
            reference::repaymentPage);
    }
    return 0;
}

// Both pages against exact rational arithmetic, on random entries weighted to where the last
// yen is hardest to get right: low rates, long terms, large amounts.
#include <gtest/gtest.h>

#include <iostream>

#include "tests/reference/page_cases.h"
#include "tests/reference/reference.h"

namespace polvenka::reference {
namespace {

using Kind = Outcome::Kind;

TEST(ExactPages, RandomEntriesShowWhatExactArithmeticGives) {
    constexpr int kCases = 2'000;
    PageCaseGenerator cases(20261213);
    int shown = 0;
    int refused = 0;
    int differences = 0;
    for (int i = 0; i < kCases; ++i) {
        const Comparison c = compare(cases.next());
        if (c.expected == Kind::Shown) ++shown;
        if (c.expected == Kind::Refused) ++refused;
        if (!c.agrees && ++differences <= 10) ADD_FAILURE() << c.description;
    }
    EXPECT_EQ(differences, 0);
    // Every case is judged, and most get as far as the arithmetic.
    EXPECT_EQ(shown + refused, kCases);
    EXPECT_GT(shown, kCases * 3 / 4);
    std::cout << "[          ] " << shown << " shown and " << refused << " refused, " << differences
              << " differences\n";
}

// The reference itself, on cases whose results were worked out apart from it.
struct KnownCase {
    const char* name;
    bool loanPage;
    Entries entries;
    std::array<std::string, 3> results;
    friend void PrintTo(const KnownCase& c, std::ostream* os) { *os << c.name; }
};

class ReferenceTest : public testing::TestWithParam<KnownCase> {};

TEST_P(ReferenceTest, AgreesWithTheWorkedCases) {
    const KnownCase& c = GetParam();
    const Outcome o = c.loanPage ? loanPage(c.entries) : repaymentPage(c.entries);
    EXPECT_EQ(o.kind, Kind::Shown);
    EXPECT_EQ(o.texts, c.results);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ReferenceTest,
    testing::Values(KnownCase{"loan_with_bonus",
                              true,
                              {"30,000,000", "10,000,000", "35", "2.5"},
                              {"71,499", "215,194", "45,093,185"}},
                    KnownCase{"loan_rate_2_675",
                              true,
                              {"30,000,000", "", "35", "2.675"},
                              {"110,083", "", "46,234,888"}},
                    KnownCase{"loan_rate_0_375",
                              true,
                              {"30,000,000", "", "35", "0.375"},
                              {"76,230", "", "32,016,485"}},
                    KnownCase{"repayment_rate_0_375",
                              false,
                              {"100,000", "500,000", "35", "0.375"},
                              {"72,126,385", "32,771,658", "77,000,000"}},
                    KnownCase{"loan_largest_full_rate",
                              true,
                              {"9,999,999,999", "", "1", "100"},
                              {"1,349,957,699", "", "16,199,492,384"}},
                    KnownCase{"repayment_both",
                              false,
                              {"100,000", "500,000", "35", "2.5"},
                              {"51,207,240", "23,234,838", "77,000,000"}},
                    KnownCase{"repayment_largest_rate_zero",
                              false,
                              {"833,333,333", "5,000,000,000", "99", "0"},
                              {"1,979,999,999,604", "990,000,000,000", "1,979,999,999,604"}},
                    KnownCase{"repayment_low_rate_99_years",
                              false,
                              {"833,333,333", "500,000", "99", "0.01"},
                              {"985,210,056,082", "98,509,113", "990,098,999,604"}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(Reference, RefusesWhatThePagesRefuse) {
    EXPECT_EQ(loanPage({"10,000,000", "10,000,001", "35", "2.5"}).kind, Kind::Refused);
    EXPECT_EQ(loanPage({"30,000,000", "", "35", "100.01"}).kind, Kind::Refused);
    EXPECT_EQ(loanPage({"30,000,000", "", "35", "100.001"}).kind, Kind::Refused);
    EXPECT_EQ(loanPage({"30,000,000", "", "35", "100"}).kind, Kind::Shown);
    EXPECT_EQ(loanPage({"30,000,000", "", "35", "1.2.3"}).kind, Kind::Refused);
    EXPECT_EQ(repaymentPage({"833,333,334", "", "35", "2.5"}).kind, Kind::Refused);
    EXPECT_EQ(repaymentPage({"", "5,000,000,001", "35", "2.5"}).kind, Kind::Refused);
    EXPECT_EQ(repaymentPage({"", "", "35", "2.5"}).kind, Kind::Refused);
}

}  // namespace
}  // namespace polvenka::reference

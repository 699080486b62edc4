#pragma once

// Random page entries weighted to where rounding is hard, and their comparison with the
// reference: the program's three result texts or its refusal against exact arithmetic's.

#include <cstdint>
#include <random>
#include <string>

#include "tests/reference/reference.h"

namespace polvenka::reference {

struct PageCase {
    bool loanPage;  // else the repayment page
    Entries entries;
};

// Mostly rates below 1 %, terms over 30 years and amounts over 10^10 on the loan page (near
// the bounds on the repayment page), with some of everything else and some refusals.
class PageCaseGenerator {
  public:
    explicit PageCaseGenerator(std::uint64_t seed) : random_(seed) {}
    PageCase next();

  private:
    std::int64_t uniform(std::int64_t low, std::int64_t high);
    std::int64_t logUniform(std::int64_t low, std::int64_t high);
    bool chance(double p);
    std::string amount(std::int64_t yen);
    std::string years();
    std::string rate();

    std::mt19937_64 random_;
};

struct Comparison {
    Outcome::Kind expected;  // the reference's
    bool agrees;             // the program did the same, and showed the same texts
    std::string description;
};

// Runs the page with the case's entries, and the reference.
Comparison compare(const PageCase& c);

}  // namespace polvenka::reference

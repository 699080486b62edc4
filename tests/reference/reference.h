#pragma once

// A reference for the calculation core and both pages, written apart from them so that the tests
// and fuzz targets judge the program instead of comparing it with itself: decimal texts are read
// with GMP integers, the annuity formulas are evaluated in exact rational arithmetic and their
// nearest binary64 value is found by a search with exact comparisons.

#include <gmpxx.h>

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace polvenka::reference {

// ---- Texts ----

// The ten-thousandths that a decimal text reads as: digits with "," anywhere before the point,
// at most one "." and at least one digit; places beyond the fourth rounded, ties to even. No
// value where the text is anything else or the value passes the signed 64-bit range.
std::optional<std::int64_t> readAmount(std::string_view text);

// Digits with "," anywhere among them, at most 2^31 - 1.
std::optional<std::int32_t> readWhole(std::string_view text);

enum class Grouping { ByThrees, None };

// The whole number nearest to raw / 10000, halves away from zero, with "," between groups of
// three digits or none; zero is the empty text.
std::string display(std::int64_t raw, Grouping grouping);

// ---- Exact arithmetic ----

// The binary64 value nearest to num / den, ties to even. den must not be 0, and the quotient
// must be 0 or lie in the normal binary64 range.
double nearestDouble(mpz_class num, mpz_class den);

// The binary64 value nearest to pv * rate * q / (q - 1), q = (1 + rate)^n: the positive
// instalment. rate > 0, pv >= 0.
double instalment(double rate, unsigned long n, double pv);

// The binary64 value nearest to pmt * (q - 1) / (rate * q): the positive present value.
double presentValue(double rate, unsigned long n, double pmt);

// The annuity formulas with every argument, exactly and literally, rounded to nearest. Slow for
// long terms: for tables of cases.
double pmtLiteral(double rate, unsigned long n, double pv, double fv, double type);
double pvLiteral(double rate, unsigned long n, double pmt, double fv, double type);

// ---- The two pages ----

using Entries = std::array<std::string, 4>;  // in the order of the page's entry boxes

struct Outcome {
    enum class Kind {
        Refused,
        Shown,
        Unjudged,  // a term beyond exact arithmetic's reach, at a rate above 0
    };
    Kind kind = Kind::Refused;
    std::array<std::string, 3> texts;  // the three results, when shown
};

// The terms that are judged at every rate: up to 100 years.
inline constexpr std::int32_t kJudgedYears = 100;

// Loan amount, its bonus part, years, rate in percent.
Outcome loanPage(const Entries& entries);
// Monthly repayment, bonus repayment, years, rate in percent.
Outcome repaymentPage(const Entries& entries);

}  // namespace polvenka::reference

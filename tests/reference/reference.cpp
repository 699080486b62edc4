/*
 * Reads entry texts with GMP integers into ten-thousandths or exact fractions, formats results,
 * and rounds exact rationals to binary64 by stepping between neighbouring doubles with exact
 * midpoint comparisons. The two page functions chain these: they refuse any empty, malformed or
 * out-of-range entry, work out each part's instalment or principal as an exact fraction rounded to
 * whole ten-thousandths, and total the payments over the term. Both part computations share a
 * judged flag, which turns a term above kJudgedYears at a rate above 0 into Unjudged instead of a
 * refusal. At rate 0 both pages keep binary64 arithmetic, rounded to four places.
 */
#include "tests/reference/reference.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace polvenka::reference {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

constexpr std::int64_t kScale = 10000;

}  // namespace

// ---- Texts ----

std::optional<std::int64_t> readAmount(std::string_view text) {
    // With no point, find gives npos, so whole is the entire text and places is empty; "12" and
    // "12." both end with a denominator of 1.
    const std::size_t point = text.find('.');
    const std::string_view whole = text.substr(0, point);
    const std::string_view places =
        point == std::string_view::npos ? std::string_view() : text.substr(point + 1);
    std::string digits;
    for (const char c : whole) {
        if (c == ',') continue;
        if (!isDigit(c)) return std::nullopt;
        digits += c;
    }
    for (const char c : places) {  // a second point fails here
        if (!isDigit(c)) return std::nullopt;
        digits += c;
    }
    if (digits.empty()) return std::nullopt;

    // The value is digits / 10^places; in ten-thousandths, digits * 10^4 / 10^places.
    const mpz_class numerator = mpz_class(digits, 10) * kScale;
    mpz_class denominator;
    mpz_ui_pow_ui(denominator.get_mpz_t(), 10, places.size());
    mpz_class quotient, remainder;
    mpz_fdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), numerator.get_mpz_t(),
                denominator.get_mpz_t());
    // Example: "1,234.56789" gives 123456789 and 5 places; 1234567890000 / 100000 is 12345678
    // remainder 90000, twice that exceeds 100000, so 12345679. Ties go to even: "0.00015" gives 1
    // remainder 50000 and becomes 2, while "0.00005" stays 0.
    const int half = cmp(remainder * 2, denominator);
    if (half > 0 || (half == 0 && mpz_odd_p(quotient.get_mpz_t()))) ++quotient;
    if (!quotient.fits_slong_p()) return std::nullopt;
    return std::int64_t{quotient.get_si()};
}

// The digit rules of an amount's whole part, with no point; the digits go into a GMP integer, so
// an overlong text is compared instead of overflowed, and "007" reads as 7.
std::optional<std::int32_t> readWhole(std::string_view text) {
    std::string digits;
    for (const char c : text) {
        if (c == ',') continue;
        if (!isDigit(c)) return std::nullopt;
        digits += c;
    }
    if (digits.empty()) return std::nullopt;
    const mpz_class value(digits, 10);
    if (value > 2147483647) return std::nullopt;
    return static_cast<std::int32_t>(value.get_si());
}

std::string display(std::int64_t raw, Grouping grouping) {
    // The magnitude is taken in __int128, where negating INT64_MIN cannot overflow; rounding the
    // magnitude and then restoring the sign sends halves away from zero: 15000 shows "2", -15000
    // shows "-2", and 4999 gives the empty text.
    const __int128 magnitude = raw < 0 ? -__int128{raw} : __int128{raw};
    __int128 whole = (magnitude + kScale / 2) / kScale;
    if (whole == 0) return {};
    std::string reversed;
    // Digits are built least significant first, with a comma before every third after the first,
    // then reversed: 12345678 yields "876,543,21", returned as "12,345,678".
    for (int count = 0; whole != 0; whole /= 10, ++count) {
        if (grouping == Grouping::ByThrees && count != 0 && count % 3 == 0) reversed += ',';
        reversed += static_cast<char>('0' + static_cast<int>(whole % 10));
    }
    if (raw < 0) reversed += '-';
    return {reversed.rbegin(), reversed.rend()};
}

// ---- Exact arithmetic ----

namespace {

// A finite binary64 value as m * 2^e.
struct Dyadic {
    mpz_class m;
    long e;
};

Dyadic dyadic(double x) {
    int e = 0;
    // frexp gives fraction in [0.5, 1) with x = fraction * 2^e; times 2^53 it is an exact integer,
    // since binary64 holds 53 significand bits, and e - 53 compensates. For 1.0 this gives m =
    // 2^52 and e = -52.
    const double fraction = std::frexp(x, &e);
    return {mpz_class(std::ldexp(fraction, 53)), long{e} - 53};
}

// The sign of num / den - m * 2^e, den > 0.
int compare(const mpz_class& num, const mpz_class& den, const mpz_class& m, long e) {
    if (e >= 0) return cmp(num, mpz_class(den * m) << static_cast<mp_bitcnt_t>(e));
    return cmp(mpz_class(num << static_cast<mp_bitcnt_t>(-e)), den * m);
}

// The sign of num / den - (a + b) / 2.
int compareWithMidpoint(const mpz_class& num, const mpz_class& den, double a, double b) {
    const Dyadic x = dyadic(a);
    const Dyadic y = dyadic(b);
    // Both significands are brought to the smaller exponent before adding, and e - 1 halves the
    // sum. The midpoint is therefore exact even when a and b have different exponents, as on
    // either side of a power of two.
    const long e = std::min(x.e, y.e);
    const mpz_class sum =
        (x.m << static_cast<mp_bitcnt_t>(x.e - e)) + (y.m << static_cast<mp_bitcnt_t>(y.e - e));
    return compare(num, den, sum, e - 1);
}

bool isEven(double x) {
    std::uint64_t bits = 0;
    std::memcpy(&bits, &x, sizeof bits);
    return (bits & 1) == 0;
}

}  // namespace

double nearestDouble(mpz_class num, mpz_class den) {
    if (den == 0) throw std::domain_error("nearestDouble: zero denominator");
    if (den < 0) {
        num = -num;
        den = -den;
    }
    // Zero returns here because the search would end on 0.0, which the DBL_MIN check below
    // rejects.
    if (num == 0) return 0.0;
    const bool negative = num < 0;
    if (negative) num = -num;

    // A first guess from the leading bits, then steps from one binary64 value to the next
    // until the quotient lies between the midpoints on either side.
    long numExponent = 0;
    long denExponent = 0;
    const double numLead = mpz_get_d_2exp(&numExponent, num.get_mpz_t());
    // Each leading value lies in [0.5, 1), with the number close to lead * 2^exponent. Their ratio
    // therefore lies in (0.5, 2), and the first guess is near the quotient.
    const double denLead = mpz_get_d_2exp(&denExponent, den.get_mpz_t());
    const long exponent = numExponent - denExponent;
    if (exponent > 1020 || exponent < -1020)
        throw std::domain_error("nearestDouble: outside the normal range");
    double d = std::ldexp(numLead / denLead, static_cast<int>(exponent));
    // Each pass moves to one neighbour, and the loop ends once num / den lies between the lower
    // and upper midpoints, ends included. Because down and up are the real neighbours, the
    // midpoints stay right at a power of two, where the gap below is half the gap above.
    for (;;) {
        const double up = std::nextafter(d, HUGE_VAL);
        const double down = std::nextafter(d, 0.0);
        if (compareWithMidpoint(num, den, d, up) > 0) {
            d = up;
        } else if (compareWithMidpoint(num, den, down, d) < 0) {
            d = down;
        } else {
            // Between the two midpoints; on one of them, the even neighbour wins.
            if (compareWithMidpoint(num, den, d, up) == 0 && !isEven(d)) d = up;
            if (compareWithMidpoint(num, den, down, d) == 0 && !isEven(d)) d = down;
            break;
        }
    }
    if (d < DBL_MIN || d > DBL_MAX)
        throw std::domain_error("nearestDouble: outside the normal range");
    return negative ? -d : d;
}

namespace {

// (1 + rate)^n as the fraction a / b, in lowest terms since 1 + rate is.
void power(double rate, unsigned long n, mpz_class& a, mpz_class& b) {
    const mpq_class base = 1 + mpq_class(rate);
    // Powers of a coprime numerator and denominator stay coprime, so a / b is in lowest terms
    // without canonicalising a very large fraction.
    mpz_pow_ui(a.get_mpz_t(), base.get_num_mpz_t(), n);
    mpz_pow_ui(b.get_mpz_t(), base.get_den_mpz_t(), n);
}

}  // namespace

double instalment(double rate, unsigned long n, double pv) {
    mpz_class a, b;
    power(rate, n, a, b);
    // pv * rate * (a / b) / (a / b - 1) = pv * rate * a / (a - b)
    const mpq_class factor = mpq_class(pv) * mpq_class(rate);
    // A single call to nearestDouble with an integer numerator and denominator; rate > 0 makes a
    // differ from b, so the denominator is nonzero.
    return nearestDouble(factor.get_num() * a, factor.get_den() * (a - b));
}

double presentValue(double rate, unsigned long n, double pmt) {
    mpz_class a, b;
    power(rate, n, a, b);
    // pmt * (a / b - 1) / (rate * a / b) = pmt / rate * (a - b) / a
    const mpq_class factor = mpq_class(pmt) / mpq_class(rate);
    return nearestDouble(factor.get_num() * (a - b), factor.get_den() * a);
}

namespace {

mpq_class literalPower(double rate, unsigned long n) {
    mpq_class q = 1;
    for (unsigned long i = 0; i < n; ++i) q *= 1 + mpq_class(rate);
    return q;
}

}  // namespace

double pmtLiteral(double rate, unsigned long n, double pv, double fv, double type) {
    const mpq_class r(rate);
    const mpq_class q = literalPower(rate, n);
    // The formula with a future value fv and the given type; with fv 0 and type 0 it is the
    // negative of instalment's value.
    const mpq_class x = -(mpq_class(fv) + mpq_class(pv) * q) * r / ((1 + r * type) * (q - 1));
    return nearestDouble(x.get_num(), x.get_den());
}

double pvLiteral(double rate, unsigned long n, double pmt, double fv, double type) {
    const mpq_class r(rate);
    const mpq_class q = literalPower(rate, n);
    const mpq_class x = -(mpq_class(fv) + mpq_class(pmt) * (1 + r * type) * (q - 1) / r) / q;
    return nearestDouble(x.get_num(), x.get_den());
}

// ---- The two pages ----

namespace {

using Outcome = reference::Outcome;

Outcome refused() { return {}; }
Outcome unjudged() { return {Outcome::Kind::Unjudged, {}}; }

// The binary64 value nearest to raw / 10000.
double asDouble(std::int64_t raw) { return nearestDouble(raw, kScale); }

// x * 10000 formed in binary64, rounded to a whole number with ties to even.
std::optional<std::int64_t> fourPlaces(double x) {
    const double scaled = x * 10000.0;
    // Written with a negation so that NaN fails as well; below 2^63 in magnitude, the cast below
    // stays in the int64 range.
    if (!(std::fabs(scaled) < 9223372036854775808.0)) return std::nullopt;
    double whole = std::floor(scaled);
    const double fraction = scaled - whole;  // exact
    // Ties go to even: 2.5 becomes 2 and 3.5 becomes 4. For -2.5 the floor is -3 and fmod gives
    // -1, so it becomes -2.
    if (fraction > 0.5 || (fraction == 0.5 && std::fmod(whole, 2) != 0)) whole += 1;
    return static_cast<std::int64_t>(whole);
}

// The annual rate as a fraction, exactly as the percentage text reads: the same texts as an
// amount, at most 100 %, and no nonzero decimal beyond the seventh (which no rate box holds).
std::optional<mpq_class> readRate(const std::string& text) {
    const std::size_t point = text.find('.');
    std::string digits;
    std::size_t places = 0;
    // After the point, each character must be a digit and counts as a place; before it, commas are
    // skipped; the point itself is passed over.
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (point != std::string::npos && i > point) {
            if (!isDigit(c)) return std::nullopt;
            // Zeros beyond the seventh place are accepted and still counted, so "1.000000000"
            // reads as 1 % and "1.00000001" is refused. Dividing by 100 makes "0.625" into 625 /
            // 100000, which is 1/160.
            if (++places > 7 && c != '0') return std::nullopt;
            digits += c;
        } else if (i != point) {
            if (c == ',') continue;
            if (!isDigit(c)) return std::nullopt;
            digits += c;
        }
    }
    if (digits.empty()) return std::nullopt;
    mpz_class denominator;
    mpz_ui_pow_ui(denominator.get_mpz_t(), 10, places);
    mpq_class rate(mpz_class(digits, 10), denominator * 100);
    rate.canonicalize();
    if (rate > 1) return std::nullopt;
    return rate;
}

enum class Periods { Monthly = 12, HalfYearly = 2 };

// num / den rounded to the nearest integer, ties to even, or no value beyond 64 bits.
std::optional<std::int64_t> nearestInteger(const mpq_class& x) {
    mpz_class quotient, remainder;
    mpz_fdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), x.get_num_mpz_t(), x.get_den_mpz_t());
    const int half = cmp(mpz_class(remainder * 2), x.get_den());
    if (half > 0 || (half == 0 && mpz_odd_p(quotient.get_mpz_t()))) ++quotient;
    if (!quotient.fits_slong_p()) return std::nullopt;
    return std::int64_t{quotient.get_si()};
}

// (1 + r)^n, exactly.
mpq_class growth(const mpq_class& r, unsigned long n) {
    const mpq_class base = 1 + r;
    mpz_class a, b;
    mpz_pow_ui(a.get_mpz_t(), base.get_num_mpz_t(), n);
    mpz_pow_ui(b.get_mpz_t(), base.get_den_mpz_t(), n);
    return mpq_class(a, b);  // in lowest terms, as base is
}

// The positive instalment, in ten-thousandths, or no value where the page refuses; unjudged
// as std::nullopt in judged. At rate 0 the page keeps its binary64 division.
std::optional<std::int64_t> payment(const mpq_class& rate, Periods periods, std::int32_t years,
                                    std::int64_t principal, bool& judged) {
    const int perYear = static_cast<int>(periods);
    const double nper = double(years) * perYear;
    // asDouble gives the principal in whole units, and the division and fourPlaces turn it back
    // into ten-thousandths. A raw principal of 1,000,000 (100 units) over one year monthly gives
    // 8.333…, then 83333.33…, then 83333.
    if (rate == 0) return fourPlaces(asDouble(principal) / nper);
    // Only the exact path clears judged, so every term at rate 0 is judged. A term of 100 years
    // puts at most 1,200 monthly periods into the exact power.
    if (years > kJudgedYears) {
        judged = false;
        return std::nullopt;
    }
    const mpq_class r = rate / perYear;
    const mpq_class q = growth(r, static_cast<unsigned long>(nper));
    // A principal of 0 gives an instalment of 0, which displays as the empty text.
    return nearestInteger(mpq_class(principal) * r * q / (q - 1));
}

std::optional<std::int64_t> principalOf(const mpq_class& rate, Periods periods, std::int32_t years,
                                        std::int64_t payment, bool& judged) {
    const int perYear = static_cast<int>(periods);
    const double nper = double(years) * perYear;
    if (rate == 0) return fourPlaces(asDouble(payment) * nper);
    if (years > kJudgedYears) {
        judged = false;
        return std::nullopt;
    }
    const mpq_class r = rate / perYear;
    const mpq_class q = growth(r, static_cast<unsigned long>(nper));
    return nearestInteger(mpq_class(payment) * (q - 1) / (r * q));
}

// Twelve monthly and two bonus payments a year, or no value beyond the 64-bit range.
std::optional<std::int64_t> total(std::int64_t monthly, std::int64_t bonus, std::int32_t years) {
    const __int128 sum = __int128{monthly} * years * 12 + __int128{bonus} * years * 2;
    if (sum > INT64_MAX) return std::nullopt;
    return static_cast<std::int64_t>(sum);
}

Outcome shown(std::int64_t a, std::int64_t b, std::int64_t c) {
    return {Outcome::Kind::Shown,
            {display(a, Grouping::ByThrees), display(b, Grouping::ByThrees),
             display(c, Grouping::ByThrees)}};
}

}  // namespace

Outcome loanPage(const Entries& e) {
    const auto& [money, bonusText, yearsText, rateText] = e;
    // The amount, years and rate boxes must be filled; an empty bonus box means no bonus part.
    if (money.empty() || yearsText.empty() || rateText.empty()) return refused();
    const std::optional<std::int64_t> loan = readAmount(money);
    if (!loan) return refused();
    std::int64_t bonusPart = 0;
    if (!bonusText.empty()) {
        const std::optional<std::int64_t> part = readAmount(bonusText);
        // A bonus part equal to the loan leaves a monthly principal of 0; one above the loan is
        // refused.
        if (!part || *part > *loan) return refused();
        bonusPart = *part;
    }
    const std::optional<std::int32_t> years = readWhole(yearsText);
    const std::optional<mpq_class> rate = readRate(rateText);
    // No term leaves no period to repay in.
    if (!years || !rate || *years == 0) return refused();

    // Both part computations share this flag. It is checked before their values, because an
    // unjudged part also returns no value and would otherwise show as a refusal.
    bool judged = true;
    const std::optional<std::int64_t> monthly =
        payment(*rate, Periods::Monthly, *years, *loan - bonusPart, judged);
    const std::optional<std::int64_t> bonus =
        payment(*rate, Periods::HalfYearly, *years, bonusPart, judged);
    if (!judged) return unjudged();
    if (!monthly || !bonus) return refused();
    const std::optional<std::int64_t> all = total(*monthly, *bonus, *years);
    if (!all) return refused();
    return shown(*monthly, *bonus, *all);
}

Outcome repaymentPage(const Entries& e) {
    const auto& [monthlyText, bonusText, yearsText, rateText] = e;
    // Either repayment box may be empty, and an empty one counts as 0, but not both.
    if ((monthlyText.empty() && bonusText.empty()) || yearsText.empty() || rateText.empty())
        return refused();
    const std::optional<std::int64_t> monthly =
        monthlyText.empty() ? std::optional<std::int64_t>(0) : readAmount(monthlyText);
    const std::optional<std::int64_t> bonus =
        bonusText.empty() ? std::optional<std::int64_t>(0) : readAmount(bonusText);
    const std::optional<std::int32_t> years = readWhole(yearsText);
    const std::optional<mpq_class> rate = readRate(rateText);
    if (!monthly || !bonus || !years || !rate || *years == 0) return refused();
    // Above 833,333,333 a month or above 5,000,000,000 a bonus time is refused.
    if (*monthly > 833'333'333 * kScale || *bonus > 5'000'000'000 * kScale) return refused();

    bool judged = true;
    const std::optional<std::int64_t> monthlyPart =
        principalOf(*rate, Periods::Monthly, *years, *monthly, judged);
    const std::optional<std::int64_t> bonusPart =
        principalOf(*rate, Periods::HalfYearly, *years, *bonus, judged);
    if (!judged) return unjudged();
    if (!monthlyPart || !bonusPart) return refused();
    // The loan is the sum of the two principals, held in __int128 for the range check; the texts
    // shown are the loan, its bonus part and the total repaid.
    const __int128 loan = __int128{*monthlyPart} + *bonusPart;
    const std::optional<std::int64_t> all = total(*monthly, *bonus, *years);
    if (loan > INT64_MAX || !all) return refused();
    return shown(static_cast<std::int64_t>(loan), *bonusPart, *all);
}

}  // namespace polvenka::reference

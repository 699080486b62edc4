#include "core/annuity.h"

#include <gmpxx.h>
#include <mpfr.h>

#include <algorithm>
#include <cmath>
#include <optional>

// Why every result below is the binary64 value nearest to the exact one.
//
// Every binary64 argument is a dyadic rational m * 2^e, and with a whole nper the formulas use
// only +, -, * and / on them, so their exact value is a rational number. Two routes compute its
// nearest binary64 value:
//
// 1. Enclosure (the pages' case: rate > 0, fv = 0, type = 0). MPFR evaluates the formula twice at
//    128 bits, once with every operation rounded down and once with every operation rounded up,
//    arranged so that each step is monotonic in its inputs; MPFR rounds every operation
//    correctly in the direction asked, so lo <= exact <= hi. Rounding to nearest is monotonic, so
//    when lo and hi round to the same binary64 value, so does the exact value, whatever it is.
//    For the pages' arguments the enclosure is a few parts in 2^110 wide, so only a value that
//    close to a tie between two binary64 values is left undecided.
//
// 2. Exact rational arithmetic (every other case with a whole nper up to kExactPeriods, and any
//    case the enclosure leaves open). GMP integers hold the formula's numerator and denominator
//    exactly, (1 + rate)^nper included, and one integer division with its remainder rounds the
//    quotient to nearest, ties to even.
//
// Where the formula has no value (a zero denominator), and for nper that is not a whole number
// from 1 to kExactPeriods, the binary64 evaluation is kept, overflow to infinity or NaN included.

namespace polvenka {

namespace {

// ---- The formula in binary64 ----

// (1 + rate)^nper and (1 + rate)^nper - 1. Going through log1p and expm1 keeps the low digits
// of small rates that forming 1 + rate first would lose.
struct Growth {
    double q;
    double qMinusOne;
};

Growth growth(double rate, double nper) {
    const double exponent = nper * std::log1p(rate);
    return {std::exp(exponent), std::expm1(exponent)};
}

double pmtBinary64(double rate, double nper, double pv, double fv, double type) {
    const Growth g = growth(rate, nper);
    return -(fv + pv * g.q) * rate / ((1 + rate * type) * g.qMinusOne);
}

double pvBinary64(double rate, double nper, double pmt, double fv, double type) {
    const Growth g = growth(rate, nper);
    return -(fv + pmt * (1 + rate * type) * g.qMinusOne / rate) / g.q;
}

bool exactTerm(double nper) {
    return nper >= 1 && nper <= kExactPeriods && std::floor(nper) == nper;
}

bool allFinite(double a, double b, double c, double d) {
    return std::isfinite(a) && std::isfinite(b) && std::isfinite(c) && std::isfinite(d);
}

// ---- Route 1: an enclosure in MPFR ----

constexpr mpfr_prec_t kEnclosureBits = 128;

// lo <= (1 + rate)^n <= hi, for rate > 0.
void enclosePower(mpfr_ptr lo, mpfr_ptr hi, double rate, unsigned long n) {
    mpfr_set_d(lo, rate, MPFR_RNDD);
    mpfr_add_ui(lo, lo, 1, MPFR_RNDD);
    mpfr_pow_ui(lo, lo, n, MPFR_RNDD);
    mpfr_set_d(hi, rate, MPFR_RNDU);
    mpfr_add_ui(hi, hi, 1, MPFR_RNDU);
    mpfr_pow_ui(hi, hi, n, MPFR_RNDU);
}

// The binary64 value nearest to every number from lo to hi, when they share one.
std::optional<double> commonNearest(mpfr_srcptr lo, mpfr_srcptr hi) {
    const double a = mpfr_get_d(lo, MPFR_RNDN);
    const double b = mpfr_get_d(hi, MPFR_RNDN);
    if (a != b) return std::nullopt;
    return a;
}

// -pv * rate * q / (q - 1), for rate > 0.
std::optional<double> pmtEnclosed(double rate, unsigned long n, double pv) {
    MPFR_DECL_INIT(qLo, kEnclosureBits);
    MPFR_DECL_INIT(qHi, kEnclosureBits);
    MPFR_DECL_INIT(lo, kEnclosureBits);
    MPFR_DECL_INIT(hi, kEnclosureBits);
    enclosePower(qLo, qHi, rate, n);
    mpfr_sub_ui(qLo, qLo, 1, MPFR_RNDD);
    mpfr_sub_ui(qHi, qHi, 1, MPFR_RNDU);
    if (mpfr_sgn(qLo) <= 0) return std::nullopt;  // 1 + rate was rounded to 1
    // rate * q / (q - 1) = rate + rate / (q - 1): falling as q - 1 grows.
    mpfr_d_div(lo, rate, qHi, MPFR_RNDD);
    mpfr_add_d(lo, lo, rate, MPFR_RNDD);
    mpfr_d_div(hi, rate, qLo, MPFR_RNDU);
    mpfr_add_d(hi, hi, rate, MPFR_RNDU);
    mpfr_mul_d(lo, lo, std::fabs(pv), MPFR_RNDD);
    mpfr_mul_d(hi, hi, std::fabs(pv), MPFR_RNDU);
    const std::optional<double> magnitude = commonNearest(lo, hi);
    if (!magnitude) return std::nullopt;
    return std::copysign(*magnitude, -pv);
}

// -pmt * (q - 1) / (rate * q), for rate > 0.
std::optional<double> pvEnclosed(double rate, unsigned long n, double pmt) {
    MPFR_DECL_INIT(qLo, kEnclosureBits);
    MPFR_DECL_INIT(qHi, kEnclosureBits);
    MPFR_DECL_INIT(lo, kEnclosureBits);
    MPFR_DECL_INIT(hi, kEnclosureBits);
    enclosePower(qLo, qHi, rate, n);
    // (q - 1) / (rate * q) = (1 - 1 / q) / rate: rising with q.
    mpfr_ui_div(lo, 1, qLo, MPFR_RNDU);
    mpfr_ui_sub(lo, 1, lo, MPFR_RNDD);
    mpfr_div_d(lo, lo, rate, MPFR_RNDD);
    mpfr_ui_div(hi, 1, qHi, MPFR_RNDD);
    mpfr_ui_sub(hi, 1, hi, MPFR_RNDU);
    mpfr_div_d(hi, hi, rate, MPFR_RNDU);
    mpfr_mul_d(lo, lo, std::fabs(pmt), MPFR_RNDD);
    mpfr_mul_d(hi, hi, std::fabs(pmt), MPFR_RNDU);
    const std::optional<double> magnitude = commonNearest(lo, hi);
    if (!magnitude) return std::nullopt;
    return std::copysign(*magnitude, -pmt);
}

// ---- Route 2: exact rational arithmetic in GMP ----

// The value m * 2^e.
struct Dyadic {
    mpz_class m;
    long e = 0;
};

// A finite binary64 value, exactly.
Dyadic exactly(double x) {
    int e = 0;
    const double fraction = std::frexp(x, &e);  // x = fraction * 2^e, |fraction| in [0.5, 1)
    return {mpz_class(std::ldexp(fraction, 53)), long{e} - 53};
}

Dyadic operator*(const Dyadic& a, const Dyadic& b) { return {a.m * b.m, a.e + b.e}; }

Dyadic operator+(const Dyadic& a, const Dyadic& b) {
    const long e = std::min(a.e, b.e);
    // Both shifts are 0 or more: e is the smaller exponent.
    return {(a.m << static_cast<mp_bitcnt_t>(a.e - e)) + (b.m << static_cast<mp_bitcnt_t>(b.e - e)),
            e};
}

Dyadic operator-(const Dyadic& a) { return {-a.m, a.e}; }

Dyadic operator-(const Dyadic& a, const Dyadic& b) { return a + -b; }

// a^n, with the factors of two of a's mantissa moved into its exponent first.
Dyadic power(Dyadic a, unsigned long n) {
    if (a.m != 0) {
        const mp_bitcnt_t twos = mpz_scan1(a.m.get_mpz_t(), 0);
        a.m >>= twos;
        a.e += static_cast<long>(twos);
    }
    Dyadic result;
    mpz_pow_ui(result.m.get_mpz_t(), a.m.get_mpz_t(), n);
    result.e = a.e * static_cast<long>(n);
    return result;
}

// The binary64 value nearest to num / den, ties to even; std::nullopt if den is zero.
std::optional<double> nearest(const Dyadic& num, const Dyadic& den) {
    if (den.m == 0) return std::nullopt;
    if (num.m == 0) return 0.0;
    const bool negative = (num.m < 0) != (den.m < 0);
    mpz_class n = abs(num.m);
    mpz_class d = abs(den.m);
    long exponent = num.e - den.e;  // the value is n / d * 2^exponent

    // Scale so that the integer quotient has 55 or 56 bits: n / d lies between
    // 2^(bits(n) - bits(d) - 1) and 2^(bits(n) - bits(d) + 1).
    const long shift = 55 - (static_cast<long>(mpz_sizeinbase(n.get_mpz_t(), 2)) -
                             static_cast<long>(mpz_sizeinbase(d.get_mpz_t(), 2)));
    if (shift > 0)
        n <<= static_cast<mp_bitcnt_t>(shift);
    else
        d <<= static_cast<mp_bitcnt_t>(-shift);
    exponent -= shift;
    mpz_class quotient, remainder;
    mpz_tdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), n.get_mpz_t(), d.get_mpz_t());

    // value = (quotient + remainder / d) * 2^exponent, remainder / d in [0, 1). Keep 53 bits,
    // fewer where the value is subnormal; the last kept bit weighs 2^last.
    const long bits = static_cast<long>(mpz_sizeinbase(quotient.get_mpz_t(), 2));
    const long last = std::max(exponent + bits - 53, long{-1074});
    const long dropped = last - exponent;  // at least 2
    const mp_bitcnt_t half = static_cast<mp_bitcnt_t>(dropped - 1);
    const bool halfBit = mpz_tstbit(quotient.get_mpz_t(), half) != 0;
    const bool belowHalf = remainder != 0 || mpz_scan1(quotient.get_mpz_t(), 0) < half;
    mpz_class kept = quotient >> static_cast<mp_bitcnt_t>(dropped);
    if (halfBit && (belowHalf || mpz_odd_p(kept.get_mpz_t()))) ++kept;
    // kept <= 2^53 converts exactly; ldexp rounds nothing but overflows to infinity as rounding
    // to nearest does.
    const double magnitude =
        std::ldexp(kept.get_d(), static_cast<int>(std::clamp(last, long{-2000}, long{2000})));
    return negative ? -magnitude : magnitude;
}

std::optional<double> pmtExact(double rate, unsigned long n, double pv, double fv, double type) {
    const Dyadic r = exactly(rate);
    const Dyadic one{1, 0};
    const Dyadic q = power(one + r, n);
    return nearest(-((exactly(fv) + exactly(pv) * q) * r), (one + r * exactly(type)) * (q - one));
}

std::optional<double> pvExact(double rate, unsigned long n, double pmt, double fv, double type) {
    const Dyadic r = exactly(rate);
    const Dyadic one{1, 0};
    const Dyadic q = power(one + r, n);
    // Numerator and denominator multiplied by rate.
    return nearest(-(exactly(fv) * r + exactly(pmt) * (one + r * exactly(type)) * (q - one)),
                   r * q);
}

}  // namespace

double PMT(double rate, double nper, double pv, double fv, double type) {
    if (rate == 0) return -(pv + fv) / nper;
    if (exactTerm(nper) && allFinite(rate, pv, fv, type)) {
        const auto n = static_cast<unsigned long>(nper);
        if (rate > 0 && fv == 0 && type == 0)
            if (const std::optional<double> result = pmtEnclosed(rate, n, pv)) return *result;
        if (const std::optional<double> result = pmtExact(rate, n, pv, fv, type)) return *result;
    }
    return pmtBinary64(rate, nper, pv, fv, type);
}

double PV(double rate, double nper, double pmt, double fv, double type) {
    if (rate == 0) return -(fv + pmt * nper);
    if (exactTerm(nper) && allFinite(rate, pmt, fv, type)) {
        const auto n = static_cast<unsigned long>(nper);
        if (rate > 0 && fv == 0 && type == 0)
            if (const std::optional<double> result = pvEnclosed(rate, n, pmt)) return *result;
        if (const std::optional<double> result = pvExact(rate, n, pmt, fv, type)) return *result;
    }
    return pvBinary64(rate, nper, pmt, fv, type);
}

}  // namespace polvenka

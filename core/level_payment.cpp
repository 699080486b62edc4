#include "core/level_payment.h"

#include <gmpxx.h>
#include <mpfr.h>

#include <cmath>
#include <cstddef>
#include <cstdint>

#include "core/annuity.h"

// With r = u / D (u the rate's units, D = Rate::kScale * periodsPerYear) and a = D + u, both
// formulas are ratios of integers:
//   instalment    = P * u * a^n / (D * (a^n - D^n))
//   present value = A * D * (a^n - D^n) / (u * a^n)
// Two routes find the nearest ten-thousandth:
// 1. An enclosure in MPFR at 128 bits, every operation rounded down for the lower bound and up
//    for the upper one, each step monotonic in its inputs. Rounding to nearest is monotonic, so
//    when both bounds round to the same integer the exact value does too.
// 2. Otherwise (only a value within a few parts in 2^100 of a half), exact integers in GMP and one
//    division with its remainder.

namespace polvenka {

namespace {

constexpr mpfr_prec_t kBits = 128;

struct Terms {
    unsigned long u;  // the rate's units
    unsigned long d;  // units in one period's 100 %
    unsigned long n;  // periods
    // Beyond this, a^n would not fit in memory: the enclosure decides alone.
    bool exactReach() const { return n <= static_cast<unsigned long>(kExactPeriods); }
};

Terms termsOf(Rate annual, int periodsPerYear, long periods) {
    return {static_cast<unsigned long>(annual.units()),
            static_cast<unsigned long>(Rate::kScale) * static_cast<unsigned long>(periodsPerYear),
            static_cast<unsigned long>(periods)};
}

// What the enclosure decided: the nearest integer, or that it is out of range, or nothing.
struct Decision {
    bool decided = false;
    std::optional<std::int64_t> value;
};

// The nearest integer to every number from lo to hi, when they share it.
Decision sharedNearest(mpfr_ptr lo, mpfr_ptr hi, bool forced) {
    mpfr_rint(lo, lo, MPFR_RNDN);
    mpfr_rint(hi, hi, MPFR_RNDN);
    if (!forced && !mpfr_equal_p(lo, hi)) return {};
    if (!mpfr_fits_intmax_p(lo, MPFR_RNDN)) return {true, std::nullopt};
    return {true, static_cast<std::int64_t>(mpfr_get_sj(lo, MPFR_RNDN))};
}

// lo <= r <= hi and lo <= (1 + r)^n <= hi.
void enclose(const Terms& t, mpfr_ptr rLo, mpfr_ptr rHi, mpfr_ptr qLo, mpfr_ptr qHi) {
    mpfr_set_ui(rLo, t.u, MPFR_RNDD);
    mpfr_div_ui(rLo, rLo, t.d, MPFR_RNDD);
    mpfr_set_ui(rHi, t.u, MPFR_RNDU);
    mpfr_div_ui(rHi, rHi, t.d, MPFR_RNDU);
    mpfr_add_ui(qLo, rLo, 1, MPFR_RNDD);
    mpfr_pow_ui(qLo, qLo, t.n, MPFR_RNDD);
    mpfr_add_ui(qHi, rHi, 1, MPFR_RNDU);
    mpfr_pow_ui(qHi, qHi, t.n, MPFR_RNDU);
}

// r * q / (q - 1) enclosed: lo below it, hi above it.
struct Factor {
    Factor() {
        mpfr_init2(lo, kBits);
        mpfr_init2(hi, kBits);
    }
    ~Factor() {
        mpfr_clear(lo);
        mpfr_clear(hi);
    }
    Factor(const Factor&) = delete;
    Factor& operator=(const Factor&) = delete;

    unsigned long u = 0, d = 0, n = 0;  // the terms enclosed; n = 0 for none yet
    bool usable = false;                // q - 1 > 0
    mpfr_t lo, hi;
    double loRoughly = 0, hiRoughly = 0;  // below lo, above hi
};

void encloseFactor(const Terms& t, Factor& f) {
    MPFR_DECL_INIT(rLo, kBits);
    MPFR_DECL_INIT(rHi, kBits);
    MPFR_DECL_INIT(qLo, kBits);
    MPFR_DECL_INIT(qHi, kBits);
    enclose(t, rLo, rHi, qLo, qHi);
    mpfr_sub_ui(qLo, qLo, 1, MPFR_RNDD);
    mpfr_sub_ui(qHi, qHi, 1, MPFR_RNDU);
    f.u = t.u;
    f.d = t.d;
    f.n = t.n;
    f.usable = mpfr_sgn(qLo) > 0;  // cannot fail: r >= 10^-9 / 12
    if (!f.usable) return;
    // r * q / (q - 1) = r + r / (q - 1): falling as q - 1 grows, rising with r.
    mpfr_div(f.lo, rLo, qHi, MPFR_RNDD);
    mpfr_add(f.lo, f.lo, rLo, MPFR_RNDD);
    mpfr_div(f.hi, rHi, qLo, MPFR_RNDU);
    mpfr_add(f.hi, f.hi, rHi, MPFR_RNDU);
    f.loRoughly = mpfr_get_d(f.lo, MPFR_RNDD);
    f.hiRoughly = mpfr_get_d(f.hi, MPFR_RNDU);
}

// The factor of the terms, from those enclosed before on this thread: a schedule's walks ask for
// the same rate and instalments left again and again, with other balances, and the power is most
// of the work. One slot for each hash of the terms, the last asked keeping it.
const Factor& factorOf(const Terms& t) {
    constexpr std::size_t kSlots = 256;
    thread_local Factor kept[kSlots];
    const std::size_t slot = (t.u * 0x9E3779B97F4A7C15ul ^ t.n * 0xC2B2AE3D27D4EB4Ful ^ t.d) >> 56;
    Factor& f = kept[slot % kSlots];
    if (f.n != t.n || f.u != t.u || f.d != t.d) encloseFactor(t, f);
    return f;
}

Decision instalmentEnclosed(const Terms& t, std::int64_t principal, bool forced) {
    const Factor& f = factorOf(t);
    if (!f.usable) return {true, std::nullopt};
    MPFR_DECL_INIT(lo, kBits);
    MPFR_DECL_INIT(hi, kBits);
    mpfr_mul_si(lo, f.lo, principal, MPFR_RNDD);
    mpfr_mul_si(hi, f.hi, principal, MPFR_RNDU);
    return sharedNearest(lo, hi, forced);
}

Decision presentValueEnclosed(const Terms& t, std::int64_t payment, bool forced) {
    MPFR_DECL_INIT(rLo, kBits);
    MPFR_DECL_INIT(rHi, kBits);
    MPFR_DECL_INIT(qLo, kBits);
    MPFR_DECL_INIT(qHi, kBits);
    enclose(t, rLo, rHi, qLo, qHi);
    // (q - 1) / (r * q) = (1 - 1 / q) / r: rising with q, falling with r.
    MPFR_DECL_INIT(lo, kBits);
    MPFR_DECL_INIT(hi, kBits);
    mpfr_ui_div(lo, 1, qLo, MPFR_RNDU);
    mpfr_ui_sub(lo, 1, lo, MPFR_RNDD);
    mpfr_div(lo, lo, rHi, MPFR_RNDD);
    mpfr_ui_div(hi, 1, qHi, MPFR_RNDD);
    mpfr_ui_sub(hi, 1, hi, MPFR_RNDU);
    mpfr_div(hi, hi, rLo, MPFR_RNDU);
    mpfr_mul_si(lo, lo, payment, MPFR_RNDD);
    mpfr_mul_si(hi, hi, payment, MPFR_RNDU);
    return sharedNearest(lo, hi, forced);
}

// num / den (den > 0) rounded to the nearest integer, ties to even, if it fits 64 bits.
std::optional<std::int64_t> nearestInteger(const mpz_class& num, const mpz_class& den) {
    mpz_class quotient, remainder;
    mpz_fdiv_qr(quotient.get_mpz_t(), remainder.get_mpz_t(), num.get_mpz_t(), den.get_mpz_t());
    const int half = cmp(mpz_class(remainder * 2), den);
    if (half > 0 || (half == 0 && mpz_odd_p(quotient.get_mpz_t()))) ++quotient;
    if (!quotient.fits_slong_p()) return std::nullopt;
    return std::int64_t{quotient.get_si()};
}

struct Powers {
    mpz_class an;  // a^n
    mpz_class dn;  // D^n
};

Powers powers(const Terms& t) {
    Powers p;
    mpz_ui_pow_ui(p.an.get_mpz_t(), t.d + t.u, t.n);
    mpz_ui_pow_ui(p.dn.get_mpz_t(), t.d, t.n);
    return p;
}

std::optional<std::int64_t> instalmentExact(const Terms& t, std::int64_t principal) {
    const Powers p = powers(t);
    return nearestInteger(mpz_class(principal) * t.u * p.an, mpz_class(t.d) * (p.an - p.dn));
}

std::optional<std::int64_t> presentValueExact(const Terms& t, std::int64_t payment) {
    const Powers p = powers(t);
    return nearestInteger(mpz_class(payment) * t.d * (p.an - p.dn), mpz_class(t.u) * p.an);
}

std::optional<Money> asMoney(std::optional<std::int64_t> raw) {
    if (!raw) return std::nullopt;
    return Money::fromRaw(*raw);
}

template <typename Enclosed, typename Exact>
std::optional<Money> nearest(const Terms& t, std::int64_t amount, Enclosed enclosed, Exact exact) {
    const Decision d = enclosed(t, amount, !t.exactReach());
    if (d.decided) return asMoney(d.value);
    return asMoney(exact(t, amount));
}

}  // namespace

std::optional<Money> levelInstalment(Money principal, Rate annual, int periodsPerYear,
                                     long periods) {
    if (periods < 1 || principal.raw() < 0) return std::nullopt;
    if (annual.isZero())
        return fromDouble(PMT(0, static_cast<double>(periods), toDouble(principal), 0, 0) * -1);
    return nearest(termsOf(annual, periodsPerYear, periods), principal.raw(), instalmentEnclosed,
                   instalmentExact);
}

std::optional<Money> levelInstalmentDown(Money principal, Rate annual, int periodsPerYear,
                                         long periods) {
    if (periods < 1 || principal.raw() < 0) return std::nullopt;
    if (annual.isZero())
        return Money::fromRaw(principal.raw() / (Money::kScale * periods) * Money::kScale);
    // The exact value in yen lies within a few parts in 2^53 of principal times the factor's
    // binary64 bounds; away from a whole yen by more than that, the bounds share its floor.
    const Terms terms = termsOf(annual, periodsPerYear, periods);
    if (const Factor& f = factorOf(terms); f.usable) {
        constexpr double kSlack = 1e-15;  // > 4 roundings of 2^-53 each
        const double yen = static_cast<double>(principal.raw()) / Money::kScale;
        const double lo = std::floor(yen * f.loRoughly * (1 - kSlack));
        const double hi = std::floor(yen * f.hiRoughly * (1 + kSlack));
        if (lo == hi && hi < 1e14)
            return Money::fromRaw(static_cast<std::int64_t>(lo) * Money::kScale);
    }
    const std::optional<Money> nearest =
        levelInstalment(principal, annual, periodsPerYear, periods);
    if (!nearest) return std::nullopt;
    const std::int64_t yen = nearest->raw() / Money::kScale;
    // Away from a whole yen, the nearest ten-thousandth (within half of one of the exact value)
    // is rounded down to the same yen.
    if (nearest->raw() % Money::kScale != 0 || yen == 0) return Money::fromRaw(yen * Money::kScale);
    // On a whole yen the exact value may lie just below it.
    const Terms& t = terms;
    if (!t.exactReach()) return Money::fromRaw(yen * Money::kScale);
    const Powers p = powers(t);
    // principal * u * a^n / (D * (a^n - D^n)) < yen * kScale
    const bool below = cmp(mpz_class(principal.raw()) * t.u * p.an,
                           mpz_class(yen) * Money::kScale * t.d * (p.an - p.dn)) < 0;
    return Money::fromRaw((below ? yen - 1 : yen) * Money::kScale);
}

std::optional<Money> levelPresentValue(Money payment, Rate annual, int periodsPerYear,
                                       long periods) {
    if (periods < 1 || payment.raw() < 0) return std::nullopt;
    if (annual.isZero())
        return fromDouble(PV(0, static_cast<double>(periods), toDouble(payment), 0, 0) * -1);
    return nearest(termsOf(annual, periodsPerYear, periods), payment.raw(), presentValueEnclosed,
                   presentValueExact);
}

}  // namespace polvenka

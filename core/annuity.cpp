#include "core/annuity.h"

#include <cmath>

namespace polvenka {

namespace {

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

}  // namespace

double PMT(double rate, double nper, double pv, double fv, double type) {
    if (rate == 0) return -(pv + fv) / nper;
    const Growth g = growth(rate, nper);
    return -(fv + pv * g.q) * rate / ((1 + rate * type) * g.qMinusOne);
}

double PV(double rate, double nper, double pmt, double fv, double type) {
    if (rate == 0) return -(fv + pmt * nper);
    const Growth g = growth(rate, nper);
    return -(fv + pmt * (1 + rate * type) * g.qMinusOne / rate) / g.q;
}

}  // namespace polvenka

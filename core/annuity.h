#pragma once

namespace polvenka {

// Level-payment annuity formulas. Money received counts positive, money paid out negative: the
// instalment that pays off a positive loan is negative.
// rate is per period, nper the number of periods, fv the value left after the last period,
// type 0 for instalments at the end of each period and 1 at the start.
//
// For a nonzero rate, a whole number of periods from 1 to kExactPeriods and finite arguments
// where the formula has a value, the result is the binary64 value nearest (ties to even) to the
// exact value of the formula on the binary64 arguments given. Other arguments take the formula
// in binary64, overflow and NaN included; at rate 0 it is -(pv + fv) / nper and
// -(fv + pmt * nper).

// A hundred years of monthly periods: every term the years boxes can hold.
inline constexpr double kExactPeriods = 1200;

// The instalment per period: -(fv + pv * q) * rate / ((1 + rate * type) * (q - 1)),
// where q = (1 + rate)^nper.
double PMT(double rate, double nper, double pv, double fv, double type);

// The present value of nper instalments of pmt:
// -(fv + pmt * (1 + rate * type) * (q - 1) / rate) / q.
double PV(double rate, double nper, double pmt, double fv, double type);

}  // namespace polvenka

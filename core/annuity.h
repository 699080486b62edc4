#pragma once

namespace polvenka {

// Level-payment annuity formulas in binary64. Money received counts positive, money paid out
// negative: the instalment that pays off a positive loan is negative.
// rate is per period, nper the number of periods, fv the value left after the last period,
// type 0 for instalments at the end of each period and 1 at the start.

// The instalment per period.
double PMT(double rate, double nper, double pv, double fv, double type);

// The present value of nper instalments of pmt.
double PV(double rate, double nper, double pmt, double fv, double type);

}  // namespace polvenka

#!/usr/bin/env python3
# Reference figures for borrowable_test.cpp, computed apart from the C++ code with exact rational
# arithmetic (Python's fractions). The monthly share is income * ratio / 12 rounded down to the
# yen, less the other loans' payments; the loan is the exact present value of that payment over
# 12 * years months at rate / 12, rounded to four places (halves to even) as the pages keep
# amounts, then down to the yen and to 100,000 yen; the payment of the latter is the exact level
# payment to four places, shown in whole yen with halves away from zero.
# Usage: borrowable_reference.py INCOME RATIO|- RATE YEARS OTHER_MONTHLY
import sys
from fractions import Fraction
from math import floor

income, ratio_text, rate, years, other = sys.argv[1:6]
income, rate, years, other = Fraction(income), Fraction(rate), int(years), Fraction(other)
ratio = Fraction(ratio_text) if ratio_text != "-" else Fraction(30 if income < 4_000_000 else 35)
n = 12 * years
i = rate / 100 / 12


def four_places(x):
    return Fraction(round(x * 10000), 10000)  # round() of a Fraction: halves to even


def shown(x):
    return floor(x + Fraction(1, 2))  # amounts here are >= 0: halves away from zero


share = floor(income * ratio / 100 / 12)
limit = max(share - other, 0)
if i == 0:
    value = limit * n
else:
    value = limit * (1 - (1 + i) ** -n) / i
amount = floor(four_places(value))
quoted = amount // 100_000 * 100_000
if i == 0:
    payment = Fraction(quoted, n)
else:
    payment = quoted * i / (1 - (1 + i) ** -n)
print(f"ratio {ratio} share {share} limit {shown(limit)} amount {amount} "
      f"man {quoted // 10_000} monthly {shown(four_places(payment))}")

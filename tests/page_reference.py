#!/usr/bin/env python3
# Reference figures for calc_command_test.cpp, computed independently of the C++ code with exact
# rational arithmetic (Python's fractions): each payment (or principal) is the exact level
# payment (or present value) at percent / 100 / periods a period, rounded to four places with
# ties to even; the total is built from the four-place payments; a figure is shown rounded to
# the yen with halves up, zero as the empty text. At rate 0 the payment is the loan divided by
# the number of payments.
# Usage: page_reference.py loan LOAN BONUS_PART YEARS PERCENT
#        page_reference.py repayment MONTHLY BONUS YEARS PERCENT
import sys
from fractions import Fraction
from math import floor


def four_places(x):
    return Fraction(round(x * 10000), 10000)


def payment(principal, percent, per_year, years):
    n, i = years * per_year, Fraction(percent) / 100 / per_year
    if i == 0:
        return four_places(Fraction(principal, n))
    q = (1 + i) ** n
    return four_places(principal * i * q / (q - 1))


def present_value(amount, percent, per_year, years):
    n, i = years * per_year, Fraction(percent) / 100 / per_year
    if i == 0:
        return four_places(Fraction(amount * n))
    q = (1 + i) ** n
    return four_places(amount * (q - 1) / (i * q))


def shown(x):
    whole = floor(x + Fraction(1, 2))
    return "" if whole == 0 else f"{whole:,}"


page, first, second, years, percent = sys.argv[1], int(sys.argv[2]), int(sys.argv[3]), int(sys.argv[4]), sys.argv[5]
if page == "loan":
    monthly = payment(first - second, percent, 12, years)
    bonus = payment(second, percent, 2, years)
    results = [monthly, bonus, monthly * years * 12 + bonus * years * 2]
else:
    monthly = present_value(first, percent, 12, years)
    bonus = present_value(second, percent, 2, years)
    results = [monthly + bonus, bonus, Fraction(first * years * 12 + second * years * 2)]
print("\t".join(shown(r) for r in results))

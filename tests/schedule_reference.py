#!/usr/bin/env python3
# Reference figures for schedule_test.cpp, computed independently of the C++ code with exact
# rational arithmetic (Python's fractions): the payment is the exact level payment rounded to the
# yen (halves up); each interest is balance * rate / periods rounded down to the yen; the
# principal is the payment minus the interest; the last instalment pays the remaining balance.
# Usage: schedule_reference.py LOAN YEARS PERCENT PERIODS_PER_YEAR [K ...]
# Each K adds the sums of payments, principals and interest of instalments 1 to K and the balance
# after K.
import sys
from fractions import Fraction
from math import floor

loan, years, percent, per_year = int(sys.argv[1]), int(sys.argv[2]), Fraction(sys.argv[3]), int(sys.argv[4])
n = years * per_year
i = percent / 100 / per_year
if i == 0:
    exact = Fraction(loan, n)
else:
    q = (1 + i) ** n
    exact = loan * i * q / (q - 1)
payment = floor(exact + Fraction(1, 2))
balance = loan
rows = []
for k in range(1, n + 1):
    interest = floor(balance * i)
    paid = balance + interest if k == n else min(payment, balance + interest)
    principal = paid - interest
    balance -= principal
    rows.append((k, paid, principal, interest, balance))
total_interest = sum(r[3] for r in rows)
total_paid = sum(r[1] for r in rows)
print("payment", payment)
print("first", rows[0])
print("second", rows[1])
print("last", rows[-1])
print("total paid", total_paid, "total interest", total_interest)
for k in map(int, sys.argv[5:]):
    first = rows[:k]
    print("through", k, "paid", sum(r[1] for r in first), "principal", sum(r[2] for r in first),
          "interest", sum(r[3] for r in first), "balance", first[-1][4])

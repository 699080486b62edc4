#!/usr/bin/env python3
# Reference figures for housing_loan_credit_test.cpp, written from the rule's statement and not
# from the C++ code: each calendar year's 年末残高 is the loan less every principal repaid (by
# instalments and prepayments) up to the year's end, from schedule_reference.py's rows; the
# year's credit is min(年末残高, 取得対価, 借入限度額) * 0.7 %, rounded down to 100 yen, for the
# 控除期間 years from the move-in year; before the first instalment the balance is the loan.
# Usage: housing_loan_credit_reference.py MOVE_IN_YEAR LIMIT YEARS PRICE -- [schedule options]
# where the schedule options are schedule_reference.py events' own (--loan, --years, --rate, ...).
import os
import subprocess
import sys
from fractions import Fraction
from math import floor

here = os.path.dirname(os.path.abspath(__file__))
move_in, limit, years, price = (int(a.replace(",", "")) for a in sys.argv[1:5])
assert sys.argv[5] == "--"
options = sys.argv[6:]
reference = [sys.executable, os.path.join(here, "schedule_reference.py"), "events"] + options


def lines(extra):
    return subprocess.run(reference + extra, check=True, capture_output=True, text=True).stdout.split("\n")


count = int(lines([])[0].split()[1])
rows = [l.split() for l in lines(["--rows", ",".join(map(str, range(count)))]) if l.startswith("row ")]
loan = int(options[options.index("--loan") + 1].replace(",", ""))
balance_at_end, interest_in = {}, {}
balance = loan
for r in rows:
    # row I SERIES [NUMBER] YYYY-MM payment P principal Q interest R
    date = next(f for f in r if len(f) == 7 and f[4] == "-")
    year = int(date[:4])
    principal = int(r[r.index("principal") + 1])
    interest = int(r[r.index("interest") + 1])
    balance -= principal
    balance_at_end[year] = balance
    interest_in[year] = interest_in.get(year, 0) + interest
first_year = min(balance_at_end)
total = 0
for year in range(move_in, move_in + years):
    if year < first_year:
        end = loan
    else:
        end = balance_at_end.get(year, 0)
    base = min(end, price, limit)
    credit = floor(base * Fraction(7, 1000) / 100) * 100 if end > 0 else 0
    total += credit
    print("year", year, "balance", end, "base", base, "credit", credit, "interest",
          interest_in.get(year, 0))
print("total", total)

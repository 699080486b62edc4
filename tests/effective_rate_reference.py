#!/usr/bin/env python3
# Reference figures for costs_test.cpp, worked out apart from the C++ code: the costs of a plan,
# its schedule (from schedule_reference.py's own walk, at the rate with its add-ons), 総支払額
# and 実質年率 with exact rational arithmetic (Python's fractions).
# - costs are reckoned on the loan before costs; 定率 fee = floor(loan * percent / 100);
#   印紙税 by the contract amount's band; 登録免許税 = floor(floor(loan / 1000) * 1000 * rate / 100)
#   * 100 with rate 0.1 % (purchase) or 0.4 % (refinance);
# - borrowed costs go to the monthly part; the payments are the level payments of the new
#   principal at the summed rate, rounded to the yen;
# - an add-on raises the rate of every instalment in its range; the insurance add-on's range is
#   from..to monthly instalments (rate rows where it starts and ends);
# - 実質年率 is 12 j where sum of payments / (1 + j)^(month index + 1) equals the loan less the
#   costs paid at the start; bisection on the rational j until the bracket decides the rate
#   rounded to the nearest 0.001 %.
# Usage: effective_rate_reference.py [schedule_reference.py events options] [cost options]
import argparse
import os
import sys
from fractions import Fraction
from math import floor

here = os.path.dirname(os.path.abspath(__file__))
source = open(os.path.join(here, "schedule_reference.py"), encoding="utf-8").read()
ref = {"__name__": "schedule_reference"}
exec(source[:source.index("\nif EVENTS:")], ref)

# 印紙税 on a 金銭消費貸借契約書 (印紙税法 別表第一 第1号; the bands up to 2億).
BANDS = [(9999, 0), (100000, 200), (500000, 400), (1000000, 1000), (5000000, 2000),
         (10000000, 10000), (50000000, 20000), (100000000, 60000), (200000000, 100000)]


def stamp(amount):
    for up_to, tax in BANDS:
        if amount <= up_to:
            return tax
    raise SystemExit("no band")


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("--loan", type=lambda s: int(s.replace(",", "")), required=True)
    ap.add_argument("--bonus-part", type=lambda s: int(s.replace(",", "")), default=0)
    ap.add_argument("--years", type=int, required=True)
    ap.add_argument("--rate", type=Fraction, required=True)
    ap.add_argument("--start", default="2027-01")
    ap.add_argument("--prepay", action="append", default=[])
    ap.add_argument("--fee-rate", type=Fraction)
    ap.add_argument("--fee", type=int, default=0)
    ap.add_argument("--guarantee", type=int, default=0)
    ap.add_argument("--guarantee-rate", type=Fraction, default=Fraction(0))
    ap.add_argument("--insurance-rate", default=None)
    ap.add_argument("--stamp-tax", default="none")
    ap.add_argument("--registration-tax", default="none")
    ap.add_argument("--scrivener", type=int, default=0)
    ap.add_argument("--other-costs", type=int, default=0)
    ap.add_argument("--borrow-costs", action="store_true")
    a = ap.parse_args(argv)
    loan = a.loan
    items = {}
    if a.fee_rate is not None:
        items["fee"] = floor(loan * a.fee_rate / 100)
    elif a.fee:
        items["fee"] = a.fee
    items["guarantee"] = a.guarantee
    items["stamp"] = stamp(loan) if a.stamp_tax == "auto" else 0
    per_mille = {"none": 0, "purchase": 1, "refinance": 4}[a.registration_tax]
    items["registration"] = (loan // 1000 * 1000 * per_mille // 1000) // 100 * 100
    items["scrivener"] = a.scrivener
    items["other"] = a.other_costs
    costs = sum(items.values())

    months = a.years * 12
    ins_rate, ins_from, ins_to = Fraction(0), 1, months
    if a.insurance_rate:
        f = a.insurance_rate.split(":")
        ins_rate = Fraction(f[0])
        if len(f) > 1:
            ins_from = int(f[1])
        if len(f) > 2:
            ins_to = int(f[2])

    def rate_at(n):
        r = a.rate + a.guarantee_rate
        if ins_from <= n <= ins_to:
            r += ins_rate
        return r / 100

    args = ["--loan", str(loan + (costs if a.borrow_costs else 0)), "--bonus-part",
            str(a.bonus_part), "--years", str(a.years), "--start", a.start,
            "--rate", str(rate_at(1) * 100)]
    for n in (ins_from, ins_to + 1):
        if 1 < n <= months and rate_at(n) != rate_at(n - 1):
            args += ["--rate-change", "%d:%s" % (n, rate_at(n) * 100)]
    for p in a.prepay:
        args += ["--prepay", p]
    # schedule_reference.py's own option reading, then its walk.
    o = build_options(args)
    rows, _, _ = ref["run"](o)
    paid = sum(r["payment"] for r in rows)
    received = loan + (costs if a.borrow_costs else 0) - costs
    by_month = {}
    for r in rows:
        by_month[r["month"] + 1] = by_month.get(r["month"] + 1, 0) + r["payment"]

    def worth(j):
        v = 1 / (1 + j)
        return sum(p * v ** t for t, p in by_month.items())

    lo, hi = Fraction(0), Fraction(1)  # monthly rates
    while True:
        mid = (lo + hi) / 2
        if worth(mid) > received:
            lo = mid
        else:
            hi = mid
        # In thousandths of a percent: decided once both ends round alike.
        k_lo = floor(lo * 12 * 100000 + Fraction(1, 2))
        k_hi = floor(hi * 12 * 100000 + Fraction(1, 2))
        if k_lo == k_hi:
            break
        if hi - lo < Fraction(1, 10 ** 30):
            raise SystemExit("undecided")
    print("costs", costs, {k: v for k, v in items.items() if v})
    print("payments", paid, "total paid", paid + (0 if a.borrow_costs else costs))
    print("first payment", rows[0]["payment"], "first interest", rows[0]["interest"])
    print("effective", "%d.%03d%%" % divmod(k_lo, 1000))


def build_options(args):
    """schedule_reference.py events' options from its own argument list."""
    import io
    from contextlib import redirect_stdout
    captured = {}
    real_run = ref["run"]

    def keep(o, *rest, **kw):
        captured["o"] = o
        return real_run(o, *rest, **kw)
    ref["run"] = keep
    try:
        with redirect_stdout(io.StringIO()):
            ref["events_main"](args)
    finally:
        ref["run"] = real_run
    return captured["o"]


main(sys.argv[1:])

#!/usr/bin/env python3
# Reference figures for refinance_test.cpp and the refinance command's tests, written from the
# rules of 借り換え and not from the C++ code, in exact integers and fractions. The instalments of
# each loan are those of schedule_reference.py's Loan (the lenders' rules as stated there); this
# file adds what refinancing is:
# - the current loan, run from its start, is repaid right after monthly instalment N and every
#   other row of that month (a bonus instalment, prepayments): the balances of both parts and the
#   interest left unpaid; its payments left are those of the months after;
# - from a statement: the balance B repaid in M monthly instalments at the rate, each the payment
#   given or the exact level payment of B over M months rounded to the nearest yen (halves up) or
#   down, the last settling the rest; the refinancing is now, before the next instalment;
# - the new loan: the amount that repays the current one (plus the costs when borrowed, in its
#   monthly part) over its own years at its rate, starting in the month of the current loan's
#   next instalment, with the same bonus months;
# - costs on that amount: 事務手数料 (a percentage rounded down, or fixed), 保証料, 登録免許税 0.4 %
#   of the amount rounded down to 1,000 yen, rounded down to 100 yen, 1,000 yen per property
#   for discharging the old mortgage, the old lender's fee, 司法書士報酬, other costs;
# - the comparison by month k (1: the new loan's first instalment): D(0) = refund - costs in cash,
#   D(k) = D(k-1) + the current loan's payments of month k - the new loan's; 借り換えメリット is
#   D at the later loan's last month; the break-even month is the first k from which D stays
#   above 0 to that last month (none when D ends at 0 or below);
# - 住宅ローン控除 (with --move-in, --credit-limit, --credit-years, --price: the table row's limit
#   and years given by hand): each credit year's 年末残高 is the balance after the year's last
#   month (the loan before the first, 0 once repaid); a loan of under 10 years has none; the
#   credit is min(年末残高, price, limit) * 0.7 % rounded down to 100 yen. After refinancing the
#   credit years counted are those from the year of the new loan's first instalment; on the new
#   loan, when it is larger than the balance just before refinancing (B, without unpaid
#   interest), 年末残高 counts as floor(年末残高 * B / new loan) before the caps. Each side's
#   credits left, their difference and the merit net of it are printed after the break-even.
# Usage: refinance_reference.py (--loan YEN [--bonus-part YEN] --years N --rate PERCENT
#        [--rate-change N:PERCENT]... [--prepay N:YEN:shorten|reduce]... --after N
#        | --balance YEN --remaining-months M --rate PERCENT [--payment YEN])
#        --new-rate PERCENT --new-years N [--new-bonus-part YEN] [costs] [--borrow-costs]
#        [--guarantee-refund YEN] [--payment-rounding nearest|down] [--start YYYY-MM] [--months K,…]
#        [--move-in YYYY-MM --credit-limit YEN --credit-years N --price YEN]
# It prints the refinance command's lines, then the months asked for with --months; with the
# credit, each credit year of both sides on standard error.
import argparse
import os
import sys
from fractions import Fraction
from math import floor
from types import SimpleNamespace

# The lenders' rules of schedule_reference.py, without running its own command line.
_here = os.path.dirname(os.path.abspath(__file__))
_source = open(os.path.join(_here, "schedule_reference.py"), encoding="utf-8").read()
_source = _source[:_source.rindex("\nif EVENTS:")]
_rules = {"__name__": "schedule_reference"}
exec(compile(_source, "schedule_reference.py", "exec"), _rules)
Loan, level_payment = _rules["Loan"], _rules["level_payment"]


def yen(text):
    return int(text.replace(",", ""))


def grouped(n):
    return "-" + grouped(-n) if n < 0 else "{:,}".format(n)


def options(o, loan, bonus_part, years, rate, changes, prepayments, start_month, rounding,
            monthly_payment=None, method="level"):
    return SimpleNamespace(loan=loan, bonus_part=bonus_part, years=years, rate=rate,
                           changes=changes, prepayments=prepayments, start_month=start_month,
                           bonus_months=o.bonus_months, method=method, rules="5y125",
                           unpaid="last", rounding=rounding, monthly_payment=monthly_payment)


def walk(loan, prepayments):
    """Each month's rows and the balance and unpaid interest after them, until repaid."""
    months = []
    m = 0
    while not loan.repaid():
        rows = loan.pay_month(m)
        for p in prepayments:
            if p["after"] - 1 == m and not loan.repaid():
                rows.append(loan.prepay(p["kind"], p["amount"], p["toBonus"], m))
        months.append(dict(rows=rows, balance=loan.monthly.balance + loan.bonus.balance,
                           unpaid=loan.monthly.unpaid + loan.bonus.unpaid))
        m += 1
    return months


def month_sums(months):
    return [(sum(r["payment"] for r in mo["rows"]), sum(r["interest"] for r in mo["rows"]),
             mo["balance"]) for mo in months]


def first_payment(months, series):
    for mo in months:
        for r in mo["rows"]:
            if r["series"] == series:
                return r["payment"]
    return 0


def main(argv):
    ap = argparse.ArgumentParser()
    ap.add_argument("--loan", type=yen)
    ap.add_argument("--bonus-part", type=yen, default=0)
    ap.add_argument("--years", type=int)
    ap.add_argument("--rate", type=Fraction)
    ap.add_argument("--rate-change", action="append", default=[])
    ap.add_argument("--prepay", action="append", default=[])
    ap.add_argument("--after", type=int)
    ap.add_argument("--balance", type=yen)
    ap.add_argument("--remaining-months", type=int)
    ap.add_argument("--payment", type=yen)
    ap.add_argument("--new-rate", type=Fraction, required=True)
    ap.add_argument("--new-years", type=int, required=True)
    ap.add_argument("--new-bonus-part", type=yen, default=0)
    ap.add_argument("--fee-rate", type=Fraction)
    ap.add_argument("--fee", type=yen)
    ap.add_argument("--guarantee", type=yen, default=0)
    ap.add_argument("--registration-tax", default="none")
    ap.add_argument("--properties", type=int, default=0)
    ap.add_argument("--repayment-fee", type=yen, default=0)
    ap.add_argument("--scrivener", type=yen, default=0)
    ap.add_argument("--other-costs", type=yen, default=0)
    ap.add_argument("--borrow-costs", action="store_true")
    ap.add_argument("--guarantee-refund", type=yen, default=0)
    ap.add_argument("--payment-rounding", default="nearest")
    ap.add_argument("--start", default="2027-01")
    ap.add_argument("--bonus-months", default="6,12")
    ap.add_argument("--months", default="")
    ap.add_argument("--move-in")
    ap.add_argument("--credit-limit", type=yen)
    ap.add_argument("--credit-years", type=int)
    ap.add_argument("--price", type=yen)
    o = ap.parse_args(argv)
    o.bonus_months = [int(b) for b in o.bonus_months.split(",")]
    start_year, start_month = (int(x) for x in o.start.split("-"))

    # The current loan, and the month index from which its payments are left.
    if o.balance is not None:
        m_left, rate = o.remaining_months, o.rate / 100
        payment = o.payment
        if payment is None:
            exact = level_payment(o.balance, rate, 12, m_left)
            payment = floor(exact) if o.payment_rounding == "down" else floor(exact + Fraction(1, 2))
        years = (m_left + 11) // 12
        loan = Loan(options(o, o.balance, 0, years, rate, [], [], start_month, "nearest",
                            monthly_payment=payment))
        loan.monthly.left = m_left
        loan.months = m_left
        current = walk(loan, [])
        payoff, cut = o.balance, 0
        balance_before = o.balance
        new_start = start_year * 12 + start_month - 1
    else:
        changes = [(int(n), Fraction(r) / 100) for n, r in (c.split(":") for c in o.rate_change)]
        prepayments = []
        for p in o.prepay:
            f = p.split(":")
            prepayments.append(dict(after=int(f[0]), amount=yen(f[1]), kind=f[2],
                                    toBonus=yen(f[3]) if len(f) > 3 else 0))
        loan = Loan(options(o, o.loan, o.bonus_part, o.years, o.rate / 100, changes, prepayments,
                            start_month, o.payment_rounding))
        current_all = walk(loan, prepayments)
        cut = o.after
        assert 1 <= cut < len(current_all), "nothing left after instalment N"
        payoff = current_all[cut - 1]["balance"] + current_all[cut - 1]["unpaid"]
        balance_before = current_all[cut - 1]["balance"]
        current = current_all[cut:]
        new_start = start_year * 12 + start_month - 1 + cut

    # The costs on the payoff.
    items = []
    if o.fee_rate is not None:
        items.append(("事務手数料", floor(payoff * o.fee_rate / 100)))
    if o.fee is not None:
        items.append(("事務手数料", o.fee))
    items.append(("保証料", o.guarantee))
    if o.registration_tax == "refinance":
        items.append(("登録免許税", payoff // 1000 * 1000 * 4 // 1000 // 100 * 100))
    elif o.registration_tax == "purchase":
        items.append(("登録免許税", payoff // 1000 * 1000 // 1000 // 100 * 100))
    items.append(("抵当権抹消登録免許税", 1000 * o.properties))
    items.append(("完済手数料", o.repayment_fee))
    items.append(("司法書士報酬", o.scrivener))
    items.append(("その他費用", o.other_costs))
    items = [(c, a) for c, a in items if a != 0]
    costs = sum(a for _, a in items)
    in_cash = 0 if o.borrow_costs else costs
    new_amount = payoff + (costs if o.borrow_costs else 0)

    new_loan = Loan(options(o, new_amount, o.new_bonus_part, o.new_years, o.new_rate / 100, [], [],
                            new_start % 12 + 1, o.payment_rounding))
    new = walk(new_loan, [])

    before, after = month_sums(current), month_sums(new)
    last = max(len(before), len(after))
    d = o.guarantee_refund - in_cash
    cumulative = []
    for k in range(last):
        b = before[k][0] if k < len(before) else 0
        a = after[k][0] if k < len(after) else 0
        d += b - a
        cumulative.append(d)
    break_even = None
    if cumulative[-1] > 0:
        k = last
        while k > 0 and cumulative[k - 1] > 0:
            k -= 1
        break_even = k + 1

    cur_paid = sum(x[0] for x in before)
    new_paid = sum(x[0] for x in after)
    new_total = new_paid + in_cash - o.guarantee_refund
    merit = cur_paid - new_total
    assert merit == cumulative[-1]
    ym = lambda k: "%d-%02d" % ((new_start + k - 1) // 12, (new_start + k - 1) % 12 + 1)
    lines = [
        ("借換時の残高", grouped(payoff)),
        ("現在 毎月返済額", grouped(first_payment(current, "monthly"))),
        ("現在 賞与返済額", grouped(first_payment(current, "bonus"))),
        ("現在 残りの返済総額", grouped(cur_paid)),
        ("現在 残りの利息", grouped(sum(x[1] for x in before))),
        ("現在 残りの期間", "%dか月" % len(before)),
        ("借換後 借入額", grouped(new_amount)),
        ("借換後 毎月返済額", grouped(first_payment(new, "monthly"))),
        ("借換後 賞与返済額", grouped(first_payment(new, "bonus"))),
        ("借換後 返済総額", grouped(new_paid)),
        ("借換後 利息総額", grouped(sum(x[1] for x in after))),
        ("借換後 期間", "%dか月" % len(after)),
        ("諸費用合計", grouped(costs)),
    ] + [(c, grouped(a)) for c, a in items] + [
        ("諸費用の支払い", "借入に含める" if o.borrow_costs else "現金"),
        ("保証料の返戻", grouped(o.guarantee_refund)),
        ("借換後の負担合計", grouped(new_total)),
        ("借り換えメリット", ("+" if merit > 0 else "") + grouped(merit)),
        ("損益分岐", "%dか月目（%s）" % (break_even, ym(break_even)) if break_even else "なし"),
    ]
    if o.move_in:
        assert o.balance is None, "the credit needs the loan from its start"
        move_in_year = int(o.move_in[:4])
        first_year = (new_start // 12)

        def year_ends(months, first_index, amount):
            ends = {}
            for i, mo in enumerate(months):
                ends[(first_index + i) // 12] = mo["balance"]
            return lambda y: amount if y < min(ends) else ends.get(y, 0)

        def credits(end_of, years, scale):
            out = {}
            for y in range(move_in_year, move_in_year + o.credit_years):
                end = end_of(y)
                if scale:
                    end = end * scale[0] // scale[1]
                base = min(end, o.price, o.credit_limit)
                ok = years >= 10 and end_of(y) > 0
                out[y] = floor(base * Fraction(7, 1000) / 100) * 100 if ok else 0
            return out

        cur_end = year_ends(current_all, start_year * 12 + start_month - 1, o.loan)
        new_end = year_ends(new, new_start, new_amount)
        scale = (balance_before, new_amount) if new_amount > balance_before else None
        cur_c = credits(cur_end, o.years, None)
        new_c = credits(new_end, o.new_years, scale)
        cur_left = sum(c for y, c in cur_c.items() if y >= first_year)
        new_left = sum(c for y, c in new_c.items() if y >= first_year)
        sign = lambda n: ("+" if n > 0 else "") + grouped(n)
        lines += [
            ("現在 残りの控除", grouped(cur_left)),
            ("借換後 残りの控除", grouped(new_left)),
            ("控除の差", sign(new_left - cur_left)),
            ("控除後の借り換えメリット", sign(merit - cur_left + new_left)),
        ]
        for y in sorted(cur_c):
            if y >= first_year:
                print("credit", y, "current", cur_end(y), cur_c[y], "new", new_end(y), new_c[y],
                      file=sys.stderr)
    for caption, figure in lines:
        print(caption + "\t" + figure)
    for k in (int(x) for x in o.months.split(",") if x):
        b = before[k - 1] if k <= len(before) else (0, 0, 0)
        a = after[k - 1] if k <= len(after) else (0, 0, 0)
        print("month", k, "current", *b, "new", *a, "cumulative", cumulative[k - 1])


if __name__ == "__main__":
    main(sys.argv[1:])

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

if len(sys.argv) > 1 and sys.argv[1] == "events":
    # Defined below; this mode prints a schedule with prepayments and rate rows.
    EVENTS = True
else:
    EVENTS = False

def plain_main():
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


# ---- Events: schedule_reference.py events [calc's options] ----
# The lender's rules with prepayments, rate changes and equal principal, written from their
# statement, not from the C++ code:
# - instalments: monthly k at month k - 1 from the start; bonus ones in the two bonus months, the
#   first on or after the start; the first bonus one pays interest for min(months since the month
#   before the start, 6) months;
# - interest is balance * rate * months / 12 rounded down; a level instalment pays the payment,
#   interest first; what the payment does not cover is carried (未払利息) and paid with the last
#   instalment ("last") or first from the next payments ("first");
# - the last instalment pays the balance with every unpaid interest; so does the one that repays
#   the balance early, and none comes after it;
# - rate rows: with 5y125, a level payment is reviewed at monthly instalments 61, 121, … and bonus
#   instalments 11, 21, … when the rate differs from that of its last revision or that revision
#   was capped, to the exact level payment of the balance over the instalments left, rounded
#   down, at most 1.25 times the payment before (rounded down); with none, recomputed without a
#   cap at the first instalment after every change;
# - equal principal: the balance over the instalments left rounded down, the yen left over with
#   the next instalment;
# - prepayments after the instalments of their month, in the order given: the whole owed (balances
#   and unpaid interest) or more repays the loan; shorten removes the largest number of whole units
#   (six monthly and one bonus instalment with a bonus part, else one monthly) of the instalments
#   to come whose principal parts add up to no more than the amount, never one that repays no
#   principal nor a series' last; reduce takes the bonus share from the bonus part and the rest
#   from the monthly part and recomputes each part's payment as a revision (level payment rounded
#   down, but more than the next instalment's interest);
# - a recurring row stops when the loan is repaid, or at an occurrence that no longer fits.
import copy


def level_payment(balance, rate, per_year, n):
    i = rate / per_year
    if i == 0:
        return Fraction(balance, n)
    q = (1 + i) ** n
    return balance * i * q / (q - 1)


class Part:
    def __init__(self, name, per_year, principal, payment, n):
        self.name, self.per_year, self.balance = name, per_year, principal
        self.payment, self.extra, self.left, self.paid, self.unpaid = payment, 0, n, 0, 0
        self.revised_at, self.capped = None, False


class Refused(Exception):
    pass


class Loan:
    def __init__(self, o):
        self.o = o
        self.months = o.years * 12
        self.rate = o.rate
        self.changes = sorted(o.changes)
        parts = []
        for name, per_year, principal in (("monthly", 12, o.loan - o.bonus_part), ("bonus", 2, o.bonus_part)):
            n = o.years * per_year
            exact = level_payment(principal, o.rate, per_year, n)
            payment = floor(exact) if o.rounding == "down" else floor(exact + Fraction(1, 2))
            if name == "monthly" and o.monthly_payment is not None:
                payment = o.monthly_payment
            p = Part(name, per_year, principal, payment, n if principal > 0 else 0)
            p.revised_at = o.rate
            if o.method == "equal-principal" and p.left:
                p.payment = principal // n
                p.extra = principal - p.payment * n
            parts.append(p)
        self.monthly, self.bonus = parts
        self.next_change = 0

    def repaid(self):
        return self.monthly.left == 0 and self.bonus.left == 0

    def bonus_month(self, m):
        return (self.o.start_month - 1 + m) % 12 + 1 in self.o.bonus_months

    def interest_months(self, part, m):
        if part is self.monthly:
            return 1
        return min(m + 1, 6) if part.paid == 0 else 6

    def revise(self, part, cap):
        payment = floor(level_payment(part.balance, self.rate, part.per_year, part.left))
        ceiling = part.payment + part.payment // 4
        part.capped = cap and payment > ceiling
        part.payment = ceiling if part.capped else payment
        part.revised_at = self.rate

    def pay(self, part, m, review):
        o = self.o
        revised = False
        if o.method == "level" and part.left > 1:
            if o.rules == "5y125":
                if review and (self.rate != part.revised_at or part.capped):
                    self.revise(part, True)
                    revised = True
            elif self.rate != part.revised_at:
                self.revise(part, False)
                revised = True
        interest = floor(part.balance * self.rate * self.interest_months(part, m) / 12)
        paid_interest = 0
        if part.left == 1:
            principal = part.balance
            paid_interest = interest + part.unpaid
            part.unpaid = 0
        elif o.method == "equal-principal":
            principal = min(part.payment + part.extra, part.balance)
            part.extra = 0
            paid_interest = interest
        else:
            available = part.payment
            if o.unpaid == "first":
                settled = min(part.unpaid, available)
                part.unpaid -= settled
                available -= settled
                paid_interest = settled
            if interest >= available:
                paid_interest += available
                part.unpaid += interest - available
                principal = 0
            else:
                paid_interest += interest
                principal = min(available - interest, part.balance)
        part.balance -= principal
        part.left -= 1
        part.paid += 1
        if part.balance == 0 and part.left > 0:
            # Repaid early: this is the last instalment.
            paid_interest += part.unpaid
            part.unpaid = 0
            part.left = 0
        return dict(series=part.name, number=part.paid, month=m, principal=principal,
                    interest=paid_interest, payment=principal + paid_interest,
                    final=part.left == 0, revised=revised, unpaid=part.unpaid)

    def pay_month(self, m):
        while self.next_change < len(self.changes) and self.changes[self.next_change][0] - 1 <= m:
            self.rate = self.changes[self.next_change][1]
            self.next_change += 1
        rows = []
        if self.monthly.left > 0:
            rows.append(self.pay(self.monthly, m, m > 0 and m % 60 == 0))
        if self.bonus.left > 0 and self.bonus_month(m):
            rows.append(self.pay(self.bonus, m, self.bonus.paid > 0 and self.bonus.paid % 10 == 0))
        return rows

    def shorten(self, amount, m):
        ahead = copy.deepcopy(self)
        upcoming = {"monthly": [], "bonus": []}
        month = m + 1
        # Every instalment to come: simple, and enough for any amount.
        while not ahead.repaid() and month < self.months:
            for r in ahead.pay_month(month):
                upcoming[r["series"]].append(r)
            month += 1
        half_years = self.bonus.left > 0
        per_unit = {"monthly": (6 if self.monthly.left > 0 else 0) if half_years else 1,
                    "bonus": 1 if half_years else 0}
        taken = {"monthly": 0, "bonus": 0}
        used = saved = units = 0
        no_principal_first = False
        while True:
            unit = []
            fits = True
            for s in ("monthly", "bonus"):
                rows = upcoming[s][taken[s]:taken[s] + per_unit[s]]
                if len(rows) < per_unit[s]:
                    fits = False
                unit += rows
            if not fits or any(r["final"] for r in unit):
                break
            if any(r["principal"] == 0 for r in unit):
                no_principal_first = units == 0
                break
            principal = sum(r["principal"] for r in unit)
            if used + principal > amount:
                break
            used += principal
            saved += sum(r["interest"] for r in unit)
            for s in ("monthly", "bonus"):
                taken[s] += per_unit[s]
            units += 1
        if units == 0:
            raise Refused("NoPrincipal" if no_principal_first else "TooSmall")
        for part in (self.monthly, self.bonus):
            removed = upcoming[part.name][:taken[part.name]]
            part.balance -= sum(r["principal"] for r in removed)
            part.left -= len(removed)
            if removed:
                part.extra = 0  # equal principal: the yen left over went with the first removed
        return dict(toMonthly=sum(r["principal"] for r in upcoming["monthly"][:taken["monthly"]]),
                    toBonus=sum(r["principal"] for r in upcoming["bonus"][:taken["bonus"]]),
                    interest=0, saved=saved,
                    months=6 * taken["bonus"] if half_years else taken["monthly"])

    def interest_to_come(self, m):
        """The interest of every instalment after month m, with no more prepayments."""
        ahead = copy.deepcopy(self)
        total = 0
        for month in range(m + 1, self.months):
            if ahead.repaid():
                break
            total += sum(r["interest"] for r in ahead.pay_month(month))
        return total

    def reduce(self, amount, to_bonus, m):
        before = copy.deepcopy(self)
        if to_bonus < 0 or to_bonus > amount or to_bonus > self.bonus.balance:
            raise Refused("BonusShare")
        to_monthly = amount - to_bonus
        if to_monthly > self.monthly.balance:
            raise Refused("MonthlyShare")
        settled = 0
        for part, share in ((self.monthly, to_monthly), (self.bonus, to_bonus)):
            if share == 0 or part.left == 0:
                continue
            part.balance -= share
            if part.balance == 0:
                settled += part.unpaid
                part.unpaid = part.left = 0
            elif self.o.method == "level":
                self.revise(part, False)
                # The next instalment's interest, at the rate in force.
                nxt = m + 1
                if part is self.bonus:
                    while not self.bonus_month(nxt):
                        nxt += 1
                interest = floor(part.balance * self.rate * self.interest_months(part, nxt) / 12)
                part.payment = max(part.payment, interest + 1)
                # Never more interest than without the prepayment: else the smallest payment,
                # up to the one before, that costs no more.
                limit = before.interest_to_come(m)
                old = (before.monthly if part is self.monthly else before.bonus).payment
                low, high = part.payment, max(part.payment, old)
                if self.interest_to_come(m) > limit:
                    while high - low > 1:
                        part.payment = (low + high) // 2
                        if self.interest_to_come(m) > limit:
                            low = part.payment
                        else:
                            high = part.payment
                    part.payment = high
            else:
                part.payment = part.balance // part.left
                part.extra = part.balance - part.payment * part.left
        return dict(toMonthly=to_monthly, toBonus=to_bonus, interest=settled, saved=0, months=0)

    def prepay(self, kind, amount, to_bonus, m):
        if amount <= 0:
            raise Refused("PrepaymentAmount")
        owed = self.monthly.balance + self.bonus.balance + self.monthly.unpaid + self.bonus.unpaid
        if amount >= owed:
            # The months saved: to the last instalment there would have been.
            ahead, last = copy.deepcopy(self), m
            for month in range(m + 1, self.months):
                if ahead.repaid():
                    break
                for r in ahead.pay_month(month):
                    last = r["month"]
            row = dict(toMonthly=self.monthly.balance, toBonus=self.bonus.balance,
                       interest=self.monthly.unpaid + self.bonus.unpaid, saved=0, months=last - m)
            for part in (self.monthly, self.bonus):
                part.balance = part.unpaid = part.left = 0
        elif kind == "shorten":
            row = self.shorten(amount, m)
        else:
            row = self.reduce(amount, to_bonus, m)
        row.update(series="prepayment", month=m, kind=kind,
                   principal=row["toMonthly"] + row["toBonus"], final=False)
        row["payment"] = row["principal"] + row["interest"]
        return row


def run(o, with_prepayments=True, with_changes=True):
    o = copy.copy(o)
    if not with_prepayments:
        o.prepayments = []
    if not with_changes:
        o.changes = []
    loan = Loan(o)
    planned = []  # (after, order, row index, recurring)
    for index, p in enumerate(o.prepayments):
        if p["every"] == 0:
            planned.append((p["after"], len(planned), index, False))
        else:
            after = p["after"]
            while after <= p["last"]:
                planned.append((after, len(planned), index, True))
                after += 12 * p["every"]
    planned.sort()
    rows, stopped, notes = [], set(), []
    carried = {"monthly": 0, "bonus": 0}
    peak_unpaid = 0
    for m in range(loan.months):
        if loan.repaid():
            break
        for r in loan.pay_month(m):
            rows.append(r)
            carried[r["series"]] = r["unpaid"]
            peak_unpaid = max(peak_unpaid, carried["monthly"] + carried["bonus"])
        for after, _, index, recurring in planned:
            if after - 1 != m or index in stopped:
                continue
            p = o.prepayments[index]
            if loan.repaid():
                if recurring:
                    continue
                raise Refused("PrepaymentDate row %d" % (index + 1))
            try:
                row = loan.prepay(p["kind"], p["amount"], p["toBonus"], m)
            except Refused as why:
                if recurring and after != p["after"] and str(why) != "PrepaymentAmount":
                    stopped.add(index)
                    notes.append("row %d stops at %d: %s" % (index + 1, after, why))
                    continue
                raise Refused("%s row %d at %d" % (why, index + 1, after))
            rows.append(row)
            for part in (loan.monthly, loan.bonus):
                if part.left == 0:
                    carried[part.name] = 0
    # A one-off row before the first instalment, or after the loan is repaid, has no date.
    for after, _, index, recurring in planned:
        if not recurring and (after < 1 or after - 1 > rows[-1]["month"]):
            raise Refused("PrepaymentDate row %d" % (index + 1))
    return rows, peak_unpaid, notes


def figures(rows):
    main = "monthly" if any(r["series"] == "monthly" for r in rows) else "bonus"
    ours = [r for r in rows if r["series"] == main]
    return dict(
        payments=sum(r["payment"] for r in rows),
        interest=sum(r["interest"] for r in rows),
        prepaid=sum(r["principal"] for r in rows if r["series"] == "prepayment"),
        first=ours[0]["payment"], last=ours[-1]["payment"],
        highest=max(r["payment"] for r in rows if r["series"] != "prepayment"),
        last_month=rows[-1]["month"])


def events_main(args):
    import argparse
    ap = argparse.ArgumentParser(prog="schedule_reference.py events")
    ap.add_argument("--loan", type=lambda s: int(s.replace(",", "")), required=True)
    ap.add_argument("--bonus-part", type=lambda s: int(s.replace(",", "")), default=0)
    ap.add_argument("--years", type=int, required=True)
    ap.add_argument("--rate", type=Fraction, required=True)
    ap.add_argument("--start", default="2027-01")
    ap.add_argument("--bonus-months", default="6,12")
    ap.add_argument("--method", default="level", choices=["level", "equal-principal"])
    ap.add_argument("--payment-rules", dest="rules", default="5y125", choices=["5y125", "none"])
    ap.add_argument("--unpaid-interest", dest="unpaid", default="last", choices=["last", "first"])
    ap.add_argument("--payment-rounding", dest="rounding", default="nearest", choices=["nearest", "down"])
    ap.add_argument("--monthly-payment", type=int, default=None,
                    help="the page's payment, where the loan came from it (a repayment page)")
    ap.add_argument("--prepay", action="append", default=[])
    ap.add_argument("--prepay-every", action="append", default=[])
    ap.add_argument("--rate-change", action="append", default=[])
    ap.add_argument("--rows", default="", help="comma-separated row indices (from 0) to print")
    o = ap.parse_args(args)
    o.rate /= 100
    year, month = o.start.split("-")
    o.start_year, o.start_month = int(year), int(month)
    o.bonus_months = [int(b) for b in o.bonus_months.split(",")]
    o.changes = [(int(n), Fraction(r) / 100) for n, r in (c.split(":") for c in o.rate_change)]
    # Prepayment rows in the order of the options.
    order = [a for a in args if a in ("--prepay", "--prepay-every")]
    once, every = iter(o.prepay), iter(o.prepay_every)
    o.prepayments = []
    for a in order:
        f = (next(once) if a == "--prepay" else next(every)).split(":")
        k = int(f.pop(0)) if a == "--prepay-every" else 0
        row = dict(every=k, after=int(f[0]), amount=int(f[1].replace(",", "")), kind=f[2],
                   toBonus=0, last=o.years * 12)
        if len(f) == 4:
            if k:
                row["last"] = int(f[3])
            else:
                row["toBonus"] = int(f[3].replace(",", ""))
        o.prepayments.append(row)
    try:
        rows, peak, notes = run(o)
    except Refused as why:
        print("refused", why)
        return
    f = figures(rows)
    ym = lambda m: "%d-%02d" % divmod(o.start_year * 12 + o.start_month - 1 + m, 12) if False else \
        "%d-%02d" % ((o.start_year * 12 + o.start_month - 1 + m) // 12, (o.start_month - 1 + m) % 12 + 1)
    print("rows", len(rows), "monthly", sum(r["series"] == "monthly" for r in rows),
          "bonus", sum(r["series"] == "bonus" for r in rows))
    print("total paid", f["payments"], "interest", f["interest"], "last", ym(f["last_month"]))
    print("first payment", f["first"], "last payment", f["last"], "highest", f["highest"])
    print("peak unpaid", peak)
    for n in notes:
        print("note", n)
    if o.prepayments:
        base = figures(run(o, with_prepayments=False)[0])
        print("prepaid", f["prepaid"], "interest saved", base["interest"] - f["interest"],
              "months earlier", base["last_month"] - f["last_month"],
              "without: paid", base["payments"], "interest", base["interest"])
        for r in rows:
            if r["series"] == "prepayment":
                print("prepayment after", r["month"] + 1, "principal", r["principal"], "interest",
                      r["interest"], "saved", r["saved"], "months", r["months"])
    if o.changes:
        try:
            base = figures(run(o, with_changes=False)[0])
            print("at the starting rate: paid", base["payments"], "interest", base["interest"])
        except Refused as why:
            print("at the starting rate: refused", why)
    for i in (int(x) for x in o.rows.split(",") if x):
        r = rows[i]
        print("row", i, r["series"], r.get("number", ""), ym(r["month"]), "payment", r["payment"],
              "principal", r["principal"], "interest", r["interest"])
    for s in ("monthly", "bonus"):
        ours = [r for r in rows if r["series"] == s]
        if ours:
            print(s, "last", ours[-1]["number"], ym(ours[-1]["month"]), "payment", ours[-1]["payment"])


if EVENTS:
    events_main(sys.argv[2:])
else:
    plain_main()

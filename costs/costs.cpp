#include "costs/costs.h"

#include <gmpxx.h>

#include <algorithm>
#include <charconv>
#include <cstdint>

#include "pages/page_steps.h"

namespace polvenka::costs {

namespace {

using Yen = std::int64_t;
constexpr std::int64_t kYen = Money::kScale;

Money money(Yen y) { return Money::fromRaw(y * kYen); }
Yen wholeYen(Money m) { return m.raw() / kYen; }

std::vector<std::string_view> fields(std::string_view line) {
    std::vector<std::string_view> out;
    for (;;) {
        const std::size_t tab = line.find('\t');
        out.push_back(line.substr(0, tab));
        if (tab == std::string_view::npos) return out;
        line.remove_prefix(tab + 1);
    }
}

std::optional<Yen> readYen(std::string_view text) {
    Yen value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size() || value < 0 ||
        value > 10'000'000'000'000)
        return std::nullopt;
    return value;
}

bool isDate(std::string_view text) {
    if (text.size() != 10 || text[4] != '-' || text[7] != '-') return false;
    for (const std::size_t i : {0u, 1u, 2u, 3u, 5u, 6u, 8u, 9u})
        if (text[i] < '0' || text[i] > '9') return false;
    return true;
}

// floor(amount * rate), the rate exactly as typed.
Yen timesRateDown(Yen amount, Rate rate) {
    return static_cast<Yen>(__int128{amount} * rate.units() / Rate::kScale);
}

std::optional<Rate> sum(Rate a, Rate b) { return Rate::fromUnits(a.units() + b.units()); }

}  // namespace

StampTaxTable readStampTaxTable(std::string_view text) {
    StampTaxTable table;
    int number = 0;
    auto refuse = [&](const char* why) {
        table.bands.clear();
        table.line = number;
        table.problem = why;
        return table;
    };
    while (!text.empty()) {
        ++number;
        const std::size_t end = text.find('\n');
        std::string_view line = text.substr(0, end);
        text.remove_prefix(end == std::string_view::npos ? text.size() : end + 1);
        if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
        if (line.empty() || line.front() == '#') continue;
        const std::vector<std::string_view> f = fields(line);
        if (f.size() != 5) return refuse("not five fields separated by tabs");
        const std::optional<Yen> above = readYen(f[0]), upTo = readYen(f[1]), tax = readYen(f[2]);
        if (!above || !upTo || !tax) return refuse("an amount that is not whole yen");
        if (*upTo <= *above) return refuse("a band that ends where it begins or before");
        const Money previousEnd = table.bands.empty() ? Money() : table.bands.back().upTo;
        if (money(*above) != previousEnd)
            return refuse("a band that does not begin where the one before ends");
        if (f[3].empty()) return refuse("a band without its source");
        if (!isDate(f[4])) return refuse("a date read that is not YYYY-MM-DD");
        table.bands.push_back(
            {money(*above), money(*upTo), money(*tax), std::string(f[3]), std::string(f[4])});
    }
    if (table.bands.empty()) return refuse("no bands");
    return table;
}

std::optional<Money> stampTax(const std::vector<StampTaxBand>& bands, Money contract) {
    // Bands hold amounts above their lower end; a contract of 0 yen is in the first band.
    for (const StampTaxBand& band : bands)
        if ((contract > band.above || (contract == Money() && band.above == Money())) &&
            contract <= band.upTo)
            return band.tax;
    return std::nullopt;
}

Money registrationTax(Registration kind, Money loan) {
    if (kind == Registration::None) return Money();
    // 課税標準: the loan rounded down to 1,000 yen. Rate in thousandths: 1 (0.1 %) or 4 (0.4 %).
    const Yen base = wholeYen(loan) / 1000 * 1000;
    const Yen perThousand = kind == Registration::Purchase ? 1 : 4;
    // The tax rounded down to 100 yen.
    return money(base * perThousand / 1000 / 100 * 100);
}

Money dischargeTax(unsigned properties) { return money(Yen{1000} * properties); }

Reckoned reckon(const Costs& c, Money loan, const std::vector<StampTaxBand>& bands) {
    Reckoned r;
    auto item = [&](Item kind, Money amount) {
        if (amount == Money()) return;
        r.items.push_back({kind, amount});
        const std::optional<Money> total = add(r.total, amount);
        if (!total) r.problem = {Problem::Kind::OutOfRange};
        r.total = total.value_or(Money());
    };
    // 定率: a percentage of the loan, tax included, rounded down to the yen.
    if (c.fee == Fee::Percent) item(Item::Fee, money(timesRateDown(wholeYen(loan), c.feePercent)));
    if (c.fee == Fee::Fixed) item(Item::Fee, c.feeAmount);
    // 保証料 金利上乗せ is in the rate, not paid at the start.
    if (c.guarantee == Guarantee::Upfront) item(Item::Guarantee, c.guaranteeAmount);
    if (c.stampTax == StampTax::Auto) {
        const std::optional<Money> tax = stampTax(bands, loan);
        if (!tax) return {{}, Money(), {Problem::Kind::StampTaxBand}};
        item(Item::StampTax, *tax);
    }
    item(Item::RegistrationTax, registrationTax(c.registration, loan));
    item(Item::DischargeTax, dischargeTax(c.dischargedProperties));
    item(Item::RepaymentFee, c.repaymentFee);
    item(Item::Scrivener, c.scrivener);
    item(Item::Other, c.other);
    if (r.problem.kind != Problem::Kind::None) return {{}, Money(), r.problem};
    return r;
}

CostedPlan withCosts(const schedule::Plan& page, const schedule::Events& events, const Costs& costs,
                     Money costsAtStart) {
    CostedPlan out{page, events, {}};
    const int months = page.years * 12;
    const Rate guarantee = costs.guarantee == Guarantee::RateAddOn ? costs.guaranteeRate : Rate();
    std::optional<InsuranceAddOn> insurance = costs.insurance;
    if (insurance) {
        if (insurance->to == 0) insurance->to = months;
        if (insurance->from < 1 || insurance->from > months || insurance->to < insurance->from ||
            insurance->to > months)
            return {page, events, {Problem::Kind::InsuranceDates}};
        if (insurance->rate.isZero()) insurance.reset();
    }
    const bool borrowed = costs.borrowed && costsAtStart != Money();
    if (!borrowed && guarantee.isZero() && !insurance) return out;

    // The rate in force at monthly instalment n: the page's, or the last rate row from n or
    // before, with every add-on in force at n added.
    std::optional<Problem> failed;
    auto rateAt = [&](int n) {
        Rate base = page.rate;
        int from = 0;
        for (const schedule::RateChange& c : events.rateChanges)
            if (c.from <= n && c.from > from) {
                base = c.rate;
                from = c.from;
            }
        std::optional<Rate> rate = sum(base, guarantee);
        if (rate && insurance && insurance->from <= n && n <= insurance->to)
            rate = sum(*rate, insurance->rate);
        if (!rate) failed = Problem{Problem::Kind::RateAboveAll};
        return rate.value_or(Rate());
    };
    out.plan.rate = rateAt(1);
    // The rows as listed, so that a refusal still names the row given; then one where the
    // insurance starts or ends and no row was given.
    for (schedule::RateChange& c : out.events.rateChanges) c.rate = rateAt(c.from);
    if (insurance) {
        for (const int n : {insurance->from, insurance->to + 1}) {
            const bool given =
                std::any_of(events.rateChanges.begin(), events.rateChanges.end(),
                            [n](const schedule::RateChange& c) { return c.from == n; });
            if (n > 1 && n <= months && !given) out.events.rateChanges.push_back({n, rateAt(n)});
        }
    }
    if (failed) return {page, events, *failed};

    if (borrowed) {
        const std::optional<Money> principal = add(page.monthlyPrincipal, costsAtStart);
        if (!principal) return {page, events, {Problem::Kind::OutOfRange}};
        out.plan.monthlyPrincipal = *principal;
    }
    // The level payments of the principal at the rate with its add-ons, as the page reckons its
    // own: four places, then the whole yen.
    const schedule::Plan& p = out.plan;
    const std::optional<Money> monthly =
        page_steps::instalment(p.rate, 12, p.years, p.monthlyPrincipal);
    const std::optional<Money> bonus =
        p.bonusPrincipal == Money() ? std::optional<Money>(Money())
                                    : page_steps::instalment(p.rate, 2, p.years, p.bonusPrincipal);
    if (!monthly || !bonus) return {page, events, {Problem::Kind::OutOfRange}};
    const std::optional<Money> total = page_steps::totalRepaid(*monthly, *bonus, p.years);
    if (!total) return {page, events, {Problem::Kind::OutOfRange}};
    out.plan.monthlyPayment = schedule::roundToYen(*monthly);
    out.plan.bonusPayment = schedule::roundToYen(*bonus);
    out.plan.pageTotal = schedule::roundToYen(*total);
    return out;
}

std::optional<long> effectiveRate(const schedule::Schedule& s, Money costsAtStart) {
    const std::optional<Money> principal = add(s.plan.monthlyPrincipal, s.plan.bonusPrincipal);
    const std::optional<Money> received =
        principal ? subtract(*principal, costsAtStart) : std::nullopt;
    if (!received || *received <= Money()) return std::nullopt;
    // The payments by month, counted from the month before the first instalment.
    int last = 0;
    for (const schedule::Instalment& row : s.rows) last = std::max(last, row.monthIndex + 1);
    std::vector<Yen> paid(static_cast<std::size_t>(last) + 1);
    for (const schedule::Instalment& row : s.rows)
        paid[static_cast<std::size_t>(row.monthIndex + 1)] += wholeYen(row.payment);
    const Yen net = wholeYen(*received);

    // Whether the payments, discounted at the annual rate (k + 1/2) thousandths of a percent,
    // are worth more than what was received: then the effective rate is above that rate.
    // The monthly rate is a / b with a = 2k + 1, b = 2,400,000; with c = a + b, the payments'
    // worth times c^M is the sum of P_t b^t c^(M - t), against net c^M, all in integers.
    auto exactlyAbove = [&](long k) {
        const mpz_class b = 2'400'000;
        const mpz_class c = b + (2 * k + 1);
        mpz_class worth = 0;
        mpz_class bPower = 1;
        for (int t = 1; t <= last; ++t) {
            bPower *= b;
            worth *= c;
            const Yen amount = paid[static_cast<std::size_t>(t)];
            if (amount != 0) worth += mpz_class(std::to_string(amount)) * bPower;
        }
        mpz_class netThen;
        mpz_pow_ui(netThen.get_mpz_t(), c.get_mpz_t(), static_cast<unsigned long>(last));
        netThen *= mpz_class(std::to_string(net));
        return worth > netThen;
    };
    // The worth in binary64, every payment and the net exact in it (below 2^53). Its rounding
    // error is below (3M + 1) units of 2^-53 of the worth, all terms being positive: 4 * 10^-13
    // for the 1,189 months of the longest loan (factors that fall below the normal range at the
    // highest rates add less than 10^-290 yen). Beyond 10^-10 of the net from it, the answer is
    // certain; within, the integers decide.
    auto roughWorth = [&](long k) {
        const double discount = 2'400'000.0 / (2'400'000.0 + static_cast<double>(2 * k + 1));
        double worth = 0, factor = 1;
        for (std::size_t t = 1; t < paid.size(); ++t) {
            factor *= discount;
            worth += static_cast<double>(paid[t]) * factor;
        }
        return worth;
    };
    const auto netRoughly = static_cast<double>(net);
    auto roughlyAbove = [&](long k) { return roughWorth(k) > netRoughly; };
    auto above = [&](long k) {
        constexpr double kMargin = 1e-10;
        const double worth = roughWorth(k);
        if (worth * (1 - kMargin) > netRoughly) return true;
        if (worth * (1 + kMargin) < netRoughly) return false;
        return exactlyAbove(k);
    };
    // The smallest k whose upper half-way point is not below the rate. A guess in floating
    // point saves comparisons but decides nothing: from it the exact comparisons gallop out to
    // a bracket of the answer, then halve it.
    constexpr long kHighest = 1'000'000;  // 1,000 %
    long guess = 0;
    for (long low = 0, high = kHighest; low < high;) {
        const long middle = low + (high - low) / 2;
        if (roughlyAbove(middle))
            low = middle + 1;
        else
            high = middle;
        guess = low;
    }
    long low = 0, high = kHighest;  // the answer lies in [low, high]
    if (above(guess)) {
        low = guess + 1;
        for (long step = 1;; step *= 2) {
            const long probe = std::min(guess + step, kHighest);
            if (!above(probe)) {
                high = probe;
                break;
            }
            // Above 1,000 %: no rate is given.
            if (probe == kHighest) return std::nullopt;
            low = probe + 1;
        }
    } else {
        high = guess;
        for (long step = 1;; step *= 2) {
            const long probe = guess - step;
            if (probe < 0) break;
            if (above(probe)) {
                low = probe + 1;
                break;
            }
            high = probe;
        }
    }
    while (low < high) {
        const long middle = low + (high - low) / 2;
        if (above(middle))
            low = middle + 1;
        else
            high = middle;
    }
    return low;
}

std::string formatEffectiveRate(long k) {
    std::string decimals = std::to_string(k % 1000);
    decimals.insert(0, 3 - decimals.size(), '0');
    return std::to_string(k / 1000) + "." + decimals + "%";
}

std::optional<Money> totalPaid(const schedule::Schedule& s, const Costs& costs,
                               Money costsAtStart) {
    return costs.borrowed ? s.all.payment : add(s.all.payment, costsAtStart);
}

std::string caption(Item item) {
    switch (item) {
        case Item::Fee:
            return "事務手数料";
        case Item::Guarantee:
            return "保証料";
        case Item::StampTax:
            return "印紙税";
        case Item::RegistrationTax:
            return "登録免許税";
        case Item::DischargeTax:
            return "抵当権抹消登録免許税";
        case Item::RepaymentFee:
            return "完済手数料";
        case Item::Scrivener:
            return "司法書士報酬";
        case Item::Other:
            return "その他費用";
    }
    return "";
}

}  // namespace polvenka::costs

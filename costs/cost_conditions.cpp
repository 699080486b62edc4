#include "costs/cost_conditions.h"

namespace polvenka::costs {

namespace {

std::string yenText(Money m) { return schedule::formatYen(m) + "円"; }

}  // namespace

std::vector<schedule::Condition> costConditionLines(const Costs& c, const Reckoned& reckoned,
                                                    const schedule::Plan& page, int termMonths) {
    std::vector<schedule::Condition> lines;
    const Money loan = add(page.monthlyPrincipal, page.bonusPrincipal).value_or(Money());
    if (c.borrowed && reckoned.total != Money())
        lines.push_back({"借入額（諸費用前）", yenText(loan)});
    const bool guaranteeRate = c.guarantee == Guarantee::RateAddOn && !c.guaranteeRate.isZero();
    const bool insurance = c.insurance && !c.insurance->rate.isZero();
    if (guaranteeRate || insurance)
        lines.push_back({"金利（上乗せ前）", formatPercent(page.rate) + "%"});
    if (guaranteeRate)
        lines.push_back({"保証料（金利上乗せ）", "+" + formatPercent(c.guaranteeRate) + "%"});
    if (insurance) {
        const int to = c.insurance->to == 0 ? termMonths : c.insurance->to;
        std::string value = "+" + formatPercent(c.insurance->rate) + "%";
        if (c.insurance->from != 1 || to != termMonths)
            value +=
                "（" + std::to_string(c.insurance->from) + "回〜" + std::to_string(to) + "回）";
        lines.push_back({"団信の特約（金利上乗せ）", value});
    }
    for (const ItemAmount& item : reckoned.items) {
        std::string value = yenText(item.amount);
        if (item.item == Item::Fee && c.fee == Fee::Percent)
            value += "（借入額の" + formatPercent(c.feePercent) + "%）";
        if (item.item == Item::RegistrationTax)
            value += c.registration == Registration::Purchase ? "（0.1%）" : "（0.4%）";
        lines.push_back({caption(item.item), value});
    }
    lines.push_back({"諸費用合計", yenText(reckoned.total)});
    lines.push_back({"諸費用の支払い", c.borrowed ? "借入に含める" : "現金"});
    return lines;
}

}  // namespace polvenka::costs

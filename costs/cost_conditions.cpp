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
        if (item.item == Item::DischargeTax)
            value += "（" + std::to_string(c.dischargedProperties) + "件）";
        lines.push_back({caption(item.item), value});
    }
    lines.push_back({"諸費用合計", yenText(reckoned.total)});
    lines.push_back({"諸費用の支払い", c.borrowed ? "借入に含める" : "現金"});
    return lines;
}

std::vector<std::string> costFootnote(const Costs& c) {
    std::vector<std::string> rules{"諸費用は、諸費用を加える前の借入額に対して計算します。"};
    if (c.fee == Fee::Percent)
        rules.push_back("事務手数料（定率）: 借入額×率（税込）、円未満切り捨て。");
    if (c.guarantee == Guarantee::RateAddOn || c.insurance)
        rules.push_back(
            "金利上乗せ（保証料・団信の特約）は、上乗せする各回の金利と各金利行に加わり、利息は"
            "合計の金利で計算します。");
    if (c.stampTax == StampTax::Auto)
        rules.push_back(
            "印紙税: 金銭消費貸借契約書の記載金額（借入額）の区分による額。区分は出典と確認日つきの"
            "表によります。電子契約は0円。");
    if (c.registration != Registration::None)
        rules.push_back(
            "登録免許税: 借入額の1,000円未満を切り捨てた額×0.1%（住宅用家屋証明のある購入）または"
            "0.4%、100円未満切り捨て。");
    if (c.dischargedProperties > 0)
        rules.push_back("抵当権抹消の登録免許税: 不動産1件につき1,000円。");
    if (c.borrowed) rules.push_back("諸費用は借入額に加え、毎月返済分として返済します。");
    rules.push_back("総支払額 = 返済額の合計＋現金で払う諸費用。");
    rules.push_back(
        "実質年率: 全ての返済（賞与返済・繰上げ返済を含む）を返済月ごとに月複利で割り引いた額が、"
        "借入額から当初の諸費用を引いた額に等しくなる月利の12倍を、0.001%単位に丸めた値"
        "（整数で厳密に挟み込んで求めます）。");
    return rules;
}

}  // namespace polvenka::costs

#include "tax_credit/credit_text.h"

#include "schedule/repayment_schedule.h"

namespace polvenka::tax_credit {

namespace {

std::string yenText(Money m) { return schedule::formatYen(m) + "円"; }

std::string whyNone(NoCredit none) {
    switch (none) {
        case NoCredit::None:
            return "";
        case NoCredit::IncomeAboveLimit:
            return "（合計所得金額が2,000万円を超えるため控除なし）";
        case NoCredit::TermUnderTenYears:
            return "（償還期間が10年未満のため控除なし）";
        case NoCredit::Repaid:
            return "（完済済み）";
        case NoCredit::Refinanced:
            return "（借り換え前のローンの年）";
    }
    return "";
}

}  // namespace

std::string creditRefusalJapanese(CreditRefusal refusal) {
    switch (refusal) {
        case CreditRefusal::YearNotInTable:
            return "この入居年の制度は未収録です";
        case CreditRefusal::NoTaxFigurePair:
            return "所得税額と課税総所得金額等は両方を指定してください";
    }
    return "";
}

std::string creditRefusalEnglish(CreditRefusal refusal) {
    switch (refusal) {
        case CreditRefusal::YearNotInTable:
            return "the rules for this move-in year are not on record";
        case CreditRefusal::NoTaxFigurePair:
            return "give both the income tax and the taxable income, or neither";
    }
    return "";
}

std::vector<std::pair<std::string, std::string>> creditLines(const CreditOutcome& o,
                                                             Money paidInAll) {
    std::vector<std::pair<std::string, std::string>> lines;
    const LimitRow& row = o.row;
    lines.emplace_back("控除の区分", std::string(nameOf(row.home)) + " " +
                                         std::string(nameOf(row.performance)) + " " +
                                         std::string(nameOf(row.household)));
    lines.emplace_back("借入限度額", row.years == 0
                                         ? std::string("控除の対象外")
                                         : yenText(row.limit) + " " + std::to_string(row.years) +
                                               "年間 " + formatPercent(row.rate) + "%");
    // A table within the lines: the year, then its 年末残高 and 控除額 as figures of their own.
    lines.emplace_back("年", "年末残高\t控除額");
    for (const CreditYear& y : o.years) {
        std::string figure =
            schedule::formatYen(y.yearEndBalance) + "\t" + schedule::formatYen(y.received);
        if (y.fromIncomeTax)
            figure +=
                "\t所得税 " + yenText(*y.fromIncomeTax) + " 住民税 " + yenText(*y.fromResidentTax);
        figure += whyNone(y.none);
        lines.emplace_back(std::to_string(y.year) + "年", figure);
    }
    lines.emplace_back("控除合計", yenText(o.total));
    lines.emplace_back("実質負担", yenText(subtract(paidInAll, o.total).value_or(Money())));
    lines.emplace_back(
        "控除の出典",
        std::string(row.status == Status::Announced ? "税制改正大綱（未成立、" + row.asOf + "時点）"
                                                    : "成立済み（" + row.asOf + "時点）") +
            " " + row.source);
    return lines;
}

}  // namespace polvenka::tax_credit

#include "app/calc_plan.h"

#include <QFile>

#include "app/calc_costs.h"
#include "app/calc_tax_credit.h"
#include "app/whole_file.h"
#include "core/number_format.h"
#include "plan/plan_file.h"

namespace polvenka::app {

namespace {

QString qs(const std::string& utf8) { return QString::fromStdString(utf8); }

QString kindWord(schedule::PrepaymentKind kind) {
    return kind == schedule::PrepaymentKind::ShortenTerm ? QStringLiteral("shorten")
                                                         : QStringLiteral("reduce");
}

std::int64_t wholeYen(const std::string& boxText) {
    const std::optional<Money> m = parseMoney(boxText);
    return m ? m->raw() / Money::kScale : 0;
}

plan::Language planLanguage(Language language) {
    return language == Language::Japanese ? plan::Language::Japanese : plan::Language::English;
}

QString yenText(Money m) { return QString::number(m.raw() / Money::kScale); }

// The options that stand for the costs; a cost option given replaces them all.
QStringList costArguments(const costs::Costs& c) {
    QStringList out;
    if (c.fee == costs::Fee::Percent)
        out << QStringLiteral("--fee-rate") << qs(formatPercent(c.feePercent));
    if (c.fee == costs::Fee::Fixed) out << QStringLiteral("--fee") << yenText(c.feeAmount);
    if (c.guarantee == costs::Guarantee::Upfront)
        out << QStringLiteral("--guarantee") << yenText(c.guaranteeAmount);
    if (c.guarantee == costs::Guarantee::RateAddOn)
        out << QStringLiteral("--guarantee-rate") << qs(formatPercent(c.guaranteeRate));
    if (c.insurance)
        out << QStringLiteral("--insurance-rate")
            << QStringLiteral("%1:%2:%3")
                   .arg(qs(formatPercent(c.insurance->rate)))
                   .arg(c.insurance->from)
                   .arg(c.insurance->to);
    if (c.stampTax == costs::StampTax::Auto)
        out << QStringLiteral("--stamp-tax") << QStringLiteral("auto");
    if (c.registration != costs::Registration::None)
        out << QStringLiteral("--registration-tax")
            << (c.registration == costs::Registration::Purchase ? QStringLiteral("purchase")
                                                                : QStringLiteral("refinance"));
    if (c.scrivener != Money()) out << QStringLiteral("--scrivener") << yenText(c.scrivener);
    if (c.other != Money()) out << QStringLiteral("--other-costs") << yenText(c.other);
    if (c.dischargedProperties != 0)
        out << QStringLiteral("--properties") << QString::number(c.dischargedProperties);
    if (c.repaymentFee != Money())
        out << QStringLiteral("--repayment-fee") << yenText(c.repaymentFee);
    if (c.borrowed) out << QStringLiteral("--borrow-costs");
    return out;
}

// The options that stand for the tax credit's inputs; one given replaces them all.
QStringList taxCreditArguments(const tax_credit::CreditInputs& in) {
    QStringList out;
    out << QStringLiteral("--move-in") << qs(plan::monthText(in.moveIn));
    out << QStringLiteral("--house")
        << qs(std::string(tax_credit::wordOf(in.home)) + "-" +
              std::string(tax_credit::wordOf(in.performance)));
    out << QStringLiteral("--household") << qs(std::string(tax_credit::wordOf(in.household)));
    out << QStringLiteral("--price") << yenText(in.price);
    if (in.income) out << QStringLiteral("--income") << yenText(*in.income);
    if (in.incomeTax) out << QStringLiteral("--income-tax") << yenText(*in.incomeTax);
    if (in.taxableIncome) out << QStringLiteral("--taxable-income") << yenText(*in.taxableIncome);
    if (in.refinancedBalance)
        out << QStringLiteral("--refinanced-balance") << yenText(*in.refinancedBalance);
    return out;
}

}  // namespace

QStringList planArguments(const plan::Plan& plan, const Options& given) {
    QStringList out;
    const auto add = [&out, &given](const char* name, const QString& value) {
        if (given.has(name)) return;
        out << QStringLiteral("--") + QLatin1String(name) << value;
    };
    const bool pageGiven = given.has("loan") || given.has("bonus-part") || given.has("payment") ||
                           given.has("bonus-payment");
    const bool otherPage = plan.page == PageKind::Loan
                               ? given.has("payment") || given.has("bonus-payment")
                               : given.has("loan") || given.has("bonus-part");
    if (!otherPage) {
        const bool loan = plan.page == PageKind::Loan;
        add(loan ? "loan" : "payment", QString::number(plan.amount));
        // An empty bonus box is left out, so that a page given alone is one page.
        if (plan.bonusAmount != 0 || !pageGiven)
            add(loan ? "bonus-part" : "bonus-payment", QString::number(plan.bonusAmount));
    }
    add("years", QString::number(plan.years));
    add("rate", qs(plan.rate));
    add("start", qs(plan::monthText(plan.schedule.start)));
    add("bonus-months", QStringLiteral("%1,%2")
                            .arg(plan.schedule.bonusMonths[0])
                            .arg(plan.schedule.bonusMonths[1]));
    add("method", plan.schedule.method == schedule::Method::Level
                      ? QStringLiteral("level")
                      : QStringLiteral("equal-principal"));
    add("payment-rounding", plan.schedule.paymentRounding == schedule::PaymentRounding::Down
                                ? QStringLiteral("down")
                                : QStringLiteral("nearest"));
    add("payment-rules", plan.schedule.paymentRules == schedule::PaymentRules::None
                             ? QStringLiteral("none")
                             : QStringLiteral("5y125"));
    add("unpaid-interest",
        plan.schedule.unpaidInterest == schedule::UnpaidInterest::WithLastInstalment
            ? QStringLiteral("last")
            : QStringLiteral("first"));
    for (const plan::PrepaymentEntry& p : plan.prepayments) {
        QString value = QStringLiteral("%1:%2:%3").arg(p.after).arg(p.amount).arg(kindWord(p.kind));
        if (p.everyYears) {
            value = QString::number(*p.everyYears) + QLatin1Char(':') + value;
            if (p.last) value += QLatin1Char(':') + QString::number(*p.last);
            out << QStringLiteral("--prepay-every") << value;
        } else {
            if (p.toBonus != 0) value += QLatin1Char(':') + QString::number(p.toBonus);
            out << QStringLiteral("--prepay") << value;
        }
    }
    for (const plan::RateEntry& r : plan.rateChanges)
        out << QStringLiteral("--rate-change")
            << QString::number(r.from) + QLatin1Char(':') + qs(r.rate);
    // The costs change the schedule and the credit is a figure of the summary: they are options
    // only where calc takes them; --save-plan keeps them from the plan.
    const bool schedule = given.has("schedule") || given.has("summary") || given.has("csv");
    if (schedule && firstCostOption(given).isEmpty()) out << costArguments(plan.costs);
    if (given.has("summary") && plan.taxCredit && firstTaxCreditOption(given).isEmpty())
        out << taxCreditArguments(*plan.taxCredit);
    return out;
}

plan::Plan planOfCalc(PageKind page, const std::array<std::string, 4>& entries,
                      const schedule::Dates& dates, const schedule::EventRows& rows,
                      const std::optional<costs::Costs>& costs,
                      const std::optional<tax_credit::CreditInputs>& taxCredit,
                      const plan::Plan& base) {
    plan::Plan p = base;
    if (costs) p.costs = *costs;
    if (taxCredit) p.taxCredit = *taxCredit;
    p.page = page;
    p.amount = wholeYen(entries[0]);
    p.bonusAmount = wholeYen(entries[1]);
    p.years = parseWholeNumber(entries[2]).value_or(0);
    p.rate = entries[3];
    p.schedule.start = dates.start;
    p.schedule.bonusMonths = dates.bonusMonths;
    p.schedule.method = rows.method;
    p.schedule.paymentRounding = rows.paymentRounding;
    p.schedule.paymentRules = rows.paymentRules;
    p.schedule.unpaidInterest = rows.unpaidInterest;
    const plan::ReadRows read = plan::entriesOf(rows, p.years * 12);
    p.prepayments = read.prepayments.value_or(std::vector<plan::PrepaymentEntry>{});
    p.rateChanges = read.rateChanges;
    return p;
}

PlanFileRead readPlanFile(const QString& path, Language language) {
    const plan::ReadPlan read = plan::readPlanFile(QFile::encodeName(path).toStdString());
    if (read.plan) return {read.plan, {}};
    return {std::nullopt, qs(plan::describe(read.problem, planLanguage(language)))};
}

std::optional<QString> writePlanFile(const QString& path, const QByteArray& bytes,
                                     Language language) {
    return writeWholeFile(path, bytes, language);
}

}  // namespace polvenka::app

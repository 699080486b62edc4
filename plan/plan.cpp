#include "plan/plan.h"

#include "core/number_format.h"

namespace polvenka::plan {

namespace {

std::string amountText(std::int64_t yen) {
    return formatNumber(Money::fromRaw(yen * Money::kScale), NumberPattern::Amount);
}

std::string wholeText(int n) { return std::to_string(n); }

}  // namespace

std::array<std::string, 4> entryTexts(const Plan& plan) {
    return {amountText(plan.amount), amountText(plan.bonusAmount),
            formatNumber(fromWhole(plan.years), NumberPattern::Years), plan.rate};
}

LoanFields loanFields(const Plan& plan) {
    const std::array<std::string, 4> texts = entryTexts(plan);
    LoanFields fields;
    fields.txtMoney = texts[0];
    fields.txtMoneyB = texts[1];
    fields.txtYear = texts[2];
    fields.txtRate = texts[3];
    return fields;
}

RepaymentFields repaymentFields(const Plan& plan) {
    const std::array<std::string, 4> texts = entryTexts(plan);
    RepaymentFields fields;
    fields.txtMoney3 = texts[0];
    fields.txtMoneyB3 = texts[1];
    fields.txtYear3 = texts[2];
    fields.txtRate3 = texts[3];
    return fields;
}

Answer calculate(const Plan& plan) {
    if (plan.page == PageKind::Loan) return LoanPage::calculate(loanFields(plan));
    return RepaymentPage::calculate(repaymentFields(plan));
}

Plan partOf(const Plan& plan, int part) {
    Plan p = plan;
    p.secondLoan.reset();
    if (!plan.secondLoan) return p;
    const SecondLoan& second = *plan.secondLoan;
    if (second.kind == LoanKind::Mix) p.taxCredit.reset();
    if (part == 1) return p;
    p.page = PageKind::Loan;
    p.amount = second.amount;
    p.bonusAmount = second.bonusAmount;
    p.years = second.years;
    p.rate = second.rate;
    p.schedule.method = second.method;
    p.schedule.paymentRounding = second.paymentRounding;
    p.schedule.paymentRules = second.paymentRules;
    p.schedule.unpaidInterest = second.unpaidInterest;
    p.prepayments = second.prepayments;
    p.rateChanges = second.rateChanges;
    p.costs = second.costs;
    p.taxCredit = second.kind == LoanKind::Pair ? second.taxCredit : std::nullopt;
    return p;
}

schedule::EventRows eventRows(const Plan& plan) {
    schedule::EventRows rows;
    rows.method = plan.schedule.method;
    rows.paymentRounding = plan.schedule.paymentRounding;
    rows.paymentRules = plan.schedule.paymentRules;
    rows.unpaidInterest = plan.schedule.unpaidInterest;
    for (const PrepaymentEntry& p : plan.prepayments) {
        schedule::PrepaymentRow row;
        row.after = wholeText(p.after);
        row.amount = amountText(p.amount);
        row.kind = p.kind;
        row.toBonus = amountText(p.toBonus);
        if (p.everyYears) {
            row.everyYears = wholeText(*p.everyYears);
            if (p.last) row.last = wholeText(*p.last);
        }
        rows.prepayments.push_back(std::move(row));
    }
    for (const RateEntry& r : plan.rateChanges)
        rows.rateChanges.push_back({wholeText(r.from), r.rate});
    return rows;
}

ReadRows entriesOf(const schedule::EventRows& rows, int termMonths) {
    ReadRows out;
    const schedule::ReadEvents read = schedule::readEvents(rows, termMonths);
    if (!read.events) {
        out.problem = read.problem;
        return out;
    }
    std::vector<PrepaymentEntry> entries(rows.prepayments.size());
    for (std::size_t origin = 0; origin < read.rowOfOrigin.size(); ++origin) {
        const auto row = static_cast<std::size_t>(read.rowOfOrigin[origin]);
        const schedule::Prepayment& p = read.events->prepayments[origin];
        PrepaymentEntry& e = entries[row];
        e.after = p.after;
        e.amount = p.amount.raw() / Money::kScale;
        e.kind = p.kind;
        e.toBonus = p.toBonus.raw() / Money::kScale;
        // As typed: a 0 the lists read as no interval or no end stays 0.
        if (!rows.prepayments[row].everyYears.empty())
            e.everyYears = p.everyYears == -1 ? 0 : p.everyYears;
        if (e.everyYears && !rows.prepayments[row].last.empty()) e.last = p.last == -1 ? 0 : p.last;
    }
    out.prepayments = std::move(entries);
    for (std::size_t i = 0; i < rows.rateChanges.size(); ++i)
        out.rateChanges.push_back({read.events->rateChanges[i].from, rows.rateChanges[i].rate});
    return out;
}

schedule::Dates datesOf(const Plan& plan) {
    return {plan.schedule.start, plan.schedule.bonusMonths};
}

schedule::ReadEvents eventsOf(const Plan& plan) {
    schedule::ReadEvents out;
    schedule::Events e;
    e.method = plan.schedule.method;
    e.paymentRounding = plan.schedule.paymentRounding;
    e.paymentRules = plan.schedule.paymentRules;
    e.unpaidInterest = plan.schedule.unpaidInterest;
    for (std::size_t i = 0; i < plan.prepayments.size(); ++i) {
        const PrepaymentEntry& p = plan.prepayments[i];
        schedule::Prepayment one{p.after, Money::fromRaw(p.amount * Money::kScale), p.kind,
                                 Money::fromRaw(p.toBonus * Money::kScale)};
        if (p.everyYears) {
            one.everyYears = *p.everyYears == 0 ? -1 : *p.everyYears;
            const int last = p.last.value_or(plan.years * 12);
            one.last = last == 0 ? -1 : last;
        }
        out.rowOfOrigin.push_back(static_cast<int>(i));
        e.prepayments.push_back(one);
    }
    for (const RateEntry& r : plan.rateChanges) {
        const RateReading rate = parseRate(r.rate);
        e.rateChanges.push_back({r.from, rate ? *rate : Rate()});
    }
    out.events = std::move(e);
    return out;
}

std::string monthText(schedule::YearMonth month) {
    std::string text = std::to_string(month.year) + "-";
    if (month.month < 10) text += '0';
    return text + std::to_string(month.month);
}

std::optional<schedule::YearMonth> readMonth(std::string_view text) {
    // YYYY-M or YYYY-MM, digits only.
    if (text.size() != 6 && text.size() != 7) return std::nullopt;
    if (text[4] != '-') return std::nullopt;
    int year = 0, month = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == 4) continue;
        if (text[i] < '0' || text[i] > '9') return std::nullopt;
        int& part = i < 4 ? year : month;
        part = part * 10 + (text[i] - '0');
    }
    if (year < kFirstStartYear || year > kLastStartYear || month < 1 || month > 12)
        return std::nullopt;
    return schedule::YearMonth{year, month};
}

bool validBonusMonths(const std::array<int, 2>& months) {
    for (const int m : months)
        if (m < 1 || m > 12) return false;
    return months[0] != months[1];
}

}  // namespace polvenka::plan

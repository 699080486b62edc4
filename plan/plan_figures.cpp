#include "plan/plan_figures.h"

#include "costs/cost_conditions.h"

namespace polvenka::plan {

namespace {

Evaluation refused(FileProblem::Kind kind, std::string path) {
    Evaluation e;
    e.problem.kind = kind;
    e.problem.path = std::move(path);
    return e;
}

// Where a cost the engine or the reckoning refuses is written in the file.
std::string pathOf(const costs::Problem& problem) {
    switch (problem.kind) {
        case costs::Problem::Kind::StampTaxBand:
            return "costs.stampTax";
        case costs::Problem::Kind::InsuranceDates:
            return "costs.insuranceFrom";
        default:
            break;
    }
    return "costs";
}

Evaluation refusedCosts(const costs::Problem& problem) {
    Evaluation e = refused(FileProblem::Kind::Costs, pathOf(problem));
    e.problem.costs = problem;
    return e;
}

Evaluation missingTable(const char* name) {
    Evaluation e = refused(FileProblem::Kind::Table, {});
    e.problem.detail = name;
    return e;
}

}  // namespace

Evaluation evaluate(const Plan& plan, const RuleTables& tables) {
    if (std::optional<FileProblem> problem = check(plan)) {
        Evaluation e;
        e.problem = std::move(*problem);
        return e;
    }
    Figures f;
    f.quote = *calculate(plan).quote;
    f.loan = schedule::planOf(f.quote);
    const schedule::ReadEvents read = eventsOf(plan);

    const costs::Costs& c = plan.costs;
    static const std::vector<costs::StampTaxBand> kNoBands;
    if (c.stampTax == costs::StampTax::Auto && !tables.stampTax)
        return missingTable(kStampTaxTableFile);
    const Money loan = add(f.loan.monthlyPrincipal, f.loan.bonusPrincipal).value_or(Money());
    f.costs = costs::reckon(c, loan, tables.stampTax ? *tables.stampTax : kNoBands);
    if (f.costs.problem.kind != costs::Problem::Kind::None) return refusedCosts(f.costs.problem);
    const costs::CostedPlan costed = costs::withCosts(f.loan, *read.events, c, f.costs.total);
    if (costed.problem.kind != costs::Problem::Kind::None) return refusedCosts(costed.problem);
    schedule::Outcome outcome = schedule::simulate(costed.plan, datesOf(plan), costed.events);
    // The plan checked without its costs; with them (a larger principal), the engine may refuse.
    if (!outcome.schedule) {
        Evaluation e = refused(FileProblem::Kind::Schedule, "costs");
        e.problem.events = schedule::eventProblem(outcome.problem, read, eventRows(plan));
        return e;
    }
    f.schedule = std::move(*outcome.schedule);

    const std::optional<Money> paid = costs::totalPaid(f.schedule, c, f.costs.total);
    if (!paid) return refusedCosts({costs::Problem::Kind::OutOfRange});
    f.paidInAll = *paid;
    f.effectiveRate = costs::effectiveRate(f.schedule, f.costs.total);
    if (c != costs::Costs{})
        f.costConditions = costs::costConditionLines(c, f.costs, f.loan, f.loan.years * 12);

    f.netCost = f.paidInAll;
    if (plan.taxCredit) {
        if (!tables.taxCredit) return missingTable(kTaxCreditTableFile);
        const tax_credit::CreditResult credit =
            tax_credit::housingLoanCredit(f.schedule, *plan.taxCredit, *tables.taxCredit);
        if (!credit.outcome) {
            Evaluation e = refused(FileProblem::Kind::TaxCredit,
                                   credit.refusal == tax_credit::CreditRefusal::YearNotInTable
                                       ? "taxCredit.moveIn"
                                       : "taxCredit");
            e.problem.credit = credit.refusal;
            if (credit.refusal == tax_credit::CreditRefusal::YearNotInTable)
                e.problem.value = "\"" + monthText(plan.taxCredit->moveIn) + "\"";
            return e;
        }
        f.taxCredit = credit.outcome;
        f.netCost = subtract(f.paidInAll, credit.outcome->total).value_or(f.paidInAll);
    }
    Evaluation e;
    e.figures = std::move(f);
    return e;
}

}  // namespace polvenka::plan

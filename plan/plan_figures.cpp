/*
 * Turns a plan into its Figures, or into the first problem that stops it. evaluate sends a
 * one-loan plan to evaluateOne, which checks it, keeps the cost-free schedule that check ran, and
 * hands the page's quote to evaluateQuote. A two-loan plan goes to evaluateBoth, which evaluates
 * each part as a plan of its own and joins the two in bothLoans. evaluateQuote reckons the costs
 * and runs the schedule again only when the costs change the loan or its events. It then adds the
 * total paid, the effective rate, the cost conditions and the tax credit. Every refusal comes back
 * as an Evaluation with no figures and a FileProblem naming the key in the file to blame.
 */
#include "plan/plan_figures.h"

#include <algorithm>
#include <map>

#include "costs/cost_conditions.h"
#include "schedule/schedule_sum.h"

namespace polvenka::plan {

namespace {

// An Evaluation with no figures, only a problem of the given kind pointing at path; callers fill
// in the kind's own fields afterwards.
Evaluation refused(FileProblem::Kind kind, std::string path) {
    Evaluation e;
    e.problem.kind = kind;
    e.problem.path = std::move(path);
    return e;
}

// Where a cost the engine or the reckoning refuses is written in the file.
std::string pathOf(const costs::Problem& problem) {
    // StampTaxBand and InsuranceDates each have a key of their own to point at; every other cost
    // problem points at the whole costs section.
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

// The engine's problem is kept whole, so the message can be worded from its kind, while the path
// only says where.
Evaluation refusedCosts(const costs::Problem& problem) {
    Evaluation e = refused(FileProblem::Kind::Costs, pathOf(problem));
    e.problem.costs = problem;
    return e;
}

// A missing rule table has no path in the plan: the table's file name goes in detail, for why() to
// name.
Evaluation missingTable(const char* name) {
    Evaluation e = refused(FileProblem::Kind::Table, {});
    e.problem.detail = name;
    return e;
}

// Sums two amounts, giving zero Money when add returns no value; every sum of figures in this file
// goes through it.
Money plus(Money a, Money b) { return add(a, b).value_or(Money()); }

// The credit of the figures' schedule into them, with 実質負担; or why there is none.
bool credit(Figures& f, const tax_credit::CreditInputs& in, const RuleTables& tables,
            Evaluation& refusal) {
    // A credit was asked for but no credit table was given, so it is refused as a missing table
    // rather than as a credit problem.
    if (!tables.taxCredit) {
        refusal = missingTable(kTaxCreditTableFile);
        return false;
    }
    const tax_credit::CreditResult credit =
        tax_credit::housingLoanCredit(f.schedule, in, *tables.taxCredit);
    // YearNotInTable points at taxCredit.moveIn and shows the move-in month quoted as the file
    // writes it; any other refusal points at the taxCredit section with no value.
    if (!credit.outcome) {
        refusal =
            refused(FileProblem::Kind::TaxCredit,
                    credit.refusal == tax_credit::CreditRefusal::YearNotInTable ? "taxCredit.moveIn"
                                                                                : "taxCredit");
        refusal.problem.credit = credit.refusal;
        if (credit.refusal == tax_credit::CreditRefusal::YearNotInTable)
            refusal.problem.value = "\"" + monthText(in.moveIn) + "\"";
        return false;
    }
    f.taxCredit = credit.outcome;
    // Both callers set netCost to paidInAll before this call, so a refused credit leaves it as the
    // total paid; a subtraction with no value also falls back to it.
    f.netCost = subtract(f.paidInAll, credit.outcome->total).value_or(f.paidInAll);
    return true;
}

// The costs of two loans item by item, in the order of the first's items.
costs::Reckoned bothCosts(const costs::Reckoned& first, const costs::Reckoned& second) {
    // Starts from a copy of the first loan's items so their order is kept; an item only the second
    // has is appended, one both have is summed in place. E.g. first {A 33,000, B 20,000} and
    // second {A 33,000, C 50,000} give {A 66,000, B 20,000, C 50,000}.
    costs::Reckoned out = first;
    for (const costs::ItemAmount& item : second.items) {
        auto same =
            std::find_if(out.items.begin(), out.items.end(),
                         [&item](const costs::ItemAmount& i) { return i.item == item.item; });
        if (same == out.items.end())
            out.items.push_back(item);
        else
            same->amount = plus(same->amount, item.amount);
    }
    // The total is the two totals added, not summed again from the merged items.
    out.total = plus(first.total, second.total);
    return out;
}

// Declared ahead because evaluateBoth calls it for each part.
Evaluation evaluateOne(const Plan& plan, const RuleTables& tables);

// Each loan through the one-loan rules, then the two together.
Evaluation evaluateBoth(const Plan& plan, const RuleTables& tables) {
    // The whole plan is checked first, both parts included, so a problem in either loan is
    // reported before any evaluation runs.
    if (std::optional<FileProblem> problem = check(plan)) {
        Evaluation e;
        e.problem = std::move(*problem);
        return e;
    }
    std::vector<Figures> loans;
    // Part 1 and then part 2 are each evaluated as a plan of their own; a refusal in part 2 has
    // its path moved under secondLoan so it names the key in the file.
    for (const int part : {1, 2}) {
        Evaluation one = evaluateOne(partOf(plan, part), tables);
        if (!one.figures) {
            if (part == 2) one.problem = inSecondLoan(std::move(one.problem));
            return one;
        }
        loans.push_back(std::move(*one.figures));
    }
    // Only a ミックスローン passes the plan's taxCredit on, to be reckoned on the summed schedule; for
    // the other kind, bothLoans combines the credits the parts carry.
    return bothLoans(std::move(loans[0]), std::move(loans[1]), plan.secondLoan->kind,
                     plan.secondLoan->kind == LoanKind::Mix ? plan.taxCredit : std::nullopt,
                     tables);
}

Evaluation evaluateOne(const Plan& plan, const RuleTables& tables) {
    // Filled by check with the schedule it ran without costs, so evaluateQuote can take it instead
    // of simulating again.
    std::optional<schedule::Schedule> withoutCosts;
    if (std::optional<FileProblem> problem = check(plan, withoutCosts)) {
        Evaluation e;
        e.problem = std::move(*problem);
        return e;
    }
    // read and rows live in this frame and Choices only points to them, so they must outlive the
    // evaluateQuote call, as they do here.
    const schedule::ReadEvents read = eventsOf(plan);
    const schedule::EventRows rows = eventRows(plan);
    // The quote is dereferenced without a test: check has just passed, and checkOne refuses any
    // plan whose answer has no quote.
    return evaluateQuote(*calculate(plan).quote,
                         {datesOf(plan), &read, &rows, plan.costs, plan.taxCredit, &withoutCosts},
                         tables);
}

}  // namespace

Evaluation evaluate(const Plan& plan, const RuleTables& tables) {
    // A second loan sends the plan through both parts; otherwise it is one loan.
    if (plan.secondLoan) return evaluateBoth(plan, tables);
    return evaluateOne(plan, tables);
}

Evaluation bothLoans(Figures first, Figures second, LoanKind kind,
                     const std::optional<tax_credit::CreditInputs>& mixCredit,
                     const RuleTables& tables) {
    // f owns both loans' figures; a and b below refer into f.loans, which gets no further
    // push_back, so the references stay valid.
    Figures f;
    f.loans.push_back(std::move(first));
    f.loans.push_back(std::move(second));
    const Figures& a = f.loans[0];
    const Figures& b = f.loans[1];
    std::optional<schedule::Schedule> sum = schedule::sumOf(a.schedule, b.schedule);
    // A schedule sum that sumOf refuses is reported as a page problem at secondLoan, with no value
    // and no page refusal set.
    if (!sum) return refused(FileProblem::Kind::Page, "secondLoan");
    f.schedule = std::move(*sum);
    // The loan page's figures of the two loans, in the whole yen shown.
    f.loan.monthlyPrincipal = plus(a.loan.monthlyPrincipal, b.loan.monthlyPrincipal);
    f.loan.bonusPrincipal = plus(a.loan.bonusPrincipal, b.loan.bonusPrincipal);
    f.loan.monthlyPayment = plus(a.loan.monthlyPayment, b.loan.monthlyPayment);
    f.loan.bonusPayment = plus(a.loan.bonusPayment, b.loan.bonusPayment);
    // The term is the longer of the two, e.g. 35 and 20 years give 35.
    f.loan.years = std::max(a.loan.years, b.loan.years);
    f.loan.pageTotal = plus(a.loan.pageTotal, b.loan.pageTotal);
    // The combined quote is a loan-page answer with the summed figures, whichever page each part
    // came from.
    f.quote.page = PageKind::Loan;
    f.quote.years = f.loan.years;
    f.quote.monthlyPrincipal = f.loan.monthlyPrincipal;
    f.quote.bonusPrincipal = f.loan.bonusPrincipal;
    f.quote.monthlyPayment = f.loan.monthlyPayment;
    f.quote.bonusPayment = f.loan.bonusPayment;
    f.quote.total = f.loan.pageTotal;

    f.costs = bothCosts(a.costs, b.costs);
    f.paidInAll = plus(a.paidInAll, b.paidInAll);
    // The effective rate is worked out again from the summed schedule and the total costs rather
    // than combined from the two loans' rates.
    f.effectiveRate = costs::effectiveRate(f.schedule, f.costs.total);
    f.netCost = f.paidInAll;
    // A ミックスローン reckons one credit on the summed schedule, and only when the plan asked for one;
    // the parts' own credits are not used.
    if (kind == LoanKind::Mix) {
        if (mixCredit) {
            Evaluation refusal;
            if (!credit(f, *mixCredit, tables, refusal)) return refusal;
        }
    } else if (a.taxCredit || b.taxCredit) {
        // For any other kind, two credits are joined year by year, or the one loan that has a
        // credit gives it alone.
        f.taxCredit = a.taxCredit && b.taxCredit ? bothCredits(*a.taxCredit, *b.taxCredit)
                                                 : (a.taxCredit ? a.taxCredit : b.taxCredit);
        f.netCost = subtract(f.paidInAll, f.taxCredit->total).value_or(f.paidInAll);
    }
    Evaluation e;
    e.figures = std::move(f);
    return e;
}

Evaluation evaluateQuote(const Quote& quote, const Choices& choices, const RuleTables& tables) {
    Figures f;
    f.quote = quote;
    f.loan = schedule::planOf(f.quote);
    // choices.read, choices.rows and read.events must be set: they are dereferenced without a
    // test.
    const schedule::ReadEvents& read = *choices.read;

    const costs::Costs& c = choices.costs;
    // Given to reckon in place of a table when none is installed; the check below refuses that
    // case when stamp tax is Auto.
    static const std::vector<costs::StampTaxBand> kNoBands;
    if (c.stampTax == costs::StampTax::Auto && !tables.stampTax)
        return missingTable(kStampTaxTableFile);
    // The costs are reckoned on the monthly and bonus principal together, zero if adding them
    // gives no value.
    const Money loan = add(f.loan.monthlyPrincipal, f.loan.bonusPrincipal).value_or(Money());
    f.costs = costs::reckon(c, loan, tables.stampTax ? *tables.stampTax : kNoBands);
    if (f.costs.problem.kind != costs::Problem::Kind::None) return refusedCosts(f.costs.problem);
    // withCosts gives the plan and events with the costs applied; these, not f.loan, are what the
    // schedule runs on.
    const costs::CostedPlan costed = costs::withCosts(f.loan, *read.events, c, f.costs.total);
    if (costed.problem.kind != costs::Problem::Kind::None) return refusedCosts(costed.problem);
    std::optional<schedule::Schedule>* ran = choices.withoutCosts;
    // The schedule check ran is reused only if it exists and its plan, dates and events equal the
    // costed ones exactly; reusing it moves it out of the caller's optional.
    const bool runAlready = ran && *ran && (*ran)->plan == costed.plan &&
                            (*ran)->dates == choices.dates && (*ran)->events == costed.events;
    schedule::Outcome outcome = runAlready
                                    ? schedule::Outcome{std::move(*ran), {}}
                                    : schedule::simulate(costed.plan, choices.dates, costed.events);
    // The plan checked without its costs; with them (a larger principal), the engine may refuse.
    if (!outcome.schedule) {
        // A refused schedule is reported under costs, with the engine's problem traced back to the
        // event row that was read.
        Evaluation e = refused(FileProblem::Kind::Schedule, "costs");
        e.problem.events = schedule::eventProblem(outcome.problem, read, *choices.rows);
        return e;
    }
    f.schedule = std::move(*outcome.schedule);

    const std::optional<Money> paid = costs::totalPaid(f.schedule, c, f.costs.total);
    // When totalPaid gives no value, the problem is reported as an out-of-range cost, pointing at
    // costs.
    if (!paid) return refusedCosts({costs::Problem::Kind::OutOfRange});
    f.paidInAll = *paid;
    f.effectiveRate = costs::effectiveRate(f.schedule, f.costs.total);
    // Cost condition lines are made only when some cost was chosen; the instalment count is the
    // term in months, e.g. 35 years give 420.
    if (c != costs::Costs{})
        f.costConditions = costs::costConditionLines(c, f.costs, f.loan, f.loan.years * 12);

    f.netCost = f.paidInAll;
    if (choices.taxCredit) {
        Evaluation refusal;
        if (!credit(f, *choices.taxCredit, tables, refusal)) return refusal;
    }
    Evaluation e;
    e.figures = std::move(f);
    return e;
}

tax_credit::CreditOutcome bothCredits(const tax_credit::CreditOutcome& first,
                                      const tax_credit::CreditOutcome& second) {
    using tax_credit::CreditYear;
    // Years are keyed in an ordered map, so the result runs in ascending year order whatever order
    // either input had.
    std::map<int, CreditYear> years;
    for (const CreditYear& y : first.years) years[y.year] = y;
    for (const CreditYear& y : second.years) {
        // try_emplace inserts the second's year when the first has none; otherwise the two years
        // are summed field by field.
        const auto [at, added] = years.try_emplace(y.year, y);
        if (added) continue;
        CreditYear& sum = at->second;
        sum.yearEndBalance = plus(sum.yearEndBalance, y.yearEndBalance);
        sum.base = plus(sum.base, y.base);
        sum.credit = plus(sum.credit, y.credit);
        // Each tax split is added only when the second has it: an absent first side counts as
        // zero, and when neither has it the sum stays absent.
        for (auto [mine, theirs] : {std::pair{&sum.fromIncomeTax, &y.fromIncomeTax},
                                    std::pair{&sum.fromResidentTax, &y.fromResidentTax}})
            if (*theirs) *mine = plus(mine->value_or(Money()), **theirs);
        sum.received = plus(sum.received, y.received);
        // The year has a credit when either borrower's year has one; the first's NoCredit reason
        // is kept only when the second's year has a reason too.
        if (y.none == tax_credit::NoCredit::None) sum.none = tax_credit::NoCredit::None;
        sum.exceedsInterest = sum.exceedsInterest || y.exceedsInterest;
    }
    tax_credit::CreditOutcome out;
    out.row = first.row;
    out.endedBy10YearRule = first.endedBy10YearRule;
    for (const auto& [year, y] : years) out.years.push_back(y);
    out.total = plus(first.total, second.total);
    return out;
}

}  // namespace polvenka::plan

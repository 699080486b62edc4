#include "app/rule_tables.h"

#include <variant>

#include "app/data_files.h"

namespace polvenka::app {

namespace {

plan::FileProblem tableProblem(const char* name, int line) {
    plan::FileProblem p;
    p.kind = plan::FileProblem::Kind::Table;
    p.detail = name;
    p.count = static_cast<std::size_t>(line);
    return p;
}

InstalledTables read() {
    InstalledTables t;
    if (const std::optional<QByteArray> text =
            readDataFile(QString::fromLatin1(plan::kStampTaxTableFile))) {
        costs::StampTaxTable table = costs::readStampTaxTable(text->toStdString());
        if (table.problem.empty())
            t.stampTax = std::move(table);
        else
            t.stampTaxProblem = tableProblem(plan::kStampTaxTableFile, table.line);
    } else {
        t.stampTaxProblem = tableProblem(plan::kStampTaxTableFile, 0);
    }
    if (const std::optional<QByteArray> text =
            readDataFile(QString::fromLatin1(plan::kTaxCreditTableFile))) {
        auto table = tax_credit::readCreditTable(text->toStdString());
        if (auto* problem = std::get_if<tax_credit::TableProblem>(&table))
            t.taxCreditProblem = tableProblem(plan::kTaxCreditTableFile, problem->line);
        else
            t.taxCredit = std::get<tax_credit::CreditTable>(std::move(table));
    } else {
        t.taxCreditProblem = tableProblem(plan::kTaxCreditTableFile, 0);
    }
    return t;
}

}  // namespace

plan::RuleTables InstalledTables::rules() const {
    return {stampTax ? &stampTax->bands : nullptr, taxCredit ? &*taxCredit : nullptr};
}

const InstalledTables& installedTables() {
    static const InstalledTables tables = read();
    return tables;
}

namespace {

// A table's own problem (its line) where the plan needed it.
plan::Evaluation withTableProblem(plan::Evaluation e, const InstalledTables& tables) {
    if (!e.figures && e.problem.kind == plan::FileProblem::Kind::Table) {
        const bool stamp = e.problem.detail == plan::kStampTaxTableFile;
        const std::optional<plan::FileProblem>& own =
            stamp ? tables.stampTaxProblem : tables.taxCreditProblem;
        if (own) e.problem = *own;
    }
    return e;
}

}  // namespace

plan::Evaluation evaluateInstalled(const plan::Plan& plan) {
    const InstalledTables& tables = installedTables();
    return withTableProblem(plan::evaluate(plan, tables.rules()), tables);
}

plan::Evaluation evaluateInstalled(const Quote& quote, const plan::Choices& choices) {
    const InstalledTables& tables = installedTables();
    return withTableProblem(plan::evaluateQuote(quote, choices, tables.rules()), tables);
}

plan::Evaluation evaluateInstalled(plan::Figures first, plan::Figures second, plan::LoanKind kind,
                                   const std::optional<tax_credit::CreditInputs>& mixCredit) {
    const InstalledTables& tables = installedTables();
    return withTableProblem(
        plan::bothLoans(std::move(first), std::move(second), kind, mixCredit, tables.rules()),
        tables);
}

}  // namespace polvenka::app

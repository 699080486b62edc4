#pragma once

#include <fstream>
#include <sstream>
#include <string>
#include <variant>

#include "costs/costs.h"
#include "plan/plan_figures.h"
#include "tax_credit/credit_table.h"

// The dated tables the program installs, read from the source tree once per test program. The
// including target defines POLVENKA_STAMP_TAX_TABLE and POLVENKA_CREDIT_TABLE as their paths.
namespace polvenka::test {

inline std::string fileText(const char* path) {
    std::ifstream file(path);
    std::stringstream text;
    text << file.rdbuf();
    return text.str();
}

// The rules a plan is evaluated against; a table that cannot be read is left out, so that a
// plan needing it is refused rather than reckoned on nothing.
inline plan::RuleTables installedRules() {
    static const costs::StampTaxTable stamp =
        costs::readStampTaxTable(fileText(POLVENKA_STAMP_TAX_TABLE));
    static const auto credit = tax_credit::readCreditTable(fileText(POLVENKA_CREDIT_TABLE));
    return {stamp.problem.empty() ? &stamp.bands : nullptr,
            std::get_if<tax_credit::CreditTable>(&credit)};
}

}  // namespace polvenka::test

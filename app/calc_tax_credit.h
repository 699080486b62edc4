#pragma once

#include <QString>
#include <optional>

#include "app/command_line.h"
#include "app/command_words.h"
#include "schedule/repayment_schedule.h"
#include "tax_credit/housing_loan_credit.h"

// calc's options for 住宅ローン控除: --move-in, --house, --household, --price and the optional
// income and tax figures. The credit is read off the schedule's calendar-year-end balances.
namespace polvenka::app {

inline constexpr OptionRule kTaxCreditOptions[] = {
    {"move-in", true}, {"house", true},      {"household", true},      {"price", true},
    {"income", true},  {"income-tax", true}, {"taxable-income", true}, {"refinanced-balance", true},
};

// The first of these options given, as "--name"; empty when none is.
QString firstTaxCreditOption(const Options& options);

struct CalcTaxCredit {
    std::optional<tax_credit::CreditInputs> inputs;  // none: no such option given, or refused
    QString refusal;
};

// The options read as the window's boxes would hold them; --move-in and --price are needed
// once any of them is given.
CalcTaxCredit readTaxCredit(const Options& options, Language language);

// The credit's lines for --summary ("caption<TAB>figure"), or the refusal when there is none:
// a move-in year beyond the installed table, or a table that cannot be read.
struct TaxCreditLines {
    QString lines;
    QString refusal;
};
TaxCreditLines taxCreditLines(const schedule::Schedule& schedule,
                              const tax_credit::CreditInputs& inputs, Money paidInAll,
                              Language language);

}  // namespace polvenka::app

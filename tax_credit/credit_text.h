#pragma once

#include <string>
#include <utility>
#include <vector>

#include "tax_credit/housing_loan_credit.h"

// 住宅ローン控除 in words: its refusals in both languages and its lines as caption and figure,
// which the window and the command line's summary show alike.
namespace polvenka::tax_credit {

std::string creditRefusalJapanese(CreditRefusal refusal);
std::string creditRefusalEnglish(CreditRefusal refusal);

// The row's kind and limit; a line "年", "年末残高<TAB>控除額", then one a credit year ("2027年",
// "41,109,739<TAB>210,000"); 控除合計 and 実質負担 (what is paid in all less the credits); and
// the row's status and source.
std::vector<std::pair<std::string, std::string>> creditLines(const CreditOutcome& outcome,
                                                             Money paidInAll);

}  // namespace polvenka::tax_credit

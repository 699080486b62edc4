#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "plan/plan.h"
#include "plan/plan_file.h"

// A what-if typed in a comparison column's boxes: the term, the rate, and the 金利 and 繰上げ返済
// lists each as one line of text. The lists' rows are read by the schedule lists' own rules
// (plan::entriesOf), so a row is refused in the words the schedule window, the plan file and the
// command line use for it.
//
// The lines, rows apart by spaces (or 、):
//   金利変更  回:年利率                         "61:1.5 121:2"
//   繰上げ返済 回:金額:短縮|軽減[:賞与分へ金額][:K年ごと][:N回まで]
//                                              "61:1000000:短縮 121:500000:軽減:5年ごと:300回まで"
// 短縮 is 期間短縮型 and 軽減 返済額軽減型 (the long names are read too); 賞与分へ is the part of a
// 返済額軽減 that goes to the bonus part; K年ごと repeats the row every K years up to N回まで, or
// to the last instalment. A rate row may also be apart by a comma; a prepayment's amount may be
// grouped by commas, "1,000,000".
namespace polvenka::compare {

std::string rateRowsText(const std::vector<plan::RateEntry>& rows);
std::string prepaymentsText(const std::vector<plan::PrepaymentEntry>& rows);

// The column's boxes a what-if edits.
enum class WhatIfBox { Years, Rate, RateRows, Prepayments, Costs };

// Why a what-if is refused: which column, which box, which row of a list box, and the rule.
struct WhatIfProblem {
    int column = 0;  // from 0
    WhatIfBox box = WhatIfBox::Years;
    int row = -1;  // of a list box, from 0; -1 for none
    // A row of a list box that is not in the box's form ("61-1.5"): the row as typed.
    std::string form;
    // Else the plan's refusal, as the plan file reader gives it.
    plan::FileProblem plan;
    // Else what the box itself said, in its own words (the costs panel's).
    std::string said;

    bool operator==(const WhatIfProblem&) const = default;
};

struct WhatIf {
    std::string years;
    std::string rate;
    std::string rateRows;
    std::string prepayments;
};

struct WhatIfPlan {
    std::optional<plan::Plan> plan;
    WhatIfProblem problem;  // when there is none
};

// The plan with the typed term, rate and lists in place of its own. Only the typing is checked
// here; whether the plan computes is the evaluation's to say (whatIfProblem).
WhatIfPlan withWhatIf(plan::Plan plan, const WhatIf& typed, int column);

// A refusal of a column's plan changed in its `edited` box, as the box and row it concerns.
WhatIfProblem whatIfProblem(int column, WhatIfBox edited, const plan::FileProblem& problem);

// "プラン2「30年」の繰上げ返済の2行目：金額は1円以上にしてください。"
std::string whatIfProblemJapanese(const WhatIfProblem& problem, std::string_view columnName);

}  // namespace polvenka::compare

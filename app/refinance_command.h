#pragma once

#include <QStringList>

#include "app/command_line.h"
#include "schedule/repayment_schedule.h"

// polvenka refinance: the current loan (a plan, a loan with its events, or a lender's statement)
// against a new loan that repays it, with the costs, as "caption<TAB>figure" lines.
namespace polvenka::app {

// The answer to refinance's arguments (those after "refinance"). The new loan's first
// instalment falls in nextMonth: a loan given by its options started `--after` months before
// it, a statement's next instalment is in it; a plan keeps its own dates. Reads the --plan file.
CommandLineAnswer answerRefinance(const QStringList& arguments, Language language,
                                  schedule::YearMonth nextMonth);

// As the program runs it: the new loan starts next month.
CommandLineAnswer runRefinance(const QStringList& arguments, Language language);

QString refinanceUsage(Language language);

}  // namespace polvenka::app

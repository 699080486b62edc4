#pragma once

#include <string>

#include "schedule/event_rows.h"

// A problem of the event rows in words, one renderer a language; the window, the command line
// and any reader of the rows say it alike.
namespace polvenka::schedule {

// The schedule window's words: the row of its list and what to type there
// ("繰上げ返済の2行目：金額を円単位の数で入力してください。").
std::string eventProblemJapanese(const EventProblem& problem);

// The command line's words, in the names of its fields and without the row, which the command
// line names by its option ("AMOUNT is not an amount of whole yen: 1000.5").
std::string eventProblemEnglish(const EventProblem& problem);

}  // namespace polvenka::schedule

#pragma once

#include <QStringList>

#include "app/command_line.h"

namespace polvenka::app {

// `polvenka borrowable`: how much can be borrowed on an income, one `caption<TAB>figure` line
// per figure. The arguments are those after "borrowable". A refusal is one line on standard
// error in the language given, with status 2 and nothing on standard output.
CommandLineAnswer answerBorrowable(const QStringList& arguments, Language language);

}  // namespace polvenka::app

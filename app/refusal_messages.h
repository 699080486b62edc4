#pragma once

#include <QString>

#include "app/command_line.h"
#include "app/command_words.h"
#include "pages/quote.h"

namespace polvenka::app {

// What a page's refusal means, said to someone who typed the entries as options (--loan,
// --bonus-part, --payment, --bonus-payment, --years, --rate).
QString refusalMessage(Refusal refusal, Language language);

// The same, followed by the values of the options concerned as given ("no term: --years takes
// 1 to 99 years: 0"); an option not given, or given empty, adds nothing.
QString refusalMessage(Refusal refusal, Language language, const Options& options);

}  // namespace polvenka::app

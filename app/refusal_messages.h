#pragma once

#include <QString>

#include "app/command_line.h"
#include "pages/quote.h"

namespace polvenka::app {

// What a page's refusal means, said to someone who typed the entries as options (--loan,
// --bonus-part, --payment, --bonus-payment, --years, --rate).
QString refusalMessage(Refusal refusal, Language language);

}  // namespace polvenka::app

#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "entry/entry_kind.h"

namespace polvenka {

// What an empty box of this kind holds once the text is pasted into it: the text as typing
// would have put it there, regrouped; nothing where the box refuses it. The command line reads
// its values by this rule, so that a value is what the same text pasted into the window gives.
std::optional<std::u16string> pastedText(EntryKind kind, std::u16string_view pasted);

}  // namespace polvenka

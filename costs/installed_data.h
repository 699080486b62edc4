#pragma once

#include <string>

#include "costs/costs.h"

// The stamp-tax table installed with the program, found beside it: <program's folder>/
// ../share/polvenka (the build tree mirrors the installed folders; the tests, one folder down
// from bin/, find it by the same path).
namespace polvenka::costs {

// The table's path, from the program running.
std::string installedStampTaxPath();

// The installed table, read; a file that cannot be read is a problem of line 0.
StampTaxTable installedStampTaxTable();

}  // namespace polvenka::costs

#pragma once

#include <string>

#include "schedule/year_totals.h"

namespace polvenka::schedule {

// What the year covers: "2031年", "2031年 (4月〜12月)" for part of a calendar year, or
// "1年目 (2031年4月〜2032年3月)".
std::string yearLabel(const YearSpan& year, YearBasis basis);

}  // namespace polvenka::schedule

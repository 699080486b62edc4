#pragma once

#include <string>

#include "refinance/refinance.h"

// A refinance's refusal in words, one renderer a language: the window says it beside the field,
// the command line after the option that gave the field ("--after 400: …").
namespace polvenka::refinance {

std::string refusalEnglish(const Refusal& refusal);
std::string refusalJapanese(const Refusal& refusal);

}  // namespace polvenka::refinance

#pragma once
// Numbers as the player's language writes them: the decimal sign ("0.99" in
// English, "0,99" in Spanish and Portuguese) and the space before the percent
// sign ("80%" in English, "80 %" in the others), with no digits that say
// nothing (a whole percentage has no decimals).
#include <string>

namespace numberformat {

// Whether the language (its two-letter code) writes a decimal comma.
bool usesDecimalComma(const std::string& languageCode);

// `value` with `decimals` digits after the language's decimal sign.
std::string decimal(double value, int decimals, const std::string& languageCode);

// A whole percentage: "80%" or "80 %".
std::string percent(long long value, const std::string& languageCode);

}  // namespace numberformat

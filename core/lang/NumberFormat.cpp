#include "core/lang/NumberFormat.h"

#include <cstdio>

namespace numberformat {

bool usesDecimalComma(const std::string& languageCode) {
    // The game's languages: English writes a point, the Romance languages a comma.
    const std::string code = languageCode.substr(0, 2);
    return code == "es" || code == "pt" || code == "fr" || code == "it";
}

std::string decimal(double value, int decimals, const std::string& languageCode) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals < 0 ? 0 : decimals, value);
    std::string out = text;
    if (usesDecimalComma(languageCode))
        for (char& c : out)
            if (c == '.') c = ',';
    return out;
}

std::string percent(long long value, const std::string& languageCode) {
    // English sets the sign close; the others leave a space, as "US$ 0,99" does.
    const std::string code = languageCode.substr(0, 2);
    return std::to_string(value) + (code == "en" || code.empty() ? "%" : " %");
}

}  // namespace numberformat

#include "core/bridge/LevelsInfo.h"

#include <cctype>
#include <cstdint>

#include "engine/base/Log.h"

namespace bridge {

namespace {

// atoi's reading: leading white space, an optional sign, then digits up to the
// first non-digit. Overflow wraps to 32 bits instead of being undefined.
int32_t readInt(std::string_view item, bool& clean) {
    size_t i = 0;
    while (i < item.size() && std::isspace(static_cast<unsigned char>(item[i]))) ++i;
    bool negative = false;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
        negative = item[i] == '-';
        ++i;
    }
    uint32_t value = 0;
    size_t digitsStart = i;
    for (; i < item.size() && item[i] >= '0' && item[i] <= '9'; ++i)
        value = value * 10u + static_cast<uint32_t>(item[i] - '0');
    clean = i > digitsStart;
    while (i < item.size() && std::isspace(static_cast<unsigned char>(item[i]))) ++i;
    clean = clean && i == item.size();
    if (negative) value = 0u - value;
    return static_cast<int32_t>(value);
}

}  // namespace

LevelsInfo parseLevelsInfo(std::string_view text) {
    size_t open = text.find('[');
    if (open != std::string_view::npos) text.remove_prefix(open + 1);
    size_t close = text.find(']');
    if (close != std::string_view::npos) text = text.substr(0, close);

    LevelsInfo levels;
    int32_t index = 0;
    for (size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',')) {
        std::string_view item = text.substr(0, comma);
        bool clean = true;
        levels[index] = readInt(item, clean);
        if (!clean)
            engine::log("Callbacks: levels info item %d is not a number: \"%.*s\" (read as %d)", index,
                        static_cast<int>(item.size()), item.data(), levels[index]);
        ++index;
        text.remove_prefix(comma + 1);
    }
    if (text.find_first_not_of(" \t\r\n") != std::string_view::npos)
        engine::log("Callbacks: levels info text after the last comma ignored: \"%.*s\"",
                    static_cast<int>(text.size()), text.data());
    return levels;
}

}  // namespace bridge

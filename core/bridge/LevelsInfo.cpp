/*
 * Turns the host's list text into a map from position to count in one left-to-right pass. The text
 * is first narrowed to what lies between the brackets, then cut at each comma, and each piece goes
 * through a tolerant number reader that also reports how well it read. Problems are logged and
 * reading goes on, so later entries keep their positions.
 */
#include "core/bridge/LevelsInfo.h"

#include <cctype>
#include <algorithm>
#include <cstdint>
#include <limits>

#include "engine/base/Log.h"

namespace bridge {

namespace {

// atoi's reading: leading white space, an optional sign, then digits up to the
// first non-digit. `clean` tells whether that was the whole item; `inRange`
// whether the number is a count (0..2147483647); outside that it reads 0.
int32_t readCount(std::string_view item, bool& clean, bool& inRange) {
    size_t i = 0;
    while (i < item.size() && std::isspace(static_cast<unsigned char>(item[i]))) ++i;
    bool negative = false;
    if (i < item.size() && (item[i] == '+' || item[i] == '-')) {
        negative = item[i] == '-';
        ++i;
    }
    // The check after each digit holds value at or below 2147483647 before the next step, so value
    // * 10 + 9 fits easily in 64 bits.
    constexpr int64_t kMax = std::numeric_limits<int32_t>::max();
    int64_t value = 0;
    bool tooLarge = false;
    size_t digitsStart = i;
    for (; i < item.size() && item[i] >= '0' && item[i] <= '9'; ++i) {
        value = value * 10 + (item[i] - '0');
        if (value > kMax) {
            tooLarge = true;
            value = kMax;  // keeps reading the digits without overflowing
        }
    }
    // At least one digit is needed: an empty item or a lone "-" reads as an in-range 0 but is not
    // clean.
    clean = i > digitsStart;
    while (i < item.size() && std::isspace(static_cast<unsigned char>(item[i]))) ++i;
    clean = clean && i == item.size();
    // "-0" still counts as in range, while "-5" does not.
    inRange = !tooLarge && !(negative && value > 0);
    return inRange ? static_cast<int32_t>(value) : 0;
}

}  // namespace

LevelsInfo parseLevelsInfo(std::string_view text) {
    // Only blank text stops here; "[]" goes on and gives an empty map without a log line.
    if (text.find_first_not_of(" \t\r\n") == std::string_view::npos) {
        engine::log("Callbacks: the levels info text is empty; no levels read");
        return {};
    }
    const size_t opening = text.find('['), closing = text.find(']');
    if (opening == std::string_view::npos || closing == std::string_view::npos || closing < opening)
        engine::log("Callbacks: the levels info text \"%.*s\" is not a \"[n,n,...,]\" list; read as far as it goes",
                    static_cast<int>(std::min<size_t>(text.size(), 80)), text.data());
    // The closing bracket is searched again after the cut, so one standing before the opening
    // bracket cannot end the list: "],[4,2,]" still yields 4 and 2.
    size_t open = text.find('[');
    if (open != std::string_view::npos) text.remove_prefix(open + 1);
    size_t close = text.find(']');
    if (close != std::string_view::npos) text = text.substr(0, close);

    LevelsInfo levels;
    int32_t index = 0;
    // For "[4,2,]" the loop stores 0 -> 4 and 1 -> 2 and leaves nothing over; for "[4,2]" it
    // stores only 0 -> 4, and the 2 is logged below as ignored.
    for (size_t comma = text.find(','); comma != std::string_view::npos; comma = text.find(',')) {
        std::string_view item = text.substr(0, comma);
        bool clean = true, inRange = true;
        levels[index] = readCount(item, clean, inRange);
        // Range comes first, so an item that is both out of range and malformed, such as "-5x", is
        // logged once.
        if (!inRange)
            engine::log("Callbacks: levels info item %d \"%.*s\" is not a count from 0 to 2147483647; read as 0",
                        index, static_cast<int>(item.size()), item.data());
        else if (!clean)
            engine::log("Callbacks: levels info item %d is not a number: \"%.*s\" (read as %d)", index,
                        static_cast<int>(item.size()), item.data(), levels[index]);
        // Advances for bad items too: "[4,x,2,]" gives 4, 0, 2, with the last still at position 2.
        ++index;
        text.remove_prefix(comma + 1);
    }
    if (text.find_first_not_of(" \t\r\n") != std::string_view::npos)
        engine::log("Callbacks: levels info text after the last comma ignored: \"%.*s\"",
                    static_cast<int>(text.size()), text.data());
    return levels;
}

}  // namespace bridge

/*
 * Parses the text with pugixml and then turns the element tree into a Value tree. read() prepares
 * the bytes, finds the element that holds the top value and starts a Reader on it. The Reader
 * recurses through arrays and dictionaries, while the free functions above it convert the text of
 * single elements. As in the binary reader, the first failure stores a message and returns false
 * up to the top, where the partly built tree is dropped.
 */
#include "engine/data/XmlPropertyListReader.h"

#include <pugixml.hpp>

#include <cctype>
#include <cerrno>
#include <cstdlib>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <limits>
#include <string>

namespace engine {

namespace {

// Returns a view into the same characters, so the text behind it must outlive the result. The
// casts are needed because isspace() is undefined for negative char values.
std::string_view trimmed(std::string_view s) {
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.front()))) s.remove_prefix(1);
    while (!s.empty() && std::isspace(static_cast<unsigned char>(s.back()))) s.remove_suffix(1);
    return s;
}

// A NUL byte ends the text for the XML parser, but a damaged file can hold
// one inside a string and the rest of it is still worth reading: each NUL is
// read as this noncharacter (U+FDD0) and turned back in the text.
constexpr std::string_view kNulStandIn = "\xEF\xB7\x90";

// The text of an element: its character data and CDATA sections joined.
std::string textOf(pugi::xml_node node, bool nulsStoodIn) {
    std::string out;
    for (pugi::xml_node child : node.children())
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata) out += child.value();
    if (nulsStoodIn)
        for (size_t at = out.find(kNulStandIn); at != std::string::npos; at = out.find(kNulStandIn, at + 1))
            out.replace(at, kNulStandIn.size(), 1, '\0');
    return out;
}

// Like strtoll on the leading number: "12abc" is 12, "" is 0. Hexadecimal
// with "0x"; values past INT64_MAX up to UINT64_MAX wrap, as a 64-bit
// unsigned integer written out reads back.
bool parseInteger(std::string_view s, int64_t& out) {
    s = trimmed(s);
    bool negative = false;
    if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
        negative = s.front() == '-';
        s.remove_prefix(1);
    }
    int base = 10;
    // Asks for more than two characters, so a bare "0x" is read as decimal and gives 0, while
    // "0x1F" gives 31.
    if (s.size() > 2 && s[0] == '0' && (s[1] == 'x' || s[1] == 'X')) {
        base = 16;
        s.remove_prefix(2);
    }
    uint64_t magnitude = 0;
    auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude, base);
    if (ec == std::errc::result_out_of_range) return false;
    // Text without leading digits counts as 0 and is no error; only a number that is too large
    // fails.
    if (ec != std::errc()) magnitude = 0;
    if (negative) {
        // Magnitudes up to 2^63 are allowed, so INT64_MIN can be read. Negating while still
        // unsigned avoids a signed overflow for exactly that value.
        if (magnitude > uint64_t{1} << 63) return false;
        out = static_cast<int64_t>(0 - magnitude);
    } else {
        // 18446744073709551615 becomes -1 here.
        out = static_cast<int64_t>(magnitude);
    }
    return true;
}

// Like strtod on the leading number, in any locale: "" is 0.
double parseReal(std::string_view s) {
    s = trimmed(s);
    // from_chars accepts a leading minus but no plus.
    if (!s.empty() && s.front() == '+') s.remove_prefix(1);
    double v = 0;
#if defined(__cpp_lib_to_chars) && !defined(QUIZ_NO_FLOAT_FROM_CHARS)
    const std::errc ec = std::from_chars(s.data(), s.data() + s.size(), v).ec;
#else
    // Without a floating-point from_chars (emscripten's libc++ 14): strtod in
    // the C locale, all a WebAssembly program has; cut before any 'x', as
    // from_chars reads no hexadecimal ("0x1" is 0).
    std::errc ec = std::errc::invalid_argument;
    const std::string text(s.substr(0, s.find_first_of("xX")));
    char* end = nullptr;
    errno = 0;
    v = std::strtod(text.c_str(), &end);
    if (end != text.c_str()) ec = errno == ERANGE ? std::errc::result_out_of_range : std::errc();
#endif
    if (ec == std::errc::result_out_of_range) {
        const bool negative = !s.empty() && s.front() == '-';
        // Too large is infinite, too small is zero.
        std::string_view digits = negative ? s.substr(1) : s;
        // The error code doesn't tell too large from too small, so the sign of the exponent
        // decides: "1e-999" is 0, "1e999" is infinity and "-1e999" is minus infinity.
        const bool tiny = digits.find_first_of("eE") != std::string_view::npos &&
                          digits.substr(digits.find_first_of("eE") + 1).starts_with('-');
        v = tiny ? 0.0 : std::numeric_limits<double>::infinity();
        return negative ? -v : v;
    }
    return ec == std::errc() ? v : 0.0;
}

// Days from 1970-01-01 to a civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, unsigned m, unsigned d) {
    // Years are counted from March, which puts the leap day at the end: January and February
    // belong to the year before.
    y -= m <= 2;
    // Rounds down for negative years as well, since plain division rounds toward zero. Year -1
    // falls in era -1 as its year 399.
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    // Day of the year counted from 1 March, which is 0; 29 February comes out as 337 + 28 = 365.
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    // 400 years have 146097 days, and 719468 is the count for 1970-01-01: era 4 gives 584388 and
    // the days within it are 135080, so that date yields 0.
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// "2011-02-03T04:05:06Z" as seconds since 2001-01-01.
bool parseDate(std::string_view s, double& out) {
    const std::string text(trimmed(s));
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, sec = 0;
    char z = 0;
    // All seven fields are required. Fractions of a second or a numeric zone put another character
    // where the Z is expected and are refused.
    if (std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &sec, &z) != 7 || z != 'Z')
        return false;
    // Second 60 is let through for leap seconds and counts as the first second of the next minute.
    if (mo < 1 || mo > 12 || d < 1 || d > 31 || h > 23 || mi > 59 || sec > 60 || h < 0 || mi < 0 || sec < 0)
        return false;
    const int64_t days = daysFromCivil(y, static_cast<unsigned>(mo), static_cast<unsigned>(d)) -
                         daysFromCivil(2001, 1, 1);
    // 2001-01-02T00:00:10Z gives 1 * 86400 + 10 = 86410.
    out = static_cast<double>(days * 86400 + h * 3600 + mi * 60 + sec);
    return true;
}

// Base64, white space ignored, up to the first '='.
bool parseBase64(std::string_view s, std::string& out) {
    uint32_t bits = 0;
    int held = 0;
    for (char ch : s) {
        const auto c = static_cast<unsigned char>(ch);
        if (std::isspace(c)) continue;
        if (c == '=') break;
        int v;
        if (c >= 'A' && c <= 'Z') v = c - 'A';
        else if (c >= 'a' && c <= 'z') v = c - 'a' + 26;
        else if (c >= '0' && c <= '9') v = c - '0' + 52;
        else if (c == '+') v = 62;
        else if (c == '/') v = 63;
        else return false;
        bits = (bits << 6) | static_cast<uint32_t>(v);
        held += 6;
        // A byte is emitted once 8 bits are held, and the rest waits for the next character.
        // "QUI=" brings 18 bits: 'A' and 'B' come out and the 2 bits left at the '=' are dropped.
        if (held >= 8) {
            held -= 8;
            out += static_cast<char>((bits >> held) & 0xFF);
        }
    }
    return true;
}

class Reader {
public:
    Reader(int maxDepth, bool nulsStoodIn) : maxDepth_(maxDepth), nulsStoodIn_(nulsStoodIn) {}

    // `depth` is 0 for the top value and grows by one per container. On false, `out` may be partly
    // filled and should not be used.
    bool value(pugi::xml_node node, int depth, Value& out) {
        if (depth > maxDepth_) return fail("nested deeper than " + std::to_string(maxDepth_) + " levels");
        const std::string_view name = node.name();
        if (name == "dict") return dictionary(node, depth, out);
        if (name == "array") {
            out = Value::array();
            for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
                // White space between elements arrives as text nodes, because read() asks the
                // parser to keep it, so nodes other than elements must be skipped.
                if (child.type() != pugi::node_element) continue;
                Value item;
                if (!value(child, depth + 1, item)) return false;
                out.push(std::move(item));
            }
            return true;
        }
        if (name == "string" || name == "key") {
            out = Value(textOf(node, nulsStoodIn_));
            return true;
        }
        if (name == "integer") {
            int64_t i = 0;
            if (!parseInteger(textOf(node, nulsStoodIn_), i)) return fail("an integer out of the 64-bit range");
            out = Value(i);
            return true;
        }
        if (name == "real") {
            out = Value(parseReal(textOf(node, nulsStoodIn_)));
            return true;
        }
        if (name == "true" || name == "false") {
            out = Value(name == "true");
            return true;
        }
        if (name == "date") {
            double seconds = 0;
            if (!parseDate(textOf(node, nulsStoodIn_), seconds)) return fail("a date not of the form YYYY-MM-DDTHH:MM:SSZ");
            out = Value(seconds);
            return true;
        }
        if (name == "data") {
            std::string bytes;
            if (!parseBase64(textOf(node, nulsStoodIn_), bytes)) return fail("data that is not base64");
            out = Value(std::move(bytes));
            return true;
        }
        return fail("unknown element <" + std::string(name) + ">");
    }

    const std::string& why() const { return why_; }

private:
    bool fail(std::string why) {
        why_ = std::move(why);
        return false;
    }

    // <key> then a value, in turn; a key left without a value at the end is dropped.
    bool dictionary(pugi::xml_node node, int depth, Value& out) {
        out = Value::dictionary();
        pugi::xml_node key;
        for (pugi::xml_node child = node.first_child(); child; child = child.next_sibling()) {
            if (child.type() != pugi::node_element) continue;
            // An empty `key` node means that a key is due next. While one is held, the next
            // element is taken as its value whatever it is: <key>a</key><key>b</key> stores "b"
            // under "a".
            if (!key) {
                if (std::strcmp(child.name(), "key") != 0)
                    return fail("a dictionary holds <" + std::string(child.name()) + "> where a <key> belongs");
                key = child;
                continue;
            }
            Value item;
            if (!value(child, depth + 1, item)) return false;
            // A key that occurs twice keeps its last value, as set() replaces.
            out.set(textOf(key, nulsStoodIn_), std::move(item));
            key = pugi::xml_node();
        }
        return true;
    }

    int maxDepth_;
    bool nulsStoodIn_;
    std::string why_;
};

}  // namespace

std::optional<Value> XmlPropertyListReader::read(std::string_view data, int maxDepth, std::string& why) {
    std::string withStandIns;
    const bool nulsStoodIn = data.find('\0') != std::string_view::npos;
    if (nulsStoodIn) {
        withStandIns.reserve(data.size());
        for (char c : data) {
            if (c == '\0') withStandIns += kNulStandIn;
            else withStandIns += c;
        }
        // From here the view points into withStandIns, which is declared outside this block so
        // that it is still alive when the parser reads it.
        data = withStandIns;
    }
    pugi::xml_document doc;
    // parse_ws_pcdata keeps text made only of white space; without it a <string> holding a single
    // space would come out empty.
    const pugi::xml_parse_result parsed =
        doc.load_buffer(data.data(), data.size(), pugi::parse_default | pugi::parse_ws_pcdata);
    if (!parsed) {
        why = std::string("not well-formed XML: ") + parsed.description() + " at byte " +
              std::to_string(parsed.offset);
        return std::nullopt;
    }
    pugi::xml_node top = doc.document_element();
    // The <plist> wrapper is optional: a document whose root is a <dict> or another value element
    // is read directly. Inside a wrapper, the first element is the value and later ones are not
    // looked at.
    if (top && std::strcmp(top.name(), "plist") == 0) {
        top = top.find_child([](pugi::xml_node n) { return n.type() == pugi::node_element; });
        if (!top) {
            why = "the <plist> holds no value";
            return std::nullopt;
        }
    }
    if (!top) {
        why = "no XML element";
        return std::nullopt;
    }
    Reader reader(maxDepth, nulsStoodIn);
    Value out;
    if (!reader.value(top, 0, out)) {
        why = reader.why();
        return std::nullopt;
    }
    return out;
}

}  // namespace engine

/*
 * Turns the attribute texts of one scene element into typed values. A typed reader finds the
 * attribute, passes its text through the text hook, parses the whole of it, and returns the
 * caller's fallback when the attribute is missing or, after a logged complaint, when it is
 * malformed. Decimal parsing rests on readFloat, which moves a cursor forward so that lists and
 * points can be read piece by piece. The parse functions only return false on bad input; logging
 * is left to their callers.
 */
#include "toolkit/PropertyReader.h"

#include <cctype>
#include <cfloat>
#include <charconv>
#include <cerrno>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "engine/nodes/Node.h"
#include "engine/scene/Director.h"
#include "toolkit/Macros.h"
#include "toolkit/SceneFile.h"
#include "toolkit/TextHook.h"

namespace toolkit {

namespace {

std::string trim(const std::string& s) {
    size_t b = s.find_first_not_of(" \t\r\n");
    if (b == std::string::npos) return "";
    size_t e = s.find_last_not_of(" \t\r\n");
    return s.substr(b, e - b + 1);
}

// Reads one float at `p`, skipping leading spaces; advances `p`.
// [first, last) as a float, correctly rounded; false when it is out of range
// or not all of it was read. Every character is already known to be part of
// a decimal number.
bool parseDecimal(const char* first, const char* last, float& v) {
#if defined(__cpp_lib_to_chars) && !defined(QUIZ_NO_FLOAT_FROM_CHARS)
    const std::from_chars_result r = std::from_chars(first, last, v, std::chars_format::general);
    return r.ec == std::errc() && r.ptr == last;
#else
    // Without a floating-point from_chars (emscripten's libc++): strtof rounds
    // the same way, and the C locale (all a WebAssembly program has) reads '.'.
    const std::string text(first, last);
    char* end = nullptr;
    // strtof sets errno on a range error but does not clear it on success, so an old ERANGE would
    // otherwise reject a good number.
    errno = 0;
    v = std::strtof(text.c_str(), &end);
    return errno != ERANGE && end == text.c_str() + text.size();
#endif
}

// On success `p` stands on the first character after the number and any blanks, and the caller
// decides whether that character may follow. On failure `out` is untouched.
bool readFloat(const char*& p, float& out) {
    while (*p == ' ' || *p == '\t') ++p;
    if (!*p) return false;
    // Decimal notation only: [sign] digits [. digits] [e [sign] digits]. The C
    // library would also take hexadecimal ("0x1" in "frame:0x1") and "inf".
    const char* q = p;
    if (*q == '+' || *q == '-') ++q;
    const char* digits = q;
    while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
    if (*q == '.') {
        ++q;
        while (std::isdigit(static_cast<unsigned char>(*q))) ++q;
    }
    // At least one digit is needed: "5." and ".5" pass, a lone "." or sign does not.
    if (q == digits || (q == digits + 1 && *digits == '.')) return false;
    if (*q == 'e' || *q == 'E') {
        const char* e = q + 1;
        if (*e == '+' || *e == '-') ++e;
        // An 'e' without digits after it is not taken as part of the number: "2em" reads as 2 and
        // leaves `p` on the 'e', which callers then refuse.
        if (std::isdigit(static_cast<unsigned char>(*e))) {
            while (std::isdigit(static_cast<unsigned char>(*e))) ++e;
            q = e;
        }
    }
    // A leading '+' is checked above; from_chars takes the rest in place.
    float v = 0;
    const char* first = *p == '+' ? p + 1 : p;
    if (!parseDecimal(first, q, v)) return false;
    // Out of range either way (too large, or below the normal floats) fails.
    if (!std::isfinite(v) || (v != 0 && std::fabs(v) < FLT_MIN)) return false;
    // The scan stops at the exponent, whose digits say nothing about the value being zero: "0e5"
    // is a true zero, while a nonzero digit before the 'e' means the value was lost in rounding.
    if (v == 0)  // a tiny number rounded to zero is out of range too
        for (const char* d = digits; d != q && *d != 'e' && *d != 'E'; ++d)
            if (*d >= '1' && *d <= '9') return false;
    out = v;
    p = q;
    while (*p == ' ' || *p == '\t') ++p;
    return true;
}

}  // namespace

PropertyReader::PropertyReader(const SceneElement& element, const SceneFile& file)
    : element_(element), file_(file), attributes_(element.attributes()) {}

SceneAttribute PropertyReader::attribute(std::string_view name) const {
    // Length and first byte tell most names apart before any is read whole.
    for (auto it = attributes_.begin(); it != attributes_.end(); ++it) {  // the first of a repeated name counts
        const std::string_view candidate = (*it).nameView();
        // The test for an empty name keeps the first-byte comparison from reading into an empty
        // view.
        if (candidate.size() == name.size() && (name.empty() || candidate[0] == name[0]) && candidate == name)
            return *it;
    }
    return SceneAttribute();
}

std::string PropertyReader::text(std::string_view name, const std::string& fallback) const {
    const SceneAttribute a = attribute(name);
    if (!a) return fallback;
    return text(a);
}

// The text hook runs before the macros, so a macro in the text the hook returns is expanded too.
// The fallback is returned as given, with no expansion.
std::string PropertyReader::path(std::string_view name, const std::string& fallback) const {
    const SceneAttribute a = attribute(name);
    if (!a) return fallback;
    return expandMacros(text(a));
}

// The text must hold one number and nothing else but blanks around it; `out` changes only on
// success.
bool PropertyReader::parseFloat(const std::string& text, float& out) {
    const char* p = text.c_str();
    float v = 0;
    if (!readFloat(p, v) || *p) return false;
    out = v;
    return true;
}

bool PropertyReader::parseInt(const std::string& text, int& out) {
    const std::string t = trim(text);
    // Without this check an empty text would pass as 0, because strtol would stop right at the
    // terminator.
    if (t.empty()) return false;
    char* end = nullptr;
    errno = 0;
    long v = std::strtol(t.c_str(), &end, 10);
    // A leftover character fails, so "3.0" and "12px" are not integers. The explicit bounds matter
    // where long is wider than 32 bits and strtol accepts more than an int holds.
    if (*end || errno == ERANGE || v < INT32_MIN || v > INT32_MAX) return false;
    out = static_cast<int>(v);
    return true;
}

// Only these lower-case words and digits count; "True" is refused.
bool PropertyReader::parseBool(const std::string& text, bool& out) {
    const std::string t = trim(text);
    if (t == "true" || t == "1" || t == "yes") { out = true; return true; }
    if (t == "false" || t == "0" || t == "no") { out = false; return true; }
    return false;
}

// Needs exactly `count` numbers with a comma between each two; a missing or an extra one fails.
// Numbers read before the failure are already stored in `out`, so a caller must not use the array
// after false unless it knows which slots were reached.
bool PropertyReader::parseFloats(const std::string& text, float* out, int count) {
    const char* p = text.c_str();
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            if (*p != ',') return false;
            ++p;
        }
        if (!readFloat(p, out[i])) return false;
    }
    return *p == '\0';
}

void PropertyReader::complain(const std::string& message) const {
    file_.report(element_, std::string("<") + element_.name() + ">: " + message);
}

// For a <sprite> with x="abc" read as a number, the message is "<sprite>: attribute 'x' = 'abc' is
// not a number; using the default".
void PropertyReader::badValue(const char* name, const std::string& value, const char* expected) const {
    complain(std::string("attribute '") + name + "' = '" + value + "' is not " + expected + "; using the default");
}

// A missing attribute gives "", so callers that need to tell it from an empty value must test the
// attribute first.
std::string PropertyReader::text(const SceneAttribute& a) const {
    if (!a) return "";
    // The hook sees only values with a '#'; the others are copied once, their length known.
    const std::string_view value = a.valueView();
    if (value.find('#') == std::string_view::npos) return std::string(value);
    return applyTextHook(std::string(value));
}

float PropertyReader::number(std::string_view name, float fallback) const { return number(attribute(name), fallback); }

float PropertyReader::number(const SceneAttribute& a, float fallback) const {
    if (!a) return fallback;
    const char* name = a.name();
    const std::string v = text(a);
    float out = fallback;
    if (!parseFloat(v, out)) { badValue(name, v, "a number"); return fallback; }
    return out;
}

int PropertyReader::integer(std::string_view name, int fallback) const { return integer(attribute(name), fallback); }

int PropertyReader::integer(const SceneAttribute& a, int fallback) const {
    if (!a) return fallback;
    const char* name = a.name();
    const std::string v = text(a);
    int out = fallback;
    if (!parseInt(v, out)) { badValue(name, v, "an integer"); return fallback; }
    return out;
}

bool PropertyReader::boolean(std::string_view name, bool fallback) const { return boolean(attribute(name), fallback); }

bool PropertyReader::boolean(const SceneAttribute& a, bool fallback) const {
    if (!a) return fallback;
    const char* name = a.name();
    const std::string v = text(a);
    bool out = fallback;
    if (!parseBool(v, out)) { badValue(name, v, "true or false"); return fallback; }
    return out;
}

engine::Vec2 PropertyReader::pair(std::string_view name, engine::Vec2 fallback) const {
    return pair(attribute(name), fallback);
}

engine::Vec2 PropertyReader::pair(const SceneAttribute& a, engine::Vec2 fallback) const {
    if (!a) return fallback;
    const char* name = a.name();
    const std::string v = text(a);
    float f[2];
    if (!parseFloats(v, f, 2)) { badValue(name, v, "two numbers \"a,b\""); return fallback; }
    return {f[0], f[1]};
}

engine::Size PropertyReader::size(std::string_view name, engine::Size fallback) const {
    return size(attribute(name), fallback);
}

// Goes through pair, so a bad size is logged there as "two numbers" and the fallback comes back
// unchanged.
engine::Size PropertyReader::size(const SceneAttribute& a, engine::Size fallback) const {
    engine::Vec2 p = pair(a, {fallback.width, fallback.height});
    return {p.x, p.y};
}

engine::Vec2 PropertyReader::point(std::string_view name, engine::Vec2 fallback, const engine::Node* parent) const {
    return point(attribute(name), fallback, parent);
}

// Two forms: a plain "a,b" is taken as it stands, and "space:FXxFY" with an optional "+DX,DY" is a
// fraction of a named rectangle plus an offset. With a visible frame of 480 by 320 at (0, 0),
// "frame:1x0.5+-8,6" gives (480 - 8, 160 + 6) = (472, 166).
engine::Vec2 PropertyReader::point(const SceneAttribute& a, engine::Vec2 fallback,
                                   const engine::Node* parent) const {
    if (!a) return fallback;
    const char* name = a.name();
    const std::string v = trim(text(a));
    size_t colon = v.find(':');
    // pair reads the attribute again from its raw text, so the text hook runs a second time for a
    // value with a '#'.
    if (colon == std::string::npos) return pair(a, fallback);

    const std::string space = v.substr(0, colon);
    engine::Vec2 origin;
    engine::Size box;
    auto& director = engine::Director::instance();
    if (space == "frame") {
        origin = director.visibleOrigin();
        box = director.visibleSize();
    } else if (space == "design") {
        box = director.winSize();
    } else if (space == "parent") {
        // A null parent is not an error: the box keeps its default size.
        if (parent) box = parent->contentSize();
    } else {
        badValue(name, v, "a point (unknown space before ':')");
        return fallback;
    }
    const char* p = v.c_str() + colon + 1;
    float fx = 0, fy = 0, dx = 0, dy = 0;
    // The 'x' is the separator here, which works because readFloat stops in front of it.
    bool ok = readFloat(p, fx) && *p == 'x' && (++p, readFloat(p, fy));
    // The offset always starts with '+', and a negative one carries its own sign after it:
    // "+-8,6". A '-' straight after the fraction is left unread and refused below.
    if (ok && *p == '+') {
        ++p;
        ok = readFloat(p, dx) && *p == ',' && (++p, readFloat(p, dy));
    }
    if (!ok || *p) {
        badValue(name, v, "a point \"space:FXxFY[+DX,DY]\"");
        return fallback;
    }
    return {origin.x + fx * box.width + dx, origin.y + fy * box.height + dy};
}

engine::Color3B PropertyReader::color3(std::string_view name, engine::Color3B fallback) const {
    return color3(attribute(name), fallback);
}

engine::Color3B PropertyReader::color3(const SceneAttribute& a, engine::Color3B fallback) const {
    if (!a) return fallback;
    // A fourth component is accepted and checked like the others, then dropped.
    engine::Color4B c = color4(a, {fallback.r, fallback.g, fallback.b, 255});
    return {c.r, c.g, c.b};
}

engine::Color4B PropertyReader::color4(std::string_view name, engine::Color4B fallback) const {
    return color4(attribute(name), fallback);
}

engine::Color4B PropertyReader::color4(const SceneAttribute& a, engine::Color4B fallback) const {
    if (!a) return fallback;
    const char* name = a.name();
    const std::string v = text(a);
    // For "r,g,b" the attempt with four numbers fails before it writes the last slot, so the alpha
    // stays 255.
    float f[4] = {0, 0, 0, 255};
    if (!parseFloats(v, f, 4) && !parseFloats(v, f, 3)) {
        badValue(name, v, "a colour \"r,g,b\" or \"r,g,b,a\"");
        return fallback;
    }
    // Clamped before rounding, so the cast cannot wrap: 300 becomes 255, -5 becomes 0, and 127.5
    // rounds to 128.
    auto byte = [](float x) { return static_cast<uint8_t>(std::lround(std::fmin(255.f, std::fmax(0.f, x)))); };
    return {byte(f[0]), byte(f[1]), byte(f[2]), byte(f[3])};
}

}  // namespace toolkit

/*
 * Builds property list text by appending to one string that is handed down a recursion over the
 * Value tree. The public write adds the header and the closing tag around a call of the recursive
 * write, which chooses an element by the value's type. Scalars and dictionary keys go through
 * element, which escapes their text; containers call write again one level deeper, and depth sets
 * the number of tabs.
 */
#include "engine/data/XmlPropertyListWriter.h"

#include <charconv>
#include <cstdio>

namespace engine {

namespace {

// Replaces in a single pass, so the ampersand of an inserted entity is not escaped again: a<b&c
// becomes a&lt;b&amp;c. Quotes stay as they are, because the text goes only between tags, never
// into an attribute.
void escaped(std::string& out, const std::string& text) {
    for (char c : text) {
        switch (c) {
            case '&': out += "&amp;"; break;
            case '<': out += "&lt;"; break;
            case '>': out += "&gt;"; break;
            default: out += c;
        }
    }
}

// The name is written unescaped, so it must be a plain tag name; only the text may hold arbitrary
// characters.
void element(std::string& out, int depth, const char* name, const std::string& text) {
    out.append(static_cast<size_t>(depth), '\t');
    out += '<';
    out += name;
    out += '>';
    escaped(out, text);
    out += "</";
    out += name;
    out += ">\n";
}

void write(std::string& out, const Value& v, int depth) {
    const auto indent = [&] { out.append(static_cast<size_t>(depth), '\t'); };
    switch (v.type()) {
        case Value::Type::Null: element(out, depth, "string", ""); return;
        case Value::Type::String: element(out, depth, "string", v.asString()); return;
        case Value::Type::Bool:
            indent();
            out += v.asBool() ? "<true/>\n" : "<false/>\n";
            return;
        case Value::Type::Int: element(out, depth, "integer", std::to_string(v.asInt())); return;
        case Value::Type::Real: {
            char buf[32];
#if defined(__cpp_lib_to_chars) && !defined(QUIZ_NO_FLOAT_FROM_CHARS)
            // Seventeen significant digits let a double read back as the same value, at the price
            // of texts such as 0.10000000000000001 for 0.1. to_chars writes no terminator, so the
            // string is built from the range up to end.
            auto [end, ec] = std::to_chars(buf, buf + sizeof buf, v.asReal(), std::chars_format::general, 17);
            element(out, depth, "real", ec == std::errc() ? std::string(buf, end) : std::string("0"));
#else
            // The same text as to_chars' general format at 17 digits (emscripten's libc++ 14 has no
            // floating-point to_chars; a WebAssembly program has only the C locale).
            const int n = std::snprintf(buf, sizeof buf, "%.17g", v.asReal());
            // snprintf returns the length without the terminator, so 32 or more would mean the
            // text was cut off.
            element(out, depth, "real", n > 0 && n < static_cast<int>(sizeof buf) ? std::string(buf, n) : std::string("0"));
#endif
            return;
        }
        case Value::Type::Array:
            indent();
            if (v.size() == 0) {
                out += "<array/>\n";
                return;
            }
            out += "<array>\n";
            for (const Value& item : v.items()) write(out, item, depth + 1);
            indent();
            out += "</array>\n";
            return;
        case Value::Type::Dictionary:
            indent();
            if (v.size() == 0) {
                out += "<dict/>\n";
                return;
            }
            out += "<dict>\n";
            for (size_t i = 0; i < v.size(); ++i) {
                // keys() and items() run in parallel: index i must name the same pair in both.
                element(out, depth + 1, "key", v.keys()[i]);
                write(out, v.items()[i], depth + 1);
            }
            indent();
            out += "</dict>\n";
            return;
    }
}

}  // namespace

std::string XmlPropertyListWriter::write(const Value& root) {
    std::string out =
        "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
        "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
        "<plist version=\"1.0\">\n";
    // The qualification is needed: a plain write here would find the class's own member, not the
    // recursive function.
    engine::write(out, root, 0);
    out += "</plist>\n";
    return out;
}

}  // namespace engine

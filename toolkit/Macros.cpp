/*
 * Copies a string while replacing the macros whose names it knows. expandMacros finds each "$("
 * and the next ")" and asks expansionOf for the text between them. The suffix and the language are
 * read at that moment, so the same text can expand differently after either one is changed.
 */
#include "toolkit/Macros.h"

#include <string_view>

#include "toolkit/ResolutionSuffix.h"

namespace toolkit {

namespace {

// A function-local static is built on first use, so a hook can be set even while other statics are
// still being initialised.
LanguageCodeHook& languageHook() {
    static LanguageCodeHook hook;
    return hook;
}

// The expansion of a known macro name, or false.
bool expansionOf(std::string_view name, std::string& out) {
    if (name == "res") {
        out = resolutionSuffix();
    } else if (name == "lang") {
        const LanguageCodeHook& hook = languageHook();
        out = hook ? hook() : std::string("en");
    } else if (name == "app") {
        out = "app assets";
    } else if (name == "my") {
        out = "my assets";
    } else {
        return false;
    }
    return true;
}

}  // namespace

std::string expandMacros(const std::string& text) {
    std::string result;
    result.reserve(text.size());
    size_t pos = 0;
    while (pos < text.size()) {
        const size_t start = text.find("$(", pos);
        if (start == std::string::npos) break;
        const size_t close = text.find(')', start + 2);
        // An opening without a ")" ends the loop, and the final append then copies it unchanged
        // with the rest.
        if (close == std::string::npos) break;
        result.append(text, pos, start - pos);
        std::string expansion;
        // For "a$(res)b" start is 1 and close is 6, so the name is the 3 characters from index 3.
        if (expansionOf(std::string_view(text).substr(start + 2, close - start - 2), expansion)) {
            result += expansion;
        } else {
            result.append(text, start, close + 1 - start);
        }
        pos = close + 1;
    }
    result.append(text, pos, std::string::npos);
    return result;
}

void setLanguageCodeHook(LanguageCodeHook hook) { languageHook() = std::move(hook); }

}  // namespace toolkit

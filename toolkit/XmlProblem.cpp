/*
 * Turns a failed pugixml parse into a line number and a message. Most failures keep the parser's
 * own description and the line of its offset. For a mismatched end tag the text before that tag is
 * scanned again with a stack of open elements. If the tag's name is somewhere on the stack, the
 * innermost open element is blamed; if it is not, the end tag itself is.
 */
#include "toolkit/XmlProblem.h"

#include <algorithm>
#include <vector>

namespace toolkit {

namespace {

int lineAt(const std::string& text, size_t offset) {
    offset = std::min(offset, text.size());
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + static_cast<ptrdiff_t>(offset), '\n'));
}

struct Open {
    std::string name;
    // Position of the "<" of the start tag, from which its line is worked out later.
    size_t offset;
};

// The elements still open at `end`, outermost first. A plain scan: comments,
// declarations, processing instructions and quoted attribute values are skipped.
std::vector<Open> openElementsBefore(const std::string& text, size_t end) {
    std::vector<Open> open;
    size_t i = 0;
    while (i < end) {
        const size_t lt = text.find('<', i);
        if (lt == std::string::npos || lt >= end) break;
        if (text.compare(lt, 4, "<!--") == 0) {
            const size_t close = text.find("-->", lt + 4);
            i = close == std::string::npos ? end : close + 3;
            continue;
        }
        if (text.compare(lt, 9, "<![CDATA[") == 0) {
            const size_t close = text.find("]]>", lt + 9);
            i = close == std::string::npos ? end : close + 3;
            continue;
        }
        if (lt + 1 < text.size() && (text[lt + 1] == '?' || text[lt + 1] == '!')) {
            const size_t close = text.find('>', lt + 1);
            i = close == std::string::npos ? end : close + 1;
            continue;
        }
        // A tag: find its end outside quotes.
        size_t j = lt + 1;
        // Holds the quote character that opened the current value, or 0 outside one. A ">" in
        // a="x>y" therefore does not end the tag, nor does a ' inside double quotes.
        char quote = 0;
        for (; j < text.size(); ++j) {
            const char c = text[j];
            if (quote) {
                if (c == quote) quote = 0;
            } else if (c == '"' || c == '\'') {
                quote = c;
            } else if (c == '>') {
                break;
            }
        }
        // A tag that does not finish before `end` is left out.
        if (j >= text.size() || j >= end) break;
        const bool closing = text[lt + 1] == '/';
        const size_t nameStart = lt + (closing ? 2 : 1);
        size_t nameEnd = nameStart;
        while (nameEnd < j && !std::isspace(static_cast<unsigned char>(text[nameEnd])) && text[nameEnd] != '/' &&
               text[nameEnd] != '>')
            ++nameEnd;
        const std::string name = text.substr(nameStart, nameEnd - nameStart);
        if (closing) {
            // An end tag that does not match the innermost element leaves the stack alone.
            if (!open.empty() && open.back().name == name) open.pop_back();
        } else if (text[j - 1] != '/') {
            open.push_back({name, lt});
        }
        i = j + 1;
    }
    return open;
}

}  // namespace

XmlProblem describeXmlProblem(const std::string& text, const pugi::xml_parse_result& result) {
    const size_t at = result.offset < 0 ? 0 : static_cast<size_t>(result.offset);
    XmlProblem p{lineAt(text, at), result.description()};
    if (result.status != pugi::status_end_element_mismatch) return p;
    // At the mismatching end tag: which element does it fail to close?
    const size_t tag = text.rfind("</", at + 1);
    if (tag == std::string::npos) return p;
    size_t nameEnd = tag + 2;
    while (nameEnd < text.size() && text[nameEnd] != '>' && !std::isspace(static_cast<unsigned char>(text[nameEnd])))
        ++nameEnd;
    const std::string found = text.substr(tag + 2, nameEnd - tag - 2);
    std::vector<Open> open = openElementsBefore(text, tag);
    // With nothing open, or when the innermost name matches after all, the scan has nothing to add
    // and the parser's message stays.
    if (open.empty() || open.back().name == found) return p;
    bool closesAnOuterOne = false;
    for (const Open& o : open) closesAnOuterOne |= o.name == found;
    if (!closesAnOuterOne) {
        // A misspelt or stray end tag: the place to fix is where it stands.
        p.line = lineAt(text, tag);
        p.message = "</" + found + "> closes nothing open; the innermost open element is <" + open.back().name +
                    "> from line " + std::to_string(lineAt(text, open.back().offset));
        return p;
    }
    const Open& unclosed = open.back();
    p.line = lineAt(text, unclosed.offset);
    p.message = "<" + unclosed.name + "> opened here is never closed (</" + found + "> on line " +
                std::to_string(lineAt(text, tag)) + " ends its parent)";
    return p;
}

}  // namespace toolkit

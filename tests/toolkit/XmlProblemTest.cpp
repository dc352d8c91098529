#include "toolkit/XmlProblem.h"

#include <gtest/gtest.h>

namespace {

toolkit::XmlProblem problemIn(const std::string& text) {
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    EXPECT_FALSE(result) << text;
    return toolkit::describeXmlProblem(text, result);
}

TEST(XmlProblemTest, AnElementLeftOpenIsReportedWhereItOpens) {
    struct Case {
        const char* text;
        int line;
        const char* message;
    };
    const Case cases[] = {
        // The open <b> is found past a comment, quoted '>' and self-closed siblings.
        {"<a>\n<!-- <c> -->\n<x v=\"1>2\"/>\n<b>\n<y/>\n\n\n</a>\n", 4,
         "<b> opened here is never closed (</a> on line 8 ends its parent)"},
        {"<a>\n  <b>\n    <c>\n  </b>\n</a>\n", 3, "<c> opened here is never closed (</b> on line 4 ends its parent)"},
        // Other faults keep the parser's own place and words.
        {"<a>\n<b x=1/>\n</a>\n", 2, "Error parsing element attribute"},
        // An end tag naming nothing open is itself the fault.
        {"<a>\n<b>\n</bb>\n</a>\n", 3, "</bb> closes nothing open; the innermost open element is <b> from line 2"},
    };
    for (const Case& c : cases) {
        const toolkit::XmlProblem p = problemIn(c.text);
        EXPECT_EQ(p.line, c.line) << c.text;
        EXPECT_NE(p.message.find(c.message), std::string::npos) << p.message;
    }
}

}  // namespace

// The XML property-list reader on the forms the files come in: values read
// the way the packs and atlases have always been read, and what it refuses.
#include <gtest/gtest.h>

#include <cctype>
#include <string>

#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"

using namespace engine;

namespace {

// Wraps a body in the usual prolog and root element. An empty body gives a well-formed document
// whose plist has no value in it.
std::string plist(const std::string& body) {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" "
           "\"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n<plist version=\"1.0\">" +
           body + "</plist>";
}

// GoogleTest accepts only letters, digits and underscores in the names of parameterized tests, and
// they must be unique. Descriptions that differ only in punctuation or spaces would therefore
// collide.
std::string testName(const char* what) {
    std::string name;
    // The cast matters because isalnum is undefined for negative char values.
    for (const char* p = what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

struct XmlCase {
    const char* what;
    std::string data;
    // Not looked at when a refusal is expected, so those rows leave it as an empty Value.
    Value expected;
    const char* logged;  // "" when read
};

Value pair(const char* key, Value v) {
    Value d = Value::dictionary();
    d.set(key, std::move(v));
    return d;
}

// Integers stop at the first character that does not fit, so "12abc" is 12. 18446744073709551615
// is 2^64 - 1 and wraps to -1, while one more no longer fits in 64 bits. Dates become seconds
// since the start of 2001 in UTC: 3685 days of 86400 s plus 14706 s for 04:05:06 make 318398706.
// Base64 data arrives as a string, with the white space inside it ignored. A last key without a
// value is dropped and the earlier pairs stay.
const XmlCase kCases[] = {
    {"integer with spaces and a tail", plist("<integer> 12abc </integer>"), Value(12), ""},
    {"empty integer", plist("<integer/>"), Value(0), ""},
    {"hexadecimal integer", plist("<integer>0x10</integer>"), Value(16), ""},
    {"negative integer", plist("<integer>-9223372036854775808</integer>"), Value(INT64_MIN), ""},
    {"unsigned 64-bit integer wraps", plist("<integer>18446744073709551615</integer>"), Value(int64_t{-1}), ""},
    {"integer past 64 bits", plist("<integer>18446744073709551616</integer>"), Value(), "64-bit range"},
    {"real with exponent", plist("<real>1e3</real>"), Value(1000.0), ""},
    {"date", plist("<date>2011-02-03T04:05:06Z</date>"), Value(318398706.0), ""},
    {"date without a zone", plist("<date>2011-02-03T04:05:06</date>"), Value(), "a date not of the form"},
    {"data", plist("<data>\n\taGVs\n\tbG8=\n</data>"), Value("hello"), ""},
    {"data not base64", plist("<data>a*b</data>"), Value(), "data that is not base64"},
    {"text kept as written", plist("<string>  a &amp; <![CDATA[<b>]]> &#x41; </string>"), Value("  a & <b> A "), ""},
    {"bare value without plist", "<true/>", Value(true), ""},
    {"key left without a value", plist("<dict><key>a</key><false/><key>b</key></dict>"), pair("a", false), ""},
    {"value without a key", plist("<dict><string>a</string></dict>"), Value(), "where a <key> belongs"},
    {"unknown element", plist("<dict><key>a</key><float>1</float></dict>"), Value(), "unknown element <float>"},
    {"empty plist", plist(""), Value(), "the <plist> holds no value"},
    {"not xml", "{frames = {};}", Value(), "neither XML nor binary form could be read"},
};

class XmlPropertyListReaderTest : public ::testing::TestWithParam<XmlCase> {};

TEST_P(XmlPropertyListReaderTest, ReadsOrRefusesNamingTheFault) {
    const XmlCase& c = GetParam();
    LogCapture log;
    auto value = PropertyList::parse(c.data, "x.plist");
    if (*c.logged) {
        EXPECT_FALSE(value);
        // One fault gives exactly one line, with no follow-up messages from later parsing stages.
        ASSERT_EQ(log.lines().size(), 1u);
        EXPECT_TRUE(log.contains("property list x.plist: malformed (")) << log.lines().front();
        EXPECT_TRUE(log.contains(c.logged)) << log.lines().front();
    } else {
        // The first log line, if there is one, explains an unexpected refusal.
        ASSERT_TRUE(value) << (log.lines().empty() ? "" : log.lines().front());
        EXPECT_EQ(*value, c.expected);
    }
}

INSTANTIATE_TEST_SUITE_P(Forms, XmlPropertyListReaderTest, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return testName(info.param.what); });

TEST(XmlPropertyListWriterTest, WritesWhatTheReaderReadsBack) {
    Value tree = Value::dictionary();
    tree.set("esc", "a&b<c>d\"e'f");
    tree.set("empty", Value::array());
    tree.set("nested", pair("k", Value::dictionary()));
    // 0.1 has no exact binary form, so the writer must print enough digits to get the same double
    // back.
    tree.set("real", 0.1);
    // The explicit length keeps the NUL and the b; a plain literal would end at the a.
    tree.set("nul", std::string("a\0b", 3));
    const std::string xml = PropertyList::toXml(tree);
    // Quotes stay as they are in element text; only &, < and > are escaped.
    EXPECT_NE(xml.find("\t<string>a&amp;b&lt;c&gt;d\"e'f</string>\n"), std::string::npos) << xml;
    EXPECT_NE(xml.find("\t<array/>\n"), std::string::npos) << xml;
    EXPECT_NE(xml.find("\t\t<key>k</key>\n\t\t<dict/>\n"), std::string::npos) << xml;
    EXPECT_EQ(PropertyList::parse(xml, "w.plist"), tree);
}

}  // namespace

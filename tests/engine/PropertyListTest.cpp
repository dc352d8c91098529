/*
 * Writes a sample tree as XML and as binary, reads both back through PropertyList and compares the
 * results, from memory and from files. The rest feeds in damaged, too deeply nested or wrongly
 * typed input, where a refusal must return nothing and log the name of the source. The fixture
 * supplies the directory the files are written to.
 */
#include "engine/data/PropertyList.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "SpriteFixtures.h"

using namespace engine;
using spritetest::EngineFixture;

namespace {

// Mixes nested dictionaries, an array of four different kinds, a large integer and non-ASCII text,
// so that a kind lost by either format shows up in the comparison.
Value sampleTree() {
    Value frames = Value::dictionary();
    Value item = Value::dictionary();
    item.set("frame", "{{1,2},{3,4}}");
    item.set("rotated", true);
    frames.set("b.png", item);
    frames.set("a.png", item);
    Value list = Value::array();
    list.push(1);
    list.push(2.5);
    list.push("three");
    list.push(false);
    Value root = Value::dictionary();
    root.set("frames", frames);
    root.set("list", list);
    // 2 to the power 40 does not fit in 32 bits, so a reader that narrows integers would fail. The
    // int64_t operand is needed because shifting a plain int that far is undefined.
    root.set("count", int64_t{1} << 40);
    root.set("name", "atlas \xC3\x87");  // UTF-8 survives
    return root;
}

}  // namespace

class PropertyListTest : public EngineFixture {};

TEST_F(PropertyListTest, XmlAndBinaryFormsReadToTheSameTree) {
    Value tree = sampleTree();
    std::string xml = PropertyList::toXml(tree);
    std::vector<uint8_t> bin = PropertyList::toBinary(tree);
    ASSERT_FALSE(xml.empty());
    ASSERT_FALSE(bin.empty());
    EXPECT_EQ(std::string(bin.begin(), bin.begin() + 6), "bplist");

    auto fromXml = PropertyList::parse(xml, "x.plist");
    auto fromBin = PropertyList::parse(bin, "b.plist");
    ASSERT_TRUE(fromXml);
    ASSERT_TRUE(fromBin);
    // This shows that the two readers agree with each other; the checks below tie the XML result
    // to the values put in.
    EXPECT_EQ(*fromXml, *fromBin);
    EXPECT_EQ((*fromXml)["count"].asInt(), int64_t{1} << 40);
    EXPECT_EQ((*fromXml)["name"].asString(), "atlas \xC3\x87");
    EXPECT_EQ((*fromXml)["list"].at(2).asString(), "three");
    EXPECT_DOUBLE_EQ((*fromXml)["list"].at(1).asReal(), 2.5);
    EXPECT_TRUE((*fromXml)["frames"]["a.png"]["rotated"].asBool());
    EXPECT_EQ((*fromXml)["frames"]["a.png"]["frame"].asString(), "{{1,2},{3,4}}");
}

TEST_F(PropertyListTest, FilesInBothFormsAreRead) {
    Value tree = sampleTree();
    spritetest::writeText(dir / "x.plist", PropertyList::toXml(tree));
    auto bin = PropertyList::toBinary(tree);
    // The string is built from a pair of iterators so that zero bytes in the binary form are kept,
    // where a C string would end at the first one.
    spritetest::writeText(dir / "b.plist", std::string(bin.begin(), bin.end()));
    for (const char* name : {"x.plist", "b.plist"}) {
        auto v = PropertyList::readDictionary(path(name));
        ASSERT_TRUE(v) << name;
        EXPECT_EQ((*v)["frames"].keys().size(), 2u) << name;
    }
}

TEST_F(PropertyListTest, MalformedDataIsLoggedWithItsName) {
    std::string xml = PropertyList::toXml(sampleTree());
    auto bin = PropertyList::toBinary(sampleTree());
    struct Case {
        const char* what;
        std::string data;
    };
    // Cutting in half removes the closing tags from the XML and the trailer at the end of the
    // binary form, which a reader needs to find the objects.
    const Case cases[] = {
        {"empty", ""},
        {"garbage", "not a property list at all"},
        {"cut xml", xml.substr(0, xml.size() / 2)},
        {"cut binary", std::string(bin.begin(), bin.begin() + static_cast<long>(bin.size() / 2))},
        {"binary header only", "bplist00"},
        {"unclosed tag", "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><string>x</dict></plist>"},
    };
    for (const Case& c : cases) {
        // A fresh capture per case keeps a line logged for an earlier input from satisfying this
        // one.
        LogCapture logs;
        EXPECT_FALSE(PropertyList::parse(c.data, "broken.plist")) << c.what;
        EXPECT_TRUE(logs.contains("broken.plist")) << c.what;
    }
}

TEST_F(PropertyListTest, DeepNestingIsRefusedWithoutCrashing) {
    // The tags are balanced, so the depth of 2000 is the one reason to refuse this text.
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    for (int i = 0; i < 2000; ++i) xml += "<array>";
    for (int i = 0; i < 2000; ++i) xml += "</array>";
    xml += "</plist>";
    LogCapture logs;
    EXPECT_FALSE(PropertyList::parse(xml, "deep.plist"));
    EXPECT_TRUE(logs.contains("deep.plist"));
}

TEST_F(PropertyListTest, DictionaryReaderNamesWhatWasWrong) {
    // An array is a valid property list, so the refusal comes from the check on the top object and
    // not from parsing.
    spritetest::writeText(dir / "array.plist", PropertyList::toXml(Value::array()));
    {
        LogCapture logs;
        EXPECT_FALSE(PropertyList::readDictionary(path("array.plist")));
        EXPECT_TRUE(logs.contains("array.plist"));
        EXPECT_TRUE(logs.contains("not a dictionary"));
    }
    LogCapture logs;
    EXPECT_FALSE(PropertyList::readDictionary(path("absent.plist")));
    EXPECT_TRUE(logs.contains("absent.plist"));
    EXPECT_TRUE(logs.contains("not found"));
}

TEST_F(PropertyListTest, AStringHoldingANulByteIsReadNotFatal) {
    // A damaged pack can carry a raw NUL inside a string; reading it must not abort.
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\"><dict><key>a</key><string>Next he";
    // The zero byte is appended as a single char, since inside a literal it would end the text
    // there.
    xml += '\0';
    xml += "t in</string><key>b</key><string>ok</string></dict></plist>";
    LogCapture logs;
    auto value = PropertyList::parse(xml, "nul.plist");
    // Either outcome is accepted: a reader that goes on must still deliver the entry after the
    // damaged string, and one that gives up must log the name.
    if (value) {
        EXPECT_EQ((*value)["b"].asString(), "ok");
    } else {
        EXPECT_TRUE(logs.contains("nul.plist"));
    }
}

// Property lists nested past the reader's limit, in both forms: the library
// reads binary containers by recursion, so these must be refused (logged)
// before it sees them.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"

using namespace engine;

namespace {

// Big-endian `v` in `width` bytes.
void putBigEndian(std::string& out, uint64_t v, int width) {
    for (int i = width - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// A binary property list of `objects` (each the bytes of one object, with
// references 4 bytes wide), the first one on top.
std::string binaryPlist(const std::vector<std::string>& objects) {
    std::string out = "bplist00";
    std::vector<uint64_t> offsets;
    for (const auto& o : objects) {
        offsets.push_back(out.size());
        out += o;
    }
    const uint64_t tableAt = out.size();
    for (uint64_t o : offsets) putBigEndian(out, o, 4);
    out += std::string(6, '\0');
    out += static_cast<char>(4);  // offset size
    out += static_cast<char>(4);  // reference size
    putBigEndian(out, objects.size(), 8);
    putBigEndian(out, 0, 8);
    putBigEndian(out, tableAt, 8);
    return out;
}

std::string ref(uint64_t r) {
    std::string s;
    putBigEndian(s, r, 4);
    return s;
}

// `depth` arrays, each holding the next; the last one empty.
std::string nestedArrays(int depth) {
    std::vector<std::string> objects;
    for (int i = 0; i < depth - 1; ++i) objects.push_back("\xA1" + ref(static_cast<uint64_t>(i) + 1));
    objects.push_back("\xA0");
    return binaryPlist(objects);
}

// `depth` dictionaries, each holding the next under the key "k" (object 1).
std::string nestedDictionaries(int depth) {
    std::vector<std::string> objects{"\xD1" + ref(1) + ref(2), "\x51k"};
    for (int i = 1; i < depth - 1; ++i) objects.push_back("\xD1" + ref(1) + ref(static_cast<uint64_t>(i) + 2));
    objects.push_back("\xD0");
    return binaryPlist(objects);
}

std::string nestedXmlArrays(int depth) {
    std::string xml = "<?xml version=\"1.0\"?><plist version=\"1.0\">";
    for (int i = 0; i < depth; ++i) xml += "<array>";
    for (int i = 0; i < depth; ++i) xml += "</array>";
    return xml + "</plist>";
}

// Levels of the first-item chain of a parsed tree (an empty array counts 1).
int chainDepth(const Value& v) {
    int depth = 0;
    const Value* at = &v;
    for (;;) {
        ++depth;
        if (at->isArray() && at->size() > 0) at = &at->at(0);
        else if (at->isDictionary() && at->size() > 0) at = &at->items().front();
        else return depth;
    }
}

struct NestingCase {
    const char* what;
    std::string data;
    const char* logged;  // "" when the list is read
    int depthKept;       // levels of the tree read, 0 when refused
};

// The reader takes 256 levels below the top object: 257 containers in a chain.
const NestingCase kCases[] = {
    {"binary arrays at the limit", nestedArrays(257), "", 257},
    {"binary arrays one past the limit", nestedArrays(258), "nested deeper than 256 levels", 0},
    {"binary arrays 100000 deep", nestedArrays(100000), "nested deeper than 256 levels", 0},
    {"binary dictionaries 100000 deep", nestedDictionaries(100000), "nested deeper than 256 levels", 0},
    {"binary array holding itself", binaryPlist({"\xA1" + ref(0)}), "a container holds itself", 0},
    {"binary array referring past the table", binaryPlist({"\xA1" + ref(7)}), "the object table is damaged", 0},
    {"binary array counting past the file", binaryPlist({"\xAF\x13\x7F\xFF\xFF\xFF\xFF\xFF\xFF\xFF"}),
     "the object table is damaged", 0},
    {"xml arrays 100000 deep", nestedXmlArrays(100000), "deep.plist: malformed", 0},
};

class PropertyListNestingTest : public ::testing::TestWithParam<NestingCase> {};

TEST_P(PropertyListNestingTest, IsReadUpToTheLimitAndRefusedPastIt) {
    const NestingCase& c = GetParam();
    LogCapture log;
    auto value = PropertyList::parse(c.data, "deep.plist");
    if (*c.logged) {
        EXPECT_FALSE(value) << c.what;
        EXPECT_TRUE(log.contains(c.logged)) << c.what << ": " << (log.lines().empty() ? "" : log.lines().front());
        EXPECT_TRUE(log.contains("property list deep.plist")) << c.what;
    } else {
        ASSERT_TRUE(value) << c.what << ": " << (log.lines().empty() ? "" : log.lines().front());
        EXPECT_EQ(chainDepth(*value), c.depthKept) << c.what;
        EXPECT_TRUE(log.lines().empty()) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Inputs, PropertyListNestingTest, ::testing::ValuesIn(kCases),
                         [](const ::testing::TestParamInfo<NestingCase>& info) {
                             std::string name;
                             for (const char* p = info.param.what; *p; ++p)
                                 name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             return name;
                         });

}  // namespace

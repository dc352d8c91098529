// The binary property-list reader on hand-made files: every kind of object,
// and damaged files that must be refused with what was wrong, never read
// past their end.
#include <gtest/gtest.h>

#include <cctype>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"

using namespace engine;

namespace {

// Appends the low `width` bytes of `v`, highest byte first: 0x0109 at width 2 gives 01 09. Higher
// bytes are dropped silently and width 0 appends nothing, which the case with offsets 0 bytes wide
// relies on. Widths above 8 would shift a 64-bit value too far.
void putBigEndian(std::string& out, uint64_t v, int width) {
    for (int i = width - 1; i >= 0; --i) out += static_cast<char>((v >> (8 * i)) & 0xFF);
}

// What the trailer says; the defaults describe the objects as written.
struct Trailer {
    // Two bytes reach offsets up to 65535, far beyond the size of these small files.
    int offsetSize = 2;
    // Goes into the trailer alone. References sit inside the object bytes, so a case that changes
    // this must also spell them at the new width.
    int refSize = 1;
    int64_t count = -1;    // -1: the number of objects
    uint64_t top = 0;
    int64_t tableAt = -1;  // -1: where the table is
    // Replaces the written table and, unless `count` is set, the number of objects in the trailer
    // too. The objects themselves stay where they are.
    std::vector<uint64_t> offsets = {};  // empty: where each object is
};

// A binary property list of `objects` (each the bytes of one object;
// references one byte wide), the first on top.
std::string binary(const std::vector<std::string>& objects, Trailer t = {}) {
    // Builds the file in its fixed order: 8-byte header, objects, offset table, 32-byte trailer.
    // Trailer fields are written unchecked, so a case can lie about one part while the rest stays
    // well formed.
    std::string out = "bplist00";
    std::vector<uint64_t> offsets;
    for (const auto& o : objects) {
        // Taken before the object is appended, so it is the object's first byte. The first object
        // is at 8, right after the header.
        offsets.push_back(out.size());
        out += o;
    }
    if (!t.offsets.empty()) offsets = t.offsets;
    const uint64_t tableAt = out.size();
    for (uint64_t o : offsets) putBigEndian(out, o, t.offsetSize);
    // Six filler bytes, two width bytes and three 8-byte numbers make the 32 bytes of the trailer.
    // The reader finds it by counting back from the end, so nothing may follow it.
    out += std::string(6, '\0');
    out += static_cast<char>(t.offsetSize);
    out += static_cast<char>(t.refSize);
    putBigEndian(out, t.count < 0 ? offsets.size() : static_cast<uint64_t>(t.count), 8);
    putBigEndian(out, t.top, 8);
    putBigEndian(out, t.tableAt < 0 ? tableAt : static_cast<uint64_t>(t.tableAt), 8);
    return out;
}

// Takes ints because braces would refuse to narrow a value such as 0xA2 to a signed char.
// Appending byte by byte also keeps zeros, where a C string would stop.
std::string bytes(std::initializer_list<int> list) {
    std::string s;
    for (int b : list) s += static_cast<char>(b);
    return s;
}

// GoogleTest accepts letters, digits and underscores in a parameter name, so other characters
// become underscores: "2^40" turns into "2_40". Two descriptions in one table must still differ
// after that, since test names must be unique.
std::string testName(const char* what) {
    std::string name;
    for (const char* p = what; *p; ++p) name += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
    return name;
}

struct ReadCase {
    const char* what;
    std::string data;
    Value expected;
};

// Pushes in list order, which matters because the cases compare whole trees.
Value arrayOf(std::initializer_list<Value> items) {
    Value a = Value::array();
    for (const Value& v : items) a.push(v);
    return a;
}

Value dictionaryOf(const std::string& key, Value v) {
    Value d = Value::dictionary();
    d.set(key, std::move(v));
    return d;
}

// The first byte of an object gives its kind in the high half and a size or count in the low half:
// 0xA2 is an array of two, followed by references 1 and 2. Integers of 1, 2 and 4 bytes read as
// unsigned (0xFF is 255), those of 8 bytes as signed (FF..FE is -2). A low half of 0xF puts the
// count in an integer object that follows, as in 0x5F 0x10 20. A lone surrogate becomes U+FFFD,
// and a date reads as its plain number of seconds.
const ReadCase kReadCases[] = {
    {"true and false", binary({bytes({0xA2, 1, 2}), bytes({0x09}), bytes({0x08})}), arrayOf({true, false})},
    {"integers of 1 2 4 and 8 bytes",
     binary({bytes({0xA4, 1, 2, 3, 4}), bytes({0x10, 0xFF}), bytes({0x11, 0x12, 0x34}),
             bytes({0x12, 0x80, 0, 0, 0}), bytes({0x13, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE})}),
     arrayOf({255, 0x1234, int64_t{0x80000000}, int64_t{-2}})},
    {"integer of 16 bytes keeps the low 8",
     binary({bytes({0x14, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 7})}), Value(7)},
    {"reals of 4 and 8 bytes and a date",
     binary({bytes({0xA3, 1, 2, 3}), bytes({0x22, 0x40, 0x20, 0, 0}), bytes({0x23, 0x3F, 0xF8, 0, 0, 0, 0, 0, 0}),
             bytes({0x33, 0x41, 0xB2, 0xFA, 0x60, 0xF2, 0, 0, 0})}),
     arrayOf({2.5, 1.5, 318398706.0})},
    {"data keeps its bytes", binary({bytes({0x43, 'a', 0, 'b'})}), Value(std::string("a\0b", 3))},
    {"ascii string with a long count",
     binary({bytes({0x5F, 0x10, 20}) + std::string(20, 'x')}), Value(std::string(20, 'x'))},
    {"utf-16 with a pair and a lone surrogate",
     binary({bytes({0x64, 0x00, 0xC7, 0xD8, 0x3D, 0xDE, 0x00, 0xDC, 0x00})}),
     Value("\xC3\x87\xF0\x9F\x98\x80\xEF\xBF\xBD")},
    {"unique id", binary({bytes({0x81, 0x01, 0x02})}), Value(0x102)},
    {"set reads as an array", binary({bytes({0xC1, 1}), bytes({0x10, 3})}), arrayOf({3})},
    {"dictionary with a shared key object",
     binary({bytes({0xD1, 1, 2}), bytes({0x51, 'k'}), bytes({0xD1, 1, 3}), bytes({0x10, 9})}),
     dictionaryOf("k", dictionaryOf("k", 9))},
    {"the same array used twice", binary({bytes({0xA2, 1, 1}), bytes({0xA1, 2}), bytes({0x10, 4})}),
     arrayOf({arrayOf({4}), arrayOf({4})})},
};

class BinaryPropertyListReadTest : public ::testing::TestWithParam<ReadCase> {};

TEST_P(BinaryPropertyListReadTest, ReadsTheObjectAsWritten) {
    const ReadCase& c = GetParam();
    LogCapture log;
    auto value = PropertyList::parse(c.data, "b.plist");
    // Stops here on failure, because the next line dereferences the value. The first logged line
    // explains the refusal, and the check for an empty log keeps front() off an empty list.
    ASSERT_TRUE(value) << (log.lines().empty() ? "" : log.lines().front());
    EXPECT_EQ(*value, c.expected);
}

INSTANTIATE_TEST_SUITE_P(Objects, BinaryPropertyListReadTest, ::testing::ValuesIn(kReadCases),
                         [](const auto& info) { return testName(info.param.what); });

struct MalformedCase {
    const char* what;
    std::string data;
    // Part of the expected message, matched as a substring.
    const char* logged;
};

// Arrays `levels` deep, each holding the next one twice: 2^levels values
// from a few hundred bytes.
std::string doublingArrays(int levels) {
    // Object i refers twice to object i + 1, and the last object is `true`. Two levels give A2 01
    // 01, A2 02 02, 09, which unfolds to four values. References are one byte wide, so `levels`
    // must stay below 256.
    std::vector<std::string> objects;
    for (int i = 0; i < levels; ++i) objects.push_back(bytes({0xA2, i + 1, i + 1}));
    objects.push_back(bytes({0x09}));
    return binary(objects);
}

// The one-byte object used in many cases fills byte 8 alone, so offset 2 falls in the header and
// offset 9 is already the offset table. Sizes are claimed but not supplied: 0x5F 0x10 0xFF
// announces 255 characters and brings one. Counts and offsets near the top of 64 bits check that
// adding them to a position does not wrap round and pass a bounds test.
const MalformedCase kMalformedCases[] = {
    {"another version", "bplist01" + binary({bytes({0x09})}).substr(8), "not version 00 of the binary form"},
    {"shorter than a trailer", "bplist00" + std::string(10, '\0'), "shorter than a header and a trailer"},
    {"offsets 0 bytes wide", binary({bytes({0x09})}, {.offsetSize = 0}), "offsets 0 bytes wide"},
    {"references 9 bytes wide", binary({bytes({0x09})}, {.refSize = 9}), "references 9 bytes wide"},
    {"no objects", binary({bytes({0x09})}, {.count = 0}), "no objects"},
    {"top object past the table", binary({bytes({0x09})}, {.top = 1}), "the top object is not in the table"},
    {"table past the trailer", binary({bytes({0x09})}, {.tableAt = 4000}), "the offset table starts outside the file"},
    {"table inside the header", binary({bytes({0x09})}, {.tableAt = 3}), "the offset table starts outside the file"},
    {"more offsets than the table holds", binary({bytes({0x09})}, {.count = 1000}), "more offsets than the table holds"},
    {"object in the header", binary({bytes({0x09})}, {.offsets = {2}}), "object 0 starts outside the objects"},
    {"object in the offset table", binary({bytes({0x09})}, {.offsets = {9}}), "object 0 starts outside the objects"},
    {"huge offset", binary({bytes({0x09})}, {.offsetSize = 8, .offsets = {~uint64_t{0}}}),
     "object 0 starts outside the objects"},
    {"string past the end", binary({bytes({0x5F, 0x10, 0xFF, 'a'})}), "a string or data runs past the objects"},
    {"string count past the end", binary({bytes({0x5F, 0x13, 0x7F})}), "a count runs past the objects"},
    {"huge string count", binary({bytes({0x5F, 0x13, 0x7F, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})}),
     "a string or data runs past the objects"},
    {"utf-16 string of odd bytes", binary({bytes({0x62, 0x00, 0x41, 0x00})}), "a string runs past the objects"},
    {"count that is no integer", binary({bytes({0xAF, 0x23, 0, 0, 0, 0, 0, 0, 0, 0})}), "a count is not an integer"},
    {"integer cut", binary({bytes({0x13, 0, 0})}), "an integer runs past the objects"},
    {"real cut", binary({bytes({0x23, 0, 0})}), "a real runs past the objects"},
    {"unique id cut", binary({bytes({0x87, 0})}), "a unique id runs past the objects"},
    {"real of 2 bytes", binary({bytes({0x21, 0, 0})}), "unsupported object (marker 0x21)"},
    {"null", binary({bytes({0x00})}), "unsupported object (marker 0x00)"},
    {"unknown marker", binary({bytes({0xF0})}), "unsupported object (marker 0xF0)"},
    {"dictionary counting past the end", binary({bytes({0xD3, 0, 0})}), "a container counts past the objects"},
    {"reference past the table", binary({bytes({0xA1, 5})}), "object 0 refers to object 5 of 1"},
    {"references 8 bytes wide past the table",
     binary({bytes({0xA1, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF})}, {.refSize = 8}),
     "the object table is damaged"},
    {"dictionary key not a string", binary({bytes({0xD1, 1, 1}), bytes({0x10, 5})}), "a dictionary key is not a string"},
    {"two arrays holding each other", binary({bytes({0xA1, 1}), bytes({0xA1, 0})}), "a container holds itself"},
    {"shared arrays making 2^40 values", doublingArrays(40), "more than 1048576 values"},
};

class BinaryPropertyListMalformedTest : public ::testing::TestWithParam<MalformedCase> {};

TEST_P(BinaryPropertyListMalformedTest, IsRefusedNamingTheFileAndTheFault) {
    const MalformedCase& c = GetParam();
    LogCapture log;
    EXPECT_FALSE(PropertyList::parse(c.data, "bad.plist"));
    // One fault gives one line, however deep in the objects it was found. It is an ASSERT because
    // the checks below call front().
    ASSERT_EQ(log.lines().size(), 1u);
    EXPECT_TRUE(log.contains("property list bad.plist: malformed (")) << log.lines().front();
    EXPECT_TRUE(log.contains(c.logged)) << log.lines().front();
}

INSTANTIATE_TEST_SUITE_P(Files, BinaryPropertyListMalformedTest, ::testing::ValuesIn(kMalformedCases),
                         [](const auto& info) { return testName(info.param.what); });

// Cuts a valid file at each length from one byte to one short of the whole. A cut moves the end of
// the file, so its last 32 bytes are no longer the trailer that was written.
TEST(BinaryPropertyListCutTest, EveryCutOfAWrittenListIsRefused) {
    Value tree = Value::dictionary();
    tree.set("name", "atlas \xC3\x87");
    // Mixes kinds and sizes so that cuts fall inside different objects. The 40 characters are too
    // many for a count in the marker's low half, so a separate count is written as well.
    tree.set("list", arrayOf({1, 2.5, int64_t{-7}, true, std::string(40, 'y')}));
    const std::vector<uint8_t> full = PropertyList::toBinary(tree);
    // Takes in the messages of the many refusals.
    LogCapture quiet;
    for (size_t n = 1; n < full.size(); ++n) {
        EXPECT_FALSE(PropertyList::parse(std::string(full.begin(), full.begin() + static_cast<long>(n)), "cut.plist"))
            << n << " bytes";
    }
    // The uncut bytes must still read back as the same tree, otherwise the refusals above would
    // prove nothing.
    EXPECT_EQ(PropertyList::parse(full, "whole.plist"), tree);
}

}  // namespace

/*
 * Runs parseLevelsInfo over a table of texts, comparing the entries it returns and what it logs.
 * The parser stops at the first "]", and each comma before that closes one item, keyed by its
 * position from 0. An unreadable or out-of-range item becomes 0 instead of being skipped, so the
 * levels after it keep their positions. Text after the last comma gives no entry.
 */
#include "core/bridge/LevelsInfo.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace {

using bridge::LevelsInfo;
using bridge::parseLevelsInfo;

struct LevelsCase {
    const char* text;
    LevelsInfo expected;
    const char* logged = "";  // a fragment of the log line, "" when nothing is logged
};

class LevelsInfoParse : public ::testing::TestWithParam<LevelsCase> {};

TEST_P(LevelsInfoParse, GivesOneEntryPerComma) {
    engine::LogCapture log;
    EXPECT_EQ(parseLevelsInfo(GetParam().text), GetParam().expected) << "text: " << GetParam().text;
    // Only the one fragment is looked for, so a row still passes when the parser logs further
    // lines.
    if (*GetParam().logged) {
        EXPECT_TRUE(log.contains(GetParam().logged)) << "text: " << GetParam().text;
    } else {
        // front() is evaluated only when the assertion fails, which means there is at least one
        // line to show.
        EXPECT_TRUE(log.lines().empty()) << "text: " << GetParam().text << ": " << log.lines().front();
    }
}

// In "[-7,+3,12abc,]" the negative item becomes 0, "+3" reads as 3, and "12abc" stops at the
// letter and gives 12. The upper limit is exact: 2147483647 is kept, while 2147483648 becomes 0
// and is logged.
INSTANTIATE_TEST_SUITE_P(
    Table, LevelsInfoParse,
    ::testing::Values(LevelsCase{"[4,2,]", {{0, 4}, {1, 2}}},
                      LevelsCase{"4,2,", {{0, 4}, {1, 2}}, "is not a \"[n,n,...,]\" list"},  // no brackets
                      LevelsCase{"[4,2,7]", {{0, 4}, {1, 2}}, "after the last comma"},  // not read
                      LevelsCase{"[]", {}},
                      LevelsCase{"[5]", {}, "after the last comma"},
                      LevelsCase{"", {}, "the levels info text is empty"},
                      LevelsCase{"[", {}, "\"[\" is not a \"[n,n,...,]\" list"},
                      LevelsCase{"]", {}, "\"]\" is not a \"[n,n,...,]\" list"},
                      LevelsCase{"[ 3, x,]", {{0, 3}, {1, 0}}, "item 1 is not a number"},  // atoi reading
                      LevelsCase{"[,,]", {{0, 0}, {1, 0}}, "item 0 is not a number"},     // empty items give 0
                      LevelsCase{"[-5,]", {{0, 0}}, "item 0 \"-5\" is not a count from 0 to 2147483647; read as 0"},
                      LevelsCase{"[-7,+3,12abc,]", {{0, 0}, {1, 3}, {2, 12}}, "item 0 \"-7\" is not a count"},
                      LevelsCase{"xx[1,2,]9,9,", {{0, 1}, {1, 2}}},  // cut at the first "]"
                      LevelsCase{"[1,]2,][", {{0, 1}}},
                      LevelsCase{"1,2,]", {{0, 1}, {1, 2}}, "is not a \"[n,n,...,]\" list"},
                      LevelsCase{"[1,2,", {{0, 1}, {1, 2}}, "is not a \"[n,n,...,]\" list"},  // no closing bracket
                      LevelsCase{"[2147483647,2147483648,]", {{0, 2147483647}, {1, 0}}, "item 1 \"2147483648\""},
                      LevelsCase{"[99999999999999,]", {{0, 0}}, "item 0 \"99999999999999\" is not a count"},
                      LevelsCase{"[99999999999999999999999999,]", {{0, 0}}, "is not a count"}));

TEST(LevelsInfoTest, MalformedItemsAndTrailingTextAreLogged) {
    engine::LogCapture log;
    parseLevelsInfo("[4,2,]");
    EXPECT_TRUE(log.lines().empty());

    parseLevelsInfo("[ 3, x,]");
    EXPECT_TRUE(log.contains("levels info item 1 is not a number"));

    // Drops the line from the previous parse, so the next check sees only what "[4,2,7]" logs.
    log.clear();
    parseLevelsInfo("[4,2,7]");
    EXPECT_TRUE(log.contains("after the last comma"));
}

}  // namespace

// The keyboard's text rules, by tables: masking, key letters, filler choice,
// key count and characters, the shuffle and where backspace clears.
#include "core/gameplay/MaskedAnswer.h"

#include <algorithm>
#include <string>

#include <gtest/gtest.h>

#include "engine/platform/Random.h"

namespace {

// Runs the keyboard's text rules as plain string functions, with no scene or host behind them. The
// mask rows feed two parameterized tests, one comparing with the written line and one deriving a
// stricter line from the answer itself. Backspace rows go through mask first, because the target
// is found by comparing the typed line with the masked one; the test then does the replacement
// that the returned position and length describe. The shuffle draws from the generator shared
// through engine::Random, so that test seeds it before each run.
struct MaskCase {
    const char* answer;
    const char* line;
};

const MaskCase kMaskCases[] = {
    {"THE BEATLES", "THE _______"},
    {"A CASA", "A ____"},
    {"AMOR DE LA VIDA", "____ __ LA ____"},
    {"L'AMOUR", "L'_____"},
    {"ROCK'N'ROLL", "____'_'____"},
    {"ROCK & ROLL", "____ & ____"},
    {"J.R.R. TOLKIEN", "_._._. _______"},
    {"VAMOS A LA PLAYA", "_____ A LA _____"},
    {"ELLA Y EL", "____ _ __"},
    // Words only revealed before a space; lower case never; rule order.
    {"LOS LOBOS", "LOS _____"},
    {"the end", "___ ___"},
    {"O SOL", "O ___"},
    {"D' ARTAGNAN", "D' ________"},
    {"EL", "__"},
    {"A", "_"},
    {"L'", "_'"},
    {"ANNA-MARIA", "____-_____"},
    {"", ""},
};

class MaskTable : public testing::TestWithParam<MaskCase> {};

TEST_P(MaskTable, ShowsSeparatorsAndArticles) {
    EXPECT_EQ(MaskedAnswer::mask(GetParam().answer, false), GetParam().line);
}

// The expected line is built from the answer, not from the table's line column, because with true
// as second argument the articles are hidden too: "THE BEATLES" gives "___ _______" here but "THE
// _______" in the test above.
TEST_P(MaskTable, AutoPlayKeepsOnlySeparators) {
    const std::string answer = GetParam().answer;
    std::string expected = answer;
    for (char& c : expected)
        if (!MaskedAnswer::isSeparator(c)) c = '_';
    EXPECT_EQ(MaskedAnswer::mask(answer, true), expected);
}

INSTANTIATE_TEST_SUITE_P(Answers, MaskTable, testing::ValuesIn(kMaskCases));

TEST(MaskedAnswer, KeyLettersDropEverySeparator) {
    EXPECT_EQ(MaskedAnswer::keyLetters("J.R.R. TOLKIEN"), "JRRTOLKIEN");
    EXPECT_EQ(MaskedAnswer::keyLetters("ROCK'N'ROLL"), "ROCKNROLL");
    // The ampersand stays a key letter although the mask table shows it already standing in the
    // line.
    EXPECT_EQ(MaskedAnswer::keyLetters("ROCK & ROLL"), "ROCK&ROLL");
    EXPECT_EQ(MaskedAnswer::keyLetters("ANNA-MARIA"), "ANNAMARIA");
    EXPECT_EQ(MaskedAnswer::keyLetters(" .'-"), "");
}

TEST(MaskedAnswer, FillersAreDigitsWhenTheLettersReadAsANonZeroNumber) {
    struct Case {
        const char* letters;
        bool digits;
    };
    // The letters are read as a leading number: "7UP" reads as 7 and "\t42" as 42, past the tab,
    // while "A1" and "--1" have no number at the front. A sign alone does not decide: "-3" is not
    // zero, "+0" is.
    const Case cases[] = {
        {"1984", true},   {"00", false},          {"0", false},    {"", false},
        {"7UP", true},    {"ABBA", false},        {"-3", true},    {"+0", false},
        {"007", true},    {"\t42", true},         {"A1", false},   {"--1", false},
        {"99999999999999999999999", true},  // beyond int: still not zero
    };
    for (const Case& c : cases) EXPECT_EQ(MaskedAnswer::usesDigitFillers(c.letters), c.digits) << c.letters;
}

TEST(MaskedAnswer, KeyCountGrowsInRowsOfThree) {
    // Up to 19 letters the steps leave at least five fillers: 10 letters get 15 keys and 13 get
    // 18, but 11 and 14 already open a new row. From 20 letters on the count stays at 27.
    const std::pair<size_t, int> cases[] = {{0, 15},  {5, 15},  {10, 15}, {11, 18}, {13, 18}, {14, 21},
                                            {16, 21}, {17, 24}, {19, 24}, {20, 27}, {25, 27}, {30, 27}};
    for (auto [letters, keys] : cases) EXPECT_EQ(MaskedAnswer::keyCount(letters), keys) << letters;
}

// A filler is taken from the place in the filler string that equals its key's index, so the letter
// count decides which fillers appear and not just how many.
TEST(MaskedAnswer, KeyCharactersAreTheLettersThenFillersAtTheirOwnIndex) {
    const std::string letterFillers = MaskedAnswer::kLetterFillers;
    // 5 letters: 15 keys, fillers from index 5 on.
    EXPECT_EQ(MaskedAnswer::keyCharacters("HELLO"), "HELLO" + letterFillers.substr(5, 10));
    // 11 letters: 18 keys.
    EXPECT_EQ(MaskedAnswer::keyCharacters("ABCDEFGHIJK"), "ABCDEFGHIJK" + letterFillers.substr(11, 7));
    // 25 letters: 27 keys, two fillers.
    const std::string twentyFive = "ABCDEFGHIJKLMNOPQRSTUVWXY";
    EXPECT_EQ(MaskedAnswer::keyCharacters(twentyFive), twentyFive + letterFillers.substr(25, 2));
    // 30 letters: the first 27, no filler.
    const std::string thirty = "ABCDEFGHIJKLMNOPQRSTUVWXYZABCD";
    EXPECT_EQ(MaskedAnswer::keyCharacters(thirty), thirty.substr(0, 27));
    // Digits get digit fillers; "00" reads as 0 and gets letters.
    EXPECT_EQ(MaskedAnswer::keyCharacters("1984"), "1984" + std::string(MaskedAnswer::kDigitFillers).substr(4, 11));
    EXPECT_EQ(MaskedAnswer::keyCharacters("00"), "00" + letterFillers.substr(2, 13));
}

TEST(MaskedAnswer, ShuffleKeepsTheKeysAndFollowsTheSharedGenerator) {
    // 26 letters give 27 keys, so one filler is shuffled along with them.
    const std::string keys = MaskedAnswer::keyCharacters("ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    engine::Random::seed(7);
    std::string first = keys;
    MaskedAnswer::shuffle(first);
    engine::Random::seed(7);
    std::string again = keys;
    MaskedAnswer::shuffle(again);
    EXPECT_EQ(first, again);
    // Without this check a shuffle that does nothing would pass both the repeat test and the
    // sorted comparison.
    EXPECT_NE(first, keys);
    std::string sortedKeys = keys, sortedShuffled = first;
    std::sort(sortedKeys.begin(), sortedKeys.end());
    std::sort(sortedShuffled.begin(), sortedShuffled.end());
    EXPECT_EQ(sortedShuffled, sortedKeys);

    // The same draws as a hand-written Fisher-Yates on the generator.
    engine::Random::seed(7);
    std::string reference = keys;
    // The swap index runs from 0 to i inclusive, so a character may stay where it is, and 27 keys
    // take 26 draws. An added, dropped or reordered draw in the shuffle would break the equality
    // below.
    for (int i = static_cast<int>(reference.size()) - 1; i >= 1; --i) {
        std::uniform_int_distribution<int> pick(0, i);
        std::swap(reference[static_cast<size_t>(i)], reference[static_cast<size_t>(pick(engine::Random::generator()))]);
    }
    EXPECT_EQ(first, reference);
}

TEST(MaskedAnswer, StarKeyIsNamedCedilla) {
    // The expected name is the two UTF-8 bytes of Ç, so one '*' of the answer takes two bytes in
    // the typed line.
    EXPECT_EQ(MaskedAnswer::keyName('*'), "\xC3\x87");
    EXPECT_EQ(MaskedAnswer::keyName('A'), "A");
    EXPECT_EQ(MaskedAnswer::keyName('&'), "&");
}

struct BackspaceCase {
    const char* answer;
    const char* line;     // the answer line now
    const char* cleared;  // the line after backspace; null: nothing to clear
};

// Revealed words and separators are stepped over: in "J.R.R. _______" the last typed character is
// the third R, before the dot and the space. The literal "\xC3\x87" "A" is split because A is a
// hex digit and would otherwise be read into the escape.
const BackspaceCase kBackspaceCases[] = {
    {"THE BEATLES", "THE B______", "THE _______"},
    {"THE BEATLES", "THE _______", nullptr},
    {"VAMOS A LA PLAYA", "VAMOS A LA P____", "VAMOS A LA _____"},
    {"L'AMOUR", "L'A____", "L'_____"},
    {"ROCK & ROLL", "ROCK & R___", "ROCK & ____"},
    {"J.R.R. TOLKIEN", "J.R.R. _______", "J.R._. _______"},
    {"ROCK'N'ROLL", "ROCK'N'R___", "ROCK'N'____"},
    {"ROCK'N'ROLL", "ROCK'_'____", "ROC_'_'____"},
    {"*A", "\xC3\x87_", "__"},
    {"*A", "\xC3\x87" "A", "\xC3\x87_"},
    {"A*B", "A\xC3\x87_", "A__"},
    {"ANNA", "ANNA", "ANN_"},
    {"ANNA", "____", nullptr},
};

class BackspaceTable : public testing::TestWithParam<BackspaceCase> {};

TEST_P(BackspaceTable, ClearsTheLastTypedCharacter) {
    const BackspaceCase& c = GetParam();
    const std::string masked = MaskedAnswer::mask(c.answer, false);
    std::string line = c.line;
    MaskedAnswer::Cleared cleared;
    const bool found = MaskedAnswer::backspaceTarget(line, masked, cleared);
    // Stops here on a mismatch, since the lines below need both a filled target and a non-null
    // expected line.
    ASSERT_EQ(found, c.cleared != nullptr);
    if (!found) return;
    // One underscore replaces the whole character: a cedilla at position 0 with length 2 turns
    // "\xC3\x87_" into "__".
    line.replace(cleared.position, cleared.length, 1, '_');
    EXPECT_EQ(line, c.cleared);
}

INSTANTIATE_TEST_SUITE_P(Lines, BackspaceTable, testing::ValuesIn(kBackspaceCases));

TEST(MaskedAnswer, BackspaceRefusesALineThatDoesNotFollowTheMaskedAnswer) {
    MaskedAnswer::Cleared cleared;
    // The three refusals are a revealed letter that differs, a line shorter than the mask and an
    // empty line.
    EXPECT_FALSE(MaskedAnswer::backspaceTarget("XHE B______", "THE _______", cleared));
    EXPECT_FALSE(MaskedAnswer::backspaceTarget("THE B", "THE _______", cleared));
    EXPECT_FALSE(MaskedAnswer::backspaceTarget("", "THE _______", cleared));
}

}  // namespace

// Numbers in the player's language: decimal sign and percent sign.
#include "core/lang/NumberFormat.h"

#include <gtest/gtest.h>

namespace {

// Checks number and percent formatting by comparing the formatted text with literals for a handful
// of language codes.
TEST(NumberFormatTest, DecimalsAndPercentagesFollowTheLanguage) {
    struct Case {
        const char* language;
        const char* price;    // 0.99 with two decimals
        const char* percent;  // 80
    };
    for (const Case& c : {Case{"en", "0.99", "80%"}, Case{"es", "0,99", "80 %"}, Case{"pt", "0,99", "80 %"},
                          Case{"fr", "0,99", "80 %"}, Case{"it", "0,99", "80 %"}}) {
        EXPECT_EQ(numberformat::decimal(0.99, 2, c.language), c.price) << c.language;
        EXPECT_EQ(numberformat::percent(80, c.language), c.percent) << c.language;
    }
}

TEST(NumberFormatTest, WholeNumbersAndOddInputKeepTheirDigits) {
    EXPECT_EQ(numberformat::decimal(12.5, 0, "pt"), "12");  // rounds half to even, as printf does
    // Lies exactly halfway between -3.2 and -3.3, so the even digit 2 wins.
    EXPECT_EQ(numberformat::decimal(-3.25, 1, "es"), "-3,2");
    // A negative count of decimals acts like zero: 1.5 rounds to the even 2.
    EXPECT_EQ(numberformat::decimal(1.5, -1, "en"), "2");
    EXPECT_EQ(numberformat::percent(715827882, "es"), "715827882 %");
    EXPECT_EQ(numberformat::percent(0, ""), "0%");
    // A code longer than two letters still gets the spaced Portuguese form.
    EXPECT_EQ(numberformat::percent(100, "ptBR"), "100 %");
}

}  // namespace

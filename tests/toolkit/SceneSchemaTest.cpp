/*
 * Checks which attributes the schema reports as unknown and which known name it offers for a
 * misspelt one. The first test compiles XML snippets and hands their root to the schema, while the
 * second passes a plain word list and needs no XML.
 */
#include "toolkit/SceneSchema.h"

#include <gtest/gtest.h>

#include "toolkit/SceneElement.h"
#include "toolkit/SceneTemplate.h"
#include "toolkit/XmlProblem.h"

namespace {

using toolkit::SceneSchema;

std::vector<std::string> unknownIn(const char* xml) {
    toolkit::XmlProblem problem;
    // A failed compile also returns an empty list, so the EXPECT_TRUE below is what keeps it from
    // passing as "no unknown attributes".
    auto compiled = toolkit::SceneTemplate::compile(xml, problem);
    EXPECT_TRUE(compiled) << problem.message;
    return compiled ? SceneSchema::instance().unknownAttributes(compiled->root()) : std::vector<std::string>();
}

TEST(SceneSchemaTest, NodeTypesTakeTheCommonAttributesAndTheirOwn) {
    EXPECT_TRUE(unknownIn("<sprite name='a' position='1,2' image='x.png' flipx='true' visible='false'/>").empty());
    EXPECT_TRUE(unknownIn("<menuitem normal='a' callback='cb' text='t' bmfont='f' size='1,1'/>").empty());
    // A step takes only its own: "position" is not one of them.
    EXPECT_EQ(unknownIn("<show node='a' position='1,2'/>"),
              std::vector<std::string>{"<show>: unknown attribute 'position' ignored"});
    // An element the schema does not know, and a custom element, are not its business.
    EXPECT_TRUE(unknownIn("<gadget anything='1'/>").empty());
    // Declared with an empty list, yet 'anything' goes unreported below: the Custom kind exempts
    // it.
    SceneSchema::instance().declare("gizmo", {}, SceneSchema::Kind::Custom);
    EXPECT_TRUE(unknownIn("<gizmo anything='1'/>").empty());
}

TEST(SceneSchemaTest, SuggestsOnlyLikelyMisspellings) {
    const std::vector<std::string> names = {"position", "color", "opacity", "x", "z", "scale", "scalex"};
    struct Case {
        const char* word;
        const char* expected;
    };
    // "scalexx" is one letter from "scalex" and two from "scale", so the nearer wins. "y" is one
    // letter from "x" and "z" but gets nothing, as does "pos", a mere prefix of "position".
    const Case cases[] = {
        {"positon", "position"}, {"postiion", "position"}, {"colour", "color"}, {"Color", "color"},
        {"opactiy", "opacity"},  {"scalexx", "scalex"},      {"y", ""},           {"zebra", ""},
        {"pos", ""},             {"colossus", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(SceneSchema::closest(c.word, names), c.expected) << c.word;
    EXPECT_EQ(SceneSchema::didYouMean("colour", names), " (did you mean 'color'?)");
    EXPECT_EQ(SceneSchema::didYouMean("zebra", names), "");
}

}  // namespace

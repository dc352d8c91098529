// The compiled form of a scene file against the parser's own tree: the same
// elements in the same order, the same attributes (order and repeated names
// as written), offsets, lines and text; and the odd texts a file may hold.
#include "toolkit/SceneTemplate.h"

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <algorithm>
#include <string>
#include <vector>

#include "toolkit/SceneElement.h"
#include "toolkit/XmlProblem.h"

namespace {

using toolkit::SceneAttribute;
using toolkit::SceneElement;
using toolkit::SceneTemplate;

std::unique_ptr<SceneTemplate> compiled(const std::string& text) {
    toolkit::XmlProblem problem;
    auto t = SceneTemplate::compile(text, problem);
    EXPECT_TRUE(t) << problem.message << " in " << text;
    return t;
}

int lineOf(const std::string& text, ptrdiff_t offset) {
    return 1 + static_cast<int>(std::count(text.begin(), text.begin() + offset, '\n'));
}

// Walks the parser's tree and the template side by side.
void expectSameAs(const pugi::xml_node& expected, const SceneElement& got, const std::string& text) {
    ASSERT_TRUE(got);
    EXPECT_STREQ(got.name(), expected.name());
    EXPECT_EQ(got.nameView(), std::string_view(expected.name()));
    EXPECT_EQ(got.offset(), expected.offset_debug()) << expected.name();
    EXPECT_EQ(got.line(), lineOf(text, expected.offset_debug())) << expected.name();
    EXPECT_STREQ(got.text(), expected.text().get()) << expected.name();
    std::vector<std::pair<std::string, std::string>> want, have;
    for (const pugi::xml_attribute& a : expected.attributes()) want.emplace_back(a.name(), a.value());
    for (const SceneAttribute& a : got.attributes()) have.emplace_back(a.name(), a.value());
    EXPECT_EQ(have, want) << expected.name();
    have.clear();
    for (SceneAttribute a = got.firstAttribute(); a; a = a.next()) have.emplace_back(a.name(), a.value());
    EXPECT_EQ(have, want) << expected.name() << " walked with next()";
    for (const pugi::xml_attribute& a : expected.attributes())  // a look-up by name gives the first
        EXPECT_STREQ(got.attribute(a.name()).value(), expected.attribute(a.name()).value());
    SceneElement child = got.firstChild();
    for (const pugi::xml_node& e : expected.children()) {
        if (e.type() != pugi::node_element) continue;
        expectSameAs(e, child, text);
        child = child.nextSibling();
    }
    EXPECT_FALSE(child) << "more children than " << expected.name() << " has";
}

TEST(SceneTemplateTest, HoldsWhatTheParserReads) {
    const char* const texts[] = {
        // nesting, siblings, attributes on several lines, a comment in between
        "<scene>\n  <node name=\"a\">\n    <sprite image=\"x.png\"\n            position=\"1,2\"/>\n"
        "  </node>\n  <!-- <skipped/> -->\n  <label text=\"t\"/>\n</scene>\n",
        // a repeated attribute is kept twice, in order; the look-up gives the first
        "<scene><node a=\"1\" b=\"2\" a=\"3\"/></scene>",
        // entities, character references and CDATA, in text and in values
        "<scene><t v=\"a&lt;b&#65;&amp;\">x &amp; y</t><c><![CDATA[<raw> & ]]></c></scene>",
        // a line break inside a value reads as a space, but still counts as a line
        "<scene><a v=\"one\ntwo\"/>\n<b/>\n</scene>",
        // Windows line ends; whitespace-only text is no text, later text counts
        "<scene>\r\n  <a>  <b/>tail</a>\r\n  <c>   </c>\r\n</scene>\r\n",
        // a byte-order mark, a declaration and a processing instruction
        "\xEF\xBB\xBF<?xml version=\"1.0\"?>\n<?tool x?>\n<scene k='single quotes'/>",
        // an element written empty and one closed at once
        "<scene><a></a><b/><c v=\"\"/></scene>",
    };
    for (const char* text : texts) {
        SCOPED_TRACE(text);
        pugi::xml_document doc;
        ASSERT_TRUE(doc.load_string(text));
        auto t = compiled(text);
        ASSERT_TRUE(t);
        expectSameAs(doc.document_element(), t->root(), text);
    }
}

TEST(SceneTemplateTest, RecordsAreFlatAndInDocumentOrder) {
    const std::string text = "<scene>\n<a x=\"1\" y=\"2\">\n<b/>\n<c z=\"3\"><d/></c>\n</a>\n<e/>\n</scene>";
    auto t = compiled(text);
    ASSERT_TRUE(t);
    std::vector<std::string> tags;
    for (const SceneTemplate::Element& e : t->elements()) tags.emplace_back(e.tag);
    EXPECT_EQ(tags, (std::vector<std::string>{"scene", "a", "b", "c", "d", "e"}));
    struct Case {
        const char* tag;
        uint32_t firstChild, nextSibling, end, firstAttribute, attributeCount;
        int line;
    };
    const uint32_t none = SceneTemplate::kNone;
    const Case cases[] = {
        {"scene", 1, none, 6, 0, 0, 1}, {"a", 2, 5, 5, 0, 2, 2}, {"b", none, 3, 3, 2, 0, 3},
        {"c", 4, none, 5, 2, 1, 4},     {"d", none, none, 5, 3, 0, 4}, {"e", none, none, 6, 3, 0, 6},
    };
    ASSERT_EQ(t->elements().size(), std::size(cases));
    for (size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        const SceneTemplate::Element& e = t->elements()[i];
        SCOPED_TRACE(c.tag);
        EXPECT_EQ(e.firstChild, c.firstChild);
        EXPECT_EQ(e.nextSibling, c.nextSibling);
        EXPECT_EQ(e.end, c.end);
        EXPECT_EQ(e.firstAttribute, c.firstAttribute);
        EXPECT_EQ(e.attributeCount, c.attributeCount);
        EXPECT_EQ(e.line, c.line);
        EXPECT_EQ(text.substr(e.offset, e.tag.size()), c.tag);
        EXPECT_EQ(text[e.offset - 1], '<');
    }
    // The child look-up and the handle of one element.
    const SceneElement a = t->root().child("a");
    EXPECT_EQ(a.index(), 1u);
    EXPECT_EQ(a.child("c").firstChild().nameView(), "d");
    EXPECT_FALSE(a.child("d"));  // a grandchild is no child
    EXPECT_STREQ(a.attribute("y").value(), "2");
    EXPECT_FALSE(a.attribute("z"));
    EXPECT_EQ(a.subtreeEnd(), 5u);
}

TEST(SceneTemplateTest, TheNamesAndValuesOutliveTheTextTheyCameFrom) {
    std::unique_ptr<SceneTemplate> t;
    {
        std::string text = "<scene><node name=\"kept\">its text</node></scene>";
        t = compiled(text);
        std::fill(text.begin(), text.end(), 'x');
    }
    ASSERT_TRUE(t);
    const SceneElement node = t->root().firstChild();
    EXPECT_STREQ(node.name(), "node");
    EXPECT_STREQ(node.attribute("name").value(), "kept");
    EXPECT_STREQ(node.text(), "its text");
    EXPECT_GT(t->memoryUsed(), 0u);
}

TEST(SceneTemplateTest, OddTextsFailWithTheParsersPlaceOrCompileToLittle) {
    struct Bad {
        const char* text;
        int line;
    };
    const Bad bad[] = {
        {"", 1}, {"   \n  ", 2}, {"<!-- only a comment -->", 1}, {"<scene>\n<a>\n</scene>", 2},
        {"<scene>\n\n<a b=1/></scene>", 3}, {"<scene", 1},
    };
    for (const Bad& b : bad) {
        toolkit::XmlProblem problem;
        EXPECT_FALSE(SceneTemplate::compile(b.text, problem)) << b.text;
        EXPECT_EQ(problem.line, b.line) << b.text;
        EXPECT_FALSE(problem.message.empty()) << b.text;
    }
    // Two top-level elements: the first is the root, the second its sibling.
    auto two = compiled("<scene/><other/>");
    ASSERT_TRUE(two);
    EXPECT_EQ(two->root().nameView(), "scene");
    EXPECT_EQ(two->root().nextSibling().nameView(), "other");
    EXPECT_EQ(two->root().subtreeEnd(), 1u);

    // A null element reads as nothing.
    const SceneElement none;
    EXPECT_STREQ(none.name(), "");
    EXPECT_STREQ(none.text(), "");
    EXPECT_EQ(none.offset(), -1);
    EXPECT_EQ(none.line(), 0);
    EXPECT_FALSE(none.firstChild());
    EXPECT_FALSE(none.attribute("x"));
    EXPECT_STREQ(none.attribute("x").value(), "");
    EXPECT_TRUE(none.attributes().empty());
    EXPECT_EQ(none.children().begin(), none.children().end());
}

TEST(SceneTemplateTest, DeepNestingCompilesWithoutRecursion) {
    const int depth = 100000;
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<n>\n";
    for (int i = 0; i < depth; ++i) text += "</n>";
    auto t = compiled(text);
    ASSERT_TRUE(t);
    ASSERT_EQ(t->elements().size(), static_cast<size_t>(depth));
    const SceneTemplate::Element& innermost = t->elements().back();
    EXPECT_EQ(innermost.line, depth);
    EXPECT_EQ(innermost.end, static_cast<uint32_t>(depth));
    EXPECT_EQ(t->elements()[1].firstChild, 2u);
    EXPECT_EQ(t->root().subtreeEnd(), static_cast<uint32_t>(depth));
}

}  // namespace

#pragma once
// One parsed scene file in the compact form every build reads: its elements
// in one flat vector in document order, their attributes in another, and the
// strings (names, values, text) in a buffer of the template's own. The text is
// parsed in place in that buffer and the parse tree is walked once into the
// records, then dropped; building a screen again reads only the records.
//
// Only elements are kept: comments and processing instructions are not part
// of a parse, and an element's text is that of its first text or CDATA child
// (entities decoded, whitespace-only text dropped).
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace toolkit {

class SceneElement;
struct XmlProblem;

class SceneTemplate {
public:
    static constexpr uint32_t kNone = UINT32_MAX;

    struct Attribute {
        std::string_view name;   // both end in a zero byte in the buffer
        std::string_view value;
    };
    struct Element {
        std::string_view tag;
        std::string_view text;              // null (not even "") when it has none
        uint32_t firstAttribute = 0;        // index into attributes()
        uint32_t attributeCount = 0;
        uint32_t firstChild = kNone;        // element indices
        uint32_t nextSibling = kNone;
        uint32_t end = 0;                   // one past its last descendant
        uint32_t offset = 0;                // byte offset of its name in the text
        int line = 1;                       // 1-based
    };

    // Parses `text` (a copy is kept) and compiles it. Null after a parse error
    // (a text without any element is one), described in `problem`.
    static std::unique_ptr<SceneTemplate> compile(const std::string& text, XmlProblem& problem);

    SceneTemplate(const SceneTemplate&) = delete;
    SceneTemplate& operator=(const SceneTemplate&) = delete;

    const std::vector<Element>& elements() const { return elements_; }
    const std::vector<Attribute>& attributes() const { return attributes_; }
    // The first top-level element (a null element when there is none).
    SceneElement root() const;
    SceneElement element(uint32_t index) const;
    // The bytes kept: buffer and records.
    size_t memoryUsed() const;

private:
    SceneTemplate() = default;

    std::unique_ptr<char[]> buffer_;  // the text, parsed in place: every view points here
    std::vector<Element> elements_;
    std::vector<Attribute> attributes_;
    size_t size_ = 0;
};

}  // namespace toolkit

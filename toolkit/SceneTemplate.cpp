/*
 * Compiles the text of a scene file into two flat arrays, elements and attributes, and drops the
 * parse tree. The text is copied into a buffer that pugixml parses in place, so tags, values and
 * texts are views into that buffer and are valid only while the template keeps it. Elements are
 * stored in document order and linked by index, which lets a reader walk children or skip a whole
 * subtree.
 */
#include "toolkit/SceneTemplate.h"

#include <cstring>

#include <pugixml.hpp>

#include "toolkit/SceneElement.h"
#include "toolkit/XmlProblem.h"

namespace toolkit {

namespace {

std::string_view view(const char* s) { return {s, std::strlen(s)}; }

int newlines(const char* from, const char* to) {
    int count = 0;
    while ((from = static_cast<const char*>(std::memchr(from, '\n', static_cast<size_t>(to - from)))) != nullptr) {
        ++count;
        ++from;
    }
    return count;
}

}  // namespace

std::unique_ptr<SceneTemplate> SceneTemplate::compile(const std::string& text, XmlProblem& problem) {
    // Offsets and indexes are stored in 32 bits with kNone meaning "no element", so every real
    // value has to stay below it.
    if (text.size() >= kNone) {
        problem = {1, "the file is larger than 4 GiB"};
        return nullptr;
    }
    std::unique_ptr<SceneTemplate> t(new SceneTemplate());
    t->size_ = text.size();
    t->buffer_.reset(new char[text.size() + 1]);
    char* const base = t->buffer_.get();
    std::memcpy(base, text.data(), text.size());
    base[text.size()] = '\0';

    pugi::xml_document doc;
    const pugi::xml_parse_result result =
        doc.load_buffer_inplace(base, text.size(), pugi::parse_default, pugi::encoding_utf8);
    if (!result) {
        // Described from `text`, because the parser has already rewritten the buffer.
        problem = describeXmlProblem(text, result);
        return nullptr;
    }

    // Room for the records of a file as ours are written (an element in 45
    // bytes or more, an attribute in some 30), so they seldom grow.
    t->elements_.reserve(text.size() / 40 + 4);
    t->attributes_.reserve(text.size() / 24 + 4);

    std::vector<Element>& elements = t->elements_;
    std::vector<uint32_t> open;       // the elements around the current node, outermost first
    std::vector<uint32_t> lastChild;  // for each of them, its last child so far
    uint32_t lastTop = kNone;
    const char* const original = text.data();
    size_t counted = 0;  // lines are counted in the original text (the parse rewrote the buffer) up to here
    int line = 1;

    auto close = [&] {
        // `end` is the index just past the last descendant. For <a><b/><c/></a>, a is 0 with end
        // 3, b is 1 with end 2, and c is 2 with end 3.
        elements[open.back()].end = static_cast<uint32_t>(elements.size());
        open.pop_back();
        lastChild.pop_back();
    };

    // A walk in document order without recursion: parse trees may be deep.
    int depth = 0;
    pugi::xml_node n = doc.first_child();
    while (n) {
        while (open.size() > static_cast<size_t>(depth)) close();
        const pugi::xml_node_type type = n.type();
        if (type == pugi::node_element) {
            const auto index = static_cast<uint32_t>(elements.size());
            Element e;
            e.tag = view(n.name());
            const auto offset = static_cast<size_t>(n.name() - base);
            e.offset = static_cast<uint32_t>(offset);
            // Only the stretch since the previous element is counted, so the whole file is scanned
            // for newlines at most once.
            line += newlines(original + counted, original + offset);
            counted = offset;
            e.line = line;
            e.firstAttribute = static_cast<uint32_t>(t->attributes_.size());
            for (pugi::xml_attribute a = n.first_attribute(); a; a = a.next_attribute())
                t->attributes_.push_back({view(a.name()), view(a.value())});
            e.attributeCount = static_cast<uint32_t>(t->attributes_.size()) - e.firstAttribute;
            if (open.empty()) {
                if (lastTop != kNone) elements[lastTop].nextSibling = index;
                lastTop = index;
            } else {
                if (lastChild.back() == kNone)
                    elements[open.back()].firstChild = index;
                else
                    elements[lastChild.back()].nextSibling = index;
                lastChild.back() = index;
            }
            elements.push_back(e);
            open.push_back(index);
            lastChild.push_back(kNone);
            if (pugi::xml_node first = n.first_child()) {
                n = first;
                ++depth;
                continue;
            }
        } else if ((type == pugi::node_pcdata || type == pugi::node_cdata) && !open.empty()) {
            Element& parent = elements[open.back()];
            // Only the first piece of text is kept; a view that was never set has a null data
            // pointer, which tells it from an empty text.
            if (!parent.text.data()) parent.text = view(n.value());
        }
        // Climbs until some ancestor has a next sibling. Leaving the top level takes depth below
        // 0, and the null node then ends the walk.
        while (n && !n.next_sibling()) {
            n = n.parent();
            if (--depth < 0) n = pugi::xml_node();
        }
        if (n) n = n.next_sibling();
    }
    while (!open.empty()) close();
    return t;
}

size_t SceneTemplate::memoryUsed() const {
    // Counts reserved capacity, not just the records in use; the added 1 is the buffer's closing
    // zero byte.
    return sizeof(*this) + size_ + 1 + elements_.capacity() * sizeof(Element) +
           attributes_.capacity() * sizeof(Attribute);
}

}  // namespace toolkit

#pragma once
// Reading one element of a compiled scene file: a small value (the template
// and an index) to pass around and copy freely while the template lives. A
// default-made element is null: its name and text are "", it has no
// attributes or children, its offset is -1 and its line 0.
//
//   for (const SceneElement& child : element.children()) ...   // elements only
//   SceneAttribute a = element.attribute("name");              // the first of that name
//   if (a) use(a.value());
//
// Names, values and text are zero-terminated and live in the template.
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "toolkit/SceneTemplate.h"

namespace toolkit {

class SceneAttribute {
public:
    SceneAttribute() = default;
    SceneAttribute(const SceneTemplate::Attribute* at, const SceneTemplate::Attribute* end) : at_(at), end_(end) {}

    bool empty() const { return at_ == nullptr; }
    explicit operator bool() const { return at_ != nullptr; }
    const char* name() const { return at_ ? at_->name.data() : ""; }
    const char* value() const { return at_ ? at_->value.data() : ""; }
    std::string_view nameView() const { return at_ ? at_->name : std::string_view(); }
    std::string_view valueView() const { return at_ ? at_->value : std::string_view(); }
    // The element's next attribute in document order (null after the last).
    SceneAttribute next() const { return at_ && at_ + 1 != end_ ? SceneAttribute(at_ + 1, end_) : SceneAttribute(); }

    bool operator==(const SceneAttribute& other) const { return at_ == other.at_; }

private:
    const SceneTemplate::Attribute* at_ = nullptr;
    const SceneTemplate::Attribute* end_ = nullptr;
};

class SceneElement {
public:
    SceneElement() = default;
    SceneElement(const SceneTemplate* owner, uint32_t index) : owner_(owner), index_(index) {}

    bool empty() const { return owner_ == nullptr; }
    explicit operator bool() const { return owner_ != nullptr; }
    bool operator==(const SceneElement& other) const { return owner_ == other.owner_ && index_ == other.index_; }

    const char* name() const { return owner_ ? record().tag.data() : ""; }
    std::string_view nameView() const { return owner_ ? record().tag : std::string_view(); }
    // Its first text or CDATA child, entities decoded; "" when none.
    const char* text() const { return owner_ && record().text.data() ? record().text.data() : ""; }
    bool hasText() const { return owner_ && record().text.data(); }
    ptrdiff_t offset() const { return owner_ ? static_cast<ptrdiff_t>(record().offset) : -1; }
    int line() const { return owner_ ? record().line : 0; }
    uint32_t index() const { return index_; }
    const SceneTemplate* owner() const { return owner_; }

    // --- attributes, in document order, repeated names as written ---
    class Attributes {
    public:
        class iterator {
        public:
            iterator(const SceneTemplate::Attribute* at, const SceneTemplate::Attribute* end) : at_(at), end_(end) {}
            SceneAttribute operator*() const { return SceneAttribute(at_, end_); }
            iterator& operator++() { ++at_; return *this; }
            bool operator!=(const iterator& other) const { return at_ != other.at_; }
            bool operator==(const iterator& other) const { return at_ == other.at_; }

        private:
            const SceneTemplate::Attribute* at_;
            const SceneTemplate::Attribute* end_;
        };
        Attributes(const SceneTemplate::Attribute* begin, const SceneTemplate::Attribute* end)
            : begin_(begin), end_(end) {}
        iterator begin() const { return {begin_, end_}; }
        iterator end() const { return {end_, end_}; }
        size_t size() const { return static_cast<size_t>(end_ - begin_); }
        bool empty() const { return begin_ == end_; }

    private:
        const SceneTemplate::Attribute* begin_;
        const SceneTemplate::Attribute* end_;
    };
    Attributes attributes() const {
        if (!owner_) return {nullptr, nullptr};
        const SceneTemplate::Attribute* first = owner_->attributes().data() + record().firstAttribute;
        return {first, first + record().attributeCount};
    }
    SceneAttribute firstAttribute() const {
        const Attributes all = attributes();
        return all.empty() ? SceneAttribute() : *all.begin();
    }
    // The first attribute of that name (null when it has none).
    SceneAttribute attribute(std::string_view name) const {
        const Attributes all = attributes();
        for (auto it = all.begin(); it != all.end(); ++it)
            if ((*it).nameView() == name) return *it;
        return SceneAttribute();
    }

    // --- child elements, in document order ---
    class Children {
    public:
        class iterator {
        public:
            iterator(const SceneTemplate* owner, uint32_t index) : owner_(owner), index_(index) {}
            SceneElement operator*() const { return SceneElement(owner_, index_); }
            iterator& operator++() {
                index_ = owner_->elements()[index_].nextSibling;
                return *this;
            }
            bool operator!=(const iterator& other) const { return index_ != other.index_; }
            bool operator==(const iterator& other) const { return index_ == other.index_; }

        private:
            const SceneTemplate* owner_;
            uint32_t index_;
        };
        Children(const SceneTemplate* owner, uint32_t first) : owner_(owner), first_(first) {}
        iterator begin() const { return {owner_, first_}; }
        iterator end() const { return {owner_, SceneTemplate::kNone}; }

    private:
        const SceneTemplate* owner_;
        uint32_t first_;
    };
    Children children() const { return {owner_, owner_ ? record().firstChild : SceneTemplate::kNone}; }
    SceneElement firstChild() const { return at(owner_ ? record().firstChild : SceneTemplate::kNone); }
    SceneElement nextSibling() const { return at(owner_ ? record().nextSibling : SceneTemplate::kNone); }
    // The first child element of that name (null when none).
    SceneElement child(std::string_view name) const {
        for (SceneElement c = firstChild(); c; c = c.nextSibling())
            if (c.nameView() == name) return c;
        return SceneElement();
    }
    // Index one past its last descendant: its subtree is [index(), subtreeEnd()).
    uint32_t subtreeEnd() const { return owner_ ? record().end : index_; }

private:
    const SceneTemplate::Element& record() const { return owner_->elements()[index_]; }
    SceneElement at(uint32_t index) const { return index == SceneTemplate::kNone ? SceneElement() : SceneElement(owner_, index); }

    const SceneTemplate* owner_ = nullptr;
    uint32_t index_ = 0;
};

inline SceneElement SceneTemplate::root() const { return elements_.empty() ? SceneElement() : SceneElement(this, 0); }
inline SceneElement SceneTemplate::element(uint32_t index) const {
    return index < elements_.size() ? SceneElement(this, index) : SceneElement();
}

}  // namespace toolkit

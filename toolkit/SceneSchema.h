#pragma once
// The elements and attributes scene files may use: the node types (each with
// the attributes every node takes plus its own), the parts of <events>,
// <actions>, drawing shapes and <include>, and whatever other parts of the
// game declare (effects, custom elements read by a screen). The loader asks it
// about every element it builds, so a misspelt attribute ("positon") is
// logged with a "did you mean" instead of being silently ignored; the content
// checker (tools/checker) asks it too.
#include <map>
#include <set>
#include <string_view>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "toolkit/SceneElement.h"

namespace toolkit {

class SceneFile;

class SceneSchema {
public:
    enum class Kind {
        Node,    // a node type: the common attributes and its own
        Part,    // a step, an action, a shape, an effect, <include>, <scene>...
        Custom,  // handed to a screen's onCustomEntity; its children are the screen's too
    };
    struct Element {
        Kind kind = Kind::Part;
        std::set<std::string, std::less<>> attributes;  // its own, without the common ones
        // Every name it takes (its own, and the common ones for a node type),
        // hashed: the loader checks every attribute of every element it builds.
        std::unordered_set<std::string_view> takes;
    };

    static SceneSchema& instance();
    SceneSchema(const SceneSchema&) = delete;
    SceneSchema& operator=(const SceneSchema&) = delete;

    // Adds an element, or more attributes to one already declared (the same
    // name may serve in two places: <sound> is a step and an action).
    void declare(const std::string& element, const std::vector<std::string>& attributes, Kind kind = Kind::Part);
    // Null for an element nobody declared.
    // Lookups take views, so checking an element's attributes makes no strings.
    const Element* find(std::string_view element) const;
    const std::set<std::string, std::less<>>& commonAttributes() const { return common_; }
    std::vector<std::string> elementNames() const;
    bool takes(std::string_view element, std::string_view attribute) const;

    // One message per attribute `element` does not take, e.g.
    //   "<sprite>: unknown attribute 'positon' ignored (did you mean 'position'?)".
    // Nothing for an element the schema does not know (it is reported as such elsewhere).
    std::vector<std::string> unknownAttributes(const SceneElement& element) const;
    // The loader's one call per element: logs each of those as "file:line: message".
    void reportUnknownAttributes(const SceneElement& element, const SceneFile& file) const;

    // The candidate nearest to `word` when it is a likely misspelling of it
    // (a few letters added, left out, changed or swapped); "" otherwise.
    static std::string closest(const std::string& word, const std::vector<std::string>& candidates);
    // " (did you mean 'x'?)" or "".
    static std::string didYouMean(const std::string& word, const std::vector<std::string>& candidates);

private:
    SceneSchema();
    std::set<std::string, std::less<>> common_;
    std::map<std::string, Element, std::less<>> elements_;
    // The same, hashed: the loader asks for every element it builds (views of the map's keys).
    std::unordered_map<std::string_view, const Element*> byName_;
};

}  // namespace toolkit

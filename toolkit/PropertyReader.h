#pragma once
// Typed reading of one scene-file element's attributes. Every value that
// contains "#" passes through the text hook first. A missing attribute gives
// the default; a value that does not parse is logged ("file:line: ...") and
// gives the default too.
//
// The element's attributes are one flat range of the compiled file, each name
// with its length: a look-up by name compares lengths and reads a name whole
// only where they match.
#include <cstdint>
#include <string>
#include <string_view>

#include "toolkit/SceneElement.h"

#include "engine/math/Color.h"
#include "engine/math/Size.h"
#include "engine/math/Vec2.h"

namespace engine {
class Node;
}

namespace toolkit {

class SceneFile;

class PropertyReader {
public:
    PropertyReader(const SceneElement& element, const SceneFile& file);

    const SceneElement& element() const { return element_; }
    const SceneFile& file() const { return file_; }
    bool has(std::string_view name) const { return !attribute(name).empty(); }
    // The element's first attribute of that name (null when it has none).
    SceneAttribute attribute(std::string_view name) const;

    // Text after the text hook.
    std::string text(std::string_view name, const std::string& fallback = "") const;
    // Text after the text hook and macro expansion: for asset paths.
    std::string path(std::string_view name, const std::string& fallback = "") const;
    float number(std::string_view name, float fallback) const;
    int integer(std::string_view name, int fallback) const;
    bool boolean(std::string_view name, bool fallback) const;
    // "a,b" (spaces allowed).
    engine::Vec2 pair(std::string_view name, engine::Vec2 fallback) const;
    engine::Size size(std::string_view name, engine::Size fallback) const;
    // "x,y", or a point in fractions of a reference box plus an optional offset:
    //   "frame:FXxFY"   the visible frame (origin included)
    //   "design:FXxFY"  the design resolution
    //   "parent:FXxFY"  the content size of `parent`
    // each optionally followed by "+DX,DY", e.g. "frame:0.5x1+0,-40".
    engine::Vec2 point(std::string_view name, engine::Vec2 fallback, const engine::Node* parent) const;
    // "r,g,b" and "r,g,b,a", 0..255 each.
    engine::Color3B color3(std::string_view name, engine::Color3B fallback) const;
    engine::Color4B color4(std::string_view name, engine::Color4B fallback) const;

    // The same readings of an attribute already found (a loader that walks an
    // element's attributes once); a null attribute gives the fallback.
    std::string text(const SceneAttribute& a) const;
    float number(const SceneAttribute& a, float fallback) const;
    int integer(const SceneAttribute& a, int fallback) const;
    bool boolean(const SceneAttribute& a, bool fallback) const;
    engine::Vec2 pair(const SceneAttribute& a, engine::Vec2 fallback) const;
    engine::Size size(const SceneAttribute& a, engine::Size fallback) const;
    engine::Vec2 point(const SceneAttribute& a, engine::Vec2 fallback, const engine::Node* parent) const;
    engine::Color3B color3(const SceneAttribute& a, engine::Color3B fallback) const;
    engine::Color4B color4(const SceneAttribute& a, engine::Color4B fallback) const;

    // Logs "file:line: <tag>: message".
    void complain(const std::string& message) const;

    // Parsing helpers shared with the rest of the loader; true on success.
    static bool parseFloat(const std::string& text, float& out);
    static bool parseInt(const std::string& text, int& out);
    static bool parseBool(const std::string& text, bool& out);
    static bool parseFloats(const std::string& text, float* out, int count);

private:
    void badValue(const char* name, const std::string& value, const char* expected) const;

    SceneElement element_;
    const SceneFile& file_;
    SceneElement::Attributes attributes_;
};

}  // namespace toolkit

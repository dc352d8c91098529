/*
 * Reads atlas property lists into named frames and remembers which file supplied each name. The
 * file overloads skip a list already registered, parse it, settle its texture and pass both to
 * addSpriteFramesWithDictionary(), which reads one entry at a time with readFrame(). Four maps
 * work together: frames by name, aliases to names, the current owner of a name, and the names each
 * file added. A name can be taken over by a later file or by a hand-added frame, so removal by
 * file trusts the owner map rather than the file's own list.
 */
#include "engine/sprites/SpriteFrameCache.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

// All numbers in a string such as "{{1,2},{3,4}}", in order.
std::vector<float> numbersIn(const std::string& s) {
    // Braces, commas and other characters are merely skipped, so the callers check the layout only
    // by how many numbers come back.
    std::vector<float> out;
    const char* p = s.c_str();
    while (*p) {
        if ((*p >= '0' && *p <= '9') || *p == '-' || *p == '+' || *p == '.') {
            char* end = nullptr;
            float v = std::strtof(p, &end);
            if (end == p) {
                // A lone sign or dot starts no number; without this step the loop would stay on it
                // forever.
                ++p;
                continue;
            }
            // A number such as 1e99 overflows to infinity. The empty result then fails the
            // callers' count checks, so the whole string is refused.
            if (!std::isfinite(v)) return {};
            out.push_back(v);
            p = end;
        } else {
            ++p;
        }
    }
    return out;
}

// Expects x, y, width, height in that order. Negative positions pass, negative sizes do not, and
// `out` is untouched on failure.
bool parseRect(const Value& v, Rect& out) {
    auto n = numbersIn(v.asString());
    if (!v.isString() || n.size() != 4 || n[2] < 0 || n[3] < 0) return false;
    out = Rect(n[0], n[1], n[2], n[3]);
    return true;
}

// Writes a and b only on success, so defaults set by the caller survive a failure. Signs are not
// checked, as offsets can be negative.
bool parsePair(const Value& v, float& a, float& b) {
    auto n = numbersIn(v.asString());
    if (!v.isString() || n.size() != 2) return false;
    a = n[0];
    b = n[1];
    return true;
}

// Keeps the slash so that a file name can be appended directly: "ui/icons.plist" gives "ui/", and
// "icons.plist" gives an empty string.
std::string folderOf(const std::string& path) {
    auto slash = path.find_last_of('/');
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}

// Only a dot after the last slash starts an extension: "ui/icons.plist" becomes "ui/icons.png",
// while "v1.2/icons" becomes "v1.2/icons.png".
std::string withPngExtension(const std::string& path) {
    auto slash = path.find_last_of('/');
    auto dot = path.find_last_of('.');
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash)) return path + ".png";
    return path.substr(0, dot) + ".png";
}

// The plain frame values in pixels, read from one of the known layouts.
struct FrameData {
    Rect rect;
    Vec2 offset;
    Size original;
    bool rotated = false;
    // Filled only by the "textureRect" layout.
    std::vector<std::string> aliases;
};

// Returns "" on success, otherwise what was wrong.
std::string readFrame(const Value& d, FrameData& f) {
    // The first key found decides the layout, in the order "frame", "textureRect", "x", so an
    // entry with both "frame" and "x" is read as the common one. On an error `f` may be partly
    // filled; the caller discards it.
    if (!d.isDictionary()) return "is not a dictionary";
    if (d.contains("frame")) {  // the common layout
        if (!parseRect(d["frame"], f.rect)) return "bad \"frame\" rectangle '" + d["frame"].asString() + "'";
        if (d.contains("offset") && !parsePair(d["offset"], f.offset.x, f.offset.y))
            return "bad \"offset\" '" + d["offset"].asString() + "'";
        // The default for an untrimmed frame; "sourceSize" overwrites it when present.
        f.original = f.rect.size;
        if (d.contains("sourceSize") && !parsePair(d["sourceSize"], f.original.width, f.original.height))
            return "bad \"sourceSize\" '" + d["sourceSize"].asString() + "'";
        f.rotated = d["rotated"].asBool();
    } else if (d.contains("textureRect")) {  // the newer layout
        if (!parseRect(d["textureRect"], f.rect))
            return "bad \"textureRect\" rectangle '" + d["textureRect"].asString() + "'";
        if (d.contains("spriteOffset") && !parsePair(d["spriteOffset"], f.offset.x, f.offset.y))
            return "bad \"spriteOffset\" '" + d["spriteOffset"].asString() + "'";
        f.original = f.rect.size;
        if (d.contains("spriteSourceSize") &&
            !parsePair(d["spriteSourceSize"], f.original.width, f.original.height))
            return "bad \"spriteSourceSize\" '" + d["spriteSourceSize"].asString() + "'";
        f.rotated = d["textureRotated"].asBool();
        for (const auto& a : d["aliases"].items())
            if (a.isString()) f.aliases.push_back(a.asString());
    } else if (d.contains("x")) {  // the older layout with plain numbers
        // All four numbers are required here, while the offsets below are read without a check.
        for (const char* key : {"x", "y", "width", "height"})
            if (!d[key].isNumber()) return std::string("missing or non-numeric \"") + key + "\"";
        f.rect = Rect(d["x"].asFloat(), d["y"].asFloat(), d["width"].asFloat(), d["height"].asFloat());
        if (f.rect.size.width < 0 || f.rect.size.height < 0) return "negative size";
        f.offset = Vec2(d["offsetX"].asFloat(), d["offsetY"].asFloat());
        f.original = f.rect.size;
        // The sign is dropped, so an original width of -64 is read as 64.
        if (d.contains("originalWidth"))
            f.original = Size(std::fabs(d["originalWidth"].asFloat()), std::fabs(d["originalHeight"].asFloat()));
    } else {
        return "has no \"frame\" rectangle";
    }
    return "";
}

}  // namespace

SpriteFrameCache& SpriteFrameCache::instance() {
    static SpriteFrameCache cache;
    return cache;
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath) {
    return addSpriteFramesWithFile(plistPath, std::string());
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, const std::string& texturePath) {
    // Checked before any reading, so a repeated call costs one map lookup.
    if (isSpriteFramesWithFileLoaded(plistPath)) return true;
    auto root = PropertyList::readDictionary(plistPath);
    if (!root) {
        log("sprite atlas %s: cannot be read", plistPath.c_str());
        return false;
    }
    std::string texFile = texturePath;
    // A texture path from the caller wins and is used as given. A name from the metadata is taken
    // relative to the list's folder: "ui/a.plist" naming "b.png" loads "ui/b.png".
    if (texFile.empty()) {
        std::string named = (*root)["metadata"]["textureFileName"].asString();
        texFile = named.empty() ? withPngExtension(plistPath) : folderOf(plistPath) + named;
    }
    auto texture = TextureCache::instance().addImage(texFile);
    // Nothing has been registered yet, so after this failure the same file can be tried again.
    if (!texture) {
        log("sprite atlas %s: cannot load its texture %s", plistPath.c_str(), texFile.c_str());
        return false;
    }
    return addSpriteFramesWithDictionary(*root, texture, plistPath);
}

bool SpriteFrameCache::addSpriteFramesWithFile(const std::string& plistPath, Ptr<Texture2D> texture) {
    if (isSpriteFramesWithFileLoaded(plistPath)) return true;
    auto root = PropertyList::readDictionary(plistPath);
    if (!root) {
        log("sprite atlas %s: cannot be read", plistPath.c_str());
        return false;
    }
    // A null texture is caught and logged by the called method.
    return addSpriteFramesWithDictionary(*root, std::move(texture), plistPath);
}

bool SpriteFrameCache::addSpriteFramesWithDictionary(const Value& root, Ptr<Texture2D> texture,
                                                     const std::string& source) {
    if (!texture) {
        log("sprite atlas %s: no texture", source.c_str());
        return false;
    }
    const Value* frames = root.find("frames");
    if (!frames || !frames->isDictionary()) {
        log("sprite atlas %s: no \"frames\" dictionary", source.c_str());
        return false;
    }
    // Creating this entry is what marks the source as loaded, even if every frame in it is then
    // skipped. It comes after the checks above, so a refused dictionary leaves no trace.
    auto& names = fileFrames_[source];
    for (size_t i = 0; i < frames->size(); ++i) {
        const std::string& name = frames->keys()[i];
        FrameData f;
        std::string problem = readFrame(frames->items()[i], f);
        if (!problem.empty()) {
            log("sprite atlas %s: frame \"%s\" %s; skipped", source.c_str(), name.c_str(), problem.c_str());
            continue;
        }
        auto frame = SpriteFrame::createWithTextureInPixels(texture, f.rect, f.rotated, f.offset, f.original);
        // A name that already exists is taken over, frame and owner both. The earlier file still
        // lists it, which removeSpriteFramesFromFile() allows for.
        frames_[name] = frame;
        owner_[name] = source;
        names.push_back(name);
        // An alias stores the name, not the frame, so it follows whatever frame holds that name
        // later.
        for (const auto& alias : f.aliases) aliases_[alias] = name;
    }
    return true;
}

bool SpriteFrameCache::isSpriteFramesWithFileLoaded(const std::string& plistPath) const {
    return fileFrames_.count(plistPath) != 0;
}

std::vector<std::string> SpriteFrameCache::frameNamesFromFile(const std::string& plistPath) const {
    auto it = fileFrames_.find(plistPath);
    return it == fileFrames_.end() ? std::vector<std::string>() : it->second;
}

void SpriteFrameCache::addSpriteFrame(Ptr<SpriteFrame> frame, const std::string& name) {
    if (!frame) return;
    frames_[name] = std::move(frame);
    // Without an owner, the frame stays when the file that once supplied this name is removed.
    owner_.erase(name);
}

// A real name wins over an alias of the same spelling. Aliases are followed one step only, and one
// whose frame has gone gives null.
Ptr<SpriteFrame> SpriteFrameCache::spriteFrameByName(const std::string& name) const {
    if (auto it = frames_.find(name); it != frames_.end()) return it->second;
    if (auto a = aliases_.find(name); a != aliases_.end())
        if (auto it = frames_.find(a->second); it != frames_.end()) return it->second;
    return nullptr;
}

void SpriteFrameCache::removeSpriteFramesFromFile(const std::string& plistPath) {
    auto it = fileFrames_.find(plistPath);
    if (it == fileFrames_.end()) return;
    for (const auto& name : it->second) {
        auto o = owner_.find(name);
        // If a.plist and then b.plist both define "coin", removing a.plist finds b.plist as the
        // owner and leaves the frame in place.
        if (o == owner_.end() || o->second != plistPath) continue;  // replaced since
        owner_.erase(o);
        frames_.erase(name);
    }
    // Erased last because the loop walks the list stored in it. From here on the file counts as
    // not loaded and can be added again.
    fileFrames_.erase(it);
}

// Given an alias, this removes the alias and also the frame it stands for, so the frame's own name
// stops working too.
void SpriteFrameCache::removeSpriteFrameByName(const std::string& name) {
    std::string real = name;
    if (auto a = aliases_.find(name); a != aliases_.end()) {
        real = a->second;
        aliases_.erase(a);
    }
    frames_.erase(real);
    owner_.erase(real);
}

void SpriteFrameCache::removeSpriteFramesFromTexture(const Texture2D* texture) {
    for (auto it = frames_.begin(); it != frames_.end();) {
        if (it->second->texture() == texture) {
            // The owner entry goes first, while the key is still alive; erase() then returns the
            // next valid position.
            owner_.erase(it->first);
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

void SpriteFrameCache::removeUnusedSpriteFrames() {
    for (auto it = frames_.begin(); it != frames_.end();) {
        // A count of 1 means the cache's own pointer is the only one left.
        if (it->second->refCount() == 1) {
            owner_.erase(it->first);
            it = frames_.erase(it);
        } else {
            ++it;
        }
    }
}

// Clearing the file records as well lets every list be loaded again. Frames held elsewhere live
// on.
void SpriteFrameCache::removeAll() {
    frames_.clear();
    aliases_.clear();
    owner_.clear();
    fileFrames_.clear();
}

}  // namespace engine

/*
 * Finds a font by the name asked for, then by its resolved full path, and parses the file only
 * when both fail. Several names can therefore share one font.
 */
#include "engine/labels/BitmapFontCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

BitmapFontCache& BitmapFontCache::instance() {
    // Never deleted, so it still exists while static objects are destroyed at exit.
    static BitmapFontCache* cache = new BitmapFontCache();
    return *cache;
}

Ptr<BitmapFont> BitmapFontCache::font(const std::string& fntPath) {
    const uint64_t generation = FileUtils::instance().generation();
    if (generation != generation_) {
        // Only the names are dropped, since they may now resolve elsewhere; fonts already parsed
        // stay under their full paths.
        byName_.clear();
        generation_ = generation;
    }
    if (auto known = byName_.find(fntPath); known != byName_.end()) return known->second;
    std::string full = FileUtils::instance().fullPathForFilename(fntPath);
    if (full.empty()) {
        log("BitmapFontCache: font file '%s' not found", fntPath.c_str());
        return nullptr;
    }
    auto it = fonts_.find(full);
    if (it != fonts_.end()) {
        byName_[fntPath] = it->second;
        return it->second;
    }
    auto font = BitmapFont::createWithFile(full);
    if (font) {
        fonts_[full] = font;
        byName_[fntPath] = font;
    }
    return font;
}

bool BitmapFontCache::contains(const std::string& fntPath) const {
    std::string full = FileUtils::instance().fullPathForFilename(fntPath);
    return !full.empty() && fonts_.count(full) > 0;
}

void BitmapFontCache::remove(const std::string& fntPath) {
    std::string full = FileUtils::instance().fullPathForFilename(fntPath);
    // When the name no longer resolves, it is tried as the full path itself.
    auto it = fonts_.find(full.empty() ? fntPath : full);
    if (it == fonts_.end()) return;
    // Every name that led to this font goes with it.
    for (auto name = byName_.begin(); name != byName_.end();)
        name = name->second == it->second ? byName_.erase(name) : std::next(name);
    // Erased last, because the loop above still compares with it->second.
    fonts_.erase(it);
}

}  // namespace engine

#include "engine/labels/BitmapFontCache.h"

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

BitmapFontCache& BitmapFontCache::instance() {
    static BitmapFontCache* cache = new BitmapFontCache();
    return *cache;
}

Ptr<BitmapFont> BitmapFontCache::font(const std::string& fntPath) {
    std::string full = FileUtils::instance().fullPathForFilename(fntPath);
    if (full.empty()) {
        log("BitmapFontCache: font file '%s' not found", fntPath.c_str());
        return nullptr;
    }
    auto it = fonts_.find(full);
    if (it != fonts_.end()) return it->second;
    auto font = BitmapFont::createWithFile(full);
    if (font) fonts_[full] = font;
    return font;
}

bool BitmapFontCache::contains(const std::string& fntPath) const {
    std::string full = FileUtils::instance().fullPathForFilename(fntPath);
    return !full.empty() && fonts_.count(full) > 0;
}

void BitmapFontCache::remove(const std::string& fntPath) {
    std::string full = FileUtils::instance().fullPathForFilename(fntPath);
    fonts_.erase(full.empty() ? fntPath : full);
}

}  // namespace engine

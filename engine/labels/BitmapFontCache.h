#pragma once
// Parsed bitmap fonts shared by every label, keyed by the font file's full
// path. A file that fails to parse is not cached (it is tried again next time).
#include <map>
#include <string>

#include "engine/labels/BitmapFont.h"

namespace engine {

class BitmapFontCache {
public:
    static BitmapFontCache& instance();

    // The font of `fntPath` (resolved through FileUtils), parsed on first use;
    // null when the file is missing or unusable.
    Ptr<BitmapFont> font(const std::string& fntPath);
    bool contains(const std::string& fntPath) const;
    size_t size() const { return fonts_.size(); }
    void remove(const std::string& fntPath);
    void clear() { fonts_.clear(); }

private:
    std::map<std::string, Ptr<BitmapFont>> fonts_;
};

}  // namespace engine

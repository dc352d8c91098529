#pragma once
// Parsed bitmap fonts shared by every label, keyed by the font file's full
// path. A file that fails to parse is not cached (it is tried again next time).
// The names asked by are remembered too, for as long as FileUtils resolves
// names the same way (its generation), so a label asks by name only.
#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>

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
    void clear() {
        fonts_.clear();
        byName_.clear();
    }

private:
    std::map<std::string, Ptr<BitmapFont>> fonts_;
    std::unordered_map<std::string, Ptr<BitmapFont>> byName_;
    uint64_t generation_ = 0;
};

}  // namespace engine

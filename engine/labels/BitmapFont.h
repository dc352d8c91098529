#pragma once
// A bitmap font read from the text form of the .fnt format: the face and its
// size, line metrics, the page images and the glyphs with their kerning.
// Page image paths are resolved against the folder of the .fnt file.
#include <cstdint>
#include <map>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/math/Rect.h"
#include "engine/math/Vec2.h"

namespace engine {

// One glyph, in pixels of its page image.
struct BitmapFontGlyph {
    char32_t id = 0;
    Rect rect;  // x, y from the top-left of the page image; width, height
    int xOffset = 0, yOffset = 0;
    int xAdvance = 0;
    int page = 0;
};

class BitmapFont : public Ref {
public:
    // Reads the file through FileUtils; null (and a log line) when it is
    // missing or has no usable glyphs or pages.
    static Ptr<BitmapFont> createWithFile(const std::string& fntPath);
    // Parses `contents`; `fntPath` names the file in logs and gives the page folder.
    static Ptr<BitmapFont> createWithString(const std::string& contents, const std::string& fntPath);

    const std::string& path() const { return path_; }
    const std::string& face() const { return face_; }
    // The size the font was drawn at (positive), the line metrics, the page size.
    int fontSize() const { return size_; }
    int lineHeight() const { return lineHeight_; }
    int base() const { return base_; }
    int scaleW() const { return scaleW_; }
    int scaleH() const { return scaleH_; }

    // Null when the font has no glyph for `c`.
    const BitmapFontGlyph* glyph(char32_t c) const;
    size_t glyphCount() const { return glyphs_.size(); }
    const std::unordered_map<char32_t, BitmapFontGlyph>& glyphs() const { return glyphs_; }
    // Extra advance between the pair, 0 when none is given.
    int kerning(char32_t first, char32_t second) const;
    size_t kerningCount() const { return kernings_.size(); }
    // Page id -> full path of the page image.
    const std::map<int, std::string>& pages() const { return pages_; }

    // The glyphs whose rectangle, moved by `offset` pixels, leaves its page
    // image given the images' pixel sizes (one entry per page id; every
    // glyph's page is there): how many, and the lowest such character.
    // Worked out once per offset and page sizes, since every label of the
    // font asks.
    struct Outside {
        size_t count = 0;
        char32_t first = 0;
    };
    struct PageSize {
        int page = 0, width = 0, height = 0;
        bool operator==(const PageSize&) const = default;
    };
    Outside glyphsOutside(Vec2 offset, std::span<const PageSize> pageSizes) const;

private:
    static uint64_t pairKey(char32_t a, char32_t b) { return (uint64_t{a} << 32) | b; }
    // Empty when the line was taken (or ignored), else what was wrong with it.
    std::string parseLine(const std::string& line, const std::string& folder);

    std::string path_;
    std::string face_;
    int size_ = 0;
    int lineHeight_ = 0, base_ = 0, scaleW_ = 0, scaleH_ = 0;
    bool haveCommon_ = false;
    std::map<int, std::string> pages_;
    std::unordered_map<char32_t, BitmapFontGlyph> glyphs_;
    std::unordered_map<uint64_t, int> kernings_;
    struct OutsideCheck {
        Vec2 offset;
        std::vector<PageSize> pageSizes;
        Outside outside;
    };
    mutable std::vector<OutsideCheck> outsideChecks_;  // the last few asked for
};

}  // namespace engine

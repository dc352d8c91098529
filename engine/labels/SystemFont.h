#pragma once
// A TrueType face for labels that draw their whole text into one texture.
// A font name that is no file is looked up with fontconfig, which gives the
// installed face closest to it ("Arial" becomes whatever sans face the system
// substitutes); DejaVu Sans when fontconfig has nothing, or on a build
// without fontconfig (the browser). A font given as a path that does not
// exist is an error.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/labels/TextAlignment.h"
#include "engine/math/Size.h"

namespace engine {

class SystemFont : public Ref {
public:
    // The face used when fontconfig finds nothing for a name.
    static constexpr const char* kDefaultFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
    // Largest text image side in pixels (what phone GPUs take as a texture);
    // more is cut off.
    static constexpr int kMaxImageSide = 4096;
    // Largest pixel size a text is drawn at.
    static constexpr float kMaxPixelSize = 1024;

    // Null (and a log line) when the file is missing or is no usable font.
    static Ptr<SystemFont> create(const std::string& fontNameOrPath);
    // True for names meant as a file ("fonts/x.ttf"), false for family names.
    static bool looksLikePath(const std::string& name);

    struct Image {
        std::vector<uint8_t> rgba;  // white, coverage in alpha; rows from the top
        int width = 0, height = 0;
    };
    // Draws `text` at `pixelSize` (the line's ascent to descent, in pixels;
    // `box` is in pixels too). Lines break at
    // newlines and, when `box.width` > 0, between words. A box side of 0
    // follows the text; text outside the box is cut.
    Image render(const std::u32string& text, float pixelSize, Size box, TextHAlignment h, TextVAlignment v) const;
    // The size render() would give, without drawing.
    Size measure(const std::u32string& text, float pixelSize, Size box) const;
    // The text's own extent, words wrapped at `wrapWidth` (0: no wrap): its
    // widest line (a word longer than the wrap width included) by the height
    // of its lines. Unlike measure(), never the box.
    Size extent(const std::u32string& text, float pixelSize, float wrapWidth) const;

    // A rough size for text drawn without a font (missing font file).
    static Size estimate(const std::u32string& text, float pixelSize, Size box);
    // The same for extent().
    static Size estimateExtent(const std::u32string& text, float pixelSize, float wrapWidth);

    const std::string& path() const { return path_; }
    ~SystemFont() override;

private:
    struct MeasureKey {
        std::u32string text;
        float pixelSize, width, height;
        bool operator<(const MeasureKey& o) const {
            if (pixelSize != o.pixelSize) return pixelSize < o.pixelSize;
            if (width != o.width) return width < o.width;
            if (height != o.height) return height < o.height;
            return text < o.text;
        }
    };
    static constexpr size_t kMeasureCacheSize = 512;
    Size measureUncached(const std::u32string& text, float pixelSize, Size box) const;
    mutable std::map<MeasureKey, Size> measured_;

    // create() without the lookup by request: resolves the file, then the face cache.
    static Ptr<SystemFont> load(const std::string& fontNameOrPath);
    struct Face;
    struct Line {
        size_t begin = 0, end = 0;  // [begin, end) of the text
        float width = 0;
    };
    std::vector<Line> breakLines(const std::u32string& text, float scale, float maxWidth) const;
    float advance(char32_t c, char32_t next, float scale) const;

    std::string path_;
    std::unique_ptr<Face> face_;
};

}  // namespace engine

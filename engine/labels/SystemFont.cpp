/*
 * Finds and loads font files, then measures text with stb_truetype and draws it into RGBA images.
 * A request passes through create, load and the face cache, so names that resolve to one file
 * share one face. Measuring and drawing both go through breakLines with a scale derived from the
 * pixel size, so a measured size matches the image drawn later. The two estimates need no face and
 * work from the character count. The caches are plain maps without a lock, so calls must not
 * overlap between threads.
 */
#include "engine/labels/SystemFont.h"

#if QUIZ_HAS_FONTCONFIG
#include <fontconfig/fontconfig.h>
#endif
#include <stb_truetype.h>

#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

// The stb info keeps a pointer into data, so the bytes must stay in place and unchanged for as
// long as info is used.
struct SystemFont::Face {
    std::vector<uint8_t> data;
    stbtt_fontinfo info{};
    float ascent = 0, descent = 0, lineGap = 0;  // font units
};

namespace {

// Newlines are not listed because breakLines splits the text at them first. A no-break space does
// not count, so it holds its words together.
bool isBreakingSpace(char32_t c) { return c == U' ' || c == U'\t'; }

// The installed font file fontconfig picks for a name: a family ("DejaVu
// Serif", "Arial", matched to whatever the system substitutes for it) or a
// fontconfig pattern ("DejaVu Sans:bold"). "" when fontconfig has nothing.
#if !QUIZ_HAS_FONTCONFIG
// Without fontconfig (the browser build) every name is the default face,
// which that build ships at kDefaultFontPath.
std::string installedFontFile(const std::string&) { return ""; }
#else
std::string installedFontFile(const std::string& name) {
    // Failed lookups are stored as "" too, so a name is searched for and logged only once.
    static std::map<std::string, std::string>* known = new std::map<std::string, std::string>();
    if (auto it = known->find(name); it != known->end()) return it->second;
    std::string file;
    // fontconfig's caches go with the process (FcFini), so leak checkers see none.
    static const bool ready = FcInit() && std::atexit([] { FcFini(); }) == 0;
    if (ready) {
        FcPattern* pattern = FcNameParse(reinterpret_cast<const FcChar8*>(name.c_str()));
        if (pattern) {
            // FcFontMatch expects a pattern that has been through both substitutions, so they have
            // to run before it.
            FcConfigSubstitute(nullptr, pattern, FcMatchPattern);
            FcDefaultSubstitute(pattern);
            FcResult result = FcResultNoMatch;
            if (FcPattern* match = FcFontMatch(nullptr, pattern, &result)) {
                FcChar8* path = nullptr;
                // The returned string belongs to the match, so it is copied into file before the
                // match is destroyed.
                if (FcPatternGetString(match, FC_FILE, 0, &path) == FcResultMatch && path)
                    file = reinterpret_cast<const char*>(path);
                FcPatternDestroy(match);
            }
            FcPatternDestroy(pattern);
        }
    }
    if (file.empty()) log("SystemFont: fontconfig has no font for '%s'", name.c_str());
    (*known)[name] = file;
    return file;
}
#endif

// Loaded faces by file, shared by every label (font files are large).
std::map<std::string, Ptr<SystemFont>>& faceCache() {
    static auto* cache = new std::map<std::string, Ptr<SystemFont>>();
    return *cache;
}

// stb_truetype trusts the file's table directory; make sure it is a font
// header whose tables at least lie inside the data before handing it over.
bool plausibleFont(const std::vector<uint8_t>& d) {
    // Big-endian read of four bytes. It checks no bounds itself, so each call depends on an
    // earlier size test.
    auto u32 = [&](size_t o) {
        return (uint32_t{d[o]} << 24) | (uint32_t{d[o + 1]} << 16) | (uint32_t{d[o + 2]} << 8) | d[o + 3];
    };
    auto u16 = [&](size_t o) { return static_cast<uint32_t>((d[o] << 8) | d[o + 1]); };
    constexpr uint32_t kCollection = 0x74746366, kTrueType = 0x00010000, kApple = 0x74727565, kOpenType = 0x4F54544F;
    // Later tests subtract 12 from the size, which would wrap around for shorter data.
    if (d.size() < 12) return false;
    size_t base = 0;
    if (u32(0) == kCollection) {
        if (d.size() < 16 || u32(8) == 0) return false;
        base = u32(12);
        if (base > d.size() - 12) return false;
    }
    uint32_t version = u32(base);
    if (version != kTrueType && version != kApple && version != kOpenType) return false;
    size_t tables = u16(base + 4);
    // The directory is a 12-byte header plus 16 bytes per table, so 10 tables at base 0 need 172
    // bytes. The loop below reads entries without further checks.
    if (tables == 0 || base + 12 + 16 * tables > d.size()) return false;
    for (size_t i = 0; i < tables; ++i) {
        size_t entry = base + 12 + 16 * i;
        size_t offset = u32(entry + 8), length = u32(entry + 12);
        // Comparing length with the bytes left after offset avoids a sum that could overflow.
        // Offsets count from the start of the data, also inside a collection.
        if (offset > d.size() || length > d.size() - offset) return false;
    }
    return true;
}

}  // namespace

SystemFont::~SystemFont() = default;

// Any slash or a known font extension in either case makes a path: "Title.TTF" is one, while
// "DejaVu Sans" is a family name.
bool SystemFont::looksLikePath(const std::string& name) {
    if (name.find('/') != std::string::npos) return true;
    std::string ext = std::filesystem::path(name).extension().string();
    std::transform(ext.begin(), ext.end(), ext.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return ext == ".ttf" || ext == ".otf" || ext == ".ttc";
}

// Faces by the name or path labels ask for, looked up before anything touches
// the file system (a label is made for every text of every screen).
std::map<std::string, Ptr<SystemFont>>& requestCache() {
    static auto* cache = new std::map<std::string, Ptr<SystemFont>>();
    return *cache;
}

// Failures are not remembered, so a name that could not be loaded is tried again at the next call.
Ptr<SystemFont> SystemFont::create(const std::string& fontNameOrPath) {
    auto& requested = requestCache();
    if (auto it = requested.find(fontNameOrPath); it != requested.end()) return it->second;
    Ptr<SystemFont> font = load(fontNameOrPath);
    // A path is relative to the asset root, which tests move: only names are kept.
    if (font && !looksLikePath(fontNameOrPath)) requested[fontNameOrPath] = font;
    return font;
}

// An unknown name falls back to the default font file, but a path that is not found gives null.
// Every failure returns before the cache is written, so only parsed faces are stored.
Ptr<SystemFont> SystemFont::load(const std::string& fontNameOrPath) {
    std::string path;
    if (looksLikePath(fontNameOrPath)) {
        path = FileUtils::instance().fullPathForFilename(fontNameOrPath);
        if (path.empty()) {
            log("SystemFont: font file '%s' not found", fontNameOrPath.c_str());
            return nullptr;
        }
    } else {
        path = installedFontFile(fontNameOrPath);
        if (path.empty()) path = kDefaultFontPath;
    }

    auto& cache = faceCache();
    if (auto it = cache.find(path); it != cache.end()) return it->second;

    auto data = FileUtils::instance().dataFromFile(path);
    if (!data || data->empty()) {
        log("SystemFont: cannot read font file '%s'", path.c_str());
        return nullptr;
    }
    if (!plausibleFont(*data)) {
        log("SystemFont: '%s' is no usable TrueType font (bad header or table directory)", path.c_str());
        return nullptr;
    }
    auto face = std::make_unique<Face>();
    // The bytes must reach their final owner before stbtt_InitFont, which stores their address.
    face->data = std::move(*data);
    // Index 0 picks the first font of a collection; a negative result means there is no such font.
    int offset = stbtt_GetFontOffsetForIndex(face->data.data(), 0);
    if (offset < 0 || !stbtt_InitFont(&face->info, face->data.data(), offset)) {
        log("SystemFont: '%s' is no usable TrueType font", path.c_str());
        return nullptr;
    }
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&face->info, &ascent, &descent, &gap);
    face->ascent = static_cast<float>(ascent);
    face->descent = static_cast<float>(descent);
    face->lineGap = static_cast<float>(gap);

    auto font = make<SystemFont>();
    font->path_ = path;
    font->face_ = std::move(face);
    cache[path] = font;
    return font;
}

// Adds the kerning towards next, both in font units, before scaling: an advance of 1000 with
// kerning -50 at scale 0.02 gives 19 pixels. Pass 0 for next at the end of a run to leave kerning
// out.
float SystemFont::advance(char32_t c, char32_t next, float scale) const {
    int adv = 0, lsb = 0;
    stbtt_GetCodepointHMetrics(&face_->info, static_cast<int>(c), &adv, &lsb);
    int kern = next ? stbtt_GetCodepointKernAdvance(&face_->info, static_cast<int>(c), static_cast<int>(next)) : 0;
    return (adv + kern) * scale;
}

// Splits at newlines, then wraps greedily word by word; a maxWidth of 0 turns wrapping off. The
// result has at least one line, even for empty text, and a trailing newline adds an empty last
// line.
std::vector<SystemFont::Line> SystemFont::breakLines(const std::u32string& text, float scale, float maxWidth) const {
    auto width = [&](size_t b, size_t e) {
        float w = 0;
        for (size_t i = b; i < e; ++i) w += advance(text[i], i + 1 < e ? text[i + 1] : 0, scale);
        return w;
    };
    std::vector<Line> lines;
    auto push = [&](size_t b, size_t e) {
        size_t visibleEnd = e;
        while (visibleEnd > b && isBreakingSpace(text[visibleEnd - 1])) --visibleEnd;
        // Trailing spaces stay in the line's range but not in its width, so they do not shift
        // centred or right-aligned text.
        lines.push_back({b, e, width(b, visibleEnd)});
    };
    size_t p0 = 0;
    while (p0 <= text.size()) {
        // Without a further newline find returns npos, which min turns into the end of the text.
        size_t p1 = std::min(text.find(U'\n', p0), text.size());
        size_t lineStart = p0, i = p0;
        float pen = 0;
        while (i < p1) {
            if (isBreakingSpace(text[i])) {
                pen += advance(text[i], 0, scale);
                ++i;
                continue;
            }
            size_t j = i;
            while (j < p1 && !isBreakingSpace(text[j])) ++j;
            float w = width(i, j);
            // With maxWidth 100, a pen at 70 and a word of 40 reach 110, so the line ends before
            // the word. Requiring pen > 0 avoids an empty line ahead of a long first word.
            if (maxWidth > 0 && pen > 0 && pen + w > maxWidth) {
                push(lineStart, i);
                lineStart = i;
                pen = 0;
            }
            // A word wider than a whole line is cut between characters. With maxWidth 50 and
            // characters of 20, the third would reach 60 and starts a new line. Since pen > 0 is
            // required, each line takes at least one character, even one wider than maxWidth, and
            // the loop always advances.
            if (maxWidth > 0 && w > maxWidth) {
                for (size_t k = i; k < j; ++k) {
                    float a = advance(text[k], k + 1 < j ? text[k + 1] : 0, scale);
                    if (pen > 0 && pen + a > maxWidth) {
                        push(lineStart, k);
                        lineStart = k;
                        pen = 0;
                    }
                    pen += a;
                }
            } else {
                pen += w;
            }
            i = j;
        }
        // The rest of the paragraph becomes a line even when empty, which keeps blank lines in the
        // text.
        push(lineStart, p1);
        p0 = p1 + 1;
    }
    return lines;
}

Size SystemFont::measure(const std::u32string& text, float pixelSize, Size box) const {
    if (text.empty()) return box;
    // Screens measure the same texts every time they are built: the last
    // measures are kept (the face never changes, so neither do they).
    MeasureKey key{text, pixelSize, box.width, box.height};
    if (auto it = measured_.find(key); it != measured_.end()) return it->second;
    const Size size = measureUncached(text, pixelSize, box);
    // The whole cache is dropped when full, which bounds its memory without tracking which entries
    // are old.
    if (measured_.size() >= kMeasureCacheSize) measured_.clear();
    measured_.emplace(std::move(key), size);
    return size;
}

// A box side above 0 is returned as it is, whatever the text needs; the others are rounded up so
// no partial pixel is lost. With a line height of 21.8, three lines take 65.4 and give 66.
Size SystemFont::measureUncached(const std::u32string& text, float pixelSize, Size box) const {
    float scale = stbtt_ScaleForPixelHeight(&face_->info, pixelSize);
    auto lines = breakLines(text, scale, box.width);
    float lineHeight = (face_->ascent - face_->descent + face_->lineGap) * scale;
    float widest = 0;
    for (auto& l : lines) widest = std::max(widest, l.width);
    return Size(box.width > 0 ? box.width : std::ceil(widest),
                box.height > 0 ? box.height : std::ceil(lines.size() * lineHeight));
}

// Here the width only wraps and is not returned: wrapped at 200 with a widest line of 143.2, the
// result is 144 wide, where measure would give 200.
Size SystemFont::extent(const std::u32string& text, float pixelSize, float wrapWidth) const {
    if (text.empty()) return Size();
    float scale = stbtt_ScaleForPixelHeight(&face_->info, pixelSize);
    auto lines = breakLines(text, scale, wrapWidth);
    float lineHeight = (face_->ascent - face_->descent + face_->lineGap) * scale;
    float widest = 0;
    for (auto& l : lines) widest = std::max(widest, l.width);
    return Size(std::ceil(widest), std::ceil(lines.size() * lineHeight));
}

SystemFont::Image SystemFont::render(const std::u32string& text, float pixelSize, Size box, TextHAlignment h,
                                     TextVAlignment v) const {
    Image img;
    Size size = measure(text, pixelSize, box);
    // Only the image is cut. Lines still break at the box width, and pixels beyond the edge are
    // skipped while drawing.
    if (size.width > kMaxImageSide || size.height > kMaxImageSide) {
        log("SystemFont: text image of %gx%g pixels is too large; cut to %d", static_cast<double>(size.width),
            static_cast<double>(size.height), kMaxImageSide);
        size = Size(std::min<float>(size.width, kMaxImageSide), std::min<float>(size.height, kMaxImageSide));
    }
    // At least one pixel per side, so empty text without a box still gives a valid image.
    img.width = std::max(1, static_cast<int>(std::ceil(size.width)));
    img.height = std::max(1, static_cast<int>(std::ceil(size.height)));
    img.rgba.assign(static_cast<size_t>(img.width) * img.height * 4, 0);
    // Every pixel is white and alpha alone carries the glyph shapes, so filtering at the edges
    // does not mix in black.
    for (size_t i = 0; i < img.rgba.size(); i += 4) img.rgba[i] = img.rgba[i + 1] = img.rgba[i + 2] = 255;
    if (text.empty()) return img;

    float scale = stbtt_ScaleForPixelHeight(&face_->info, pixelSize);
    auto lines = breakLines(text, scale, box.width);
    float lineHeight = (face_->ascent - face_->descent + face_->lineGap) * scale;
    float textHeight = lines.size() * lineHeight;
    float top = 0;
    // Text taller than the image gets a negative top: 120 pixels centred in 100 start at -10,
    // which clips both ends equally.
    if (v == TextVAlignment::Center) top = (img.height - textHeight) * 0.5f;
    if (v == TextVAlignment::Bottom) top = img.height - textHeight;

    std::vector<uint8_t> glyph;
    for (size_t k = 0; k < lines.size(); ++k) {
        const Line& line = lines[k];
        float pen = 0;
        if (h == TextHAlignment::Center) pen = (img.width - line.width) * 0.5f;
        if (h == TextHAlignment::Right) pen = img.width - line.width;
        // Rounded to a whole pixel so a line's glyphs share one baseline. With an ascent of 16
        // pixels and a line height of 21.8, the second line sits at 37.8, drawn at 38.
        int baseline = static_cast<int>(std::lround(top + k * lineHeight + face_->ascent * scale));
        for (size_t i = line.begin; i < line.end; ++i) {
            int cp = static_cast<int>(text[i]);
            // The fraction of the pen goes to the rasteriser and the whole part to ox below: a pen
            // at 10.25 draws at pixel 10 with a shift of 0.25.
            float shift = pen - std::floor(pen);
            int x0 = 0, y0 = 0, x1 = 0, y1 = 0;
            stbtt_GetCodepointBitmapBoxSubpixel(&face_->info, cp, scale, scale, shift, 0, &x0, &y0, &x1, &y1);
            int gw = x1 - x0, gh = y1 - y0;
            // Characters without an outline, such as spaces, have an empty box; they draw nothing
            // but still move the pen.
            if (gw > 0 && gh > 0) {
                glyph.assign(static_cast<size_t>(gw) * gh, 0);
                stbtt_MakeCodepointBitmapSubpixel(&face_->info, glyph.data(), gw, gh, gw, scale, scale, shift, 0, cp);
                int ox = static_cast<int>(std::floor(pen)) + x0, oy = baseline + y0;
                for (int y = 0; y < gh; ++y) {
                    int ty = oy + y;
                    if (ty < 0 || ty >= img.height) continue;
                    for (int x = 0; x < gw; ++x) {
                        int tx = ox + x;
                        if (tx < 0 || tx >= img.width) continue;
                        uint8_t& a = img.rgba[(static_cast<size_t>(ty) * img.width + tx) * 4 + 3];
                        // Boxes of neighbouring glyphs can overlap, so the larger alpha is kept;
                        // plain assignment would let the empty part of one box erase its
                        // neighbour.
                        a = std::max(a, glyph[static_cast<size_t>(y) * gw + x]);
                    }
                }
            }
            // Uses the same kerning rule as the width in breakLines, which keeps the drawn text in
            // step with the alignment above.
            pen += advance(text[i], i + 1 < line.end ? text[i + 1] : 0, scale);
        }
    }
    return img;
}

// Assumes 0.6 of the pixel size per character and 1.2 per line. "abc\nd" at 18 gives 32.4 by 43.2,
// rounded up to 33 by 44; empty text counts no lines.
Size SystemFont::estimate(const std::u32string& text, float pixelSize, Size box) {
    size_t lines = text.empty() ? 0 : 1, longest = 0, current = 0;
    for (char32_t c : text) {
        if (c == U'\n') {
            ++lines;
            current = 0;
        } else {
            longest = std::max(longest, ++current);
        }
    }
    return Size(box.width > 0 ? box.width : std::ceil(longest * pixelSize * 0.6f),
                box.height > 0 ? box.height : std::ceil(lines * pixelSize * 1.2f));
}

Size SystemFont::estimateExtent(const std::u32string& text, float pixelSize, float wrapWidth) {
    Size s = estimate(text, pixelSize, Size());
    if (wrapWidth <= 0 || s.width <= wrapWidth) return s;
    // Scales the whole height by the rows the longest line needs: 250 by 44 wrapped at 100 takes 3
    // rows and gives 100 by 132. Shorter lines are counted as if they wrapped equally often.
    const float rows = std::ceil(s.width / wrapWidth);
    return Size(wrapWidth, s.height * rows);
}

}  // namespace engine

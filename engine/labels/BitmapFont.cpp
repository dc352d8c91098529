/*
 * Reads a font description line by line: createWithString hands each line to parseLine, which
 * splits it with tokenize, reads its numbers through Fields and fills the font's maps. A bad line
 * is logged and skipped; the checks after the loop decide whether the font is usable. Once loaded,
 * the font is only looked up, except that glyphsOutside stores recent answers in a mutable list,
 * without a lock.
 */
#include "engine/labels/BitmapFont.h"

#include <algorithm>
#include <charconv>
#include <cstdlib>
#include <filesystem>
#include <sstream>
#include <vector>

#include "engine/base/Log.h"
#include "engine/platform/FileUtils.h"

namespace engine {

namespace {

// The value stays empty for a key that has no '=' or nothing after it.
struct KeyValue {
    std::string key, value;
};

// Splits `tag key=value key="quoted value" ...`. False on an unterminated quote
// or a pair without a key.
bool tokenize(const std::string& line, std::string& tag, std::vector<KeyValue>& pairs, std::string& error) {
    size_t i = 0, n = line.size();
    auto skipSpace = [&] {
        while (i < n && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r')) ++i;
    };
    // '\r' counts as space, so files with Windows line ends parse the same once getline has
    // removed the '\n'.
    skipSpace();
    while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') tag += line[i++];
    // Space is skipped before each test of i, so trailing blanks end the loop instead of starting
    // a pair with an empty key.
    for (skipSpace(); i < n; skipSpace()) {
        KeyValue kv;
        while (i < n && line[i] != '=' && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') kv.key += line[i++];
        if (i < n && line[i] == '=') {
            ++i;
            if (i < n && line[i] == '"') {
                // There is no escape character: the next quote ends the value. In face="My Font"
                // the quotes are at 5 and 13, so substr(6, 7) takes the text between them, space
                // included.
                size_t close = line.find('"', i + 1);
                if (close == std::string::npos) {
                    error = "unterminated quote after " + kv.key + "=";
                    return false;
                }
                kv.value = line.substr(i + 1, close - i - 1);
                i = close + 1;
            } else {
                while (i < n && line[i] != ' ' && line[i] != '\t' && line[i] != '\r') kv.value += line[i++];
            }
        }
        // Reached by input such as "=5", where the '=' has nothing before it.
        if (kv.key.empty()) {
            error = "value without a key";
            return false;
        }
        pairs.push_back(std::move(kv));
    }
    return true;
}

// Reads the integer values a line needs; anything it does not know is ignored.
class Fields {
public:
    // Only a reference is kept, so the pairs have to outlive this object.
    explicit Fields(const std::vector<KeyValue>& pairs) : pairs_(pairs) {}

    const std::string* find(const char* key) const {
        // When a key is repeated on a line, its first value wins.
        for (auto& kv : pairs_)
            if (kv.key == key) return &kv.value;
        return nullptr;
    }
    // Sets `out` when the key is present; notes an error when its value is no integer.
    void integer(const char* key, long long& out, bool required) {
        // Only the first error is kept, so a caller can read all its fields in a row and check
        // error() once at the end.
        const std::string* v = find(key);
        if (!v) {
            if (required && error_.empty()) error_ = std::string("missing ") + key;
            return;
        }
        long long value = 0;
        auto [end, ec] = std::from_chars(v->data(), v->data() + v->size(), value);
        // The whole value has to be consumed: "12px" stops at 'p' and is refused. On an error out
        // keeps the default the caller gave it.
        if (ec != std::errc() || end != v->data() + v->size()) {
            if (error_.empty()) error_ = std::string("bad ") + key + "=" + *v;
            return;
        }
        out = value;
    }
    void integer(const char* key, int& out, bool required) {
        // Starts from the current value, so a missing optional key passes the caller's default
        // through unchanged.
        long long v = out;
        integer(key, v, required);
        // Checked before the narrowing cast below; 1073741825, one above the limit, is refused.
        if (v < -(1LL << 30) || v > (1LL << 30)) {
            if (error_.empty()) error_ = std::string("out of range ") + key;
            return;
        }
        out = static_cast<int>(v);
    }
    const std::string& error() const { return error_; }

private:
    const std::vector<KeyValue>& pairs_;
    std::string error_;
};

}  // namespace

Ptr<BitmapFont> BitmapFont::createWithFile(const std::string& fntPath) {
    std::string full = FileUtils::instance().fullPathForFilename(fntPath);
    auto contents = full.empty() ? std::nullopt : FileUtils::instance().stringFromFile(full);
    if (!contents) {
        log("BitmapFont: cannot read font file '%s'", fntPath.c_str());
        return nullptr;
    }
    return createWithString(*contents, full);
}

Ptr<BitmapFont> BitmapFont::createWithString(const std::string& contents, const std::string& fntPath) {
    auto font = make<BitmapFont>();
    font->path_ = fntPath;
    // Empty for a bare file name; page images then keep their names as written.
    std::string folder = std::filesystem::path(fntPath).parent_path().string();

    std::istringstream in(contents);
    std::string line;
    int lineNumber = 0;
    while (std::getline(in, line)) {
        ++lineNumber;
        std::string error = font->parseLine(line, folder);
        if (!error.empty())
            log("BitmapFont: %s:%d: malformed line skipped (%s)", fntPath.c_str(), lineNumber, error.c_str());
    }

    // haveCommon_ is set only by a common line that passed its checks, so a rejected one counts as
    // absent.
    if (!font->haveCommon_ || font->lineHeight_ <= 0) {
        log("BitmapFont: %s: no usable common line (lineHeight)", fntPath.c_str());
        return nullptr;
    }
    if (font->pages_.empty()) {
        log("BitmapFont: %s: no pages", fntPath.c_str());
        return nullptr;
    }
    // Done after the loop because a char line may come before the page line it refers to. erase
    // returns the next element, so the iterator is advanced only in the other branch.
    for (auto it = font->glyphs_.begin(); it != font->glyphs_.end();) {
        if (!font->pages_.count(it->second.page)) {
            log("BitmapFont: %s: glyph %u refers to missing page %d", fntPath.c_str(), static_cast<unsigned>(it->first),
                it->second.page);
            it = font->glyphs_.erase(it);
        } else {
            ++it;
        }
    }
    if (font->glyphs_.empty()) {
        log("BitmapFont: %s: no usable characters", fntPath.c_str());
        return nullptr;
    }
    // The size is used as a divisor when a label scales the font, so it must not stay 0 when the
    // info line is missing or gives none.
    if (font->size_ <= 0) font->size_ = font->lineHeight_;
    return font;
}

std::string BitmapFont::parseLine(const std::string& line, const std::string& folder) {
    std::string tag, error;
    std::vector<KeyValue> pairs;
    if (!tokenize(line, tag, pairs, error)) return error;
    Fields f(pairs);

    if (tag == "info") {
        if (auto face = f.find("face")) face_ = *face;
        int size = 0;
        f.integer("size", size, false);
        if (f.error().empty()) size_ = std::abs(size);  // some tools write a negative size
    } else if (tag == "common") {
        int lineHeight = 0, base = 0, w = 0, h = 0;
        f.integer("lineHeight", lineHeight, true);
        f.integer("base", base, false);
        f.integer("scaleW", w, false);
        f.integer("scaleH", h, false);
        // Tested only without a read error, so a missing lineHeight is reported as missing and not
        // as 0.
        if (f.error().empty() && lineHeight <= 0) return "lineHeight must be positive";
        if (!f.error().empty()) return f.error();
        // Stored only after all checks, so a rejected line leaves the values of an earlier one
        // untouched.
        lineHeight_ = lineHeight;
        base_ = base;
        scaleW_ = w;
        scaleH_ = h;
        haveCommon_ = true;
    } else if (tag == "page") {
        int id = 0;
        f.integer("id", id, true);
        const std::string* file = f.find("file");
        if (!f.error().empty()) return f.error();
        if (!file || file->empty()) return "missing file";
        if (id < 0) return "negative page id";
        // With the path operator an absolute file name replaces the folder. A repeated page id
        // replaces the earlier path.
        pages_[id] = folder.empty() ? *file : (std::filesystem::path(folder) / *file).string();
    } else if (tag == "char") {
        long long id = -1;
        BitmapFontGlyph g;
        int x = 0, y = 0, w = 0, h = 0;
        f.integer("id", id, true);
        f.integer("x", x, false);
        f.integer("y", y, false);
        f.integer("width", w, false);
        f.integer("height", h, false);
        f.integer("xoffset", g.xOffset, false);
        f.integer("yoffset", g.yOffset, false);
        f.integer("xadvance", g.xAdvance, false);
        f.integer("page", g.page, false);
        if (!f.error().empty()) return f.error();
        // 0x10FFFF is the last Unicode code point. The long long overload has no range check of
        // its own, so this has to come before the cast to char32_t.
        if (id < 0 || id > 0x10FFFF) return "character id out of range";
        if (w < 0 || h < 0 || x < 0 || y < 0) return "negative glyph rectangle";
        g.id = static_cast<char32_t>(id);
        g.rect = Rect(static_cast<float>(x), static_cast<float>(y), static_cast<float>(w), static_cast<float>(h));
        glyphs_[g.id] = g;
    } else if (tag == "kerning") {
        long long first = -1, second = -1;
        int amount = 0;
        f.integer("first", first, true);
        f.integer("second", second, true);
        f.integer("amount", amount, true);
        if (!f.error().empty()) return f.error();
        if (first < 0 || first > 0x10FFFF || second < 0 || second > 0x10FFFF) return "character id out of range";
        // The order of the pair matters: 65, 86 and 86, 65 make different keys and can have
        // different amounts.
        kernings_[pairKey(static_cast<char32_t>(first), static_cast<char32_t>(second))] = amount;
    }
    // "chars", "kernings" (counts) and unknown lines carry nothing we need.
    return "";
}

// The pointer leads into the font's own map, so it is valid only while the font is alive.
const BitmapFontGlyph* BitmapFont::glyph(char32_t c) const {
    auto it = glyphs_.find(c);
    return it == glyphs_.end() ? nullptr : &it->second;
}

int BitmapFont::kerning(char32_t first, char32_t second) const {
    if (kernings_.empty()) return 0;
    auto it = kernings_.find(pairKey(first, second));
    return it == kernings_.end() ? 0 : it->second;
}

BitmapFont::Outside BitmapFont::glyphsOutside(Vec2 offset, std::span<const PageSize> pageSizes) const {
    // The sizes are compared in order, so a caller has to list the pages in the same order each
    // time to find its earlier answer.
    for (const OutsideCheck& c : outsideChecks_)
        if (c.offset == offset && std::equal(c.pageSizes.begin(), c.pageSizes.end(), pageSizes.begin(), pageSizes.end()))
            return c.outside;
    Outside out;
    for (const auto& [c, g] : glyphs_) {
        int w = 0, h = 0;
        for (const PageSize& p : pageSizes)
            if (p.page == g.page) w = p.width, h = p.height;
        float x = g.rect.origin.x + offset.x, y = g.rect.origin.y + offset.y;
        // Touching the edge still counts as inside: on a page 256 wide, x 250 with width 6 ends at
        // 256 and passes, while an offset of 1 makes it 257 and is counted.
        if (x < 0 || y < 0 || x + g.rect.size.width > w || y + g.rect.size.height > h) {
            // The map has no fixed order, so the lowest character has to be tracked by comparison.
            if (out.count++ == 0 || c < out.first) out.first = c;
        }
    }
    constexpr size_t kKept = 8;
    // The oldest answer goes first, however often it was used, which keeps the search above at
    // eight entries or fewer.
    if (outsideChecks_.size() >= kKept) outsideChecks_.erase(outsideChecks_.begin());
    outsideChecks_.push_back({offset, std::vector<PageSize>(pageSizes.begin(), pageSizes.end()), out});
    return out;
}

}  // namespace engine

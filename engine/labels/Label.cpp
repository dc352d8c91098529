/*
 * Draws a string either from a bitmap font, as one quad per glyph in an atlas for each page, or
 * from a system font, as one texture on a child sprite. Setters that affect the layout store their
 * value and call markContentDirty(); updateContent() later works out the shrink factor and runs
 * layoutBitmapText() or renderSystemText(). In bitmap mode letter() hands out sprites for single
 * glyphs, and these go whenever the content changes. visit() brings the content up to date before
 * draw() sends the renderer a command for each page that has quads.
 */
#include "engine/labels/Label.h"

#include <utf8.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/labels/BitmapFontCache.h"
#include "engine/labels/LabelLetter.h"
#include "engine/labels/TextLayout.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"
#include "engine/sprites/TextureAtlas.h"
#include "engine/textures/TextureCache.h"

namespace engine {

namespace {

// Pixels per point: sizes are multiplied by it to reach pixels and divided by it to come back. At
// 2, a glyph 64 pixels wide covers 32 points.
float contentScale() { return Director::instance().contentScaleFactor(); }

// Decodes UTF-8; invalid sequences become U+FFFD (which a font rarely has,
// so they are skipped like any other missing glyph).
std::u32string toUtf32(const std::string& utf8) {
    std::u32string out;
    auto bad = utf8::find_invalid(utf8.begin(), utf8.end());
    if (bad == utf8.end()) {
        utf8::unchecked::utf8to32(utf8.begin(), utf8.end(), std::back_inserter(out));
        return out;
    }
    log("Label: invalid UTF-8 in text at byte %zu; bad sequences replaced", static_cast<size_t>(bad - utf8.begin()));
    std::string fixed;
    utf8::replace_invalid(utf8.begin(), utf8.end(), std::back_inserter(fixed), 0xFFFD);
    utf8::unchecked::utf8to32(fixed.begin(), fixed.end(), std::back_inserter(out));
    return out;
}

// Logged once when a size setter gets a negative (or not finite) value.
float nonNegative(float v, const char* what) {
    // Infinity would pass the >= 0 test alone, so isfinite is needed; NaN ends as 0 too.
    if (std::isfinite(v) && v >= 0) return v;
    log("Label: %s %g is not allowed, 0 used", what, static_cast<double>(v));
    return 0;
}

}  // namespace

// ---------------------------------------------------------------- creation

Label::Label() { setAnchorPoint(Vec2(0.5f, 0.5f)); }

Label::~Label() = default;

Ptr<Label> Label::create() { return make<Label>(); }

Ptr<Label> Label::createWithBMFont(const std::string& fntPath, const std::string& text, TextHAlignment hAlign,
                                   float maxLineWidth, Vec2 imageOffset, float fontSize) {
    auto label = make<Label>();
    label->hAlign_ = hAlign;
    label->maxLineWidth_ = nonNegative(maxLineWidth, "maximum line width");
    // The alignment and width above can go straight into their fields, since this call marks the
    // content dirty after them. An empty text makes setString() return early, and that mark still
    // stands.
    if (!label->setBMFontFilePath(fntPath, imageOffset, fontSize)) return nullptr;
    label->setString(text);
    return label;
}

Ptr<Label> Label::createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                       Size dimensions, TextHAlignment hAlign, TextVAlignment vAlign) {
    auto label = make<Label>();
    label->hAlign_ = hAlign;
    label->vAlign_ = vAlign;
    label->dimensions_ = Size(nonNegative(dimensions.width, "width"), nonNegative(dimensions.height, "height"));
    // The two forms are set as a pair: setString() compares the first to detect a change, while
    // measuring and layout read the second.
    label->utf8_ = text;
    label->utf32_ = toUtf32(text);
    // A refused size is logged and the initial one stays, so creation still succeeds.
    label->setSystemFontSize(fontSize);
    label->setSystemFontName(font);
    return label;
}

// ---------------------------------------------------------------- font

bool Label::setBMFontFilePath(const std::string& fntPath, Vec2 imageOffset, float fontSize) {
    // The font and all page textures are loaded into locals first, so a false return leaves the
    // label with the font and letters it had.
    Ptr<BitmapFont> font = BitmapFontCache::instance().font(fntPath);
    if (!font) {
        log("Label: cannot use bitmap font '%s'", fntPath.c_str());
        return false;
    }
    std::vector<std::pair<int, Ptr<Texture2D>>> pages;
    pages.reserve(font->pages().size());
    for (const auto& [id, imagePath] : font->pages()) {
        Ptr<Texture2D> texture = TextureCache::instance().addImage(imagePath);
        if (!texture) {
            log("Label: bitmap font '%s': page %d image '%s' cannot be loaded", fntPath.c_str(), id, imagePath.c_str());
            return false;
        }
        pages.emplace_back(id, std::move(texture));
    }
    // A glyph outside its page would show whatever lies next to the image; say so once per load.
    // (On the stack for the usual few pages: every label of a screen asks.)
    constexpr size_t kFewPages = 8;
    BitmapFont::PageSize few[kFewPages];
    std::vector<BitmapFont::PageSize> many;
    // With more than 8 pages the span starts empty and is pointed at the vector after the resize,
    // because a resize moves the storage.
    std::span<BitmapFont::PageSize> pageSizes(few, pages.size() <= kFewPages ? pages.size() : 0);
    if (pages.size() > kFewPages) {
        many.resize(pages.size());
        pageSizes = many;
    }
    for (size_t i = 0; i < pages.size(); ++i)
        pageSizes[i] = {pages[i].first, pages[i].second->pixelsWide(), pages[i].second->pixelsHigh()};
    const BitmapFont::Outside outside = font->glyphsOutside(imageOffset, pageSizes);
    if (outside.count > 0)
        log("Label: bitmap font '%s': %zu glyph(s) lie outside their page image (U+%04X first)", fntPath.c_str(),
            outside.count, static_cast<unsigned>(outside.first));

    removeLetters();
    if (textSprite_) {
        removeChild(textSprite_.get());
        textSprite_.reset();
    }
    systemFont_ = false;
    fntPath_ = fntPath;
    font_ = font;
    pageTextures_ = std::move(pages);
    // Batches and commands are keyed by page id, and the new font may use the same ids for other
    // textures, so no old entry may survive.
    batchNodes_.clear();
    pageCommands_.clear();
    // Reports are kept per font: the new one may lack the same character, which then has to be
    // logged again.
    reportedMissing_.clear();
    imageOffset_ = imageOffset;
    bmFontSize_ = nonNegative(fontSize, "font size");
    markContentDirty();
    return true;
}

void Label::setSystemFontName(const std::string& font) {
    // The name alone is not enough: a label in bitmap mode may return to the system font it had
    // before, and must still switch modes.
    if (systemFont_ && font == systemFontName_) return;
    systemFontName_ = font;
    systemFace_ = SystemFont::create(font);
    if (!systemFace_) log("Label: system font '%s' unavailable; the text stays blank", font.c_str());
    if (!systemFont_) {
        removeLetters();
        font_.reset();
        fntPath_.clear();
        pageTextures_.clear();
        batchNodes_.clear();
        pageCommands_.clear();
        lettersInfo_.clear();
        systemFont_ = true;
    }
    markContentDirty();
}

void Label::setSystemFontSize(float size) {
    // The limit is in pixels but the size is in points: at a content scale of 2 the largest size
    // accepted is half of kMaxPixelSize.
    if (!std::isfinite(size) || size <= 0 || size * contentScale() > SystemFont::kMaxPixelSize) {
        log("Label: system font size %g must be positive and at most %g pixels; kept at %g", static_cast<double>(size),
            static_cast<double>(SystemFont::kMaxPixelSize), static_cast<double>(systemFontSize_));
        return;
    }
    if (size == systemFontSize_) return;
    systemFontSize_ = size;
    // In bitmap mode the size is only stored, ready for a later switch to a system font.
    if (systemFont_) markContentDirty();
}

void Label::updateBMFontScale() {
    // Example: a size of 24 at content scale 2, with a font drawn at 32, gives 24 * 2 / 32 = 1.5.
    // A size of 0 draws the glyphs at the scale the font was made for.
    bmfontScale_ = font_ && bmFontSize_ > 0 ? bmFontSize_ * contentScale() / font_->fontSize() : 1.f;
}

// The scale letters and quads are drawn at: the font size's, shrunk to fit.
float Label::drawScale() const { return bmfontScale_ * fitScale_; }

// Gives the glyph's rectangle on its page in points, before any font scaling, since placeLetter()
// applies drawScale() itself. When it returns false, rect and page are left as they were.
bool Label::letterDefinition(char32_t c, Rect& rect, int& page) const {
    const BitmapFontGlyph* g = font_ ? font_->glyph(c) : nullptr;
    if (!g) return false;
    float csf = contentScale();
    rect = Rect((g->rect.origin.x + imageOffset_.x) / csf, (g->rect.origin.y + imageOffset_.y) / csf,
                g->rect.size.width / csf, g->rect.size.height / csf);
    page = g->page;
    return true;
}

Texture2D* Label::pageTexture(int page) const {
    for (const auto& [id, texture] : pageTextures_)
        if (id == page) return texture.get();
    return nullptr;
}

// Makes a page's batch on first need and keeps it, so a page that no text has used gets none. The
// batch is not added as a child: it holds the atlas and program state that draw() reads.
SpriteBatchNode* Label::pageBatch(int page) const {
    if (auto it = batchNodes_.find(page); it != batchNodes_.end()) return it->second.get();
    Texture2D* texture = pageTexture(page);
    if (!texture) return nullptr;
    Ptr<SpriteBatchNode> batch = SpriteBatchNode::createWithTexture(Ptr<Texture2D>(texture));
    if (!batch) return nullptr;  // logged by the batch
    return batchNodes_.emplace(page, std::move(batch)).first->second.get();
}

// ---------------------------------------------------------------- text and layout

void Label::setString(const std::string& utf8) {
    if (utf8 == utf8_) return;
    utf8_ = utf8;
    utf32_ = toUtf32(utf8);
    markContentDirty();
}

// Counts code points, line breaks included, so a character built from several code points counts
// more than once.
int Label::stringLength() { return static_cast<int>(utf32_.size()); }

void Label::setHorizontalAlignment(TextHAlignment h) {
    if (h == hAlign_) return;
    hAlign_ = h;
    markContentDirty();
}

void Label::setVerticalAlignment(TextVAlignment v) {
    if (v == vAlign_) return;
    vAlign_ = v;
    markContentDirty();
}

void Label::setAlignment(TextHAlignment h, TextVAlignment v) {
    if (h == hAlign_ && v == vAlign_) return;
    hAlign_ = h;
    vAlign_ = v;
    markContentDirty();
}

void Label::setDimensions(float width, float height) {
    Size d(nonNegative(width, "width"), nonNegative(height, "height"));
    if (d == dimensions_) return;
    dimensions_ = d;
    markContentDirty();
}

void Label::setMaxLineWidth(float width) {
    // Corrected before the comparison, so -5 on a label already at 0 logs a line but causes no new
    // layout.
    width = nonNegative(width, "maximum line width");
    if (width == maxLineWidth_) return;
    maxLineWidth_ = width;
    markContentDirty();
}

void Label::setLineHeight(float height) {
    height = nonNegative(height, "line height");
    if (height == lineHeightOverride_) return;
    lineHeightOverride_ = height;
    markContentDirty();
}

float Label::lineHeight() {
    // The line height is a result of layoutBitmapText(), so a pending change must be laid out
    // before it is read.
    updateContentIfDirty();
    return lineHeight_;
}

void Label::setAdditionalKerning(float space) {
    // Negative spacing is allowed, unlike in the size setters; NaN and infinity are ignored
    // without a log line.
    if (!std::isfinite(space) || space == additionalKerning_) return;
    additionalKerning_ = space;
    markContentDirty();
}

void Label::setShrinkBox(Size box) {
    box = Size(nonNegative(box.width, "shrink width"), nonNegative(box.height, "shrink height"));
    if (box == shrinkBox_) return;
    shrinkBox_ = box;
    markContentDirty();
}

// Measures the text in points as if the shrink factor were the one given, leaving fitScale_ and
// the quads alone, so updateFitScale() can try one value after another. The wrap width is not
// multiplied by the factor: smaller text gets more characters on a line.
Size Label::extentAt(float factor) {
    if (utf32_.empty()) return Size();
    if (systemFont_) {
        const float csf = contentScale();
        const float px = systemFontSize_ * factor * csf;
        Size e = systemFace_ ? systemFace_->extent(utf32_, px, wrapWidth() * csf)
                             : SystemFont::estimateExtent(utf32_, px, wrapWidth() * csf);
        return e / csf;
    }
    if (!font_) return Size();
    // updateFitScale() gets here before layoutBitmapText() refreshes the scale, so a new font or
    // size would otherwise be measured with the old one.
    updateBMFontScale();
    TextLayout::Settings s;
    // The division turns font pixels into points: a bitmap scale of 1.5, a factor of 0.5 and a
    // content scale of 2 give 0.375 points per font pixel.
    s.fontScale = bmfontScale_ * factor / contentScale();
    s.lineHeight = lineHeightOverride_ * factor;
    s.maxLineWidth = wrapWidth();
    s.additionalKerning = additionalKerning_ * factor;
    TextLayout layout = TextLayout::compute(*font_, utf32_, s);
    float widest = 0;
    for (float w : layout.linesWidth) widest = std::max(widest, w);
    return Size(widest, layout.contentSize.height);
}

Size Label::textExtent() {
    // fitScale_ is current only once the pending content has been worked out.
    updateContentIfDirty();
    return extentAt(fitScale_);
}

void Label::updateFitScale() {
    // Each run starts again at full size, so text that became shorter can grow back.
    fitScale_ = 1;
    const Size box = shrinkBox_;
    // A box side of 0 sets no limit in that direction; with both at 0 there is nothing to fit.
    if (utf32_.empty() || (box.width <= 0 && box.height <= 0)) return;
    // Wrapping makes the extent jump with the factor, so step down until it fits.
    for (int attempt = 0; attempt < 16; ++attempt) {
        const Size e = extentAt(fitScale_);
        float f = 1;
        if (box.width > 0 && e.width > box.width) f = std::min(f, box.width / e.width);
        if (box.height > 0 && e.height > box.height) f = std::min(f, box.height / e.height);
        if (f >= 1) return;
        // Example: text 200 wide in a box of 100 gives f = 0.5. If it then wraps to a height 1
        // percent over, f is about 0.99, but the cap of 0.98 is used and the factor becomes 0.49,
        // provided kMinFitScale is lower. The cap keeps the passes from creeping in tiny steps.
        // After the last pass the factor stays, whether or not the text fits.
        fitScale_ = std::max(kMinFitScale, fitScale_ * std::min(f, 0.98f));
        if (fitScale_ <= kMinFitScale) return;
    }
}

void Label::markContentDirty() {
    // The shrink-to-fit factor is worked out with the layout or the measure,
    // not at every setter: a label set up in several steps fits once.
    fitDirty_ = true;
    contentDirty_ = true;
    if (systemFont_) {
        // Text is measured when the size is first asked for and drawn at the
        // next visit: a label set up in several steps measures once.
        sizeMeasured_ = false;
    } else {
        // Laid out when the size, a letter or a frame first needs it, for the
        // same reason. The old letters go now (their quads are about to
        // change) and a missing glyph is told at once.
        removeLetters();
        reportMissingGlyphs();
        // A size set before this change no longer holds; one set between now and the layout does,
        // see setContentSize().
        sizeSet_ = false;
    }
    markSizePending();
}

void Label::reportMissingGlyphs() {
    if (!font_) return;
    for (char32_t c : utf32_) {
        // insert() tells whether the character is new, so one that occurs ten times is logged
        // once. A newline only breaks the line and needs no glyph.
        if (c == U'\n' || font_->glyph(c) || !reportedMissing_.insert(c).second) continue;
        log("Label: bitmap font '%s' has no glyph for U+%04X; it is left out", fntPath_.c_str(),
            static_cast<unsigned>(c));
    }
}

void Label::updateFitScaleIfDirty() {
    if (!fitDirty_) return;
    fitDirty_ = false;
    updateFitScale();
}

void Label::updateContent() {
    // The factor comes first because both branches scale by fitScale_.
    updateFitScaleIfDirty();
    if (systemFont_)
        renderSystemText();
    else
        layoutBitmapText();
    contentDirty_ = false;
}

// When opacity modifies RGB the colour is multiplied by the alpha: a red of 200 at opacity 128
// becomes 200 * 128 / 255 = 100. The product is worked out as int, so it does not wrap at 255
// before the division.
Color4B Label::letterColor() const {
    const Color3B& c = displayedColor();
    uint8_t a = displayedOpacity();
    if (opacityModifiesRGB())
        return Color4B(static_cast<uint8_t>(c.r * a / 255), static_cast<uint8_t>(c.g * a / 255),
                       static_cast<uint8_t>(c.b * a / 255), a);
    return Color4B(c.r, c.g, c.b, a);
}

// Turns the text into quads filed by page, and keeps the per-letter results that letter(),
// placeLetter() and updateColor() read afterwards.
void Label::layoutBitmapText() {
    removeLetters();
    lettersInfo_.clear();
    linesOffsetX_.clear();
    linesWidth_.clear();
    letterOffsetY_ = 0;
    lineHeight_ = 0;
    // The atlases are kept but emptied, so a page that the new text does not use is skipped by
    // draw().
    for (auto& [page, batch] : batchNodes_) batch->textureAtlas()->removeAllQuads();
    if (!font_) {
        if (!sizeSet_) Node::setContentSize(dimensions_);
        return;
    }

    updateBMFontScale();
    TextLayout::Settings s;
    s.fontScale = drawScale() / contentScale();
    s.lineHeight = lineHeightOverride_ * fitScale_;
    // The wrap width and the dimensions describe the box, not the text, so the shrink factor
    // applies to glyphs, line height and kerning but not to them.
    s.maxLineWidth = maxLineWidth_;
    s.additionalKerning = additionalKerning_ * fitScale_;
    s.dimensions = dimensions_;
    s.hAlign = hAlign_;
    s.vAlign = vAlign_;
    TextLayout layout = TextLayout::compute(*font_, utf32_, s);  // missing glyphs were told by markContentDirty

    // Each page's atlas is sized from the layout's count before the loop below writes quads at
    // their atlasIndex.
    for (auto& [page, count] : layout.quadsPerPage)
        if (SpriteBatchNode* batch = pageBatch(page)) batch->textureAtlas()->resize(static_cast<size_t>(count));

    const Color4B color = letterColor();
    for (const LetterInfo& info : layout.letters) {
        if (!info.valid || info.atlasIndex < 0) continue;
        const BitmapFontGlyph* g = font_->glyph(info.utf32Char);
        SpriteBatchNode* batch = pageBatch(g->page);
        Texture2D* texture = batch->texture();
        float tw = static_cast<float>(texture->pixelsWide()), th = static_cast<float>(texture->pixelsHigh());
        // Texture coordinates are fractions of the page image, with imageOffset_ added in pixels.
        // With no offset, a glyph at x 64 and 32 wide on a page of 256 runs from 0.25 to 0.375.
        float u0 = (g->rect.origin.x + imageOffset_.x) / tw, u1 = u0 + g->rect.size.width / tw;
        float v0 = (g->rect.origin.y + imageOffset_.y) / th, v1 = v0 + g->rect.size.height / th;
        float x0 = layout.linesOffsetX[info.lineIndex] + info.positionX;
        // positionY is the top edge and y grows upwards, so the bottom edge is found by
        // subtracting the height. On the page image v grows downwards, which is why the bottom
        // corners below take v1.
        float y1 = layout.letterOffsetY + info.positionY;
        float x1 = x0 + g->rect.size.width * s.fontScale;
        float y0 = y1 - g->rect.size.height * s.fontScale;
        Quad q;
        q.bl = {Vec3(x0, y0, 0), color, {u0, v1}};
        q.br = {Vec3(x1, y0, 0), color, {u1, v1}};
        q.tl = {Vec3(x0, y1, 0), color, {u0, v0}};
        q.tr = {Vec3(x1, y1, 0), color, {u1, v0}};
        batch->textureAtlas()->updateQuad(q, static_cast<size_t>(info.atlasIndex));
    }

    // Moved out only now, because the loop above still reads the letters and line offsets from
    // layout.
    lettersInfo_ = std::move(layout.letters);
    linesOffsetX_ = std::move(layout.linesOffsetX);
    linesWidth_ = std::move(layout.linesWidth);
    letterOffsetY_ = layout.letterOffsetY;
    lineHeight_ = layout.lineHeight;
    // Node's version is called on purpose: Label::setContentSize() would set sizeSet_, and this
    // result would then pass for a size given by the caller.
    if (!sizeSet_) Node::setContentSize(layout.contentSize);
}

void Label::setContentSize(Size s) {
    Node::setContentSize(s);
    // A size given between a change and its layout stays, as it would had
    // the layout been done at the change.
    if (!systemFont_) sizeSet_ = true;
}

// A bitmap font gets its size from the full layout. A system font is only measured here, and its
// texture waits for renderSystemText().
void Label::computePendingSize() {
    if (!systemFont_) {
        updateContentIfDirty();
        return;
    }
    updateFitScaleIfDirty();
    setContentSize(measureSystemText());
    sizeMeasured_ = true;
}

Size Label::systemTextBox() const {
    // Wrapping at the maximum line width without dimensions: the box is as
    // wide as the widest wrapped line, which wraps the same way.
    if (dimensions_.width > 0 || maxLineWidth_ <= 0 || utf32_.empty()) return dimensions_;
    const float csf = contentScale();
    const float px = systemFontSize_ * fitScale_ * csf;
    const Size e = systemFace_ ? systemFace_->extent(utf32_, px, maxLineWidth_ * csf)
                               : SystemFont::estimateExtent(utf32_, px, maxLineWidth_ * csf);
    // Example: with a limit of 300 and a widest line of 212, the box is 212 wide. The minimum
    // keeps a line measured over the limit from widening the box past it.
    return Size(std::min(maxLineWidth_, e.width / csf), dimensions_.height);
}

Size Label::measureSystemText() const {
    // Empty text still takes up the dimensions it was given, or nothing when there are none.
    if (utf32_.empty()) return dimensions_;
    float csf = contentScale();
    Size box = systemTextBox() * csf;
    Size px = systemFace_ ? systemFace_->measure(utf32_, systemFontSize_ * fitScale_ * csf, box)
                          : SystemFont::estimate(utf32_, systemFontSize_ * fitScale_ * csf, box);
    return px / csf;
}

void Label::renderSystemText() {
    if (textSprite_) {
        removeChild(textSprite_.get());
        textSprite_.reset();
    }
    // Skipped when a size request has already measured the text; measuring again would also
    // overwrite a size that the caller set since then.
    if (!sizeMeasured_) computePendingSize();
    if (utf32_.empty()) return;

    float csf = contentScale();
    SystemFont::Image image;
    if (systemFace_) {
        image = systemFace_->render(utf32_, systemFontSize_ * fitScale_ * csf, systemTextBox() * csf, hAlign_, vAlign_);
    } else {
        // No face: a transparent texture of about the text's size keeps the layout.
        Size px = SystemFont::estimate(utf32_, systemFontSize_ * fitScale_ * csf, systemTextBox() * csf);
        // An estimate below one pixel would be cut to 0, so each side is held to at least 1.
        image.width = std::max(1, static_cast<int>(px.width));
        image.height = std::max(1, static_cast<int>(px.height));
        // The cast on the first factor makes the whole product a size_t, so a large image does not
        // overflow int.
        image.rgba.assign(static_cast<size_t>(image.width) * image.height * 4, 0);
    }
    auto texture = Texture2D::createWithRGBA(std::move(image.rgba), image.width, image.height, PixelFormat::RGBA8888, csf);
    textSprite_ = texture ? Sprite::createWithTexture(texture) : nullptr;
    if (!textSprite_) {
        log("Label: cannot make the texture for text '%s'", utf8_.c_str());
        return;
    }
    // With the anchor and position both at zero, the sprite's lower left corner sits on the
    // label's origin.
    textSprite_->setAnchorPoint(Vec2());
    textSprite_->setPosition(Vec2());
    // The sprite is new at each render, so the label's blend and opacity modes are copied to it
    // here; later changes reach it through the setters.
    textSprite_->setBlendFunc(blend_);
    textSprite_->setOpacityModifiesRGB(opacityModifiesRGB());
    addChild(textSprite_);
}

// ---------------------------------------------------------------- letters

void Label::placeLetter(Sprite& letter, const LetterInfo& info, const Rect& rect) const {
    // positionX and positionY give the glyph's left and top edges, while the sprite is placed by
    // its centre, hence the half sizes. With a draw scale of 1.5, a rectangle 20 wide, positionX
    // 10 and a line offset of 5, the centre is at 10 + 15 + 5 = 30.
    float x = info.positionX + drawScale() * rect.size.width * 0.5f + linesOffsetX_[info.lineIndex];
    float y = letterOffsetY_ + (info.positionY - drawScale() * rect.size.height * 0.5f);
    letter.setPosition(Vec2(x, y));
    letter.setScale(drawScale());
}

// Makes the sprite for one character on first request and returns the same one after that. The
// label holds the reference, and drops it at the next content change in bitmap mode, so callers
// should ask again rather than keep the pointer. Null for a system font, an index out of range or
// a character without a quad.
Sprite* Label::letter(int index) {
    if (systemFont_) return nullptr;
    updateContentIfDirty();
    if (!font_ || index < 0 || index >= static_cast<int>(lettersInfo_.size())) return nullptr;
    const LetterInfo& info = lettersInfo_[static_cast<size_t>(index)];
    if (!info.valid || info.atlasIndex < 0) return nullptr;
    if (auto it = letters_.find(index); it != letters_.end()) return it->second.get();

    Rect rect;
    int page = 0;
    if (!letterDefinition(info.utf32Char, rect, page)) return nullptr;
    Ptr<LabelLetter> made;
    if (rect.size.width <= 0 || rect.size.height <= 0) {
        // A glyph without area has nothing to draw, yet the caller still gets a sprite rather than
        // null.
        made = LabelLetter::createEmpty();
    } else {
        updateBMFontScale();
        made = LabelLetter::createWithTexture(pageTexture(page), rect, false);
        if (!made) return nullptr;
        // The sprite gets the atlas and index of the quad already laid out for this glyph, so it
        // stands for that quad rather than a second one.
        made->setTextureAtlas(pageBatch(page)->textureAtlas());
        made->setAtlasIndex(static_cast<size_t>(info.atlasIndex));
        placeLetter(*made, info, rect);
    }
    if (!made) return nullptr;
    made->setOpacityModifiesRGB(opacityModifiesRGB());
    addChild(made);
    letters_[index] = made;
    return made.get();
}

void Label::removeLetters() {
    // The children are removed while the map still holds them, so the raw pointers stay valid
    // through the loop.
    for (auto& [index, sprite] : letters_) removeChild(sprite.get());
    letters_.clear();
}

// ---------------------------------------------------------------- look

void Label::setBlendFunc(const BlendFunc& b) {
    // No new layout is needed: draw() reads blend_ each frame, and only the text sprite has its
    // own copy.
    blend_ = b;
    if (textSprite_) textSprite_->setBlendFunc(b);
}

void Label::setOpacityModifiesRGB(bool v) {
    Node::setOpacityModifiesRGB(v);
    if (textSprite_) textSprite_->setOpacityModifiesRGB(v);
    for (auto& [index, sprite] : letters_) sprite->setOpacityModifiesRGB(v);
    // Bitmap quads store the finished colour, multiplied by the alpha or not, so a change of mode
    // has to rewrite them.
    updateColor();
}

void Label::updateColor() {
    if (!systemFont_ && font_ && !contentDirty_) {  // a layout to come takes the colour as it is then
        const Color4B color = letterColor();
        for (const LetterInfo& info : lettersInfo_) {
            if (!info.valid || info.atlasIndex < 0) continue;
            SpriteBatchNode* batch = pageBatch(font_->glyph(info.utf32Char)->page);
            TextureAtlas* atlas = batch->textureAtlas();
            // The stored quad is read back and only its colour replaced, which keeps its positions
            // and texture coordinates without a new layout.
            Quad q = atlas->quadAt(static_cast<size_t>(info.atlasIndex));
            q.bl.color = q.br.color = q.tl.color = q.tr.color = color;
            atlas->updateQuad(q, static_cast<size_t>(info.atlasIndex));
        }
    }
    // Letter sprites keep their own look (a hidden letter stays hidden).
    for (auto& [index, sprite] : letters_) sprite->updateColor();
}

// ---------------------------------------------------------------- drawing

void Label::visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) {
    // A hidden label does no layout here; a pending change waits until it is shown or something
    // asks for its size.
    if (!isVisible()) return;
    // Must come before the loop over letters_, since a layout removes the letter sprites.
    updateContentIfDirty();
    // Letter sprites may have been moved, scaled or turned since the last frame.
    for (auto& [index, sprite] : letters_) sprite->updateTransform();
    Node::visit(renderer, parentTransform, parentFlags);
}

void Label::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    if (systemFont_ || !font_) return;
    for (auto& [page, batch] : batchNodes_) {
        TextureAtlas* atlas = batch->textureAtlas();
        if (!atlas || atlas->count() == 0) continue;
        // The command outlives the frame, so its quads and handles can be used again; order,
        // flags, transform and blend are written each time.
        PageCommand& pageCommand = pageCommands_[page];
        RenderCommand& cmd = pageCommand.command;
        cmd.type = RenderCommand::Type::Quads;
        cmd.globalZ = globalZOrder();
        cmd.flags = flags;
        cmd.transform = transform;
        // Set again only when changed: a handle made from a bare pointer would count up and down every frame.
        if (cmd.texture.get() != atlas->texture()) cmd.texture = atlas->texture();
        if (cmd.programState.get() != batch->programState()) cmd.programState = batch->programState();
        cmd.blend = blend_;
        // The quads are copied again only when the letters changed.
        if (pageCommand.atlas != atlas || pageCommand.changes != atlas->changes()) {
            cmd.quads = atlas->quads();
            // The atlas is remembered with its change counter because another atlas could have
            // reached the same count, and its quads would then not be copied.
            pageCommand.atlas = atlas;
            pageCommand.changes = atlas->changes();
        }
        renderer.addCommand(cmd);
    }
}

}  // namespace engine

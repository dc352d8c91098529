#pragma once
// A text label in one of two modes.
//
// Bitmap font: the text is laid out with a .fnt font (newlines, kerning, word
// wrap inside the dimensions, alignment) and drawn as one Quads command per
// font page from that page's batch atlas. The layout of every letter is kept
// (lettersInfo_) and letter(i) hands out a sprite for one letter, a child of
// the label that shares the letter's quad slot, so moving, colouring or
// hiding it changes what the label draws.
//
// System font: the whole text is drawn into one texture with a TrueType face
// and shown through a single sprite child; there are no letter sprites.
//
// The content size is the text's extent, or the dimensions where set. A
// setter only marks the text to be laid out (bitmap font) or measured (system
// font) again; that is done once, when the size, a letter or a frame first
// needs it, so a label set up in several steps lays out once (a system-font
// texture itself is drawn at the next visit). The anchor point is the centre,
// as for sprites.
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/labels/BitmapFont.h"
#include "engine/labels/LetterInfo.h"
#include "engine/labels/SystemFont.h"
#include "engine/labels/TextAlignment.h"
#include "engine/nodes/Node.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/RenderTypes.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteBatchNode.h"

namespace engine {

class Label : public Node {
public:
    // An empty label without a font; give it one with setBMFontFilePath.
    static Ptr<Label> create();
    // Null (logged) when the font or one of its page images cannot be loaded.
    static Ptr<Label> createWithBMFont(const std::string& fntPath, const std::string& text,
                                       TextHAlignment hAlign = TextHAlignment::Left, float maxLineWidth = 0,
                                       Vec2 imageOffset = Vec2(), float fontSize = 0);
    // `font` is a family name or a font file; unknown names use DejaVu Sans.
    // A missing font file is logged and leaves an empty texture of about the
    // text's size. `fontSize` and `dimensions` in points.
    static Ptr<Label> createWithSystemFont(const std::string& text, const std::string& font, float fontSize,
                                           Size dimensions = Size(), TextHAlignment hAlign = TextHAlignment::Left,
                                           TextVAlignment vAlign = TextVAlignment::Top);

    Label();
    ~Label() override;

    // --- font ---
    // Switches to the bitmap font (image offset in pixels of the page images,
    // added to every glyph's rectangle). `fontSize` 0 draws the font at its
    // own size, otherwise the glyphs are scaled by fontSize / the font's size.
    // False (logged, label unchanged) when the font cannot be used.
    bool setBMFontFilePath(const std::string& fntPath, Vec2 imageOffset = Vec2(), float fontSize = 0);
    const std::string& bmFontFilePath() const { return fntPath_; }
    BitmapFont* bitmapFont() const { return font_.get(); }
    float bmFontSize() const { return bmFontSize_; }
    // Switches to (or changes) the system font.
    void setSystemFontName(const std::string& font);
    void setSystemFontSize(float size);
    const std::string& systemFontName() const { return systemFontName_; }
    float systemFontSize() const { return systemFontSize_; }
    bool isSystemFont() const { return systemFont_; }

    // --- text ---
    void setString(const std::string& utf8);
    const std::string& string() const { return utf8_; }
    // Number of letters: UTF-32 characters, newlines included.
    int stringLength();

    // --- layout ---
    void setHorizontalAlignment(TextHAlignment h);
    void setVerticalAlignment(TextVAlignment v);
    void setAlignment(TextHAlignment h) { setHorizontalAlignment(h); }
    void setAlignment(TextHAlignment h, TextVAlignment v);
    TextHAlignment horizontalAlignment() const { return hAlign_; }
    TextVAlignment verticalAlignment() const { return vAlign_; }
    // A side of 0 follows the text; a width wraps words.
    void setDimensions(float width, float height);
    Size dimensions() const { return dimensions_; }
    void setWidth(float width) { setDimensions(width, dimensions_.height); }
    // Wraps words at this width (points) when no dimension width is set
    // (both font kinds).
    void setMaxLineWidth(float width);
    float maxLineWidth() const { return maxLineWidth_; }
    // Points between the tops of two lines; 0 restores the font's.
    void setLineHeight(float height);
    float lineHeight();
    void setAdditionalKerning(float space);
    float additionalKerning() const { return additionalKerning_; }
    // Shrink to fit: a text whose extent (wrapped as the label wraps) is
    // larger than `box` is drawn smaller until it fits, down to kMinFitScale
    // of its size. A side of 0 is free; (0, 0), the default, turns it off.
    static constexpr float kMinFitScale = 0.5f;
    void setShrinkBox(Size box);
    Size shrinkBox() const { return shrinkBox_; }
    // The factor the text is drawn at (1 unless shrunk).
    float fitScale() { updateContentIfDirty(); return fitScale_; }
    // The text's own extent as drawn (widest line by the height of the lines),
    // which may be larger than the dimensions when the text does not fit them.
    Size textExtent();

    // --- letters ---
    // The sprite of letter `index`, made on first use (see the class comment);
    // null for system fonts, out-of-range indices and letters that draw nothing.
    virtual Sprite* letter(int index);
    const std::vector<LetterInfo>& lettersInfo() { updateContentIfDirty(); return lettersInfo_; }
    // The batch of a font page (null for pages the font does not have).
    SpriteBatchNode* pageBatch(int page) const;
    // The sprite showing a system-font text (null in bitmap-font mode and for
    // an empty text).
    Sprite* textSprite() {
        updateContentIfDirty();
        return textSprite_.get();
    }

    // --- look ---
    const BlendFunc& blendFunc() const { return blend_; }
    void setBlendFunc(const BlendFunc& b);
    void setOpacityModifiesRGB(bool v) override;

    void setContentSize(Size s) override;
    void visit(Renderer& renderer, const Mat4& parentTransform, uint32_t parentFlags) override;
    void draw(Renderer& renderer, const Mat4& transform, uint32_t flags) override;

protected:
    // Lays the text out again (bitmap font) or redraws its texture (system font).
    virtual void updateContent();
    // The text's size after a change: a bitmap-font text is laid out, a
    // system-font text measured.
    void computePendingSize() override;
    void updateContentIfDirty() {
        if (contentDirty_) updateContent();
    }
    void markContentDirty();
    // Bitmap-font scale from the requested font size.
    void updateBMFontScale();
    float drawScale() const;
    // The glyph of `c` in points of its page texture (image offset applied);
    // false when the font has none.
    bool letterDefinition(char32_t c, Rect& rect, int& page) const;
    Texture2D* pageTexture(int page) const;
    // Positions and scales a letter sprite made for `info` with glyph
    // rectangle `rect` (points) so its quad covers the letter's layout quad.
    void placeLetter(Sprite& letter, const LetterInfo& info, const Rect& rect) const;
    // Drops the letter sprites (their atlas slots may now hold other letters).
    void removeLetters();
    void updateColor() override;

    // Text and mode.
    std::string utf8_;
    std::u32string utf32_;
    bool systemFont_ = false;
    bool contentDirty_ = false;

    // Bitmap font.
    std::string fntPath_;
    Ptr<BitmapFont> font_;
    Vec2 imageOffset_;
    float bmFontSize_ = 0;
    float bmfontScale_ = 1;     // requested size / the font's own size (1 for size 0)
    // The font's page images, by page id; each page's batch (one atlas) is made
    // when a letter first needs it, so a label that is never laid out makes none.
    std::vector<std::pair<int, Ptr<Texture2D>>> pageTextures_;
    mutable std::map<int, Ptr<SpriteBatchNode>> batchNodes_;
    std::vector<LetterInfo> lettersInfo_;
    std::vector<float> linesOffsetX_;
    std::vector<float> linesWidth_;
    float letterOffsetY_ = 0;
    float lineHeight_ = 0;        // as laid out, points
    float lineHeightOverride_ = 0;
    std::map<int, Ptr<Sprite>> letters_;  // letter cache: index -> letter sprite (a child)

    // System font.
    std::string systemFontName_;
    float systemFontSize_ = 12;
    Ptr<SystemFont> systemFace_;  // null when the font could not be loaded
    Ptr<Sprite> textSprite_;      // the whole text (a child)

    // Layout settings.
    TextHAlignment hAlign_ = TextHAlignment::Left;
    TextVAlignment vAlign_ = TextVAlignment::Top;
    Size dimensions_;
    float maxLineWidth_ = 0;
    float additionalKerning_ = 0;
    Size shrinkBox_;
    float fitScale_ = 1;
    BlendFunc blend_ = BlendFunc::alphaNonPremultiplied();

private:
    void layoutBitmapText();
    void renderSystemText();
    Size measureSystemText() const;
    Size systemTextBox() const;
    // The extent at a font factor, wrapped as the label wraps.
    Size extentAt(float factor);
    float wrapWidth() const { return dimensions_.width > 0 ? dimensions_.width : maxLineWidth_; }
    void updateFitScale();
    void updateFitScaleIfDirty();
    // Logs each character of the text the bitmap font has no glyph for (once per character).
    void reportMissingGlyphs();
    Color4B letterColor() const;

    // A page's command and the atlas state its quads were copied at.
    struct PageCommand {
        RenderCommand command;
        const TextureAtlas* atlas = nullptr;
        uint64_t changes = 0;
    };
    std::map<int, PageCommand> pageCommands_;
    bool sizeSet_ = false;       // bitmap font: the size was set since the last change, the layout keeps it
    bool fitDirty_ = false;      // fitScale_ is to be worked out again before it is used
    bool sizeMeasured_ = false;  // the content size is the measure of the current system-font text  // by page id, reused every frame
    std::set<char32_t> reportedMissing_;         // characters already logged as missing
};

}  // namespace engine

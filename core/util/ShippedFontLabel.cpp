/*
 * Builds a label in the bitmap font for the current density, or in a system font when that gives
 * null.
 */
#include "core/util/ShippedFontLabel.h"

#include "engine/math/Size.h"
#include "toolkit/ResolutionSuffix.h"

std::string ShippedFontLabel::fontPath() { return std::string(kFontBase) + toolkit::resolutionSuffix() + ".fnt"; }

engine::Ptr<engine::Label> ShippedFontLabel::create(const std::string& text, float fontSize, float maxLineWidth,
                                                    engine::TextHAlignment align) {
    if (engine::Ptr<engine::Label> label =
            engine::Label::createWithBMFont(fontPath(), text, align, maxLineWidth, engine::Vec2(), fontSize))
        return label;
    // Size, wrap width and alignment carry over; height 0 sets no fixed height.
    return engine::Label::createWithSystemFont(text, kFallbackFont, fontSize, engine::Size(maxLineWidth, 0), align);
}

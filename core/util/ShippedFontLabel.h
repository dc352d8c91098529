#pragma once
// A label for a text made in code (not in a scene file), in the game's own
// bitmap font, so it looks the same on every device: "Cabin" at the
// density's suffix ("my assets/fonts/cabin-lowres.fnt", ...). When that font
// cannot be used (a damaged install: logged, naming the file) the text still
// shows, in the system's "DejaVu Sans".
#include <string>

#include "engine/base/Ref.h"
#include "engine/labels/Label.h"

class ShippedFontLabel {
public:
    static constexpr const char* kFontBase = "my assets/fonts/cabin";
    static constexpr const char* kFallbackFont = "DejaVu Sans";

    // `fontSize` in points; `maxLineWidth` (points, 0: none) wraps longer text.
    static engine::Ptr<engine::Label> create(const std::string& text, float fontSize, float maxLineWidth = 0,
                                             engine::TextHAlignment align = engine::TextHAlignment::Left);
    // The bitmap font file for the current density.
    static std::string fontPath();
};

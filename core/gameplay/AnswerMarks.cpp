/*
 * Puts a tinted tick or cross at the left end of a text option and narrows and shifts the option's
 * label to make room for it.
 */
#include "core/gameplay/AnswerMarks.h"

#include "engine/base/Log.h"
#include "engine/labels/Label.h"
#include "engine/sprites/Sprite.h"
#include "toolkit/ImageManager.h"
#include "toolkit/TextMenuItem.h"

namespace {

constexpr float kInset = 5.f;  // from the option's left end to the mark, points

}  // namespace

bool AnswerMarks::markOption(toolkit::TextMenuItem& option, bool right) {
    const char* frame = right ? kRightFrame : kWrongFrame;
    engine::Ptr<engine::Sprite> mark = toolkit::ImageManager::instance().frameSprite(frame);
    if (!mark) {
        engine::log("AnswerMarks: the mark \"%s\" is not loaded; the option is marked by its colour only", frame);
        return false;
    }
    // Done only after the new mark's sprite was obtained, so a missing frame leaves the option
    // untouched.
    option.removeChildByName(kMarkName);
    const engine::Size face = option.contentSize();
    const engine::Size own = mark->contentSize();
    // A frame 32 points high gets scale 0.5; a zero height keeps scale 1 and avoids dividing by
    // zero.
    const float scale = own.height > 0 ? kOptionMarkPoints / own.height : 1.f;
    mark->setScale(scale);
    mark->setColor(right ? kRightColour : kWrongColour);
    mark->setName(kMarkName);
    const float width = own.width * scale;
    mark->setPosition({kInset + width / 2, face.height / 2});
    option.addChild(mark, toolkit::TextMenuItem::kLabelZ + 1);
    if (engine::Label* label = option.label()) {
        // The text keeps the room right of the mark, centred in it.
        const float room = kInset + width;
        const engine::Size box = label->shrinkBox();
        // A 16 point wide mark takes 21 points: a box of 200 shrinks to 179 and the label moves
        // right by half, 10.5. A box no wider than the room keeps its size.
        if (box.width > room) label->setShrinkBox({box.width - room, box.height});
        option.setLabelOffset({option.labelOffset().x + room / 2, option.labelOffset().y});
    }
    return true;
}

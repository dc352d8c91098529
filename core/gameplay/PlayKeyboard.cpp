/*
 * Builds the typing keyboard for an answer and keeps the answer line and the keys in step while
 * the player types. build() masks the answer into the label, turns its letters plus fillers into
 * shuffled keys and lays them out in three rows. press() hides a key and writes its name over the
 * first open placeholder; backspace() reverses the last such step. The two share the stack of
 * pressed keys, and backspace also needs the masked answer that build() stored, so build() has to
 * come first.
 */
#include "core/gameplay/PlayKeyboard.h"

#include <utility>

#include "core/a11y/Announcer.h"
#include "core/gameplay/MaskedAnswer.h"
#include "core/gameplay/PlayScreenPreload.h"
#include "engine/base/Log.h"
#include "engine/labels/Label.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"
#include "engine/sprites/SpriteFrameCache.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItemSprite.h"
#include "toolkit/ResolutionSuffix.h"
#include "toolkit/SceneAudio.h"

namespace {

constexpr const char* kHolder = "answerTypeTypingHolder";
// The game's own type (no monospace face, in which "SOL" reads "S0L"), at the
// size the answer line had.
constexpr const char* kFontBase = "my assets/fonts/cabin";
constexpr float kAnswerScale = 0.95f;
// This one frame gives the size of every grid cell, whatever the size of the other key frames.
constexpr const char* kMeasureFrame = "\xC3\x87.png";  // "Ç.png"
// Tags follow the shuffled order, so a full keyboard of 27 keys has tags 100 to 126.
constexpr int kFirstKeyTag = 100;
constexpr float kKeyGap = 2.f;
// Used to lay the grid out when the atlas has no "Ç.png" to measure.
constexpr float kFallbackKeySide = 30.f;

// A key whose character has no frame: the character as text on a key-sized
// node, so the keyboard stays complete and the grid keeps its shape.
engine::Ptr<engine::Node> textKey(const std::string& name, engine::Size keySize) {
    auto face = engine::Node::create();
    face->setContentSize(keySize);
    auto text = engine::Label::createWithSystemFont(name, "DejaVu Sans", keySize.height * 0.6f);
    text->setPosition(keySize.width / 2, keySize.height / 2);
    face->addChild(text);
    return face;
}

}  // namespace

PlayKeyboard::PlayKeyboard(engine::Node& screen, const char* sceneFile, std::function<void(engine::Ref*)> onKey)
    : screen_(screen), sceneFile_(sceneFile), onKey_(std::move(onKey)) {}

PlayKeyboard::~PlayKeyboard() = default;

// Once the stack is empty, backspace() does nothing until another key is pressed; the line and
// hidden keys are left as they are.
void PlayKeyboard::forgetPressedKeys() { pressedKeys_.clear(); }

engine::Label* PlayKeyboard::answerLine() const {
    // Looked up on each call, so callers must handle null: the holder or its label may be missing,
    // or "answer" may not be a label.
    engine::Node* holder = screen_.childByName(kHolder);
    return holder ? dynamic_cast<engine::Label*>(holder->childByName("answer")) : nullptr;
}

std::string PlayKeyboard::build(const std::string& answer, bool autoPlay) {
    const std::string letters = MaskedAnswer::keyLetters(answer);
    engine::Node* holder = screen_.childByName(kHolder);
    if (!holder) {
        engine::log("PlayScene: %s has no \"%s\"; no keyboard is built", sceneFile_, kHolder);
        // The letters are returned even without a keyboard, so the caller can still check the
        // answer.
        return letters;
    }
    holder->setVisible(true);

    // The answer line.
    maskedAnswer_ = MaskedAnswer::mask(answer, autoPlay);
    if (engine::Label* line = answerLine()) {
        const std::string font = std::string(kFontBase) + toolkit::resolutionSuffix() + ".fnt";
        line->setBMFontFilePath(font, engine::Vec2(), 0);
        line->setString(maskedAnswer_);
        Announcer::instance().answerLine(maskedAnswer_);
        line->setPosition(238, 90);
        line->setDimensions(120, 66);
        line->setScale(kAnswerScale);
        // The length counts separators as well as placeholders: from 18 characters on, the line
        // sits at y 102 instead of 90.
        if (maskedAnswer_.size() >= 18) line->setPosition(238, 90 + 12);
        line->setHorizontalAlignment(engine::TextHAlignment::Center);
    } else {
        engine::log("PlayScene: %s has no label \"%s/answer\"", sceneFile_, kHolder);
    }

    // The keys: the answer's letters, then fillers, shuffled.
    std::string keys = MaskedAnswer::keyCharacters(letters);
    // Only the key order is shuffled; `letters` keeps the answer's order for the caller.
    MaskedAnswer::shuffle(keys);

    auto menu = engine::Menu::create();
    menu->setName("keyboard");
    // Decoded ahead by the loading scene or preloadPlayScreen(); read here only when neither ran.
    const std::string atlas = playScreenKeyboardAtlas();
    auto& frames = engine::SpriteFrameCache::instance();
    // A failed read does not stop the build: keys whose frame is not found get a text face below.
    if (!frames.addSpriteFramesWithFile(atlas))
        engine::log("PlayScene: the keyboard atlas %s cannot be read; keys are shown as text", atlas.c_str());

    engine::Size keySize(kFallbackKeySide, kFallbackKeySide);
    if (engine::Ptr<engine::SpriteFrame> measure = frames.spriteFrameByName(kMeasureFrame)) {
        keySize = engine::Sprite::createWithSpriteFrame(measure)->contentSize();
    } else {
        engine::log("PlayScene: the keyboard atlas %s has no frame \"%s\" to measure a key", atlas.c_str(),
                    kMeasureFrame);
    }
    const float w = keySize.width, h = keySize.height;
    // The key count is a multiple of 3 from 15 to 27, so a row has 5 to 9 keys and the divisions
    // below never meet a zero. "SOL" gets 15 keys, 5 in each row.
    const int perRow = static_cast<int>(keys.size()) / 3;

    for (int idx = 0; idx < static_cast<int>(keys.size()); ++idx) {
        const std::string name = MaskedAnswer::keyName(keys[static_cast<size_t>(idx)]);
        engine::Ptr<engine::Node> face;
        if (engine::Ptr<engine::SpriteFrame> frame = frames.spriteFrameByName(name + ".png")) {
            face = engine::Sprite::createWithSpriteFrame(frame);
        } else {
            engine::log("PlayScene: the keyboard atlas %s has no frame \"%s.png\"; the key is shown as text",
                        atlas.c_str(), name.c_str());
            face = textKey(name, keySize);
        }
        auto item = engine::MenuItemSprite::create(face, nullptr, [this](engine::Ref* pressed) { onKey_(pressed); });
        // Rows start at 1, leaving one key height free below the first. With 5 keys a row and
        // 30-unit keys, index 7 falls in row 2, column 2, at (64, 64).
        const int row = 1 + idx / perRow;
        const int col = idx % perRow;
        item->setAnchorPoint(engine::Vec2(0, 0));
        // The name is data, not just a label: press() writes it into the answer line and the
        // auto-player finds keys by it.
        item->setName(name);
        item->setTag(idx + kFirstKeyTag);
        item->setPosition((w + kKeyGap) * static_cast<float>(col), (h + kKeyGap) * static_cast<float>(row));
        menu->addChild(item);
    }

    // Centred at the bottom of the design area the holder was drawn in; the
    // scene file fits that area to the visible frame.
    const engine::Size design = engine::Director::instance().winSize();
    // The row width includes a gap after its last key, and the + 1 makes up for half of it. With a
    // design width of 480 and five 30-unit keys, x is (480 - 160) / 2 + 1 = 161, which leaves 161
    // on both sides of the 158 visible units.
    menu->setPosition((design.width - (w + kKeyGap) * static_cast<float>(perRow)) * 0.5f + 1, 14);
    if (engine::Node* keyboardHolder = holder->childByName("keyboardHolder")) {
        keyboardHolder->addChild(menu);
    } else {
        engine::log("PlayScene: %s has no \"%s/keyboardHolder\"; the keys are not shown", sceneFile_, kHolder);
    }
    return letters;
}

bool PlayKeyboard::press(engine::Ref* item, std::string& typed) {
    auto* key = dynamic_cast<engine::MenuItem*>(item);
    engine::Label* line = answerLine();
    if (!key || !line) {
        engine::log("PlayScene: a key press without a key item or an answer line is ignored");
        return false;
    }
    toolkit::SceneAudio::playSound("keyPress");
    // A hidden key marks its letter as used; backspace() shows it again.
    key->setVisible(false);

    std::string text = line->string();
    const size_t open = text.find(MaskedAnswer::kPlaceholder);
    // One placeholder byte gives way to the whole key name, so a "Ç" makes the line a byte longer.
    // Offsets in the line and in the masked answer can therefore differ.
    if (open != std::string::npos) text.replace(open, 1, key->name());
    pressedKeys_.emplace_back(key);
    line->setString(text);
    // Written only on success; after a false return the caller's string is unchanged.
    typed = text;
    Announcer::instance().typed(text);
    return true;
}

void PlayKeyboard::backspace() {
    if (pressedKeys_.empty()) return;
    engine::Label* line = answerLine();
    if (!line) return;
    std::string text = line->string();
    MaskedAnswer::Cleared cleared;
    // Leaves before anything changes, so the line and the key stack stay matched when there is
    // nothing to clear.
    if (!MaskedAnswer::backspaceTarget(text, maskedAnswer_, cleared)) return;
    // Puts back a single "_" even for a two-byte "Ç", so the line follows the masked answer again.
    // For L'AMOUR, "L'AM___" has its target at offset 3 and becomes "L'A____".
    text.replace(cleared.position, cleared.length, 1, MaskedAnswer::kPlaceholder);
    line->setString(text);
    Announcer::instance().typed(text);

    // Keys come back in reverse order of pressing, which pairs the last key with the last typed
    // character.
    engine::Ptr<engine::MenuItem> key = pressedKeys_.back();
    pressedKeys_.pop_back();
    key->setVisible(true);
}

std::string PlayKeyboard::buildFor(int iconId, const std::string& answer, bool autoPlay) {
    // The keyboard is built before the length is checked, so an answer that cannot be typed is
    // logged but still shown.
    std::string keyLetters = build(answer, autoPlay);
    // The keyboard has a key for each letter up to kMaxKeys.
    if (keyLetters.empty())
        engine::log("PlayScene: icon %d has an empty answer; it cannot be typed, only skipped", iconId);
    else if (keyLetters.size() > static_cast<size_t>(MaskedAnswer::kMaxKeys))
        engine::log("PlayScene: icon %d has an answer of %zu letters, more than the %d keys; it cannot be typed, "
                    "only skipped",
                    iconId, keyLetters.size(), MaskedAnswer::kMaxKeys);
    return keyLetters;
}

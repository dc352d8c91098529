/*
 * Lets the player change the game's language through a flag that opens a popup with the other
 * choices. init() splits the player's list, takes its first code as the language in use and turns
 * the rest into popup entries, whose flag and two texts all lead to changeLanguage(). Opening the
 * popup runs the enter callback, and closing it or picking an entry runs the exit callback, so an
 * owner can block its own controls in between. Picking a different language tells the host and
 * then restarts the game through the loading scene, and from then on leaving makes further taps do
 * nothing.
 */
#include "core/scenes/LanguageLayer.h"

#include <algorithm>
#include <map>
#include <utility>
#include <vector>

#include "core/app/Navigation.h"
#include "core/bridge/Callbacks.h"
#include "core/bridge/MyUser.h"
#include "core/util/MyHelper.h"
#include "engine/base/Log.h"
#include "engine/labels/Label.h"
#include "engine/math/Color.h"
#include "engine/nodes/DrawNode.h"
#include "engine/platform/FileUtils.h"
#include "engine/ui/MenuItemLabel.h"
#include "engine/ui/MenuItemSprite.h"
#include "toolkit/DisplayPreferences.h"
#include "toolkit/ResolutionSuffix.h"

namespace {

// Built on the first call and kept. A key is language plus country, the way init() cuts a code, so
// "ptPT" and "ptBR" share the language name and differ in the country.
const std::map<std::string, LanguageLayer::Names>& builtInNames() {
    static const std::map<std::string, LanguageLayer::Names> names = {
        {"enUS", {"English", "USA"}},          {"esAR", {"Español", "Argentina"}},
        {"esES", {"Español", "España"}},       {"frFR", {"Français", "France"}},
        {"frCA", {"Français", "Canada"}},      {"itIT", {"Italiano", "Italia"}},
        {"ptPT", {"Português", "Portugal"}},   {"ptBR", {"Português", "Brasil"}},
    };
    return names;
}

// The colour behind the entry of the language in use.
constexpr engine::Color4F kHighlightColor{0.f, 0.82f, 0.93f, 1.f};
// The pressed look of a flag.
constexpr engine::Color3B kPressedTint{180, 180, 180};
// The entries' text, dark on the popup's light panel.
constexpr engine::Color3B kTextColor{27, 42, 73};
// The band behind the language in use and its check mark.
constexpr engine::Color4F kInUseBand{0.78f, 0.9f, 0.98f, 1.f};
constexpr engine::Color3B kCheckColor{30, 140, 60};

// The names grow with the player's text size, as the labels of a scene file
// do: up to the width left of the check mark, never below their own size.
constexpr float kNameWidth = 82.f;
// With a text scale of 1.5 and an own scale of 1, a text 50 wide grows to 75 and gets 1.5; one 70
// wide would need 105, so it gets 82 / 70, about 1.17; one 100 wide keeps 1. A width of 0 returns
// early, before the division.
float grownScale(const engine::Node& text, float scale) {
    const float grown = scale * toolkit::DisplayPreferences::textScale();
    const float width = text.contentSize().width;
    if (width <= 0 || width * grown <= kNameWidth) return grown;
    return std::max(scale, kNameWidth / width);
}
// Where the two lines of an entry start, from its flag's centre: the pair
// stays centred on the flag as it grows (at 100 % the language's top is 15
// above the centre and the country's 2 above).
engine::Vec2 languageOffset() { return {20.f, 3.8f + 11.2f * toolkit::DisplayPreferences::textScale()}; }
// At 150 % the language's top is at 3.8 + 16.8 = 20.6 and the country's at 20.6 - 19.5 = 1.1, so
// the upper line moves up while the lower one hardly shifts.
engine::Vec2 countryOffset() { return languageOffset() + engine::Vec2(1.f, -13.f * toolkit::DisplayPreferences::textScale()); }

}  // namespace

// A code that is not in the table gives two empty names, not an error; its entry then has no names
// beside the flag.
LanguageLayer::Names LanguageLayer::namesFor(const std::string& code) {
    auto it = builtInNames().find(code);
    return it == builtInNames().end() ? Names{} : it->second;
}

// Null is also the normal result for a player with fewer than two usable languages, so a caller
// has to expect it.
engine::Ptr<LanguageLayer> LanguageLayer::create() {
    auto layer = engine::make<LanguageLayer>();
    if (!layer->init()) return nullptr;
    return layer;
}

LanguageLayer::LanguageLayer() = default;
LanguageLayer::~LanguageLayer() = default;

float LanguageLayer::entryX() { return toolkit::resolutionSuffix().empty() ? -32.f : -42.f; }

// The language in use must be known before addEntry() compares against it and before its row and
// flag are drawn, which is why the list's first code is handled first. For "enUS,esAR,frFR" count
// is 3, enUS becomes the language in use, and the other two become entries 1 and 2. The list is
// checked before the scene file is loaded, so nothing is loaded when there is no choice to offer.
bool LanguageLayer::init() {
    // The player's list, without items too short to name a language.
    std::vector<std::string> codes;
    for (std::string& item : MyHelper::splitStr(MyUser::getInstance()->getUser().languages, ",")) {
        // substr(2, 2) further down would throw on an item shorter than two characters. An item of
        // exactly two, such as "en", is kept and yields an empty country.
        if (item.size() < 2) {
            engine::log("LanguageLayer: language '%s' in the player's list is too short for a code; skipped",
                        item.c_str());
            continue;
        }
        codes.push_back(std::move(item));
    }
    // Nothing to choose between: no layer.
    if (codes.size() < 2) return false;

    if (!toolkit::SceneLayer::init()) return false;
    setName(kNodeName);
    if (!loadScene(kSceneFile)) return false;

    // The casts give null for a node of the wrong type as well as for a missing one. addEntry()
    // and openPopup() use these members without a check, so init() has to fail here.
    actualMenu_ = dynamic_cast<engine::Menu*>(childByPath(kActualMenu));
    popupMenu_ = dynamic_cast<engine::Menu*>(childByPath(kPopupMenu));
    popup_ = childByPath(kPopup);
    if (!actualMenu_ || !popupMenu_ || !popup_) {
        engine::log("LanguageLayer: %s lacks the menu '%s', the node '%s' or the menu '%s'", kSceneFile, kActualMenu,
                    kPopup, kPopupMenu);
        return false;
    }

    if (auto* close = dynamic_cast<engine::MenuItem*>(popupMenu_->childByName(kCloseItem)))
        close->setCallback([this](engine::Ref*) { closePopup(); });
    else
        engine::log("LanguageLayer: %s has no menu item '%s' in '%s'; the popup closes only by a pick", kSceneFile,
                    kCloseItem, kPopupMenu);

    const int count = static_cast<int>(codes.size());
    for (int i = 0; i < count; ++i) {
        const std::string& code = codes[i];
        std::string language = code.substr(0, 2);
        std::string country = code.substr(2, 2);
        if (i == 0) {
            currentLanguage = std::move(language);
            currentCountry = std::move(country);
            continue;
        }
        addEntry(i, count, language, country);
    }

    showLanguageInUse(count);

    // This flag sits in the menu outside the popup and is the player's way into openPopup().
    auto flag = makeFlagItem(currentLanguage + currentCountry, [this](engine::Ref*) { openPopup(); });
    flag->setName(kCurrentFlagName);
    flag->setScale(kCurrentFlagScale);
    actualMenu_->addChild(flag);
    return true;
}

// Rows are counted downwards: with 3 codes, index 0 would be at 17 * 3 = 51, where
// showLanguageInUse() draws its row, and entry 1 lies kEntryStep below that. Each further code
// raises the top of the column by 17.
void LanguageLayer::addEntry(int index, int count, const std::string& language, const std::string& country) {
    const engine::Vec2 p(entryX(), 17.f * static_cast<float>(count) - kEntryStep * static_cast<float>(index));
    const std::string code = language + country;
    // The strings are captured by value because the caller's are locals of its loop. The flag and
    // both texts receive this same action, so a tap on any of the three picks the language.
    auto action = [this, language, country](engine::Ref* sender) { changeLanguage(sender, language, country); };

    // init() does not send the list's first code here, so this matches when the list names it
    // again, as in "enUS,esES,enUS".
    if (language == currentLanguage && country == currentCountry) {
        auto highlight = engine::DrawNode::create();
        highlight->setName(kHighlightName);
        highlight->setPosition(p);
        highlight->drawSolidRect(engine::Vec2(-20, -14), engine::Vec2(20, 14), kHighlightColor);
        popupMenu_->addChild(highlight);
    }

    auto flag = makeFlagItem(code, action);
    flag->setName("flag-" + code);
    flag->setPosition(p);
    popupMenu_->addChild(flag);

    const Names names = namesFor(code);
    auto languageItem = makeTextItem(names.languageLabel, kLanguageLabelScale, action);
    languageItem->setName("language-" + code);
    // The scale is set a second time because the growth depends on the width of the finished text,
    // which is known only after the item has been made.
    languageItem->setScale(grownScale(*languageItem, kLanguageLabelScale));
    languageItem->setPosition(p + languageOffset());
    popupMenu_->addChild(languageItem);

    auto countryItem = makeTextItem(names.countryLabel, kCountryLabelScale, action);
    countryItem->setName("country-" + code);
    countryItem->setScale(grownScale(*countryItem, kCountryLabelScale));
    countryItem->setPosition(p + countryOffset());
    popupMenu_->addChild(countryItem);
}

// The row consists of sprites and labels instead of menu items, so it shows the language in use
// without being a choice. Its position is the one index 0 would have in addEntry().
void LanguageLayer::showLanguageInUse(int count) {
    engine::Node* row = childByPath(kInUseNode);
    if (!row) return;  // a scene file without the row shows the entries alone
    const engine::Vec2 p(entryX(), 17.f * static_cast<float>(count));
    const std::string code = currentLanguage + currentCountry;

    auto band = engine::DrawNode::create();
    band->setName("band");
    // Its top follows the name as it grows (17 above the flag at 100 %).
    band->drawSolidRect(p + engine::Vec2(-26, -16), p + engine::Vec2(128, languageOffset().y + 2), kInUseBand);
    row->addChild(band);
    if (engine::Ptr<engine::Sprite> flag = MyHelper::createSpriteWithName(kFlagPrefix + code + ".png")) {
        flag->setName("flag");
        flag->setPosition(p);
        row->addChild(flag);
    }
    const Names names = namesFor(code);
    auto addText = [&](const char* name, const std::string& text, float scale, engine::Vec2 at) {
        engine::Ptr<engine::Label> label = engine::Label::createWithBMFont(fontPath(), text);
        if (!label) label = engine::Label::createWithSystemFont(text, "DejaVu Sans", 14);
        label->setName(name);
        // With the anchor at the top left, the offsets give the top edge of each line, and a grown
        // text extends to the right and downwards from there.
        label->setAnchorPoint(engine::Vec2(0, 1));
        label->setScale(grownScale(*label, scale));
        label->setColor(kTextColor);
        label->setPosition(at);
        row->addChild(label);
    };
    addText("language", names.languageLabel, kLanguageLabelScale, p + languageOffset());
    addText("country", names.countryLabel, kCountryLabelScale, p + countryOffset());
    if (engine::Ptr<engine::Sprite> check = MyHelper::createSpriteWithName("common-images::icon-check.png")) {
        check->setName("check");
        check->setColor(kCheckColor);
        check->setScale(0.8f);
        // Names start at 20 and grow to a width of at most 82, so a grown name ends by 102 and
        // leaves 10 before the centre of the check mark.
        check->setPosition(p + engine::Vec2(112, 0));
        row->addChild(check);
    }
}

// The frame is loaded into two sprites because the tint belongs to a sprite: one keeps its
// colours, the other is darkened for the pressed state.
engine::Ptr<engine::MenuItem> LanguageLayer::makeFlagItem(const std::string& code,
                                                          engine::MenuItem::Callback action) {
    const std::string frame = kFlagPrefix + code + ".png";
    engine::Ptr<engine::Sprite> normal = MyHelper::createSpriteWithName(frame);
    if (normal) {
        engine::Ptr<engine::Sprite> pressed = MyHelper::createSpriteWithName(frame);
        pressed->setColor(kPressedTint);
        if (auto item = engine::MenuItemSprite::create(normal, pressed, std::move(action))) return item;
    }
    engine::log("LanguageLayer: no flag '%s' for language '%s'; showing the code as text", frame.c_str(),
                code.c_str());
    auto item = makeTextItem(code, 1.f, std::move(action));
    // makeTextItem() anchors at the top left, but a flag is placed by its centre, so the text
    // standing in for it is centred again.
    item->setAnchorPoint(engine::Vec2(0.5f, 0.5f));
    return item;
}

// The fallback's own existence is not checked here. The callers test the label made from the path
// and turn to the system font when it is null.
std::string LanguageLayer::fontPath() {
    const std::string wanted = std::string(kFontBase) + toolkit::resolutionSuffix() + ".fnt";
    if (engine::FileUtils::instance().isFileExist(wanted)) return wanted;
    const std::string fallback = std::string(kFallbackFontBase) + toolkit::resolutionSuffix() + ".fnt";
    // The path is asked for with every text, so this flag keeps the message to one per process.
    static bool told = false;
    if (!told) {
        told = true;
        engine::log("LanguageLayer: font '%s' not found; using '%s'", wanted.c_str(), fallback.c_str());
    }
    return fallback;
}

// Falls back step by step, from the bitmap font to the system font and from a label item to a
// plain menu item, so the callers set name, scale and position without a null check.
engine::Ptr<engine::MenuItem> LanguageLayer::makeTextItem(const std::string& text, float scale,
                                                          engine::MenuItem::Callback action) {
    engine::Ptr<engine::Label> label = engine::Label::createWithBMFont(fontPath(), text);
    // Without any usable bitmap font the text still shows, in the system font.
    if (!label) label = engine::Label::createWithSystemFont(text, "DejaVu Sans", 14);
    label->setColor(kTextColor);
    engine::Ptr<engine::MenuItem> item = engine::MenuItemLabel::create(label, std::move(action));
    if (!item) item = engine::MenuItem::create(std::move(action));
    // The top left corner is the point that languageOffset() and countryOffset() are measured to.
    item->setAnchorPoint(engine::Vec2(0, 1));
    item->setScale(scale);
    return item;
}

bool LanguageLayer::isPopupOpen() const { return popup_ && popup_->isVisible(); }

void LanguageLayer::openPopup() {
    // A second tap while the popup is up would call the enter function twice
    // with only one exit to match it.
    if (leaving || isPopupOpen()) return;
    onEnterCallback();
    popup_->setVisible(true);
}

// After a pick of another language this does nothing, because changeLanguage() has already run the
// exit callback and a second run would have no enter to match.
void LanguageLayer::closePopup() {
    if (leaving) return;
    popup_->setVisible(false);
    onExitCallback();
}

// The callback is optional; when set, it receives the layer itself as the sender.
void LanguageLayer::onEnterCallback() {
    if (enterCallback) enterCallback(this);
}

void LanguageLayer::onExitCallback() {
    if (exitCallback) exitCallback(this);
}

// The exit callback runs first on both paths, since opening the popup ran the enter callback. With
// en/US in use, picking en/US just hides the popup, while picking es/AR goes on to the host and
// the restart.
void LanguageLayer::changeLanguage(engine::Ref* /*sender*/, const std::string& language,
                                   const std::string& country) {
    if (leaving) return;
    onExitCallback();
    if (language == currentLanguage && country == currentCountry) {
        if (popup_) popup_->setVisible(false);
        return;
    }
    // Set before the host is called, so a tap that arrives during the change is ignored. It is not
    // cleared again here, as the restart leads away from this layer.
    leaving = true;
    // The host is told before the restart begins, so the choice has been handed over by the time
    // the loading scene is asked for.
    Callbacks::setLanguage(language, country);
    // The loading scene is itself the visible change, so it comes in at once.
    Navigation::to().restartThroughLoading(Navigation::Loading::Home, false);
}

/*
 * Lets the player step or toggle stored settings from a popup built out of a scene file. Button
 * names from that file are looked up in callbackTable, whose entries call a step or toggle method;
 * that method reads the current value from its store, writes the new one and calls refresh, which
 * rereads the stores to fill the labels. The popup keeps no copy of a setting. The close button
 * and the back key meet in close, where closed_ lets the closing steps run once.
 */
#include "core/scenes/SettingsPopup.h"

#include <utility>

#include "core/lang/Language.h"
#include "core/util/MoreTime.h"
#include "engine/base/Log.h"
#include "engine/events/Event.h"
#include "engine/events/EventDispatcher.h"
#include "engine/events/EventListenerKeyboard.h"
#include "engine/events/KeyCode.h"
#include "engine/labels/Label.h"
#include "engine/scene/Director.h"
#include "toolkit/DisplayPreferences.h"
#include "toolkit/SceneAudio.h"
#include "toolkit/TextMenuItem.h"

namespace {

using toolkit::DisplayPreferences;
using toolkit::SceneAudio;

std::string percentText(int percent) { return std::to_string(percent) + " %"; }

// Wraps the key in # signs before the lookup, so "setting off" is asked for as "#setting off#".
std::string said(const char* key) { return Language::getInstance()->string(std::string("#") + key + "#"); }

// The next of `values` up or down from `current`, staying at the ends.
template <size_t N>
int stepThrough(const int (&values)[N], int current, int direction) {
    // A current value missing from the list counts as the first entry: stepping up then gives the
    // second and stepping down the first.
    size_t at = 0;
    for (size_t i = 0; i < N; ++i)
        if (values[i] == current) at = i;
    // With 100, 125 and 150, a step up from 125 gives 150 and another stays at 150; a step down
    // from 100 stays at 100. A direction of 0 counts as up.
    if (direction < 0) return values[at > 0 ? at - 1 : 0];
    return values[at + 1 < N ? at + 1 : N - 1];
}

std::string moreTimeText(int percent) {
    if (percent == 100) return said("setting off");
    return percent == 150 ? "x1.5" : "x2";
}

}  // namespace

engine::Ptr<SettingsPopup> SettingsPopup::create(CloseFunction onClose) {
    auto popup = engine::make<SettingsPopup>();
    popup->onClose_ = std::move(onClose);
    if (!popup->init()) {
        engine::log("SettingsPopup: cannot build %s/%s", kSceneFolder, kSceneFile);
        return nullptr;
    }
    return popup;
}

bool SettingsPopup::init() {
    if (!engine::Layer::init() || !initSceneNode()) return false;
    setName(kNodeName);
    if (!loadScene(kSceneFolder, kSceneFile)) return false;
    auto keys = engine::EventListenerKeyboard::create();
    // The back key closes the popup and goes no further (on the home screen it would end the game).
    keys->onKeyReleased = [this](int keyCode, engine::Event* event) {
        if (keyCode != engine::KeyCode::Back || closed_) return;
        if (event) event->stopPropagation();
        close();
    };
    engine::Director::instance().eventDispatcher().addEventListenerWithSceneGraphPriority(keys, this);
    refresh();
    return true;
}

void SettingsPopup::stepVolume(bool music, int direction) {
    const int now = music ? SceneAudio::musicVolume() : SceneAudio::effectsVolume();
    // No limit is applied here: a step up from 100 hands 110 to SceneAudio. The refresh below
    // reads the volume back, so the label shows what SceneAudio reports and not this number.
    const int next = now + direction * kVolumeStep;
    if (music)
        SceneAudio::setMusicVolume(next);
    else
        SceneAudio::setEffectsVolume(next);
    refresh();
}

void SettingsPopup::toggleReducedMotion() {
    DisplayPreferences::setReducedMotion(!DisplayPreferences::reducedMotion());
    refresh();
}

void SettingsPopup::stepTextSize(int direction) {
    DisplayPreferences::setTextScalePercent(
        stepThrough(DisplayPreferences::kTextScales, DisplayPreferences::textScalePercent(), direction));
    refresh();
}

void SettingsPopup::stepMoreTime(int direction) {
    MoreTime::setPercent(stepThrough(MoreTime::kPercents, MoreTime::percent(), direction));
    refresh();
}

// The callback names of the scene file and what each does, found by name.
const SettingsPopup::CallbackTable& SettingsPopup::callbackTable() {
    // Built on first use and shared by all popups. The lambdas capture nothing, which lets them
    // convert to the plain function pointers of Action; the popup comes in as the argument.
    static const CallbackTable table{
        {"cb_settings-musicDown", [](SettingsPopup& p) { p.stepVolume(true, -1); }},
        {"cb_settings-musicUp", [](SettingsPopup& p) { p.stepVolume(true, 1); }},
        {"cb_settings-effectsDown", [](SettingsPopup& p) { p.stepVolume(false, -1); }},
        {"cb_settings-effectsUp", [](SettingsPopup& p) { p.stepVolume(false, 1); }},
        {"cb_settings-motion", [](SettingsPopup& p) { p.toggleReducedMotion(); }},
        {"cb_settings-textSizeDown", [](SettingsPopup& p) { p.stepTextSize(-1); }},
        {"cb_settings-textSizeUp", [](SettingsPopup& p) { p.stepTextSize(1); }},
        {"cb_settings-moreTimeDown", [](SettingsPopup& p) { p.stepMoreTime(-1); }},
        {"cb_settings-moreTimeUp", [](SettingsPopup& p) { p.stepMoreTime(1); }},
        {"cb_settings-close", [](SettingsPopup& p) { p.close(); }},
    };
    return table;
}

SettingsPopup::Callback SettingsPopup::callbackFor(const std::string& description) {
    auto found = callbackTable().find(description);
    // Names outside the table are left to the base class.
    if (found == callbackTable().end()) return toolkit::SceneNode::callbackFor(description);
    Action action = found->second;
    return [this, action](engine::Ref*) { action(*this); };
}

void SettingsPopup::setText(const std::string& path, const std::string& text) {
    // A missing node, or one that is not a Label, gives null here and is passed over silently.
    if (auto* label = dynamic_cast<engine::Label*>(childByPath(path))) label->setString(text);
}

void SettingsPopup::refresh() {
    setText("popupSettings/panel/musicValue", percentText(SceneAudio::musicVolume()));
    setText("popupSettings/panel/effectsValue", percentText(SceneAudio::effectsVolume()));
    setText("popupSettings/panel/textSizeValue", percentText(DisplayPreferences::textScalePercent()));
    setText("popupSettings/panel/moreTimeValue", moreTimeText(MoreTime::percent()));
    if (auto* motion = dynamic_cast<toolkit::TextMenuItem*>(childByPath("popupSettings/panel/menu/motion")))
        motion->setText(said(DisplayPreferences::reducedMotion() ? "setting on" : "setting off"));
}

void SettingsPopup::close() {
    if (closed_) return;
    // Set before onClose_ runs, so a close call made from inside that callback returns at once.
    closed_ = true;
    engine::Ptr<SettingsPopup> keep(this);  // the callback may drop the last other reference
    if (onClose_) onClose_(this);
    removeFromParent();
}

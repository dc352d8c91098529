#pragma once
// The settings popup: a modal layer over the home screen, built from
// "app assets/scenes/SettingsPopup.xml", in the language in use. It changes
// and shows what the settings store keeps for the player:
//
//   music volume, effects volume   0..100 % in steps of kVolumeStep (toolkit::SceneAudio)
//   reduced motion                 on / off (toolkit::DisplayPreferences)
//   text size                      100 / 125 / 150 % (toolkit::DisplayPreferences)
//   more time                      off / x1.5 / x2 (MoreTime)
//
// Every change is written at once and survives a restart. Volumes apply at
// once; motion and text size from the next screen built (the home screen is
// built again on close when the text size changed). The close button or the
// back key calls onClose and removes the layer.
#include <functional>
#include <string>
#include <unordered_map>

#include "engine/base/Ref.h"
#include "engine/scene/Scene.h"
#include "toolkit/SceneNode.h"

class SettingsPopup : public engine::Layer, public toolkit::SceneNode {
public:
    static constexpr const char* kSceneFolder = "app assets/scenes";
    static constexpr const char* kSceneFile = "SettingsPopup.xml";
    static constexpr const char* kNodeName = "SettingsPopup";
    static constexpr int kVolumeStep = 10;

    using CloseFunction = std::function<void(engine::Ref*)>;
    // Null (logged) when the scene file cannot be built.
    static engine::Ptr<SettingsPopup> create(CloseFunction onClose);

    bool init() override;
    Callback callbackFor(const std::string& description) override;

    // Writes the stored values into the value labels.
    void refresh();
    // Calls onClose and leaves its parent.
    void close();

private:
    // The callback names of the scene file and what each does (SettingsPopup.cpp).
    using Action = void (*)(SettingsPopup&);
    using CallbackTable = std::unordered_map<std::string, Action>;
    static const CallbackTable& callbackTable();
    void stepVolume(bool music, int direction);
    void toggleReducedMotion();
    void stepTextSize(int direction);
    void stepMoreTime(int direction);
    void setText(const std::string& path, const std::string& text);
    CloseFunction onClose_;
    bool closed_ = false;
};

#pragma once
// The home scene's language switch: the flag of the language in use and, when
// it is tapped, a popup listing the other languages the host offers this
// player (the cached player's `languages`, e.g. "ptBR,enUS,esES"; the first
// code is the one in use). Each entry is a flag and two labels, the language
// and the country name. Picking one tells the host (Callbacks::setLanguage,
// whose answer switches the catalogue) and restarts the screens through a new
// loading scene heading home.
//
// Built from "my assets/language-layer/scene.xml": the menu "actual/menu"
// gets the current flag, the popup "popupLanguages" holds the menu
// "popupLanguages/holder/menu" with its item "close" and gets the entries;
// its node "popupLanguages/holder/inUse", when there is one, shows the
// language in use above them, marked (a row that is not an entry).
//
// The home scene gives the layer two functions: one called when the popup
// opens, one when it closes or a language is picked.
#include <functional>
#include <string>

#include "engine/base/Ref.h"
#include "engine/nodes/Node.h"
#include "engine/ui/Menu.h"
#include "engine/ui/MenuItem.h"
#include "toolkit/SceneLayer.h"

class LanguageLayer : public toolkit::SceneLayer {
public:
    // Called with the layer itself.
    using LayerFunction = std::function<void(engine::Ref*)>;

    static constexpr const char* kNodeName = "LanguageLayer";
    static constexpr const char* kSceneFile = "my assets/language-layer/scene.xml";
    static constexpr const char* kActualMenu = "actual/menu";
    static constexpr const char* kPopup = "popupLanguages";
    static constexpr const char* kPopupMenu = "popupLanguages/holder/menu";
    static constexpr const char* kCloseItem = "close";
    // A flag is this prefix, the 4-letter code and ".png".
    static constexpr const char* kFlagPrefix = "common-images::flag-";
    // The labels' bitmap font: base + resolution suffix + ".fnt". The shipped
    // assets do not hold it, so the answer line's font stands in (logged once).
    static constexpr const char* kFontBase = "my assets/fonts/lithos-pro";
    static constexpr const char* kFallbackFontBase = "my assets/fonts/courier";
    // Names of the popup's parts, for tests and the scene's own lookups.
    static constexpr const char* kCurrentFlagName = "currentFlag";
    static constexpr const char* kHighlightName = "highlight";
    static constexpr const char* kInUseNode = "popupLanguages/holder/inUse";

    static constexpr float kCurrentFlagScale = 0.7f;
    static constexpr float kLanguageLabelScale = 0.5f;
    static constexpr float kCountryLabelScale = 0.36f;
    static constexpr float kEntryStep = 34.f;

    // The built-in names of a 4-letter code; empty texts for a code not known.
    struct Names {
        std::string languageLabel;
        std::string countryLabel;
    };
    static Names namesFor(const std::string& code);

    // The layer, or null when the cached player offers fewer than two languages.
    static engine::Ptr<LanguageLayer> create();

    LanguageLayer();
    ~LanguageLayer() override;

    bool init() override;

    // Each replaces the function stored before.
    void setEnterCallback(LayerFunction fn) { enterCallback = std::move(fn); }
    void setExitCallback(LayerFunction fn) { exitCallback = std::move(fn); }
    // Call the stored function with this layer, when one is stored.
    void onEnterCallback();
    void onExitCallback();

    // The action of every popup entry: the language in use only closes the
    // popup; any other tells the host and restarts through the loading scene.
    void changeLanguage(engine::Ref* sender, const std::string& language, const std::string& country);

    // --- read by the home scene and tests ---
    const std::string& currentLanguageCode() const { return currentLanguage; }
    const std::string& currentCountryCode() const { return currentCountry; }
    bool isPopupOpen() const;
    bool isLeaving() const { return leaving; }
    engine::Menu* popupMenu() const { return popupMenu_; }
    engine::Menu* actualMenu() const { return actualMenu_; }
    // The x of every entry: further left for the denser assets.
    static float entryX();

private:
    void addEntry(int index, int count, const std::string& language, const std::string& country);
    // The language in use, on the entries' grid where item 0 would be, marked.
    void showLanguageInUse(int count);
    void openPopup();
    void closePopup();
    // A menu item showing the flag of `code`, or the code as text when no flag is baked for it.
    engine::Ptr<engine::MenuItem> makeFlagItem(const std::string& code, engine::MenuItem::Callback action);
    engine::Ptr<engine::MenuItem> makeTextItem(const std::string& text, float scale,
                                               engine::MenuItem::Callback action);
    static std::string fontPath();

    std::string currentLanguage;
    std::string currentCountry;
    LayerFunction enterCallback;
    LayerFunction exitCallback;
    bool leaving = false;  // a language was picked; the scene is being replaced
    // Found in the scene file; children of this layer, so they live as long as it does.
    engine::Menu* actualMenu_ = nullptr;
    engine::Menu* popupMenu_ = nullptr;
    engine::Node* popup_ = nullptr;
};

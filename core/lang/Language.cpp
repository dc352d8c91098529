/*
 * Reads an XML catalogue into a map of packs keyed by code such as "enUS", keeps one pack as the
 * current one, and replaces "#name#" keys in texts from it. The constructor runs load(), which
 * fills the map through loadPack() and ends in setLanguage(); that goes through find() and
 * choose(), the one place where a pack becomes current and its codes are saved. Lookups through
 * string() then read the current pack alone. A failed read leaves an empty catalogue, not an
 * exception, and each problem is logged.
 */
#include "core/lang/Language.h"

#include <pugixml.hpp>

#include <utility>

#include "engine/base/Log.h"
#include "engine/data/PropertyList.h"
#include "engine/platform/Application.h"
#include "engine/platform/FileUtils.h"
#include "engine/platform/Settings.h"
#include "toolkit/TextHook.h"

namespace {

// The slot is a function-local static, so it is built on first use and owns the instance until the
// process ends or a reload replaces it.
std::unique_ptr<Language>& instanceSlot() {
    static std::unique_ptr<Language> slot;
    return slot;
}

}  // namespace

Language* Language::getInstance() {
    auto& slot = instanceSlot();
    if (!slot) slot = std::make_unique<Language>();
    return slot.get();
}

// The old object is destroyed here, so a pointer taken earlier from getInstance() must not be used
// afterwards.
void Language::reloadInstanceForTesting() { instanceSlot() = std::make_unique<Language>(); }

void Language::installTextHook() {
    // The hook asks for the instance on each call instead of capturing it, so it keeps working
    // after reloadInstanceForTesting().
    toolkit::setTextHook([](const std::string& text) { return Language::getInstance()->string(text); });
}

Language::Language(std::string cataloguePath) : cataloguePath_(std::move(cataloguePath)) { load(); }

Language::~Language() = default;

void Language::load() {
    // The current codes must be empty before the end of this method: getLanguageCode() and
    // getCountryCode() prefer them, and a second load would otherwise repeat the old choice
    // without asking the settings.
    languages_.clear();
    currentPack_.reset();
    currentLanguageCode_.clear();
    currentCountryCode_.clear();

    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string fullPath = files.fullPathForFilename(cataloguePath_);
    const std::string shownPath = fullPath.empty() ? cataloguePath_ : fullPath;
    const std::optional<std::string> text = files.stringFromFile(cataloguePath_);

    pugi::xml_document doc;
    // The root stays a null handle on every failure below. pugixml answers calls on a null handle
    // with empty results, so the rest of the method runs without special cases and simply finds no
    // packs.
    pugi::xml_node root;
    if (!text) {
        engine::log("Language: %s: the file is missing or cannot be read", shownPath.c_str());
    } else {
        const pugi::xml_parse_result parsed = doc.load_buffer(text->data(), text->size());
        // Tested before the general failure because this status also counts as one, and it
        // deserves its own message.
        if (parsed.status == pugi::status_no_document_element) {
            engine::log("Language: %s: the document has no element", shownPath.c_str());
        } else if (!parsed) {
            // A partly read document is not used: half a catalogue would pick the wrong pack.
            engine::log("Language: %s: malformed XML at offset %lld: %s", shownPath.c_str(),
                        static_cast<long long>(parsed.offset), parsed.description());
        } else {
            root = doc.document_element();
            if (!root) engine::log("Language: %s: the document has no element", shownPath.c_str());
        }
    }
    if (!root) {
        engine::log("WARNING!!! Language wasnt loaded. Cannot open laguages path [%s]", shownPath.c_str());
    }

    const pugi::xml_node list = root.child("languages");
    if (root && !list) engine::log("Language: %s: no \"languages\" element under the root", shownPath.c_str());

    for (pugi::xml_node element = list.first_child(); element; element = element.next_sibling()) {
        if (element.type() != pugi::node_element) continue;
        const pugi::xml_attribute first = element.first_attribute();
        // The attribute's name is the code and its value the file, so this attribute must come
        // first in the element. With languageLabel in front, the code would be read as "la" and
        // "ng".
        const std::string code = first ? first.name() : "";
        if (code.size() < 2) {
            engine::log("Language: %s: element <%s> skipped: its first attribute gives no language code",
                        shownPath.c_str(), element.name());
            continue;
        }
        LanguageInfo info;
        info.languageCode = code.substr(0, 2);
        // For a two-letter code such as "en" the position equals the length, which substr()
        // allows, so the country becomes empty.
        info.countryCode = code.substr(2, 2);
        info.languageLabel = element.attribute("languageLabel").as_string();
        info.countryLabel = element.attribute("countryLabel").as_string();
        info.pack = loadPack(first.value());
        // When two elements carry the same code, the later one replaces the earlier.
        languages_[code] = std::move(info);
    }

    defaultLanguageCode_ = list.attribute("defaultLanguageCode").as_string();
    defaultCountryCode_ = list.attribute("defaultCountryCode").as_string();
    const std::string forcedLanguage = list.attribute("forcedLanguageCode").as_string();
    const std::string forcedCountry = list.attribute("forcedCountryCode").as_string();

    // A forced language wins over the saved and the device's one, and choose() saves whatever pack
    // results from it.
    if (!forcedLanguage.empty())
        setLanguage(forcedLanguage, forcedCountry);
    else
        setLanguage(getLanguageCode(), getCountryCode());
}

// The result is never null. A pack that failed to load stays selectable, and its keys are then
// shown as written.
std::shared_ptr<Language::Pack> Language::loadPack(const std::string& path) const {
    auto pack = std::make_shared<Pack>();
    if (path.empty()) {
        engine::log("Language: %s: a pack has no file name", cataloguePath_.c_str());
        return pack;
    }
    const std::optional<engine::Value> dict = engine::PropertyList::readDictionary(path);
    if (!dict) {
        engine::log("Language: pack %s could not be read; its texts are empty", path.c_str());
        return pack;
    }
    const auto& keys = dict->keys();
    const auto& values = dict->items();
    for (size_t i = 0; i < keys.size() && i < values.size(); ++i) (*pack)[keys[i]] = values[i].asString();
    return pack;
}

// With "ptBR" and "ptPT" loaded, ("pt", "PT") hits the exact code, while ("pt", "AO") falls to
// "ptBR", the first in map order. The pointer refers into languages_ and is valid only until
// load() clears it.
const Language::LanguageInfo* Language::find(const std::string& language, const std::string& country) const {
    if (auto it = languages_.find(language + country); it != languages_.end()) return &it->second;
    for (const auto& [code, info] : languages_)
        if (code.compare(0, 2, language) == 0) return &info;
    return nullptr;
}

// Pack and codes change together, because the missing-key log names the pack by these codes.
// Saving the pack's own codes, not the requested ones, means a fallback is what the settings
// remember.
void Language::choose(const LanguageInfo& info) {
    currentPack_ = info.pack;
    currentLanguageCode_ = info.languageCode;
    currentCountryCode_ = info.countryCode;
    engine::SettingsStore& settings = engine::Settings::instance();
    settings.setString(kCountryCodeKey, info.countryCode);
    settings.setString(kLanguageCodeKey, info.languageCode);
}

void Language::setLanguage(std::string language, std::string country) {
    const LanguageInfo* found = find(language, country);
    // One fallback, tried once: the catalogue's default pair, or en/US when it names none.
    if (!found) {
        // The default goes through find() too, so a default country without a pack still yields
        // another pack of that language. en/US is tried only when no default language is named.
        found = defaultLanguageCode_.empty() ? find("en", "US") : find(defaultLanguageCode_, defaultCountryCode_);
        if (found)
            engine::log("Language: no pack for \"%s\" \"%s\" in %s; using the default %s%s", language.c_str(),
                        country.c_str(), cataloguePath_.c_str(), found->languageCode.c_str(),
                        found->countryCode.c_str());
    }
    if (!found) {
        engine::log("Language: no pack for %s%s; the current pack stays", language.c_str(), country.c_str());
        return;
    }
    choose(*found);
}

std::string Language::getLanguageCode() const {
    // Empty only until choose() has run, which is how load() reaches the saved or device language.
    if (!currentLanguageCode_.empty()) return currentLanguageCode_;
    const engine::Application* app = engine::Application::instance();
    return engine::Settings::instance().getString(kLanguageCodeKey, app ? app->deviceLanguage() : "en");
}

std::string Language::getCountryCode() const {
    // A pack whose code has no country part leaves this empty, so the store is asked even while
    // that pack is in use.
    if (!currentCountryCode_.empty()) return currentCountryCode_;
    const engine::Application* app = engine::Application::instance();
    return engine::Settings::instance().getString(kCountryCodeKey, app ? app->deviceCountry() : "US");
}

std::string Language::getLanguagesList() const {
    std::string list;
    for (const auto& entry : languages_) {
        if (!list.empty()) list += ',';
        list += entry.first;
    }
    return list;
}

std::string Language::lookupKey(const std::string& key) const {
    if (!currentPack_) return "";
    // Strips the two marks: "#level#" has 7 characters, so 5 are taken from position 1, giving
    // "level". Both "#" and "##" give an empty name.
    const std::string name = key.size() >= 2 ? key.substr(1, key.size() - 2) : "";
    auto it = currentPack_->find(name);
    if (it != currentPack_->end()) return it->second;
    // Shown as written, so a missing translation is seen; said once per key and pack.
    if (reportedMissing_.insert(currentLanguageCode_ + currentCountryCode_ + "|" + name).second)
        engine::log("Language: no text for the key %s in the pack %s%s", key.c_str(), currentLanguageCode_.c_str(),
                    currentCountryCode_.c_str());
    return key;
}

std::string Language::string(const std::string& text) const {
    const size_t open = text.find('#');
    if (open == std::string::npos) return text;
    const size_t close = text.find('#', open + 1);
    if (close == std::string::npos) {
        // A lone "#" is a key with an empty name; a single "#" among other characters is plain text.
        return text.size() == 1 ? lookupKey(text) : text;
    }
    if (open == 0 && close == text.size() - 1) return lookupKey(text);
    // Only the first key is replaced and the result is not scanned again. In "Level #n# of #m#"
    // the marks are at 6 and 8, so "#n#" is looked up and " of #m#" is appended untouched.
    return text.substr(0, open) + lookupKey(text.substr(open, close - open + 1)) + text.substr(close + 1);
}

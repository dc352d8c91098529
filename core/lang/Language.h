#pragma once
// The text catalogue: one pack of translated texts per language-and-country,
// and the pack in use. A key is a name between two "#" marks ("#level#");
// string() replaces the first key of a text by the current pack's entry.
//
// The catalogue "lang/lang.xml" (found through engine::FileUtils) names the
// packs, the default pair and an optional forced pair:
//
//   <catalogue>
//     <languages defaultLanguageCode="en" defaultCountryCode="US"
//                forcedLanguageCode="" forcedCountryCode="">
//       <pack enUS="lang/enUS.plist" languageLabel="English" countryLabel="USA"/>
//     </languages>
//   </catalogue>
//
// The first attribute of each pack element is the code (its name) and the
// pack file (its value). A pack file is a property-list dictionary; each
// value is kept as text. The chosen pair is saved under "languageCode" and
// "countryCode" in the settings store.
#include <map>
#include <memory>
#include <set>
#include <string>

class Language {
public:
    using Pack = std::map<std::string, std::string>;

    struct LanguageInfo {
        std::shared_ptr<Pack> pack;  // shared with the current pack, never changed after loading
        std::string languageCode = "en";
        std::string languageLabel = "English";
        std::string countryCode = "US";
        std::string countryLabel = "USA";
    };

    static constexpr const char* kCataloguePath = "lang/lang.xml";
    static constexpr const char* kLanguageCodeKey = "languageCode";
    static constexpr const char* kCountryCodeKey = "countryCode";

    // The process-wide catalogue, loaded from kCataloguePath on first use.
    static Language* getInstance();

    // A catalogue of its own, loaded at once from `cataloguePath` (tests and
    // tools; the game uses getInstance()).
    explicit Language(std::string cataloguePath = kCataloguePath);
    virtual ~Language();
    Language(const Language&) = delete;
    Language& operator=(const Language&) = delete;

    // `text` with its first key replaced. A text that is exactly one key gives
    // the entry, or "" while no pack is in use, or the key itself when the pack
    // lacks it. Texts without a key come back unchanged.
    std::string string(const std::string& text) const;

    // Chooses the pack for language + country; see Language.cpp for the fallbacks.
    void setLanguage(std::string language, std::string country);

    // The code in use; else the saved one; else the device's.
    std::string getLanguageCode() const;
    std::string getCountryCode() const;

    // Every catalogue code in ascending order, joined by ",".
    std::string getLanguagesList() const;

    // A new pack holding the entries of the property-list dictionary at `path`
    // (empty, and logged, when the file is missing or malformed).
    std::shared_ptr<Pack> loadPack(const std::string& path) const;

    // Reads the catalogue and chooses the starting pack; run by the constructor.
    void load();

    // --- read access for screens and tests ---
    const std::map<std::string, LanguageInfo>& languages() const { return languages_; }
    const std::string& defaultLanguageCode() const { return defaultLanguageCode_; }
    const std::string& defaultCountryCode() const { return defaultCountryCode_; }
    const std::string& currentLanguageCode() const { return currentLanguageCode_; }
    const std::string& currentCountryCode() const { return currentCountryCode_; }
    const std::shared_ptr<Pack>& currentPack() const { return currentPack_; }

    // Routes every scene-file value holding "#" through getInstance()->string().
    static void installTextHook();

    // Loads the process-wide catalogue again from the current asset root (tests).
    static void reloadInstanceForTesting();

private:
    // Exact code, else the first code (ascending) whose first two characters are `language`.
    const LanguageInfo* find(const std::string& language, const std::string& country) const;
    void choose(const LanguageInfo& info);
    std::string lookupKey(const std::string& key) const;

    std::string cataloguePath_;
    std::string defaultLanguageCode_;
    std::string defaultCountryCode_;
    std::string currentLanguageCode_;
    std::string currentCountryCode_;
    std::map<std::string, LanguageInfo> languages_;
    mutable std::set<std::string> reportedMissing_;  // "ptBR|key" already logged
    std::shared_ptr<Pack> currentPack_;
};

#pragma once
// The question catalogue as a person edits it: an XML file of <question>
// elements, with optional <translation> children and <product> elements
// (format in docs/catalogue.md). Loading checks every entry; a bad entry is
// logged with the file and line and left out, the rest still load. Every
// problem is also kept with the number of the rule it breaks, for the
// content checker (tools/checker, rules in docs/content-checker.md).
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "core/bridge/Icon.h"

namespace host {

class Catalogue {
public:
    // The texts of one language for a question or a product. Only what is
    // given replaces the default language's text.
    struct Translation {
        std::string code;                          // "pt" (any country) or "ptBR"
        std::map<std::string, std::string> texts;  // attribute -> text: "text", "description", "answer", ...
        std::vector<std::string> options;          // empty, or every option in the default's order
        int line = 0;
    };
    struct Question {
        bridge::Icon icon;  // the fixed part of the question; credits, score and attempts stay 0
        int line = 0;       // where it stands in the file
        std::vector<Translation> translations;
    };
    struct Product {
        int index = 0;
        int credits = 0;
        std::string title;
        std::string price;  // already formatted for the store screen
        int line = 0;
        std::vector<Translation> translations;
    };
    struct Problem {
        int line = 0;
        std::string rule;  // "C7", see docs/content-checker.md
        std::string message;
        bool error = true;  // false: a warning, the entry is still used
    };

    // Reads and checks `path`. With a non-empty `assetRoot`, questions whose
    // pictures are missing under "<assetRoot>/app assets/icons" are left out
    // too. `ok()` is false when the file cannot be read or is not XML at all.
    static Catalogue load(const std::string& path, const std::string& assetRoot = "");
    // Same from text already in memory; `name` is used in the messages.
    static Catalogue parse(const std::string& text, const std::string& name, const std::string& assetRoot = "");

    bool ok() const { return ok_; }
    const std::vector<Question>& questions() const { return questions_; }
    // The store's products; empty when the file lists none (the host then sells its own).
    const std::vector<Product>& products() const { return products_; }
    const std::vector<Problem>& problems() const { return problems_; }
    int iconsPerLevel() const { return iconsPerLevel_; }
    int levelTime() const { return levelTime_; }
    int skipped() const { return skipped_; }  // entries left out
    // A fingerprint of the file's bytes: a catalogue is reloaded when it changes.
    const std::string& fingerprint() const { return fingerprint_; }

    static std::string fingerprintOf(const std::string& bytes);
    // Whether `answer` can be typed on the keyboard: only characters with a
    // key (A-Z, a-z, 0-9, "*" for Ç, & ! ? , : + $ # @ %) and the separators
    // space ' - . ; at most 27 key characters. `why` names a character
    // without a key as the character it is ("'É' (U+00C9)"), not as a byte.
    static bool isTypeable(const std::string& answer, std::string* why = nullptr);
    static constexpr int kMaxKeyLetters = 27;

    // The translation for the language the game uses: the one for exactly
    // language + country, else the one for the language alone ("pt"), else
    // another country's of the same language; null for none (the default texts).
    static const Translation* pick(const std::vector<Translation>& translations, const std::string& language,
                                   const std::string& country);
    // The question (or product) in that language, falling back to the default texts.
    static bridge::Icon translated(const Question& q, const std::string& language, const std::string& country);
    static Product translated(const Product& p, const std::string& language, const std::string& country);

private:
    friend class CatalogueReader;
    bool ok_ = false;
    std::vector<Question> questions_;
    std::vector<Product> products_;
    std::vector<Problem> problems_;
    int iconsPerLevel_ = 10;
    int levelTime_ = 60;
    int skipped_ = 0;
    std::string fingerprint_;
};

}  // namespace host

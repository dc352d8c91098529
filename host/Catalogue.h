#pragma once
// The question catalogue as a person edits it: an XML file of <question>
// elements (format in docs/catalogue.md). Loading checks every entry; a bad
// entry is logged with the file and line and left out, the rest still load.
#include <cstdint>
#include <string>
#include <vector>

#include "core/bridge/Icon.h"

namespace host {

class Catalogue {
public:
    struct Question {
        bridge::Icon icon;  // the fixed part of the question; credits, score and attempts stay 0
        int line = 0;       // where it stands in the file
    };

    // Reads and checks `path`. With a non-empty `assetRoot`, questions whose
    // pictures are missing under "<assetRoot>/app assets/icons" are left out
    // too. `ok()` is false when the file cannot be read or is not XML at all.
    static Catalogue load(const std::string& path, const std::string& assetRoot = "");
    // Same from text already in memory; `name` is used in the messages.
    static Catalogue parse(const std::string& text, const std::string& name, const std::string& assetRoot = "");

    bool ok() const { return ok_; }
    const std::vector<Question>& questions() const { return questions_; }
    int iconsPerLevel() const { return iconsPerLevel_; }
    int levelTime() const { return levelTime_; }
    int skipped() const { return skipped_; }  // entries left out
    // A fingerprint of the file's bytes: a catalogue is reloaded when it changes.
    const std::string& fingerprint() const { return fingerprint_; }

    static std::string fingerprintOf(const std::string& bytes);
    // Whether `answer` can be typed on the keyboard: only characters with a
    // key (A-Z, a-z, 0-9, "*" for Ç, & ! ? , : + $ # @ %) and the separators
    // space ' - . ; at most 27 key characters.
    static bool isTypeable(const std::string& answer, std::string* why = nullptr);

private:
    bool ok_ = false;
    std::vector<Question> questions_;
    int iconsPerLevel_ = 10;
    int levelTime_ = 60;
    int skipped_ = 0;
    std::string fingerprint_;
};

}  // namespace host

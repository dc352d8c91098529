#include "host/Catalogue.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "engine/base/Log.h"

namespace host {

namespace {

const std::set<std::string> kQuestionTypes = {"jpg",  "image", "croppedImage", "selectFullImage",
                                              "text", "audio", "audioi18n"};
const std::set<std::string> kAnswerTypes = {"write", "select", "selectFiveOptions", "selectFiveImages",
                                            "selectFullImage"};
const std::set<std::string> kAttributes = {"id",    "type",  "answerType", "description", "subject", "answer",
                                           "text",  "hint1", "hint2",      "hint3",       "group"};
const std::string kKeySigns = "&!?,:+$#@%*";
const std::string kSeparators = " '-.";
constexpr int kMaxKeyLetters = 27;

int lineAt(const std::string& text, ptrdiff_t offset) {
    if (offset < 0) return 0;
    auto end = text.begin() + std::min<ptrdiff_t>(offset, static_cast<ptrdiff_t>(text.size()));
    return 1 + static_cast<int>(std::count(text.begin(), end, '\n'));
}

// A whole positive decimal number, nothing else.
bool parsePositive(const char* s, int& out) {
    if (!s || !*s) return false;
    char* end = nullptr;
    long v = std::strtol(s, &end, 10);
    if (*end != '\0' || v <= 0 || v > 1'000'000'000) return false;
    out = static_cast<int>(v);
    return true;
}

int optionsFor(const std::string& answerType) {
    if (answerType == "select") return 4;
    if (answerType == "write") return 0;
    return 5;
}

bool usesOptionImages(const std::string& answerType) {
    return answerType == "selectFiveImages" || answerType == "selectFullImage";
}

bool usesPicture(const std::string& questionType) {
    return questionType == "jpg" || questionType == "image" || questionType == "croppedImage" ||
           questionType == "selectFullImage";
}

class EntryReader {
public:
    EntryReader(const std::string& name, const std::string& text, const std::string& assetRoot)
        : name_(name), text_(text), assetRoot_(assetRoot) {}

    // Fills `q` from `node`; false (after logging why) when the entry is unusable.
    bool read(const pugi::xml_node& node, Catalogue::Question& q, const std::set<int>& ids) {
        line_ = lineAt(text_, node.offset_debug());
        q.line = line_;
        bridge::Icon& icon = q.icon;
        for (const pugi::xml_attribute& a : node.attributes())
            if (!kAttributes.count(a.name())) warn("unknown attribute \"%s\" ignored", a.name());

        if (!parsePositive(node.attribute("id").value(), icon.id))
            return fail("\"id\" must be a positive whole number, not \"%s\"", node.attribute("id").value());
        if (ids.count(icon.id)) return fail("id %d is used twice", icon.id);
        icon.questionType = node.attribute("type").value();
        if (!kQuestionTypes.count(icon.questionType))
            return fail("unknown question type \"%s\"", icon.questionType.c_str());
        icon.answerType = node.attribute("answerType").as_string("write");
        if (!kAnswerTypes.count(icon.answerType))
            return fail("unknown answer type \"%s\"", icon.answerType.c_str());
        icon.description = node.attribute("description").value();
        icon.subjectCode = node.attribute("subject").value();
        icon.answer = node.attribute("answer").value();
        icon.questionText = node.attribute("text").value();
        icon.hint1 = node.attribute("hint1").value();
        icon.hint2 = node.attribute("hint2").value();
        icon.hint3 = node.attribute("hint3").value();
        icon.group = node.attribute("group").value();
        if (icon.questionType == "text" && icon.questionText.empty())
            return fail("a text question needs its \"text\"");
        return icon.answerType == "write" ? readTyped(node, icon) : readOptions(node, icon);
    }

    template <class... Args>
    void warn(const char* format, Args... args) {
        std::string what = format;
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, what.c_str(), args...);
        engine::log("catalogue: %s:%d: %s", name_.c_str(), line_, buffer);
    }

private:
    template <class... Args>
    bool fail(const char* format, Args... args) {
        std::string what = std::string(format) + "; question left out";
        char buffer[512];
        std::snprintf(buffer, sizeof buffer, what.c_str(), args...);
        engine::log("catalogue: %s:%d: %s", name_.c_str(), line_, buffer);
        return false;
    }
    bool fail(const char* what) { return fail("%s", what); }

    bool readTyped(const pugi::xml_node& node, bridge::Icon& icon) {
        if (node.child("option")) return fail("a typed answer takes no <option>");
        std::string why;
        if (!Catalogue::isTypeable(icon.answer, &why)) return fail("answer \"%s\": %s", icon.answer.c_str(), why.c_str());
        return checkPicture(icon);
    }

    bool readOptions(const pugi::xml_node& node, bridge::Icon& icon) {
        std::vector<std::string> options;
        int rightCount = 0;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string(child.name()) != "option")
                return fail("unexpected <%s> inside a question", child.name());
            std::string text = child.text().get();
            if (text.empty()) return fail("an <option> is empty");
            if (std::find(options.begin(), options.end(), text) != options.end())
                return fail("option \"%s\" is listed twice", text.c_str());
            if (child.attribute("right").as_bool()) {
                ++rightCount;
                icon.rightOption = text;
            }
            options.push_back(text);
        }
        int wanted = optionsFor(icon.answerType);
        if (static_cast<int>(options.size()) != wanted)
            return fail("answer type \"%s\" needs %d options, found %zu", icon.answerType.c_str(), wanted,
                        options.size());
        if (rightCount != 1) return fail("exactly one option must be right=\"true\", found %d", rightCount);
        std::string* slots[] = {&icon.option1, &icon.option2, &icon.option3, &icon.option4, &icon.option5};
        for (size_t i = 0; i < options.size(); ++i) *slots[i] = options[i];
        if (icon.answer.empty()) icon.answer = icon.rightOption;
        if (!checkPicture(icon)) return false;
        if (usesOptionImages(icon.answerType) && !assetRoot_.empty()) {
            for (const std::string& o : options) {
                std::string file = "app assets/icons/opts/" + std::to_string(icon.id) + "-" + o + ".png";
                if (!std::filesystem::exists(assetRoot_ + "/" + file)) return fail("missing option image \"%s\"", file.c_str());
            }
        }
        return true;
    }

    bool checkPicture(const bridge::Icon& icon) {
        if (!usesPicture(icon.questionType) || assetRoot_.empty()) return true;
        std::string file = "app assets/icons/" + std::to_string(icon.id) + (icon.questionType == "jpg" ? ".jpg" : ".png");
        if (!std::filesystem::exists(assetRoot_ + "/" + file)) return fail("missing picture \"%s\"", file.c_str());
        return true;
    }

    const std::string& name_;
    const std::string& text_;
    const std::string& assetRoot_;
    int line_ = 0;
};

int readLimit(const pugi::xml_node& root, const char* name, int fallback, const std::string& file,
              const std::string& text) {
    pugi::xml_attribute a = root.attribute(name);
    if (!a) return fallback;
    int v = 0;
    if (parsePositive(a.value(), v)) return v;
    engine::log("catalogue: %s:%d: \"%s\" must be a positive whole number, not \"%s\"; using %d", file.c_str(),
                lineAt(text, root.offset_debug()), name, a.value(), fallback);
    return fallback;
}

}  // namespace

bool Catalogue::isTypeable(const std::string& answer, std::string* why) {
    int keys = 0;
    for (unsigned char c : answer) {
        if (kSeparators.find(static_cast<char>(c)) != std::string::npos) continue;
        bool key = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                   kKeySigns.find(static_cast<char>(c)) != std::string::npos;
        if (!key) {
            if (why) {
                char buffer[64];
                std::snprintf(buffer, sizeof buffer, "character 0x%02X has no key", c);
                *why = buffer;
            }
            return false;
        }
        ++keys;
    }
    if (keys == 0) {
        if (why) *why = "nothing to type";
        return false;
    }
    if (keys > kMaxKeyLetters) {
        if (why) *why = std::to_string(keys) + " key characters, the keyboard holds " + std::to_string(kMaxKeyLetters);
        return false;
    }
    return true;
}

std::string Catalogue::fingerprintOf(const std::string& bytes) {
    uint64_t h = 1469598103934665603ull;  // FNV-1a, 64 bits
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buffer[40];
    std::snprintf(buffer, sizeof buffer, "%016llx-%zu", static_cast<unsigned long long>(h), bytes.size());
    return buffer;
}

Catalogue Catalogue::load(const std::string& path, const std::string& assetRoot) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::log("catalogue: cannot read \"%s\"", path.c_str());
        return {};
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return parse(bytes.str(), path, assetRoot);
}

Catalogue Catalogue::parse(const std::string& text, const std::string& name, const std::string& assetRoot) {
    Catalogue c;
    c.fingerprint_ = fingerprintOf(text);
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        engine::log("catalogue: %s:%d: not valid XML: %s", name.c_str(), lineAt(text, result.offset),
                    result.description());
        return c;
    }
    pugi::xml_node root = doc.child("catalogue");
    if (!root) {
        engine::log("catalogue: %s:%d: the root element must be <catalogue>", name.c_str(),
                    lineAt(text, doc.first_child().offset_debug()));
        return c;
    }
    c.ok_ = true;
    c.iconsPerLevel_ = readLimit(root, "iconsPerLevel", c.iconsPerLevel_, name, text);
    c.levelTime_ = readLimit(root, "levelTime", c.levelTime_, name, text);

    EntryReader reader(name, text, assetRoot);
    std::set<int> ids;
    for (const pugi::xml_node& node : root.children()) {
        if (node.type() != pugi::node_element) continue;
        if (std::string(node.name()) != "question") {
            engine::log("catalogue: %s:%d: unexpected <%s> left out", name.c_str(), lineAt(text, node.offset_debug()),
                        node.name());
            ++c.skipped_;
            continue;
        }
        Question q;
        if (reader.read(node, q, ids)) {
            ids.insert(q.icon.id);
            c.questions_.push_back(std::move(q));
        }
        else
            ++c.skipped_;
    }
    return c;
}

}  // namespace host

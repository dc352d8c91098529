/*
 * Turns the XML text of a question catalogue into checked questions, products and limits, and
 * later gives a question or product in a player's language. load() reads the bytes and hands them
 * to parse(), which fingerprints them, parses the XML and lets CatalogueReader fill the Catalogue.
 * A question or product that breaks a rule is left out whole and reading goes on; findings are
 * recorded and logged with a rule code and a line. The checks share line_, which must point at the
 * element in hand before one of them reports. translated() lays the best matching translation over
 * a copy.
 */
#include "host/Catalogue.h"

#include <pugixml.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>

#include "engine/base/Log.h"
#include "toolkit/XmlProblem.h"

namespace host {

namespace {

// Compared exactly, upper and lower case included; a question whose type is not here is left out
// under C7.
const std::set<std::string> kQuestionTypes = {"jpg",  "image", "croppedImage", "selectFullImage",
                                              "text", "audio", "audioi18n"};
const std::set<std::string> kAnswerTypes = {"write", "select", "selectFiveOptions", "selectFiveImages",
                                            "selectFullImage"};
// An attribute outside this set is ignored with a C4 warning and does not cost the question its
// place.
const std::set<std::string> kAttributes = {"id",    "type",  "answerType", "description", "subject", "answer",
                                           "text",  "hint1", "hint2",      "hint3",       "group"};
// "id", "type", "subject" and "group" are absent because they belong to the question in all
// languages. "answer" is let in here for typed questions; readQuestionTranslation() refuses it for
// the others.
const std::set<std::string> kTranslatedQuestionTexts = {"description", "text", "answer", "hint1", "hint2", "hint3"};
const std::set<std::string> kProductAttributes = {"index", "credits", "title", "price"};
const std::set<std::string> kTranslatedProductTexts = {"title", "price"};
// Signs that count as typed keys beside letters and digits. The separators below may stand in an
// answer but are not counted.
const std::string kKeySigns = "&!?,:+$#@%*";
const std::string kSeparators = " '-.";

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
    // A number too long for strtol comes back as its largest or smallest value, which this range
    // also refuses. The upper bound keeps the cast to int from losing anything, and `out` is left
    // untouched on failure.
    if (*end != '\0' || v <= 0 || v > 1'000'000'000) return false;
    out = static_cast<int>(v);
    return true;
}

// The last line covers the three other answer types in kAnswerTypes, so a new type with another
// number of options needs its own case here. The result must not exceed 5, the number of option
// slots in an Icon.
int optionsFor(const std::string& answerType) {
    if (answerType == "select") return 4;
    if (answerType == "write") return 0;
    return 5;
}

// For these types the option text is part of a picture's file name, which is why readOptions()
// looks for the files and a translation may not replace the texts.
bool usesOptionImages(const std::string& answerType) {
    return answerType == "selectFiveImages" || answerType == "selectFullImage";
}

bool usesPicture(const std::string& questionType) {
    return questionType == "jpg" || questionType == "image" || questionType == "croppedImage" ||
           questionType == "selectFullImage";
}

// "pt" or "ptBR": two lower-case letters, then optionally two upper-case ones.
bool isLanguageCode(const std::string& code) {
    auto lowerAt = [&](size_t i) { return code[i] >= 'a' && code[i] <= 'z'; };
    auto upperAt = [&](size_t i) { return code[i] >= 'A' && code[i] <= 'Z'; };
    // The length is checked before any letter is looked at, so the indexes below stay inside the
    // string. "por" is refused here, and "ptbr" by the upper-case test.
    if (code.size() != 2 && code.size() != 4) return false;
    if (!lowerAt(0) || !lowerAt(1)) return false;
    return code.size() == 2 || (upperAt(2) && upperAt(3));
}

// The UTF-8 character starting at `i` (its bytes) and its code point; a stray byte comes alone with -1.
std::string characterAt(const std::string& s, size_t i, long& codePoint) {
    const auto b = static_cast<unsigned char>(s[i]);
    // The leading bits of the first byte give the length. For Ç, bytes C3 87, C3 >> 5 is 6, so the
    // length is 2; 0 marks a byte that cannot start a character.
    size_t length = b < 0x80 ? 1 : (b >> 5) == 0x6 ? 2 : (b >> 4) == 0xE ? 3 : (b >> 3) == 0x1E ? 4 : 0;
    if (length == 0 || i + length > s.size()) {
        codePoint = -1;
        return s.substr(i, 1);
    }
    // Keeps the payload bits of the first byte, then the loop adds six from each following byte.
    // For C3 87 that is 3, then 3 << 6 | 7 = 0xC7.
    long cp = length == 1 ? b : length == 2 ? (b & 0x1F) : length == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < length; ++k) {
        const auto c = static_cast<unsigned char>(s[i + k]);
        if ((c >> 6) != 0x2) {
            codePoint = -1;
            return s.substr(i, 1);
        }
        cp = (cp << 6) | (c & 0x3F);
    }
    codePoint = cp;
    return s.substr(i, length);
}

}  // namespace

// Reads one file, keeping every problem (and logging it) as it goes.
class CatalogueReader {
public:
    // Keeps references to all four arguments, so the catalogue, the name, the text and the asset
    // root must outlive the reader. The text must be the one the XML was parsed from, or the
    // offsets give wrong lines.
    CatalogueReader(Catalogue& c, const std::string& name, const std::string& text, const std::string& assetRoot)
        : c_(c), name_(name), text_(text), assetRoot_(assetRoot) {}

    void read(const pugi::xml_node& root) {
        c_.iconsPerLevel_ = readLimit(root, "iconsPerLevel", c_.iconsPerLevel_);
        c_.levelTime_ = readLimit(root, "levelTime", c_.levelTime_);
        // An id is entered once its question has been accepted. A question refused for another
        // reason therefore does not block a later one with the same id; product indexes work the
        // same way.
        std::map<int, int> ids;  // id -> line of the question kept with it
        std::set<int> productIndexes;
        for (const pugi::xml_node& node : root.children()) {
            if (node.type() != pugi::node_element) continue;
            // Set before anything is read from the element, because the readers copy line_ into
            // their result and problem() reports it.
            line_ = lineOf(node);
            const std::string tag = node.name();
            if (tag == "product") {
                Catalogue::Product p;
                if (readProduct(node, p, productIndexes)) {
                    productIndexes.insert(p.index);
                    c_.products_.push_back(std::move(p));
                }
                continue;
            }
            if (tag != "question") {
                problem("C3", "unexpected <" + tag + "> left out");
                // skipped_ counts refused questions and unexpected elements; a refused product
                // shows up among the problems but not in this count.
                ++c_.skipped_;
                continue;
            }
            Catalogue::Question q;
            if (readQuestion(node, q, ids)) {
                ids.emplace(q.icon.id, q.line);
                c_.questions_.push_back(std::move(q));
            } else {
                ++c_.skipped_;
            }
        }
    }

    // A problem of the whole file (not XML, wrong root).
    void fileProblem(int line, const std::string& what) {
        line_ = line;
        problem("C1", what);
    }

private:
    int lineOf(const pugi::xml_node& node) const { return lineAt(text_, node.offset_debug()); }

    // The one place where the reader records a finding, so the stored list and the log agree. It
    // takes the line from line_, and `error` is false for findings that leave the element in use.
    void problem(const char* rule, const std::string& message, bool error = true) {
        c_.problems_.push_back({line_, rule, message, error});
        engine::log("catalogue: %s:%d: %s", name_.c_str(), line_, message.c_str());
    }
    void warn(const char* rule, const std::string& message) { problem(rule, message, false); }
    // Leaves the question out.
    bool fail(const char* rule, const std::string& message) {
        problem(rule, message + "; question left out");
        return false;
    }

    // A missing attribute gives the fallback silently; a bad one, such as "0" or "ten", gives it
    // with a C2 problem. The caller passes the catalogue's present value as the fallback, so a bad
    // limit changes nothing.
    int readLimit(const pugi::xml_node& root, const char* name, int fallback) {
        pugi::xml_attribute a = root.attribute(name);
        if (!a) return fallback;
        int v = 0;
        if (parsePositive(a.value(), v)) return v;
        line_ = lineOf(root);
        problem("C2", std::string("\"") + name + "\" must be a positive whole number, not \"" + a.value() +
                          "\"; using " + std::to_string(fallback));
        return fallback;
    }

    // Stops at the first error, so a question gets at most one error but may have several
    // warnings. What was already written to `q` is then of no use: the caller drops it and enters
    // neither the question nor its id.
    bool readQuestion(const pugi::xml_node& node, Catalogue::Question& q, const std::map<int, int>& ids) {
        q.line = line_;
        bridge::Icon& icon = q.icon;
        for (const pugi::xml_attribute& a : node.attributes())
            if (!kAttributes.count(a.name())) warn("C4", std::string("unknown attribute \"") + a.name() + "\" ignored");

        if (!parsePositive(node.attribute("id").value(), icon.id))
            return fail("C5", std::string("\"id\" must be a positive whole number, not \"") +
                                  node.attribute("id").value() + "\"");
        // The first question with an id is the one played; the finding is on the later line and names both.
        if (auto kept = ids.find(icon.id); kept != ids.end())
            return fail("C6", "id " + std::to_string(icon.id) + " is used twice, on lines " +
                                  std::to_string(kept->second) + " and " + std::to_string(line_) +
                                  ": the game keeps line " + std::to_string(kept->second));
        icon.questionType = node.attribute("type").value();
        if (!kQuestionTypes.count(icon.questionType))
            return fail("C7", "unknown question type \"" + icon.questionType + "\"");
        // A question without this attribute is a typed one.
        icon.answerType = node.attribute("answerType").as_string("write");
        if (!kAnswerTypes.count(icon.answerType))
            return fail("C8", "unknown answer type \"" + icon.answerType + "\"");
        icon.description = node.attribute("description").value();
        icon.subjectCode = node.attribute("subject").value();
        icon.answer = node.attribute("answer").value();
        icon.questionText = node.attribute("text").value();
        icon.hint1 = node.attribute("hint1").value();
        icon.hint2 = node.attribute("hint2").value();
        icon.hint3 = node.attribute("hint3").value();
        icon.group = node.attribute("group").value();
        if (icon.questionType == "text" && icon.questionText.empty()) return fail("C9", "a text question needs its \"text\"");
        if (usesPicture(icon.questionType) && !icon.questionText.empty())
            warn("C9", "\"text\" is not shown with a picture (type=\"" + icon.questionType +
                           "\"); the heading above it is the \"description\"");
        // Options are collected first and judged together, since the number allowed depends on the
        // answer type. Translations are let through here and read after the question itself has
        // passed.
        std::vector<pugi::xml_node> options;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            const std::string tag = child.name();
            if (tag == "option") options.push_back(child);
            else if (tag != "translation") return fail("C3", "unexpected <" + tag + "> inside a question");
        }
        if (icon.answerType == "write" ? !readTyped(options, icon) : !readOptions(options, icon)) return false;
        for (const pugi::xml_node& child : node.children("translation")) {
            Catalogue::Translation t;
            if (!readQuestionTranslation(child, icon, t, q.translations)) return false;
            q.translations.push_back(std::move(t));
        }
        return true;
    }

    bool checkTypeable(const std::string& answer, const char* rule) {
        std::string why;
        if (Catalogue::isTypeable(answer, &why)) return true;
        return fail(rule, "answer \"" + answer + "\": " + why);
    }

    bool readTyped(const std::vector<pugi::xml_node>& options, bridge::Icon& icon) {
        if (!options.empty()) return fail("C10", "a typed answer takes no <option>");
        if (!checkTypeable(icon.answer, "C10")) return false;
        return checkPicture(icon);
    }

    // Serves both a question and its translations, adding one text per node in the same order, so
    // an index into `nodes` also fits `options`. Duplicates must be refused because the right
    // option is kept by its text: two equal texts could not be told apart.
    bool readOptionTexts(const std::vector<pugi::xml_node>& nodes, std::vector<std::string>& options) {
        for (size_t i = 0; i < nodes.size(); ++i) {
            // The problem should name the option's own line, so line_ moves there and goes back
            // before the next check or the return.
            const int saved = line_;
            line_ = lineOf(nodes[i]);
            std::string text = nodes[i].text().get();
            bool ok = true;
            if (text.empty()) ok = fail("C11", "an <option> is empty");
            else if (std::find(options.begin(), options.end(), text) != options.end())
                ok = fail("C11", "option \"" + text + "\" is listed twice");
            line_ = saved;
            if (!ok) return false;
            options.push_back(text);
        }
        return true;
    }

    bool readOptions(const std::vector<pugi::xml_node>& nodes, bridge::Icon& icon) {
        std::vector<std::string> options;
        if (!readOptionTexts(nodes, options)) return false;
        // Checked before the slots are filled: at most five texts can reach the five slots below.
        // With "select" four are filled and option5 stays empty.
        int wanted = optionsFor(icon.answerType);
        if (static_cast<int>(options.size()) != wanted)
            return fail("C11", "answer type \"" + icon.answerType + "\" needs " + std::to_string(wanted) +
                                   " options, found " + std::to_string(options.size()));
        int rightCount = 0;
        size_t right = 0;
        for (size_t i = 0; i < nodes.size(); ++i)
            if (nodes[i].attribute("right").as_bool()) {
                ++rightCount;
                right = i;
            }
        if (rightCount != 1)
            return fail("C11", "exactly one option must be right=\"true\", found " + std::to_string(rightCount));
        std::string* slots[] = {&icon.option1, &icon.option2, &icon.option3, &icon.option4, &icon.option5};
        for (size_t i = 0; i < options.size(); ++i) *slots[i] = options[i];
        icon.rightOption = options[right];
        // An answer left out becomes the right option's text. translated() later recognises this
        // equality and moves the answer along with the translated option.
        if (icon.answer.empty()) icon.answer = icon.rightOption;
        if (!checkPicture(icon)) return false;
        // With an asset root given, each option needs its file: id 12 with option "lion" needs
        // "app assets/icons/opts/12-lion.png". An empty root turns this check off, so a catalogue
        // can be read without its pictures.
        if (usesOptionImages(icon.answerType) && !assetRoot_.empty()) {
            for (const std::string& o : options) {
                std::string file = "app assets/icons/opts/" + std::to_string(icon.id) + "-" + o + ".png";
                if (!std::filesystem::exists(assetRoot_ + "/" + file))
                    return fail("C13", "missing option image \"" + file + "\"");
            }
        }
        return true;
    }

    bool checkPicture(const bridge::Icon& icon) {
        // Text and audio questions pass at once, as does any question when there is no asset root.
        // Otherwise id 12 needs "12.jpg" for type "jpg" and "12.png" for the other picture types.
        if (!usesPicture(icon.questionType) || assetRoot_.empty()) return true;
        std::string file = "app assets/icons/" + std::to_string(icon.id) + (icon.questionType == "jpg" ? ".jpg" : ".png");
        if (!std::filesystem::exists(assetRoot_ + "/" + file)) return fail("C12", "missing picture \"" + file + "\"");
        return true;
    }

    // A <translation> of a question; a bad one leaves the whole question out,
    // so no player ever sees it half translated.
    bool readQuestionTranslation(const pugi::xml_node& node, const bridge::Icon& icon, Catalogue::Translation& t,
                                 const std::vector<Catalogue::Translation>& earlier) {
        // From here on the findings carry the translation's line. The method collects its result
        // in `ok` and has a single exit, so the question's line is put back on success and failure
        // alike.
        const int questionLine = line_;
        line_ = lineOf(node);
        bool ok = readTranslationCode(node, t, earlier, kTranslatedQuestionTexts);
        std::vector<pugi::xml_node> nodes;
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            if (std::string(child.name()) == "option") nodes.push_back(child);
            else ok = ok && fail("C15", std::string("unexpected <") + child.name() + "> inside a <translation>");
        }
        // Options may be left out altogether, and the question then keeps its own. If there are
        // any, all must be listed in the question's order, because translated() pairs them by
        // position.
        if (ok && !nodes.empty()) {
            if (icon.answerType == "write") ok = fail("C15", "a typed answer's translation takes no <option>");
            else if (usesOptionImages(icon.answerType))
                ok = fail("C15", "the options of " + icon.answerType +
                                     " are pictures found by their text; a translation cannot rename them");
            else if (!readOptionTexts(nodes, t.options))
                ok = false;
            else if (static_cast<int>(t.options.size()) != optionsFor(icon.answerType))
                ok = fail("C15", "a translation lists every option, in the same order: " +
                                     std::to_string(optionsFor(icon.answerType)) + " wanted, found " +
                                     std::to_string(t.options.size()));
        }
        // The attribute counts even when it is empty: answer="" on a typed question fails with
        // "nothing to type", whereas an empty hint or description is accepted and later falls back
        // to the original text.
        auto answer = t.texts.find("answer");
        if (ok && answer != t.texts.end()) {
            if (icon.answerType != "write") ok = fail("C15", "an option question's answer is its right option");
            else ok = checkTypeable(answer->second, "C15");
        }
        line_ = questionLine;
        return ok;
    }

    // Shared by questions and products, which differ in the set of texts they pass. The caller
    // must have set line_ to the translation. A missing "lang" reads as an empty code and is
    // refused like a malformed one.
    bool readTranslationCode(const pugi::xml_node& node, Catalogue::Translation& t,
                             const std::vector<Catalogue::Translation>& earlier, const std::set<std::string>& texts) {
        t.line = line_;
        t.code = node.attribute("lang").value();
        if (!isLanguageCode(t.code))
            return fail("C15", "a <translation> needs lang=\"xx\" or lang=\"xxYY\" (as \"pt\", \"ptBR\"), not \"" +
                                   t.code + "\"");
        // pick() tells translations apart by code alone, so two with the same code would leave the
        // choice to their order.
        for (const Catalogue::Translation& e : earlier)
            if (e.code == t.code) return fail("C15", "a second translation for \"" + t.code + "\"");
        for (const pugi::xml_attribute& a : node.attributes()) {
            const std::string name = a.name();
            if (name == "lang") continue;
            if (!texts.count(name)) {
                warn("C4", "unknown attribute \"" + name + "\" of a <translation> ignored");
                continue;
            }
            t.texts[name] = a.value();
        }
        return true;
    }

    bool readProduct(const pugi::xml_node& node, Catalogue::Product& p, const std::set<int>& indexes) {
        p.line = line_;
        for (const pugi::xml_attribute& a : node.attributes())
            if (!kProductAttributes.count(a.name())) warn("C4", std::string("unknown attribute \"") + a.name() + "\" ignored");
        // Stands in for fail(), whose message speaks of a question.
        auto bad = [&](const std::string& what) {
            problem("C16", what + "; product left out");
            return false;
        };
        const char* index = node.attribute("index").value();
        char* end = nullptr;
        long i = std::strtol(index, &end, 10);
        // An empty string has to be caught separately, since strtol turns it into 0, which is a
        // valid index. The test of *end refuses trailing characters, as in "1a".
        if (!*index || *end || i < 0 || i > 2) return bad("a product's \"index\" is 0, 1 or 2 (the store's three buttons)");
        p.index = static_cast<int>(i);
        if (indexes.count(p.index)) return bad("product index " + std::to_string(p.index) + " is used twice");
        if (!parsePositive(node.attribute("credits").value(), p.credits))
            return bad("a product's \"credits\" must be a positive whole number");
        p.title = node.attribute("title").value();
        p.price = node.attribute("price").value();
        if (p.title.empty() || p.price.empty()) return bad("a product needs its \"title\" and \"price\"");
        for (const pugi::xml_node& child : node.children()) {
            if (child.type() != pugi::node_element) continue;
            // line_ is not put back afterwards, because read() sets it afresh for the next
            // element.
            line_ = lineOf(child);
            if (std::string(child.name()) != "translation")
                return bad(std::string("unexpected <") + child.name() + "> inside a product");
            Catalogue::Translation t;
            if (!readTranslationCode(child, t, p.translations, kTranslatedProductTexts)) return false;
            p.translations.push_back(std::move(t));
        }
        return true;
    }

    Catalogue& c_;
    const std::string& name_;
    const std::string& text_;
    const std::string& assetRoot_;
    int line_ = 0;
};

// Walks the answer byte by byte, counting keys and passing over separators: "it's 5 o'clock" has
// 10 keys. It fails at the first character without a key, when nothing is left to type, or when
// the count exceeds kMaxKeyLetters; exactly that many is accepted. `why` may be null, and is
// written only on failure.
bool Catalogue::isTypeable(const std::string& answer, std::string* why) {
    int keys = 0;
    for (size_t i = 0; i < answer.size();) {
        const char c = answer[i];
        if (kSeparators.find(c) != std::string::npos) {
            ++i;
            continue;
        }
        const bool key = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                         kKeySigns.find(c) != std::string::npos;
        if (!key) {
            if (why) {
                long cp = 0;
                // `i` is at the start of a character here, because everything passed so far was a
                // single byte. The whole character can therefore be shown in the message instead
                // of its first byte.
                const std::string character = characterAt(answer, i, cp);
                char buffer[96];
                if (cp < 0)
                    std::snprintf(buffer, sizeof buffer, "byte 0x%02X is not UTF-8 text",
                                  static_cast<unsigned char>(c));
                else
                    std::snprintf(buffer, sizeof buffer, "the character '%s' (U+%04lX) has no key%s", character.c_str(),
                                  cp, cp == 0xC7 || cp == 0xE7 ? "; write * for Ç" : "");
                *why = buffer;
            }
            return false;
        }
        ++keys;
        ++i;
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
    // Going through unsigned char keeps bytes from 0x80 up in the range 128 to 255; a negative
    // char would flip the upper bits of the hash as well.
    for (unsigned char c : bytes) {
        h ^= c;
        h *= 1099511628211ull;
    }
    char buffer[40];
    // Sixteen hex digits, a dash and the length in bytes, so texts of different length get
    // different fingerprints even if their hashes agree. The buffer has room for a 20-digit
    // length.
    std::snprintf(buffer, sizeof buffer, "%016llx-%zu", static_cast<unsigned long long>(h), bytes.size());
    return buffer;
}

Catalogue Catalogue::load(const std::string& path, const std::string& assetRoot) {
    // Binary mode keeps the bytes as they are on disk, so the fingerprint and the offsets behind
    // the line numbers refer to the real file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        engine::log("catalogue: cannot read \"%s\"", path.c_str());
        Catalogue c;
        c.problems_.push_back({0, "C1", "cannot read the file", true});
        return c;
    }
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return parse(bytes.str(), path, assetRoot);
}

Catalogue Catalogue::parse(const std::string& text, const std::string& name, const std::string& assetRoot) {
    Catalogue c;
    // Taken before parsing, so text that turns out not to be valid XML has a fingerprint too.
    c.fingerprint_ = fingerprintOf(text);
    CatalogueReader reader(c, name, text, assetRoot);
    pugi::xml_document doc;
    pugi::xml_parse_result result = doc.load_buffer(text.data(), text.size());
    if (!result) {
        const toolkit::XmlProblem problem = toolkit::describeXmlProblem(text, result);
        reader.fileProblem(problem.line, "not valid XML: " + problem.message);
        return c;
    }
    pugi::xml_node root = doc.child("catalogue");
    if (!root) {
        reader.fileProblem(lineAt(text, doc.first_child().offset_debug()), "the root element must be <catalogue>");
        return c;
    }
    // Says that the document could be read as a catalogue. Problems found in single elements after
    // this do not take it back, so a caller who needs a catalogue without findings must look at
    // the problems as well.
    c.ok_ = true;
    reader.read(root);
    return c;
}

// ---------------------------------------------------------------- languages

const Catalogue::Translation* Catalogue::pick(const std::vector<Translation>& translations, const std::string& language,
                                              const std::string& country) {
    // An exact match of language and country returns at once; otherwise the bare language beats
    // another country's variant. For "pt" and "PT" with "ptBR" and "pt" on offer, "pt" is chosen;
    // with "ptBR" alone, that one. The result points into `translations`, or is null when nothing
    // fits.
    const Translation* sameLanguage = nullptr;
    const Translation* languageOnly = nullptr;
    for (const Translation& t : translations) {
        if (t.code == language + country) return &t;
        if (t.code == language) languageOnly = &t;
        else if (!sameLanguage && t.code.compare(0, 2, language) == 0 && language.size() == 2) sameLanguage = &t;
    }
    return languageOnly ? languageOnly : sameLanguage;
}

bridge::Icon Catalogue::translated(const Question& q, const std::string& language, const std::string& country) {
    bridge::Icon icon = q.icon;
    const Translation* t = pick(q.translations, language, country);
    if (!t) return icon;
    // A text that is missing or empty in the translation leaves the original in place, so a
    // partial translation mixes the two languages.
    auto take = [&](const char* key, std::string& field) {
        auto it = t->texts.find(key);
        if (it != t->texts.end() && !it->second.empty()) field = it->second;
    };
    take("description", icon.description);
    take("text", icon.questionText);
    take("hint1", icon.hint1);
    take("hint2", icon.hint2);
    take("hint3", icon.hint3);
    take("answer", icon.answer);
    if (!t->options.empty()) {
        std::string* slots[] = {&icon.option1, &icon.option2, &icon.option3, &icon.option4, &icon.option5};
        for (size_t i = 0; i < t->options.size() && i < 5; ++i) {
            // Compares with the untouched q.icon, since icon.rightOption may already hold a
            // translated text that equals a later original option. With "red" and "blue", "blue"
            // being right, and "rojo" and "azul" as translations, index 1 matches and "azul"
            // becomes the right option.
            if (*slots[i] == q.icon.rightOption) icon.rightOption = t->options[i];
            *slots[i] = t->options[i];
        }
        // An option question's typed form is its right option, in every language.
        if (q.icon.answer == q.icon.rightOption) icon.answer = icon.rightOption;
    }
    return icon;
}

Catalogue::Product Catalogue::translated(const Product& p, const std::string& language, const std::string& country) {
    Product out = p;
    // The copy is in its final language, so it does not carry the other translations along. Title
    // and price are replaced separately, and one that is missing or empty keeps the original.
    out.translations.clear();
    if (const Translation* t = pick(p.translations, language, country)) {
        auto title = t->texts.find("title");
        if (title != t->texts.end() && !title->second.empty()) out.title = title->second;
        auto price = t->texts.find("price");
        if (price != t->texts.end() && !price->second.empty()) out.price = price->second;
    }
    return out;
}

}  // namespace host

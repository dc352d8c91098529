/*
 * Builds changes to the saved game state and turns them into one-line text records and back. Each
 * factory joins the words for the log, a space-separated record and a function that applies the
 * change to a HostDatabase, then fills in what the change does to credits, score or progress.
 * parse() splits a record into words, checks them and calls the same factory, so a restored change
 * saves just as a fresh one does. Nothing reaches the database until save is called.
 */
#include "host/ChangeRecord.h"

#include <cerrno>
#include <climits>
#include <cstdlib>
#include <sstream>
#include <utility>

#include "engine/base/Log.h"

namespace host {

namespace {

// Two lower-case hex digits per byte, so "pt" gives "7074" and spaces or line breaks in a text
// cannot split the record into extra words. Empty text becomes "-", because an empty word would
// vanish when parse() splits at whitespace.
std::string hex(const std::string& text) {
    static const char digits[] = "0123456789abcdef";
    std::string out;
    // unsigned char keeps bytes above 127 from becoming negative indexes into digits.
    for (unsigned char c : text) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out.empty() ? "-" : out;
}

// Reverses hex(). An odd length or a character outside 0-9 and a-f gives nullopt; upper-case
// digits are refused too, as hex() writes none.
std::optional<std::string> unhex(const std::string& word) {
    if (word == "-") return std::string();
    if (word.size() % 2 != 0) return std::nullopt;
    std::string out;
    for (size_t i = 0; i < word.size(); i += 2) {
        int value = 0;
        for (char c : word.substr(i, 2)) {
            const int d = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : -1;
            if (d < 0) return std::nullopt;
            value = value * 16 + d;
        }
        out += static_cast<char>(value);
    }
    return out;
}

// The whole word must be a decimal number that fits an int; "12x" is refused.
std::optional<int> number(const std::string& word) {
    if (word.empty()) return std::nullopt;
    // strtol sets errno on overflow but does not clear it on success, so an old error would
    // otherwise refuse a good number.
    errno = 0;
    char* end = nullptr;
    const long v = std::strtol(word.c_str(), &end, 10);
    if (errno != 0 || *end != '\0' || v < INT_MIN || v > INT_MAX) return std::nullopt;
    return static_cast<int>(v);
}

// parse() compares against these same words; changing one here alone makes records unreadable.
const char* outcomeWord(HostDatabase::Outcome o) {
    switch (o) {
        case HostDatabase::Outcome::Right: return "right";
        case HostDatabase::Outcome::Skipped: return "skipped";
        case HostDatabase::Outcome::Wrong: break;
    }
    return "wrong";
}

// A change with what the log calls it, its record and how it is saved; the
// caller adds what it does to the balance, the score and the progress.
ChangeRecord::Change made(std::string what, std::string record, std::function<bool(HostDatabase&)> save) {
    ChangeRecord::Change c;
    c.what = std::move(what);
    c.record = std::move(record);
    c.save = std::move(save);
    return c;
}

}  // namespace

// "pt" and "BR" give the record "language 7074 4252". The lambda holds its own copies, since save
// may run after the arguments are gone.
ChangeRecord::Change ChangeRecord::language(const std::string& language, const std::string& country) {
    return made("the language " + language + country, "language " + hex(language) + " " + hex(country),
                [language, country](HostDatabase& db) { return db.setLanguage(language, country); });
}

ChangeRecord::Change ChangeRecord::newGame() {
    Change c = made("the new game", "newgame", [](HostDatabase& db) { return db.restartGame(); });
    c.forgetAll = true;
    c.score = 0;
    return c;
}

// The level serves only the log and the record; the ids decide what is forgotten. Level 3 with ids
// 31 and 32 gives "forget 3 31 32".
ChangeRecord::Change ChangeRecord::forgetLevel(int level, const std::vector<int>& ids) {
    std::string record = "forget " + std::to_string(level);
    for (int id : ids) record += " " + std::to_string(id);
    Change c = made("the reset of level " + std::to_string(level), std::move(record),
                    [ids](HostDatabase& db) { return db.forgetProgress(ids); });
    c.forget = ids;
    return c;
}

// `skip` picks only the wording and the record's first word; the outcome is passed separately. An
// answer to icon 12, done, right, with 2 wrong attempts and 5 credits, gives "answer 12 1 right 2
// 5".
ChangeRecord::Change ChangeRecord::answer(bool skip, int id, bool done, HostDatabase::Outcome outcome,
                                          int wrongAttempts, int creditsDelta) {
    Change c = made((skip ? "the skip of icon " : "the answer to icon ") + std::to_string(id),
                    std::string(skip ? "skip " : "answer ") + std::to_string(id) + (done ? " 1 " : " 0 ") +
                        outcomeWord(outcome) + " " + std::to_string(wrongAttempts) + " " +
                        std::to_string(creditsDelta),
                    [=](HostDatabase& db) { return db.recordAnswer(id, done, outcome, wrongAttempts, creditsDelta); });
    c.creditsDelta = creditsDelta;
    c.progress = std::make_pair(id, HostDatabase::Progress{done, outcome, wrongAttempts});
    return c;
}

ChangeRecord::Change ChangeRecord::score(int score) {
    Change c = made("the score " + std::to_string(score), "score " + std::to_string(score),
                    [score](HostDatabase& db) { return db.setScore(score); });
    c.score = score;
    return c;
}

// The amount is a difference and may be negative: number() reads the sign back from "credits -5".
ChangeRecord::Change ChangeRecord::credits(int delta) {
    Change c = made("a credits change of " + std::to_string(delta), "credits " + std::to_string(delta),
                    [delta](HostDatabase& db) { return db.addCredits(delta); });
    c.creditsDelta = delta;
    return c;
}

// The title goes into the log text and the record but not to the database call.
ChangeRecord::Change ChangeRecord::purchase(int product, int credits, const std::string& title) {
    Change c = made("the purchase of \"" + title + "\"",
                    "purchase " + std::to_string(product) + " " + std::to_string(credits) + " " + hex(title),
                    [product, credits](HostDatabase& db) { return db.recordPurchase(product, credits); });
    c.creditsDelta = credits;
    return c;
}

// The word count must fit the kind exactly, except for "forget", which takes any number of ids.
std::optional<ChangeRecord::Change> ChangeRecord::parse(const std::string& record) {
    std::istringstream in(record);
    std::vector<std::string> w;
    for (std::string word; in >> word;) w.push_back(word);
    auto bad = [&]() -> std::optional<Change> {
        engine::log("host: cannot read the kept change \"%s\"; it is left out", record.c_str());
        return std::nullopt;
    };
    if (w.empty()) return bad();
    const std::string& kind = w[0];
    if (kind == "language" && w.size() == 3) {
        auto language = unhex(w[1]), country = unhex(w[2]);
        // The qualified name is needed because the local variable `language` hides the factory.
        if (language && country) return ChangeRecord::language(*language, *country);
    } else if (kind == "newgame" && w.size() == 1) {
        return newGame();
    } else if (kind == "forget" && w.size() >= 2) {
        auto level = number(w[1]);
        std::vector<int> ids;
        for (size_t i = 2; i < w.size(); ++i)
            if (auto id = number(w[i])) ids.push_back(*id);
        // An unreadable id was not added above, so the counts differ and the whole record is
        // refused instead of forgetting only some icons.
        if (level && ids.size() == w.size() - 2) return forgetLevel(*level, ids);
    } else if ((kind == "answer" || kind == "skip") && w.size() == 6) {
        auto id = number(w[1]), done = number(w[2]), wrong = number(w[4]), delta = number(w[5]);
        const std::string& o = w[3];
        if (id && done && (*done == 0 || *done == 1) && wrong && delta &&
            (o == "right" || o == "wrong" || o == "skipped")) {
            // Wrong can be the fallback because the check above lets only the three known words
            // through.
            const HostDatabase::Outcome outcome = o == "right"     ? HostDatabase::Outcome::Right
                                                  : o == "skipped" ? HostDatabase::Outcome::Skipped
                                                                   : HostDatabase::Outcome::Wrong;
            return answer(kind == "skip", *id, *done == 1, outcome, *wrong, *delta);
        }
    } else if (kind == "score" && w.size() == 2) {
        if (auto s = number(w[1])) return score(*s);
    } else if (kind == "credits" && w.size() == 2) {
        if (auto d = number(w[1])) return credits(*d);
    } else if (kind == "purchase" && w.size() == 4) {
        auto product = number(w[1]), amount = number(w[2]);
        auto title = unhex(w[3]);
        if (product && amount && title) return purchase(*product, *amount, *title);
    }
    // Unknown kinds, wrong word counts and unreadable values all end here.
    return bad();
}

}  // namespace host

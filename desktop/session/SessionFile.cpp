/*
 * Writes a play session as lines of text and reads it back for a replay. A file holds a version
 * line, headings up to "---", and then one entry per line, a keyword followed by its values.
 * SessionWriter::write() and readSession() must agree on the keywords, so a new kind of entry
 * needs a change in both. Times and positions are written in forms that read back exactly. Reading
 * stops at the first bad line and returns no partial session, only an error naming the path, line
 * number and text.
 */
#include "desktop/session/SessionFile.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <sstream>

#include "engine/base/Log.h"

namespace desktop {

namespace {

// Version 2 writes a moved clock before a "background" or "foreground"
// entry; version 1 wrote it only before the next step.
constexpr const char* kMagic = "quiz-session 2";
// Accepted by readSession() only; new files get kMagic.
constexpr const char* kMagicVersion1 = "quiz-session 1";

// A version-1 session noted the clock a game came back to after the
// "foreground" entry, so a replay ran the return with the clock of before
// the time away. The first clock between a "foreground" and the next step is
// the clock the game came back at: it goes before the "foreground".
void moveReturnClocksFirst(std::vector<SessionEntry>& entries) {
    using K = SessionEntry::Kind;
    // Foreground, Down, Clock, Step becomes Clock, Foreground, Down, Step. A Step met before any
    // Clock ends the search and leaves the order as it was.
    for (size_t i = 0; i < entries.size(); ++i) {
        if (entries[i].kind != K::Foreground) continue;
        for (size_t j = i + 1; j < entries.size() && entries[j].kind != K::Step; ++j) {
            if (entries[j].kind != K::Clock) continue;
            const auto at = [&](size_t k) { return entries.begin() + static_cast<std::ptrdiff_t>(k); };
            // Moves the clock at j to position i and shifts the entries from i to j - 1 back by
            // one, keeping their order. Without the extra ++i the same foreground would be met
            // again and could pull a second clock in front of it.
            std::rotate(at(i), at(j), at(j + 1));
            ++i;  // the foreground is one further on now
            break;
        }
    }
}

// Typed text may hold spaces or line breaks, which would split an entry, so each byte becomes two
// digits: the bytes C3 A9 give "c3a9". The unsigned char keeps bytes from 80 up from giving a
// negative index.
std::string hex(const std::string& bytes) {
    static const char* digits = "0123456789abcdef";
    std::string out;
    for (unsigned char c : bytes) {
        out += digits[c >> 4];
        out += digits[c & 15];
    }
    return out;
}

// The reverse of hex(), taking capital digits too. On failure `out` may already hold the bytes
// decoded so far.
bool unhex(const std::string& text, std::string& out) {
    if (text.size() % 2) return false;
    out.clear();
    for (size_t i = 0; i < text.size(); i += 2) {
        unsigned value = 0;
        auto [end, ec] = std::from_chars(text.data() + i, text.data() + i + 2, value, 16);
        // from_chars stops quietly at the first character that is no digit: "4g" gives 4 without
        // an error, and only the end position shows that a character was left over.
        if (ec != std::errc() || end != text.data() + i + 2) return false;
        out += static_cast<char>(value);
    }
    return true;
}

// Seconds as a hexadecimal float, so that a replay steps by exactly the same amount.
std::string exact(double seconds) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", seconds);
    return buffer;
}

// Touch id and position; %.9g gives a float back exactly.
std::string pointer(const SessionEntry& e) {
    char buffer[80];
    std::snprintf(buffer, sizeof buffer, "%d %.9g %.9g", e.touch, static_cast<double>(e.x), static_cast<double>(e.y));
    return buffer;
}

}  // namespace

// Replaces an existing file and writes all headings at once, so entries can follow directly. An
// option's name and value must each be one non-empty word, because readSession() splits them at
// white space.
std::optional<SessionWriter> SessionWriter::open(const std::string& path, const SessionStart& start) {
    SessionWriter w;
    w.out_.open(path, std::ios::binary | std::ios::trunc);
    if (!w.out_) {
        engine::log("quiz-desktop: cannot write the session file '%s'", path.c_str());
        return std::nullopt;
    }
    w.out_ << kMagic << "\nframe " << start.frameWidth << "x" << start.frameHeight << "\nseed " << start.seed
           << "\nstart " << start.clockStart << "\n";
    for (const auto& [name, value] : start.options) w.out_ << "option " << name << " " << value << "\n";
    w.out_ << "---\n";
    return w;
}

void SessionWriter::write(const SessionEntry& e) {
    using K = SessionEntry::Kind;
    switch (e.kind) {
        case K::Down: out_ << "down " << pointer(e) << "\n"; break;
        case K::Move: out_ << "move " << pointer(e) << "\n"; break;
        case K::Up: out_ << "up " << pointer(e) << "\n"; break;
        case K::BackDown: out_ << "back down\n"; break;
        case K::BackUp: out_ << "back up\n"; break;
        case K::Text: out_ << "text " << hex(e.text) << "\n"; break;
        case K::Backspace: out_ << "backspace\n"; break;
        case K::Step: out_ << "step " << exact(e.seconds) << "\n"; break;
        case K::Clock: out_ << "clock " << e.clock << "\n"; break;
        case K::SoundEnd: out_ << "sound-end\n"; break;
        case K::Mode: out_ << "mode " << e.text << "\n"; break;
        case K::Background: out_ << "background\n"; break;
        case K::Foreground: out_ << "foreground\n"; break;
    }
}

std::optional<RecordedSession> readSession(const std::string& path, std::string& error) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        error = "cannot read '" + path + "'";
        return std::nullopt;
    }
    RecordedSession s;
    std::string line;
    int number = 0;
    // Captures by reference, so the message shows the line being read at the moment of the call.
    auto fail = [&](const std::string& why) {
        error = path + ":" + std::to_string(number) + ": " + why + " ('" + line + "')";
        return std::nullopt;
    };
    bool body = false, version1 = false;
    while (std::getline(in, line)) {
        ++number;
        if (number == 1) {
            // The comparison is exact and the file is opened as binary, so even a carriage return
            // at the end of this line makes the file unacceptable.
            version1 = line == kMagicVersion1;
            if (line != kMagic && !version1) return fail("not a quiz-desktop session file (or of a newer version)");
            continue;
        }
        std::istringstream words(line);
        std::string word;
        words >> word;
        if (word.empty()) continue;
        // Headings may come in any order, and one that is absent leaves the default of
        // SessionStart. After "---" the same words are unknown entries.
        if (!body) {
            if (word == "---") {
                body = true;
            } else if (word == "frame") {
                std::string size;
                words >> size;
                // Both numbers must convert: "960x640" gives 2, while "960" gives 1 and is
                // refused.
                if (std::sscanf(size.c_str(), "%dx%d", &s.start.frameWidth, &s.start.frameHeight) != 2 ||
                    s.start.frameWidth < 1 || s.start.frameHeight < 1 || s.start.frameWidth > 16384 ||
                    s.start.frameHeight > 16384)
                    return fail("bad frame size");
            } else if (word == "seed") {
                if (!(words >> s.start.seed)) return fail("bad seed");
            } else if (word == "start") {
                if (!(words >> s.start.clockStart)) return fail("bad start time");
            } else if (word == "option") {
                std::string name, value;
                if (!(words >> name >> value)) return fail("an option needs a name and a value");
                s.start.options[name] = value;
            } else {
                return fail("unknown heading");
            }
            continue;
        }
        SessionEntry e;
        using K = SessionEntry::Kind;
        if (word == "down" || word == "move" || word == "up") {
            e.kind = word == "down" ? K::Down : word == "move" ? K::Move : K::Up;
            // Touch ids start at 0, the mouse in SdlInput, so a negative one is refused.
            if (!(words >> e.touch >> e.x >> e.y) || e.touch < 0) return fail("a touch needs an id, x and y");
        } else if (word == "back") {
            std::string how;
            words >> how;
            if (how != "down" && how != "up") return fail("back is 'down' or 'up'");
            e.kind = how == "down" ? K::BackDown : K::BackUp;
        } else if (word == "text") {
            std::string digits;
            words >> digits;
            e.kind = K::Text;
            if (digits.empty() || !unhex(digits, e.text)) return fail("text needs hexadecimal bytes");
        } else if (word == "backspace") {
            e.kind = K::Backspace;
        } else if (word == "step") {
            std::string value;
            words >> value;
            e.kind = K::Step;
            char* end = nullptr;
            // strtod reads the hexadecimal form that exact() writes, and plain decimals too.
            e.seconds = std::strtod(value.c_str(), &end);
            // An empty value needs its own test, since strtod would give 0 with nothing left over.
            // The range is written as a negation so that NaN, which fails every comparison, is
            // refused along with steps below 0 or above 1.
            if (value.empty() || *end || !(e.seconds >= 0 && e.seconds <= 1)) return fail("bad step");
        } else if (word == "clock") {
            e.kind = K::Clock;
            if (!(words >> e.clock)) return fail("bad clock");
        } else if (word == "sound-end") {
            e.kind = K::SoundEnd;
        } else if (word == "background" || word == "foreground") {
            e.kind = word == "background" ? K::Background : K::Foreground;
        } else if (word == "mode") {
            e.kind = K::Mode;
            words >> e.text;
            if (e.text != "classic" && e.text != "hearts") return fail("mode is classic or hearts");
        } else {
            return fail("unknown entry");
        }
        s.entries.push_back(std::move(e));
    }
    // An empty file also lacks the "---", so this test comes first to give the more exact message.
    // A body without entries is accepted.
    if (number == 0) return fail("empty file");
    if (!body) return fail("no '---' line: the session has no body");
    // Waits until all entries are read, because the clock to be moved stands after its
    // "foreground".
    if (version1) moveReturnClocksFirst(s.entries);
    return s;
}

}  // namespace desktop

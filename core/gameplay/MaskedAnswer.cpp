#include "core/gameplay/MaskedAnswer.h"

#include <algorithm>
#include <initializer_list>
#include <string_view>

#include "engine/base/Log.h"
#include "engine/platform/Random.h"

namespace MaskedAnswer {

namespace {

bool isOneOf(std::string_view piece, std::initializer_list<std::string_view> words) {
    return std::find(words.begin(), words.end(), piece) != words.end();
}

// How many characters from `i` on a reveal rule keeps (0: none applies).
// `i` is at a word start and holds no separator.
size_t revealedAt(const std::string& s, size_t i) {
    const std::string_view rest(s.data() + i, s.size() - i);
    const auto followedBy = [&](size_t offset, bool space) {
        return i + offset < s.size() && (s[i + offset] == ' ') == space;
    };
    // Three-letter articles before a space.
    if (rest.size() >= 3 && isOneOf(rest.substr(0, 3), {"LOS", "LAS", "LES", "THE"}) && followedBy(3, true)) return 3;
    if (rest.size() >= 2) {
        const std::string_view two = rest.substr(0, 2);
        // Two-letter words, or an elision, before a space.
        if (isOneOf(two, {"AS", "OS", "EL", "LO", "LA", "LE", "D'", "S'", "L'"}) && followedBy(2, true)) return 2;
        // An elision glued to the next word (L'AMOUR).
        if (isOneOf(two, {"D'", "L'", "S'"}) && followedBy(2, false)) return 2;
    }
    // A single A, O or ampersand before a space.
    const char c = s[i];
    if ((c == '&' || c == 'A' || c == 'O') && followedBy(1, true)) return 1;
    return 0;
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\v' || c == '\f' || c == '\r'; }

}  // namespace

bool isSeparator(char c) { return c == ' ' || c == '\'' || c == '-' || c == '.'; }

std::string mask(const std::string& answer, bool autoPlay) {
    std::string line = answer;
    for (size_t i = 0; i < answer.size();) {
        const char c = answer[i];
        if (isSeparator(c)) {
            ++i;
            continue;
        }
        const bool wordStart = i == 0 || answer[i - 1] == ' ';
        const size_t kept = (autoPlay || !wordStart) ? 0 : revealedAt(answer, i);
        if (kept == 0) {
            line[i] = kPlaceholder;
            ++i;
        } else {
            i += kept;  // kept characters are not looked at again
        }
    }
    return line;
}

std::string keyLetters(const std::string& answer) {
    std::string letters;
    letters.reserve(answer.size());
    for (char c : answer)
        if (!isSeparator(c)) letters.push_back(c);
    return letters;
}

bool usesDigitFillers(const std::string& letters) {
    // The value atoi would read is non-zero exactly when one of the digits it
    // reads is; looking at the digits avoids atoi's overflow on long numbers.
    size_t i = 0;
    while (i < letters.size() && isBlank(letters[i])) ++i;
    if (i < letters.size() && (letters[i] == '+' || letters[i] == '-')) ++i;
    for (; i < letters.size() && letters[i] >= '0' && letters[i] <= '9'; ++i)
        if (letters[i] != '0') return true;
    return false;
}

int keyCount(size_t letterCount) {
    const int p = static_cast<int>(std::clamp<size_t>(letterCount, 10, 22));
    return (p + 5 + 2) / 3 * 3;
}

std::string keyCharacters(const std::string& letters) {
    const int k = keyCount(letters.size());
    const std::string_view fillers = usesDigitFillers(letters) ? kDigitFillers : kLetterFillers;
    std::string keys(static_cast<size_t>(k), ' ');
    for (int j = 0; j < k; ++j) {
        const size_t at = static_cast<size_t>(j);
        keys[at] = at < letters.size() ? letters[at] : fillers[at];
    }
    return keys;
}

void shuffle(std::string& keys) {
    for (int i = static_cast<int>(keys.size()) - 1; i >= 1; --i) {
        const int pos = engine::Random::randomInt(0, i);
        std::swap(keys[static_cast<size_t>(i)], keys[static_cast<size_t>(pos)]);
    }
}

std::string keyName(char c) { return c == '*' ? std::string(kCedilla) : std::string(1, c); }

bool backspaceTarget(const std::string& line, const std::string& masked, Cleared& out) {
    // Walk the line along the masked answer: each "_" of the masked answer is
    // one character of the line ("_", a typed byte or a typed "Ç"); every
    // other character stands in the line as it is.
    struct Piece {
        size_t at, length;
        bool typed;
    };
    std::vector<Piece> pieces;
    pieces.reserve(masked.size());
    const std::string_view cedilla(kCedilla);
    size_t i = 0;
    for (char m : masked) {
        if (i >= line.size()) break;
        if (m != kPlaceholder) {
            if (line[i] != m) break;
            pieces.push_back({i, 1, false});
            i += 1;
        } else if (line[i] == kPlaceholder) {
            pieces.push_back({i, 1, false});
            i += 1;
        } else {
            const size_t length = std::string_view(line).substr(i, cedilla.size()) == cedilla ? cedilla.size() : 1;
            pieces.push_back({i, length, true});
            i += length;
        }
    }
    if (pieces.size() != masked.size() || i != line.size()) {
        engine::log("PlayScene: the answer line \"%s\" does not follow the masked answer \"%s\"; backspace ignored",
                    line.c_str(), masked.c_str());
        return false;
    }

    const size_t firstOpen = line.find(kPlaceholder);
    const size_t end = firstOpen == std::string::npos ? line.size() : firstOpen;
    for (auto piece = pieces.rbegin(); piece != pieces.rend(); ++piece) {
        if (piece->at >= end || !piece->typed) continue;
        out = {piece->at, piece->length};
        return true;
    }
    return false;
}

}  // namespace MaskedAnswer

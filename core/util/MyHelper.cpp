#include "core/util/MyHelper.h"

#include <cstdint>

#include "toolkit/ImageManager.h"

namespace {

// The "C" locale's mappings, written out so the process locale and the sign
// of `char` never matter.
char toUpperAscii(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
char toLowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

}  // namespace

std::string MyHelper::capitalize(std::string text) {
    if (text.empty()) return text;
    text[0] = toUpperAscii(text[0]);
    for (size_t i = 1; i < text.size(); ++i) capitalizeAux(text[i], text[i - 1]);
    return text;
}

int MyHelper::capitalizeAux(char& ch, char previous) {
    ch = previous == ' ' ? toUpperAscii(ch) : toLowerAscii(ch);
    return ch;
}

std::vector<std::string> MyHelper::splitStr(std::string text, std::string delimiters) {
    std::vector<std::string> tokens;
    size_t start = text.find_first_not_of(delimiters);
    while (start != std::string::npos) {
        size_t end = text.find_first_of(delimiters, start);
        tokens.push_back(text.substr(start, end == std::string::npos ? std::string::npos : end - start));
        if (end == std::string::npos) break;
        start = text.find_first_not_of(delimiters, end);
    }
    return tokens;
}

engine::Ptr<engine::Sprite> MyHelper::createSpriteWithName(std::string name) {
    engine::Ptr<engine::SpriteFrame> frame = toolkit::ImageManager::instance().frame(name);
    if (!frame) return nullptr;
    return engine::Sprite::createWithSpriteFrame(frame);
}

int MyHelper::getGroupedLevel(int level, int difficulty) {
    // Widened so extreme arguments cannot overflow; the quotient always fits
    // in 32 bits again, and for every ordinary level it is the 32-bit result.
    const int64_t sum = static_cast<int64_t>(level) - difficulty + 3;
    return static_cast<int>(sum / 3);
}

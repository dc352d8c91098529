#pragma once
// Small stateless text and sprite helpers shared by several screens.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/sprites/Sprite.h"

class MyHelper {
public:
    // Title case: the first character and every character right after a space
    // are raised, all others lowered. Only the ASCII letters change (byte-wise
    // "C"-locale mapping); every other byte, including each byte of a UTF-8
    // multi-byte character, is kept as it is.
    static std::string capitalize(std::string text);

    // The rule for one later character of a text: `ch` is raised when
    // `previous` (the character just before it, already converted) is a space,
    // lowered otherwise. Returns the new character, also stored in `ch`.
    static int capitalizeAux(char& ch, char previous);

    // The maximal runs of `text` holding none of the characters of
    // `delimiters`, in order. Never yields an empty token.
    static std::vector<std::string> splitStr(std::string text, std::string delimiters);

    // A sprite of the frame registered in the toolkit's image manager under
    // "atlas::frame"; null when no such frame is registered (no file is read).
    static engine::Ptr<engine::Sprite> createSpriteWithName(std::string name);

    // (level - difficulty + 3) / 3, truncating toward zero.
    static int getGroupedLevel(int level, int difficulty);
};

#pragma once
// The text side of the typing keyboard, free of any node: the masked answer
// line, the letters that become keys, the key count and characters, the
// shuffle, and where backspace clears a typed character.
//
// Answers are byte strings. "*" stands for the letter "Ç"; its key is named
// "Ç" (two bytes in UTF-8), so a typed "Ç" takes one placeholder of the line.
#include <cstddef>
#include <string>
#include <vector>

namespace MaskedAnswer {

// The placeholder of a character still to be typed.
constexpr char kPlaceholder = '_';
// What a typed star shows: the letter "Ç" in UTF-8.
inline constexpr const char* kCedilla = "\xC3\x87";

// Filler alphabets, read at the key's own index (see keyCharacters).
inline constexpr const char* kLetterFillers = "BCDFGHJKLMNPQRSTVXZDFTSHJLMN";
inline constexpr const char* kDigitFillers = "9876543210987654321098764320";

// The most keys a keyboard has; longer answers get keys for their first letters only.
constexpr int kMaxKeys = 27;

// Space, apostrophe, hyphen and full stop: never masked, never keys.
bool isSeparator(char c);

// The answer line before anything is typed. Separators are kept; at a word
// start a few short upper-case articles and elisions are kept (THE, LA, L',
// a single A, an ampersand, ...); everything else becomes "_". With
// `autoPlay` only separators are kept.
std::string mask(const std::string& answer, bool autoPlay);

// The answer without its separators, in order.
std::string keyLetters(const std::string& answer);

// Whether the filler keys are digits: `letters` read the way atoi reads a
// number (leading blanks, optional sign, digits) is not zero.
bool usesDigitFillers(const std::string& letters);

// Keys for `letterCount` key letters: 15, 18, 21, 24 or 27.
int keyCount(size_t letterCount);

// The key characters before shuffling: key j is letter j of `letters` while
// there is one, otherwise the filler alphabet's character j.
std::string keyCharacters(const std::string& letters);

// Fisher-Yates on the engine's shared generator: for i from the last index
// down to 1, swap key i with a key drawn uniformly from 0..i.
void shuffle(std::string& keys);

// The node name of a key: "Ç" for the star key, otherwise the character.
std::string keyName(char c);

// The character backspace clears in `line` (the answer line as it reads now),
// given the line as first shown (`masked`): the last typed character before
// the first "_" (or the end), skipping separators and kept characters.
struct Cleared {
    size_t position = 0;  // byte offset in `line`
    size_t length = 0;    // bytes: 2 for a typed "Ç", otherwise 1
};
// False when nothing typed precedes the first "_", or when `line` does not
// follow `masked` (logged).
bool backspaceTarget(const std::string& line, const std::string& masked, Cleared& out);

}  // namespace MaskedAnswer

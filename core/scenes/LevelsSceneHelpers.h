#pragma once
// Small pieces both level lists share: the screen's "params" element and the
// lookup and filling of named nodes inside list items.
#include <string>
#include <vector>

#include "toolkit/SceneElement.h"

namespace engine {
class Node;
}

struct LevelsParam {
    std::string name;
    std::string value;
};

// The name/value pairs of a "params" element's children, in order. A child
// without a "name" attribute is logged and left out.
std::vector<LevelsParam> readLevelsParams(const toolkit::SceneElement& element);

// Reads a whole decimal integer into `out`; anything else is logged naming
// the parameter and `out` is left as it was.
bool readIntParam(const LevelsParam& param, int& out);

// The first node named `name` below `root` (depth first, `root` excluded).
engine::Node* findLevelsNode(engine::Node* root, const std::string& name);

// Sets the text of the label named `name` below `root`; logged when there is none.
void setLevelsLabel(engine::Node* root, const std::string& name, const std::string& text);

// What a list shows while it has no levels to show, in the screen's label
// "message": the catalogue key of "loading..." (the host has not answered)
// or of "no questions yet" (the host's catalogue holds none).
constexpr const char* kLoadingText = "#loading#";
constexpr const char* kNoQuestionsText = "#no questions#";
constexpr const char* kLevelsMessageLabel = "message";

// Shows `text` (through the catalogue) in the screen's "message" label, or
// hides the label for an empty text. A screen without that label is logged once.
void showLevelsMessage(engine::Node* screen, const std::string& text);

// A whole percentage as the player's language writes it ("66%", "66 %").
std::string formatLevelsPercent(int value);

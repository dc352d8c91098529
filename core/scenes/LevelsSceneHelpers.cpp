/*
 * Reads list settings out of a screen's "params" element and fills nodes found by name.
 * readLevelsParams turns the element into name/value pairs, and readIntParam converts one such
 * pair at a time. setLevelsLabel finds its target through the recursive findLevelsNode, while
 * showLevelsMessage asks the screen itself for its one message label. Nothing here keeps state
 * between calls.
 */
#include "core/scenes/LevelsSceneHelpers.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>

#include "core/lang/Language.h"
#include "core/lang/NumberFormat.h"
#include "engine/base/Log.h"
#include "engine/labels/Label.h"
#include "engine/nodes/Node.h"

std::vector<LevelsParam> readLevelsParams(const toolkit::SceneElement& element) {
    std::vector<LevelsParam> params;
    for (const toolkit::SceneElement& child : element.children()) {
        const toolkit::SceneAttribute name = child.attribute("name");
        if (!name) {
            engine::log("levels params: <%s> has no 'name' attribute; ignored", child.name());
            continue;
        }
        params.push_back({name.value(), child.attribute("value").value()});
    }
    return params;
}

bool readIntParam(const LevelsParam& param, int& out) {
    const char* text = param.value.c_str();
    char* end = nullptr;
    // strtol sets errno on overflow but does not clear it on success, so an old ERANGE would make
    // a good number fail below.
    errno = 0;
    const long value = std::strtol(text, &end, 10);
    // The whole text must be a number: "120" passes, while "120px", "-5" and an empty value are
    // refused and leave `out` alone.
    if (param.value.empty() || *end != '\0' || errno == ERANGE || value < 0 || value > INT_MAX / 4) {
        engine::log("levels params: '%s' = '%s' is not a size in points; keeping %d", param.name.c_str(), text, out);
        return false;
    }
    out = static_cast<int>(value);
    return true;
}

engine::Node* findLevelsNode(engine::Node* root, const std::string& name) {
    if (!root) return nullptr;
    for (const auto& child : root->children()) {
        if (child->name() == name) return child.get();
        if (engine::Node* found = findLevelsNode(child.get(), name)) return found;
    }
    return nullptr;
}

void setLevelsLabel(engine::Node* root, const std::string& name, const std::string& text) {
    auto* label = dynamic_cast<engine::Label*>(findLevelsNode(root, name));
    if (!label) {
        engine::log("levels: \"%s\" has no label \"%s\"", root ? root->name().c_str() : "", name.c_str());
        return;
    }
    label->setString(text);
}

void showLevelsMessage(engine::Node* screen, const std::string& text) {
    auto* label = screen ? dynamic_cast<engine::Label*>(screen->childByName(kLevelsMessageLabel)) : nullptr;
    if (!label) {
        // Hiding a label that does not exist needs no log entry, so only a lost message is
        // reported.
        if (!text.empty())
            engine::log("levels: the screen has no label \"%s\" to say \"%s\"", kLevelsMessageLabel, text.c_str());
        return;
    }
    // An empty text is set as it is, without a catalogue lookup.
    label->setString(text.empty() ? text : Language::getInstance()->string(text));
    label->setVisible(!text.empty());
}

std::string formatLevelsPercent(int value) {
    return numberformat::percent(value, Language::getInstance()->getLanguageCode());
}

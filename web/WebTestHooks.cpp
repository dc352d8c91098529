// What the browser tests (web/tests) ask of a stepped page: frames on demand,
// the screen that runs, and where a node is, to touch it.
#include <emscripten.h>

#include <cstdio>
#include <string>

#include "engine/nodes/Node.h"
#include "engine/scene/Director.h"
#include "toolkit/NodePath.h"
#include "web/WebProgram.h"

namespace {

std::string& reply() {
    static std::string s;
    return s;
}

}  // namespace

extern "C" {

// `n` frames of 1/60 s.
EMSCRIPTEN_KEEPALIVE void quiz_web_step(int n) {
    for (int i = 0; i < n && !engine::Director::instance().isEnded(); ++i) web::WebProgram::step(web::WebProgram::kFixedStep);
}

EMSCRIPTEN_KEEPALIVE double quiz_web_frames() { return static_cast<double>(web::WebProgram::frameCount()); }

// The running screen's name ("" inside a fade), as the desktop's tours name it.
EMSCRIPTEN_KEEPALIVE const char* quiz_web_screen() {
    engine::Director& director = engine::Director::instance();
    reply().clear();
    if (director.isInTransition() || !director.runningScene()) return reply().c_str();
    engine::Scene* scene = director.runningScene();
    if (!scene->name().empty()) reply() = scene->name();
    else {
        reply() = "scene";
        for (const auto& child : scene->children())
            if (!child->name().empty()) {
                reply() = child->name();
                break;
            }
    }
    return reply().c_str();
}

// "x y" of the centre of the shown node at `path`, in canvas pixels from the
// top left; "" when no such node is shown.
EMSCRIPTEN_KEEPALIVE const char* quiz_web_node_pixel(const char* path) {
    engine::Director& director = engine::Director::instance();
    reply().clear();
    engine::Scene* scene = director.isInTransition() ? nullptr : director.runningScene();
    engine::Node* node = scene ? toolkit::findNodeByPathBelow(scene, path) : nullptr;
    if (!node || !node->isVisibleWithAncestors()) return reply().c_str();
    const engine::Size size = node->contentSize();
    const engine::Vec2 centre = node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
    const engine::Vec2 pixel = director.view().designToFrame(centre);
    char text[64];
    std::snprintf(text, sizeof text, "%.2f %.2f", static_cast<double>(pixel.x), static_cast<double>(pixel.y));
    reply() = text;
    return reply().c_str();
}

}  // extern "C"

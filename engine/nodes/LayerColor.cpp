/*
 * Fills a node's rectangle with one colour, drawn as two untextured triangles. The creation colour
 * is split into the node's colour and opacity, and draw() reads the displayed values and content
 * size back each time, so later changes to them show on the next draw.
 */
#include "engine/nodes/LayerColor.h"

#include "engine/base/Log.h"
#include "engine/render/ProgramCache.h"
#include "engine/render/RenderCommand.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Director.h"

namespace engine {

Ptr<LayerColor> LayerColor::create(const Color4B& color) {
    // The window size is read once, here; the layer does not follow later changes to it.
    Size s = Director::instance().winSize();
    return create(color, s.width, s.height);
}

Ptr<LayerColor> LayerColor::create(const Color4B& color, float width, float height) {
    auto layer = make<LayerColor>();
    if (!layer->initWithColor(color, width, height)) return nullptr;
    return layer;
}

bool LayerColor::initWithColor(const Color4B& color, float width, float height) {
    if (!init()) return false;
    // The negated tests also reject NaN. Zero is accepted, and a failure makes create() return
    // null.
    if (!(width >= 0) || !(height >= 0)) {
        log("LayerColor: size %f x %f is not valid", static_cast<double>(width), static_cast<double>(height));
        return false;
    }
    setContentSize(Size(width, height));
    setColor(Color3B(color.r, color.g, color.b));
    setOpacity(color.a);
    return true;
}

Color4B LayerColor::drawnColor() const {
    const Color3B& c = displayedColor();
    return {c.r, c.g, c.b, displayedOpacity()};
}

void LayerColor::draw(Renderer& renderer, const Mat4& transform, uint32_t flags) {
    Size s = contentSize();
    Color4B c = drawnColor();
    RenderCommand& cmd = command_;
    cmd.type = RenderCommand::Type::Triangles;
    cmd.globalZ = globalZOrder();
    cmd.flags = flags;
    cmd.transform = transform;
    cmd.blend = blend_;
    static const std::string key = ProgramCache::kPositionColor;  // made once: no string per frame
    cmd.programState = ProgramCache::instance().sharedProgramStateForKey(key);
    V3F_C4B_T2F bl{{0, 0, 0}, c, {}}, br{{s.width, 0, 0}, c, {}}, tl{{0, s.height, 0}, c, {}},
        tr{{s.width, s.height, 0}, c, {}};
    // Both triangles wind counter-clockwise and share the br-tl diagonal, so they cover the
    // rectangle without overlap.
    const V3F_C4B_T2F corners[6] = {bl, br, tl, br, tr, tl};
    cmd.vertices.assign(std::begin(corners), std::end(corners));
    renderer.addCommand(cmd);
}

}  // namespace engine

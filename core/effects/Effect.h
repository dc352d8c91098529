#pragma once
// An extra shader pass drawn over a sprite or over the letters of a label.
// The same textured quad is drawn again with the effect's fragment shader,
// whose uniforms the effect fills just before each pass (prepareForRender).
//
// Every effect is a scene-graph node, so a light can be placed, parented and
// moved by actions; it never draws anything itself. Effects using the same
// shader file share one program and one uniform set (the program cache's
// shared state). A bare Effect cannot be applied: clone() gives null.
#include <string>
#include <vector>

#include "engine/base/Ref.h"
#include "engine/events/EventListenerCustom.h"
#include "engine/nodes/Node.h"
#include "engine/render/ProgramState.h"

namespace engine {
class Sprite;
}

class Effect : public engine::Node {
public:
    // The custom event the engine sends after the graphics context was rebuilt.
    static constexpr const char* kRendererRecreatedEvent = "event_renderer_recreated";
    // The uniform every effect but the light feeds: running time, 0 up to just under 90.
    static constexpr const char* kTimeUniform = "u_timeAngle";

    Effect();
    ~Effect() override;

    // Builds or reuses the program of the fragment shader at `fragmentPath`
    // (cache key: the path as given) and takes its shared program state.
    // True when programState is set afterwards. An unreadable file is logged.
    bool initProgramState(const std::string& fragmentPath);

    void addTargetPath(const std::string& path) { targetPaths.push_back(path); }
    std::vector<std::string> getTargetPaths() const { return targetPaths; }

    // Null when the shader could not be built: such an effect draws nothing.
    engine::ProgramState* getProgramState() const { return programState.get(); }
    const std::string& getFragmentSource() const { return fragmentSource; }

    // Fills the uniforms for one pass over `sprite`; the base sets the time uniform.
    virtual void prepareForRender(engine::Sprite* sprite);
    // A new, independent effect of the same kind and settings; null for a bare Effect.
    virtual engine::Ptr<Effect> clone();

    // Running time of the engine: frames drawn so far x the nominal frame
    // interval, folded to fraction + (whole seconds mod 90).
    static float timeAngle();

protected:
    // The graphics context was rebuilt: compile the program again from the
    // built-in vertex shader and the kept fragment text.
    void rebuildProgram();

    engine::Ptr<engine::ProgramState> programState;  // shared with every effect of the same shader
    std::string fragmentSource;                      // kept so the program can be rebuilt
    engine::Ptr<engine::EventListenerCustom> rendererListener;
    std::vector<std::string> targetPaths;            // relative to the declaring node, in order
};

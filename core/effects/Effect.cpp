/*
 * Ties an effect to the shared program state of its fragment shader and feeds that state the
 * running time before a pass. Until initProgramState has succeeded, the time feed and the rebuild
 * do nothing. The shader text is kept in each effect, so the program can be compiled again when
 * the renderer-recreated event arrives.
 */
#include "core/effects/Effect.h"

#include <cmath>

#include "engine/base/Log.h"
#include "engine/events/EventDispatcher.h"
#include "engine/platform/FileUtils.h"
#include "engine/render/BuiltinShaders.h"
#include "engine/render/ProgramCache.h"
#include "engine/scene/Director.h"
#include "engine/sprites/Sprite.h"

Effect::Effect() {
    // The callback holds a raw this, so the destructor must remove the listener before the effect
    // is gone.
    rendererListener = engine::EventListenerCustom::create(kRendererRecreatedEvent,
                                                           [this](engine::EventCustom*) { rebuildProgram(); });
    engine::Director::instance().eventDispatcher().addEventListenerWithFixedPriority(rendererListener, -1);
}

Effect::~Effect() {
    engine::Director::instance().eventDispatcher().removeEventListener(rendererListener.get());
    programState.reset();
}

bool Effect::initProgramState(const std::string& fragmentPath) {
    engine::FileUtils& files = engine::FileUtils::instance();
    const std::string fullPath = files.fullPathForFilename(fragmentPath);
    // The file is read even when the program is already cached, because this effect needs its own
    // text for a rebuild. With an unreadable file a cached program still serves, but
    // rebuildProgram then skips this effect.
    if (auto text = files.stringFromFile(fullPath.empty() ? fragmentPath : fullPath)) {
        fragmentSource = *text;
    } else {
        engine::log("Effect: shader file '%s' cannot be read", fragmentPath.c_str());
        fragmentSource.clear();
    }

    engine::ProgramCache& cache = engine::ProgramCache::instance();
    engine::Ptr<engine::Program> program = cache.programForKey(fragmentPath);
    if (!program && !fragmentSource.empty()) {
        program = engine::Program::create(engine::BuiltinShaders::positionTextureColorNoMVPVertex, fragmentSource);
        if (program) cache.addProgram(program, fragmentPath);
    }
    if (!program) {
        programState.reset();
    } else if (!programState || programState->program() != program.get()) {
        programState = cache.sharedProgramState(program.get());
    }
    return static_cast<bool>(programState);
}

float Effect::timeAngle() {
    const engine::Director& director = engine::Director::instance();
    const double t = static_cast<double>(director.totalFrames()) * static_cast<double>(director.animationInterval());
    // Whole seconds and fraction are folded apart in double, so the fraction stays fine-grained in
    // the float result: 90.5 s gives 0.5 + 0 = 0.5, and 89.5 s gives 89.5.
    const double whole = std::floor(t);
    return static_cast<float>((t - whole) + std::fmod(whole, 90.0));
}

void Effect::prepareForRender(engine::Sprite*) {
    if (programState) programState->setUniform(kTimeUniform, timeAngle());
}

engine::Ptr<Effect> Effect::clone() { return nullptr; }

void Effect::rebuildProgram() {
    if (!programState || fragmentSource.empty()) return;
    // Changing the sources marks the program for a fresh compile and link;
    // the uniform values stay in the state and are fed again at the next pass.
    programState->program()->setSources(engine::BuiltinShaders::positionTextureColorNoMVPVertex, fragmentSource);
}

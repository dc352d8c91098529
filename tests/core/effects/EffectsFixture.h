#pragma once
// Headless fixture for the effects: the game's assets, the effect node types
// and scene hook registered, and a running scene to put nodes in.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <variant>

#include "core/effects/RegisterEffects.h"
#include "engine/render/ProgramState.h"
#include "engine/scene/Scene.h"
#include "tests/harness/Harness.h"
#include "tests/harness/TempAssets.h"

namespace effectstest {

class EffectsTest : public ::testing::Test {
protected:
    void SetUp() override {
        h = std::make_unique<harness::Harness>();
        registerEffects();
        scene = engine::Scene::create();
        h->runScene(scene);
    }
    void TearDown() override { h.reset(); }

    // Writes a fragment shader into the temporary folder and returns its full path.
    std::string writeShader(const std::string& name) const {
        temp.write(name, "precision mediump float;\nuniform float u_timeAngle;\nvoid main() { gl_FragColor = vec4(1.0); }\n");
        return temp.path(name);
    }

    harness::TempAssets temp;
    std::unique_ptr<harness::Harness> h;
    engine::Ptr<engine::Scene> scene;
};

// The value of a uniform as a T, or null when it is missing or of another kind.
template <class T>
const T* uniformOf(const engine::ProgramState& state, const std::string& name) {
    return state.uniformAs<T>(name);
}

template <class T>
const T* recordedUniform(const engine::RecordingRenderer& r, size_t index, const std::string& name) {
    const engine::UniformValue* v = r.uniformAt(index, name);
    return v ? std::get_if<T>(v) : nullptr;
}

}  // namespace effectstest

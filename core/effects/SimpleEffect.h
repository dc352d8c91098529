#pragma once
// An effect with any fragment shader named by a scene file. The only uniform
// it feeds is the running time ("u_timeAngle").
#include <string>

#include "core/effects/Effect.h"

class SimpleEffect : public Effect {
public:
    // Always an effect: when the shader cannot be built it has no program
    // state and draws nothing.
    static engine::Ptr<SimpleEffect> create(const std::string& shaderPath);

    const std::string& getShaderPath() const { return shaderPath; }

    engine::Ptr<Effect> clone() override;

protected:
    std::string shaderPath;  // as written in the scene file
};

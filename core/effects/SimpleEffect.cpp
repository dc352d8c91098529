/*
 * Builds an effect from a shader path and clones it by building anew from the stored path.
 */
#include "core/effects/SimpleEffect.h"

engine::Ptr<SimpleEffect> SimpleEffect::create(const std::string& shaderPath) {
    auto effect = engine::make<SimpleEffect>();
    effect->shaderPath = shaderPath;
    effect->initProgramState(shaderPath);
    return effect;
}

engine::Ptr<Effect> SimpleEffect::clone() { return create(shaderPath); }

/*
 * Registers the effect node types and installs a SceneEffects hook, unless the installed handler
 * already is one, whose state then stays.
 */
#include "core/effects/RegisterEffects.h"

#include <memory>

#include "core/effects/EffectNodeTypes.h"
#include "core/effects/SceneEffects.h"
#include "toolkit/NodeTypeRegistry.h"

void registerEffects() {
    registerEffectNodeTypes(toolkit::NodeTypeRegistry::instance());
    if (!dynamic_cast<SceneEffects*>(toolkit::EffectHandler::installed()))
        toolkit::EffectHandler::install(std::make_shared<SceneEffects>());
}

/*
 * Declares "params" and "resources" as custom elements in the shared scene schema, then has
 * registerEffects() add the effects' elements, so one call covers both.
 */
#include "core/app/SceneElements.h"

#include "core/effects/RegisterEffects.h"
#include "toolkit/SceneSchema.h"

void declareGameSceneElements() {
    toolkit::SceneSchema& schema = toolkit::SceneSchema::instance();
    // <params><param name="itemH" value="40"/>...</params> (LevelsSceneHelpers).
    schema.declare("params", {}, toolkit::SceneSchema::Kind::Custom);
    // <resources><group name="..."><atlas name path/>...</group></resources> (LoaderScene).
    schema.declare("resources", {}, toolkit::SceneSchema::Kind::Custom);
    registerEffects();
}

/*
 * Collects named binders through add() and runs them in bindAll(), going on past a failed group.
 */
#include "engine/jni/JniNatives.h"

#include <vector>

#include "engine/base/Log.h"

namespace engine {

namespace {
struct Group {
    const char* name;
    JniNatives::Binder binder;
};
std::vector<Group>& groups() {
    // Built on first use, so static initialisers in other files can call add() in any order.
    static std::vector<Group> all;
    return all;
}
}  // namespace

bool JniNatives::add(const char* group, Binder binder) {
    groups().push_back({group, binder});
    return true;
}

bool JniNatives::bindAll(JNIEnv* env) {
    bool all = true;
    for (const Group& g : groups()) {
        if (g.binder(env)) continue;
        log("JniNatives: the %s natives are not bound", g.name);
        all = false;
    }
    return all;
}

}  // namespace engine

#include "core/util/DebugIDs.h"

DebugIDs* DebugIDs::getInstance() {
    // Lives until the process ends.
    static DebugIDs* instance = new DebugIDs();
    return instance;
}

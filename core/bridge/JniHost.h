#pragma once
// The phone host through JNI, which Callbacks asks when no in-process host is
// installed. Null in a build without JNI (no JDK found when it was configured).
#include "core/bridge/HostInterface.h"

namespace bridge {

HostInterface* jniHost();

}  // namespace bridge

/*
 * Turns a JvmHost into a stop function: the closure owns the host through a shared_ptr, since
 * std::function needs copyable captures, and destroys it when called.
 */
#include "desktop/jvm/JvmWiring.h"

#include <memory>

#include "desktop/jvm/JvmHost.h"
#include "engine/platform/FileUtils.h"

namespace desktop {

HostStarter jvmHostStarter() {
    return [](const DesktopOptions&, const std::string& dataFolder) -> std::function<void()> {
        JvmHost::Options o;
        o.assetRoot = engine::FileUtils::instance().assetRoot();
        o.dataDir = dataFolder;
        std::shared_ptr<JvmHost> host = JvmHost::start(o);
        if (!host) return {};
        return [host]() mutable { host.reset(); };
    };
}

}  // namespace desktop

/*
 * Records each non-empty link before calling the handler, so a refused link still appears in
 * recordedUrls(); without a handler, recording alone counts as success.
 */
#include "engine/platform/UrlOpener.h"

#include "engine/base/Log.h"

namespace engine {

UrlOpener& UrlOpener::instance() {
    static UrlOpener* u = new UrlOpener();
    return *u;
}

bool UrlOpener::openURL(const std::string& url) {
    if (url.empty()) {
        log("openURL: empty link ignored");
        return false;
    }
    recorded_.push_back(url);
    if (!handler_) return true;
    if (handler_(url)) return true;
    log("openURL: could not open \"%s\"", url.c_str());
    return false;
}

}  // namespace engine

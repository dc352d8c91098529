#include "core/bridge/MyUser.h"

#include <utility>

MyUser* MyUser::getInstance() {
    static MyUser* instance = new MyUser();  // lives until the process ends
    return instance;
}

void MyUser::reloadNative(ReloadFunction fn) {
    pendingReload_ = std::move(fn);
    Callbacks::getUser([this](Callbacks::User user) { getUserCallback(std::move(user)); });
}

void MyUser::getUserCallback(Callbacks::User user) {
    user_ = user;
    if (!pendingReload_) return;
    // Call a copy: the function may call reloadNative and replace itself.
    ReloadFunction fn = pendingReload_;
    fn(std::move(user));
}

void MyUser::resetForTesting() {
    user_ = Callbacks::User();
    pendingReload_ = nullptr;
}

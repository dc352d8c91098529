#pragma once
// An in-process host: the 28 methods the phone host offers (HostMethods.h), as
// virtual functions that do nothing unless overridden (a method a host leaves
// out is a silent no-op, as a missing Java method is). Install one with
// Callbacks::setHost; it answers by calling the Callbacks::callback_* handlers
// on the frame-loop thread, inside the request or later.
#include <string>

#include "core/bridge/HostMethods.h"

class HostInterface {
public:
    virtual ~HostInterface() = default;

#define QUIZ_HOST_DEFAULT(kind, name, signature, params, args) \
    virtual void name params { ignore args; }
    QUIZ_HOST_METHODS(QUIZ_HOST_DEFAULT)
#undef QUIZ_HOST_DEFAULT

private:
    template <class... Args>
    static void ignore(const Args&...) {}
};

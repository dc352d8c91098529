/*
 * Keeps one shared effect handler for the process: install replaces it and drops the slot's
 * reference, installed lends a raw pointer.
 */
#include "toolkit/EffectHandler.h"

namespace toolkit {

namespace {
std::shared_ptr<EffectHandler>& handlerSlot() {
    static std::shared_ptr<EffectHandler> handler;
    return handler;
}
}  // namespace

void EffectHandler::install(std::shared_ptr<EffectHandler> handler) { handlerSlot() = std::move(handler); }

EffectHandler* EffectHandler::installed() { return handlerSlot().get(); }

}  // namespace toolkit

/*
 * Resolves handler names through one registry of shared slots, so a procedure registered later
 * also reaches the handlers attached before it.
 */
#include "gui/handlers.h"

#include <map>

namespace gui {

namespace {

const std::shared_ptr<HandlerSlot>& slot_named(const std::string& name) {
    static std::map<std::string, std::shared_ptr<HandlerSlot>> registry;
    std::shared_ptr<HandlerSlot>& slot = registry[name];
    // Attaching and registering both come through here, and whichever is first makes the slot. It
    // is never replaced afterwards, or handlers already holding it would miss new procedures.
    if (!slot) slot = std::make_shared<HandlerSlot>(HandlerSlot{name, {}});
    return slot;
}

}  // namespace

Handler Handler::named(const std::string& name) {
    return Handler(slot_named(name));
}

void Handler::operator()() const {
    if (slot_ && slot_->procedure) slot_->procedure();
}

bool Handler::registered() const {
    return slot_ && slot_->procedure;
}

const std::string& Handler::name() const {
    static const std::string none;
    return slot_ ? slot_->name : none;
}

void register_handler(const std::string& name, Procedure procedure) {
    slot_named(name)->procedure = std::move(procedure);
}

}  // namespace gui

#pragma once
// Parameterless handlers of the GUI elements. The screens are built before most of the code
// that reacts to them exists, so an element can be given a handler by name: the name is
// attached at once (the element then reacts, hovers and highlights) and calls whatever
// procedure is registered under it at the time of the call, or nothing while there is none.
#include <concepts>
#include <functional>
#include <memory>
#include <string>
#include <type_traits>

namespace gui {

using Procedure = std::function<void()>;

// What a handler calls; shared by every handler of one registry name.
struct HandlerSlot {
    std::string name;  // empty for a procedure attached directly
    Procedure procedure;
};

class Handler {
public:
    // None: the element has no handler.
    Handler() = default;
    // A procedure attached directly, without a name.
    template <std::invocable F>
    requires(!std::same_as<std::remove_cvref_t<F>, Handler>) Handler(F procedure)
        : slot_(std::make_shared<HandlerSlot>(HandlerSlot{{}, Procedure(std::move(procedure))})) {}

    // The handler registered under `name`, now or later.
    static Handler named(const std::string& name);

    // Set, whether or not a procedure stands behind it yet.
    explicit operator bool() const { return slot_ != nullptr; }
    // A procedure stands behind it now.
    bool registered() const;
    void operator()() const;
    const std::string& name() const;

private:
    explicit Handler(std::shared_ptr<HandlerSlot> slot) : slot_(std::move(slot)) {}

    std::shared_ptr<HandlerSlot> slot_;
};

// Puts `procedure` behind every handler of this name, attached before or after the call.
// Registering replaces the procedure, so it is done at start-up, never from inside a handler
// of the same name.
void register_handler(const std::string& name, Procedure procedure);

}  // namespace gui

/*
 * Connects components to the current engine: their active state, their routines, and the logging
 * of exceptions. ReportError and ReportHandlerError drop the message when no engine is current,
 * while the routine calls go straight to Engine::Current().
 */
#include "platform/component.h"

#include "platform/engine.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace platform {

bool Component::isActiveAndEnabled() const {
    // The null test has to come before the call through object_.
    return enabled && !destroyed_ && object_ != nullptr && object_->activeInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    return Engine::Current().routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(RoutineHandle handle) {
    Engine::Current().routines().Stop(handle);
}

namespace {

std::string TypeName(const Component& component) {
    const char* mangled = typeid(component).name();
    // typeid on the reference yields the derived component's type, not Component.
    int status = 0;
    // The demangler allocates its result with malloc, hence free as the deleter; on failure the
    // mangled name is returned instead.
    std::unique_ptr<char, void (*)(void*)> readable(
        abi::__cxa_demangle(mangled, nullptr, nullptr, &status), std::free);
    return status == 0 && readable ? readable.get() : mangled;
}

// An exception_ptr cannot be inspected directly, so it is rethrown and caught to reach its
// message.
std::string Describe(std::exception_ptr error) {
    try {
        std::rethrow_exception(std::move(error));
    } catch (const std::exception& e) {
        return e.what();
    } catch (...) {
        return "unknown exception";
    }
}

} // namespace

void ReportError(const Component& component, std::string_view where, std::exception_ptr error) {
    if (!Engine::HasCurrent()) {
        return;
    }
    Logger().Write("error in " + std::string(where) + " of " + TypeName(component) + " on \"" +
                   component.gameObject().name + "\": " + Describe(std::move(error)));
}

namespace detail {
void ReportHandlerError(const char* what) {
    if (Engine::HasCurrent()) {
        Logger().Write(std::string("error in event handler: ") + what);
    }
}
} // namespace detail

} // namespace platform

#pragma once
// Calls one component hook; an escaping exception is logged at the exception level with the
// hook's site ("Spinner.Update on Canvas/Spinner"), which is only put together on failure.
#include <exception>
#include <string>

#include "platform/engine/Component.h"

namespace Engine {

std::string HookSite(const Component& c, const char* hook);
// Logs an exception that escaped `hook` of `c` (`e` null: one that is no std::exception).
void LogHookException(const Component& c, const char* hook, const std::exception* e);

template <class F>
void CallHook(Component& c, const char* hook, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        LogHookException(c, hook, &e);
    } catch (...) {
        LogHookException(c, hook, nullptr);
    }
}

}  // namespace Engine

#pragma once
// Calls one component hook; an escaping exception is logged at the exception level with the
// hook's site ("Spinner.Update on Canvas/Spinner"), which is only put together on failure.
#include <exception>
#include <string>

#include "platform/base/Log.h"
#include "platform/engine/Component.h"

namespace Engine {

std::string HookSite(const Component& c, const char* hook);

template <class F>
void CallHook(Component& c, const char* hook, F&& fn) {
    try {
        fn();
    } catch (const std::exception& e) {
        Log::Exception(e, HookSite(c, hook));
    } catch (...) {
        Log::Exception("unknown exception", HookSite(c, hook));
    }
}

}  // namespace Engine

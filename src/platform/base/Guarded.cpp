/*
 * Turns whatever a callback throws, the error of calling an empty function included, into a log
 * entry and a false result.
 */
#include "platform/base/Guarded.h"

#include <exception>

#include "platform/base/Log.h"

namespace Engine {

bool Guarded(std::string_view where, const std::function<void()>& fn) {
    try {
        fn();
        return true;
    } catch (const std::exception& e) {
        Log::Exception(e, where);
    } catch (...) {
        Log::Exception("unknown exception", where);
    }
    return false;
}

}  // namespace Engine

#pragma once
// The app's one error sink for caught exceptions and for failures the game cannot go on from.
// Main thread only.
#include <exception>
#include <string_view>

namespace Pebblefen::Framework::Core {

class IExceptionHandler {
public:
    virtual ~IExceptionHandler() = default;

    // Reports the incident (with a new incident id) and replaces every open scene by "Error".
    // The save layer calls it with "NullReferenceException" and "Player data was null! Cannot
    // continue" when a record is unreadable and nothing else can recover it.
    virtual void FatalErrorScreen(std::string_view reason, std::string_view message) = 0;
    // Reports a caught exception: the condition followed directly by the exception's type name
    // ("ErrorSaving" + "std::system_error"), with its trace, once per distinct message and trace.
    virtual void LogException(std::string_view condition, const std::exception& x) = 0;
};

}  // namespace Pebblefen::Framework::Core

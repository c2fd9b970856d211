/*
 * Sends a named backend call, waits for it and returns the reply as JSON text, which the Call
 * template in the header parses into a record. A failure is captured in Invoke, logged and handed
 * to Rethrow, which decides what the caller gets to catch. Pruning is a separate step before the
 * call: TryCall runs payloads that are not maps through Serialize, while Call passes its payload
 * straight to Invoke.
 */
#include "accounts/ServerFunctions.h"

#include <exception>
#include <stdexcept>

#include "platform/base/Log.h"

namespace Pebblefen::Accounts {

namespace {

// Null answers false here because IgnoreNullValues decides on it separately. Integers need two
// cases, since nlohmann::json stores a parsed 0 as unsigned but an int 0 as signed. Objects and
// arrays never count as default, even when empty.
bool IsDefault(const nlohmann::json& value) {
    switch (value.type()) {
        case nlohmann::json::value_t::boolean: return !value.get<bool>();
        case nlohmann::json::value_t::number_integer: return value.get<std::int64_t>() == 0;
        case nlohmann::json::value_t::number_unsigned: return value.get<std::uint64_t>() == 0;
        case nlohmann::json::value_t::number_float: return value.get<double>() == 0.0;
        case nlohmann::json::value_t::string: return value.get_ref<const std::string&>().empty();
        default: return false;
    }
}

// Edits the value in place. {"a":0,"b":{"c":false}} becomes {"b":{}}, because b is judged before
// its own members are pruned. Array elements keep their positions, so [0,null] stays as it is.
void Prune(nlohmann::json& value, const ServerFunctions::JsonSettings& settings) {
    if (value.is_object()) {
        for (auto it = value.begin(); it != value.end();) {
            const bool drop =
                (settings.IgnoreNullValues && it->is_null()) || (settings.IgnoreDefaultValues && IsDefault(*it));
            if (drop) {
                // erase invalidates this iterator and returns the next one, so only the other
                // branch steps forward.
                it = value.erase(it);
            } else {
                Prune(*it, settings);
                ++it;
            }
        }
    } else if (value.is_array()) {
        for (auto& element : value) Prune(element, settings);
    }
}

// What a failed call throws: the backend's own functions error unchanged, else an error that
// names the function and wraps the failure.
[[noreturn]] void Rethrow(const std::exception_ptr& fault, const std::string& functionName) {
    try {
        std::rethrow_exception(fault);
    } catch (const Backend::AggregateException& aggregate) {
        if (!aggregate.InnerExceptions().empty() && aggregate.InnerExceptions().front())
            std::rethrow_exception(aggregate.InnerExceptions().front());
        Engine::Log::Exception(aggregate, "[ServerFunction] " + functionName);
        std::throw_with_nested(std::runtime_error("Unknown Error with function call " + functionName));
    } catch (const Backend::FunctionsException&) {
        throw;
    } catch (const std::exception& e) {
        Engine::Log::Exception(e, "[ServerFunction] " + functionName);
        // throw_with_nested captures the exception being handled, so it has to run inside this
        // handler; the cause stays reachable through std::rethrow_if_nested.
        std::throw_with_nested(std::runtime_error("Unknown Error with function call " + functionName));
    }
}

}  // namespace

std::string ServerFunctions::JsonSettings::Serialize(const nlohmann::json& value) const {
    nlohmann::json pruned = value;
    Prune(pruned, *this);
    return pruned.dump();
}

ServerFunctions::ServerFunctions(std::shared_ptr<Backend::IFunctions> functions) : functions_(std::move(functions)) {
    if (!functions_) throw std::invalid_argument("ServerFunctions needs the backend's callable functions");
}

// The Ok line is left to Call, which logs it only after the reply has parsed.
Async::Task<std::optional<std::string>> ServerFunctions::Invoke(std::string functionName, nlohmann::json payload) {
    Engine::Log::Info("[ServerFunction] Call " + functionName);
    nlohmann::json data;
    std::exception_ptr fault;
    try {
        data = co_await functions_->Call(functionName, std::move(payload));
    } catch (...) {
        fault = std::current_exception();
    }
    if (fault) {
        Engine::Log::Info("[ServerFunction] Error " + functionName);
        Rethrow(fault, functionName);
    }
    // Call turns nullopt into a default T without parsing. An empty string is not null, so it does
    // reach the parser, which throws.
    if (data.is_null()) co_return std::nullopt;
    // Functions answer with JSON text; any other data is read as the JSON it is.
    co_return data.is_string() ? data.get<std::string>() : data.dump();
}

void ServerFunctions::LogOk(const std::string& functionName) {
    Engine::Log::Info("[ServerFunction] Ok " + functionName);
}

}  // namespace Pebblefen::Accounts

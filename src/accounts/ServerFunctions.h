#pragma once
// The one gateway from the game to the backend's callable functions. Each call names a function,
// hands over one payload and gets one reply, parsed from the reply's JSON text into a record
// (members that the reply lacks keep their defaults). Two styles:
//
//   auto profile = co_await server.Call<SocialProfile>("getSocialProfile", {{"userid", id}});  // throws
//   auto sent = co_await server.TryCall<ServerFunctions::SendEmailLink>("sendEmailLink",
//                                                                        ServerFunctions::SendEmailLink{email});
//   if (sent.IsError()) ... sent.Error->Code, sent.Error->Message
//
// Payloads: a string-keyed map (std::map / std::unordered_map with string keys, or a JSON object)
// is sent as a map. TryCall sends anything else as the JSON text of the value, written with
// JSON_SETTINGS (members holding null, 0, false or an empty text are left out), so a record
// reaches the function as the text of a JSON object. Call sends its payload as given.
//
// Failures of Call: the backend's FunctionsException with its code and message, passed through;
// any other failure becomes an error "Unknown Error with function call <name>" that wraps it; a
// reply that does not parse throws the JSON reader's error. TryCall turns a FunctionsException
// into ServerError{code, message} and any other failure into ServerError{Unknown, message}.
// Nothing is retried or cached; calls in flight do not affect each other.
//
// Headers that only hold a ServerFunctions pointer forward-declare it; this one brings in the
// JSON library for the record conversions.
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <type_traits>
#include <unordered_map>
#include <utility>

#include "accounts/ServerFunctionAttribute.h"
#include "accounts/ServerResponse.h"
#include "platform/async/Task.h"
#include "platform/backend/BackendErrors.h"
#include "platform/backend/IFunctions.h"
#include "platform/di/Deps.h"

namespace Pebblefen::Accounts {

namespace ServerFunctionsDetail {
template <class P>
struct IsStringKeyedMap : std::false_type {};
template <class V, class C, class A>
struct IsStringKeyedMap<std::map<std::string, V, C, A>> : std::true_type {};
template <class V, class H, class E, class A>
struct IsStringKeyedMap<std::unordered_map<std::string, V, H, E, A>> : std::true_type {};
}  // namespace ServerFunctionsDetail

class ServerFunctions {
public:
    // How TryCall writes payloads.
    struct JsonSettings {
        bool IgnoreDefaultValues = true;  // members equal to 0, false or "" are left out
        bool IgnoreNullValues = true;     // members holding null are left out
        std::string Serialize(const nlohmann::json& value) const;
    };

    // ---- Records of the account and analytics calls ----
    struct SendEmailLink {
        std::string email;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(SendEmailLink, email)
    };
    struct CompleteEmailLink {
        std::string email;
        std::string oobCode;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CompleteEmailLink, email, oobCode)
    };
    struct CompleteEmailLinkResult {
        static constexpr const char* Linked = "linked";
        static constexpr const char* AlreadyLinked = "alreadyLinked";
        std::string status;
        std::string customToken;
        NLOHMANN_DEFINE_TYPE_INTRUSIVE_WITH_DEFAULT(CompleteEmailLinkResult, status, customToken)
    };
    struct DeleteMyAccount {
        friend void to_json(nlohmann::json& j, const DeleteMyAccount&) { j = nlohmann::json::object(); }
        friend void from_json(const nlohmann::json&, DeleteMyAccount&) {}
    };
    struct SendAnalyticsEventBatch {
        friend void to_json(nlohmann::json& j, const SendAnalyticsEventBatch&) { j = nlohmann::json::object(); }
        friend void from_json(const nlohmann::json&, SendAnalyticsEventBatch&) {}
    };

    using Deps = Di::Deps<Backend::IFunctions>;
    explicit ServerFunctions(std::shared_ptr<Backend::IFunctions> functions);

    template <class T>
    Async::Task<T> Call(std::string functionName, nlohmann::json payload) {
        std::optional<std::string> text = co_await Invoke(functionName, std::move(payload));
        if (!text) {
            LogOk(functionName);
            co_return T{};
        }
        T reply = nlohmann::json::parse(*text).template get<T>();
        LogOk(functionName);
        co_return reply;
    }

    // The function named by T's ServerFunctionAttribute.
    template <HasServerFunction T>
    Async::Task<T> Call(nlohmann::json payload) {
        return Call<T>(std::string(T::ServerFunction.FunctionName), std::move(payload));
    }

    template <class T, class P>
    Async::Task<ServerResponse<T>> TryCall(std::string functionName, P payload) {
        ServerResponse<T> response;
        std::optional<ServerError> error;
        try {
            nlohmann::json data =
                IsMap(payload) ? nlohmann::json(payload) : nlohmann::json(JSON_SETTINGS.Serialize(payload));
            response.Result = co_await Call<T>(std::move(functionName), std::move(data));
        } catch (const Backend::FunctionsException& e) {
            error = ServerError{e.Code(), e.what()};
        } catch (const std::exception& e) {
            error = ServerError{Backend::FunctionsErrorCode::Unknown, e.what()};
        }
        if (error) {
            response.Result = T{};
            response.Error = std::move(error);
        }
        co_return response;
    }

    const JsonSettings JSON_SETTINGS;

private:
    template <class P>
    static bool IsMap(const P& payload) {
        if constexpr (ServerFunctionsDetail::IsStringKeyedMap<P>::value)
            return true;
        else if constexpr (std::is_same_v<P, nlohmann::json>)
            return payload.is_object();
        else
            return false;
    }
    // Sends the call and waits for it; the reply data's text, none when it has no data.
    Async::Task<std::optional<std::string>> Invoke(std::string functionName, nlohmann::json payload);
    static void LogOk(const std::string& functionName);

    std::shared_ptr<Backend::IFunctions> functions_;
};

}  // namespace Pebblefen::Accounts

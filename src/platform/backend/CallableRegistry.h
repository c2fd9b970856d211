#pragma once
// The backend's callable functions by name. A feature that needs a function registers its
// handler; the server calls it with the id of the signed-in caller (taken from the caller's
// session, never from the payload) and the payload as sent:
//
//   registration_ = callables.Register("sendEmailLink",
//       [](const std::string& callerUid, const nlohmann::json& payload) -> nlohmann::json {
//           ...                               // payload: a map, or a text of JSON
//           return reply.dump();              // the reply data: JSON text, or null for none
//       });
//
// A handler refuses a call by throwing Backend::FunctionsException with a code and a message the
// caller may see; any other exception reaches the caller as Internal, its text kept server-side.
// Registrations end when their handle is dropped.
#include <cstdint>
#include <functional>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <string_view>

namespace Backend {

using CallableHandler = std::function<nlohmann::json(const std::string& callerUid, const nlohmann::json& payload)>;

class [[nodiscard]] CallableRegistration {
public:
    class Owner {
    public:
        virtual ~Owner() = default;
        virtual void Unregister(std::uint64_t id) = 0;
    };

    CallableRegistration() = default;
    CallableRegistration(std::weak_ptr<Owner> owner, std::uint64_t id) : owner_(std::move(owner)), id_(id) {}
    CallableRegistration(CallableRegistration&& o) noexcept : owner_(std::move(o.owner_)), id_(o.id_) { o.id_ = 0; }
    CallableRegistration& operator=(CallableRegistration&& o) noexcept;
    CallableRegistration(const CallableRegistration&) = delete;
    CallableRegistration& operator=(const CallableRegistration&) = delete;
    ~CallableRegistration() { Reset(); }

    void Reset();
    bool Active() const { return id_ != 0 && !owner_.expired(); }

private:
    std::weak_ptr<Owner> owner_;
    std::uint64_t id_ = 0;
};

class ICallableRegistry {
public:
    virtual ~ICallableRegistry() = default;
    // Throws std::invalid_argument for an empty name, an empty handler or a name already taken.
    virtual CallableRegistration Register(std::string name, CallableHandler handler) = 0;
};

class CallableRegistry final : public ICallableRegistry {
public:
    CallableRegistry();
    ~CallableRegistry() override;
    CallableRegistry(const CallableRegistry&) = delete;
    CallableRegistry& operator=(const CallableRegistry&) = delete;

    CallableRegistration Register(std::string name, CallableHandler handler) override;
    // The handler registered under `name`, or null. Valid until that registration ends.
    const CallableHandler* Find(std::string_view name) const;

private:
    class Table;
    std::shared_ptr<Table> table_;
};

}  // namespace Backend

#pragma once
// Who wants to hear that the signed-in account changed (signed in, switched, signed out,
// deleted). A listener stays until its subscription is dropped.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>

namespace Backend {

class AuthStateListeners;

class [[nodiscard]] AuthStateSubscription {
public:
    AuthStateSubscription() = default;
    AuthStateSubscription(AuthStateSubscription&& o) noexcept : table_(std::move(o.table_)), id_(o.id_) { o.id_ = 0; }
    AuthStateSubscription& operator=(AuthStateSubscription&& o) noexcept;
    AuthStateSubscription(const AuthStateSubscription&) = delete;
    AuthStateSubscription& operator=(const AuthStateSubscription&) = delete;
    ~AuthStateSubscription() { Reset(); }
    void Reset();

private:
    friend class AuthStateListeners;
    using Table = std::map<std::uint64_t, std::function<void()>>;
    AuthStateSubscription(std::weak_ptr<Table> table, std::uint64_t id) : table_(std::move(table)), id_(id) {}
    std::weak_ptr<Table> table_;
    std::uint64_t id_ = 0;
};

class AuthStateListeners {
public:
    AuthStateListeners() : table_(std::make_shared<AuthStateSubscription::Table>()) {}
    AuthStateSubscription Add(std::function<void()> listener);
    // Calls every listener in the order they were added; a listener that throws is logged and
    // the others still run. Listeners added or dropped during the round take effect after it.
    void Notify() const;

private:
    std::shared_ptr<AuthStateSubscription::Table> table_;
    std::uint64_t nextId_ = 1;
};

}  // namespace Backend

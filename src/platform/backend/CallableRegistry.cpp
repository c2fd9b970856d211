/*
 * Keeps callable handlers in a table by name and ends each entry through the handle that Register
 * returns. The registry owns the table and handles refer to it weakly, so a handle that outlives
 * the registry does nothing when dropped. Ids tie a handle to its own entry, even if the name is
 * later registered again.
 */
#include "platform/backend/CallableRegistry.h"

#include <nlohmann/json.hpp>

#include <map>
#include <stdexcept>
#include <utility>

namespace Backend {

class CallableRegistry::Table final : public CallableRegistration::Owner {
public:
    struct Entry {
        std::uint64_t id;
        CallableHandler handler;
    };
    void Unregister(std::uint64_t id) override {
        std::erase_if(entries, [id](const auto& e) { return e.second.id == id; });
    }
    std::map<std::string, Entry, std::less<>> entries;
    // Starts at 1, as 0 marks a handle without a registration.
    std::uint64_t nextId = 1;
};

CallableRegistration& CallableRegistration::operator=(CallableRegistration&& o) noexcept {
    if (this != &o) {
        // Ends the registration held so far; the test above keeps a self-assignment from ending
        // its own.
        Reset();
        owner_ = std::move(o.owner_);
        id_ = std::exchange(o.id_, 0);
    }
    return *this;
}

void CallableRegistration::Reset() {
    if (id_ == 0) return;
    if (auto owner = owner_.lock()) owner->Unregister(id_);
    id_ = 0;
    owner_.reset();
}

CallableRegistry::CallableRegistry() : table_(std::make_shared<Table>()) {}
CallableRegistry::~CallableRegistry() = default;

CallableRegistration CallableRegistry::Register(std::string name, CallableHandler handler) {
    if (name.empty()) throw std::invalid_argument("A callable function needs a name");
    if (!handler) throw std::invalid_argument("Callable function '" + name + "' has no handler");
    if (table_->entries.count(name) > 0)
        throw std::invalid_argument("Callable function '" + name + "' is already registered");
    const std::uint64_t id = table_->nextId++;
    table_->entries.emplace(std::move(name), Table::Entry{id, std::move(handler)});
    return CallableRegistration(table_, id);
}

const CallableHandler* CallableRegistry::Find(std::string_view name) const {
    auto it = table_->entries.find(name);
    // The pointer leads into a std::map node, which adding or removing other entries doesn't move.
    return it == table_->entries.end() ? nullptr : &it->second.handler;
}

}  // namespace Backend

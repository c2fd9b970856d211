/*
 * Keeps texts in one table per configuration and gathers the keys whose values changed in a set
 * until NotifyObservers hands them out. Writes and configuration switches only mark keys, so
 * observers hear nothing before that call, and several writes to one key reach them as a single
 * entry.
 */
#include "platform/ui/ResourceDictionary.h"

namespace Engine {

void ResourceDictionary::SetResource(const std::string& key, std::string value, const std::string& configuration) {
    auto& table = values_[configuration];
    auto it = table.find(key);
    // Writing the value a key already has marks nothing, so it causes no notice.
    if (it != table.end() && it->second == value) return;
    table[key] = std::move(value);
    changed_.insert(key);
}

std::optional<std::string> ResourceDictionary::Get(const std::string& key) const {
    auto table = values_.find(selected_);
    if (table == values_.end()) return std::nullopt;
    auto it = table->second.find(key);
    if (it == table->second.end()) return std::nullopt;
    return it->second;
}

void ResourceDictionary::SelectConfiguration(const std::string& name) {
    if (selected_ == name) return;
    selected_ = name;
    if (auto table = values_.find(name); table != values_.end())
        for (const auto& [key, value] : table->second) changed_.insert(key);
}

std::size_t ResourceDictionary::Count(const std::string& configuration) const {
    auto table = values_.find(configuration);
    return table == values_.end() ? 0 : table->second.size();
}

std::uint64_t ResourceDictionary::AddObserver(Observer observer, std::weak_ptr<void> lifetime) {
    const bool bound = !lifetime.expired();  // an empty lifetime: the observer stays until removed
    const std::uint64_t id = nextId_++;
    observers_[id] = {std::move(observer), std::move(lifetime), bound};
    return id;
}

void ResourceDictionary::RemoveObserver(std::uint64_t id) { observers_.erase(id); }

void ResourceDictionary::NotifyObservers(bool forceUpdateAll) {
    std::vector<std::string> keys;
    if (forceUpdateAll) {
        if (auto table = values_.find(selected_); table != values_.end())
            for (const auto& [key, value] : table->second) keys.push_back(key);
    } else {
        keys.assign(changed_.begin(), changed_.end());
    }
    // Emptied before the observers run, so a key that one of them sets meanwhile is kept for the
    // next notice.
    changed_.clear();
    if (keys.empty()) return;
    // Only bound entries can lapse: an unbound one holds an empty lifetime, which always reads as
    // expired.
    std::erase_if(observers_, [](const auto& kv) { return kv.second.bound && kv.second.lifetime.expired(); });
    // A copy: an observer may add or remove observers.
    auto observers = observers_;
    for (auto& [id, entry] : observers) entry.observer(*this, keys);
}

}  // namespace Engine

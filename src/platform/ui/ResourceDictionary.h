#pragma once
// Named tables of texts for the declarative views, one value per key and configuration (a
// language): views read a key's value in the selected configuration and hear when values
// change. A dictionary is made on first use of its name.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace Engine {

class ResourceDictionary {
public:
    // Told the keys whose values changed since the last notice (every key when forced).
    using Observer = std::function<void(const ResourceDictionary&, const std::vector<std::string>& keys)>;

    void SetResource(const std::string& key, std::string value, const std::string& configuration);
    // The key's value in the selected configuration; none when it has none.
    std::optional<std::string> Get(const std::string& key) const;
    void SelectConfiguration(const std::string& name);
    const std::string& SelectedConfiguration() const { return selected_; }
    std::size_t Count(const std::string& configuration) const;

    std::uint64_t AddObserver(Observer observer, std::weak_ptr<void> lifetime = {});
    void RemoveObserver(std::uint64_t id);
    // Tells every observer the keys changed since the last notice, or every key when
    // `forceUpdateAll`; nothing when nothing changed and nothing is forced.
    void NotifyObservers(bool forceUpdateAll);

private:
    struct Entry {
        Observer observer;
        std::weak_ptr<void> lifetime;
        bool bound = false;
    };
    std::map<std::string, std::map<std::string, std::string>> values_;  // configuration -> key -> value
    std::string selected_;
    std::set<std::string> changed_;
    std::map<std::uint64_t, Entry> observers_;
    std::uint64_t nextId_ = 1;
};

class ResourceDictionaries {
public:
    ResourceDictionary& Dictionary(const std::string& name) { return dictionaries_[name]; }
    const ResourceDictionary* Find(const std::string& name) const {
        auto it = dictionaries_.find(name);
        return it == dictionaries_.end() ? nullptr : &it->second;
    }

private:
    std::map<std::string, ResourceDictionary> dictionaries_;
};

}  // namespace Engine

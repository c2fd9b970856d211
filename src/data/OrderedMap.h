#pragma once
// A dictionary that keeps the order of its file. Definition maps are short and read-only after
// loading, so lookups scan the entries.
#include <algorithm>
#include <stdexcept>
#include <utility>
#include <vector>

namespace Pebblefen::Data {

template <class K, class V>
class OrderedMap {
public:
    using Entry = std::pair<K, V>;

    const V* Find(const K& key) const {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        return it == entries_.end() ? nullptr : &it->second;
    }
    V* Find(const K& key) { return const_cast<V*>(std::as_const(*this).Find(key)); }
    bool Contains(const K& key) const { return Find(key) != nullptr; }
    const V& At(const K& key) const {
        if (auto* v = Find(key)) return *v;
        throw std::out_of_range("key not in map");
    }
    // Appends a new key; false (and nothing changes) when the key is present.
    bool Insert(K key, V value) {
        if (Contains(key)) return false;
        entries_.emplace_back(std::move(key), std::move(value));
        return true;
    }
    // Removes the key; false when it was not there.
    bool Remove(const K& key) {
        auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& e) { return e.first == key; });
        if (it == entries_.end()) return false;
        entries_.erase(it);
        return true;
    }
    V& operator[](const K& key) {
        if (auto* v = Find(key)) return *v;
        entries_.emplace_back(key, V{});
        return entries_.back().second;
    }

    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }
    auto begin() { return entries_.begin(); }
    auto end() { return entries_.end(); }
    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    const std::vector<Entry>& Entries() const { return entries_; }

private:
    std::vector<Entry> entries_;
};

}  // namespace Pebblefen::Data

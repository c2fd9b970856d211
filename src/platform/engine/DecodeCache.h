#pragma once
// Objects decoded from files (pictures, atlas frame lists), shared by every loader of the same
// file. The first load decodes the file; later loads get that same object for as long as anyone
// holds it. The cache itself only watches (weak references): once the last holder lets go the
// object is gone, and the next load decodes the file again, as it does when the file changed on
// disk since (another size or modification time). The content system owns the program's one.
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <utility>

#include "platform/engine/Ref.h"

namespace Engine {

class DecodeCache {
public:
    DecodeCache() = default;
    DecodeCache(const DecodeCache&) = delete;
    DecodeCache& operator=(const DecodeCache&) = delete;

    // The T decoded from `file`: the one somebody still holds, else what `decode()` returns (a
    // null or an exception passes through and nothing is kept). `variant` tells apart objects of
    // one kind decoded from one file in different ways (one atlas under two names).
    template <class T, class Decode>
    std::shared_ptr<T> Get(const std::filesystem::path& file, Decode&& decode, std::string_view variant = {}) {
        static_assert(std::is_base_of_v<Object, T>, "the cache holds engine objects");
        Entry& entry = EntryFor(std::type_index(typeid(T)), file, variant);
        if (auto held = Live(entry)) return std::static_pointer_cast<T>(std::move(held));
        ++entry.decodes;
        std::shared_ptr<T> made = std::forward<Decode>(decode)();
        if (made) Keep(entry, made);
        return made;
    }

    // How many times a T was decoded from `file` (each decode reads the file once).
    template <class T>
    std::size_t Decodes(const std::filesystem::path& file, std::string_view variant = {}) const {
        return DecodesOf(std::type_index(typeid(T)), file, variant);
    }
    // How many decoded objects somebody holds now.
    std::size_t LiveCount() const;

private:
    struct Key {
        std::type_index type;
        std::string file;
        std::string variant;
        bool operator<(const Key& o) const;
    };
    struct Stamp {
        std::uintmax_t size = 0;
        std::filesystem::file_time_type time{};
        bool operator==(const Stamp&) const = default;
    };
    struct Entry {
        std::string file;  // as in the key
        std::weak_ptr<Object> object;
        Stamp stamp;
        std::size_t decodes = 0;
    };
    static Key KeyOf(std::type_index type, const std::filesystem::path& file, std::string_view variant);
    static Stamp StampOf(const std::string& file);
    Entry& EntryFor(std::type_index type, const std::filesystem::path& file, std::string_view variant);
    std::size_t DecodesOf(std::type_index type, const std::filesystem::path& file, std::string_view variant) const;
    // The held object, unless it was destroyed or its file changed.
    std::shared_ptr<Object> Live(Entry& entry);
    void Keep(Entry& entry, std::shared_ptr<Object> object);

    // Entries stay (with their decode counts) when their object is gone; there is one per file.
    std::map<Key, Entry> entries_;
};

}  // namespace Engine

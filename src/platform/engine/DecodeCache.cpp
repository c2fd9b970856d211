/*
 * Maps a type, a normalised path and a variant to a weakly held object and the file stamp it was
 * kept with. A Get finds or makes the entry, asks Live for a usable object, and otherwise decodes
 * and hands the result to Keep. Entries are not erased, so the reference Get holds stays valid
 * even if the decode adds entries of its own.
 */
#include "platform/engine/DecodeCache.h"

#include <system_error>
#include <tuple>

namespace Engine {

namespace fs = std::filesystem;

bool DecodeCache::Key::operator<(const Key& o) const {
    return std::tie(type, file, variant) < std::tie(o.type, o.file, o.variant);
}

DecodeCache::Key DecodeCache::KeyOf(std::type_index type, const fs::path& file, std::string_view variant) {
    // One file under any spelling of its path ("Art/../Art/A.png", relative or absolute).
    std::error_code ec;
    fs::path absolute = fs::absolute(file, ec);
    // With /game as the current folder, "Art/./A.png" and "/game/Art/A.png" both become
    // "/game/Art/A.png". The clean-up works on the text alone, so a symbolic link keeps its own
    // entry.
    return Key{type, (ec ? file : absolute).lexically_normal().string(), std::string(variant)};
}

DecodeCache::Stamp DecodeCache::StampOf(const std::string& file) {
    std::error_code sizeError, timeError;
    Stamp s{fs::file_size(file, sizeError), fs::last_write_time(file, timeError)};
    // A file that cannot be read counts as changed from any stamp taken while it could.
    if (sizeError || timeError) return Stamp{static_cast<std::uintmax_t>(-1), fs::file_time_type::min()};
    return s;
}

DecodeCache::Entry& DecodeCache::EntryFor(std::type_index type, const fs::path& file, std::string_view variant) {
    Key key = KeyOf(type, file, variant);
    auto it = entries_.find(key);
    if (it == entries_.end()) {
        // Copied first because the key is moved from in the same call that builds the entry.
        std::string name = key.file;
        it = entries_.emplace(std::move(key), Entry{std::move(name)}).first;
    }
    return it->second;
}

std::size_t DecodeCache::DecodesOf(std::type_index type, const fs::path& file, std::string_view variant) const {
    auto it = entries_.find(KeyOf(type, file, variant));
    return it == entries_.end() ? 0 : it->second.decodes;
}

std::shared_ptr<Object> DecodeCache::Live(Entry& entry) {
    auto held = entry.object.lock();
    // The stamp comes last because it queries the disk, which is pointless once the object is gone
    // or destroyed.
    if (!held || held->IsDestroyed() || !(StampOf(entry.file) == entry.stamp)) return nullptr;
    return held;
}

void DecodeCache::Keep(Entry& entry, std::shared_ptr<Object> object) {
    // Objects that are gone let go of their bookkeeping too.
    for (auto& [key, e] : entries_)
        if (e.object.expired()) e.object.reset();
    entry.stamp = StampOf(entry.file);
    entry.object = std::move(object);
}

std::size_t DecodeCache::LiveCount() const {
    std::size_t n = 0;
    for (const auto& [key, e] : entries_) {
        auto held = e.object.lock();
        n += held && !held->IsDestroyed();
    }
    return n;
}

}  // namespace Engine

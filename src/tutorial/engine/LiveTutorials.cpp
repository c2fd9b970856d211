/*
 * Keeps the registered tutorial definitions in one list and binds a chosen group to a container in
 * a fixed order.
 */
#include "tutorial/engine/LiveTutorials.h"

#include <algorithm>
#include <tuple>

namespace Pebblefen::Tutorial {

LiveTutorials& LiveTutorials::Global() {
    // Created on first use, so static initialisers in other source files can register in whatever
    // order they run.
    static LiveTutorials registry;
    return registry;
}

void LiveTutorials::Add(Entry entry) { entries_.push_back(std::move(entry)); }

std::vector<LiveTutorials::Entry> LiveTutorials::Group(std::string_view group) const {
    std::vector<Entry> out;
    for (const auto& e : entries_)
        if (e.group == group) out.push_back(e);
    std::stable_sort(out.begin(), out.end(), [](const Entry& a, const Entry& b) {
        return std::tie(a.file, a.line) < std::tie(b.file, b.line);
    });
    return out;
}

void LiveTutorials::BindGroup(Di::Container& container, std::string_view group) const {
    for (const auto& e : Group(group)) e.bind(container);
}

}  // namespace Pebblefen::Tutorial

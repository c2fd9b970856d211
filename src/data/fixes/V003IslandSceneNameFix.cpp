/*
 * Swaps old scene prefixes for new ones wherever the task record holds marker ids: the completed
 * set, both marker lists and the completion counts.
 */
#include "data/fixes/V003IslandSceneNameFix.h"

#include <string_view>
#include <utility>

namespace Pebblefen::Data {

// Returns at the first match, so an id is renamed once at most: "Island2:Well" becomes
// "Island01:Well". The colon keeps "Island10:" from matching "Island1:".
std::string V003IslandSceneNameFix::Renamed(const std::string& markerId) {
    static constexpr std::pair<std::string_view, std::string_view> kScenes[] = {{"Island1:", "GameHub:"},
                                                                                {"Island2:", "Island01:"}};
    for (const auto& [from, to] : kScenes)
        if (markerId.compare(0, from.size(), from) == 0) return std::string(to) + markerId.substr(from.size());
    return markerId;
}

void V003IslandSceneNameFix::Apply(TaskState& data) {
    // Set elements can't be edited in place, so a new set is built; ids that become equal merge.
    std::set<std::string> markers;
    for (const auto& id : data.CompletedTaskMarkersHash) markers.insert(Renamed(id));
    data.CompletedTaskMarkersHash = std::move(markers);
    for (auto& id : data.CompletedTaskMarkers) id = Renamed(id);
    for (auto& id : data.ActivatedTaskMarkers) id = Renamed(id);
    // A count kept under both names (a marker completed again after the rename) adds up.
    std::map<std::string, int> counts;
    // A new entry starts at 0, so Island1:Well with 2 and GameHub:Well with 1 give GameHub:Well 3.
    for (const auto& [id, count] : data.TaskCompletionCount) counts[Renamed(id)] += count;
    data.TaskCompletionCount = std::move(counts);
}

}  // namespace Pebblefen::Data

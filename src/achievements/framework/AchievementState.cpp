/*
 * Keeps achievement progress in memory and converts it to and from JSON. Status changes and rolls
 * are stamped through Now, which reads the clock set by SetNow. Some maps are optional, so that a
 * field absent from a loaded save stays distinct from an empty one; the accessors create them on
 * demand or fall back. A new saved field has to be added to the copy assignment, WriteFields,
 * ReadFields and the comparison alike, since each lists the fields by hand.
 */
#include "achievements/framework/AchievementState.h"

#include <algorithm>

#include "framework/data/RecordType.h"
#include "framework/data/SaveJson.h"
#include "platform/base/Log.h"

namespace Pebblefen::Achievements {
namespace {

using Framework::Data::ReadValue;
using Framework::Data::ToJsonValue;

// The initializer runs during static initialization, which registers the name without an explicit
// call; the returned true only gives the constant a value.
const bool kRegistered = [] {
    Framework::Data::RegisterSaveTypeName(typeid(AchievementState), AchievementState::SavedName);
    return true;
}();

// Maps keyed by an enumeration are written with the member's number as the key text.
template <class E, class V>
nlohmann::json WriteEnumMap(const std::map<E, V>& map) {
    // Starting from an object makes an empty map save as {} rather than null, which ReadEnumMap
    // would reject.
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : map) out[std::to_string(static_cast<long long>(key))] = ToJsonValue(value);
    return out;
}

template <class E, class V>
void ReadEnumMap(const nlohmann::json& in, std::string_view field, std::map<E, V>& out) {
    if (!in.is_object())
        throw Framework::Data::SaveFormatError("Field '" + std::string(field) + "': expected a mapping");
    // Cleared only after the shape check, so a value that is not a mapping throws with the old
    // contents still in place.
    out.clear();
    for (const auto& [keyText, value] : in.items()) {
        std::int32_t raw = 0;
        // Key text such as "2" is parsed as JSON to get the number 2. The false argument makes
        // malformed text yield a discarded value instead of a parse exception, leaving ReadValue
        // to deal with it. The number is cast without checking that the enumeration has such a
        // member.
        ReadValue(nlohmann::json::parse(keyText, nullptr, false), raw, field);
        ReadValue(value, out[static_cast<E>(raw)], field);
    }
}

nlohmann::json WriteEntries(const std::vector<AchievementState::RefreshEntry>& entries) {
    nlohmann::json list = nlohmann::json::array();
    for (const auto& e : entries) list.push_back({{"Context", e.Context}, {"LastRefresh", ToJsonValue(e.LastRefresh)}});
    return list;
}

}  // namespace

// Written by hand because the snapshot map holds unique_ptr values, which cannot be copied; the
// assignment operator does the deep copy.
AchievementState::AchievementState(const AchievementState& other) : SaveData(other) { *this = other; }

AchievementState& AchievementState::operator=(const AchievementState& other) {
    // Without this check, self-assignment would clear the snapshots below before they could be
    // cloned from the same map.
    if (this == &other) return *this;
    SaveData::operator=(other);
    SlimeTilesCleaned = other.SlimeTilesCleaned;
    CoinsSpent = other.CoinsSpent;
    AchievementStats = other.AchievementStats;
    LastAchievementRefresh = other.LastAchievementRefresh;
    LastAchievementRefreshWithContext = other.LastAchievementRefreshWithContext;
    AchievementStatuses = other.AchievementStatuses;
    PremiumEventTracks = other.PremiumEventTracks;
    EventsOpened = other.EventsOpened;
    LastExpiredEventCheck = other.LastExpiredEventCheck;
    LastCheckForExpiredEvent = other.LastCheckForExpiredEvent;
    ActiveEventInstance = other.ActiveEventInstance;
    LastAchievementStatusUpdate = other.LastAchievementStatusUpdate;
    AchievementSnapshots.clear();
    for (const auto& [id, snapshot] : other.AchievementSnapshots)
        AchievementSnapshots[id] = snapshot ? snapshot->Clone() : nullptr;
    // The clock goes along, so a copy of a record that has one stamps real times too.
    now_ = other.now_;
    return *this;
}

AchievementState::Time AchievementState::Now() const {
    // A record no service holds (a test's, a loaded copy) has no clock: what it stamps reads as never.
    return now_ ? now_() : Time::min();
}

// Writes both maps together so that each status has its change time. The stamp moves even when the
// status set is the one already held.
void AchievementState::SetAchievementStatus(const std::string& id, Data::AchievementStatus status) {
    AchievementStatuses[id] = status;
    LastAchievementStatusUpdate[id] = Now();
}

// Erases from both maps so that no change time outlives its status; an unknown id changes nothing.
void AchievementState::RemoveAchievementStatus(const std::string& id) {
    AchievementStatuses.erase(id);
    LastAchievementStatusUpdate.erase(id);
}

std::optional<Data::AchievementStatus> AchievementState::GetStatus(const std::string& id) const {
    auto it = AchievementStatuses.find(id);
    if (it == AchievementStatuses.end()) return std::nullopt;
    return it->second;
}

// Returns a copy of the ids in ascending order, so a caller can change statuses while walking the
// result.
std::vector<std::string> AchievementState::GetAchievementIdsWithStatus(Data::AchievementStatus status) const {
    std::vector<std::string> ids;
    for (const auto& [id, s] : AchievementStatuses)
        if (s == status) ids.push_back(id);
    return ids;
}

// Creates the outer map and the list for this type when missing, so even a lookup through it can
// change what gets saved.
std::vector<AchievementState::RefreshEntry>& AchievementState::RefreshList(Data::AchievementRefresh refreshType) {
    if (!LastAchievementRefreshWithContext) LastAchievementRefreshWithContext.emplace();
    return (*LastAchievementRefreshWithContext)[refreshType];
}

void AchievementState::RefreshSnapshot(Data::AchievementRefresh refreshType, const std::string& context) {
    auto& list = RefreshList(refreshType);
    // Replacing the entry found keeps one per context, so the list does not grow with every roll.
    auto it = std::find_if(list.begin(), list.end(), [&](const RefreshEntry& e) { return e.Context == context; });
    if (it != list.end())
        *it = RefreshEntry{context, Now()};
    else
        list.push_back(RefreshEntry{context, Now()});
}

AchievementState::Time AchievementState::GetLastRefresh(Data::AchievementRefresh refreshType,
                                                        const std::string& context) {
    auto& list = RefreshList(refreshType);
    auto it = std::find_if(list.begin(), list.end(), [&](const RefreshEntry& e) { return e.Context == context; });
    if (it == list.end()) {
        // The inserted entry is why this getter is not const; a later RefreshSnapshot for the
        // context then overwrites it in place.
        list.push_back(RefreshEntry{context, Time::min()});
        return Time::min();
    }
    return it->LastRefresh;
}

AchievementState::Time AchievementState::GetLastCheckForExpiredEvent(Data::AchievementEventType eventType) const {
    if (LastCheckForExpiredEvent) {
        auto it = LastCheckForExpiredEvent->find(eventType);
        if (it != LastCheckForExpiredEvent->end()) return it->second;
    }
    // The single shared time answers for event types with no entry of their own. Once
    // SetLastCheckForExpiredEvent has stored a time for a type, that type no longer reads the
    // shared one.
    return LastExpiredEventCheck;
}

void AchievementState::SetLastCheckForExpiredEvent(Data::AchievementEventType eventType, Time time) {
    if (!LastCheckForExpiredEvent) LastCheckForExpiredEvent.emplace();
    (*LastCheckForExpiredEvent)[eventType] = time;
}

// No value covers both an absent map and a type without an entry; a stored string is returned as
// it is, even when empty.
std::optional<std::string> AchievementState::GetActiveEventInstance(Data::AchievementEventType eventType) const {
    if (!ActiveEventInstance) return std::nullopt;
    auto it = ActiveEventInstance->find(eventType);
    if (it == ActiveEventInstance->end()) return std::nullopt;
    return it->second;
}

void AchievementState::SetActiveEventInstance(Data::AchievementEventType eventType, const std::string& instance) {
    if (!ActiveEventInstance) ActiveEventInstance.emplace();
    (*ActiveEventInstance)[eventType] = instance;
}

void AchievementState::WriteFields(nlohmann::json& out) const {
    using Framework::Data::WriteField;
    WriteField(out, "SlimeTilesCleaned", SlimeTilesCleaned);
    WriteField(out, "CoinsSpent", CoinsSpent);
    WriteField(out, "AchievementStats", AchievementStats);
    out["LastAchievementRefresh"] = WriteEnumMap(LastAchievementRefresh);
    // An absent map is left out rather than written empty, so ReadFields restores it as absent.
    if (LastAchievementRefreshWithContext) {
        nlohmann::json byType = nlohmann::json::object();
        for (const auto& [type, entries] : *LastAchievementRefreshWithContext)
            byType[std::to_string(static_cast<int>(type))] = WriteEntries(entries);
        out["LastAchievementRefreshWithContext"] = std::move(byType);
    }
    out["AchievementStatuses"] = ToJsonValue(AchievementStatuses);
    WriteField(out, "PremiumEventTracks", PremiumEventTracks);
    WriteField(out, "EventsOpened", EventsOpened);
    WriteField(out, "LastExpiredEventCheck", LastExpiredEventCheck);
    if (LastCheckForExpiredEvent) out["LastCheckForExpiredEvent"] = WriteEnumMap(*LastCheckForExpiredEvent);
    if (ActiveEventInstance) out["ActiveEventInstance"] = WriteEnumMap(*ActiveEventInstance);
    WriteField(out, "LastAchievementStatusUpdate", LastAchievementStatusUpdate);
    nlohmann::json snapshots = nlohmann::json::object();
    for (const auto& [id, snapshot] : AchievementSnapshots) {
        // A null snapshot has no kind to save, so its id is missing after a reload.
        if (!snapshot) continue;
        nlohmann::json entry = nlohmann::json::object();
        // ReadFields hands this name to Create to choose the class, so it must match one that
        // Create recognizes.
        entry["$type"] = snapshot->KindName();
        snapshot->WriteFields(entry);
        snapshots[id] = std::move(entry);
    }
    out["AchievementSnapshots"] = std::move(snapshots);
}

// Fills the record in place, field by field: an exception partway leaves the earlier fields
// already replaced.
void AchievementState::ReadFields(const nlohmann::json& in) {
    using Framework::Data::ReadField;
    ReadField(in, "SlimeTilesCleaned", SlimeTilesCleaned);
    ReadField(in, "CoinsSpent", CoinsSpent);
    ReadField(in, "AchievementStats", AchievementStats);
    if (auto it = in.find("LastAchievementRefresh"); it != in.end())
        ReadEnumMap(*it, "LastAchievementRefresh", LastAchievementRefresh);
    // Reset first, because the member starts as an empty map and would otherwise hide that the
    // save lacked the field.
    LastAchievementRefreshWithContext.reset();
    if (auto it = in.find("LastAchievementRefreshWithContext"); it != in.end()) {
        if (!it->is_object())
            throw Framework::Data::SaveFormatError("Field 'LastAchievementRefreshWithContext': expected a mapping");
        // Built aside and moved in at the end, so an exception on a bad entry leaves the field
        // absent rather than half filled.
        std::map<Data::AchievementRefresh, std::vector<RefreshEntry>> byType;
        for (const auto& [keyText, list] : it->items()) {
            std::int32_t raw = 0;
            ReadValue(nlohmann::json::parse(keyText, nullptr, false), raw, "LastAchievementRefreshWithContext");
            if (!list.is_array())
                throw Framework::Data::SaveFormatError("Field 'LastAchievementRefreshWithContext': expected a list");
            auto& entries = byType[static_cast<Data::AchievementRefresh>(raw)];
            for (const auto& item : list) {
                RefreshEntry e;
                ReadField(item, "Context", e.Context);
                ReadField(item, "LastRefresh", e.LastRefresh);
                entries.push_back(std::move(e));
            }
        }
        LastAchievementRefreshWithContext = std::move(byType);
    }
    ReadField(in, "AchievementStatuses", AchievementStatuses);
    ReadField(in, "PremiumEventTracks", PremiumEventTracks);
    ReadField(in, "EventsOpened", EventsOpened);
    ReadField(in, "LastExpiredEventCheck", LastExpiredEventCheck);
    LastCheckForExpiredEvent.reset();
    if (auto it = in.find("LastCheckForExpiredEvent"); it != in.end()) {
        std::map<Data::AchievementEventType, Time> map;
        ReadEnumMap(*it, "LastCheckForExpiredEvent", map);
        LastCheckForExpiredEvent = std::move(map);
    }
    ActiveEventInstance.reset();
    if (auto it = in.find("ActiveEventInstance"); it != in.end()) {
        std::map<Data::AchievementEventType, std::string> map;
        ReadEnumMap(*it, "ActiveEventInstance", map);
        ActiveEventInstance = std::move(map);
    }
    ReadField(in, "LastAchievementStatusUpdate", LastAchievementStatusUpdate);
    AchievementSnapshots.clear();
    if (auto it = in.find("AchievementSnapshots"); it != in.end()) {
        if (!it->is_object())
            throw Framework::Data::SaveFormatError("Field 'AchievementSnapshots': expected a mapping");
        for (const auto& [id, entry] : it->items()) {
            std::string kind;
            // An entry that is not an object leaves kind empty, which matches no known kind, so it
            // is logged and skipped instead of failing the whole load.
            if (entry.is_object()) ReadField(entry, "$type", kind);
            auto snapshot = IAchievementSnapshot::Create(kind);
            if (!snapshot) {
                // A kind this build does not know: the achievement takes a new start value.
                Engine::Log::Warning("[AchievementState] snapshot of " + id + " has the unknown kind '" + kind + "'");
                continue;
            }
            snapshot->ReadFields(entry);
            AchievementSnapshots[id] = std::move(snapshot);
        }
    }
}

// Compares the saved data only; the clock is left out because std::function objects cannot be
// compared with each other.
bool AchievementState::operator==(const AchievementState& other) const {
    if (!(SaveData::operator==(other) && SlimeTilesCleaned == other.SlimeTilesCleaned &&
          CoinsSpent == other.CoinsSpent && AchievementStats == other.AchievementStats &&
          LastAchievementRefresh == other.LastAchievementRefresh &&
          LastAchievementRefreshWithContext == other.LastAchievementRefreshWithContext &&
          AchievementStatuses == other.AchievementStatuses && PremiumEventTracks == other.PremiumEventTracks &&
          EventsOpened == other.EventsOpened && LastExpiredEventCheck == other.LastExpiredEventCheck &&
          LastCheckForExpiredEvent == other.LastCheckForExpiredEvent &&
          ActiveEventInstance == other.ActiveEventInstance &&
          LastAchievementStatusUpdate == other.LastAchievementStatusUpdate &&
          AchievementSnapshots.size() == other.AchievementSnapshots.size()))
        return false;
    // The sizes are already known to match, so finding every id of this map in the other proves
    // that both hold the same ids.
    for (const auto& [id, snapshot] : AchievementSnapshots) {
        auto it = other.AchievementSnapshots.find(id);
        // The two negations differ when exactly one side is null; two nulls count as equal.
        if (it == other.AchievementSnapshots.end() || !snapshot != !it->second) return false;
        // Compares contents, since a cloned snapshot has a different address from its source.
        if (snapshot && !snapshot->Equals(*it->second)) return false;
    }
    return true;
}

}  // namespace Pebblefen::Achievements

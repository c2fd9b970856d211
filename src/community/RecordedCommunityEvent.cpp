/*
 * Answers the event engine's questions about an instance by looking its id up in the saved
 * record's ActiveEvents, and writes changes back to the same entries. Reads use find or count and
 * fall back to a default, so asking about an unknown instance leaves no entry behind; the score,
 * group and index writes go through operator[] and create a missing entry. Those writes change the
 * record in memory, and ForceSaveState is the step that asks the manager to save it. The personal
 * track's figures are derived from the same entries, while the schedule and the unlock check rest
 * on the shared services.
 */
#include "community/RecordedCommunityEvent.h"

#include <stdexcept>

#include "community/CommunityEventServices.h"
#include "core/IServerSettings.h"
#include "data/CommunityEventData.h"
#include "data/records/CommunityEventState.h"
#include "data/records/PvpCommunityEventState.h"
#include "data/records/TaskState.h"
#include "events/EventSchedule.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/TypeName.h"
#include "social/Social.h"

namespace Pebblefen::Community {

template <class TState, class TData>
RecordedCommunityEvent<TState, TData>::RecordedCommunityEvent(std::shared_ptr<CommunityEventServices> services,
                                                              std::shared_ptr<Record> state,
                                                              std::shared_ptr<Data::DataLoader> definitions,
                                                              Di::Optional<Social::Social> social)
    : AbstractCommunityEvent(std::move(services)),
      state_(std::move(state)),
      definitions_(std::move(definitions)),
      social_(std::move(social)) {
    // Tests the members because the parameters have already been moved from. The social service
    // may be absent.
    if (!state_ || !definitions_)
        throw std::invalid_argument("A group event of " + Engine::ShortTypeName(typeid(TState)) +
                                    " needs its record and the definitions");
}

// ---- The record -----------------------------------------------------------------------------------

template <class TState, class TData>
std::optional<std::string> RecordedCommunityEvent<TState, TData>::GetActiveEventInstance() const {
    return state_->Data().ActiveEventInstance;
}

// Passing nullopt clears the active instance; the entries in ActiveEvents stay, so a past instance
// keeps its score, group and index.
template <class TState, class TData>
void RecordedCommunityEvent<TState, TData>::SetActiveEventInstance(const std::optional<std::string>& id) {
    state_->Data().ActiveEventInstance = id;
}

template <class TState, class TData>
void RecordedCommunityEvent<TState, TData>::EnsureEventEntry(const std::string& id) {
    // try_emplace leaves an existing entry as it is, so a repeated call doesn't reset progress.
    state_->Data().ActiveEvents.try_emplace(id);
}

template <class TState, class TData>
bool RecordedCommunityEvent<TState, TData>::HasEventEntry(const std::string& id) const {
    return state_->Data().ActiveEvents.count(id) != 0;
}

template <class TState, class TData>
int RecordedCommunityEvent<TState, TData>::GetEventScore(const std::string& id) const {
    const auto& events = state_->Data().ActiveEvents;
    auto it = events.find(id);
    return it == events.end() ? 0 : it->second.Score;
}

// Overwrites without comparing: 80 stored after 120 leaves 80, so a caller that wants the best
// score must compare first.
template <class TState, class TData>
void RecordedCommunityEvent<TState, TData>::SetEventScore(const std::string& id, int score) {
    state_->Data().ActiveEvents[id].Score = score;
}

template <class TState, class TData>
std::optional<std::string> RecordedCommunityEvent<TState, TData>::GetGroupId(const std::string& id) const {
    const auto& events = state_->Data().ActiveEvents;
    auto it = events.find(id);
    return it == events.end() ? std::nullopt : it->second.GroupId;
}

template <class TState, class TData>
void RecordedCommunityEvent<TState, TData>::SetGroupId(const std::string& id, const std::string& group) {
    state_->Data().ActiveEvents[id].GroupId = group;
}

template <class TState, class TData>
int RecordedCommunityEvent<TState, TData>::GetNextPersonalRewardIndex(const std::string& id) const {
    const auto& events = state_->Data().ActiveEvents;
    auto it = events.find(id);
    return it == events.end() ? 0 : it->second.NextPersonalRewardIndex;
}

// Advances by one per call and doesn't check the track's length: a stored 2 becomes 3 even if the
// track has two tiers.
template <class TState, class TData>
void RecordedCommunityEvent<TState, TData>::IncrementNextPersonalRewardIndex(const std::string& id) {
    ++state_->Data().ActiveEvents[id].NextPersonalRewardIndex;
}

template <class TState, class TData>
void RecordedCommunityEvent<TState, TData>::ForceSaveState() {
    state_->ForceSave();
}

// ---- Figures ----------------------------------------------------------------------------------------

template <class TState, class TData>
AbstractCommunityEvent::PersonalTrackFigures RecordedCommunityEvent<TState, TData>::PersonalTrackFiguresOf(
    const std::string& id) const {
    const auto& track = Definition().PersonalRewardTrack;
    if (!HasEventEntry(id)) return FiguresOf(track, 0, 0);
    return FiguresOf(track, GetEventScore(id), GetNextPersonalRewardIndex(id));
}

template <class TState, class TData>
AbstractCommunityEvent::PersonalTrackFigures RecordedCommunityEvent<TState, TData>::ActivePersonalTrackFigures() const {
    auto id = GetActiveEventInstance();
    return PersonalTrackFiguresOf(id.value_or(std::string()));
}

// ---- The schedule and the unlock ------------------------------------------------------------------

template <class TState, class TData>
Async::Task<std::vector<Events::ActiveEventRecord>> RecordedCommunityEvent<TState, TData>::GetScheduledActiveEvents() {
    // Without a schedule service the result is an empty list, not an error.
    if (!services_->schedule) co_return std::vector<Events::ActiveEventRecord>{};
    co_return co_await services_->schedule->template GetActiveEvents<TData>();
}

template <class TState, class TData>
bool RecordedCommunityEvent<TState, TData>::IsEventUnlocked() const {
    // Social features block the event only when the service is present and disabled; an absent
    // service doesn't.
    if (social_ && !social_->IsEnabled()) return false;
    // The default trigger stands in only when there is no settings service; an empty value from
    // the settings is kept.
    const std::string trigger = services_->settings ? services_->settings->GetCachedValue<std::string>(TriggerSetting)
                                                    : std::string(DefaultTrigger);
    // An empty trigger keeps the event locked and ends the test before the task record is read.
    return !trigger.empty() && services_->tasks->Data().CompletedTasksHash.count(trigger) != 0;
}

// The member templates are defined in this .cpp, so other translation units link against these
// instantiations; a state and data pair without one fails at link time.
template class RecordedCommunityEvent<Data::CommunityEventState, Data::CommunityEventData>;
template class RecordedCommunityEvent<Data::PvpCommunityEventState, Data::PvpCommunityEventData>;

}  // namespace Pebblefen::Community

/*
 * Moves a play head along keyframe tracks and writes the resulting values onto the target objects.
 * Each Update while playing adds the frame's delta time, clamps the head to the timeline and
 * evaluates every track. SetTime only moves the head, so a caller that wants the change shown
 * without waiting for a playing Update must call Evaluate next. Tracks come from scene data
 * through ReadTracks, which sorts the keys that ValueAt searches.
 */
#include "platform/ui/TimelinePlayer.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Graphic.h"

namespace Engine {

// Needs keys sorted by time. A track without keys gives 0, which Evaluate still applies.
float TimelinePlayer::Track::ValueAt(double time) const {
    if (Keys.empty()) return 0;
    if (time <= Keys.front().Time) return Keys.front().Value;
    if (time >= Keys.back().Time) return Keys.back().Value;
    // Finds the first key later than `time`; the returns above ensure that it exists and has one
    // before it. With keys (0, 0.2) and (0.4, 1.15), time 0.2 is halfway and gives 0.675.
    auto next = std::upper_bound(Keys.begin(), Keys.end(), time, [](double t, const Key& k) { return t < k.Time; });
    const Key& b = *next;
    const Key& a = *(next - 1);
    const double span = b.Time - a.Time;
    if (span <= 0) return b.Value;
    return a.Value + static_cast<float>((time - a.Time) / span) * (b.Value - a.Value);
}

double TimelinePlayer::Duration() const {
    double last = duration;
    for (const auto& track : tracks)
        if (!track.Keys.empty()) last = std::max(last, track.Keys.back().Time);
    return last;
}

void TimelinePlayer::SetTime(double time) { time_ = std::clamp(time, 0.0, Duration()); }

namespace {

void Apply(GameObject& object, TimelinePlayer::Property property, float value) {
    auto& t = object.GetTransform();
    using P = TimelinePlayer::Property;
    switch (property) {
        case P::Alpha:
            if (auto* group = object.GetComponent<CanvasGroup>())
                group->alpha = value;
            else if (auto* graphic = object.GetComponent<Graphic>())
                graphic->color.a = value;
            break;
        case P::Scale: t.localScale = {value, value}; break;
        case P::Rotation: t.localRotation = value; break;
        case P::X: (t.isRect ? t.anchoredPosition : t.localPosition).x = value; break;
        case P::Y: (t.isRect ? t.anchoredPosition : t.localPosition).y = value; break;
        case P::Active:
            // Evaluate runs each frame during play, so SetActive is called only when the state
            // really changes.
            if (object.ActiveSelf() != (value >= 0.5f)) object.SetActive(value >= 0.5f);
            break;
    }
}

}  // namespace

void TimelinePlayer::Evaluate() {
    // Tracks apply in list order, so when two drive the same property of one object the later one
    // wins. A target that is gone is skipped.
    for (const auto& track : tracks)
        if (auto* object = track.Target.Get()) Apply(*object, track.Of, track.ValueAt(time_));
}

void TimelinePlayer::Play() { playing_ = true; }

void TimelinePlayer::Pause() {
    if (!playing_) return;
    // Cleared before the event, so a listener that calls Play keeps it playing.
    playing_ = false;
    paused.Invoke();
}

void TimelinePlayer::Stop() {
    if (!playing_) return;
    // The play head stays where it is, so a later Play resumes from there. After Pause, Stop
    // returns early and raises nothing.
    playing_ = false;
    stopped.Invoke();
}

void TimelinePlayer::Update() {
    if (!playing_) return;
    SetTime(time_ + GetRuntime().GetTime().deltaTime);
    Evaluate();
}

struct TimelinePlayerFields {
    static TimelinePlayer::Property PropertyNamed(const Value& v) {
        using P = TimelinePlayer::Property;
        const std::string& name = v.Text("property");
        if (name == "alpha") return P::Alpha;
        if (name == "scale") return P::Scale;
        if (name == "rotation") return P::Rotation;
        if (name == "x") return P::X;
        if (name == "y") return P::Y;
        if (name == "active") return P::Active;
        v.Fail("property", "unknown timeline property '" + name + "' (alpha, scale, rotation, x, y, active)");
    }
    static void ReadTracks(TimelinePlayer& player, const Value& v, BuildContext& ctx) {
        if (!v.IsList()) v.Fail("tracks", "expected a list of tracks");
        player.tracks.clear();
        // Sized once up front, so no track moves in memory while the loop fills them.
        player.tracks.resize(v.Items().size());
        for (std::size_t i = 0; i < v.Items().size(); ++i) {
            const Value& item = v.Items()[i];
            auto& track = player.tracks[i];
            track.Of = PropertyNamed(item.At("property"));
            const Value& keys = item.At("keys");
            if (!keys.IsList()) keys.Fail("keys", "expected a list of [time, value] pairs");
            for (const Value& key : keys.Items()) {
                if (!key.IsList() || key.Items().size() != 2) key.Fail("keys", "expected [time, value]");
                track.Keys.push_back({key.Items()[0].AsDouble("keys"), key.Items()[1].AsFloat("keys")});
            }
            // Stable, so keys at one time keep their listed order and can make a jump: with [1, 0]
            // then [1, 5] between other keys, the value runs to 0 and is 5 from time 1 on.
            std::stable_sort(track.Keys.begin(), track.Keys.end(),
                             [](const auto& a, const auto& b) { return a.Time < b.Time; });
            FieldReader<Ref<GameObject>>::Read(item.At("target"), ctx, "target", track.Target);
        }
    }
};

PF_COMPONENT(TimelinePlayer, "TimelinePlayer",
             .Field("duration", &TimelinePlayer::duration).Custom("tracks", &TimelinePlayerFields::ReadTracks));

}  // namespace Engine

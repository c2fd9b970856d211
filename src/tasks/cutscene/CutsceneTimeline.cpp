#include "tasks/cutscene/CutsceneTimeline.h"

#include <algorithm>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/Runtime.h"

namespace Pebblefen::Tasks {

namespace {

void ReadMarkers(CutsceneTimeline& timeline, const Engine::Value& v, Engine::BuildContext&) {
    if (!v.IsList()) v.Fail("Markers", "expected a list");
    timeline.Markers.clear();
    for (const auto& item : v.Items()) {
        CutsceneTimeline::Marker marker;
        marker.Time = item.GetDouble("Time");
        const std::string kind = item.GetString("Kind");
        if (kind == "Start")
            marker.Kind = CutsceneTimeline::MarkerKind::Start;
        else if (kind == "Pause")
            marker.Kind = CutsceneTimeline::MarkerKind::Pause;
        else if (kind == "Dialog")
            marker.Kind = CutsceneTimeline::MarkerKind::Dialog;
        else
            item.Fail("Kind", "'" + kind + "' is not one of: Start, Pause, Dialog");
        marker.PlayDialogId = item.GetString("PlayDialogId");
        timeline.Markers.push_back(std::move(marker));
    }
    std::stable_sort(timeline.Markers.begin(), timeline.Markers.end(),
                     [](const auto& a, const auto& b) { return a.Time < b.Time; });
}

}  // namespace

PF_COMPONENT(CutsceneTimeline, "CutsceneTimeline",
             .Field("Duration", &CutsceneTimeline::Duration).Custom("Markers", &ReadMarkers));

const char* CutsceneTimeline::Marker::Id() const {
    switch (Kind) {
        case MarkerKind::Start: return "CutsceneStart";
        case MarkerKind::Pause: return "CutscenePause";
        case MarkerKind::Dialog: return "CutsceneDialog";
    }
    return "";
}

void CutsceneTimeline::Update() { Advance(GetRuntime().GetTime().deltaTime); }

void CutsceneTimeline::Advance(double seconds) {
    if (!IsValid()) return;
    const double from = time_, to = time_ + seconds;
    time_ = to;
    for (const Marker& marker : Markers) {
        // Markers at the very start are told on the first step.
        const bool passed = marker.Time > from || (marker.Time == from && from == 0 && !startTold_);
        if (!passed || marker.Time > to) continue;
        if (OnNotify) OnNotify(marker);
        // A jump back made by the receiver ends this step's telling.
        if (time_ != to) break;
    }
    startTold_ = true;
}

}  // namespace Pebblefen::Tasks

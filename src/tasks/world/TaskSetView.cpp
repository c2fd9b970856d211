/*
 * Draws one set of tasks as a header and a column of rows. SetItem stores the set, writes the
 * header and calls Rebuild, which replaces the row objects and ends in DataChanged to fill them.
 * Row i belongs to entry i of TaskSetData, and both the filling and the Go buttons rely on that
 * shared index. After tasks are added, removed or reordered, Rebuild is needed; DataChanged is
 * enough when only their contents changed.
 */
#include "tasks/world/TaskSetView.h"

#include "platform/base/Log.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/Button.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Text.h"
#include "tasks/world/TaskViewRequirements.h"
#include "tasks/world/TaskViewReward.h"

namespace Pebblefen::Tasks {

PF_COMPONENT(TaskSetView, "TaskSetView",
             .Field("RowTemplate", &TaskSetView::RowTemplate)
                 .Field("HeaderHeight", &TaskSetView::HeaderHeight)
                 .Field("RowHeight", &TaskSetView::RowHeight)
                 .Field("RowSpacing", &TaskSetView::RowSpacing));

namespace {

// A missing root, child or Text component is passed over silently, so a template may leave parts
// out.
void SetTextAt(Engine::GameObject* root, const char* path, const std::string& text) {
    if (!root) return;
    if (auto* child = root->Find(path))
        if (auto* t = child->GetComponent<Engine::Text>()) t->text = text;
}

}  // namespace

// Spacing lies only between rows: with the default sizes, three rows give 120 + 3 * 250 + 2 * 12 =
// 894, and an empty set is just its header, 120.
float TaskSetView::Height() const {
    const auto n = static_cast<float>(TaskSetData.size());
    return HeaderHeight + n * RowHeight + (n > 0 ? (n - 1) * RowSpacing : 0.f);
}

void TaskSetView::SetItem(const TaskViewItem& item, std::shared_ptr<Di::SignalBus> signals) {
    // Kept because DataChanged hands the bus to each row's requirements on every redraw.
    signals_ = std::move(signals);
    TaskSetData = item.TaskSetList;
    auto* owner = Owner();
    SetTextAt(owner, "Header/Name", item.Title);
    if (auto* progress = owner ? owner->Find("Header/Progress") : nullptr) {
        // A set whose tasks are not counted (the orders) shows no bar.
        progress->SetActive(item.SetHasRewards && item.SetTotal > 0);
        if (auto* slider = progress->GetComponent<Engine::Slider>()) {
            slider->interactable = false;
            slider->SetValue(item.SetProgress, false);
        }
        SetTextAt(progress, "Count", item.SetProgressText);
    }
    Rebuild();
}

void TaskSetView::Show() {
    if (auto* owner = Owner()) owner->SetActive(true);
    Rebuild();
}

void TaskSetView::Close() {
    if (auto* owner = Owner()) owner->SetActive(false);
}

void TaskSetView::Rebuild() {
    auto* owner = Owner();
    if (!owner || !GetScene()) return;
    // A row may already have been destroyed elsewhere, in which case its Ref gives null and is
    // skipped.
    for (auto& row : rows_)
        if (auto* object = row.Get()) GetRuntime().Destroy(*object);
    rows_.clear();
    Engine::GameObject* parent = owner->Find("Tasks");
    if (!parent) parent = owner;
    for (std::size_t i = 0; i < TaskSetData.size(); ++i) {
        Engine::GameObject& row = GetRuntime().Scenes().Instantiate(RowTemplate, parent);
        row.SetName("Row" + std::to_string(i));
        auto& t = row.GetTransform();
        t.isRect = true;
        // Anchored to the parent's top edge and stretched over its full width, with the pivot at
        // the top, so the offset below measures down to the row's upper edge.
        t.anchorMin = {0, 1};
        t.anchorMax = {1, 1};
        t.pivot = {0.5f, 1};
        t.sizeDelta = {0, RowHeight};
        // With the default sizes the rows start at -120, -382 and -644, which matches the sum in
        // Height.
        t.anchoredPosition = {0, -(HeaderHeight + static_cast<float>(i) * (RowHeight + RowSpacing))};
        const int index = static_cast<int>(i);
        if (auto* go = row.Find("Go"))
            if (auto* button = go->GetComponent<Engine::Button>())
                button->onClick.AddListener([this, index] { GoClick(index); }, Lifetime());
        rows_.push_back(row.SelfRef());
    }
    DataChanged();
}

void TaskSetView::DataChanged() {
    // TaskSetData is public and may have changed size since the last Rebuild, so the loop stops at
    // the shorter of the two lists.
    for (std::size_t i = 0; i < rows_.size() && i < TaskSetData.size(); ++i) {
        auto* row = rows_[i].Get();
        if (!row) continue;
        const TaskSetItem& item = TaskSetData[i];
        SetTextAt(row, "Title", item.Title);
        if (auto* ready = row->Find("Ready")) ready->SetActive(item.AllRequirementsMet);
        if (auto* requirements = row->GetComponentInChildren<TaskViewRequirements>(true)) {
            requirements->RequirementData = item.RequirementsList;
            requirements->Signals = signals_;
            requirements->Rebuild();
        }
        if (auto* rewards = row->GetComponentInChildren<TaskViewReward>(true)) {
            rewards->RewardData = item.RewardList;
            rewards->Rebuild();
        }
    }
}

void TaskSetView::Focus(int row) { GoClick(row); }

void TaskSetView::GoClick(int row) {
    // An index outside the set is ignored without a log line, unlike a row that has no action.
    if (row < 0 || row >= static_cast<int>(TaskSetData.size())) return;
    const TaskSetItem& item = TaskSetData[static_cast<std::size_t>(row)];
    if (!item.GoAction) {
        Engine::Log::Error("No GO action set for " + item.Name);
        return;
    }
    // The go closes the list, which takes this row with it: run a copy.
    auto go = item.GoAction;
    go();
}

}  // namespace Pebblefen::Tasks

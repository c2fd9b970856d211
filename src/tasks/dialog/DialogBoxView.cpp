#include "tasks/dialog/DialogBoxView.h"

#include "data/GameData.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "tasks/SpriteAddress.h"
#include "tasks/dialog/DialogPlayer.h"

namespace Pebblefen::Tasks {

// Injected by its binding (TasksInstall.cpp), so a scene holding it without the tasks installed
// still loads.
PF_COMPONENT(DialogBoxView, "DialogBoxView");

namespace {
template <class T>
T* ComponentAt(Engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}
}  // namespace

Engine::GameObject* DialogBoxView::Find(const char* path) const { return Owner() ? Owner()->Find(path) : nullptr; }

void DialogBoxView::Listen(const char* path, std::function<void()> onClick) {
    if (auto* button = ComponentAt<Engine::Button>(Find(path)))
        button->onClick.AddListener(std::move(onClick), Lifetime());
}

void DialogBoxView::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::GameData> gameData) {
    signals_ = std::move(signals);
    gameData_ = std::move(gameData);
    subscription_ =
        signals_->Subscribe<DialogStepSignal>([this](const DialogStepSignal& step) { UpdateStep(step); }, *this);
    Listen("Box", [this] { AdvanceText(); });
    for (int i = 0; i < ChoiceCount; ++i) {
        const std::string path = "Box/Panel/Choices/Choice" + std::to_string(i);
        if (auto* button = ComponentAt<Engine::Button>(Find(path.c_str())))
            button->onClick.AddListener([this, i] { OnChoice(i); }, Lifetime());
    }
    Listen("Box/Panel/btnBack", [this] { GoBack(); });
    Listen("Box/Panel/btnSkip", [this] { SkipDialog(); });
    if (auto* box = Find("Box")) box->SetActive(false);
}

void DialogBoxView::OnDestroy() { subscription_ = {}; }

void DialogBoxView::UpdateStep(const DialogStepSignal& step) {
    cutsceneMode_ = step.IsCutsceneMode;
    Engine::GameObject* box = Find("Box");
    if (!step.IsTutorialActive) {
        if (box) box->SetActive(false);
        open_ = false;
        options_.clear();
        if (step.OnComplete) step.OnComplete();
        return;
    }
    if (box) box->SetActive(true);
    open_ = true;
    if (auto* dim = ComponentAt<Engine::Image>(box)) {
        const Data::RgbaColor c = step.IsCutsceneMode ? Data::RgbaColor{0, 0, 0, 0} : step.OverlayColor;
        dim->color = {c.r, c.g, c.b, c.a};
    }
    options_ = step.Choices;
    if (auto* text = ComponentAt<Engine::Text>(Find("Box/Panel/Text"))) text->text = step.ActiveTutorialText;
    if (auto* name = ComponentAt<Engine::Text>(Find("Box/Panel/Name"))) name->text = step.Name;
    if (auto* more = Find("Box/Panel/More")) more->SetActive(step.IsMoreTextAvailable && step.Choices.empty());
    if (auto* back = Find("Box/Panel/btnBack")) back->SetActive(step.IsBackEnabled);
    if (auto* skip = Find("Box/Panel/btnSkip")) skip->SetActive(step.IsSkipEnabled);

    Engine::GameObject* portrait = Find("Box/Portrait");
    const bool showPortrait = !step.IsCutsceneMode && step.IsPortraitsVisible && step.Portrait &&
                              step.Portrait->Character != Data::DialogCharacter::None;
    if (portrait) portrait->SetActive(showPortrait);
    if (showPortrait && portrait && gameData_) {
        std::string sprite;
        try {
            sprite = gameData_->GetPortrait(step.Portrait->Character, step.Portrait->Mood).Sprite;
        } catch (const std::exception& e) {
            // A speaker without a portrait of that mood shows its normal one.
            try {
                sprite = gameData_->GetPortrait(step.Portrait->Character, Data::DialogMood::Normal).Sprite;
            } catch (const std::exception&) {
                Engine::Log::Warning(std::string("[DialogBoxView] ") + e.what());
            }
        }
        if (auto* image = portrait->GetComponent<Engine::Image>()) image->sprite = SpriteAddress(sprite);
        auto& t = portrait->GetTransform();
        const bool left = step.Portrait->Alignment == DialogAlignment::Left;
        t.anchorMin.x = t.anchorMax.x = left ? 0.f : 1.f;
        t.pivot.x = left ? 0.f : 1.f;
        t.anchoredPosition.x = left ? 30.f : -30.f;
    }
    for (int i = 0; i < ChoiceCount; ++i) {
        const std::string path = "Box/Panel/Choices/Choice" + std::to_string(i);
        Engine::GameObject* choice = Find(path.c_str());
        if (!choice) continue;
        const bool shown = i < static_cast<int>(options_.size());
        choice->SetActive(shown);
        if (!shown) continue;
        const DialogOption& option = options_[static_cast<std::size_t>(i)];
        if (auto* label = ComponentAt<Engine::Text>(choice->Find("Label")))
            label->text = (option.IsNew ? "\xE2\x98\x85 " : "") + option.Text;
    }
}

void DialogBoxView::AdvanceText() {
    if (open_) signals_->Fire(DialogAdvanceSignal{.IsCutsceneMode = cutsceneMode_});
}

void DialogBoxView::OnChoice(int row) {
    if (row < 0 || row >= static_cast<int>(options_.size())) return;
    signals_->Fire(DialogChoiceSignal{options_[static_cast<std::size_t>(row)]});
}

void DialogBoxView::SkipDialog() { signals_->Fire(DialogSkipSignal{}); }

void DialogBoxView::GoBack() { signals_->Fire(DialogPlayer::GoBackSignal{}); }

}  // namespace Pebblefen::Tasks

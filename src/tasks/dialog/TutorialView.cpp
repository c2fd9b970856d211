/*
 * Shows the dialog box from the step signals on the bus and sends the player's clicks back as
 * signals. UpdateStep copies a step into the view's fields, Render turns those fields into scene
 * objects, and Update moves the slide and renders again. Construct has to run first, since it
 * subscribes, wires the buttons and notes the panel's resting place. A step that ends the dialog
 * starts a slide-out, and its callback waits in pendingComplete_ until FinishClose runs it;
 * closing_, reopened_ and closeAt_ carry the state of that wait.
 */
#include "tasks/dialog/TutorialView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "data/GameData.h"
#include "data/NpcData.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/SpriteLibrary.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "tasks/SpriteAddress.h"
#include "tasks/dialog/DialogPlayer.h"
#include "ui/ScrollText.h"

namespace Pebblefen::Tasks {

// Injected by DialogBoxes when the interface's container starts, so a scene holding it without
// the tasks installed still loads.
PF_COMPONENT(TutorialView, "TutorialView");

namespace {

// Passes a null object on as null, so the result of Find can be handed in unchecked.
template <class T>
T* ComponentAt(Engine::GameObject* object) {
    return object ? object->GetComponent<T>() : nullptr;
}

// The frame of a sprite name: "DialogPortraits/Diveva_Base" is "Diveva_Base".
std::string FrameName(const std::string& sprite) {
    const auto slash = sprite.rfind('/');
    return slash == std::string::npos ? sprite : sprite.substr(slash + 1);
}

// Searches the direct children only, by frame name. A null rig or an empty sprite gives null,
// which MakeLayer takes as "no offset".
const Engine::GameObject* ChildNamed(const Engine::GameObject* rig, const std::string& sprite) {
    if (!rig || sprite.empty()) return nullptr;
    const std::string frame = FrameName(sprite);
    for (const auto& child : rig->Children())
        if (child->Name() == frame) return child.get();
    return nullptr;
}

// The portrait sprite of a costume library (its "Portrait" picture).
std::string CostumePortrait(const std::string& library) { return "DialogPortraits/Costume_" + library; }

// How far the panel travels when it slides in or out, beyond its own height.
constexpr float kSlideExtra = 260.f;

}  // namespace

Engine::GameObject* TutorialView::Find(const char* path) const { return Owner() ? Owner()->Find(path) : nullptr; }

// A missing object or button is passed over silently, so a box laid out without one of them still
// works.
void TutorialView::Listen(const char* path, std::function<void()> onClick) {
    if (auto* button = ComponentAt<Engine::Button>(Find(path)))
        button->onClick.AddListener(std::move(onClick), Lifetime());
}

void TutorialView::Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::GameData> gameData,
                             Di::Optional<Data::CostumeData> costumes, Di::Optional<Engine::UiSystem> ui) {
    signals_ = std::move(signals);
    gameData_ = std::move(gameData);
    costumes_ = std::move(costumes);
    ui_ = std::move(ui);
    subscription_ =
        signals_->Subscribe<DialogStepSignal>([this](const DialogStepSignal& step) { UpdateStep(step); }, *this);
    if (auto* label = Find("Box/Panel/Text")) scrollText_ = label->GetComponentShared<Ui::ScrollText>();
    if (scrollText_) {
        // The label may outlive the box while the scene goes: it calls back only while the box
        // exists.
        std::weak_ptr<int> alive = alive_;
        scrollText_->OnTextComplete = [this, alive] {
            if (!alive.expired()) TextComplete();
        };
    }
    Listen("Box", [this] { AdvanceText(); });
    for (int i = 0; i < ChoiceCount; ++i) {
        const std::string path = "Box/Panel/Choices/Choice" + std::to_string(i);
        // The row number is captured by value, so each button keeps its own index for OnChoice.
        if (auto* button = ComponentAt<Engine::Button>(Find(path.c_str())))
            button->onClick.AddListener([this, i] { OnChoice(i); }, Lifetime());
    }
    Listen("Box/Panel/btnBack", [this] { GoBack(); });
    Listen("Box/Panel/btnSkip", [this] { SkipDialog(); });
    // The rigs only supply the positions MakeLayer reads; they are not meant to be seen
    // themselves.
    if (auto* rigs = Find("Rigs")) rigs->SetActive(false);
    // Must be read before the first Render, which overwrites this very position with the sliding
    // one.
    if (auto* panel = Find("Box/Panel")) restY_ = panel->GetTransform().anchoredPosition.y;
    Render();
}

void TutorialView::OnDestroy() {
    subscription_ = {};
    // This expires the weak pointer held by OnTextComplete, which turns a late call from the label
    // into nothing.
    alive_.reset();
    scrollText_ = {};
}

void TutorialView::UpdateStep(const DialogStepSignal& step) {
    cutsceneMode_ = step.IsCutsceneMode;
    // Choices stay hidden while a line is being typed; TextComplete or a click in AdvanceText
    // brings them back.
    ChoicesVisible = false;
    // A cutscene overrides the step's own layout: no portrait, the box at the top and a fully
    // transparent overlay.
    IsPortraitHidden = step.IsCutsceneMode || !step.IsPortraitsVisible;
    TextBoxAlignment = step.IsCutsceneMode ? DialogBoxAlignment::Top : step.TextBoxAlignment;
    OverlayColor = step.IsCutsceneMode ? Data::RgbaColor{0, 0, 0, 0} : step.OverlayColor;
    SkipEnabled = step.IsSkipEnabled;
    BackEnabled = step.IsBackEnabled;

    if (!step.IsTutorialActive) {
        if (Showing()) {
            // Slide out; the closing step completes once the box is gone.
            // (A slide-out under way that a line interrupted completes now.)
            if (auto earlier = std::exchange(pendingComplete_, nullptr)) earlier();
            closing_ = true;
            reopened_ = false;
            // An absolute game time, compared in Update, so the close does not depend on how far
            // slide_ has come.
            closeAt_ = GetRuntime().GetTime().time + SlideOutSeconds;
            pendingComplete_ = step.OnComplete;
            Render();
            return;
        }
        if (closing_) {
            // Already sliding out: this step completes at once, the first one when the box is gone.
            if (step.OnComplete) step.OnComplete();
            return;
        }
        // The box was neither showing nor sliding out, so there is nothing to wait for and the
        // step completes at once.
        IsTutorialActive = false;
        Render();
        if (step.OnComplete) step.OnComplete();
        return;
    }

    if (!IsTutorialActive) slide_ = 0;  // closed -> open: slide in
    // A line during the slide-out is shown at once; the closing step still completes on time,
    // but no longer closes the box.
    if (closing_) reopened_ = true;
    // Only the options are replaced here; a step without a portrait, or with the character None,
    // keeps the portrait of the line before.
    Options = step.Choices;
    if (step.Portrait && step.Portrait->Character != Data::DialogCharacter::None) SetPortrait(step);
    ActiveTutorialText = step.ActiveTutorialText;
    IsMoreTextAvailable = step.IsMoreTextAvailable;
    IsTutorialActive = true;
    DialogName = step.Name;
    // Shown first: the label wakes with its box, and only then takes the line to type.
    Render();
    if (scrollText_) scrollText_->SetTargetText(ActiveTutorialText);
    // Rendered a second time because the continue mark depends on the label's text, which has just
    // been given a new target.
    Render();
    // An active step completes once its line is handed to the label, not when the typing ends.
    if (step.OnComplete) step.OnComplete();
}

void TutorialView::SetPortrait(const DialogStepSignal& step) {
    const DialogPortrait& p = *step.Portrait;
    IsLeft = p.Alignment == DialogAlignment::Left;
    IsRight = p.Alignment == DialogAlignment::Right;
    const std::string* library = nullptr;
    if (p.Character == Data::DialogCharacter::CafePlayer) {
        currentCostume = step.PlayerCostume;
        library = costumes_ ? costumes_->GetLibrary(currentCostume) : nullptr;
        // A costume needs both a library and a portrait sprite: library "Chef" needs
        // "DialogPortraits/Costume_Chef". Otherwise the default costume takes over, and its sprite
        // is not checked.
        if (!library || !HasSprite(CostumePortrait(*library))) {
            currentCostume = Data::CostumeData::Default;
            library = costumes_ ? costumes_->GetLibrary(currentCostume) : nullptr;
        }
    }
    const Data::PortraitData* portrait = FindPortrait(p.Character, p.Mood);
    // The accessory is named by a mood too, so it can come from another entry than the face does;
    // only that entry's Accessory sprite is used.
    const Data::PortraitData* accessory = FindPortrait(p.Character, p.Accessory);
    // A mood without its own entry still shows the speaker, from the normal entry, without the
    // mood's expression.
    const Data::PortraitData* base = portrait;
    if (!base && p.Mood != Data::DialogMood::Normal) base = FindPortrait(p.Character, Data::DialogMood::Normal);

    // Cleared before the early return below, or a speaker without any entry would appear with the
    // layers of the previous one.
    TutorialPortrait = {};
    PortraitCostume = {};
    PortraitExpression = {};
    PortraitAccessory = {};
    if (!base) return;  // no portrait at all: the line shows without one
    SetupPortrait(step.Npc, base, accessory, library);
    // Here the normal entry stands in for the mood, and SetupPortrait has just filled in its
    // expression, so that layer is taken out again.
    if (!portrait) PortraitExpression = {};
}

// Turns the exception for a missing entry into null. The set of keys lets each character and mood
// pair be logged once per view, however many lines use it.
const Data::PortraitData* TutorialView::FindPortrait(Data::DialogCharacter character, Data::DialogMood mood) {
    if (!gameData_) return nullptr;
    try {
        return &gameData_->GetPortrait(character, mood);
    } catch (const std::exception& e) {
        const std::string key = Data::ToString(character) + "/" + Data::ToString(mood);
        if (loggedMissing_.insert(key).second)
            Engine::Log::Warning(std::string("[TutorialView] ") + e.what() + "; the line shows without that layer");
        return nullptr;
    }
}

bool TutorialView::HasSprite(const std::string& name) const {
    if (name.empty()) return false;
    if (!ui_) return true;  // nothing to ask: taken as drawn
    return ui_->Sprites().Find(SpriteAddress(name)) != nullptr;
}

TutorialView::Layer TutorialView::MakeLayer(const std::string& sprite, const Engine::GameObject* rig,
                                            const std::string& base) const {
    Layer layer;
    layer.Sprite = sprite;
    if (sprite.empty()) return layer;
    if (ui_) {
        if (auto s = ui_->Sprites().Find(SpriteAddress(sprite))) {
            // Width and Height stay at their defaults when the sprite is not found; RenderPortrait
            // falls back to the frame's size for a layer without a positive size.
            layer.Width = std::trunc(s->Size().x);
            layer.Height = std::trunc(s->Size().y);
        }
    }
    const Engine::GameObject* parent = ChildNamed(rig, base);
    const Engine::GameObject* child = ChildNamed(rig, sprite);
    // An offset needs both the base and this layer in the rig, as two different children;
    // otherwise the layer keeps its default offset.
    if (parent && child && parent != child) {
        const Engine::Vec2 at = child->GetTransform().anchoredPosition - parent->GetTransform().anchoredPosition;
        layer.OffsetX = at.x;
        // Offsets are kept with y pointing down. With the base at (10, 20) and the layer at (14,
        // 50), OffsetX is 4 and OffsetY is -30; RenderPortrait negates y again, which puts the
        // layer 30 units up before scaling.
        layer.OffsetY = -at.y;
    }
    return layer;
}

void TutorialView::SetupPortrait(const Data::NpcData* npc, const Data::PortraitData* portrait,
                                 const Data::PortraitData* accessory, const std::string* library) {
    if (!library && !portrait->IsNpc)
        Engine::Log::Error("SetupPortrait: No outfit data provided.  Is the isNPC flag set correctly?");
    // The entry's own costume is used for an NPC and also when no library was found; only
    // otherwise does the player's costume count.
    const std::string costume = portrait->IsNpc || !library ? portrait->DefaultCostume : CostumePortrait(*library);
    // An empty costume is logged but does not stop the portrait: its layer has no sprite and
    // RenderPortrait hides it.
    if (costume.empty())
        Engine::Log::Error("SetupPortrait: No costume defined for " + Data::ToString(portrait->Character) + " " +
                           Data::ToString(portrait->Mood));

    const Engine::GameObject* rig = nullptr;
    if (npc && !npc->PortraitRigPrefab.empty()) {
        const std::string path = "Rigs/" + npc->PortraitRigPrefab;
        rig = Find(path.c_str());
    }
    // The base gets no rig because the other layers are placed relative to it.
    TutorialPortrait = MakeLayer(portrait->Sprite, nullptr, {});
    PortraitCostume = MakeLayer(costume, rig, portrait->Sprite);
    PortraitExpression = MakeLayer(portrait->Expression, rig, portrait->Sprite);
    PortraitAccessory = MakeLayer(accessory ? accessory->Accessory : std::string(), rig, portrait->Sprite);
}

// Compares lengths only, in bytes. Without a label there is nothing to type, so the line counts as
// shown and a click can still advance the dialog.
bool TutorialView::IsTextShown() const {
    if (!scrollText_) return true;
    return scrollText_->text.size() >= ActiveTutorialText.size();
}

// A click while the line is still being typed only finishes it; the next click fires the advance
// signal.
void TutorialView::AdvanceText() {
    if (!Showing()) return;
    if (IsTextShown()) {
        signals_->Fire(DialogAdvanceSignal{.IsCutsceneMode = cutsceneMode_});
        return;
    }
    if (scrollText_) scrollText_->SkipScroll();
    ChoicesVisible = true;
    Render();
}

void TutorialView::TextComplete() {
    ChoicesVisible = true;
    Render();
}

void TutorialView::OnChoice(int row) {
    // The number of buttons is fixed while the options vary per step, so a row may have no option
    // behind it.
    if (row < 0 || row >= static_cast<int>(Options.size())) return;
    signals_->Fire(DialogChoiceSignal{Options[static_cast<std::size_t>(row)]});
}

void TutorialView::SkipDialog() { signals_->Fire(DialogSkipSignal{}); }

void TutorialView::GoBack() { signals_->Fire(DialogPlayer::GoBackSignal{}); }

void TutorialView::Update() {
    const auto& time = GetRuntime().GetTime();
    // The small tolerance lets a time that rounding left just short of closeAt_ count as reached.
    if (closing_ && time.time + 1e-6 >= closeAt_) FinishClose();
    const double target = Showing() ? 1 : 0;
    // Both directions move at the SlideInSeconds rate. With a deltaTime of a quarter of it, slide_
    // goes 0, 0.25, 0.5, 0.75, 1, and the clamp keeps a long frame from overshooting.
    const double step = time.deltaTime / SlideInSeconds;
    slide_ = target > slide_ ? std::min(target, slide_ + step) : std::max(target, slide_ - step);
    Render();
}

void TutorialView::FinishClose() {
    closing_ = false;
    // The callback is moved out and the closing state reset before it runs, last of all, so a new
    // step it causes finds a settled view and nothing here overwrites what that step sets.
    auto complete = std::move(pendingComplete_);
    pendingComplete_ = nullptr;
    // When a line arrived during the slide-out, the box belongs to that line and stays open.
    if (!reopened_) IsTutorialActive = false;
    reopened_ = false;
    Render();
    if (complete) complete();
}

void TutorialView::RenderPortrait(Engine::GameObject* side, bool shown) {
    if (!side) return;
    side->SetActive(shown);
    if (!shown) return;
    const auto& frame = side->GetTransform().sizeDelta;
    const float baseW = TutorialPortrait.Width > 0 ? TutorialPortrait.Width : frame.x;
    const float baseH = TutorialPortrait.Height > 0 ? TutorialPortrait.Height : frame.y;
    // One factor fits the base into the frame with its proportions kept, and the other layers
    // share it so they stay aligned. A 600 by 1000 base in a 300 by 400 frame gives min(0.5, 0.4)
    // = 0.4 and is drawn 240 by 400. The lower bound of 1 prevents a division by zero.
    const float k = std::min(frame.x / std::max(baseW, 1.f), frame.y / std::max(baseH, 1.f));
    const std::pair<const char*, const Layer*> layers[] = {{"Costume", &PortraitCostume},
                                                           {"Base", &TutorialPortrait},
                                                           {"Expression", &PortraitExpression},
                                                           {"Accessory", &PortraitAccessory}};
    for (const auto& [name, layer] : layers) {
        Engine::GameObject* object = side->Find(name);
        if (!object) continue;
        object->SetActive(!layer->Sprite.empty());
        if (layer->Sprite.empty()) continue;
        if (auto* image = object->GetComponent<Engine::Image>()) image->sprite = SpriteAddress(layer->Sprite);
        auto& t = object->GetTransform();
        t.sizeDelta = {layer->Width > 0 ? layer->Width * k : frame.x, layer->Height > 0 ? layer->Height * k : frame.y};
        t.anchoredPosition = {layer->OffsetX * k, -layer->OffsetY * k};
    }
}

void TutorialView::Render() {
    Engine::GameObject* box = Find("Box");
    if (!box) return;
    // Still active during the slide-out, so that the movement can be seen.
    const bool shown = IsTutorialActive || closing_;
    box->SetActive(shown);
    if (!shown) return;
    if (auto* overlay = box->GetComponent<Engine::Image>()) {
        // The overlay fades along with the slide: at slide_ 0.5 it has half of the step's alpha.
        const float a = static_cast<float>(slide_);
        overlay->color = {OverlayColor.r, OverlayColor.g, OverlayColor.b, OverlayColor.a * a};
    }
    const bool top = TextBoxAlignment == DialogBoxAlignment::Top || TextBoxAlignment == DialogBoxAlignment::TopLeft ||
                     TextBoxAlignment == DialogBoxAlignment::TopRight;
    if (auto* panel = Find("Box/Panel")) {
        auto& t = panel->GetTransform();
        const float height = t.sizeDelta.y;
        // Distance from the resting place, 0 when fully in. With height 240 and slide_ 0.5 it is
        // 0.5 * (240 + 260) = 250; for a restY_ of 40 the panel then stands at -210 at the bottom
        // or at 210 at the top.
        const float away = static_cast<float>(1 - slide_) * (height + kSlideExtra);
        // Anchors and pivot move to the chosen edge together, so the same restY_ with its sign
        // turned gives the mirrored place.
        t.anchorMin.y = t.anchorMax.y = top ? 1.f : 0.f;
        t.pivot.y = top ? 1.f : 0.f;
        t.anchoredPosition.y = top ? -restY_ + away : restY_ - away;
    }
    if (auto* name = ComponentAt<Engine::Text>(Find("Box/Panel/Name"))) name->text = DialogName;
    if (auto* plate = Find("Box/Panel/NamePlate")) plate->SetActive(!DialogName.empty());
    if (auto* nameObject = Find("Box/Panel/Name")) nameObject->SetActive(!DialogName.empty());
    const bool choicesShown = ChoicesVisible && !Options.empty();
    if (auto* more = Find("Box/Panel/Continue")) {
        // The mark invites a click to go on, so it is held back while the line is typed and while
        // choices wait for an answer.
        more->SetActive(Showing() && IsTextShown() && !choicesShown);
        if (auto* glyph = more->GetComponent<Engine::Text>())
            glyph->text = IsMoreTextAvailable ? "\xE2\x96\xBC" : "\xE2\x96\xA0";  // more follows, or the end
    }
    if (auto* back = Find("Box/Panel/btnBack")) back->SetActive(BackEnabled);
    if (auto* skip = Find("Box/Panel/btnSkip")) skip->SetActive(SkipEnabled);
    for (int i = 0; i < ChoiceCount; ++i) {
        const std::string path = "Box/Panel/Choices/Choice" + std::to_string(i);
        Engine::GameObject* choice = Find(path.c_str());
        if (!choice) continue;
        // Rows beyond the step's options are switched off, which also guards the index below.
        const bool visible = ChoicesVisible && i < static_cast<int>(Options.size());
        choice->SetActive(visible);
        if (!visible) continue;
        const DialogOption& option = Options[static_cast<std::size_t>(i)];
        if (auto* label = ComponentAt<Engine::Text>(choice->Find("Label")))
            label->text = (option.IsNew ? "\xE2\x98\x85 " : "") + option.Text;
    }
    // The sprite check keeps both sides hidden when SetPortrait found no entry for the speaker.
    const bool hasPortrait = !IsPortraitHidden && !TutorialPortrait.Sprite.empty();
    RenderPortrait(Find("Box/Panel/CharacterLeft"), hasPortrait && IsLeft);
    RenderPortrait(Find("Box/Panel/CharacterRight"), hasPortrait && IsRight);
}

}  // namespace Pebblefen::Tasks

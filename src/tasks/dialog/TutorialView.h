#pragma once
// The dialog box of the user-interface scene: it shows every dialog line, word by word, with the
// speaker's layered portrait (base face, costume, expression, accessory) on the left or the right,
// the name, the choices once the line has fully appeared, and the skip, back and more-text
// controls. It keeps no game state: each DialogStepSignal is drawn as it comes, and taps go back
// to the dialog player as signals.
//
//   step (open)    -> the box slides in; the line types itself out
//   tap            -> during the reveal: the whole line at once and the choices; after it: go on
//   step (closed)  -> the box slides out; 0.6 s later the step's OnComplete runs
//
// Template ("Templates/DialogBox"): "Box" (the overlay, with a Button: a tap goes on),
// "Box/Panel" (the frame that slides) with "Name", "Text" (a ScrollText), "More", "Continue",
// "Choices/Choice0".."Choice3" (Buttons with a "Label"), "btnBack", "btnSkip"; "Box/Panel/CharacterLeft"
// and "Box/Panel/CharacterRight", each with the layer images "Base", "Costume", "Expression" and
// "Accessory"; "Rigs" (inactive): the portrait rigs by name, whose children, named like the
// frames of the layer sprites, stand where each layer belongs relative to the base.
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "tasks/dialog/DialogSignals.h"

namespace Di {
class SignalBus;
}
namespace Engine {
class GameObject;
class UiSystem;
}  // namespace Engine
namespace Pebblefen::Data {
class GameData;
struct CostumeData;
struct PortraitData;
}  // namespace Pebblefen::Data
namespace Pebblefen::Ui {
class ScrollText;
}

namespace Pebblefen::Tasks {

class TutorialView : public Engine::Component {
public:
    static constexpr int ChoiceCount = 4;
    static constexpr double SlideOutSeconds = 0.6;
    static constexpr double SlideInSeconds = 0.25;

    // One portrait layer as laid out: its sprite, its size in the base's pixels, and its offset
    // from the base's centre (OffsetY grows downward, as on screen).
    struct Layer {
        std::string Sprite;
        float Width = 0, Height = 0;
        float OffsetX = 0, OffsetY = 0;
        bool operator==(const Layer&) const = default;
    };

    // The bound state of the box.
    bool IsTutorialActive = false;
    std::string ActiveTutorialText;
    bool IsMoreTextAvailable = false;
    std::string DialogName;
    bool ChoicesVisible = false;
    std::vector<DialogOption> Options;
    bool SkipEnabled = false, BackEnabled = false;
    bool IsPortraitHidden = false;
    bool IsLeft = true, IsRight = false;
    DialogBoxAlignment TextBoxAlignment = DialogBoxAlignment::Bottom;
    Data::RgbaColor OverlayColor{0, 0, 0, 0};
    Layer TutorialPortrait, PortraitCostume, PortraitExpression, PortraitAccessory;
    std::string currentCostume = "Default";

    void Construct(std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Data::GameData> gameData,
                   Di::Optional<Data::CostumeData> costumes, Di::Optional<Engine::UiSystem> ui);
    void OnDestroy() override;

    void UpdateStep(const DialogStepSignal& step);
    // A tap on the box: completes the reveal under way, or asks the dialog to go on.
    void AdvanceText();
    void OnChoice(int row);
    void SkipDialog();
    void GoBack();
    void TextComplete();

    bool IsOpen() const { return IsTutorialActive; }
    // Whether the line has fully appeared.
    bool IsTextShown() const;
    // The choices of the current step (shown once the line has fully appeared).
    const std::vector<DialogOption>& Choices() const { return Options; }

protected:
    void Update() override;

private:
    Engine::GameObject* Find(const char* path) const;
    void Listen(const char* path, std::function<void()> onClick);
    void SetPortrait(const DialogStepSignal& step);
    void SetupPortrait(const Data::NpcData* npc, const Data::PortraitData* portrait,
                       const Data::PortraitData* accessory, const std::string* library);
    Layer MakeLayer(const std::string& sprite, const Engine::GameObject* rig, const std::string& base) const;
    // The portrait entry, or null with one log line per speaker and mood.
    const Data::PortraitData* FindPortrait(Data::DialogCharacter character, Data::DialogMood mood);
    bool HasSprite(const std::string& name) const;
    void Render();
    void RenderPortrait(Engine::GameObject* side, bool shown);
    void FinishClose();
    // Shown and answering taps (not sliding out for good).
    bool Showing() const { return IsTutorialActive && (!closing_ || reopened_); }

    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Data::GameData> gameData_;
    Di::Optional<Data::CostumeData> costumes_;
    Di::Optional<Engine::UiSystem> ui_;
    Di::Subscription subscription_;
    Engine::Ref<Ui::ScrollText> scrollText_;
    bool cutsceneMode_ = false;
    std::set<std::string> loggedMissing_;
    // The slide: 0 hidden below (or above) the screen, 1 in place.
    double slide_ = 0;
    float restY_ = 190;  // the panel's distance from its screen edge once in place
    bool closing_ = false;
    bool reopened_ = false;  // a line came during the slide-out: the box stays
    double closeAt_ = 0;
    std::function<void()> pendingComplete_;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Tasks

#pragma once
// A character that talks when tapped: it registers itself by who it is, plays its knot (or the
// running adventure's open dialog step for it) on a tap, and lets its speech bubble go while no
// dialog runs. A tap lands on the character's picture (its renderer takes pointer hits below
// every canvas, so a tap on the interface never reaches it) and is ignored while any dialog
// plays, while its bubble is hidden, or when there is nothing to play.
//
//   - {type: NpcDialog, NpcId: DivevaPc, DialogId: DivevaChat, SpeechBubble: Npcs/Diveva/Bubble}
#include <memory>
#include <string>

#include "data/DialogCharacter.h"
#include "platform/di/Deps.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace Di {
class SignalBus;
}
namespace Pebblefen::Framework::Core {
class IntervalTimers;
}

namespace Pebblefen::Tasks {

class DialogPlayer;
class IAdventureDialogs;
class NpcRegistry;
class NpcSpeechBubble;

class NpcDialog final : public Engine::Component, public Engine::IPointerClickHandler {
public:
    // ---- Scene values ----
    Data::DialogCharacter NpcId = Data::DialogCharacter::None;
    std::string NpcIcon;  // sprite address
    bool PlayOnAwake = false;
    Engine::Ref<NpcSpeechBubble> SpeechBubble;
    std::string DialogId;  // may be empty

    void Construct(std::shared_ptr<NpcRegistry> registry, std::shared_ptr<DialogPlayer> dialogPlayer,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Framework::Core::IntervalTimers> timers,
                   Di::Optional<IAdventureDialogs> adventure);

    void Start() override;
    void OnDestroy() override;
    void OnPointerClick(Engine::PointerEventData& e) override;

    // Plays the knot at once (the focus lets go of this character first).
    void PlayDialog();
    // The tap's rules; true when the tap started the dialog.
    bool Tap();
    // Whether a tap would start a dialog now, its bubble aside: the story has content at
    // GetDialogId() (its own knot or the adventure's open step for it) and no dialog shows.
    bool HasSomethingToSay() const;
    // The open adventure dialog step's knot for this character, else DialogId.
    std::string GetDialogId() const;
    bool IsPlaying() const;
    bool IsNewDialogAvailable() const { return false; }
    // Every two seconds: a bubble left on while no dialog shows goes off.
    void UpdateSpeechBubble();

private:
    bool HasAdventureDialog() const;

    std::shared_ptr<NpcRegistry> registry_;
    std::shared_ptr<DialogPlayer> dialogPlayer_;
    std::shared_ptr<Di::SignalBus> signals_;
    std::shared_ptr<Framework::Core::IntervalTimers> timers_;
    Di::Optional<IAdventureDialogs> adventure_;
    std::uint64_t tick_ = 0;
    bool registered_ = false;
};

}  // namespace Pebblefen::Tasks

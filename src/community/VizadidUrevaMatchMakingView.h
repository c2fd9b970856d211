#pragma once
// The wait for a duel's opponent: the player's name and portrait beside a searching opponent
// slot; once the request has come back the opponent is revealed (name and portrait) for a
// moment, the window plays its outro, closes and hands over to the match window. A request that
// brought no duel skips the reveal. Tapping outside does not close it; its close button (and the
// back key) leaves it while the request goes on, so a backend that never answers traps nobody.
//
// Template fields: "ViewAnimator" (Animator, optional), "PlayerName", "OpponentName" (Text),
// "PlayerPortrait", "OpponentPortrait" (objects holding an avatar portrait), "OpponentLoading"
// (the objects shown while searching), "CloseButton" (Button), "RevealSeconds" (1.5),
// "OutroSeconds" (0.75).
#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "community/DuelEvent.h"
#include "platform/async/Task.h"
#include "platform/engine/Ref.h"
#include "ui/binding/BindableSignalView.h"

namespace Async {
class Scheduler;
}
namespace Engine {
class Animator;
class Button;
class Text;
}  // namespace Engine

namespace Pebblefen::Ui {
class IAvatarPortraits;
}

namespace Pebblefen::Community {

class VizadidUrevaMatchMakingView : public Ui::BindableSignalView {
public:
    using ViewData = DuelEvent::ViewData;
    static constexpr const char* OutroParam = "Outro";

    void Construct(std::shared_ptr<Ui::BindingContext> ctx,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener, std::shared_ptr<Async::Scheduler> scheduler,
                   Di::Optional<Ui::IAvatarPortraits> portraits = {});

    // The player's shown name: the duel's own name, else "You".
    static std::string PlayerNameOf(const DuelEvent& duel);
    // Draws the avatar in the portrait slot (nothing without a slot or portraits).
    void LoadPortrait(Engine::GameObject* slot, const std::optional<std::string>& userId,
                      const std::optional<Data::AvatarState>& avatar, bool own);
    void OnChanged();
    Async::Task<void> RevealThenOpenMatch(DuelEvent* duel, double seconds);
    void SetLoading(bool on);
    bool IsRevealed() const { return revealed_; }

    Engine::Ref<Engine::Animator> ViewAnimator;
    Engine::Ref<Engine::Text> PlayerName, OpponentName;
    Engine::Ref<Engine::GameObject> PlayerPortrait, OpponentPortrait;
    Engine::Ref<Engine::Button> CloseButton;
    std::vector<Engine::Ref<Engine::GameObject>> OpponentLoading;
    float RevealSeconds = 1.5f;
    float OutroSeconds = 0.75f;

    void Start() override;

protected:
    void SetData(const std::any& data) override;
    void SetupBindings() override {}
    void OnDestroy() override;

private:
    void Unsubscribe();

    std::shared_ptr<Async::Scheduler> scheduler_;
    std::shared_ptr<Ui::IAvatarPortraits> portraits_;
    std::optional<ViewData> viewData_;
    std::uint64_t changed_ = 0;
    bool revealed_ = false;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Community

/*
 * Drives the search window from a duel's change notifications. SetData fills in the player's side,
 * subscribes to the duel and then calls OnChanged directly; OnChanged returns while the duel is
 * still starting, and after that sets revealed_, unsubscribes and starts RevealThenOpenMatch on
 * the scheduler. The handle in changed_ belongs to the duel in viewData_, so the two must change
 * together. The coroutine can outlast the view and watches alive_ to notice it.
 */
#include "community/VizadidUrevaMatchMakingView.h"

#include "platform/async/Scheduler.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/AvatarPortrait.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/IAvatarPortraits.h"

namespace Pebblefen::Community {

using View = VizadidUrevaMatchMakingView;
PF_SIGNAL_VIEW(VizadidUrevaMatchMakingView, "VizadidUrevaMatchMakingView",
               .Field("ViewAnimator", &View::ViewAnimator)
                   .Field("PlayerName", &View::PlayerName)
                   .Field("PlayerPortrait", &View::PlayerPortrait)
                   .Field("OpponentName", &View::OpponentName)
                   .Field("OpponentPortrait", &View::OpponentPortrait)
                   .Field("OpponentLoading", &View::OpponentLoading)
                   .Field("CloseButton", &View::CloseButton)
                   .Field("RevealSeconds", static_cast<float View::*>(&View::RevealSeconds))
                   .Field("OutroSeconds", static_cast<float View::*>(&View::OutroSeconds)));

void VizadidUrevaMatchMakingView::Construct(
    std::shared_ptr<Ui::BindingContext> ctx, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, std::shared_ptr<Engine::Tweener> tweener,
    std::shared_ptr<Async::Scheduler> scheduler, Di::Optional<Ui::IAvatarPortraits> portraits) {
    scheduler_ = std::move(scheduler);
    portraits_ = portraits.Shared();
    Ui::BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                      std::move(signals), std::move(viewPresenter), std::move(tweener));
}

void VizadidUrevaMatchMakingView::Start() {
    if (auto* button = CloseButton.Get()) button->onClick.AddListener([this] { Close(); }, Lifetime());
    Ui::BindableSignalView::Start();
}

std::string VizadidUrevaMatchMakingView::PlayerNameOf(const DuelEvent& duel) {
    auto name = duel.MyUsername();
    return name && !name->empty() ? *name : "You";
}

void VizadidUrevaMatchMakingView::LoadPortrait(Engine::GameObject* slot, const std::optional<std::string>& userId,
                                               const std::optional<Data::AvatarState>& avatar, bool own) {
    if (!slot || !portraits_) return;
    // A missing user id is passed on as an empty string.
    if (auto* portrait = portraits_->Attach(*slot, own)) portrait->LoadAvatar(userId.value_or(""), avatar);
}

void VizadidUrevaMatchMakingView::SetLoading(bool on) {
    for (const auto& ref : OpponentLoading)
        if (auto* object = ref.Get()) object->SetActive(on);
}

void VizadidUrevaMatchMakingView::SetData(const std::any& data) {
    // Must run while viewData_ still holds the old duel, since the handle in changed_ is removed
    // through it; if the data were replaced first, the old duel would keep a callback to this
    // view.
    Unsubscribe();
    const auto* shown = std::any_cast<ViewData>(&data);
    revealed_ = false;
    if (!shown) {
        viewData_.reset();
        return;
    }
    viewData_ = *shown;
    DuelEvent* duel = viewData_->Duel;
    if (!duel) return;
    SetViewClosedOnOverlayClick(false);
    if (auto* text = PlayerName.Get()) text->text = PlayerNameOf(*duel);
    LoadPortrait(PlayerPortrait.Get(), duel->MyUserId(), duel->MyAvatar(), true);
    if (auto* text = OpponentName.Get()) text->text.clear();
    if (auto* portrait = OpponentPortrait.Get()) portrait->SetActive(false);
    SetLoading(true);
    // The handle is stored before OnChanged runs, because OnChanged unsubscribes at once if the
    // request has already finished; the other order would leave a stale subscription behind.
    changed_ = duel->AddOnChanged([this] { OnChanged(); });
    OnChanged();
}

void VizadidUrevaMatchMakingView::OnChanged() {
    if (!viewData_ || !viewData_->Duel || revealed_ || IsDestroyed()) return;
    DuelEvent* duel = viewData_->Duel;
    if (duel->IsStarting()) return;
    // Stays set until the next SetData, so a later notification cannot start a second coroutine.
    revealed_ = true;
    Unsubscribe();
    double wait = 0;
    if (const auto& d = duel->State().Duel) {
        SetLoading(false);
        if (auto* text = OpponentName.Get()) text->text = duel->OpponentName().value_or("");
        if (auto* portrait = OpponentPortrait.Get()) {
            portrait->SetActive(true);
            LoadPortrait(portrait, d->opponent.uid, duel->OpponentAvatar(), false);
        }
        wait = RevealSeconds;
    }
    if (scheduler_)
        scheduler_->Start(RevealThenOpenMatch(duel, wait), Async::Lifetime(alive_), "DuelMatchMaking.Reveal");
}

Async::Task<void> VizadidUrevaMatchMakingView::RevealThenOpenMatch(DuelEvent* duel, double seconds) {
    std::weak_ptr<int> alive = alive_;
    // Cuts the delay to whole milliseconds: 0.7505 s becomes 750 ms, then 0.75 s.
    co_await scheduler_->Delay(static_cast<double>(static_cast<long long>(seconds * 1000.0)) / 1000.0);
    // The local weak pointer is tested first, because once it has expired the view's members must
    // not be read.
    if (alive.expired() || IsDestroyed()) co_return;
    if (auto* animator = ViewAnimator.Get()) animator->SetTrigger(OutroParam);
    co_await scheduler_->Delay(static_cast<double>(static_cast<long long>(OutroSeconds * 1000.0)) / 1000.0);
    if (alive.expired() || IsDestroyed()) co_return;
    Close();
    // duel is a parameter kept in the coroutine frame, so this call reads no member of the view
    // after Close.
    duel->ShowMatchView();
}

// A changed_ of 0 means no subscription, so a repeated call does nothing.
void VizadidUrevaMatchMakingView::Unsubscribe() {
    if (changed_ && viewData_ && viewData_->Duel) viewData_->Duel->RemoveOnChanged(changed_);
    changed_ = 0;
}

void VizadidUrevaMatchMakingView::OnDestroy() {
    Unsubscribe();
    // Expires the weak pointer held by a waiting coroutine, which then ends without playing the
    // outro or opening the match window.
    alive_.reset();
    Ui::BindableSignalView::OnDestroy();
}

}  // namespace Pebblefen::Community

/*
 * Closes two season-pass windows from their buttons, each through its own Close. The end window
 * takes a callback in SetData and overrides Close to run it before the base class closes; the
 * start window ignores its data and uses the inherited Close.
 */
#include "achievements/GlimmercupPassEventEndView.h"

#include "achievements/MilestoneEventSystem.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "rewards/ContentEndView.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Achievements {

using EndView = GlimmercupPassEventEndView;
using StartView = GlimmercupPassEventStartView;

PF_SIGNAL_VIEW(GlimmercupPassEventEndView, "GlimmercupPassEventEndView",
               .Field("CloseButton", static_cast<Engine::Ref<Engine::GameObject> EndView::*>(&EndView::CloseButton))
                   .Field("OkButton", static_cast<Engine::Ref<Engine::GameObject> EndView::*>(&EndView::OkButton)));
PF_SIGNAL_VIEW(GlimmercupPassEventStartView, "GlimmercupPassEventStartView",
               .Field("CloseButton", static_cast<Engine::Ref<Engine::GameObject> StartView::*>(&StartView::CloseButton))
                   .Field("OkButton", static_cast<Engine::Ref<Engine::GameObject> StartView::*>(&StartView::OkButton)));

void EndView::Start() {
    Engine::Ref<EndView> self = SelfRef<EndView>();
    auto close = [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->Close();
    };
    Rewards::ContentEndView::AddClickHandler(CloseButton.Get(), close);
    Rewards::ContentEndView::AddClickHandler(OkButton.Get(), close);
}

void EndView::SetData(const std::any& data) {
    const auto* given = std::any_cast<MilestoneEventSystem::EndViewData>(&data);
    // Data of another type leaves an empty callback, which also drops one kept from an earlier
    // opening.
    onClose_ = given ? given->OnClose : std::function<void()>();
}

void EndView::Close() {
    // The member is emptied before the call, so a second Close, even one made from inside the
    // callback, does not run it again. The explicit reset is needed because a moved-from
    // std::function is left in an unspecified state.
    auto onClose = std::move(onClose_);
    onClose_ = {};
    if (onClose) onClose();
    Ui::SignalView::Close();
}

void StartView::Start() {
    Engine::Ref<StartView> self = SelfRef<StartView>();
    auto close = [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->Close();
    };
    Rewards::ContentEndView::AddClickHandler(CloseButton.Get(), close);
    Rewards::ContentEndView::AddClickHandler(OkButton.Get(), close);
}

}  // namespace Pebblefen::Achievements

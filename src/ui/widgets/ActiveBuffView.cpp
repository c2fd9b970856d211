/*
 * Shows one buff and keeps its remaining time current. SetData fills the row at once, and a looped
 * one-second timer registered in Start calls Tick, which rewrites the text from the stored buff.
 * Both work the time out afresh from the clock, so a late tick causes no drift. Construct has to
 * come before Start, which registers nothing without timers.
 */
#include "ui/widgets/ActiveBuffView.h"

#include <algorithm>
#include <chrono>

#include "core/NumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/tween/Timers.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Ui {

PF_INJECTABLE_COMPONENT(ActiveBuffView, "ActiveBuffView",
                        .Field("TimeRemaining", &ActiveBuffView::TimeRemaining)
                            .Field("Sprite", &ActiveBuffView::Sprite)
                            .Field("IsPassive", &ActiveBuffView::IsPassive));

namespace {
std::string Left(const Data::ItemEffectBuff& buff, const Framework::Core::ITimeProvider& time) {
    const auto now = std::chrono::time_point_cast<std::chrono::milliseconds>(time.Now());
    // A buff that has already run out shows zero, not a negative time.
    const auto left = std::max(buff.TimeRemaining(now), std::chrono::milliseconds::zero());
    return Core::NumberFormatter::FormatDurationShort(std::chrono::duration_cast<Framework::Core::TimeSpan>(left));
}
}  // namespace

void ActiveBuffView::Construct(std::shared_ptr<Engine::Timers> timers,
                               std::shared_ptr<Framework::Core::ITimeProvider> time) {
    timers_ = std::move(timers);
    time_ = std::move(time);
}

void ActiveBuffView::Start() {
    if (!timers_) return;
    // The callback reaches the row through a Ref and does nothing once that yields null.
    Engine::Ref<ActiveBuffView> self = SelfRef<ActiveBuffView>();
    timer_ = timers_->Register(
        1.0,
        [self] {
            if (auto* view = self.Get()) view->Tick();
        },
        {}, /*looped*/ true, /*realTime*/ false, Lifetime());
}

void ActiveBuffView::OnDestroy() {
    if (timers_ && timer_) timers_->Cancel(timer_);
    timer_.reset();
}

void ActiveBuffView::SetData(const Data::ItemEffectBuff& buff) {
    Buff = buff;
    IsPassive = buff.IsPassive;
    // A buff without a sprite leaves the present picture in place.
    if (auto* image = Sprite.Get(); image && !buff.Sprite().empty()) image->sprite = buff.Sprite();
    // The empty text written for a passive buff, or without a clock, also tells Tick to leave the
    // row alone.
    if (auto* text = TimeRemaining.Get()) text->text = IsPassive || !time_ ? std::string() : Left(buff, *time_);
}

void ActiveBuffView::Tick() {
    auto* text = TimeRemaining.Get();
    if (!Buff || !text || text->text.empty() || !time_) return;
    text->text = Left(*Buff, *time_);
}

}  // namespace Pebblefen::Ui

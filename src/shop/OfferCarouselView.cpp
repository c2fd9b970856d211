/*
 * Keeps a current page index and turns it into a normalized scroll position, which Update eases
 * towards frame by frame. Arrows and swipes go through PrevItem and NextItem, which move the index
 * by one within its bounds; Reset sets it to zero. Each of these calls UpdateScrollPos, which
 * refreshes arrows and dots and starts the tween from the present position. Page offsets are
 * measured from the content's children, so these should be laid out before a page change.
 */
#include "shop/OfferCarouselView.h"

#include <algorithm>
#include <cmath>

#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectLayout.h"
#include "platform/ui/ScrollRect.h"

namespace Pebblefen::Shop {

PF_COMPONENT(OfferCarouselView, "OfferCarouselView",
             .Field("ScrollRect", &OfferCarouselView::ScrollRect)
                 .Field("Content", &OfferCarouselView::Content)
                 .Field("PrevButton", &OfferCarouselView::PrevButton)
                 .Field("NextButton", &OfferCarouselView::NextButton)
                 .Field("DotsContainer", &OfferCarouselView::DotsContainer)
                 .Field("DotPrefab", &OfferCarouselView::DotPrefab)
                 .Field("DotActiveImage", &OfferCarouselView::DotActiveImage)
                 .Field("DotInactiveImage", &OfferCarouselView::DotInactiveImage));

namespace {
float Width(const Engine::GameObject& o) {
    auto placement = Engine::PlacementOf(o);
    return placement ? placement->rect.w : 0.0f;
}
}  // namespace

void OfferCarouselView::Awake() {
    // Either arrow may be missing from the template. The ids are kept so that OnDestroy can take
    // off just these listeners.
    if (auto* b = PrevButton.Get()) prevListener_ = b->onClick.AddListener([this] { PrevItem(); }, Lifetime());
    if (auto* b = NextButton.Get()) nextListener_ = b->onClick.AddListener([this] { NextItem(); }, Lifetime());
}

void OfferCarouselView::OnDestroy() {
    if (auto* b = PrevButton.Get()) b->onClick.RemoveListener(prevListener_);
    if (auto* b = NextButton.Get()) b->onClick.RemoveListener(nextListener_);
}

void OfferCarouselView::Reset(int count) {
    currentIndex_ = 0;
    // A negative count is treated as none. OnScrolled is not raised here, so a caller that reacts
    // to it must show the first offer itself.
    itemCount_ = std::max(0, count);
    UpdateScrollPos();
}

void OfferCarouselView::UpdateScrollPos() {
    // With three offers, index 0 shows only the next arrow, index 1 both and index 2 only the
    // previous one.
    const bool paging = itemCount_ >= 2;
    if (auto* b = PrevButton.Get())
        if (auto* o = b->Owner()) o->SetActive(paging && currentIndex_ > 0);
    if (auto* b = NextButton.Get())
        if (auto* o = b->Owner()) o->SetActive(paging && currentIndex_ < itemCount_ - 1);
    UpdateDots();
    auto* scroll = ScrollRect.Get();
    auto* content = Content.Get();
    // Arrows and dots are already up to date at this point, so they stay right even without a
    // scroll rect or any offers.
    if (!scroll || !content || itemCount_ == 0) return;
    const float position = CalculateScrollPosition(currentIndex_);
    auto* viewport = scroll->viewport.Get() ? scroll->viewport.Get() : scroll->Owner();
    // The normalized position runs over the part of the content that doesn't fit. Content 3000
    // wide in a 1000 viewport leaves 2000, so a page offset of 1000 gives a target of 0.5. Content
    // that fits leaves 0, and the target is then 0 without a division.
    const float scrollable = std::max(0.0f, Width(*content) - (viewport ? Width(*viewport) : 0.0f));
    // Starting from the actual position lets a page change in the middle of a tween, or after a
    // drag, go on without a jump.
    from_ = scroll->NormalizedPosition().x;
    target_ = scrollable > 0 ? std::clamp(position / scrollable, 0.0f, 1.0f) : 0.0f;
    elapsed_ = 0;
    tweening_ = true;
}

float OfferCarouselView::CalculateScrollPosition(int index) const {
    auto* content = Content.Get();
    auto* scroll = ScrollRect.Get();
    if (index < 0 || !content) return 0;
    int i = 0;
    for (const auto& child : content->Children()) {
        // Hidden children and those without a rect don't count as pages, so the index matches what
        // the player sees and not the child's place in the list.
        if (!child->ActiveSelf() || !child->GetTransform().isRect) continue;
        if (i++ != index) continue;
        const auto& t = child->GetTransform();
        const float width = Width(*child);
        auto* viewport = scroll ? (scroll->viewport.Get() ? scroll->viewport.Get() : scroll->Owner()) : nullptr;
        const float viewportWidth = viewport ? Width(*viewport) : 0.0f;
        // Takes the page's centre, measured from the content's left edge, less half the viewport.
        // A page 800 wide at x 1000 with pivot 0.5 in a 1000 viewport gives 400 + 1000 - 400 - 500
        // = 500. At x 400 the sum is -100, which becomes 0 because the content can't scroll past
        // its left edge.
        return std::max(0.0f, width * 0.5f + t.anchoredPosition.x - width * t.pivot.x - viewportWidth * 0.5f);
    }
    return 0;
}

void OfferCarouselView::UpdateDots() {
    auto* dots = DotsContainer.Get();
    if (!dots) return;
    // Dots are added when short and never destroyed: going from five offers to three leaves two of
    // them inactive for later use. With no prefab, the dots already in the container have to do.
    while (static_cast<int>(dots->Children().size()) < itemCount_ && !DotPrefab.empty())
        GetRuntime().Scenes().Instantiate(DotPrefab, dots);
    int i = 0;
    for (const auto& dot : dots->Children()) {
        dot->SetActive(i < itemCount_);
        if (auto* image = dot->GetComponent<Engine::Image>())
            image->sprite = i == currentIndex_ ? DotActiveImage : DotInactiveImage;
        ++i;
    }
    dots->SetActive(itemCount_ > 1);
}

void OfferCarouselView::SetScrollPos(float value) {
    if (auto* scroll = ScrollRect.Get()) scroll->SetNormalizedPosition({value, scroll->NormalizedPosition().y});
}

void OfferCarouselView::Update() {
    if (!tweening_) return;
    elapsed_ += static_cast<float>(GetRuntime().GetTime().deltaTime);
    const float t = std::min(1.0f, elapsed_ / ScrollSeconds);
    // The curve is fast at first: at t = 0.1 it gives 1 - 2^-1 = 0.5, half the way. At t = 1 the
    // formula would stop at about 0.999, so the end is set to exactly 1.
    const float eased = t >= 1.0f ? 1.0f : 1.0f - std::pow(2.0f, -10.0f * t);
    SetScrollPos(from_ + (target_ - from_) * eased);
    if (t >= 1.0f) tweening_ = false;
}

void OfferCarouselView::PrevItem() {
    if (currentIndex_ <= 0) return;
    --currentIndex_;
    UpdateScrollPos();
    // Raised once the index has changed but while the strip is still moving, so handlers read the
    // new CurrentIndex and not a finished scroll.
    OnScrolled.Raise("OfferCarouselView.OnScrolled");
}

void OfferCarouselView::NextItem() {
    // With no items the bound is -1, so index 0 returns here too.
    if (currentIndex_ >= itemCount_ - 1) return;
    ++currentIndex_;
    UpdateScrollPos();
    OnScrolled.Raise("OfferCarouselView.OnScrolled");
}

OfferCarouselView::DraggedDirection OfferCarouselView::GetDragDirection(Engine::Vec2 v) {
    // The horizontal part must be strictly larger: (-50, 20) is Left, while (30, -40), (20, 20)
    // and a drag of zero length are None.
    if (std::abs(v.x) > std::abs(v.y)) return v.x > 0 ? DraggedDirection::Right : DraggedDirection::Left;
    return DraggedDirection::None;
}

void OfferCarouselView::OnEndDrag(Engine::PointerEventData& e) {
    const Engine::Vec2 drag{e.position.x - e.pressPosition.x, e.position.y - e.pressPosition.y};
    // A swipe to the right shows the previous offer, one to the left the next.
    switch (GetDragDirection(drag)) {
        case DraggedDirection::Right: PrevItem(); break;
        case DraggedDirection::Left: NextItem(); break;
        case DraggedDirection::None: break;
    }
}

}  // namespace Pebblefen::Shop

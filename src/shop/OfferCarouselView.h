#pragma once
// The offer strip's pager: horizontal paging between the offers of a scroll rect's content with
// previous and next arrows, swipes and dots. It never pages by itself: only arrows, swipes and
// Reset move it. Arrows show only with two offers or more and not at the ends; the dots show only
// with two offers or more, the current one marked. Paging eases the scroll position to the page
// over a second (exponential ease-out) and raises OnScrolled.
//
//   carousel.Reset(offers.size());
//   carousel.OnScrolled.Add([&] { ShowOffer(carousel.CurrentIndex()); });
//
// Template fields: "ScrollRect" (ScrollRect), "Content" (object whose active children are the
// pages), "PrevButton", "NextButton" (Button), "DotsContainer" (object), "DotPrefab" (template
// address of one dot, an Image), "DotActiveImage", "DotInactiveImage" (sprite addresses).
#include <cstdint>
#include <string>

#include "framework/core/EventHandlers.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/ui/PointerEvents.h"

namespace Engine {
class Button;
class GameObject;
class ScrollRect;
}  // namespace Engine

namespace Pebblefen::Shop {

class OfferCarouselView : public Engine::Component, public Engine::IEndDragHandler {
public:
    enum class DraggedDirection { None = 0, Right = 1, Left = 2 };
    static constexpr float ScrollSeconds = 1.0f;

    void Awake() override;
    void OnDestroy() override;
    void Update() override;

    void Reset(int count);
    int CurrentIndex() const { return currentIndex_; }
    int ItemCount() const { return itemCount_; }
    void PrevItem();
    void NextItem();
    void UpdateScrollPos();
    void UpdateDots();
    // The horizontal offset that centres page `index` in the viewport (0 before the first page).
    float CalculateScrollPosition(int index) const;
    void OnEndDrag(Engine::PointerEventData& e) override;
    static DraggedDirection GetDragDirection(Engine::Vec2 dragVector);

    // The scroll position being eased to (0 left .. 1 right).
    float TargetPosition() const { return target_; }

    Framework::Core::EventHandlers<> OnScrolled;

    Engine::Ref<Engine::ScrollRect> ScrollRect;
    Engine::Ref<Engine::GameObject> Content, DotsContainer;
    Engine::Ref<Engine::Button> PrevButton, NextButton;
    std::string DotPrefab, DotActiveImage, DotInactiveImage;

private:
    void SetScrollPos(float value);

    int currentIndex_ = 0;
    int itemCount_ = 0;
    float from_ = 0, target_ = 0, elapsed_ = 0;
    bool tweening_ = false;
    std::uint64_t prevListener_ = 0, nextListener_ = 0;
};

}  // namespace Pebblefen::Shop

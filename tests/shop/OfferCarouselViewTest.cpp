// The offer carousel: its arrows and dots by page, paging by arrows and swipes (a mostly
// vertical swipe does not page), and the eased scroll to the page.
#include <gtest/gtest.h>

#include "SlotTestWorld.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "shop/OfferCarouselView.h"

namespace ShopTest {
namespace {

class Carousel : public testing::Test, public SlotWorld {
protected:
    Carousel() {
        // The strip shows 600 units of a content 1800 wide, so there are three pages and 1200
        // units to scroll. Page1 begins at 600, which is 600 / 1200 = 0.5 of the way. Changing a
        // width here also changes the scroll positions the tests expect.
        auto& strip = runtime.Scenes().InstantiateData(Engine::ParseYaml(R"(
name: Strip
rect: {anchor: [0.5, 0.5], size: [600, 300]}
components:
  - {type: ScrollRect, content: Content, horizontal: true, vertical: false}
  - type: OfferCarouselView
    ScrollRect: .
    Content: Content
    PrevButton: Prev
    NextButton: Next
    DotsContainer: Dots
    DotPrefab: Templates/Views/OfferCarouselDot
    DotActiveImage: Atlas/Ui/Badge
    DotInactiveImage: Atlas/Ui/Panel
children:
  - name: Content
    rect: {anchor: [0, 0.5], pivot: [0, 0.5], size: [1800, 300]}
    children:
      - {name: Page0, rect: {anchor: [0, 0.5], pivot: [0, 0.5], size: [600, 300], pos: [0, 0]}}
      - {name: Page1, rect: {anchor: [0, 0.5], pivot: [0, 0.5], size: [600, 300], pos: [600, 0]}}
      - {name: Page2, rect: {anchor: [0, 0.5], pivot: [0, 0.5], size: [600, 300], pos: [1200, 0]}}
  - {name: Prev, rect: {anchor: [0, 0.5], size: [80, 80]}, components: [{type: Image}, {type: Button}]}
  - {name: Next, rect: {anchor: [1, 0.5], size: [80, 80]}, components: [{type: Image}, {type: Button}]}
  - {name: Dots, rect: {anchor: [0.5, 0], size: [200, 30]}, components: [{type: HorizontalLayoutGroup, spacing: 8}]}
)",
                                                                         "Strip.yaml"),
                                                       scene->Find("Canvas"));
        root = &strip;
        view = strip.GetComponentShared<Shop::OfferCarouselView>();
        scrolled = view->OnScrolled.Add([this] { ++scrolls; });
        runtime.RunFrame(0.02);
    }
    bool Active(const char* path) { return root->Find(path)->ActiveSelf(); }
    // Goes straight to OnEndDrag with a press point and a release point, with no drag events in
    // between. A negative dx is a swipe to the left, which asks for the next page.
    void Swipe(float dx, float dy) {
        Engine::PointerEventData e;
        e.pressPosition = {300, 300};
        e.position = {300 + dx, 300 + dy};
        view->OnEndDrag(e);
    }
    std::vector<std::string> DotSprites() {
        std::vector<std::string> out;
        // Dots that are switched off are skipped, so the list holds what a player would see even
        // if spare dots stay in the container.
        for (const auto& dot : root->Find("Dots")->Children())
            if (dot->ActiveSelf()) out.push_back(dot->GetComponent<Engine::Image>()->sprite);
        return out;
    }
    Engine::GameObject* root = nullptr;
    std::shared_ptr<Shop::OfferCarouselView> view;
    std::uint64_t scrolled = 0;
    int scrolls = 0;
};

TEST_F(Carousel, OneOfferShowsNoArrowsAndNoDots) {
    view->Reset(1);
    EXPECT_FALSE(Active("Prev"));
    EXPECT_FALSE(Active("Next"));
    EXPECT_FALSE(Active("Dots"));
    // The same swipe pages forward when there are three offers. Here it must neither move the
    // index nor raise OnScrolled.
    Swipe(-200, 0);
    EXPECT_EQ(view->CurrentIndex(), 0);
    EXPECT_EQ(scrolls, 0);
}

TEST_F(Carousel, ArrowsAndDotsFollowThePageAndTheEndsDoNotPage) {
    view->Reset(3);
    EXPECT_FALSE(Active("Prev"));
    EXPECT_TRUE(Active("Next"));
    EXPECT_EQ(DotSprites(), (std::vector<std::string>{"Atlas/Ui/Badge", "Atlas/Ui/Panel", "Atlas/Ui/Panel"}));
    // The arrow goes from page 0 to 1 and the swipe below from 1 to 2, each raising OnScrolled
    // once, hence two scrolls.
    root->Find("Next")->GetComponent<Engine::Button>()->onClick.Invoke();
    Swipe(-200, 10);  // leftwards: the next offer
    EXPECT_EQ(view->CurrentIndex(), 2);
    EXPECT_EQ(scrolls, 2);
    EXPECT_TRUE(Active("Prev"));
    EXPECT_FALSE(Active("Next"));
    EXPECT_EQ(DotSprites(), (std::vector<std::string>{"Atlas/Ui/Panel", "Atlas/Ui/Panel", "Atlas/Ui/Badge"}));
    Swipe(-200, 0);
    EXPECT_EQ(view->CurrentIndex(), 2) << "no page after the last";
    Swipe(200, 0);
    EXPECT_EQ(view->CurrentIndex(), 1);
    // Called while on page 1, so the 0 below shows that Reset goes back to the first page and does
    // not just keep the index.
    view->Reset(3);
    EXPECT_EQ(view->CurrentIndex(), 0);
}

TEST_F(Carousel, AMostlyVerticalSwipeDoesNotPage) {
    view->Reset(3);
    Swipe(-100, 150);
    // A near tie: 91 down against 90 across still counts as vertical. The signs differ, so the
    // sizes of the two moves must be compared, not their signed values.
    Swipe(90, -91);
    EXPECT_EQ(view->CurrentIndex(), 0);
    EXPECT_EQ(scrolls, 0);
    EXPECT_EQ(Shop::OfferCarouselView::GetDragDirection({0, 0}), Shop::OfferCarouselView::DraggedDirection::None);
}

TEST_F(Carousel, APageEasesTheScrollToItsPositionOverASecond) {
    view->Reset(3);
    view->NextItem();
    // Page 1 of 3 lies at 1 / (3 - 1) = 0.5 of the scroll range.
    EXPECT_FLOAT_EQ(view->TargetPosition(), 0.5f) << "the middle page of three";
    auto* scroll = root->GetComponent<Engine::ScrollRect>();
    runtime.RunFrame(0.1);
    // After a tenth of a second the scroll must lie strictly between start and target, which rules
    // out both a jump and a scroll that has not begun.
    const float early = scroll->NormalizedPosition().x;
    EXPECT_GT(early, 0.0f);
    EXPECT_LT(early, 0.5f);
    // Twelve more frames make 1.3 seconds in all, past the one-second ease, so the scroll must
    // have settled.
    for (int i = 0; i < 12; ++i) runtime.RunFrame(0.1);
    EXPECT_NEAR(scroll->NormalizedPosition().x, 0.5f, 1e-3);
}

}  // namespace
}  // namespace ShopTest

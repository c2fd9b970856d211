// The event windows' information pictures, shown through the tutorial's show-screen action by
// the interface's info-screen service: made on the canvas over everything, closed by a tap, and a
// picture that cannot be made is logged while the next one still shows.
#include <gtest/gtest.h>

#include "ActionWorld.h"
#include "platform/base/LogLevel.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerEvents.h"
#include "support/LogCapture.h"
#include "tutorial/engine/TutorialInfoScreens.h"
#include "tutorial/pointers/TutorialScreen.h"

namespace {

using namespace Pebblefen;

TEST(TutorialInfoScreens, AnInfoButtonsPictureShowsOnTheCanvasAndATapClosesIt) {
    TutorialTest::ActionWorld w(false);  // outside any tutorial: the runner has stored nothing
    auto screens = Tutorial::TutorialInfoScreens::Create(w.game);
    screens->ShowScreen("Screens/Welcome", 2);
    w.Frame();
    auto shown = w.Screens();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->Parent(), &w.Canvas());
    auto* canvas = shown[0]->GetComponent<Engine::Canvas>();
    ASSERT_TRUE(canvas);
    EXPECT_TRUE(canvas->overrideSorting);
    EXPECT_EQ(canvas->sortingLayerName, "Top");
    EXPECT_EQ(canvas->sortingOrder, 2);
    auto* panel = shown[0]->GetComponent<Tutorial::TutorialScreen>();
    ASSERT_TRUE(panel);
    Engine::PointerEventData tap;
    panel->OnPointerClick(tap);
    w.Frame();
    EXPECT_TRUE(w.Screens().empty());
}

TEST(TutorialInfoScreens, APictureThatCannotBeMadeIsLoggedAndTheNextStillShows) {
    TutorialTest::ActionWorld w(false);
    auto screens = Tutorial::TutorialInfoScreens::Create(w.game);
    TestSupport::LogCapture log;
    for (const char* address : {"Screens/Broken", "Screens/NoSuchScreen"}) {
        screens->ShowScreen(address, 2);
        w.Frame();
        EXPECT_TRUE(w.Screens().empty()) << address;
    }
    auto errors = log.Messages(Engine::LogLevel::Error);
    ASSERT_EQ(errors.size(), 2u);
    EXPECT_NE(errors[0].find("[InfoScreens] Screens/Broken cannot be shown"), std::string::npos) << errors[0];
    EXPECT_NE(errors[1].find("[InfoScreens] Screens/NoSuchScreen cannot be shown"), std::string::npos) << errors[1];
    screens->ShowScreen("Screens/Welcome", 3);
    w.Frame();
    ASSERT_EQ(w.Screens().size(), 1u);
    EXPECT_EQ(w.Screens()[0]->GetComponent<Engine::Canvas>()->sortingOrder, 3);
}

}  // namespace

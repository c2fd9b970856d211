#pragma once
// The developer hooks of the views, as the tables the developer panel takes: each row names a
// public operation of the view and calls it. The research window's: its preview values at the
// panel's start, the progress animation of 10 points for "00_Item1", and its two visual states.
// The dialog box's: a preview line stepped to the next speaker, costume or mood, each starting
// again after the last. The rolling offer popup's: its layout preview. The friends hub's: its
// preview rows at the panel's start, dated from the game clock.
#include <memory>
#include <string>
#include <vector>

#include "debug/testing/UIDebugPanel.h"

namespace Async {
class Scheduler;
}
namespace Pebblefen::Framework::Core {
class ITimeProvider;
}
namespace Pebblefen::Shop {
class RollingOffersView;
}
namespace Pebblefen::Social {
class SocialFeedView;
}
namespace Pebblefen::Tasks {
class TutorialView;
}
namespace Pebblefen::World {
class ResearchView;
}

namespace Pebblefen::Debug {

class DebugViewHooks {
public:
    // Rows "DebugInit" (start-up), "SpawnParticle", "StateHidden", "StateDefault". The animation
    // runs on `scheduler` for as long as the view lives; without one its row does nothing.
    static std::vector<DebugHook> ForResearchView(World::ResearchView& view,
                                                  std::shared_ptr<Async::Scheduler> scheduler);
    // Rows "NextCharacter", "NextCostume", "NextMood" over the game's speakers and moods and the
    // `costumes` given (the default costume when none).
    static std::vector<DebugHook> ForTutorialView(Tasks::TutorialView& view, std::vector<std::string> costumes);
    // Row "AddItems": the title "Stuff" and three sample packs.
    static std::vector<DebugHook> ForRollingOffersView(Shop::RollingOffersView& view);
    // Row "PopulatePreviewData" (start-up): the sample rows dated before `time`'s now.
    static std::vector<DebugHook> ForSocialFeedView(Social::SocialFeedView& view,
                                                    std::shared_ptr<Framework::Core::ITimeProvider> time);
};

}  // namespace Pebblefen::Debug

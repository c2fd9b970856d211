#pragma once
// A local entry in the social feed, written by "TutorialId" under the given name (avatar 14 on
// background 3) at the time provider's current time. Adding it again under the same id changes
// nothing, so a step that runs again after a restart does no harm. Without a social feed in the
// game it logs and does nothing.
#include <memory>
#include <string>

#include "tutorial/engine/TutorialAction.h"

namespace Pebblefen::Framework::Core {
class ITimeProvider;
}

namespace Pebblefen::Tutorial {

class ISocialFeedEntries;

class SocialFeedEntryAction final : public TutorialAction {
public:
    static constexpr const char* AuthorId = "TutorialId";
    static constexpr int AvatarId = 14;
    static constexpr int AvatarBackgroundId = 3;

    SocialFeedEntryAction(std::string id, std::string name, std::shared_ptr<ISocialFeedEntries> feed,
                          std::shared_ptr<Framework::Core::ITimeProvider> time)
        : id_(std::move(id)), name_(std::move(name)), feed_(std::move(feed)), time_(std::move(time)) {}
    Async::Task<void> Invoke() override;

private:
    std::string id_, name_;
    std::shared_ptr<ISocialFeedEntries> feed_;
    std::shared_ptr<Framework::Core::ITimeProvider> time_;
};

}  // namespace Pebblefen::Tutorial

#pragma once
// Collections: the first time a collection event runs that the player has not been introduced
// to, show the collection's start popup, tell its story (first run only), point at the journal
// button, walk through the two collection screens, give three crystal balls and send the player
// to the board. Runs again for every later event instance, without the story.
#include <memory>

#include "platform/di/Deps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Data {
class CollectionState;
}
namespace Pebblefen::Framework::Data {
template <class T>
class ISaveManager;
}

namespace Pebblefen::Tutorial {

class Actions;
class Find;
class ICollectionsIntro;
class Triggers;

class CollectionsTutorial final : public TutorialDefinition {
public:
    using CollectionRecord = Framework::Data::ISaveManager<Data::CollectionState>;
    using Deps = Di::Deps<Triggers, Find, Actions, ICollectionsIntro, CollectionRecord>;
    CollectionsTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                        std::shared_ptr<Actions> actions, std::shared_ptr<ICollectionsIntro> collections,
                        std::shared_ptr<CollectionRecord> collectionsState);

    bool IsRepeatable() const override { return true; }

    // The collections have started an event whose instance the player has not been introduced to.
    bool IsNewCollectionActive() const;

protected:
    TutorialPhase Build() override;

private:
    std::shared_ptr<Triggers> triggers_;
    std::shared_ptr<Find> find_;
    std::shared_ptr<Actions> actions_;
    std::shared_ptr<ICollectionsIntro> collections_;
    std::shared_ptr<CollectionRecord> collectionsState_;
    bool isIntroViewClosed_ = false;
};

}  // namespace Pebblefen::Tutorial

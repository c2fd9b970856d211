#pragma once
// The sticker book: when its button first shows, point at it, then at a sticker ready to claim,
// until one is claimed, the category changes or the book closes. Offer popups stay held back
// from its first step on; the tutorial does not release them.
#include <memory>

#include "platform/di/Deps.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Tutorial {

class Actions;
class Find;
class Triggers;

class StickerBookTutorial final : public TutorialDefinition {
public:
    using Deps = Di::Deps<Triggers, Find, Actions>;
    StickerBookTutorial(std::shared_ptr<Triggers> triggers, std::shared_ptr<Find> find,
                        std::shared_ptr<Actions> actions);

protected:
    TutorialPhase Build() override;

private:
    std::shared_ptr<Triggers> triggers_;
    std::shared_ptr<Find> find_;
    std::shared_ptr<Actions> actions_;
};

}  // namespace Pebblefen::Tutorial

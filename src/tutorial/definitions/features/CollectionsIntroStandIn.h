#pragma once
// Until the collections run their events, none is introduced: the collections tutorial waits.
#include "platform/di/Deps.h"
#include "tutorial/definitions/features/ICollectionsIntro.h"

namespace Pebblefen::Tutorial {

class CollectionsIntroStandIn final : public ICollectionsIntro {
public:
    using Interfaces = Di::Interfaces<ICollectionsIntro>;
    bool IsIntroduced() const override { return false; }
    StartPopup CurrentStartPopup() const override {
        return {.ViewName = "CollectionsPopupView", .PrefabName = "CollectionsPopupView"};
    }
};

}  // namespace Pebblefen::Tutorial

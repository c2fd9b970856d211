#pragma once
// The game's answer to when pointers may show: the player's level and a waiting level-up (the
// experience tracker), the shared overlay, the board and the dialog player.
#include <memory>

#include "platform/di/Deps.h"
#include "tutorial/pointers/IPointerConditions.h"

namespace Pebblefen::Rewards {
class ExperienceTracker;
}
namespace Pebblefen::Board {
class MergeArea;
}
namespace Pebblefen::Framework::Ui {
class ISharedOverlayView;
}

namespace Pebblefen::Tutorial {

class ITutorialDialogs;

class GamePointerConditions final : public IPointerConditions {
public:
    using Interfaces = Di::Interfaces<IPointerConditions>;
    using Deps = Di::Deps<Di::Optional<Rewards::ExperienceTracker>, Di::Optional<Board::MergeArea>,
                          Di::Optional<Framework::Ui::ISharedOverlayView>, Di::Optional<ITutorialDialogs>>;
    GamePointerConditions(Di::Optional<Rewards::ExperienceTracker> experience, Di::Optional<Board::MergeArea> board,
                          Di::Optional<Framework::Ui::ISharedOverlayView> overlay,
                          Di::Optional<ITutorialDialogs> dialogs);

    bool HoldsForLevelUp() const override;
    bool IsScreenCovered() const override;

private:
    std::shared_ptr<Rewards::ExperienceTracker> experience_;
    std::shared_ptr<Board::MergeArea> board_;
    std::shared_ptr<Framework::Ui::ISharedOverlayView> overlay_;
    std::shared_ptr<ITutorialDialogs> dialogs_;
};

}  // namespace Pebblefen::Tutorial

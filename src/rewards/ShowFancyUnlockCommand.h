#pragma once
// The unlock splash ("Producer Upgrade!", "New Decoration!", a received item), requested from
// anywhere by firing InvokeSignal. For now the splash is a plain popup dialog with the title and
// the text; its hide action runs when the dialog closes.
#include <functional>
#include <memory>
#include <string>

#include "data/RewardData.h"
#include "data/TileType.h"
#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"

namespace Di {
class SignalBus;
}
namespace Tesk::Core::Views {
class IPopupDialogView;
}

namespace Pebblefen::Rewards {

class ShowFancyUnlockCommand {
public:
    struct InvokeSignal {
        std::string Title;
        std::string Description;
        std::string Icon;
        RewardData IconReward;  // the picture when HasIconReward (the item splash)
        bool HasIconReward = false;
        TileType IconTileType = TileType::None;  // else this item's picture, when set
        int IconTileLevel = 0;
        int Priority = 0;
        bool AutoDismiss = false;
        std::function<void()> HideAction;
    };

    using Deps = Di::Deps<Di::SignalBus, Di::Optional<Tesk::Core::Views::IPopupDialogView>>;
    ShowFancyUnlockCommand(std::shared_ptr<Di::SignalBus> signals,
                           Di::Optional<Tesk::Core::Views::IPopupDialogView> dialog = {});

    void Invoke(const InvokeSignal& signal);

private:
    std::shared_ptr<Di::SignalBus> signals_;
    Di::Optional<Tesk::Core::Views::IPopupDialogView> dialog_;
    Di::Subscription subscription_;
};

}  // namespace Pebblefen::Rewards

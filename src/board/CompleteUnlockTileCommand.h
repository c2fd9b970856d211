#pragma once
// Finishes a timed unlock at once: for the price the panel showed ("Rushed Item Unlock"), or
// free when that price has fallen to 0 or below. The gems and the unlocked state are written in
// one commit. With too few gems the gem shop opens and the tile keeps unlocking.
#include <memory>

#include "board/GemTileCommand.h"

namespace Pebblefen::Board {

class CompleteUnlockTileCommand : public GemTileCommand {
public:
    static constexpr const char* Reason = "Rushed Item Unlock";
    struct Signal {
        std::shared_ptr<IMergeTile> SelectedTile;
        int GemCost = 0;
    };

    CompleteUnlockTileCommand(std::shared_ptr<Di::SignalBus> signals,
                              std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                              std::shared_ptr<Later<MergeGrid>> board, std::shared_ptr<Later<MergeInfoPanel>> panel,
                              std::shared_ptr<Framework::Data::ISaveCommits> commits = {});

    using GemTileCommand::Invoke;
    void Invoke(const Signal& signal) { Invoke(signal.SelectedTile, signal.GemCost); }

private:
    // A tile with a producer state (its unlock status).
    bool Takes(IMergeTile& tile) const override;
    void Change(IMergeTile& tile, int gemCost) override;
};

}  // namespace Pebblefen::Board

#pragma once
// Frees a trapped tile for gems ("Clear Item Trap"; a price of 0 is paid through the gem command
// too). The cleared trap is recorded in the board record and written at once, in one commit with
// the gems. The information panel does not offer it yet (the board's slime clean-up frees traps).
#include <memory>

#include "board/GemTileCommand.h"

namespace Pebblefen::Board {

class ClearTrappedTileCommand : public GemTileCommand {
public:
    static constexpr const char* Reason = "Clear Item Trap";
    struct Signal {
        int GemCost = 0;
        std::shared_ptr<IMergeTile> SelectedTile;
    };

    ClearTrappedTileCommand(std::shared_ptr<Di::SignalBus> signals,
                            std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                            std::shared_ptr<Later<MergeGrid>> board, std::shared_ptr<Later<MergeInfoPanel>> panel,
                            std::shared_ptr<Framework::Data::ISaveCommits> commits = {});

    using GemTileCommand::Invoke;
    void Invoke(const Signal& signal) { Invoke(signal.SelectedTile, signal.GemCost); }

private:
    void Change(IMergeTile& tile, int gemCost) override;
};

}  // namespace Pebblefen::Board

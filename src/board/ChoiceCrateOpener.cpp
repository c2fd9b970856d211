/*
 * Runs a choice crate from its opening to the granted item. Open gathers the offer, reports it and
 * fires the signal that shows the popup, with a callback in its record; spending waits for the
 * pick. The callback then begins a save commit, fetches the producer anew and calls Collect, which
 * produces the item, fires the grant and starts the flight. Only if Collect succeeds is the choice
 * reported and onCollected run.
 */
#include "board/ChoiceCrateOpener.h"

#include <exception>
#include <optional>

#include "board/ChoiceBoxView.h"
#include "board/ITaskCardNeeds.h"
#include "core/EventAggregator.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/ProducerData.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "producers/AbstractTileProducer.h"
#include "producers/ChoiceCrateTileSelector.h"
#include "rewards/ITileParticles.h"
#include "rewards/RewardSignalHandler.h"
#include "ui/SignalView.h"

namespace Pebblefen::Board {

// signals_ and analytics_ are called without a test and must be given; the other four may be null,
// and each use of them checks first.
ChoiceCrateOpener::ChoiceCrateOpener(std::shared_ptr<Di::SignalBus> signals,
                                     std::shared_ptr<Core::ISendAnalyticsCommand> analytics,
                                     std::shared_ptr<ITaskCardNeeds> tasks,
                                     std::shared_ptr<Core::EventAggregator> aggregator,
                                     Di::Optional<Framework::Data::ISaveCommits> commits,
                                     Di::Optional<Rewards::ITileParticles> particles)
    : signals_(std::move(signals)),
      analytics_(std::move(analytics)),
      tasks_(tasks),
      aggregator_(aggregator),
      commits_(commits.Shared()),
      particles_(particles.Shared()) {}

bool ChoiceCrateOpener::IsChoiceCrate(const Producer* producer) {
    return producer && producer->Data().ProducerType == Data::ProducerTypeEnum::ChoiceCrate;
}

std::string ChoiceCrateOpener::ToAnalyticsId(const ChoiceBoxOption& option) {
    return Data::ToString(option.Type) + "-" + std::to_string(option.Level);
}

bool ChoiceCrateOpener::Open(Data::TileType type, int level, Producer& producer,
                             std::function<Producer*()> getCollectProducer, std::function<void()> onCollected) {
    // Read before RemainingItems, because the first request makes the roll; read afterwards, a
    // first opening would look like a repeat and ChoiceCrateGenerated would not be sent.
    const bool hadRolled = Producers::ChoiceCrateTileSelector::HasRolled(producer.State());
    const auto items = producer.RemainingItems();
    if (items.empty()) {
        Engine::Log::Error("Choice Crate " + ToString(type) + "(L" + std::to_string(level) + ") has no tiles to offer");
        return false;
    }
    std::vector<ChoiceBoxOption> options;
    int matches = 0;
    std::string ids;
    for (const auto& item : items) {
        ChoiceBoxOption option{item.Type, item.Level, tasks_ && tasks_->HasTask(item.Level, item.Type)};
        // The bool adds 0 or 1: marks true, false, true give OrderMatches "2", while ids grows to
        // the form "X-1,Y-2,Z-1" with no leading comma.
        matches += option.IsNeededForTask;
        ids += (ids.empty() ? "" : ",") + ToAnalyticsId(option);
        options.push_back(option);
    }
    if (!hadRolled) {
        Framework::Core::EventParameters generated{{"Type", Data::ToString(type)},
                                                   {"Level", std::to_string(level)},
                                                   {"Value", ids},
                                                   {"OrderMatches", std::to_string(matches)}};
        analytics_->Invoke(Core::PebblefenEvents::ChoiceCrateGenerated, generated);
    }
    // Sent on each opening that has an offer, not just the first.
    Framework::Core::EventParameters screen{
        {"Type", "ChoiceBoxView"}, {"Reason", Data::ToString(type)}, {"Level", std::to_string(level)}};
    analytics_->Invoke(Core::PebblefenEvents::ScreenView, screen);

    // The callback outlives this call, so it copies type and level and does not keep the producer
    // reference. It also holds this, so the opener must live as long as the popup can call it.
    auto onCollect = [this, type, level, getCollectProducer = std::move(getCollectProducer),
                      onCollected = std::move(onCollected)](const ChoiceBoxOption& option, Engine::Vec2 position) {
        // The supply spent, the item granted and the crate's record: one write.
        std::optional<Framework::Data::ISaveCommits::Scope> commit;
        // Must begin before Collect. The scope lasts until the callback returns, so what
        // onCollected changes falls inside it too; without commits_ the steps run ungrouped.
        if (commits_) commit.emplace(commits_->BeginCommit());
        Producer* live = getCollectProducer ? getCollectProducer() : nullptr;
        if (!live || !Collect(*live, option, position)) return;
        Framework::Core::EventParameters selected{{"Type", Data::ToString(type)},
                                                  {"Level", std::to_string(level)},
                                                  {"Value", ToAnalyticsId(option)},
                                                  {"IsNeededForTask", option.IsNeededForTask ? "True" : "False"}};
        analytics_->Invoke(Core::PebblefenEvents::ChoiceCrateSelected, selected);
        if (onCollected) onCollected();
    };
    signals_->Fire(Ui::SignalView::ShowViewSignal{
        .ViewToShow = Ui::ViewType::Of<ChoiceBoxView>(),
        .Data = ChoiceBoxView::ChoiceBoxViewData{
            .BoxType = type, .BoxLevel = level, .Options = std::move(options), .OnCollect = std::move(onCollect)}});
    // True means the popup was asked for, not that anything was picked.
    return true;
}

bool ChoiceCrateOpener::Collect(Producer& producer, const ChoiceBoxOption& option, Engine::Vec2 fromPosition) {
    std::optional<Producer::Item> produced;
    // A throwing producer becomes a logged false, so the callback stops before reporting a choice,
    // and no grant has been fired.
    try {
        produced = producer.ProduceTile(option.Type, option.Level);
    } catch (const std::exception& e) {
        Engine::Log::Error(std::string("[ChoiceCrateOpener] ") + e.what());
        return false;
    }
    if (!produced) {
        Engine::Log::Error("Choice Crate does not offer " + ToString(option.Type) + "(L" +
                           std::to_string(option.Level) + ")");
        return false;
    }
    if (aggregator_)
        aggregator_->BatchEvent(Core::PebblefenEvents::TileDrop,
                                ToString(produced->Type) + std::to_string(produced->Level), 1, 0, "None");
    // Built from what the producer returned, not from the option asked for.
    Data::RewardData reward;
    reward.Type = Data::RewardType::Tile;
    reward.Value = Data::ToString(produced->Type);
    reward.Level = produced->Level;
    reward.Quantity = 1;
    // Granted now, not when the sprite lands: the item is the crate's supply already spent.
    signals_->Fire(Rewards::RewardSignalHandler::GrantRewardSignal{reward, "ChoiceCrate", "None", "", ""});
    if (particles_) {
        // Where the board's items fly to (the tile granter's corner: 150 px in from the right
        // and the bottom).
        const Engine::Vec2 screen = particles_->ScreenSize();
        // On a 1080 by 1920 screen the target is 930, 1770. The end callback is empty because the
        // grant has already been fired above.
        particles_->FlyToScreen(reward, {}, fromPosition, {screen.x - 150, screen.y - 150}, 2.0f, [] {});
    }
    return true;
}

}  // namespace Pebblefen::Board

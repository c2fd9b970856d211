/*
 * Builds the debug menu's items out of the services that the given container can supply.
 * BuildDebugItemCatalog makes the catalog and its first items, then passes it to AddFeatureItems
 * for the rest. Optional services are looked up while the items are built, and an item that lacks
 * one it depends on is usually left out. The actions are lambdas that hold shared pointers to
 * their services and run later, on a tap. Small switches are shared bools, so a label and an
 * action, or items built in different functions, see the same value.
 */
#include "debug/DebugItemCatalog.h"

#include <any>
#include <chrono>
#include <ctime>
#include <iomanip>
#include <sstream>
#include <stdexcept>

#include "accounts/IDynamicLinkProvider.h"
#include "accounts/INotificationManager.h"
#include "achievements/framework/AchievementSetCache.h"
#include "achievements/framework/AchievementStateUpdater.h"
#include "achievements/framework/AchievementTracker.h"
#include "achievements/framework/IAchievementEventCache.h"
#include "achievements/framework/IAchievementEventEnabled.h"
#include "board/MergeArea.h"
#include "board/MergeGrid.h"
#include "board/PowerMergeSettings.h"
#include "board/ProducerValidator.h"
#include "board/RewardQueueCommand.h"
#include "community/CommunityEvent.h"
#include "community/DuelEvent.h"
#include "community/IEventScoreTarget.h"
#include "community/PvpCommunityEvent.h"
#include "core/AuthDiagnostics.h"
#include "core/ILocalizedTextProvider.h"
#include "core/IServerSettings.h"
#include "core/TextureMemoryUtil.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "data/MergeGridConfig.h"
#include "data/records/CollectionState.h"
#include "data/records/CraftingState.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/ResearchState.h"
#include "data/records/StoreState.h"
#include "data/records/TaskState.h"
#include "debug/DebugSettings.h"
#include "debug/DebugToggleCostume.h"
#include "debug/items/BaseDebugAddMergeCount.h"
#include "debug/items/BaseDebugCollection.h"
#include "debug/items/BaseDebugCosmetic.h"
#include "debug/items/BaseDebugCurrency.h"
#include "debug/items/BaseDebugGoButtonMode.h"
#include "debug/items/BaseDebugOffer.h"
#include "debug/items/BaseDebugRewardTile.h"
#include "debug/items/BaseDebugSpawnEventTile.h"
#include "debug/items/BaseDebugSpawnTile.h"
#include "debug/items/DebugAddDay.h"
#include "debug/items/DebugAutoPowerMerge.h"
#include "debug/items/DebugBoardTiles.h"
#include "debug/items/DebugDuelEvent.h"
#include "debug/items/DebugGrantingItems.h"
#include "debug/items/DebugOrderCustom.h"
#include "debug/items/DebugPasteEmailLink.h"
#include "debug/items/DebugPowerMergeStyle.h"
#include "debug/items/DebugPowerMergeThreshold.h"
#include "debug/items/DebugReports.h"
#include "debug/items/DebugResetData.h"
#include "debug/items/DebugServerSettings.h"
#include "debug/items/DebugSlowAtlasLoads.h"
#include "debug/items/DebugSpawnProducer.h"
#include "debug/items/DebugTimerStats.h"
#include "debug/menu/BootSceneRestart.h"
#include "debug/menu/DebugActionItem.h"
#include "debug/menu/DebugMenuCatalog.h"
#include "debug/tasks/DebugSetTaskState.h"
#include "events/EventSchedule.h"
#include "events/ThriftShopEvent.h"
#include "framework/core/ICoreServerSettings.h"
#include "framework/core/ITimeProvider.h"
#include "framework/core/IntervalTimers.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/IFileIO.h"
#include "orders/ContinuousOrders.h"
#include "orders/cards/GoalCardView.h"
#include "orders/cards/TaskCardView.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/IAuthentication.h"
#include "platform/base/Log.h"
#include "platform/base/RandomSource.h"
#include "platform/di/Container.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/Preferences.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/Scene.h"
#include "platform/engine/SceneManager.h"
#include "platform/tween/Timers.h"
#include "platform/ui/Clipboard.h"
#include "producers/ProducerUpgradeCommands.h"
#include "purchases/ads/AdDebugActions.h"
#include "purchases/framework/PlayerPurchases.h"
#include "purchases/framework/PurchaseData.h"
#include "rewards/CollectionRewardView.h"
#include "rewards/CurrencyTracker.h"
#include "rewards/ExperienceTracker.h"
#include "rewards/ICollectionResolver.h"
#include "rewards/RewardGranter.h"
#include "rewards/RewardLedger.h"
#include "rewards/ShowBuyEnergyViewCommand.h"
#include "rewards/ShowRewardViewCommand.h"
#include "rewards/WelcomeBackGiftView.h"
#include "shop/DisplayShopCommand.h"
#include "shop/OfferSaveData.h"
#include "shop/RequirementProvider.h"
#include "shop/ShopController.h"
#include "social/AvatarPartCatalog.h"
#include "social/IAvatarSprites.h"
#include "social/SocialFeed.h"
#include "social/SocialFeedView.h"
#include "social/SocialProfileProvider.h"
#include "social/TipJar.h"
#include "tasks/ITaskRegistry.h"
#include "tasks/dialog/DialogPlayer.h"
#include "ui/AssetUpdateCheck.h"
#include "ui/AtlasAssetLoader.h"
#include "ui/AtlasLoadSettings.h"
#include "ui/DynamicSpriteManager.h"
#include "ui/FeedController.h"
#include "ui/MessageData.h"
#include "ui/MessageView.h"
#include "world/avatar/FoxController.h"
#include "world/avatar/SwapCostumeCommand.h"
#include "world/merchant/OrderSystemCommands.h"
#include "world/objects/ForagedMergeTileSpawner.h"
#include "world/objects/InteractionPoint.h"
#include "world/research/ResearchCommands.h"
#include "world/research/ResearchProgress.h"
#include "world/research/ResearchView.h"
#include "world/spawners/ItemCacheLocator.h"
#include "world/spawners/ItemCacheSpawner.h"

namespace Pebblefen::Debug {

namespace {

using Data::CurrencyType;
using Data::TileType;
using After = DebugActionItem::After;

// The date and time in the default text form, in universal time or in the device's own zone.
std::string DateTimeText(std::chrono::system_clock::time_point at, bool local = false) {
    // The text shows whole seconds. The _r calls below fill the caller's own tm, where the plain
    // forms would share one static buffer between callers.
    const std::time_t t = std::chrono::system_clock::to_time_t(at);
    std::tm tm{};
    if (local)
        localtime_r(&t, &tm);
    else
        gmtime_r(&t, &tm);
    std::ostringstream out;
    out << std::put_time(&tm, "%m/%d/%Y %H:%M:%S");
    return out.str();
}

// The plain message view with a title and a text.
void ShowMessage(Di::SignalBus& signals, const std::string& title, const std::string& text) {
    // std::any gives its content back only under the exact type stored, so what goes in must be a
    // MessageData and not something that merely converts to one.
    signals.Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Ui::MessageView>(),
                                                .Data = std::any(Ui::MessageData{.Title = title, .Message = text}),
                                                .OverlayClickClosesView = true});
}

// A plain number as the reports print it: "1.99", "0".
std::string PlainNumber(double value) {
    // The stream's default format keeps six significant digits and drops trailing zeros: 12.50
    // prints as 12.5 and 1234567 as 1.23457e+06. It also hides the tail of a float widened to
    // double, so 1.99f still prints as 1.99.
    std::ostringstream out;
    out << value;
    return out.str();
}

// The title is the one thing that varies between sets. DoubleReward asks for two of them, so a tap
// on its item requests 100 energy, 40 coins and 20 gems in total.
Rewards::RewardSet CurrencySet(std::string title) {
    Rewards::RewardSet set;
    set.Reason = "Debug";
    set.Title = std::move(title);
    const std::pair<CurrencyType, const char*> amounts[] = {
        {CurrencyType::Energy, "50"}, {CurrencyType::Coins, "20"}, {CurrencyType::Gems, "10"}};
    for (const auto& [currency, value] : amounts) {
        Data::RewardData reward;
        reward.Type = Data::RewardType::Currency;
        reward.Currency = currency;
        reward.Value = value;
        set.Rewards.push_back(reward);
    }
    return set;
}

// Two reward popups, 5 and 6 seconds of game time after the tap, queued behind each other.
Async::Task<void> DoubleReward(std::shared_ptr<Async::Scheduler> scheduler,
                               std::shared_ptr<Rewards::RewardLedger> ledger) {
    // The services come in by value, so the coroutine's frame holds its own shared pointers across
    // both waits. References to the caller's pointers could be gone by the time it resumes. The
    // second wait starts after the first grant, which puts the popups at 5 and 5 + 1 = 6 seconds.
    co_await scheduler->Delay(5.0);
    ledger->Grant(CurrencySet("Reward 1"), {}, [] { Engine::Log::Info("First reward done"); });
    co_await scheduler->Delay(1.0);
    ledger->Grant(CurrencySet("Reward 2"), {}, [] { Engine::Log::Info("Second reward done"); });
}

// Every global achievement in progress lifted to its target, then the own profile rebuilt (its
// badges) and uploaded.
Async::Task<void> GrantAllBadges(std::shared_ptr<Achievements::AchievementSetCache> sets,
                                 std::shared_ptr<Achievements::AchievementTracker> tracker,
                                 std::shared_ptr<Di::SignalBus> signals,
                                 std::shared_ptr<Social::SocialProfileProvider> profile, std::function<void()> close) {
    using Stat = Achievements::AchievementStateUpdater::Signal::IncrementLongStat;
    for (const auto& achievement : sets->ForContextId("", false)) {
        // The increment signal below carries a long amount, so achievements that count in another
        // kind of stat are passed over: the cast gives null for them.
        const auto* stat = dynamic_cast<const Data::AchievementStatDataLong*>(achievement.get());
        if (!stat) continue;
        std::int64_t current = 0, max = 0;
        // GetProgress needs somewhere to put the two numbers, but the status alone decides here.
        // Unlocked is the state in which an achievement can still progress, so one that is
        // finished or not yet open gets no increment.
        if (tracker->GetProgress(stat->AchievementId, current, max) != Data::AchievementStatus::Unlocked) continue;
        Stat increment;
        increment.Id = stat->StatId;
        // The full target is sent, not the part still missing: at 15 of 20 the signal asks for 20
        // more, not 5. That reaches the target from any starting count of 0 or more. Achievements
        // that share a stat each send their own increment.
        increment.Amount = stat->TargetAmount;
        signals->Fire(increment);
    }
    // The rebuild is awaited after the increments were fired, so that it can take in the new
    // badges. The menu closes once it is done; without a profile service it closes straight away.
    if (profile) co_await profile->Refresh();
    close();
}

// The anonymous account afresh: the sign-out marked as asked for, then a new anonymous sign-in.
Async::Task<void> ResetAnonymousUser(std::shared_ptr<Core::AuthDiagnostics> diagnostics,
                                     std::shared_ptr<Backend::IAuthentication> auth) {
    // The mark has to precede SignOut, so that the diagnostics already know the sign-out is
    // intended when it happens. They are optional; the sign-out and the new sign-in take place
    // without them too.
    if (diagnostics) diagnostics->MarkIntentionalSignOut();
    auth->SignOut();
    co_await auth->SignInAnonymously();
}

// The item kinds of the foraging spots at active interaction points in the island scenes: a
// walk down each root stops at an active interaction point, which adds the kinds of the active
// spawners at or below it.
void CollectForage(const Engine::GameObject& object, std::vector<TileType>& out) {
    if (auto* point = object.GetComponent<World::InteractionPoint>();
        point && point->Enabled() && object.ActiveInHierarchy()) {
        // The search through out keeps each kind once, in the order first met. Since the same
        // vector is handed down the whole walk, this holds across objects, roots and scenes alike.
        for (auto* spawner : object.GetComponentsInChildren<World::ForagedMergeTileSpawner>())
            if (spawner->Enabled() && std::find(out.begin(), out.end(), spawner->Type) == out.end())
                out.push_back(spawner->Type);
        // The component search has already covered everything below this object. Walking on would
        // only meet the same spawners again.
        return;
    }
    // A point that is switched off doesn't end the walk. Its children are still visited, so an
    // active point further down can contribute its spawners.
    for (const auto& child : object.Children()) CollectForage(*child, out);
}

std::vector<TileType> ForageTypes(Engine::SceneManager& scenes) {
    std::vector<TileType> out;
    for (const auto* scene : scenes.LoadedScenes()) {
        const std::string& name = scene->Name();
        // What is left after these names counts as an island scene, so a new scene that is not an
        // island needs its name added here. The list is built on each call and therefore follows
        // the scenes loaded at that moment.
        if (name == "Preloader" || name == "UserInterface" || name == "GameStart" || name == "DontDestroyOnLoad")
            continue;
        // The keep-alive scene is also left out by identity, which holds whatever name it goes by.
        if (scene == &scenes.KeepAliveScene()) continue;
        for (const auto& root : scene->Roots()) CollectForage(*root, out);
    }
    return out;
}

// The items over the features past the board: collections, cosmetics, social, research, the
// world's caches, community events, shops, purchases' lifetime spend, the account.
void AddFeatureItems(DebugMenuCatalog& catalog, Di::Container& c, const std::shared_ptr<DebugMenuCatalog>& all,
                     const std::shared_ptr<bool>& debit) {
    // The name is a template parameter because some items pass fixed text and others a function
    // that makes the label from current state. The helper refers to the catalog by reference and
    // is used only while this function runs. The actions outlive it, so they must capture what
    // they need by value.
    auto action = [&](auto name, std::function<void()> fn, After after = After::Stay) {
        catalog.Add(std::make_shared<DebugActionItem>(std::move(name), std::move(fn), after));
    };
    // The signal bus is demanded, since several items are added without further conditions and
    // fire through it. The lookups after it may come back null and are tested before they are
    // used.
    auto signals = c.Resolve<Di::SignalBus>();
    auto gameData = c.TryResolve<Data::GameData>();
    auto scheduler = c.TryResolve<Async::Scheduler>();
    auto runtime = c.TryResolve<Engine::Runtime>();
    auto ledger = c.TryResolve<Rewards::RewardLedger>();
    auto player = c.TryResolve<Framework::Data::ISaveManager<Data::PlayerState>>();
    auto clock = c.TryResolve<Engine::IClock>();

    // Collections.
    {
        // Without a ledger the grant function stays empty, and an empty std::function tests as
        // false. The check after this block then leaves both collection items out, just as it does
        // for a missing resolver or record.
        DebugCollectionServices collection{
            c.TryResolve<Rewards::ICollectionResolver>(),
            c.TryResolve<Framework::Data::ISaveManager<Data::CollectionState>>(),
            ledger ? std::function<bool(const Rewards::RewardSet&)>([ledger](const Rewards::RewardSet& set) {
                // Shown as the collection shows shards: in the crystal ball.
                return ledger->Grant(set, {}, {}, Rewards::RewardLedger::CrystalBallView);
            })
                   : nullptr};
        if (collection.collections && collection.record && collection.grant) {
            if (gameData) catalog.Add(std::make_shared<DebugCompleteCollectionSet>(gameData, all, collection));
            catalog.Add(std::make_shared<DebugRewardMissingCollectionShards>(collection));
        }
    }
    // Cosmetics.
    if (auto definitions = c.TryResolve<Data::IDataLoader>(); definitions && player && clock) {
        // The services get a pointer to the cosmetics data that shares ownership of the loader
        // itself. The data is not copied, and the loader stays alive for as long as an item holds
        // the pointer. Without a loader the pointer is null and the items are added all the same.
        auto loader = c.TryResolve<Data::DataLoader>();
        DebugCosmeticServices cosmetics{
            player,
            definitions,
            loader ? std::shared_ptr<const Data::CosmeticsData>(loader, &loader->CosmeticsData()) : nullptr,
            clock,
            c.TryResolve<Social::AvatarPartCatalog>(),
            c.TryResolve<Social::IAvatarSprites>()};
        catalog.Add(std::make_shared<DebugGrantAllCosmetics>(cosmetics));
        catalog.Add(std::make_shared<DebugEntitlementReset>(cosmetics));
        if (gameData) catalog.Add(std::make_shared<DebugGrantCosmetic>(gameData, all, cosmetics));
    }
    // Social.
    {
        auto sets = c.TryResolve<Achievements::AchievementSetCache>();
        auto tracker = c.TryResolve<Achievements::AchievementTracker>();
        if (sets && tracker && scheduler) {
            auto profile = c.TryResolve<Social::SocialProfileProvider>();
            // Made without an action at first, because the action needs a pointer to the finished
            // item. That pointer is weak: the item owns its action, so a shared one would make the
            // item own itself and keep it from being freed.
            auto item = std::make_shared<DebugActionItem>("Grant All Badges", nullptr);
            std::weak_ptr<DebugActionItem> weak = item;
            item->SetAction([=] {
                scheduler->Start(GrantAllBadges(sets, tracker, signals, profile,
                                                [weak] {
                                                    // The coroutine can end after the menu has gone. The
                                                    // lock then fails and there is nothing left to
                                                    // close.
                                                    if (auto self = weak.lock()) self->Close();
                                                }),
                                 {}, "DebugGrantAllBadges");
            });
            catalog.Add(item);
            // Daily and weekly quests are refreshed by separate calls, each with the limit the set
            // cache holds for that period. The limits are read at the tap, not when the menu is
            // built.
            action("Refresh Quests", [sets, tracker] {
                tracker->DebugRefreshAchievements(Data::AchievementRefresh::Daily, sets->DailyRefreshLimit());
                tracker->DebugRefreshAchievements(Data::AchievementRefresh::Weekly, sets->WeeklyRefreshLimit());
            });
        }
    }
    if (player)
        action(
            "Friend Pool",
            [player, signals] {
                // The feed is filled at the tap, so it shows the friend pool as it stands then and
                // doesn't follow later changes. A friend without a user name is listed with an
                // empty one. std::any takes a copy, which lets the local data go out of scope.
                Social::SocialFeed::SocialFeedData data;
                for (const auto& [id, user] : player->Data().FriendPool)
                    data.FeedItems.push_back(
                        Social::SocialFeed::SocialFeedItemView{.AuthorId = id,
                                                               .FromName = user.Username.value_or(""),
                                                               .Avatar = user.Avatar,
                                                               .IsReward = false,
                                                               .Timestamp = user.Updated});
                signals->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Social::SocialFeedView>(),
                                                             .Data = std::any(data)});
            },
            After::Hide);
    if (auto tipJar = c.TryResolve<Social::TipJar>()) action("Refresh Tip Jar", [tipJar] { tipJar->Refresh(); });

    // The board fills from the cards on the strip.
    {
        auto board = c.TryResolve<Board::MergeGrid>();
        auto queue = c.TryResolve<Board::RewardQueueCommand>();
        auto definitions = c.TryResolve<Data::IDataLoader>();
        auto wallet = c.TryResolve<Rewards::CurrencyTracker>();
        auto tasks = c.TryResolve<Tasks::ITaskRegistry>();
        if (board && queue && definitions && wallet && tasks && player && gameData) {
            // Not part of the condition above, so the item set is built without it as well. The
            // callback then does nothing when energy runs short. The grids, crafting, store and
            // text services are handed on in the same way and may be null.
            auto buyEnergy = c.TryResolve<Rewards::ShowBuyEnergyViewCommand>();
            // Designated initializers must stand in the order in which the struct declares its
            // members, so a new service goes in at its declared place. The debit callback reads
            // the shared switch when called: flipping the menu's toggle takes effect without
            // rebuilding these items.
            DebugGrantingServices granting{
                .board = board,
                .queue = queue,
                .boardCount = [board](Data::TileType type, int level) { return board->GetAvailableCount(type, level); },
                .grids = c.TryResolve<Framework::Data::ISaveManager<Data::MergeGridState>>(),
                .player = player,
                .crafting = c.TryResolve<Framework::Data::ISaveManager<Data::CraftingState>>(),
                .store = c.TryResolve<Framework::Data::ISaveManager<Data::StoreState>>(),
                .definitions = definitions,
                .gameData = gameData,
                .wallet = wallet,
                .showBuyEnergy =
                    [buyEnergy] {
                        if (buyEnergy) buyEnergy->Invoke();
                    },
                .texts = c.TryResolve<Core::ILocalizedTextProvider>(),
                .tasks = tasks,
                .forageTypes = [runtime] { return runtime ? ForageTypes(runtime->Scenes()) : std::vector<TileType>{}; },
                .debitEnergy = [debit] { return *debit; }};
            // Three items take the same bundle of services. Its callbacks share what they
            // captured, so the energy switch and the board are common to them all.
            catalog.Add(std::make_shared<DebugTaskItems>(granting));
            catalog.Add(std::make_shared<DebugCraftingItems>(granting));
            catalog.Add(std::make_shared<DebugOrderItems>(granting));
        }
    }

    // Shrine boards and producers.
    if (auto board = c.TryResolve<Board::MergeGrid>()) {
        if (auto definitions = c.TryResolve<Data::IDataLoader>(); definitions && gameData)
            catalog.Add(std::make_shared<DebugSpawnProducer>(gameData, all, definitions, board));
        if (runtime) {
            // The shrine's goal as its goal card shows it; none without one.
            auto goal = [runtime]() -> std::shared_ptr<const std::vector<Data::TaskRequirement>> {
                // The first card whose active task has requirements decides. The list is returned
                // as a shared pointer, so it stays valid while tiles are being created, even if
                // the card moves on to another task meanwhile.
                for (auto* card : runtime->Scenes().FindObjectsOfType<Orders::GoalCardView>(true))
                    if (card->ActiveTask() && card->ActiveTask()->Requirements) return card->ActiveTask()->Requirements;
                return nullptr;
            };
            auto gridGoal = std::make_shared<DebugActionItem>("Give Grid Goal", nullptr);
            catalog.Add(gridGoal);
            // Weak for the same reason as in the badge item: the action is stored inside the item
            // it wants to hide.
            std::weak_ptr<DebugActionItem> weakGoal = gridGoal;
            gridGoal->SetAction([board, goal, weakGoal] {
                const auto* config = board->ActiveGridConfig();
                const auto requirements = goal();
                // The checks run at the tap, as the open board can change after the menu was
                // built. Without an active grid, on a board that is no shrine, or with no goal
                // found, nothing is created and the menu stays visible.
                if (!config || !config->IsShrine || !requirements) return;
                // One tile per tile requirement, whatever quantity it asks for. A goal of three
                // tiles of one kind and two of another gives two tiles here, where "Complete
                // Shrine" would make five. Requirements that are not tiles are skipped.
                for (const auto& requirement : *requirements)
                    if (requirement.IsTile()) CreateSingleTile(*board, requirement.type, requirement.level);
                if (auto self = weakGoal.lock()) self->Hide();
            });
            action("Complete Shrine", [board, goal] {
                const auto requirements = goal();
                if (!requirements) return;
                for (const auto& requirement : *requirements) {
                    if (!requirement.IsTile()) continue;
                    for (int n = 0; n < requirement.qtyNeeded; ++n) {
                        // Asked before each tile, because every tile made can be the one that
                        // fills the board. Those placed so far stay. With four free cells and
                        // needs of three and two, three and then one are made, and the run ends
                        // there instead of trying the next requirement.
                        if (board->IsFull()) {
                            Engine::Log::Info("Grid full");
                            return;
                        }
                        CreateSingleTile(*board, requirement.type, requirement.level);
                    }
                }
            });
        }
    }
    // A community event's reward flying from its strip button (or the card strip's top).
    if (runtime) {
        // The lists are fixed when the menu is built, but whether a target is active is asked at
        // the tap. At least one granter is needed for the item to exist; targets may be missing,
        // since the card strip can serve as the starting point.
        auto targets = c.ResolveAll<Community::IEventScoreTarget>();
        auto granters = c.ResolveAll<Rewards::RewardGranter>();
        if (!granters.empty())
            action(
                "Grant Event Reward",
                [runtime, targets, granters] {
                    Engine::Vec2 top{};
                    // The first strip found gives the position. With none in the loaded scenes,
                    // top stays at the zero vector, and the reward is still granted from there.
                    for (auto* strip : runtime->Scenes().FindObjectsOfType<Orders::TaskCardView>(true)) {
                        top = strip->GridTopPosition();
                        break;
                    }
                    // The strip's top is the fallback start. The first active target replaces it
                    // with the position of its own button, and targets after that one are not
                    // asked.
                    Engine::Vec2 origin = top;
                    for (const auto& target : targets)
                        if (target && target->IsActive()) {
                            origin = target->EventButtonWorldPosition();
                            break;
                        }
                    Data::RewardData reward;
                    reward.Type = Data::RewardType::Currency;
                    reward.Currency = CurrencyType::Energy;
                    reward.Value = "10";
                    // Leaving the loop after the first granter that handles currency keeps the 10
                    // energy from being paid more than once when several could take it. If none
                    // handles the type, nothing is granted.
                    for (const auto& granter : granters)
                        if (granter && granter->HandlesType() == reward.Type) {
                            granter->GrantEventReward(reward, origin, top, "Community Event Personal", "None", "", "");
                            break;
                        }
                },
                After::Close);
    }

    // Rewards and events.
    if (ledger && scheduler)
        action(
            "Delayed Double Reward",
            [ledger, scheduler] { scheduler->Start(DoubleReward(scheduler, ledger), {}, "DebugDoubleReward"); },
            After::Close);
    if (auto event = c.TryResolve<Community::CommunityEvent>())
        action("Grant Community Currency", [event] { event->IncrementEventScore(10); });
    if (auto event = c.TryResolve<Community::PvpCommunityEvent>())
        action("Grant PvP Currency", [event] { event->IncrementEventScore(10); });
    // The wallet is looked up in passing and handed over even when it is missing, so its absence
    // doesn't remove the item as that of the duel or the game data does.
    if (auto duel = c.TryResolve<Community::DuelEvent>(); duel && gameData)
        catalog.Add(std::make_shared<DebugDuelEvent>(gameData, all, duel, c.TryResolve<Rewards::CurrencyTracker>()));
    action(
        "Show Welcome Back Gift",
        [signals] {
            // Clicks on the overlay don't close this view, unlike the message view of ShowMessage,
            // so it has to be left through the view itself.
            signals->Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Rewards::WelcomeBackGiftView>(),
                                                         .OverlayClickClosesView = false});
        },
        After::Close);

    // Board and world.
    if (auto grids = c.TryResolve<Framework::Data::ISaveManager<Data::MergeGridState>>())
        action(
            "Reset Shrines",
            [grids, signals] {
                // The board is told to hide first, so that it isn't showing a shrine whose saved
                // grid is about to be erased.
                signals->Fire(Board::MergeArea::HideSignal{});
                // The ids are collected before anything is erased. Erasing from the map inside the
                // loop that walks it would invalidate the iterator the loop stands on.
                std::vector<std::string> shrines;
                for (const auto& [id, grid] : grids->Data().Grids)
                    if (grid.IsShrinePuzzle) shrines.push_back(id);
                for (const auto& id : shrines) {
                    Engine::Log::Info("Clearing state for shrine grid " + id);
                    grids->Data().Grids.erase(id);
                    // Saved after each shrine, so a stop halfway leaves the earlier ones cleared
                    // on disk. When no shrine grid exists, no save is made.
                    grids->ForceSave();
                }
            },
            After::Close);
    if (auto orders = c.TryResolve<World::OrderSystemCommands>())
        action(
            "Refresh Orders", [orders] { orders->RefreshOrders(); }, After::Close);
    if (auto research = c.TryResolve<World::ResearchProgress>())
        action("Add Research Point", [research] { research->AwardProgress(1); });
    if (auto research = c.TryResolve<Framework::Data::ISaveManager<Data::ResearchState>>())
        action(
            "Show Research",
            [research, signals] {
                // The view receives a raw pointer into the live save record, not a copy. It is
                // valid for as long as the save manager keeps that record in place, so the manager
                // must outlive the view's use of it.
                signals->Fire(Ui::SignalView::ShowViewSignal{
                    .ViewToShow = Ui::ViewType::Of<World::ResearchView>(),
                    .Data =
                        std::any(World::ResearchViewData{.ShowProgress = false, .ResearchState = &research->Data()})});
            },
            After::Close);
    if (auto locator = c.TryResolve<World::ItemCacheLocator>())
        action("Refresh Item Cache", [locator, signals] {
            // The order matters: the present caches are told to go, the locator is reset, and only
            // then is a refresh asked for. Refreshing before the reset would work from the
            // locator's old state.
            signals->Fire(World::ItemCacheSpawner::DespawnSignal{});
            locator->Reset();
            signals->Fire(World::ItemCacheSpawner::RefreshSignal{});
        });
    if (runtime) {
        // The avatar's walking: with the stick or by tapping where to go.
        auto avatar = [runtime]() -> World::FoxController* {
            // Looked up afresh on each call because the avatar belongs to a scene. A raw pointer
            // kept from the time the menu was built would dangle once that scene is unloaded.
            auto found = runtime->Scenes().FindObjectsOfType<World::FoxController>(true);
            return found.empty() ? nullptr : found.front();
        };
        // Label and action search separately, so the text tells how the avatar moves now, even if
        // it was switched elsewhere. With no avatar loaded the label reads "Movement (None)" and a
        // tap has no effect. A movement type other than Stick is shown as TouchWalk.
        action(
            [avatar] {
                auto* fox = avatar();
                if (!fox) return std::string("Movement (None)");
                return std::string("Movement (") +
                       (fox->Movement() == World::MovementType::Stick ? "Stick" : "TouchWalk") + ")";
            },
            [avatar] {
                if (auto* fox = avatar()) fox->ToggleMovement();
            });
    }

    // Shops and spend.
    action(
        "View Shop",
        [signals] {
            signals->Fire(Shop::DisplayShopCommand::Signal{.ShopId = Data::BuildingId::GeneralShop, .Reason = "Debug"});
        },
        After::Close);
    if (auto thrift = c.TryResolve<Events::ThriftShopEvent>())
        action("Refresh Thrift Shop", [thrift] {
            // The item is added whenever the event service exists, but the inventory is refreshed
            // only during an active event. At other times a tap does nothing.
            if (thrift->IsActive()) thrift->ForceRefreshInventory();
        });
    if (auto spend = c.TryResolve<Shop::RequirementProvider>()) {
        action(
            "LTV",
            [spend, signals] {
                // Refreshed before reading, so the figure shown is not one left over from an
                // earlier calculation.
                spend->Refresh();
                ShowMessage(*signals, "LTV", PlainNumber(spend->UsdLtv()));
            },
            After::Close);
        auto remote = c.TryResolve<Core::IServerSettings>();
        action(
            "LTV (Rolling)",
            [spend, signals, remote] {
                spend->Refresh();
                // The number of days is used for the title alone; the amount comes from the
                // provider. The default stays when there are no server settings or when the lookup
                // throws, since the assignment is then not carried out. That is why the handler
                // can be empty.
                int days = Shop::RequirementProvider::kDefaultRollingLtvDays;
                if (remote) try {
                        days = remote->GetCachedValue<int>("RollingLtvDays");
                    } catch (const std::exception&) {
                    }
                ShowMessage(*signals, "Rolling LTV (" + std::to_string(days) + " days)",
                            PlainNumber(spend->RollingLtv()));
            },
            After::Close);
        auto purchases = c.TryResolve<Framework::Data::ISaveManager<Purchases::PlayerPurchases>>();
        auto time = c.TryResolve<Framework::Core::ITimeProvider>();
        if (purchases && time) {
            action(
                "LTV History Add",
                [purchases, time] {
                    // The history is optional and may not exist yet, so it is created on first
                    // use. Entries are keyed by time in whole milliseconds: a second one within
                    // the same millisecond would replace the first instead of adding another 1.99.
                    auto& history = purchases->Data().LtvHistory;
                    if (!history) history.emplace();
                    (*history)[std::chrono::time_point_cast<std::chrono::milliseconds>(time->Now())] = 1.99f;
                    purchases->ForceSave();
                },
                After::Close);
            action("LTV History Clear", [purchases, spend] {
                spend->Refresh();
                // This leaves a history that is present but empty, not an absent one. Code that
                // tests for its presence therefore still finds it. The refresh after the save lets
                // the provider calculate without the removed entries.
                purchases->Data().LtvHistory = std::map<Purchases::PlayerPurchases::Time, float>{};
                purchases->ForceSave();
                spend->Refresh();
            });
        }
    }

    // Purchases and the sprite loaders.
    {
        auto purchases = c.TryResolve<Framework::Data::ISaveManager<Purchases::PlayerPurchases>>();
        auto products = c.TryResolve<Purchases::ICatalogData>();
        if (purchases && products)
            action("Purchase History", [purchases, products, signals] {
                ShowMessage(*signals, "LTV", DebugReports::PurchaseHistory(purchases->Data(), *products));
            });
    }
    {
        auto atlases = c.TryResolve<Ui::AtlasAssetLoader>();
        // Added even when there is no atlas loader, in which case a tap logs an error in place of
        // the report.
        action(
            "Log Atlas Status",
            [atlases] {
                if (!atlases) {
                    Engine::Log::Error("AtlasAssetLoader.Instance is null");
                    return;
                }
                DebugReports::AtlasCaches caches;
                caches.loadingAtlases = static_cast<std::size_t>(atlases->LoadingAtlasesCount());
                // One record of measured sizes is passed along for all atlases of a report. It is
                // local to the tap, so each report measures anew and doesn't reuse sizes from an
                // earlier one.
                Core::AtlasMemorySizes measured;
                for (const auto& [key, atlas] : atlases->AtlasCache())
                    caches.atlasBytes[key] = Core::TextureMemoryUtil::CalculateAtlasMemorySize(atlas.get(), measured);
                // The report lists sprites by name, so the names are copied and the sprites
                // themselves are left out.
                for (const auto& [name, sprite] : atlases->SpriteCache()) caches.sprites.push_back(name);
                caches.mapping = atlases->AtlasMapping();
                Engine::Log::Info(DebugReports::AtlasStatus(caches));
            },
            After::Close);
    }
    // The settings and the preferences are both required, while the atlas loader is passed on as
    // found and may be null.
    if (auto atlasSettings = c.TryResolve<Ui::AtlasLoadSettings>()) {
        if (auto preferences = c.TryResolve<Engine::Preferences>())
            catalog.Add(std::make_shared<DebugSlowAtlasLoads>(atlasSettings, preferences,
                                                              c.TryResolve<Ui::AtlasAssetLoader>()));
    }
    if (auto timers = c.TryResolve<Engine::Timers>()) catalog.Add(std::make_shared<DebugTimerStats>(timers));
    {
        // The streamed sprites' overlay, kept in the preferences by the manager.
        auto streaming = c.TryResolve<Ui::DynamicSpriteManager>();
        // No copy of the switch is kept here: the label asks the manager each time, and the action
        // sets the opposite of what it reports. Without a manager the label says Off and a tap
        // does nothing.
        action(
            [streaming] {
                return std::string("Sprite Streaming Overlay (") +
                       (streaming && streaming->ShowOverlay() ? "On" : "Off") + ")";
            },
            [streaming] {
                if (streaming) streaming->SetShowOverlay(!streaming->ShowOverlay());
            });
    }

    // Account and the engine.
    {
        auto clipboard = c.TryResolve<Engine::IClipboard>();
        auto links = c.TryResolve<Accounts::IDynamicLinkProvider>();
        if (clipboard && links) catalog.Add(std::make_shared<DebugPasteEmailLink>(clipboard, links));
    }
    if (auto notifications = c.TryResolve<Accounts::INotificationManager>(); notifications && clock)
        action("Test Notification (30s)", [notifications, clock] {
            // The body is written when the notification is scheduled, in the device's own time
            // zone. Tapped at 10:00:00, it says 10:00:00 although it is due 30 seconds later,
            // which lets a tester compare the two times.
            notifications->ScheduleNotification({.Identifier = "test",
                                                 .Title = "Test Title",
                                                 .Subtitle = "Test Subtitle",
                                                 .Body = "Scheduled at " + DateTimeText(clock->UtcNow(), true)},
                                                std::chrono::seconds(30));
        });
    if (auto auth = c.TryResolve<Backend::IAuthentication>(); auth && scheduler)
        action("Reset Anon User", [auth, scheduler, diagnostics = c.TryResolve<Core::AuthDiagnostics>()] {
            // The coroutine gets its own copies of both services. The diagnostics were looked up
            // when the menu was built and may be null, which the coroutine allows for.
            scheduler->Start(ResetAnonymousUser(diagnostics, auth), {}, "DebugResetAnonymousUser");
        });
    {
        // The item's copy of the logger's switch: on at start.
        auto logging = std::make_shared<bool>(true);
        // Label and action share this bool, and the logger is set from it without being asked for
        // its state. The first tap therefore turns logging off, even if something else had already
        // done so. A rebuilt menu starts again at True.
        action([logging] { return std::string("Console Logging (") + (*logging ? "True" : "False") + ")"; },
               [logging] {
                   *logging = !*logging;
                   Engine::Log::SetEnabled(*logging);
               });
    }
}

}  // namespace

// Each call makes a fresh catalog with its own switches back at their starting values. Services
// are looked up here, and no item is given the container itself, so a service bound later is
// missed until the catalog is built again.
std::shared_ptr<DebugMenuCatalog> BuildDebugItemCatalog(Di::Container& c) {
    auto catalog = std::make_shared<DebugMenuCatalog>();
    // "Debit Energy for Autocomplete", read by the item-granting items.
    auto debit = std::make_shared<bool>(false);
    // The helper captures by reference and must not outlive this function. Items made with it stay
    // open after a tap unless told to close or hide.
    auto action = [&](auto name, std::function<void()> fn, After after = After::Stay) {
        catalog->Add(std::make_shared<DebugActionItem>(std::move(name), std::move(fn), after));
    };
    // The settings and the signal bus are demanded, as the first items are added unconditionally
    // and take them. What is resolved further on is optional.
    auto settings = c.Resolve<DebugSettings>();
    auto signals = c.Resolve<Di::SignalBus>();
    auto gameData = c.TryResolve<Data::GameData>();

    // Go button modes.
    for (const char* mode : {"Focus", "Auto Complete", "Teleport"})
        catalog->Add(std::make_shared<BaseDebugGoButtonMode>(settings, mode));
    catalog->Add(std::make_shared<DebugOrderCustom>(settings));

    if (auto wallet = c.TryResolve<Rewards::CurrencyTracker>()) {
        // Each row supplies the label, currency and amount of one item, so another currency needs
        // only a further row. Emptying a balance works differently and has items of its own below.
        const BaseDebugCurrency::Values currencies[] = {
            {"Add Coins", CurrencyType::Coins, 10000},
            {"Add Pass Points", CurrencyType::PassPoints, 50},
            {"Add Order Points", CurrencyType::OrderPoints, 10},
            {"Add Daily Challenge Points", CurrencyType::DailyChallengePoints, 10},
            {"Add Cosmetic Progression Points", CurrencyType::CosmeticProgressionPoints, 1000},
            {"Add Thrift Shop Points", CurrencyType::ThriftShopPoints, 1000},
        };
        for (const auto& values : currencies) catalog->Add(std::make_shared<BaseDebugCurrency>(wallet, values));
        action(
            "Zero Energy",
            [wallet] {
                // The balance is read at the tap and taken off as a negative change: 37 energy
                // gives a change of -37, and an empty balance one of 0. Going through ModifyEnergy
                // gives the change a reason, like other energy changes made here.
                wallet->ModifyEnergy(-static_cast<int>(wallet->GetBalance(CurrencyType::Energy)), "DebugZero", "None");
            },
            After::Close);
        // This form of ModifyBalance takes no currency, unlike the Maps call below. The amount is
        // the negated coin balance at the time of the tap.
        action("Zero Coins",
               [wallet] { wallet->ModifyBalance(-wallet->GetBalance(CurrencyType::Coins), "DebugZeroCoins", "None"); });
        action("Zero Gems", [wallet] {
            wallet->ModifyGems(-static_cast<int>(wallet->GetBalance(CurrencyType::Gems)), "DebugZeroGems", "None");
        });
        action("100 Gems", [wallet] { wallet->ModifyGems(100, "Debug", "None"); });
        action("5 Maps", [wallet] { wallet->ModifyBalance(CurrencyType::Maps, 5, "Debug", "None"); });
        // The item labelled "5 Material" adds to the ProducerSeed1 currency.
        action("5 Material", [wallet] { wallet->ModifyBalance(CurrencyType::ProducerSeed1, 5, "Debug", "None"); });
    }
    if (auto xp = c.TryResolve<Rewards::ExperienceTracker>()) {
        action("Add Xp", [xp] { xp->AddExperience(1); });
        action("Add 5 Xp", [xp] { xp->AddExperience(5); });
    }

    if (auto board = c.TryResolve<Board::MergeGrid>()) {
        // Rows differ in label, tile type and a last number, which is 0 everywhere except for the
        // potion, where it is 4. The same item class serves them all, so another tile needs only a
        // row.
        const BaseDebugSpawnTile::Values tiles[] = {
            {"Spawn Chest", TileType::Chest, 0},
            {"Spawn Energy", TileType::Energy, 0},
            {"Spawn Gold", TileType::Gold, 0},
            {"Spawn Gem", TileType::Gem, 0},
            {"Spawn Coin Box", TileType::CoinBox, 0},
            {"Spawn Energy Box", TileType::EnergyBox, 0},
            {"Spawn Reward Simple Box", TileType::RewardSimpleBox, 0},
            {"Spawn Reward Fancy Box", TileType::RewardFancyBox, 0},
            {"Spawn Reward Voucher", TileType::RewardVoucher, 0},
            {"Spawn Wand", TileType::BoosterPowerWand, 0},
            {"Spawn Scissors", TileType::BoosterScissors, 0},
            {"Spawn Mirror", TileType::BoosterMergeMirror, 0},
            {"Spawn Choice Crate", TileType::ChoiceCrate, 0},
            {"Spawn Max Potion", TileType::Potion, 4},
        };
        for (const auto& values : tiles) catalog->Add(std::make_shared<BaseDebugSpawnTile>(board, values));
        action(
            "Destroy Tile", [board] { board->DestroySelectedTile(); }, After::Close);
        // Kept as it was designed: the board is left as it is.
        action("Empty Grid", [] {});
        auto enabled = c.TryResolve<Achievements::IAchievementEventEnabled>();
        auto events = c.TryResolve<Achievements::IAchievementEventCache>();
        auto time = c.TryResolve<Framework::Core::ITimeProvider>();
        // Both event items need the enabled check, the event cache and the clock, so they come or
        // go together. They differ in label, event type and the number at the end.
        if (enabled && events && time) {
            catalog->Add(std::make_shared<BaseDebugSpawnEventTile>(
                board, enabled, events, time,
                BaseDebugSpawnEventTile::Values{"Spawn Producer Event Tile", Data::AchievementEventType::ProducerTile,
                                                3}));
            catalog->Add(std::make_shared<BaseDebugSpawnEventTile>(
                board, enabled, events, time,
                BaseDebugSpawnEventTile::Values{"Spawn Reward Track Event Tile",
                                                Data::AchievementEventType::RewardTrackTile, 4}));
        }
    }
    if (auto queue = c.TryResolve<Board::RewardQueueCommand>()) {
        // The last value is a function, not a number, so that one item class covers fixed values,
        // 0 for the chest and 3 for the gift, as well as the random draw for card packs below.
        catalog->Add(std::make_shared<BaseDebugRewardTile>(
            queue, BaseDebugRewardTile::Values{"Reward Chest", TileType::Chest, [] { return 0; }}));
        catalog->Add(std::make_shared<BaseDebugRewardTile>(
            queue, BaseDebugRewardTile::Values{"Reward Social Gift", TileType::SocialGift, [] { return 3; }}));
        auto data = c.TryResolve<Data::IDataLoader>();
        auto random = c.TryResolve<Engine::IRandomSource>();
        if (data && random)
            // A level drawn at every read, among the pack's configured levels.
            catalog->Add(std::make_shared<BaseDebugRewardTile>(
                queue, BaseDebugRewardTile::Values{"Reward Card Pack", TileType::PackCrystalBall, [data, random] {
                                                       const auto* packs =
                                                           data->CardPackConfig().Packs.Find(TileType::PackCrystalBall);
                                                       // Having no configured pack and having one without
                                                       // levels both end as 0 here. The item then uses
                                                       // level 0, and Range is not called with an empty
                                                       // span.
                                                       const int n = packs ? static_cast<int>(packs->size()) : 0;
                                                       return n > 0 ? random->Range(0, n) : 0;
                                                   }}));
    }
    if (auto grid = c.TryResolve<Framework::Data::ISaveManager<Data::MergeGridState>>()) {
        catalog->Add(std::make_shared<BaseDebugAddMergeCount>(grid, signals, 10));
        catalog->Add(std::make_shared<BaseDebugAddMergeCount>(grid, signals, 100));
    }
    if (auto powerMerge = c.TryResolve<Board::PowerMergeSettings>()) {
        catalog->Add(std::make_shared<DebugAutoPowerMerge>(settings, powerMerge));
        catalog->Add(std::make_shared<DebugPowerMergeStyle>(settings, powerMerge));
        catalog->Add(std::make_shared<DebugPowerMergeThreshold>(settings, powerMerge));
    }
    {
        auto time = c.TryResolve<Framework::Core::ITimeProvider>();
        auto timers = c.TryResolve<Framework::Core::IntervalTimers>();
        // Moving the day needs both the clock and the timers, while the event schedule may be
        // null. The time display asks for less, the clock alone, and so can exist without the day
        // item.
        if (time && timers)
            catalog->Add(std::make_shared<DebugAddDay>(time, c.TryResolve<Events::EventSchedule>(), timers));
        if (time)
            action(
                "Time?", [time, signals] { ShowMessage(*signals, "Utc Time", DateTimeText(time->Now())); },
                After::Close);
    }
    // A switch of its own that nothing reads, as designed.
    auto autocompleteTasks = std::make_shared<bool>(false);
    action([autocompleteTasks] { return std::string("Autocomplete Tasks ") + (*autocompleteTasks ? "True" : "False"); },
           [autocompleteTasks] { *autocompleteTasks = !*autocompleteTasks; });
    action("Show Producers",
           [signals] { signals->Fire(Producers::ProducerUpgradeCommands::ShowProducersViewSignal{}); });
    action("Throw Error", [] {
        // Both log lines come before the throw, since nothing after it would run. The exception is
        // not caught here and passes to whatever runs the item's action.
        Engine::Log::Error("Test Logged Exception");
        Engine::Log::Error("Test Logged Error");
        throw std::runtime_error("Test Thrown Exception");
    });
    auto runtime = c.TryResolve<Engine::Runtime>();
    if (runtime) action("Quit", [runtime] { runtime->RequestQuit(0); });
    // Null without a runtime. The items that restart the game test this pointer, so they are left
    // out in that case.
    auto restart = runtime ? std::make_shared<BootSceneRestart>(runtime) : nullptr;
    {
        auto files = c.TryResolve<Framework::Data::IFileIO>();
        auto preferences = c.TryResolve<Engine::Preferences>();
        auto auth = c.TryResolve<Backend::IAuthentication>();
        if (files && preferences && auth && restart)
            catalog->Add(std::make_shared<DebugResetData>(files, preferences, auth, restart));
    }
    if (auto server = c.TryResolve<Framework::Core::ICoreServerSettings>())
        catalog->Add(std::make_shared<DebugServerSettings>(server));
    {
        // As with the cosmetics, the offer catalog is a pointer into the loader that shares the
        // loader's ownership. The four offer items need this catalog and the saved offers; the
        // scheduler may be null and doesn't decide whether they are added.
        auto loader = c.TryResolve<Data::DataLoader>();
        BaseDebugOffer::Services offer{
            settings, loader ? std::shared_ptr<const Data::OfferCatalog>(loader, &loader->OfferCatalog()) : nullptr,
            c.TryResolve<Framework::Data::ISaveManager<Shop::OfferSaveData>>(), signals,
            c.TryResolve<Async::Scheduler>()};
        if (offer.catalog && offer.offers) {
            catalog->Add(std::make_shared<DebugOfferSelect>(offer));
            catalog->Add(std::make_shared<DebugOfferShow>(offer));
            catalog->Add(std::make_shared<DebugOfferShowDelayed>(offer));
            catalog->Add(std::make_shared<DebugOfferClear>(offer));
        }
    }
    if (auto costumes = c.TryResolve<World::SwapCostumeCommand>())
        action(
            "Toggle Costume", [costumes] { costumes->Invoke(World::SwapCostumeCommand::Signal{}); }, After::Close);
    {
        auto story = c.TryResolve<Data::IStoryDataLoader>();
        auto tasks = c.TryResolve<Framework::Data::ISaveManager<Data::TaskState>>();
        // The restart helper already implies a runtime, which is named here as well because the
        // callback uses it directly. The callback looks up the scene markers when called, so it
        // sees the scenes loaded then and not those at build time.
        if (gameData && story && tasks && restart && runtime)
            catalog->Add(std::make_shared<DebugSetTaskState>(gameData, catalog, story, tasks, restart, [runtime] {
                return DebugSetTaskState::SceneMarkers(runtime->Scenes());
            }));
    }
    if (auto orders = c.TryResolve<Orders::ContinuousOrders>())
        action("Reset Social Orders", [orders] { orders->ResetSocialOrderSlots(); });
    if (auto shops = c.TryResolve<Shop::ShopController>()) {
        action("Refresh Shop", [shops] { shops->RefreshAllShops(); });
        action("Level Up Shop", [shops] { shops->LevelUpAllShops(); });
    }
    action(
        "News Tab", [signals] { signals->Fire(Ui::FeedController::NewsUpdateSignal{}); }, After::Hide);
    // The item labelled "Unload All" calls DownloadUpdate.
    if (auto update = c.TryResolve<Ui::AssetUpdateCheck>())
        action("Unload All", [update] { update->DownloadUpdate(); });
    // Flips the same bool that AddFeatureItems hands to the task, crafting and order items, so the
    // change counts from their next grant on. It is kept in memory only and starts at False with
    // each new catalog.
    action([debit] { return std::string("Debit Energy for Autocomplete ") + (*debit ? "True" : "False"); },
           [debit] { *debit = !*debit; });
    if (auto player = c.TryResolve<Framework::Data::ISaveManager<Data::PlayerState>>()) {
        action("Clear Like Cooldowns", [player] {
            auto& likes = player->Data().LikedProfiles;
            if (likes.empty()) {
                Engine::Log::Info("[DebugClearLikeCooldowns] No like cooldowns to clear");
                return;
            }
            // Counted before the clear, because likes refers to the live record and its size is 0
            // afterwards. An empty list returns earlier, which spares a save that would change
            // nothing.
            const std::size_t count = likes.size();
            likes.clear();
            player->ForceSave();
            Engine::Log::Info("[DebugClearLikeCooldowns] Cleared " + std::to_string(count) + " like cooldown entries");
        });
        action("Friend Pool Clear", [player] {
            // The pool and the requests are emptied together under one save, so the file isn't
            // written with just one of them cleared.
            player->Data().FriendPool.clear();
            player->Data().RequestedFriendship.clear();
            player->ForceSave();
        });
    }
    if (auto core = c.TryResolve<Framework::Data::ISaveManager<Framework::Data::CoreSettings>>()) {
        // The item's copy of the switch, read when made and after each tap.
        auto fast = std::make_shared<bool>(core->Data().FastPrompts);
        action([fast] { return std::string("Fast Prompts: ") + (*fast ? "True" : "False"); },
               [core, fast] {
                   // The record's own value is flipped, not the label's copy, and the copy is then
                   // read back. If the setting changed elsewhere, the label is out of date until
                   // the next tap, which brings it back in line.
                   core->Data().FastPrompts = !core->Data().FastPrompts;
                   core->ForceSave();
                   *fast = core->Data().FastPrompts;
               });
    }
    // The ad layer's three items.
    if (auto ads = c.TryResolve<Purchases::AdDebugActions>()) {
        action("Init Ads", [ads] { ads->InitAds(); });
        action("Appodeal Rewarded Ad", [ads] { ads->PlayRewardedAd(); });
        // The label is asked of the ad layer whenever it is needed, so no copy of the switch has
        // to be kept in step.
        action([ads] { return ads->TestPlacementsName(); }, [ads] { ads->ToggleTestPlacements(); });
    }
    // Inspection reports.
    if (auto producers = c.TryResolve<Board::ProducerValidator>())
        action(
            "Check Producers",
            [producers, signals] {
                // The search for missing producers runs at the tap, so the report describes the
                // board as it is then, not as it was when the menu was built.
                ShowMessage(*signals, "Producers",
                            DebugReports::MissingProducers(producers->FindMissingProducers().Missing));
            },
            After::Close);
    {
        auto record = c.TryResolve<Framework::Data::ISaveManager<Data::CollectionState>>();
        auto collections = c.TryResolve<Rewards::ICollectionResolver>();
        if (record && collections)
            action(
                "Shard Duplicate Counts",
                [record, collections, signals] {
                    ShowMessage(*signals, "Shard Duplicate Counts",
                                DebugReports::ShardDuplicateCounts(record->Data().ConsecutiveDuplicatesByRarity,
                                                                   collections->Current()));
                },
                After::Close);
    }
    // The collection reward popup handed the dialog player instead of its own data, as designed:
    // the reward queue drops a request without reward data, so it shows and grants nothing.
    if (auto rewardViews = c.TryResolve<Rewards::ShowRewardViewCommand>())
        action(
            "Collection Reward",
            [rewardViews, dialogs = c.TryResolve<Tasks::DialogPlayer>()] {
                // The any holds the shared pointer itself, even when that pointer is null. It is
                // therefore not empty, but casting it to reward data fails.
                rewardViews->Invoke(
                    Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<Rewards::CollectionRewardView>(),
                                                   .Data = std::any(dialogs),
                                                   .OverlayClickClosesView = false});
            },
            After::Close);
    // The catalog is passed twice: by reference to be filled, and as a shared pointer for the
    // items that work with the catalog as a whole. Those items receive it while it is still being
    // filled, so what they read from it at construction would miss the items added later.
    AddFeatureItems(*catalog, c, catalog, debit);
    return catalog;
}

}  // namespace Pebblefen::Debug

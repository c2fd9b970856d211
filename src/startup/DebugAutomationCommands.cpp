#include "startup/DebugAutomationCommands.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "achievements/framework/AchievementClaimedCommand.h"
#include "achievements/framework/AchievementTracker.h"
#include "board/IMergeTile.h"
#include "board/MergeGrid.h"
#include "board/MergePromptAnimation.h"
#include "community/DuelEvent.h"
#include "data/DataLoader.h"
#include "data/TileType.h"
#include "data/records/PlayerState.h"
#include "debug/DebugSettings.h"
#include "debug/menu/DebugMenuOpener.h"
#include "events/CosmeticProgressionEvent.h"
#include "framework/data/IFileIO.h"
#include "framework/data/ISaveManager.h"
#include "orders/IOrderSettings.h"
#include "orders/OrderSignals.h"
#include "platform/async/Scheduler.h"
#include "platform/backend/DocumentException.h"
#include "platform/backend/DocumentRules.h"
#include "platform/backend/IAuthentication.h"
#include "platform/backend/SocialDirectory.h"
#include "platform/di/Container.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/SceneManager.h"
#include "platform/ui/WorldTransform.h"
#include "producers/effects/MergeChainView.h"
#include "social/Social.h"
#include "social/SocialFeed.h"
#include "social/SocialFeedView.h"
#include "social/ViewSocialProfileCommand.h"
#include "tasks/IGoButtonMode.h"
#include "tasks/TaskRegistry.h"
#include "tutorial/engine/TextHintController.h"
#include "tutorial/engine/TutorialConfig.h"
#include "tutorial/engine/TutorialGuideView.h"
#include "tutorial/engine/TutorialSignals.h"
#include "tutorial/finders/TagFinders.h"
#include "tutorial/hints/MergeInfoHints.h"
#include "tutorial/pointers/MovePromptController.h"
#include "tutorial/pointers/TutorialPointers.h"
#include "ui/CanvasSpace.h"

namespace Pebblefen::Startup {

bool IsDebugCommand(const std::string& name) {
    return name == "go-button-mode" || name == "go-task" || name == "claim-achievement" || name == "cosmetic-buy" ||
           name == "tutorial-point" || name == "tutorial-highlight" || name == "tutorial-guide" ||
           name == "tutorial-hide" || name == "tutorial-move" || name == "order-item-info" || name == "merge-hint" ||
           name == "tutorial-text-hint" || name == "tutorials-off" || name == "social-unlock" ||
           name == "social-gift" || name == "social-claim" || name == "social-send-gift" || name == "saves-written" ||
           name == "debug-menu" || name == "avatar-editor" || name == "social-view-profile" ||
           name == "social-hub-preview" || name == "duel-claim" || name == "duel-chest";
}

namespace {

// A whole number of seconds, 1 to 600; false for anything else.
bool TryParseSeconds(const std::string& text, int& seconds) {
    if (text.empty() || text.size() > 3 || text.find_first_not_of("0123456789") != std::string::npos) return false;
    seconds = std::stoi(text);
    return seconds >= 1 && seconds <= 600;
}

// "TYPE:LEVEL" of an item; false for anything else.
bool ParseItem(const std::string& argument, Data::TileType& type, int& level) {
    const auto colon = argument.find(':');
    type = Data::TileType::None;
    level = -1;
    try {
        if (colon != std::string::npos && Data::TryParse(argument.substr(0, colon), type))
            level = std::stoi(argument.substr(colon + 1));
    } catch (const std::exception&) {
        level = -1;
    }
    return type != Data::TileType::None && level >= 0;
}

// The board's idle hint aimed at an item as a tutorial step aims it, at once: the merge that makes
// it, else (nothing to merge) the hand at the first producer on the board that makes it.
bool AimMergeHint(Di::SceneContextRunner& contexts, const std::string& argument, std::string& error) {
    Data::TileType type;
    int level;
    if (!ParseItem(argument, type, level)) {
        error = "merge-hint takes TYPE:LEVEL, not '" + argument + "'";
        return false;
    }
    for (Di::Container* container : contexts.SceneContainers()) {
        auto hint = container ? container->TryResolve<Board::MergePromptAnimation>() : nullptr;
        auto grid = hint ? container->TryResolve<Board::MergeGrid>() : nullptr;
        auto data = grid ? container->TryResolve<Data::IDataLoader>() : nullptr;
        if (!data) continue;
        std::vector<std::shared_ptr<Board::IMergeTile>> producers;
        const auto& tiles = data->TileConfig();
        grid->GetMatchingTiles(producers, [&](Board::IMergeTile& t) {
            return Tutorial::MergeInfoHints::Yields(tiles, t.Type(), t.Level(), type);
        });
        hint->TargetTileType = type;
        hint->TargetTileLevel = level;
        hint->HandIdleIntervalSeconds = 0;
        hint->ProducerPosition.reset();
        if (!producers.empty()) hint->ProducerPosition = Engine::WorldPositionOf(producers.front()->Object());
        hint->Reset();
        return true;
    }
    error = "the board is not loaded";
    return false;
}

// The text hint as a step shows it: "AREA/HEIGHT/TEXT" (area World, MergeArea or UI; height
// Highest, High, Middle, Low or Lowest; "_" for spaces in the text), or "off".
bool ShowTextHint(Di::Container& game, const std::string& argument, std::string& error) {
    using Hint = Tutorial::TextHintController;
    auto hint = game.TryResolve<Hint>();
    if (!hint) {
        error = "the text hint is not loaded";
        return false;
    }
    if (argument == "off") {
        hint->Hide();
        return true;
    }
    const auto first = argument.find('/');
    const auto second = first == std::string::npos ? first : argument.find('/', first + 1);
    if (second == std::string::npos) {
        error = "tutorial-text-hint wants AREA/HEIGHT/TEXT or off, not '" + argument + "'";
        return false;
    }
    const std::string area = argument.substr(0, first), height = argument.substr(first + 1, second - first - 1);
    std::string text = argument.substr(second + 1);
    for (char& c : text)
        if (c == '_') c = ' ';
    const std::pair<const char*, Hint::Area> areas[] = {
        {"World", Hint::Area::World}, {"MergeArea", Hint::Area::MergeArea}, {"UI", Hint::Area::UI}};
    const std::pair<const char*, Data::Float3> heights[] = {{"Highest", Hint::PositonHighest},
                                                            {"High", Hint::PositonHigh},
                                                            {"Middle", Hint::PositonMiddle},
                                                            {"Low", Hint::PositonLow},
                                                            {"Lowest", Hint::PositonLowest}};
    const Hint::Area* foundArea = nullptr;
    for (const auto& [n, a] : areas)
        if (area == n) foundArea = &a;
    const Data::Float3* foundHeight = nullptr;
    for (const auto& [n, h] : heights)
        if (height == n) foundHeight = &h;
    if (!foundArea || !foundHeight) {
        error = "tutorial-text-hint: no area '" + area + "' or height '" + height + "'";
        return false;
    }
    try {
        hint->Invoke(text, *foundArea, *foundHeight);
    } catch (const std::exception& e) {
        error = e.what();
        return false;
    }
    return true;
}

// The tutorial's pointer, highlight and guide banner, as a step shows them: at the object of a
// scene path ("Canvas/MainCanvas/BottomBar/BoardButton"), or with a guide text whose "_" are
// spaces.
bool RunTutorialCommand(Di::SceneContextRunner& contexts, const std::string& name, const std::string& argument,
                        std::string& error) {
    Di::Container* game = nullptr;
    for (Di::Container* container : contexts.SceneContainers())
        if (container && container->TryResolve<Tutorial::TutorialPointers>()) game = container;
    if (!game) {
        error = "the tutorial is not loaded";
        return false;
    }
    auto& bus = game->Bus();
    if (name == "tutorial-hide") {
        bus.Fire(Tutorial::TutorialConfig::HidePointerSignal{});
        bus.Fire(Tutorial::HideTutorialHighlightSignal{});
        bus.Fire(Tutorial::TutorialGuideView::ClearSignal{});
        return true;
    }
    if (name == "tutorial-move") {
        // The move prompt as a walking step switches it: the text ("off" switches it off), a drag
        // up and to the left, one idle second.
        auto prompt = game->TryResolve<Tutorial::MovePromptController>();
        if (!prompt) {
            error = "the move prompt is not loaded";
            return false;
        }
        std::string text = argument;
        for (char& c : text)
            if (c == '_') c = ' ';
        prompt->Invoke(argument != "off", text, std::make_shared<Tutorial::ScreenPositionFinder>(-1, 1),
                       std::make_shared<Tutorial::ScreenPositionFinder>(0, 0), 1);
        return true;
    }
    if (name == "tutorial-text-hint") return ShowTextHint(*game, argument, error);
    if (name == "tutorial-guide") {
        std::string text = argument;
        for (char& c : text)
            if (c == '_') c = ' ';
        bus.Fire(Tutorial::TutorialGuideView::ShowSignal{text});
        return true;
    }
    auto* runtime = game->TryResolve<Engine::Runtime>().get();
    Engine::GameObject* target = runtime ? runtime->Scenes().FindByPath(argument) : nullptr;
    if (!target) {
        error = "no object at '" + argument + "'";
        return false;
    }
    if (name == "tutorial-highlight") {
        Tutorial::ShowTutorialHighlightSignal highlight;
        highlight.Target = target->SelfRef();
        bus.Fire(highlight);
        return true;
    }
    Tutorial::TutorialConfig::ShowPointerSignal point;
    point.PointerType = Tutorial::TutorialPointerType::Screen;
    if (auto screen = Ui::CanvasSpace::GetScreenPoint(*target))
        point.ScreenPosition = Data::Float2{screen->x, screen->y};
    point.Parent = target;
    bus.Fire(point);
    return true;
}

template <class T>
std::shared_ptr<T> FindService(Di::SceneContextRunner& contexts) {
    for (Di::Container* container : contexts.SceneContainers())
        if (container)
            if (auto service = container->TryResolve<T>()) return service;
    return nullptr;
}

// The social switches as the trigger task and the trigger order throw them; a seed player's gift
// to this player; the claim of the newest gift, as the feed hub's claim button does.
bool RunSocialCommand(Di::SceneContextRunner& contexts, const std::string& name, const std::string& argument,
                      std::string& error) {
    if (name == "social-unlock") {
        auto social = FindService<Social::Social>(contexts);
        auto settings = FindService<Orders::IOrderSettings>(contexts);
        if (!social || !settings) {
            error = "the social gate is not loaded";
            return false;
        }
        social->CompletedTask(settings->DynamicOrdersTaskTrigger());
        Orders::FillOrderSignal served;
        served.OrderData.Order.UniqueId = settings->SocialFeedOrderTrigger();
        social->FillOrder(served);
        return true;
    }
    if (name == "social-gift") {
        auto directory = FindService<Backend::SocialDirectory>(contexts);
        auto auth = FindService<Backend::IAuthentication>(contexts);
        const auto user = auth ? auth->CurrentUser() : std::nullopt;
        if (!directory || !user) {
            error = "social-gift needs the backend's social directory and a signed-in player";
            return false;
        }
        try {
            directory->WriteAsSeed(argument, user->UserId, Backend::DocumentRules::Reward);
        } catch (const Backend::DocumentException& e) {
            error = std::string("social-gift: ") + e.what();
            return false;
        }
        return true;
    }
    auto feed = FindService<Social::SocialFeed>(contexts);
    if (!feed || !feed->IsInitialized()) {
        error = "the social feed is not running";
        return false;
    }
    if (name == "social-send-gift") {
        // This player's gift to the first pool friend who is another player (else the first saved
        // friend who is), as serving that friend's order sends it.
        auto scheduler = FindService<Async::Scheduler>(contexts);
        auto player = FindService<Framework::Data::ISaveManager<Data::PlayerState>>(contexts);
        std::string target;
        const auto other = [](const auto& f) { return f.first.rfind("seed-", 0) != 0; };
        const auto& pool = feed->Friends();
        if (auto it = std::find_if(pool.begin(), pool.end(), other); it != pool.end()) target = it->first;
        if (target.empty() && player) {
            const auto& saved = player->Data().SavedFriends;
            if (auto it = std::find_if(saved.begin(), saved.end(), other); it != saved.end()) target = it->first;
        }
        if (!scheduler || target.empty()) {
            error = "social-send-gift: no other player in the friend pool";
            return false;
        }
        scheduler->Start(feed->InsertFeedItem(target, Social::SocialFeedEntryType::Reward, true), {},
                         "social-send-gift");
        return true;
    }
    // The hub with its sample rows in every list, to check the layout without a backend.
    if (name == "social-hub-preview") {
        auto time = FindService<Framework::Core::ITimeProvider>(contexts);
        for (Di::Container* container : contexts.SceneContainers()) {
            if (!time || !container || !container->Bus().IsDeclared<Ui::SignalView::ShowViewSignal>()) continue;
            container->Bus().Fire(Ui::SignalView::ShowViewSignal{
                .ViewToShow = Ui::ViewType::Of<Social::SocialFeedView>(),
                .Data = std::any(Social::SocialFeedView::Preview{
                    .Now = std::chrono::time_point_cast<std::chrono::milliseconds>(time->Now())})});
            return true;
        }
        error = "social-hub-preview: the hub is not loaded";
        return false;
    }
    if (name == "social-view-profile") {
        // A player's profile card, as a tap on a friend opens it: the player named, else the
        // first pool friend who is another player ("Tutorial": the tutorial friend's card).
        auto scheduler = FindService<Async::Scheduler>(contexts);
        auto command = FindService<Social::ViewSocialProfileCommand>(contexts);
        std::string id = argument,
                    username = argument == Social::ViewSocialProfileCommand::TutorialPlayerId ? "Tutorial" : "";
        if (id.empty()) {
            const auto& pool = feed->Friends();
            auto it =
                std::find_if(pool.begin(), pool.end(), [](const auto& f) { return f.first.rfind("seed-", 0) != 0; });
            if (it != pool.end()) {
                id = it->first;
                username = it->second.Username.value_or("");
            }
        }
        if (!scheduler || !command || id.empty()) {
            error = "social-view-profile: no such player";
            return false;
        }
        scheduler->Start(command->Invoke({id, username, "Automation", std::nullopt}), {}, "social-view-profile");
        return true;
    }
    const auto gifts = feed->GiftRows();
    if (gifts.empty()) {
        error = "social-claim: the feed holds no gift";
        return false;
    }
    feed->ClaimSocialReward({gifts.front()});
    return true;
}

}  // namespace

bool RunDebugCommand(Di::SceneContextRunner& contexts, const std::string& name, const std::string& argument,
                     std::string& error) {
    if (!IsDebugCommand(name)) {
        error = "no game command '" + name + "'";
        return false;
    }
    if (name.rfind("tutorial-", 0) == 0) return RunTutorialCommand(contexts, name, argument, error);
    if (name.rfind("social-", 0) == 0) return RunSocialCommand(contexts, name, argument, error);
    if (name == "tutorials-off") {
        // Before the first island loads: the tutorial runner never starts in this run (a script
        // that plays another feature from a fresh profile).
        for (Di::Container* container : contexts.SceneContainers()) {
            if (!container) continue;
            if (auto settings = container->TryResolve<Debug::DebugSettings>()) {
                settings->AreTutorialsOff = true;
                return true;
            }
        }
        error = "no debug settings are loaded";
        return false;
    }
    if (name == "saves-written") {
        // Every record write queued so far has ended (a kill test's script gives it before the
        // mark it is killed at: the save files are then those of the moment it names). Waits on
        // this thread, as a shutdown does; the argument is the most seconds to wait (10).
        for (Di::Container* container : contexts.SceneContainers()) {
            if (!container) continue;
            if (auto fileIO = container->TryResolve<Framework::Data::IFileIO>()) {
                int seconds = 10;
                if (!argument.empty() && !TryParseSeconds(argument, seconds)) {
                    error = "saves-written takes whole seconds, not '" + argument + "'";
                    return false;
                }
                if (fileIO->WaitForPendingWrites(std::chrono::seconds(seconds))) return true;
                error = "record writes still running after " + std::to_string(seconds) + " s";
                return false;
            }
        }
        error = "no file layer is loaded";
        return false;
    }
    if (name == "debug-menu") {
        // A developer's run only (--debug-menu): the menu with the game scene's items, or with a
        // button's name, that button of the open menu tapped.
        for (Di::Container* container : contexts.SceneContainers())
            if (auto opener = container ? container->TryResolve<Debug::DebugMenuOpener>() : nullptr) {
                if (argument.empty()) {
                    opener->Open();
                    return true;
                }
                if (opener->Tap(argument)) return true;
                error = "the open debug menu has no button '" + argument + "'";
                return false;
            }
        error = "the debug menu is not bound (start the game with --debug-menu)";
        return false;
    }
    if (name == "avatar-editor") {
        // The avatar editor, as the own profile's edit button opens it.
        for (Di::Container* container : contexts.SceneContainers()) {
            if (!container || !container->Bus().IsDeclared<Ui::SignalView::ShowViewSignal>()) continue;
            const auto editor = Ui::ViewType::Named("AvatarCustomizationView");
            if (editor.IsEmpty()) break;
            container->Bus().Fire(
                Ui::SignalView::ShowViewSignal{.ViewToShow = editor, .OverlayClickClosesView = false});
            return true;
        }
        error = "the avatar editor is not loaded";
        return false;
    }
    if (name == "duel-claim" || name == "duel-chest") {
        // As the duel's match window does: the pending result's prize with its popup (nothing
        // without one), or the next personal chest whose tokens are there (nothing without one).
        for (Di::Container* container : contexts.SceneContainers()) {
            auto duel = container ? container->TryResolve<Community::DuelEvent>() : nullptr;
            if (!duel) continue;
            if (name == "duel-claim")
                duel->ClaimResult();
            else
                duel->ClaimPersonalReward(duel->NextClaimablePersonalReward(), {});
            return true;
        }
        error = "the duel is not loaded";
        return false;
    }
    if (name == "claim-achievement") {
        // As the achievement list's claim button does: the reward popup pays it.
        for (Di::Container* container : contexts.SceneContainers()) {
            if (!container || !container->TryResolve<Achievements::AchievementTracker>()) continue;
            Achievements::AchievementClaimedCommand::Signal claim;
            claim.Achievement = argument;
            container->Bus().Fire(claim);
            return true;
        }
        error = "the achievements are not loaded";
        return false;
    }
    if (name == "cosmetic-buy") {
        // "LEVEL:ITEM": as the cosmetic progression screen's buy button does.
        const auto colon = argument.find(':');
        int level = -1, item = -1;
        try {
            if (colon != std::string::npos) {
                level = std::stoi(argument.substr(0, colon));
                item = std::stoi(argument.substr(colon + 1));
            }
        } catch (const std::exception&) {
            level = -1;
        }
        if (level < 0 || item < 0) {
            error = "cosmetic-buy takes LEVEL:ITEM, not '" + argument + "'";
            return false;
        }
        for (Di::Container* container : contexts.SceneContainers()) {
            auto event = container ? container->TryResolve<Events::CosmeticProgressionEvent>() : nullptr;
            if (!event) continue;
            const auto bought = event->BuyItem(level, item);
            if (bought.Result != Events::CosmeticEventRewards::Outcome::Bought &&
                bought.Result != Events::CosmeticEventRewards::Outcome::AlreadyBought) {
                error = "the cosmetic item " + argument + " was not bought";
                return false;
            }
            return true;
        }
        error = "the cosmetic progression event is not loaded";
        return false;
    }
    if (name == "go-task") {
        for (Di::Container* container : contexts.SceneContainers()) {
            auto registry = container ? container->TryResolve<Tasks::TaskRegistry>() : nullptr;
            if (!registry) continue;
            const auto& markers = registry->AllTaskMarkers();
            auto found = markers.find(argument);
            if (found == markers.end() || !found->second) {
                error = "no task '" + argument + "' on this island";
                return false;
            }
            registry->FocusTask(*found->second);
            return true;
        }
        error = "no task registry is loaded";
        return false;
    }
    if (name == "merge-hint") return AimMergeHint(contexts, argument, error);
    if (name == "order-item-info") {
        // "TYPE:LEVEL": the item window of an order's item, as an order card's info button opens it.
        Data::TileType type;
        int level;
        if (!ParseItem(argument, type, level)) {
            error = "order-item-info takes TYPE:LEVEL, not '" + argument + "'";
            return false;
        }
        for (Di::Container* container : contexts.SceneContainers()) {
            if (!container || !container->Bus().IsDeclared<Ui::SignalView::ShowViewSignal>()) continue;
            Producers::MergeChainView::ShowForOrderItem(container->Bus(), type, level);
            return true;
        }
        error = "no view presenter is loaded";
        return false;
    }
    // A script's words have no spaces: "AutoComplete" names "Auto Complete".
    const std::string mode = argument == "AutoComplete" ? std::string(Tasks::IGoButtonMode::AutoComplete) : argument;
    if (mode != Tasks::IGoButtonMode::Focus && mode != Tasks::IGoButtonMode::AutoComplete &&
        mode != Tasks::IGoButtonMode::Teleport) {
        error = "go-button-mode takes Focus, AutoComplete or Teleport, not '" + argument + "'";
        return false;
    }
    for (Di::Container* container : contexts.SceneContainers()) {
        if (!container) continue;
        if (auto settings = container->TryResolve<Debug::DebugSettings>()) {
            settings->GoButtonMode = mode;
            return true;
        }
    }
    error = "no debug settings are loaded";
    return false;
}

}  // namespace Pebblefen::Startup

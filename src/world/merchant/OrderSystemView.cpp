/*
 * Turns the ViewData handed to SetData into the bound fields, which Draw then copies onto the
 * template's objects. The fields are the window's state, so a change is stored there first and
 * drawn afterwards; Tick takes a shorter way and writes just the message text. The countdown is a
 * scheduler task tied to tickAlive_: SetupTick starts it, and StopTick ends it when new data
 * arrives, when the time is up or when CloseButton is pressed.
 */
#include "world/merchant/OrderSystemView.h"

#include <algorithm>

#include "data/GameData.h"
#include "framework/core/ITimeProvider.h"
#include "framework/ui/ViewChildren.h"
#include "platform/async/Scheduler.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/RewardInfo.h"
#include "tasks/SpriteAddress.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::World {

using Framework::Ui::RequireChild;
using Framework::Ui::RequireChildComponent;

namespace {

std::string RowPath(int i) { return "Window/Orders/Row" + std::to_string(i); }
std::string StampPath(int i) { return "Window/Stamps/Stamp" + std::to_string(i); }

// An item's sprite key ("Coffee_0") is a frame of the items' atlas; other names say their atlas
// folder ("Ui/Trophy").
std::string IconAddress(const std::string& icon) {
    // An empty key also goes this way, so the atlas folder is not asked for a frame without a
    // name.
    if (icon.empty() || icon.find('/') != std::string::npos) return Tasks::SpriteAddress(icon);
    return "Atlas/MergeTiles/" + icon;
}

// The loop has no exit of its own and holds the view by reference, so it must be started with a
// lifetime that ends no later than the view. It waits before its first tick, which is why
// SetupTick calls Tick once itself.
Async::Task<void> TickLoop(Async::Scheduler& scheduler, OrderSystemView& view) {
    for (;;) {
        co_await scheduler.Delay(1.0);
        view.Tick();
    }
}

std::string Unit(long long n, const char* unit) { return std::to_string(n) + " " + unit + OrderSystemView::Plural(n); }

}  // namespace

void OrderSystemView::Construct(std::shared_ptr<Data::GameData> gameData,
                                std::shared_ptr<Rewards::RewardInfo> rewardInfo,
                                std::shared_ptr<Framework::Core::ITimeProvider> time,
                                std::shared_ptr<Async::Scheduler> scheduler, std::shared_ptr<Di::SignalBus> signals,
                                std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                                std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                                std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                                Di::Optional<Engine::Tweener> tweener) {
    gameData_ = std::move(gameData);
    rewardInfo_ = std::move(rewardInfo);
    time_ = std::move(time);
    scheduler_ = std::move(scheduler);
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void OrderSystemView::Initialize() {
    WindowTitle = "Oki's trades";
    SetDefaultValues();
    Ui::DefaultWindowView::Initialize();
}

std::string OrderSystemView::Plural(long long value) { return value < 2 ? "" : "s"; }

std::optional<std::string> OrderSystemView::CountdownText(std::chrono::seconds remaining) {
    const long long total = remaining.count();
    if (total <= 0) return std::nullopt;
    // Each unit is the remainder within the next larger one. 93784 seconds give 1 day, 26 % 24 = 2
    // hours, 3 minutes and 4 seconds, shown as "New orders in 1 day 2 hours": the two largest
    // units are kept and the rest is dropped.
    const long long days = total / 86400, hours = total / 3600 % 24, minutes = total / 60 % 60, seconds = total % 60;
    const std::string lead = "New orders in ";
    if (days >= 1) return lead + Unit(days, "day") + " " + Unit(hours, "hour");
    if (total / 3600 >= 1) return lead + Unit(hours, "hour") + " " + Unit(minutes, "minute");
    if (total / 60 >= 1) return lead + Unit(minutes, "minute") + " " + Unit(seconds, "second");
    return lead + Unit(seconds, "second");
}

std::vector<std::string> OrderSystemView::StampIcons(int orderCount, int loyalty, const std::string& on,
                                                     const std::string& off, const std::string& prize) {
    std::vector<std::string> icons;
    // With 6 orders and 2 stamps earned this gives on, on, off, off, off, and the prize makes six.
    // A count of 0 or 1 skips the loop and leaves the prize alone; a loyalty above orderCount - 1
    // simply turns every stamp on.
    for (int i = 0; i < orderCount - 1; ++i) icons.push_back(i < loyalty ? on : off);
    icons.push_back(prize);
    return icons;
}

void OrderSystemView::SetDefaultValues() {
    // Placeholder content until SetData runs: a full set of rows, each with the trophy icon and
    // zero amounts, so that Draw has something for every row of the template.
    AvailableOrders.assign(Rows, OrderListItem{});
    for (auto& row : AvailableOrders) row.Icon = gameData_ ? gameData_->BaseTrophy : "";
    LoyaltyStamps.clear();
    if (gameData_)
        for (const auto& icon :
             StampIcons(Rows, 2, gameData_->LoyaltyOn, gameData_->LoyaltyOff, gameData_->LoyaltyPrize))
            LoyaltyStamps.push_back({icon});
    ShowOrders = true;
    OrdersRefreshing = false;
    RefreshMessage.clear();
    Draw();
}

void OrderSystemView::SetData(const std::any& data) {
    // The pointer form of any_cast gives null for an empty or differently typed value instead of
    // throwing, so the window keeps what it showed before.
    const auto* view = std::any_cast<ViewData>(&data);
    if (!view) {
        Engine::Log::Error("OrderSystemView " + ViewName() + " was given no ViewData");
        return;
    }
    LoyaltyStamps.clear();
    AvailableOrders = view->Orders;
    // For an OrderCount of 0 or more exactly one of these two flags is true: the window shows
    // either the orders or the message. They must be set before SetupTick, which does nothing
    // unless OrdersRefreshing is true.
    ShowOrders = !view->Refreshing && view->OrderCount > 0;
    OrdersRefreshing = view->Refreshing || view->OrderCount == 0;
    refreshEndTime_ = view->RefreshEndTime;
    // Ends a countdown left from earlier data, which would otherwise go on overwriting the
    // message.
    StopTick();
    if (view->Refreshing) {
        const auto now = std::chrono::floor<std::chrono::milliseconds>(time_->Now());
        // A wait whose end has passed has nothing to count down, so the fixed message takes its
        // place. An end time left at its min() default lands here too.
        if (refreshEndTime_ <= now)
            RefreshMessage = HealIslandMessage;
        else
            SetupTick();
    } else if (view->OrderCount > 0) {
        if (gameData_)
            for (const auto& icon : StampIcons(view->OrderCount, view->LoyaltyCount, gameData_->LoyaltyOn,
                                               gameData_->LoyaltyOff, gameData_->LoyaltyPrize))
                LoyaltyStamps.push_back({icon});
        // The last stamp is the prize, as StampIcons adds it last. A known set reward replaces its
        // general picture; if the lookup throws, the assignment does not happen and the general
        // picture stays.
        if (!LoyaltyStamps.empty() && view->SetReward && rewardInfo_) {
            try {
                LoyaltyStamps.back().Icon = rewardInfo_->GetRewardSpriteOrPlaceholder(*view->SetReward, {});
            } catch (const std::exception& e) {
                Engine::Log::Warning(std::string("[OrderSystemView] The set reward has no picture: ") + e.what());
            }
        }
    } else {
        RefreshMessage = NoOrdersMessage;
    }
    MerchantSprite = gameData_ ? gameData_->DefaultMerchantPortrait : "";
    ShowDebugName = false;
    Draw();
}

void OrderSystemView::SetupTick() {
    StopTick();
    if (!OrdersRefreshing) return;
    // Writes the text at once; the loop's first tick comes a second later.
    Tick();
    if (!scheduler_ || !tickAlive_) {
        tickAlive_ = std::make_shared<int>(0);
        if (scheduler_)
            scheduler_->Start(TickLoop(*scheduler_, *this), Async::Lifetime(tickAlive_), "merchant countdown");
    }
}

// Resetting an empty pointer does nothing, so this may be called whether or not a countdown runs.
// Tick also calls it from inside the loop.
void OrderSystemView::StopTick() { tickAlive_.reset(); }

void OrderSystemView::Tick() {
    const auto now = std::chrono::floor<std::chrono::milliseconds>(time_->Now());
    // The subtraction is done just for an end time still ahead, so the result is not negative and
    // the min() default never enters it. Rounding down makes 1.9 seconds read "1 second", and
    // anything under a second counts as nothing left.
    const auto remaining = refreshEndTime_ > now ? std::chrono::floor<std::chrono::seconds>(refreshEndTime_ - now)
                                                 : std::chrono::seconds(0);
    if (auto text = CountdownText(remaining)) {
        RefreshMessage = *text;
        // Just the text changes from second to second, so the rows and stamps are not drawn again.
        if (Owner()) RequireChildComponent<Engine::Text>(*this, "Window/Message").text = RefreshMessage;
        return;
    }
    StopTick();
}

void OrderSystemView::UpdateOrderIcon(int row, const std::string& sprite) {
    // A row outside the current orders is ignored, so a late update for a shorter list does no
    // harm.
    if (row < 0 || row >= static_cast<int>(AvailableOrders.size())) return;
    AvailableOrders[static_cast<std::size_t>(row)].Icon = sprite;
    Draw();
}

// Rewrites everything from the fields and can be called at any time; without an owner there are no
// children to look up, so it returns. Entries beyond Rows or Stamps stay in their lists but are
// not drawn.
void OrderSystemView::Draw() {
    if (!Owner()) return;
    for (int i = 0; i < Rows; ++i) {
        auto& row = RequireChild(*this, RowPath(i));
        const bool shown = ShowOrders && i < static_cast<int>(AvailableOrders.size());
        row.SetActive(shown);
        // A hidden row may have no entry in AvailableOrders, so the indexing below must not be
        // reached for it.
        if (!shown) continue;
        const auto& item = AvailableOrders[static_cast<std::size_t>(i)];
        RequireChildComponent<Engine::Image>(*this, RowPath(i) + "/Icon").sprite = IconAddress(item.Icon);
        // The held amount is capped at the needed one: 7 held of 5 needed reads "5/5".
        RequireChildComponent<Engine::Text>(*this, RowPath(i) + "/Qty").text =
            std::to_string(std::min(item.QtyAvailable, item.QtyNeeded)) + "/" + std::to_string(item.QtyNeeded);
        RequireChildComponent<Engine::Text>(*this, RowPath(i) + "/Gold/Amount").text = std::to_string(item.GoldReward);
        // The second condition keeps the tick off rows that ask for nothing, such as the
        // placeholders.
        RequireChild(*this, RowPath(i) + "/Met").SetActive(item.IsMet && item.QtyNeeded > 0);
    }
    RequireChild(*this, "Window/Stamps").SetActive(ShowOrders);
    for (int i = 0; i < Stamps; ++i) {
        auto& image = RequireChildComponent<Engine::Image>(*this, StampPath(i));
        const bool shown = i < static_cast<int>(LoyaltyStamps.size());
        image.Owner()->SetActive(shown);
        if (shown) image.sprite = IconAddress(LoyaltyStamps[static_cast<std::size_t>(i)].Icon);
    }
    auto& message = RequireChildComponent<Engine::Text>(*this, "Window/Message");
    message.text = RefreshMessage;
    // RefreshMessage can still hold the text of an earlier wait while orders are shown; hiding the
    // object keeps it out of sight.
    message.Owner()->SetActive(OrdersRefreshing);
    if (!MerchantSprite.empty())
        RequireChildComponent<Engine::Image>(*this, "Window/Merchant").sprite = Tasks::SpriteAddress(MerchantSprite);
}

void OrderSystemView::CloseButton() {
    StopTick();
    Close();
}

PF_SIGNAL_VIEW(OrderSystemView, "OrderSystemView", .Base<Ui::DefaultWindowView>());

}  // namespace Pebblefen::World

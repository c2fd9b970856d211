#include "shop/ShopViewNew.h"

#include "core/ILocalizedTextProvider.h"
#include "data/GameData.h"
#include "framework/core/INumberFormatter.h"
#include "framework/core/ITimeProvider.h"
#include "framework/ui/ViewChildren.h"
#include "platform/base/Log.h"
#include "platform/di/SignalBus.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "rewards/ITileClickHandler.h"
#include "rewards/RewardSignals.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Shop {

PF_SIGNAL_VIEW(ShopViewNew, ShopViewNew::Name,
               .Field("Categories", &ShopViewNew::Categories).Field("IapCategories", &ShopViewNew::IapCategories));

void ShopViewNew::Construct(
    std::shared_ptr<Core::ILocalizedTextProvider> texts, std::shared_ptr<Data::GameData> gameData,
    std::shared_ptr<Framework::Core::ITimeProvider> time, Di::Optional<Framework::Core::INumberFormatter> formatter,
    Di::Optional<Rewards::ITileClickHandler> tileClicks, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, std::shared_ptr<Engine::Tweener> tweener) {
    services_ = {signals, std::move(texts), std::move(gameData), std::move(time), formatter, tileClicks};
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

void ShopViewNew::Initialize() {
    Ui::SignalView::Initialize();
    if (auto* close = Framework::Ui::ChildComponent<Engine::Button>(*this, "Window/btnClose"))
        close->onClick.AddListener([this] { Close(); }, Lifetime());
    HearCategoryUpdates();
}

void ShopViewNew::HearCategoryUpdates() {
    // The controller declares the category updates; a screen composed without it shows what it
    // is given.
    if (categoryUpdates_.Active()) return;
    if (auto* bus = Signals(); bus && bus->IsDeclared<UpdateCategorySignal>())
        categoryUpdates_ = bus->Subscribe<UpdateCategorySignal>(
            [this](const UpdateCategorySignal& s) { OnUpdateCategorySignal(s); }, *this);
}

void ShopViewNew::SetData(const std::any& any) {
    const auto* data = std::any_cast<ShopData>(&any);
    if (const auto* shared = std::any_cast<std::shared_ptr<ShopData>>(&any)) data = shared->get();
    if (!data) {
        Engine::Log::Error("ShopViewNew was given no ShopData");
        return;
    }
    HearCategoryUpdates();
    storeData_ = *data;
    ShopTitle = data->Title;
    ShopLevel = services_.Text("LEVEL") + " " + std::to_string(data->Level);
    IsEnabled = data->IsEnabled;
    CategoryList = data->ShopCategoryItems;
    IapCategoryList = data->ShopPackCategoryItems;
    // A refresh of the open screen leaves the counters where they are.
    if (!RefreshOnly())
        if (auto* bus = Signals()) bus->Fire(Rewards::CurrencyVisibilitySignal{"Top"});
    Refresh();
    ScrollToSaleItems(data->IsSaleFocused);
}

void ShopViewNew::Refresh() {
    if (!Owner()) return;
    Framework::Ui::SetText(*this, "Window/Header/Title", ShopTitle);
    Framework::Ui::SetText(*this, "Window/Header/Level", ShopLevel);
    for (std::size_t i = 0; i < Categories.size(); ++i) {
        auto* slot = Categories[i].Get();
        if (!slot) continue;
        const bool used = i < CategoryList.size();
        if (auto* owner = slot->Owner()) owner->SetActive(used);
        if (used) slot->Bind(CategoryList[i], services_);
    }
    for (std::size_t i = 0; i < IapCategories.size(); ++i) {
        auto* slot = IapCategories[i].Get();
        if (!slot) continue;
        const bool used = i < IapCategoryList.size();
        if (auto* owner = slot->Owner()) owner->SetActive(used);
        if (used) slot->Bind(IapCategoryList[i], services_);
    }
    StackSections();
}

void ShopViewNew::StackSections() {
    // The sections in use follow one another from the top of the list, whatever the shop holds.
    constexpr float Gap = 20;
    float y = -Gap;
    auto place = [&y](Engine::Component* slot) {
        if (!slot || !slot->Owner() || !slot->Owner()->ActiveSelf()) return;
        auto& rect = slot->Owner()->GetTransform();
        rect.anchoredPosition.y = y;
        y -= rect.sizeDelta.y + Gap;
    };
    for (const auto& slot : Categories) place(slot.Get());
    for (const auto& slot : IapCategories) place(slot.Get());
    if (auto* content = Owner() ? Owner()->Find("Window/Scroll/Content") : nullptr)
        content->GetTransform().sizeDelta.y = -y;
}

void ShopViewNew::ScrollToSaleItems(bool saleFocused) {
    if (auto* scroll = Framework::Ui::ChildComponent<Engine::ScrollRect>(*this, "Window/Scroll"))
        scroll->SetNormalizedPosition(saleFocused ? Engine::Vec2{0.5f, 0.22f} : Engine::Vec2{0.5f, 1.0f});
}

void ShopViewNew::OnUpdateCategorySignal(const UpdateCategorySignal& signal) {
    for (std::size_t i = 0; i < CategoryList.size(); ++i) {
        ShopCategoryItem& entry = CategoryList[i];
        if (entry.Title != signal.Item.Title) continue;
        const ShopCategoryItem& update = signal.Item;
        entry.HasChoiceCount = update.HasChoiceCount;
        entry.ChoicesRemaining = update.ChoicesRemaining;
        entry.ExpiryInterval = update.ExpiryInterval;
        entry.HasExpiry = update.HasExpiry;
        entry.LastRefresh = update.LastRefresh;
        entry.AllowGemRefreshRush = update.AllowGemRefreshRush;
        entry.AllowAdRefreshRush = update.AllowAdRefreshRush;
        entry.GemRefreshCost = update.GemRefreshCost;
        entry.ShopItems = update.ShopItems;
        if (i < Categories.size())
            if (auto* slot = Categories[i].Get()) slot->Bind(entry, services_);
        return;
    }
}

void ShopViewNew::LeaveCurrencyLayer() {
    if (auto* bus = Signals()) bus->Fire(Rewards::CurrencyVisibilitySignal{"UI"});
}

void ShopViewNew::Close() {
    LeaveCurrencyLayer();
    Ui::SignalView::Close();
}

}  // namespace Pebblefen::Shop

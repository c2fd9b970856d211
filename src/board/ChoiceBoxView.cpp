/*
 * Shows the offered options and hands one pick back through the record's OnCollect. SetData copies
 * the record into data_, rebuilds items_ and asks for each picture; SelectOption moves the mark;
 * Collect takes data_ away, closes the window and then calls back. SetData and SelectOption end in
 * Refresh, which writes the widgets from this state, and a picture that arrives for the current
 * record runs it again. IsSelected and hasSelection_ both hold the selection and must change
 * together.
 */
#include "board/ChoiceBoxView.h"

#include "core/ILocalizedTextProvider.h"
#include "data/DataLoader.h"
#include "data/GameData.h"
#include "framework/ui/ViewChildren.h"
#include "platform/base/Log.h"
#include "platform/base/TypeName.h"
#include "platform/engine/GameObject.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/ScreenPoints.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Board {

using Framework::Ui::RequireChild;
using Framework::Ui::RequireChildComponent;

namespace {
std::string OptionPath(std::size_t i) { return "Window/Options/Option" + std::to_string(i); }
}  // namespace

void ChoiceBoxView::Construct(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Data::IDataLoader> dataLoader,
                              std::shared_ptr<Core::ILocalizedTextProvider> texts,
                              std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                              std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                              std::shared_ptr<Di::SignalBus> signals,
                              std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                              std::shared_ptr<Engine::Tweener> tweener) {
    // Game data and the loader are used unchecked once a record is shown, so both must be given;
    // only the texts may be null, and then Text returns the key itself.
    gameData_ = std::move(gameData);
    dataLoader_ = std::move(dataLoader);
    texts_ = texts;
    Ui::SignalView::Construct(std::move(overlayView), std::move(viewDisplayManager), std::move(signals),
                              std::move(viewPresenter), std::move(tweener));
}

std::string ChoiceBoxView::Text(const std::string& key) const { return texts_ ? texts_->GetLocalString(key) : key; }

void ChoiceBoxView::Initialize() {
    Ui::SignalView::Initialize();
    auto life = Lifetime();
    for (std::size_t i = 0; i < OptionSlots; ++i)
        Framework::Ui::RequireChildComponent<Engine::Button>(*this, OptionPath(i))
            .onClick.AddListener([this, i] { SelectOption(i); }, life);
    Framework::Ui::RequireChildComponent<Engine::Button>(*this, "Window/CollectSection/btnCollect")
        .onClick.AddListener([this] { Collect(); }, life);
    Framework::Ui::RequireChildComponent<Engine::Button>(*this, "Window/btnClose")
        .onClick.AddListener([this] { Close(); }, life);
    Framework::Ui::RequireChildComponent<Engine::Text>(*this, "Window/Prompt").text = Text("CHOICE_BOX_PROMPT");
    Framework::Ui::RequireChildComponent<Engine::Text>(*this, "Window/CollectSection/btnCollect/Label").text =
        Text("COLLECT");
}

void ChoiceBoxView::SetData(const std::any& data) {
    const auto* given = std::any_cast<ChoiceBoxViewData>(&data);
    // any_cast on a pointer gives null for an empty or differently typed record instead of
    // throwing. The old options are then dropped, so nothing of an earlier crate can be collected.
    if (!given) {
        data_.reset();
        items_.clear();
        hasSelection_ = false;
        Engine::Log::Error(std::string("ChoiceBoxView expects ChoiceBoxViewData, got ") +
                           (data.has_value() ? Engine::Demangle(data.type().name()) : std::string("null")));
        Refresh();
        return;
    }
    data_ = *given;
    title_ = Text("CHOICE_BOX_TITLE");
    // BoxLevel indexes the chain from 0: in a chain of 3, levels 0 to 2 give the crate's own name,
    // while 3 or -1 keeps the general title.
    if (const auto* chain = dataLoader_->TileConfig().FindChain(given->BoxType);
        chain && given->BoxLevel >= 0 && given->BoxLevel < static_cast<int>(chain->size()))
        title_ = Text((*chain)[static_cast<std::size_t>(given->BoxLevel)].NameTag);
    // Outdates the pictures still on their way for an earlier record.
    ++version_;
    items_.clear();
    // All entries exist, with a loading icon, before any picture is requested, so a callback that
    // runs at once finds its entry.
    for (const ChoiceBoxOption& option : given->Options)
        items_.push_back({option, gameData_->StaticLoadingIcon, false});
    hasSelection_ = false;
    std::weak_ptr<int> alive = alive_;
    for (std::size_t i = 0; i < items_.size(); ++i) {
        const int version = version_;
        gameData_->GetMergeTileAsync(items_[i].Option.Type, items_[i].Option.Level,
                                     [this, alive, version, i](const std::string& sprite) {
                                         // alive is tested first because the other tests read
                                         // members of a view that may be gone. A request made
                                         // under version 4 is dropped once version_ is 5, so it
                                         // cannot paint another crate's option.
                                         if (alive.expired() || version != version_ || i >= items_.size()) return;
                                         items_[i].Sprite = sprite;
                                         Refresh();
                                     });
    }
    Refresh();
}

void ChoiceBoxView::SelectOption(std::size_t index) {
    if (index >= items_.size() || items_[index].IsSelected) return;
    for (std::size_t i = 0; i < items_.size(); ++i) items_[i].IsSelected = i == index;
    hasSelection_ = true;
    Refresh();
}

void ChoiceBoxView::Collect() {
    if (!data_) return;
    std::size_t index = 0;
    while (index < items_.size() && !items_[index].IsSelected) ++index;
    if (index == items_.size()) return;
    Engine::Vec2 position{};
    // Measured before Close, while the option is still in place. An entry beyond the three slots
    // has no button, so the view's own centre stands in; if no centre is found, the default
    // position is passed.
    if (index < OptionSlots) {
        if (auto at = Rewards::ScreenPoints::CenterOf(Framework::Ui::RequireChild(*this, OptionPath(index))))
            position = *at;
    } else if (auto at = Rewards::ScreenPoints::CenterOf(*Owner())) {
        position = *at;
    }
    // A second press finds no data.
    auto data = std::move(*data_);
    data_.reset();
    // Copied, like the record moved to a local above, so the callback gets values that Close
    // cannot change.
    const ChoiceBoxOption option = items_[index].Option;
    Close();
    if (data.OnCollect) data.OnCollect(option, position);
}

void ChoiceBoxView::Refresh() {
    Framework::Ui::RequireChildComponent<Engine::Text>(*this, "Window/Title").text = title_;
    auto& box = Framework::Ui::RequireChildComponent<Engine::Image>(*this, "Window/BoxTileImage");
    const bool hasBox = data_ && data_->BoxType != Data::TileType::None;
    box.Owner()->SetActive(hasBox);
    if (hasBox) {
        // The callback holds a raw image pointer, so it tests alive_ before writing.
        std::weak_ptr<int> alive = alive_;
        auto* image = &box;
        gameData_->GetMergeTileAsync(data_->BoxType, data_->BoxLevel, [alive, image](const std::string& sprite) {
            if (!alive.expired()) image->sprite = sprite;
        });
    }
    for (std::size_t i = 0; i < OptionSlots; ++i) {
        Engine::GameObject& slot = Framework::Ui::RequireChild(*this, OptionPath(i));
        // With 2 items, slot 2 is hidden and the loop moves on before items_[2] would be read.
        slot.SetActive(i < items_.size());
        if (i >= items_.size()) continue;
        Framework::Ui::RequireChildComponent<Engine::Image>(*this, OptionPath(i) + "/TileImage").sprite =
            items_[i].Sprite;
        Framework::Ui::RequireChild(*this, OptionPath(i) + "/RequiredItemBackground")
            .SetActive(items_[i].Option.IsNeededForTask);
        Framework::Ui::RequireChild(*this, OptionPath(i) + "/Frame").SetActive(items_[i].IsSelected);
    }
    Framework::Ui::RequireChild(*this, "Window/CollectSection").SetActive(hasSelection_);
}

PF_SIGNAL_VIEW(ChoiceBoxView, "ChoiceBoxView");

}  // namespace Pebblefen::Board

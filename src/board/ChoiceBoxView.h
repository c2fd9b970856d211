#pragma once
// The choice crate's popup: the crate's name, a prompt, one option per offered item (its
// picture, and a task mark when an active task needs it), and a Collect button that shows once
// an option is selected. Collect hands the option and where it sits to the opener and closes;
// a second press does nothing. Closed without a pick it grants nothing.
//
// Template: "Window/Title", "Window/Prompt" (Text), "Window/BoxTileImage" (Image),
// "Window/Options/Option0".."Option2" (Button, with "Frame", "TileImage" and
// "RequiredItemBackground" Images), "Window/CollectSection/btnCollect" (Button, "Label" Text),
// "Window/btnClose" (Button).
#include <any>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "board/ChoiceCrateOpener.h"
#include "ui/SignalView.h"

namespace Pebblefen::Core {
class ILocalizedTextProvider;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class GameData;
class IDataLoader;
}  // namespace Pebblefen::Data

namespace Pebblefen::Board {

class ChoiceBoxView : public Ui::SignalView {
public:
    static constexpr int OptionSlots = 3;

    struct ChoiceBoxViewData {
        Data::TileType BoxType = Data::TileType::None;
        int BoxLevel = 0;
        std::vector<ChoiceBoxOption> Options;
        std::function<void(const ChoiceBoxOption&, Engine::Vec2)> OnCollect;
    };
    struct ChoiceBoxItem {
        ChoiceBoxOption Option;
        std::string Sprite;
        bool IsSelected = false;
    };

    void Construct(std::shared_ptr<Data::GameData> gameData, std::shared_ptr<Data::IDataLoader> dataLoader,
                   std::shared_ptr<Core::ILocalizedTextProvider> texts,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   std::shared_ptr<Engine::Tweener> tweener);

    const std::string& Title() const { return title_; }
    bool HasSelection() const { return hasSelection_; }
    const std::vector<ChoiceBoxItem>& Options() const { return items_; }
    // A missing or already selected option changes nothing.
    void SelectOption(std::size_t index);
    // The first selected option goes to the opener (once).
    void Collect();

protected:
    void Initialize() override;
    void SetData(const std::any& data) override;

private:
    void Refresh();
    std::string Text(const std::string& key) const;

    std::shared_ptr<Data::GameData> gameData_;
    std::shared_ptr<Data::IDataLoader> dataLoader_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::optional<ChoiceBoxViewData> data_;
    std::vector<ChoiceBoxItem> items_;
    std::string title_;
    bool hasSelection_ = false;
    int version_ = 0;
    std::shared_ptr<int> alive_ = std::make_shared<int>(0);
};

}  // namespace Pebblefen::Board

#pragma once
// The reward history popup: what the player received in the last 14 days, newest first, under
// day headers (today, yesterday, or the long date, by the device's local date), one row per item
// with its title, an optional detail line, how long ago (optionally with the origin) and up to
// six reward icons that a tap on the icon cycles through. The list is built when the popup
// opens and does not change while it is open. The settings open it with no data.
//
// Template fields: "CloseButton" (a tap that is not a drag closes), "TitleLabel",
// "EmptyLabel" (Text), "ScrollRect", "ListContainer" (the lines' parent), "HeaderTemplate" (an
// object with a Text), "RowTemplate" (an object with a RewardHistoryRowView); both templates
// are hidden.
#include <any>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/engine/Ref.h"
#include "rewards/RewardHistory.h"
#include "ui/binding/BindableList.h"
#include "ui/binding/BindableProperty.h"
#include "ui/binding/BindableSignalView.h"

namespace Engine {
class ScrollRect;
class Text;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
class ISendAnalyticsCommand;
}  // namespace Pebblefen::Core
namespace Pebblefen::Data {
class GameData;
}  // namespace Pebblefen::Data

namespace Pebblefen::Rewards {

class RewardHistoryRowView;
class RewardInfo;

class RewardHistoryView : public Ui::BindableSignalView {
public:
    static constexpr int MaxIcons = 6;

    struct Line {
        std::string Header;  // a header line has no item
        std::shared_ptr<RewardHistoryItem> Item;
        bool operator==(const Line& o) const { return Header == o.Header && Item == o.Item; }
    };
    // The local calendar day of a universal time.
    using LocalDay = std::function<std::chrono::year_month_day(Framework::Data::SaveTime)>;
    using Texts = std::function<std::string(const std::string& key)>;

    void Construct(std::shared_ptr<RewardHistory> history, std::shared_ptr<RewardInfo> rewardInfo,
                   Di::Optional<Data::GameData> gameData, Di::Optional<Core::ILocalizedTextProvider> texts,
                   Di::Optional<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<Engine::IClock> clock,
                   std::shared_ptr<Ui::BindingContext> ctx,
                   std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);

    void Start() override;
    void Show() override;
    // Rebuilds the lines from the history (only when data is set).
    void Refresh();

    // The lines of `items` (newest first): a header before each new local day.
    static std::vector<Line> BuildLines(const std::vector<RewardHistoryItem>& items, Framework::Data::SaveTime now,
                                        const LocalDay& localDay, const Texts& texts);
    // "Sunday, December 27, 2026".
    static std::string LongDate(std::chrono::year_month_day day);
    // Just now, or whole minutes, hours or days ago.
    static std::string Ago(Framework::Data::SaveTime utc, Framework::Data::SaveTime now, const Texts& texts);
    // The device's local day (the C library's time zone).
    static std::chrono::year_month_day DeviceLocalDay(Framework::Data::SaveTime utc);
    // The rewards whose icons a row shows: the item's icon, then its other rewards, six at most.
    static std::vector<Data::RewardData> IconCandidates(const RewardHistoryItem& item);

    Ui::BindableList<Line> lines;
    Ui::BindableProperty<bool> isEmpty{false};
    LocalDay localDay = &DeviceLocalDay;

    Engine::Ref<Engine::GameObject> CloseButton, ListContainer, HeaderTemplate, RowTemplate;
    Engine::Ref<Engine::Text> TitleLabel, EmptyLabel;
    Engine::Ref<Engine::ScrollRect> ScrollRect;
    float LineHeight = 190, HeaderHeight = 90;

protected:
    void SetData(const std::any& data) override;
    void SetupBindings() override;

private:
    void BindLine(Engine::GameObject& object, const Line& line, int index);
    void LoadIcons(RewardHistoryRowView& row, const std::shared_ptr<RewardHistoryItem>& item);
    std::string Text(const std::string& key) const;
    Framework::Data::SaveTime Now() const;

    std::shared_ptr<RewardHistory> history_;
    std::shared_ptr<RewardInfo> rewardInfo_;
    Di::Optional<Data::GameData> gameData_;
    Di::Optional<Core::ILocalizedTextProvider> texts_;
    Di::Optional<Core::ISendAnalyticsCommand> analytics_;
    std::shared_ptr<Engine::IClock> clock_;
    bool hasData_ = false;
};

// One row of the history: its texts and the icons a tap on the picture cycles through with a
// short cross-fade.
class RewardHistoryRowView : public Engine::Component, public Engine::IPointerClickHandler {
public:
    static constexpr double FadeSeconds = 0.15;

    void ClearIcons();
    // The new slot, or -1 (no sprite, or a real sprite the row shows already).
    int AddIcon(const std::string& sprite, bool isPlaceholder);
    void ReplaceIcon(int slot, const std::string& sprite);
    // Finds the parts that are not set by name: "Icon", "Title", "Detail", "Time", "Icon/Badge",
    // "Icon/Badge/Label".
    void Awake() override;
    void OnPointerClick(Engine::PointerEventData& e) override;
    void Update() override;
    void OnDisable() override;

    const std::vector<std::string>& Sprites() const { return sprites_; }
    int SpriteIndex() const { return spriteIndex_; }
    bool IsFading() const { return fade_ >= 0; }

    Engine::Ref<Engine::Image> IconImage;
    Engine::Ref<Engine::Text> TitleText, DetailText, TimeText, BadgeText;
    Engine::Ref<Engine::GameObject> Badge;
    std::shared_ptr<RewardHistoryItem> BoundItem;

private:
    void SetAlpha(float alpha);
    void ShowCurrent();

    std::vector<std::string> sprites_;
    int spriteIndex_ = 0;
    double fade_ = -1;  // real seconds into the swap; negative: none runs
    bool swapped_ = false;
};

}  // namespace Pebblefen::Rewards

#pragma once
// The news window: one scrolling list of the feed's entries, newest first. Each entry gives, in
// order, a date line (when its "header" is set: the entry's date, "Dec 20 2026"), its banner,
// its title on a coloured band, its text, its picture, its footer and, between entries, a
// separator; every row of an entry opens the entry's link when tapped. The window is refilled
// on every UpdateSignal (nothing of the previous content stays) and opens when the signal asks
// for it, when the HUD's "News" tab is tapped or from a news button (FeedButtonView). Rows are
// named by entry and kind: "0_Header", "0_Banner", "0_Title", "0_Body", "0_Picture", "0_Footer",
// "0_Separator", then "1_…" for the next entry.
//
// Template fields: "titleText" (Text), "content" (the rows' container), "closeButton" (Button).
// The rows come from the templates "Templates/Feed/FeedHeaderItem", "FeedTitleItem",
// "FeedBodyItem", "FeedFooterItem", "FeedSeparatorItem" and "FeedImageItem".
#include <memory>
#include <string>
#include <vector>

#include "framework/data/ISaveData.h"
#include "framework/ui/AbstractQueuedView.h"
#include "platform/di/Factory.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Ref.h"

namespace Engine {
class Button;
class Text;
}  // namespace Engine
namespace Pebblefen::Framework::Ui {
class IFeedEntryData;
}  // namespace Pebblefen::Framework::Ui

namespace Pebblefen::Ui {

class FeedTitleItemView;
class FeedHeaderItemView;
class FeedBodyItemView;
class FeedFooterItemView;
class FeedSeparatorItemView;
class FeedImageItemView;

class FeedView : public Framework::Ui::AbstractQueuedView {
public:
    struct UpdateSignal {
        std::string Title;
        std::vector<std::shared_ptr<Framework::Ui::IFeedEntryData>> Entries;  // newest first
        bool ShouldShow = false;
    };

    static constexpr const char* TitleItem = "Templates/Feed/FeedTitleItem";
    static constexpr const char* HeaderItem = "Templates/Feed/FeedHeaderItem";
    static constexpr const char* BodyItem = "Templates/Feed/FeedBodyItem";
    static constexpr const char* FooterItem = "Templates/Feed/FeedFooterItem";
    static constexpr const char* SeparatorItem = "Templates/Feed/FeedSeparatorItem";
    static constexpr const char* ImageItem = "Templates/Feed/FeedImageItem";

    void Construct(std::shared_ptr<Di::Factory<FeedTitleItemView>> feedTitleFactory,
                   std::shared_ptr<Di::Factory<FeedHeaderItemView>> feedHeaderFactory,
                   std::shared_ptr<Di::Factory<FeedBodyItemView>> feedBodyFactory,
                   std::shared_ptr<Di::Factory<FeedFooterItemView>> feedFooterFactory,
                   std::shared_ptr<Di::Factory<FeedSeparatorItemView>> feedSeparatorFactory,
                   std::shared_ptr<Di::Factory<FeedImageItemView>> feedImageFactory,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals);

    void Start() override;

    void UpdateView(const UpdateSignal& signal);
    void UpdateTitle(const std::string& title);
    void UpdateContent(const std::vector<std::shared_ptr<Framework::Ui::IFeedEntryData>>& entries);
    // At display priority 1 (a news button asked for it).
    void QueueForDisplay() override;
    // At display priority 0: the view manager shows higher priorities first.
    void QueueForDisplayWithLowPriority();

    // The rows of one entry, in order, by kind: "Header", "Banner", "Title", "Body", "Picture",
    // "Footer", "Separator" (this last one unless the entry is the list's last).
    static std::vector<std::string> RowsOf(const Framework::Ui::IFeedEntryData& entry, bool last);
    // The date line of an entry: "Dec 20 2026".
    static std::string DateLine(Framework::Data::SaveTime date);

    Engine::Ref<Engine::Text> titleText;
    Engine::Ref<Engine::GameObject> content;
    Engine::Ref<Engine::Button> closeButton;

private:
    std::shared_ptr<Di::Factory<FeedTitleItemView>> titleFactory_;
    std::shared_ptr<Di::Factory<FeedHeaderItemView>> headerFactory_;
    std::shared_ptr<Di::Factory<FeedBodyItemView>> bodyFactory_;
    std::shared_ptr<Di::Factory<FeedFooterItemView>> footerFactory_;
    std::shared_ptr<Di::Factory<FeedSeparatorItemView>> separatorFactory_;
    std::shared_ptr<Di::Factory<FeedImageItemView>> imageFactory_;
    Di::Subscription update_;
};

}  // namespace Pebblefen::Ui

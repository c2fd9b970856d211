/*
 * Turns feed updates into the rows of the news window. Construct stores one factory per row type
 * and subscribes to UpdateSignal; each signal goes through UpdateView, which sets the title,
 * rebuilds the list and may queue the window. RowsOf decides which rows an entry gets and
 * UpdateContent builds them, so the two must agree on the kind names. Both queueing methods set a
 * priority before handing over to the base class.
 */
#include "ui/FeedView.h"

#include <chrono>
#include <utility>

#include "framework/core/Extensions.h"
#include "framework/core/SceneUtil.h"
#include "framework/ui/FeedData.h"
#include "platform/base/Log.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Button.h"
#include "platform/ui/Text.h"
#include "ui/FeedBodyItemView.h"
#include "ui/FeedFooterItemView.h"
#include "ui/FeedHeaderItemView.h"
#include "ui/FeedImageItemView.h"
#include "ui/FeedSeparatorItemView.h"
#include "ui/FeedTitleItemView.h"

namespace Pebblefen::Ui {

// supportsPromo is inherited, so its address has a base class's member pointer type; the cast
// turns it into one of FeedView, like the other fields.
PF_INJECTABLE_COMPONENT(FeedView, "FeedView",
                        .Field("titleText", &FeedView::titleText)
                            .Field("content", &FeedView::content)
                            .Field("closeButton", &FeedView::closeButton)
                            .Field("supportsPromo", static_cast<bool FeedView::*>(&FeedView::supportsPromo)));

void FeedView::Construct(std::shared_ptr<Di::Factory<FeedTitleItemView>> feedTitleFactory,
                         std::shared_ptr<Di::Factory<FeedHeaderItemView>> feedHeaderFactory,
                         std::shared_ptr<Di::Factory<FeedBodyItemView>> feedBodyFactory,
                         std::shared_ptr<Di::Factory<FeedFooterItemView>> feedFooterFactory,
                         std::shared_ptr<Di::Factory<FeedSeparatorItemView>> feedSeparatorFactory,
                         std::shared_ptr<Di::Factory<FeedImageItemView>> feedImageFactory,
                         std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                         std::shared_ptr<Di::SignalBus> signals) {
    AbstractQueuedView::Construct(std::move(viewDisplayManager), signals);
    // Stored before the signal check, so UpdateView can still build rows when called directly on a
    // window that hears no signal.
    titleFactory_ = std::move(feedTitleFactory);
    headerFactory_ = std::move(feedHeaderFactory);
    bodyFactory_ = std::move(feedBodyFactory);
    footerFactory_ = std::move(feedFooterFactory);
    separatorFactory_ = std::move(feedSeparatorFactory);
    imageFactory_ = std::move(feedImageFactory);
    // Heard while the window is closed too: the feed fills it before anyone opens it. A scene
    // without the feed's signals (a test world) has a window nothing fills.
    if (!signals || !signals->IsDeclared<UpdateSignal>()) {
        Engine::Log::Warning("[Feed] The news window hears no updates: its signal is not declared");
        return;
    }
    update_ = signals->Subscribe<UpdateSignal>([this](const UpdateSignal& s) { UpdateView(s); }, *this);
}

void FeedView::Start() {
    if (auto* button = closeButton.Get()) button->onClick.AddListener([this] { Hide(); }, Lifetime());
}

std::string FeedView::DateLine(Framework::Data::SaveTime date) {
    static constexpr const char* kMonths[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                              "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    // Floor drops the time of day and, unlike a truncating cast, also keeps times before 1970 on
    // their own day. Months count from 1, hence the - 1 in the table lookup below; 5 December 2026
    // gives "Dec 05 2026".
    const std::chrono::year_month_day day{std::chrono::floor<std::chrono::days>(date)};
    const unsigned d = static_cast<unsigned>(day.day());
    return std::string(kMonths[static_cast<unsigned>(day.month()) - 1]) + " " + (d < 10 ? "0" : "") +
           std::to_string(d) + " " + std::to_string(static_cast<int>(day.year()));
}

// The content is filled before the window is queued, so it opens with the new entries. Without
// ShouldShow only the content changes, and nothing here hides a window that is already open.
void FeedView::UpdateView(const UpdateSignal& signal) {
    UpdateTitle(signal.Title);
    UpdateContent(signal.Entries);
    if (signal.ShouldShow) QueueForDisplayWithLowPriority();
}

void FeedView::UpdateTitle(const std::string& title) {
    if (auto* label = titleText.Get()) label->text = title;
}

void FeedView::UpdateContent(const std::vector<std::shared_ptr<Framework::Ui::IFeedEntryData>>& entries) {
    auto* list = content.Get();
    if (!list) return;
    Framework::Core::SceneUtil::ClearChildren(*list);
    using Framework::Core::SceneUtil;
    // The lambda below reads index through a reference, so the loop must set it before an entry's
    // first row is made.
    std::size_t index = 0;
    // Each row is named after its entry and kind ("0_Title": the newest entry's title).
    auto make = [ list, &index ](auto& factory, const char* kind) -> auto& {
        // The decltype only takes the row type from the factory's return type; Create runs in the
        // lambda alone.
        auto& row = SceneUtil::PopulateList<std::remove_reference_t<decltype(*factory->Create())>>(
            *list, [&factory] { return factory->Create(); });
        if (auto* owner = row.Owner()) owner->SetName(std::to_string(index) + "_" + kind);
        return row;
    };
    for (std::size_t i = 0; i < entries.size(); ++i) {
        index = i;
        const auto& entry = *entries[i];
        const std::string& url = entry.TapUrl();
        for (const std::string& kind : RowsOf(entry, i + 1 == entries.size())) {
            if (kind == "Header") {
                auto& row = make(headerFactory_, "Header");
                row.SetTapUrl(url);
                row.SetHeaderContent(entry.Header(), entry.Date());
            } else if (kind == "Banner" || kind == "Picture") {
                auto& row = make(imageFactory_, kind.c_str());
                row.SetTapUrl(url);
                row.SetImage(Framework::Core::Extensions::ToSprite(kind == "Banner" ? entry.Banner() : entry.Image()));
            } else if (kind == "Title") {
                auto& row = make(titleFactory_, "Title");
                row.SetTapUrl(url);
                row.SetTitleText(entry.Title());
                // An empty colour is skipped, so the template's band stays and no "Not a colour"
                // line is logged.
                if (!entry.TitleBackgroundColor().empty()) row.SetBackgroundColor(entry.TitleBackgroundColor());
            } else if (kind == "Body") {
                auto& row = make(bodyFactory_, "Body");
                row.SetTapUrl(url);
                row.SetBodyText(entry.Body());
            } else if (kind == "Footer") {
                auto& row = make(footerFactory_, "Footer");
                row.SetTapUrl(url);
                row.SetFooterText(entry.Footer());
            } else {
                // Catches each kind not matched above, so a kind added to RowsOf needs its own
                // branch here. A separator gets no tap link.
                make(separatorFactory_, "Separator");
            }
        }
    }
}

// An entry with just a title and a body gives Title, Body, Separator, or Title, Body when it is
// last. One with nothing set still gives a Separator unless last. The date line depends on the
// header text, not on the date.
std::vector<std::string> FeedView::RowsOf(const Framework::Ui::IFeedEntryData& entry, bool last) {
    std::vector<std::string> rows;
    if (!entry.Header().empty()) rows.emplace_back("Header");
    if (entry.Banner()) rows.emplace_back("Banner");
    if (!entry.Title().empty()) rows.emplace_back("Title");
    if (!entry.Body().empty()) rows.emplace_back("Body");
    if (entry.Image()) rows.emplace_back("Picture");
    if (!entry.Footer().empty()) rows.emplace_back("Footer");
    if (!last) rows.emplace_back("Separator");
    return rows;
}

void FeedView::QueueForDisplay() {
    SetPriority(1);
    AbstractQueuedView::QueueForDisplay();
}

void FeedView::QueueForDisplayWithLowPriority() {
    SetPriority(0);
    // Names the base version, because the override above would set the priority back to 1.
    AbstractQueuedView::QueueForDisplay();
}

}  // namespace Pebblefen::Ui

/*
 * Shows the reward history as a scrolling list of day headings and reward rows. Refresh asks
 * RewardHistory for the items, BuildLines turns them into a flat list of lines, and the list
 * binding calls BindLine to fill an object for a line. LoadIcons then hands the sprites to the row
 * component, which shows one at a time and fades to the next when its icon is tapped. Sprites can
 * arrive after a row has been bound to another item, so late results are checked against the row's
 * BoundItem. Nothing is loaded until SetData has run once.
 */
#include "rewards/RewardHistoryView.h"

#include <ctime>

#include "core/ILocalizedTextProvider.h"
#include "core/ISendAnalyticsCommand.h"
#include "core/PebblefenEvents.h"
#include "data/GameData.h"
#include "framework/core/CompositeFormat.h"
#include "platform/base/Clock.h"
#include "platform/base/Log.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/Image.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"
#include "rewards/ContentEndView.h"
#include "rewards/RewardInfo.h"
#include "ui/DynamicViewPresenter.h"

namespace Pebblefen::Rewards {

using View = RewardHistoryView;
using SaveTime = Framework::Data::SaveTime;

// Where a member is inherited, &View::Name has the base class's pointer type; the casts turn it
// into a member pointer of this view.
PF_SIGNAL_VIEW(RewardHistoryView, "RewardHistoryView",
               .Field("CloseButton", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::CloseButton))
                   .Field("ListContainer", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::ListContainer))
                   .Field("HeaderTemplate", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::HeaderTemplate))
                   .Field("RowTemplate", static_cast<Engine::Ref<Engine::GameObject> View::*>(&View::RowTemplate))
                   .Field("TitleLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::TitleLabel))
                   .Field("EmptyLabel", static_cast<Engine::Ref<Engine::Text> View::*>(&View::EmptyLabel))
                   .Field("ScrollRect", static_cast<Engine::Ref<Engine::ScrollRect> View::*>(&View::ScrollRect))
                   .Field("LineHeight", static_cast<float View::*>(&View::LineHeight))
                   .Field("HeaderHeight", static_cast<float View::*>(&View::HeaderHeight)));

PF_COMPONENT(RewardHistoryRowView, "RewardHistoryRowView",
             .Field("IconImage", &RewardHistoryRowView::IconImage)
                 .Field("TitleText", &RewardHistoryRowView::TitleText)
                 .Field("DetailText", &RewardHistoryRowView::DetailText)
                 .Field("TimeText", &RewardHistoryRowView::TimeText)
                 .Field("Badge", &RewardHistoryRowView::Badge)
                 .Field("BadgeText", &RewardHistoryRowView::BadgeText));

// The view's own dependencies are stored before the base Construct runs, so anything that call
// triggers finds them in place. gameData, texts and analytics are optional and tested before use;
// history, rewardInfo and clock are required.
void RewardHistoryView::Construct(
    std::shared_ptr<RewardHistory> history, std::shared_ptr<RewardInfo> rewardInfo,
    Di::Optional<Data::GameData> gameData, Di::Optional<Core::ILocalizedTextProvider> texts,
    Di::Optional<Core::ISendAnalyticsCommand> analytics, std::shared_ptr<Engine::IClock> clock,
    std::shared_ptr<Ui::BindingContext> ctx, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
    std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager, std::shared_ptr<Di::SignalBus> signals,
    std::shared_ptr<Ui::DynamicViewPresenter> viewPresenter, Di::Optional<Engine::Tweener> tweener) {
    history_ = std::move(history);
    rewardInfo_ = std::move(rewardInfo);
    gameData_ = std::move(gameData);
    texts_ = std::move(texts);
    analytics_ = std::move(analytics);
    clock_ = std::move(clock);
    Ui::BindableSignalView::Construct(std::move(ctx), std::move(overlayView), std::move(viewDisplayManager),
                                      std::move(signals), std::move(viewPresenter), std::move(tweener));
}

std::string RewardHistoryView::Text(const std::string& key) const { return texts_ ? texts_->GetLocalString(key) : key; }

// The clock may tick finer than a millisecond, and chrono does not narrow implicitly, hence the
// cast.
SaveTime RewardHistoryView::Now() const {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(clock_->UtcNow());
}

void RewardHistoryView::Start() {
    Engine::Ref<RewardHistoryView> self = SelfRef<RewardHistoryView>();
    // The handler holds a Ref instead of this and resolves it at the click, so it does nothing
    // once the Ref no longer yields a view.
    ContentEndView::AddClickHandler(CloseButton.Get(), [self](Engine::PointerEventData&) {
        if (auto* view = self.Get()) view->Close();
    });
    Ui::BindableSignalView::Start();
    // The first opening's data came before the list was bound.
    Refresh();
}

void RewardHistoryView::SetupBindings() {
    // The templates serve as patterns for the list and are hidden so that they do not appear as
    // lines themselves.
    if (auto* header = HeaderTemplate.Get()) header->SetActive(false);
    if (auto* row = RowTemplate.Get()) row->SetActive(false);
    if (auto* empty = EmptyLabel.Get()) BindActive(isEmpty, empty->Owner());
    Engine::Ref<Engine::GameObject> header = HeaderTemplate, row = RowTemplate;
    // A line without an Item is a day heading; BuildLines, Refresh and BindLine use the same test
    // to tell the two kinds apart.
    BindList<Line>(
        lines, ListContainer.Get(), [header, row](const Line& line) { return line.Item ? row.Get() : header.Get(); },
        [this](Engine::GameObject& object, const Line& line, int index) { BindLine(object, line, index); });
}

// The argument is ignored, since the data comes from history_. hasData_ must be set before
// Refresh, which otherwise returns at once.
void RewardHistoryView::SetData(const std::any&) {
    hasData_ = true;
    if (auto* label = TitleLabel.Get()) label->text = Text("REWARD_HISTORY_TITLE");
    if (auto* label = EmptyLabel.Get()) label->text = Text("REWARD_HISTORY_EMPTY");
    Refresh();
    int items = 0;
    // Headings are not counted: five items on two days make seven lines, and "5" is reported.
    for (int i = 0; i < lines.Count(); ++i)
        if (lines.At(i).Item) ++items;
    if (analytics_)
        analytics_->Invoke(
            Core::PebblefenEvents::ScreenView,
            {{"Type", "RewardHistory"}, {"Value", "Open"}, {"Reason", "Settings"}, {"Level", std::to_string(items)}});
}

void RewardHistoryView::Show() {
    Ui::BindableSignalView::Show();
    // Sets the vertical position to 1 on every showing, so the place scrolled to last time is not
    // kept; the horizontal position is left alone.
    if (auto* scroll = ScrollRect.Get()) scroll->SetNormalizedPosition({scroll->NormalizedPosition().x, 1});
}

void RewardHistoryView::Refresh() {
    if (!hasData_) return;
    // One reading of the clock serves both the query and the headings, so they cannot disagree
    // when midnight passes in between.
    const SaveTime now = Now();
    const auto items = history_->GetItems(now);
    auto built = BuildLines(items, now, localDay, [this](const std::string& key) { return Text(key); });
    isEmpty.SetValue(items.empty());
    // Has to be summed before the lines are moved into the list below. Two headings and five rows
    // give 2 * HeaderHeight + 5 * LineHeight, with no allowance for spacing, so the two heights
    // must include any.
    float height = 0;
    for (const auto& line : built) height += line.Item ? LineHeight : HeaderHeight;
    lines.ReplaceAll(std::move(built));
    if (auto* container = ListContainer.Get()) {
        auto& t = container->GetTransform();
        t.sizeDelta.y = height;
    }
}

// Gives the calendar day in the device's time zone. std::tm counts years from 1900 and months from
// 0, so 124 and 0 mean January 2024.
std::chrono::year_month_day RewardHistoryView::DeviceLocalDay(SaveTime utc) {
    const std::time_t seconds = std::chrono::system_clock::to_time_t(std::chrono::system_clock::time_point(utc));
    std::tm local{};
    localtime_r(&seconds, &local);
    return std::chrono::year_month_day{std::chrono::year(local.tm_year + 1900),
                                       std::chrono::month(static_cast<unsigned>(local.tm_mon + 1)),
                                       std::chrono::day(static_cast<unsigned>(local.tm_mday))};
}

// The names are fixed English, whatever language the other texts use. Both tables follow the
// chrono numbering: 2024-03-05 has weekday 2 and month 3, giving "Tuesday, March 5, 2024".
std::string RewardHistoryView::LongDate(std::chrono::year_month_day day) {
    static const char* const weekdays[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                           "Thursday", "Friday", "Saturday"};
    static const char* const months[] = {"January", "February", "March",     "April",   "May",      "June",
                                         "July",    "August",   "September", "October", "November", "December"};
    const std::chrono::weekday weekday{std::chrono::sys_days(day)};
    return std::string(weekdays[weekday.c_encoding()]) + ", " + months[static_cast<unsigned>(day.month()) - 1] + " " +
           std::to_string(static_cast<unsigned>(day.day())) + ", " + std::to_string(static_cast<int>(day.year()));
}

// Expects items sorted by time, since a heading is added whenever its text differs from the one
// before; unsorted items would repeat headings.
std::vector<RewardHistoryView::Line> RewardHistoryView::BuildLines(const std::vector<RewardHistoryItem>& items,
                                                                   SaveTime now, const LocalDay& localDay,
                                                                   const Texts& texts) {
    std::vector<Line> out;
    // Compares calendar days, not 24-hour spans: at 00:10 an item from 23:50 falls under
    // "yesterday" although it is 20 minutes old.
    const auto today = std::chrono::sys_days(localDay(now));
    std::string previous;
    bool first = true;
    for (const auto& item : items) {
        const auto day = localDay(item.Utc);
        const auto days = std::chrono::sys_days(day);
        std::string header;
        if (days == today)
            header = texts("REWARD_HISTORY_TODAY");
        else if (days == today - std::chrono::days(1))
            header = texts("REWARD_HISTORY_YESTERDAY");
        else
            header = LongDate(day);
        // The first flag ensures a heading even if its text is empty and so equals the initial
        // value of previous.
        if (first || header != previous) out.push_back({header, nullptr});
        first = false;
        previous = header;
        // The line owns a shared copy. Its address is what LoadIcons later compares, so two items
        // with equal contents are still told apart.
        out.push_back({{}, std::make_shared<RewardHistoryItem>(item)});
    }
    return out;
}

// Units are cut off, not rounded: 119 minutes show as 1 hour and 47 hours as 1 day.
std::string RewardHistoryView::Ago(SaveTime utc, SaveTime now, const Texts& texts) {
    const auto span = now - utc;
    using namespace std::chrono;
    // Also catches times slightly ahead of now, which opened boxes can have because their items
    // are shifted by a few milliseconds.
    if (span < minutes(1)) return texts("REWARD_HISTORY_JUST_NOW");
    if (span < hours(1))
        return Framework::Core::FormatComposite(texts("REWARD_HISTORY_AGO_MIN"),
                                                {static_cast<long long>(duration_cast<minutes>(span).count())});
    if (span < days(1))
        return Framework::Core::FormatComposite(texts("REWARD_HISTORY_AGO_HOUR"),
                                                {static_cast<long long>(duration_cast<hours>(span).count())});
    return Framework::Core::FormatComposite(texts("REWARD_HISTORY_AGO_DAY"),
                                            {static_cast<long long>(duration_cast<days>(span).count())});
}

// The leading icon comes first, followed by the other rewards up to MaxIcons. Repeats among those
// others stay in; AddIcon drops them if they share a sprite.
std::vector<Data::RewardData> RewardHistoryView::IconCandidates(const RewardHistoryItem& item) {
    const auto same = [](const Data::RewardData& a, const Data::RewardData& b) {
        return a.Type == b.Type && a.Value == b.Value && a.Level == b.Level && a.Currency == b.Currency &&
               a.Quantity == b.Quantity && a.Name == b.Name;
    };
    std::vector<Data::RewardData> out;
    if (item.HasIcon) out.push_back(item.Icon);
    for (const auto& reward : item.Rewards) {
        if (out.size() >= static_cast<std::size_t>(MaxIcons)) break;
        // The leading reward is normally in Rewards as well and would otherwise take up two
        // places.
        if (item.HasIcon && same(reward, item.Icon)) continue;
        out.push_back(reward);
    }
    if (out.size() > static_cast<std::size_t>(MaxIcons)) out.resize(MaxIcons);
    return out;
}

void RewardHistoryView::BindLine(Engine::GameObject& object, const Line& line, int) {
    if (!line.Item) {
        if (auto* text = object.GetComponentInChildren<Engine::Text>(true)) text->text = line.Header;
        return;
    }
    auto* row = object.GetComponent<RewardHistoryRowView>();
    if (!row) return;
    const auto& item = *line.Item;
    // Must be set before LoadIcons, whose callbacks compare it with the item they were started
    // for.
    row->BoundItem = line.Item;
    if (auto* text = row->TitleText.Get()) text->text = item.Title;
    const Texts texts = [this](const std::string& key) { return Text(key); };
    // Worked out when the row is bound, so the age is measured from that moment and not from the
    // last Refresh.
    const std::string ago = Ago(item.Utc, Now(), texts);
    if (auto* text = row->TimeText.Get())
        text->text = item.Origin.empty()
                         ? ago
                         : Framework::Core::FormatComposite(Text("REWARD_HISTORY_FROM_AGO"), {item.Origin, ago});
    if (auto* text = row->DetailText.Get()) {
        text->text = item.Detail;
        // Sets the state both ways, because an object hidden for an item without detail may later
        // be bound to one that has it.
        if (text->Owner()) text->Owner()->SetActive(!item.Detail.empty());
    }
    LoadIcons(*row, line.Item);
}

void RewardHistoryView::LoadIcons(RewardHistoryRowView& row, const std::shared_ptr<RewardHistoryItem>& item) {
    row.ClearIcons();
    // When the sprite returned equals this one, it is passed to AddIcon as a placeholder awaiting
    // its real picture.
    const std::string loading = gameData_ ? gameData_->LoadingIcon() : std::string();
    Engine::Ref<RewardHistoryRowView> target = row.SelfRef<RewardHistoryRowView>();
    for (const auto& reward : IconCandidates(*item)) {
        std::string sprite;
        // Shared with the callback, which needs a slot number that is known only after AddIcon has
        // returned. Until then, or if AddIcon refuses the sprite, it stays -1 and the callback
        // does nothing.
        auto slot = std::make_shared<int>(-1);
        try {
            sprite = rewardInfo_->GetRewardSpriteOrPlaceholder(reward, [target, item, slot](const std::string& s) {
                auto* shown = target.Get();
                // Drops the result if the row is gone, now shows another item, or has no slot for
                // this reward.
                if (!shown || shown->BoundItem != item || *slot < 0) return;
                shown->ReplaceIcon(*slot, s);
            });
        } catch (const std::exception& e) {
            // A reward whose sprite lookup throws just goes without an icon; the remaining ones
            // are still tried.
            Engine::Log::Warning("[RewardHistory] no icon for " + ToString(reward.Type) + " " + reward.Value + ": " +
                                 e.what());
            continue;
        }
        *slot = row.AddIcon(sprite, !loading.empty() && sprite == loading);
    }
}

// ---- The row -----------------------------------------------------------------------------

namespace {

// Fills in a part only when it is not already set. If the path or component is not found, the part
// stays unset, and the row's methods test for that before each use.
template <class T>
void FindPart(Engine::GameObject& owner, Engine::Ref<T>& part, const char* path) {
    if (part.Get()) return;
    if (auto* child = owner.Find(path))
        if (auto* component = child->GetComponent<T>()) part = component->template SelfRef<T>();
}

}  // namespace

void RewardHistoryRowView::Awake() {
    auto* owner = Owner();
    if (!owner) return;
    FindPart(*owner, IconImage, "Icon");
    FindPart(*owner, TitleText, "Title");
    FindPart(*owner, DetailText, "Detail");
    FindPart(*owner, TimeText, "Time");
    FindPart(*owner, BadgeText, "Icon/Badge/Label");
    // Handled apart from the others because Badge refers to the game object itself, not to a
    // component on it.
    if (!Badge.Get())
        if (auto* badge = owner->Find("Icon/Badge")) Badge = badge->SelfRef();
}

void RewardHistoryRowView::SetAlpha(float alpha) {
    if (auto* image = IconImage.Get()) image->color.a = alpha;
}

// Brings the row back to its empty state before it is filled for another item. The alpha is
// restored because the previous item may have been left in the middle of a fade.
void RewardHistoryRowView::ClearIcons() {
    sprites_.clear();
    // A negative value means no fade is running; from 0 upwards it is the time in seconds since
    // the tap.
    fade_ = -1;
    spriteIndex_ = 0;
    if (auto* image = IconImage.Get()) {
        image->SetEnabled(false);
        SetAlpha(1);
    }
    if (auto* badge = Badge.Get()) badge->SetActive(false);
}

// Returns the slot for a later ReplaceIcon, or -1 if the sprite was not taken.
int RewardHistoryRowView::AddIcon(const std::string& sprite, bool isPlaceholder) {
    if (sprite.empty()) return -1;
    // Placeholders may repeat, since each one stands for a different reward and is replaced
    // through its own slot.
    if (!isPlaceholder)
        for (const auto& known : sprites_)
            if (known == sprite) return -1;
    sprites_.push_back(sprite);
    if (sprites_.size() == 1)
        if (auto* image = IconImage.Get()) {
            image->sprite = sprite;
            image->SetEnabled(true);
        }
    // The badge gives the number of further sprites: with three it reads "+2", with one it is
    // hidden.
    if (auto* badge = Badge.Get()) badge->SetActive(sprites_.size() > 1);
    if (auto* text = BadgeText.Get()) {
        std::string badge(1, '+');
        badge += std::to_string(sprites_.size() - 1);
        text->text = std::move(badge);
    }
    return static_cast<int>(sprites_.size()) - 1;
}

void RewardHistoryRowView::ReplaceIcon(int slot, const std::string& sprite) {
    if (slot < 0 || slot >= static_cast<int>(sprites_.size()) || sprite.empty()) return;
    sprites_[static_cast<std::size_t>(slot)] = sprite;
    // During a fade the sprite is merely stored. spriteIndex_ already points at the incoming
    // picture then, so drawing it in the first half would swap the image before it has faded out.
    if (slot == spriteIndex_ && fade_ < 0) ShowCurrent();
}

void RewardHistoryRowView::ShowCurrent() {
    // The range test also covers an empty list, where spriteIndex_ is 0.
    if (auto* image = IconImage.Get(); image && spriteIndex_ < static_cast<int>(sprites_.size()))
        image->sprite = sprites_[static_cast<std::size_t>(spriteIndex_)];
}

void RewardHistoryRowView::OnPointerClick(Engine::PointerEventData& e) {
    // Ignores drags, rows with nothing to switch to, and taps while a fade is still running.
    if (e.dragging || sprites_.size() < 2 || fade_ >= 0) return;
    auto* icon = IconImage.Get();
    if (!icon || !icon->Owner()) return;
    bool onIcon = false;
    // Walks up from the object that was hit, so a tap on something inside the icon, such as the
    // badge, counts as well.
    for (auto* o = e.hit.Get(); o; o = o->Parent())
        if (o == icon->Owner()) onIcon = true;
    if (!onIcon) return;
    // Wraps around: with three sprites the index goes 0, 1, 2, 0. The picture itself changes
    // later, in Update.
    spriteIndex_ = (spriteIndex_ + 1) % static_cast<int>(sprites_.size());
    fade_ = 0;
    swapped_ = false;
}

// Fades out for FadeSeconds, swaps the sprite, and fades in for as long again: the alpha is 0.5 at
// half of FadeSeconds and again at one and a half. Unscaled time keeps the fade going when game
// time is slowed or stopped.
void RewardHistoryRowView::Update() {
    if (fade_ < 0 || !GetScene()) return;
    fade_ += GetRuntime().GetTime().unscaledDeltaTime;
    if (fade_ < FadeSeconds) {
        SetAlpha(static_cast<float>(1 - fade_ / FadeSeconds));
    } else if (fade_ < 2 * FadeSeconds) {
        if (!swapped_) {
            swapped_ = true;
            ShowCurrent();
        }
        SetAlpha(static_cast<float>((fade_ - FadeSeconds) / FadeSeconds));
    } else {
        // One long frame can jump over the whole second phase, so the swap is made up for here.
        if (!swapped_) ShowCurrent();
        SetAlpha(1);
        fade_ = -1;
    }
}

void RewardHistoryRowView::OnDisable() {
    // The index moved on at the tap, so an interrupted fade is completed at once to keep picture
    // and index in step.
    if (fade_ >= 0) ShowCurrent();
    fade_ = -1;
    SetAlpha(1);
}

}  // namespace Pebblefen::Rewards

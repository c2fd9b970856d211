// The reward history popup: relative times, day headers by the local date, the icons a row may
// cycle through, the list built from the history when it opens (and not while it is open), the
// empty line, the badge and the icon taps.
#include <gtest/gtest.h>

#include <chrono>
#include <map>

#include "PopupWorld.h"
#include "platform/engine/GameObject.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"
#include "rewards/RewardHistory.h"
#include "rewards/RewardHistoryView.h"
#include "ui/SignalView.h"
#include "ui/ViewType.h"

namespace {

using namespace RewardsTest;
using namespace Pebblefen;
using namespace Pebblefen::Rewards;
using namespace std::literals::chrono_literals;
using SaveTime = Framework::Data::SaveTime;

// The key itself, with its arguments after a bar: "REWARD_HISTORY_AGO_MIN|{0}".
std::string Key(const std::string& key) { return key + "|{0}"; }

// The calendar day plus an hour is taken as UTC. The cast to milliseconds gives SaveTime its own
// precision and loses nothing, since whole hours fit exactly.
SaveTime At(std::chrono::year_month_day day, std::chrono::hours hour) {
    return std::chrono::time_point_cast<std::chrono::milliseconds>(std::chrono::sys_days(day) + hour);
}

TEST(RewardHistoryText, RelativeTimesAreTruncatedToWholeMinutesHoursOrDays) {
    // The ages sit on both sides of each unit change: 59s is still just now while 60s is one
    // minute, and 47h is one day because the remaining 23 hours are dropped rather than rounded
    // up.
    const SaveTime now = At(std::chrono::year(2027) / 1 / 15, 12h);
    const struct {
        std::chrono::milliseconds age;
        std::string text;
    } cases[] = {
        {0s, "REWARD_HISTORY_JUST_NOW|{0}"},  {59s, "REWARD_HISTORY_JUST_NOW|{0}"},
        {60s, "REWARD_HISTORY_AGO_MIN|1"},    {59min + 59s, "REWARD_HISTORY_AGO_MIN|59"},
        {61min, "REWARD_HISTORY_AGO_HOUR|1"}, {23h + 59min, "REWARD_HISTORY_AGO_HOUR|23"},
        {47h, "REWARD_HISTORY_AGO_DAY|1"},    {24h * 13 + 23h, "REWARD_HISTORY_AGO_DAY|13"},
    };
    // Key stands in for the localizer. Its answer shows both the chosen key and the number put in
    // place of {0}; the just-now text takes no number, so its {0} stays as it is.
    for (const auto& c : cases) EXPECT_EQ(RewardHistoryView::Ago(now - c.age, now, Key), c.text) << c.age.count();
}

TEST(RewardHistoryText, HeadersAreTodayYesterdayOrTheLongDateOfTheLocalDay) {
    // A device two hours behind universal time: 01:00 UTC is still the day before there.
    const RewardHistoryView::LocalDay local = [](SaveTime utc) {
        return std::chrono::year_month_day(std::chrono::floor<std::chrono::days>(utc - 2h));
    };
    const auto day = std::chrono::year(2027) / 1 / 15;
    // On the device this is 10:00 of the 15th, so today means the 15th and yesterday the 14th.
    const SaveTime now = At(day, 12h);
    // The items run from newest to oldest, so those of one local day are neighbours and can share
    // a header.
    std::vector<RewardHistoryItem> items(5);
    items[0].Utc = At(day, 11h);
    items[1].Utc = At(day, 3h);
    items[2].Utc = At(day, 1h);  // 23:00 of the 14th on the device
    items[3].Utc = At(std::chrono::year(2027) / 1 / 12, 10h);
    items[4].Utc = At(std::chrono::year(2027) / 1 / 12, 9h);
    // The last argument returns each key unchanged, so the today and yesterday headers can be
    // compared by key without any translated text.
    const auto lines = RewardHistoryView::BuildLines(items, now, local, [](const std::string& k) { return k; });
    std::vector<std::string> shown;
    // A line with an Item is a reward row; a line without one is a day header and carries its text
    // in Header.
    for (const auto& line : lines) shown.push_back(line.Item ? "item" : line.Header);
    // Locally the items fall at 09:00 and 01:00 on the 15th, 23:00 on the 14th, and 08:00 and
    // 07:00 on the 12th. That makes three headers for five items, the last being a written date
    // because it is older than yesterday.
    EXPECT_EQ(shown, (std::vector<std::string>{"REWARD_HISTORY_TODAY", "item", "item", "REWARD_HISTORY_YESTERDAY",
                                               "item", "Tuesday, January 12, 2027", "item", "item"}));
    EXPECT_EQ(RewardHistoryView::LongDate(std::chrono::year(2026) / 12 / 27), "Sunday, December 27, 2026");
}

// Returns the value of the first parameter with this key. A missing key gives "(none)", so a
// failed check can tell it from a parameter that is present but empty.
std::string Param(const Framework::Core::EventParameters& parameters, const std::string& key) {
    for (const auto& [k, v] : parameters)
        if (k == key) return v;
    return "(none)";
}

Data::RewardData Coin(int n) { return RewardsWorld::Coins(n); }

TEST(RewardHistoryText, TheIconCandidatesAreTheIconThenTheOtherRewardsSixAtMost) {
    RewardHistoryItem item;
    // Nine rewards with different values exceed the limit of six, and each value shows which
    // reward was picked and in what order.
    for (int i = 1; i <= 9; ++i) item.Rewards.push_back(Coin(i));
    auto values = [](const std::vector<Data::RewardData>& rewards) {
        std::vector<std::string> out;
        for (const auto& r : rewards) out.push_back(r.Value);
        return out;
    };
    EXPECT_EQ(values(RewardHistoryView::IconCandidates(item)),
              (std::vector<std::string>{"1", "2", "3", "4", "5", "6"}));
    // Coin(4) is also among the rewards. It must move to the front and be skipped at its old
    // place, and it counts toward the six, so the list ends at 6 and not at 7.
    item.Icon = Coin(4);
    item.HasIcon = true;
    EXPECT_EQ(values(RewardHistoryView::IconCandidates(item)), (std::vector<std::string>{"4", "1", "2", "3", "5", "6"}))
        << "the icon leads and is not repeated";
    // With neither an icon nor rewards the list is empty, so callers must not assume a first
    // candidate.
    RewardHistoryItem none;
    EXPECT_TRUE(RewardHistoryView::IconCandidates(none).empty());
}

TEST(RewardHistoryRow, RealSpritesAreKeptOnceAndPlaceholdersEachTakeASlot) {
    RewardHistoryRowView row;
    // AddIcon returns the slot the sprite was put in, or -1 when none was added, here for an empty
    // name and below for a sprite the row already has.
    EXPECT_EQ(row.AddIcon("", false), -1);
    EXPECT_EQ(row.AddIcon("Atlas/Icons/Coins", false), 0);
    EXPECT_EQ(row.AddIcon("Atlas/Icons/Coins", false), -1);
    // A placeholder is exempt from the duplicate check: each one holds the place of a different
    // picture, which later replaces it by slot number. Merging the two would leave the second
    // picture without a slot.
    EXPECT_EQ(row.AddIcon("Atlas/Ui/LoadingIcon", true), 1);
    EXPECT_EQ(row.AddIcon("Atlas/Ui/LoadingIcon", true), 2);
    // The replacement goes into the same slot, so the order of the other icons is kept. Slot 7
    // does not exist, and that call must leave the three slots unchanged.
    row.ReplaceIcon(1, "Atlas/Icons/Gems");
    row.ReplaceIcon(7, "Atlas/Icons/Energy");
    EXPECT_EQ(row.Sprites(),
              (std::vector<std::string>{"Atlas/Icons/Coins", "Atlas/Icons/Gems", "Atlas/Ui/LoadingIcon"}));
}

class HistoryPopup : public testing::Test {
protected:
    void SetUp() override { w.Start(); }
    // Opens the popup through the signal bus and runs a few frames before looking for the view in
    // the scene. The result is null when no view was found, so tests assert on it before use.
    RewardHistoryView* Open() {
        w.global.Bus().Fire(Ui::SignalView::ShowViewSignal{.ViewToShow = Ui::ViewType::Of<RewardHistoryView>()});
        w.Frames(3);
        auto found = w.scene->FindObjectsOfType<RewardHistoryView>(true);
        return found.empty() ? nullptr : found.front();
    }
    // Collects the active reward rows in the order of the container's children. Children without a
    // row component, such as day headers, are left out.
    std::vector<RewardHistoryRowView*> Rows(RewardHistoryView& view) {
        std::vector<RewardHistoryRowView*> out;
        for (const auto& child : view.ListContainer->Children())
            if (auto* row = child->GetComponent<RewardHistoryRowView>(); row && child->ActiveSelf()) out.push_back(row);
        return out;
    }
    PopupWorld w;
};

TEST_F(HistoryPopup, AnEmptyHistoryShowsOnlyTheEmptyLine) {
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->EmptyLabel->Owner()->ActiveSelf());
    EXPECT_EQ(view->EmptyLabel->text, "Nothing received in the last 14 days.");
    EXPECT_EQ(view->TitleLabel->text, "Reward history");
    EXPECT_EQ(view->lines.Count(), 0);
    // The list is checked before back() is used, because back() on an empty list is undefined.
    const auto opened = w.rewards.command->Named("ScreenView");
    ASSERT_FALSE(opened.empty());
    // Level carries the number of reward lines, zero here; headers are not counted, as the last
    // test shows.
    EXPECT_EQ(Param(opened.back().parameters, "Level"), "0");
    EXPECT_EQ(Param(opened.back().parameters, "Type"), "RewardHistory");
}

TEST_F(HistoryPopup, ASetOfNineRewardsShowsSixIconsABadgeAndTapsCycleThem) {
    std::vector<Data::RewardData> nine;
    nine = {RewardsWorld::Coins(1),
            RewardsWorld::Tile("Coffee", 1),
            RewardsWorld::Tile("Coffee", 2),
            RewardsWorld::Tile("Coffee", 3),
            RewardsWorld::Tile("BakedGoods", 1),
            RewardsWorld::Tile("BakedGoods", 2),
            RewardsWorld::Tile("BakedGoods", 3),
            RewardsWorld::Tile("Groceries", 1),
            RewardsWorld::Tile("Groceries", 2)};
    w.Ledger().Grant(RewardsWorld::Set(nine, "QuestReward"));
    // The grant has to be worked through before the popup opens, because the lines are built at
    // opening and a later change would not appear.
    ASSERT_TRUE(w.RunUntilIdle());
    auto* view = Open();
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->EmptyLabel->Owner()->ActiveSelf());
    ASSERT_EQ(view->lines.Count(), 2) << "a header and the row";
    auto rows = Rows(*view);
    ASSERT_EQ(rows.size(), 1u) << view->ListContainer->Children().size();
    EXPECT_EQ(view->lines.At(0).Header, "Today");
    auto* row = rows[0];
    EXPECT_EQ(row->Sprites().size(), 6u);
    EXPECT_TRUE(row->Badge->ActiveSelf());
    EXPECT_EQ(row->BadgeText->text, "+5");
    EXPECT_EQ(row->TimeText->text, "Just now");
    // Taps on the icon: the next icon after the cross-fade, and round again after six.
    for (int tap = 1; tap <= 6; ++tap) {
        // The object under the pointer decides whether a tap counts, so the event names the icon's
        // own object.
        Engine::PointerEventData e;
        e.hit = row->IconImage->Owner()->SelfRef();
        row->OnPointerClick(e);
        EXPECT_TRUE(row->IsFading());
        // If this second tap counted, the index would move by two per round and the check below
        // would fail at once.
        row->OnPointerClick(e);  // blocked while it fades
        w.Seconds(0.4);
        EXPECT_FALSE(row->IsFading());
        // The starting picture is index 0, so six taps give 1, 2, 3, 4, 5 and then 0 again.
        EXPECT_EQ(row->SpriteIndex(), tap % 6);
        EXPECT_EQ(row->IconImage->sprite, row->Sprites()[static_cast<std::size_t>(tap % 6)]);
        // The fade changes the icon's alpha, which must be back at full when it ends.
        EXPECT_FLOAT_EQ(row->IconImage->color.a, 1.0f);
    }
    // A tap beside the icon does nothing.
    Engine::PointerEventData beside;
    beside.hit = row->TitleText->Owner()->SelfRef();
    row->OnPointerClick(beside);
    EXPECT_FALSE(row->IsFading());
    // Nothing changes while it is open; the next opening shows what came since.
    w.Ledger().Grant(RewardsWorld::Set({RewardsWorld::Coins(3)}, "QuestReward"));
    ASSERT_TRUE(w.RunUntilIdle());
    EXPECT_EQ(view->lines.Count(), 2);
    view->Close();
    // Gives the closing popup time to finish before the next one is requested.
    w.Frames(30);
    view = Open();
    // Both sets arrived on the same day and share one header, which makes three lines: the header
    // and two rows.
    EXPECT_EQ(view->lines.Count(), 3);
    EXPECT_EQ(Param(w.rewards.command->Named("ScreenView").back().parameters, "Level"), "2") << "item lines only";
}

}  // namespace

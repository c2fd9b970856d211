/*
 * Reads the live event definitions and the opening weeks' schedule from records. Most overloads
 * just copy named fields, with nested entries such as levels, items and slots having overloads of
 * their own. The schedule is the exception: its size is checked against DayCount and EventRows,
 * then padded to a full grid that IsMarked can query. None of these readers fills CachedName.
 */
#include "data/LiveEventData.h"

#include "data/DefinitionReaders.h"

namespace Pebblefen::Data {

// Any day or row outside the stored grid counts as unmarked, so callers may probe the day before
// the first or after the last. The bounds come from Schedule itself and not from DayCount, which
// can differ until ResizeSchedule has run.
bool GrandOpeningScheduleData::IsMarked(int day, int row) const {
    if (day < 0 || day >= static_cast<int>(Schedule.size())) return false;
    const auto& rows = Schedule[static_cast<std::size_t>(day)];
    return row >= 0 && row < static_cast<int>(rows.size()) && rows[static_cast<std::size_t>(row)];
}

void GrandOpeningScheduleData::ResizeSchedule() {
    const std::size_t days = DayCount > 0 ? static_cast<std::size_t>(DayCount) : 0;
    Schedule.resize(days);
    // New cells start unmarked. With DayCount 3, two rows and a Schedule of {{true}}, the result
    // is {{true, false}, {false, false}, {false, false}}.
    for (auto& rows : Schedule) rows.resize(EventRows.size(), false);
}

void Read(RecordReader& r, BonusButtonEventData& out) {
    r.Field("EventButton", out.EventButton);
    r.Field("ViewPrefabName", out.ViewPrefabName);
}

void Read(RecordReader& r, CosmeticProgressionEventData::ItemEntry& out) {
    r.Required("Item", out.Item);
    r.Field("Cost", out.Cost);
}

void Read(RecordReader& r, CosmeticProgressionEventData::LevelEntry& out) {
    r.Field("LevelRewards", out.LevelRewards);
    r.Field("Items", out.Items);
    r.Field("CompletionDialogId", out.CompletionDialogId);
}

void Read(RecordReader& r, CosmeticProgressionEventData& out) {
    r.Field("TitleLabel", out.TitleLabel);
    r.Field("EventButton", out.EventButton);
    r.Field("ViewPrefabName", out.ViewPrefabName);
    r.Field("IntroDialogId", out.IntroDialogId);
    r.Field("CurrencySprite", out.CurrencySprite);
    r.Field("Levels", out.Levels);
}

void Read(RecordReader& r, ThriftShopSlot& out) {
    r.Field("Rarities", out.Rarities);
    r.Field("DefaultReward", out.DefaultReward);
    r.Field("DefaultRewardCosts", out.DefaultRewardCosts);
}

void Read(RecordReader& r, ThriftShopEventData& out) {
    r.Field("TitleLabel", out.TitleLabel);
    r.Field("TabIcon", out.TabIcon);
    r.Field("EventButton", out.EventButton);
    r.Field("Slots", out.Slots);
    r.Field("DefaultFrames", out.DefaultFrames);
    r.Field("SavedFrames", out.SavedFrames);
}

void Read(RecordReader& r, GrandOpeningEventRow& out) {
    r.Required("EventConfig", out.EventConfig);
    r.Field("Color", out.Color);
    r.Field("EndsGrandOpeningOnCompletion", out.EndsGrandOpeningOnCompletion);
}

// `Schedule` is written as one list of row flags per day.
void Read(RecordReader& r, GrandOpeningScheduleData& out) {
    r.Field("DayCount", out.DayCount);
    r.Field("EventRows", out.EventRows);
    r.Field("Schedule", out.Schedule);
    // Tested before the size comparison below, where the cast would turn a negative count into a
    // huge unsigned number that no schedule exceeds.
    if (out.DayCount < 0) r.Fail("DayCount", "a plan cannot have fewer than 0 days");
    if (out.Schedule.size() > static_cast<std::size_t>(out.DayCount))
        r.Fail("Schedule", "the schedule has more days than DayCount");
    for (const auto& day : out.Schedule)
        if (day.size() > out.EventRows.size()) r.Fail("Schedule", "a day marks more rows than EventRows holds");
    // Must follow the checks: resizing first would cut off surplus days and rows, and their marks
    // would vanish without an error.
    out.ResizeSchedule();
}

}  // namespace Pebblefen::Data

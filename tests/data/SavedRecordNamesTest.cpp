// Every saved record lands in the file the save layout fixes: "{full type name}{slot}.json".
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>
#include <typeindex>

#include "data/records/AdventureState.h"
#include "data/records/BonusButtonEventState.h"
#include "data/records/BossState.h"
#include "data/records/CardPackEventState.h"
#include "data/records/CollectionState.h"
#include "data/records/CommunityEventState.h"
#include "data/records/CraftingState.h"
#include "data/records/DailyChallengeEventState.h"
#include "data/records/DialogState.h"
#include "data/records/DuelEventState.h"
#include "data/records/EndgameEventState.h"
#include "data/records/EventScheduleState.h"
#include "data/records/ItemCacheState.h"
#include "data/records/ItemEffectBuff.h"
#include "data/records/MergeGridState.h"
#include "data/records/NotificationState.h"
#include "data/records/PlayerState.h"
#include "data/records/PlayerStats.h"
#include "data/records/PvpCommunityEventState.h"
#include "data/records/RemoteCommandState.h"
#include "data/records/SettingsState.h"
#include "data/records/StickerBookState.h"
#include "data/records/StoreState.h"
#include "data/records/TaskState.h"
#include "data/records/ThriftShopEventState.h"
#include "data/records/TilemapState.h"
#include "data/records/TipJarState.h"
#include "data/records/WorldState.h"
#include "framework/data/RecordType.h"
#include "framework/data/SaveData.h"
#include "framework/data/SaveManagerBase.h"

namespace {

using Pebblefen::Framework::Data::RecordType;
using Pebblefen::Framework::Data::RecordTypeOf;
using namespace Pebblefen;

// One row of the table below. The record text becomes the last part of the test's name, so it must
// be unique among the rows and hold only letters, digits and underscores. It need not match the
// type: the WorldStateOtherIsland row saves the same type as the WorldState row, but in slot 29
// instead of 21.
struct FileNameCase {
    const char* record;
    std::function<const RecordType&()> type;
    int slot;
    const char* fileName;
};

// Wraps the type lookup for T in a callable, so rows for different record types share one struct.
// The lookup runs when the test body calls it, not when the table is built.
template <class T>
std::function<const RecordType&()> TypeOf() {
    // The reference wrapper matters here. A lambda with a deduced return type would otherwise
    // return a copy of the RecordType, and the std::function would hand out a reference to a
    // temporary that is already gone.
    return [] { return std::cref(RecordTypeOf<T>()); };
}

// An empty fixture that only ties the row type to the test. The table runs under the suite name
// Records/SavedRecordFileName, so the plain test further down can use the bare name without
// clashing.
class SavedRecordFileName : public testing::TestWithParam<FileNameCase> {};

// Builds the path from the folder, the type and the slot, then checks file name and folder apart.
// For WorldState in slot 21 under /save that is Pebblefen.Data.WorldState21.json, with nothing
// between name and number. A change to any expected name means that files already saved under the
// old name are no longer found.
TEST_P(SavedRecordFileName, IsTheRecordsFullNameAndSlot) {
    const auto& c = GetParam();
    const auto path = Framework::Data::SaveManagerBase::GetDataFilePath("/save", c.type(), c.slot);
    EXPECT_EQ(path.filename().string(), c.fileName);
    EXPECT_EQ(path.parent_path().string(), "/save");
}

// record | slot | file
INSTANTIATE_TEST_SUITE_P(
    Records, SavedRecordFileName,
    testing::Values(
        FileNameCase{"PlayerState", TypeOf<Data::PlayerState>(), 0, "Pebblefen.Data.PlayerState0.json"},
        FileNameCase{"PlayerStats", TypeOf<Data::PlayerStats>(), 0, "Pebblefen.Scripts.Data.PlayerStats0.json"},
        FileNameCase{"TaskState", TypeOf<Data::TaskState>(), 0, "Pebblefen.Scripts.Data.TaskState0.json"},
        FileNameCase{"WorldState", TypeOf<Data::WorldState>(), 21, "Pebblefen.Data.WorldState21.json"},
        FileNameCase{"TilemapState", TypeOf<Data::TilemapState>(), 21, "Pebblefen.Data.TilemapState21.json"},
        FileNameCase{"WorldStateOtherIsland", TypeOf<Data::WorldState>(), 29, "Pebblefen.Data.WorldState29.json"},
        FileNameCase{"DialogState", TypeOf<Data::DialogState>(), 0, "Pebblefen.Data.DialogState0.json"},
        FileNameCase{"MergeGridState", TypeOf<Data::MergeGridState>(), 0,
                     "Pebblefen.Scripts.Data.MergeGridState0.json"},
        FileNameCase{"CraftingState", TypeOf<Data::CraftingState>(), 0, "Pebblefen.Data.CraftingState0.json"},
        FileNameCase{"SettingsState", TypeOf<Data::SettingsState>(), 0, "Pebblefen.Data.SettingsState0.json"},
        FileNameCase{"NotificationState", TypeOf<Data::NotificationState>(), 0,
                     "Pebblefen.Scripts.Data.NotificationState0.json"},
        FileNameCase{"ItemCacheState", TypeOf<Data::ItemCacheState>(), 0,
                     "Pebblefen.Scripts.Data.ItemCacheState0.json"},
        FileNameCase{"StoreState", TypeOf<Data::StoreState>(), 0, "Pebblefen.Scripts.Data.StoreState0.json"},
        FileNameCase{"BossState", TypeOf<Data::BossState>(), 0, "Pebblefen.Data.BossState0.json"},
        FileNameCase{"ActiveBuff_old", TypeOf<Data::ItemEffectBuff>(), 0, "Pebblefen.Data.ActiveBuff_old0.json"},
        FileNameCase{"BonusButtonEventState", TypeOf<Data::BonusButtonEventState>(), 0,
                     "Pebblefen.Scripts.Data.BonusButtonEventState0.json"},
        FileNameCase{"CardPackEventState", TypeOf<Data::CardPackEventState>(), 0,
                     "Pebblefen.Scripts.Data.CardPackEventState0.json"},
        FileNameCase{"DailyChallengeEventState", TypeOf<Data::DailyChallengeEventState>(), 0,
                     "Pebblefen.Scripts.Data.DailyChallengeEventState0.json"},
        FileNameCase{"EventScheduleState", TypeOf<Data::EventScheduleState>(), 0,
                     "Pebblefen.Scripts.Data.EventScheduleState0.json"},
        FileNameCase{"ThriftShopEventState", TypeOf<Data::ThriftShopEventState>(), 0,
                     "Pebblefen.Scripts.Data.ThriftShopEventState0.json"},
        FileNameCase{"CollectionState", TypeOf<Data::CollectionState>(), 0,
                     "Pebblefen.Scripts.Data.CollectionState0.json"},
        FileNameCase{"StickerBookState", TypeOf<Data::StickerBookState>(), 0,
                     "Pebblefen.Scripts.Data.StickerBookState0.json"},
        FileNameCase{"AdventureState", TypeOf<Data::AdventureState>(), 0,
                     "Pebblefen.Scripts.Adventures.AdventureState0.json"},
        FileNameCase{"TipJarState", TypeOf<Data::TipJarState>(), 0, "Pebblefen.Scripts.Data.TipJarState0.json"},
        FileNameCase{"RemoteCommandState", TypeOf<Data::RemoteCommandState>(), 0,
                     "Pebblefen.Data.Command.RemoteCommandState0.json"},
        FileNameCase{"CommunityEventState", TypeOf<Data::CommunityEventState>(), 0,
                     "Pebblefen.Scripts.Data.CommunityEventState0.json"},
        FileNameCase{"PvpCommunityEventState", TypeOf<Data::PvpCommunityEventState>(), 0,
                     "Pebblefen.Scripts.Data.PvpCommunityEventState0.json"},
        FileNameCase{"EndgameEventState", TypeOf<Data::EndgameEventState>(), 0,
                     "Pebblefen.Scripts.Data.EndgameEventState0.json"},
        FileNameCase{"DuelEventState", TypeOf<Data::DuelEventState>(), 0,
                     "Pebblefen.Scripts.Data.DuelEventState0.json"}),
    [](const testing::TestParamInfo<FileNameCase>& testInfo) { return std::string(testInfo.param.record); });

// The short name carries no namespace, whichever prefix the full name has: PlayerState sits under
// Pebblefen.Data and TaskState under Pebblefen.Scripts.Data, yet both shorten to the bare type
// name.
TEST(SavedRecordFileName, ShortNameIsTheTypeName) {
    EXPECT_EQ(Framework::Data::RecordTypeOf<Data::PlayerState>().shortName, "PlayerState");
    EXPECT_EQ(Framework::Data::RecordTypeOf<Data::TaskState>().shortName, "TaskState");
}

// Types that only these tests save. Neither could name a file by its C++ name.
namespace {
// No object of this type is ever made. The tests use only its typeid as a registry key, so the
// field methods can stay empty.
class MovedRecord final : public Framework::Data::SaveData {
public:
    void WriteFields(nlohmann::json&) const override {}
    void ReadFields(const nlohmann::json&) override {}
};
// Stays without a name throughout: each attempt to register one for it below is expected to fail.
class OtherRecord final : public Framework::Data::SaveData {
public:
    void WriteFields(nlohmann::json&) const override {}
    void ReadFields(const nlohmann::json&) override {}
};
}  // namespace

// The steps depend on their order, because the registry outlives the single calls. The lookup has
// to fail first, then the registration makes the same lookup succeed. No other test touches
// MovedRecord, so it still has no name when this test starts.
TEST(SaveTypeNameRegistry, ARegisteredNameWinsOverTheCppName) {
    // A type without a registered name is an error and not a reason to fall back on the C++ name,
    // which differs between compilers and would give the same record different files.
    EXPECT_THROW(Framework::Data::SaveTypeName(typeid(MovedRecord)), std::logic_error);
    Framework::Data::RegisterSaveTypeName(typeid(MovedRecord), "Pebblefen.Tests.MovedRecord");
    EXPECT_EQ(Framework::Data::SaveTypeName(typeid(MovedRecord)), "Pebblefen.Tests.MovedRecord");
    // The same name again is no change.
    EXPECT_NO_THROW(Framework::Data::RegisterSaveTypeName(typeid(MovedRecord), "Pebblefen.Tests.MovedRecord"));
}

// The registry keeps types and names one to one. Each refused call must also leave it as it was,
// which the last check confirms for PlayerState.
TEST(SaveTypeNameRegistry, RefusesASecondNameOrASharedName) {
    // PlayerState already has a name. Accepting another would send later saves to a new file and
    // leave the earlier one behind.
    EXPECT_THROW(Framework::Data::RegisterSaveTypeName(typeid(Data::PlayerState), "Pebblefen.PlayerState"),
                 std::logic_error);
    // With a shared name, OtherRecord and PlayerState would both use
    // Pebblefen.Data.PlayerState0.json for slot 0 and overwrite each other.
    EXPECT_THROW(Framework::Data::RegisterSaveTypeName(typeid(OtherRecord), "Pebblefen.Data.PlayerState"),
                 std::logic_error);
    // The name becomes part of a file name, so one with a path separator could lead out of the
    // save folder.
    EXPECT_THROW(Framework::Data::RegisterSaveTypeName(typeid(OtherRecord), "../escape"), std::logic_error);
    EXPECT_THROW(Framework::Data::RegisterSaveTypeName(typeid(OtherRecord), ""), std::logic_error);
    EXPECT_EQ(Framework::Data::RecordTypeOf<Data::PlayerState>().fullName, "Pebblefen.Data.PlayerState");
}

}  // namespace

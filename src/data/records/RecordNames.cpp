// The full names under which the game's records are saved. A record's files are named
// "{full name}{slot}.json", so these names are part of the save layout: a record keeps its name
// however its type is moved or renamed in the code, and a name here is never changed.
#include <string>
#include <typeindex>
#include <typeinfo>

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
#include "data/records/DynamicOrderState.h"
#include "data/records/EndgameEventState.h"
#include "data/records/EventScheduleState.h"
#include "data/records/ItemCacheState.h"
#include "data/records/ItemEffectBuff.h"
#include "data/records/MergeGridState.h"
#include "data/records/NotificationState.h"
#include "data/records/OrderState.h"
#include "data/records/PlayerState.h"
#include "data/records/PlayerStats.h"
#include "data/records/PvpCommunityEventState.h"
#include "data/records/RankedRewardState.h"
#include "data/records/RemoteCommandState.h"
#include "data/records/ResearchState.h"
#include "data/records/RewardHistoryState.h"
#include "data/records/RewardLedgerState.h"
#include "data/records/SettingsState.h"
#include "data/records/StickerBookState.h"
#include "data/records/StoreState.h"
#include "data/records/TaskState.h"
#include "data/records/ThriftShopEventState.h"
#include "data/records/TilemapState.h"
#include "data/records/TipJarState.h"
#include "data/records/WorldState.h"
#include "framework/data/RecordType.h"

namespace Pebblefen::Data {
namespace {

// One row of the table. std::type_index wraps the result of typeid in a value that can be copied
// and compared, which a bare std::type_info cannot offer for copying. A row is built straight from
// a typeid expression and a string.
struct SavedName {
    std::type_index type;
    // Points at a string literal, which lives as long as the program, so the pointer stays good
    // after registration and nothing has to free it.
    const char* fullName;
};

// The saved name cannot be worked out from the C++ type. PlayerState and PlayerStats share a
// namespace here, yet one is saved under "Pebblefen.Data." and the other under
// "Pebblefen.Scripts.Data."; ItemEffectBuff is saved as "Pebblefen.Data.ActiveBuff_old". For
// example, slot 0 of RemoteCommandState is the file
// "Pebblefen.Data.Command.RemoteCommandState0.json". Each name appears once, because two types
// with one name would share a file in the same slot. typeid needs the complete class, hence an
// include for each type listed.
const SavedName kSavedNames[] = {
    {typeid(Data::PlayerState), "Pebblefen.Data.PlayerState"},
    {typeid(Data::PlayerStats), "Pebblefen.Scripts.Data.PlayerStats"},
    {typeid(Data::TaskState), "Pebblefen.Scripts.Data.TaskState"},
    {typeid(Data::WorldState), "Pebblefen.Data.WorldState"},
    {typeid(Data::TilemapState), "Pebblefen.Data.TilemapState"},
    {typeid(Data::DialogState), "Pebblefen.Data.DialogState"},
    {typeid(Data::MergeGridState), "Pebblefen.Scripts.Data.MergeGridState"},
    {typeid(Data::CraftingState), "Pebblefen.Data.CraftingState"},
    {typeid(Data::SettingsState), "Pebblefen.Data.SettingsState"},
    {typeid(Data::NotificationState), "Pebblefen.Scripts.Data.NotificationState"},
    {typeid(Data::ItemCacheState), "Pebblefen.Scripts.Data.ItemCacheState"},
    {typeid(Data::StoreState), "Pebblefen.Scripts.Data.StoreState"},
    {typeid(Data::BossState), "Pebblefen.Data.BossState"},
    {typeid(Data::ItemEffectBuff), "Pebblefen.Data.ActiveBuff_old"},
    {typeid(Data::BonusButtonEventState), "Pebblefen.Scripts.Data.BonusButtonEventState"},
    {typeid(Data::CardPackEventState), "Pebblefen.Scripts.Data.CardPackEventState"},
    {typeid(Data::DailyChallengeEventState), "Pebblefen.Scripts.Data.DailyChallengeEventState"},
    {typeid(Data::EventScheduleState), "Pebblefen.Scripts.Data.EventScheduleState"},
    {typeid(Data::ThriftShopEventState), "Pebblefen.Scripts.Data.ThriftShopEventState"},
    {typeid(Data::CollectionState), "Pebblefen.Scripts.Data.CollectionState"},
    {typeid(Data::StickerBookState), "Pebblefen.Scripts.Data.StickerBookState"},
    {typeid(Data::AdventureState), "Pebblefen.Scripts.Adventures.AdventureState"},
    {typeid(Data::TipJarState), "Pebblefen.Scripts.Data.TipJarState"},
    {typeid(Data::ResearchState), "Pebblefen.Scripts.Data.ResearchState"},
    {typeid(Data::RemoteCommandState), "Pebblefen.Data.Command.RemoteCommandState"},
    {typeid(Data::RewardLedgerState), "Pebblefen.Scripts.Data.RewardLedgerState"},
    {typeid(Data::RewardHistoryState), "Pebblefen.Scripts.Data.RewardHistoryState"},
    {typeid(Data::OrderState), "Pebblefen.Scripts.Data.OrderState"},
    {typeid(Data::DynamicOrderState), "Pebblefen.Scripts.Data.DynamicOrderState"},
    {typeid(Data::CommunityEventState), "Pebblefen.Scripts.Data.CommunityEventState"},
    {typeid(Data::PvpCommunityEventState), "Pebblefen.Scripts.Data.PvpCommunityEventState"},
    {typeid(Data::EndgameEventState), "Pebblefen.Scripts.Data.EndgameEventState"},
    {typeid(Data::DuelEventState), "Pebblefen.Scripts.Data.DuelEventState"},
    {typeid(Data::RankedRewardState), "Pebblefen.Scripts.Data.RankedRewardState"},
};

// Registered when the library loads, before any save manager can ask for a name.
const bool kRegistered = [] {
    // Constants in one source file are initialised in the order they are written, so the table
    // above is already filled when this loop reads it. The order between source files is not fixed
    // by the language, so RegisterSaveTypeName has to work even before the other files' globals
    // are set up.
    for (const auto& entry : kSavedNames) Framework::Data::RegisterSaveTypeName(entry.type, entry.fullName);
    // The value carries no result. It gives the constant something to hold, so that its
    // initialiser, and with it the loop, runs once.
    return true;
}();

}  // namespace
}  // namespace Pebblefen::Data

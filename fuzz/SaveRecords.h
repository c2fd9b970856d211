/*
 * Builds the one table that ties a leading input byte to a record type. The seed writer puts an
 * entry's index in that byte and the decode target takes the byte modulo the table's size, so both
 * must use this same list.
 */
#pragma once
// The saved records the save targets decode into: the first input byte picks one.
#include <cstddef>
#include <cstdint>
#include <vector>

#include "framework/data/CoreSettings.h"
#include "framework/data/RecordType.h"
#include "data/records/AdventureState.h"
#include "data/records/CollectionState.h"
#include "data/records/CraftingState.h"
#include "data/records/DialogState.h"
#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "data/records/PlayerStats.h"
#include "data/records/SettingsState.h"
#include "data/records/StickerBookState.h"
#include "data/records/StoreState.h"
#include "data/records/TaskState.h"
#include "data/records/TilemapState.h"
#include "data/records/TipJarState.h"
#include "data/records/WorldState.h"

namespace Fuzz {

inline const std::vector<const Pebblefen::Framework::Data::RecordType*>& SaveRecords() {
    using Pebblefen::Framework::Data::RecordTypeOf;
    namespace D = Pebblefen::Data;
    // The order is part of the input format: moving an entry makes existing inputs decode as
    // another type. With these 15 entries byte 17 picks index 2, WorldState; a sixteenth would
    // make it index 1, TaskState, while bytes 0 to 14 keep their meaning.
    static const std::vector<const Pebblefen::Framework::Data::RecordType*> types{
        &RecordTypeOf<D::PlayerState>(),     &RecordTypeOf<D::TaskState>(),
        &RecordTypeOf<D::WorldState>(),      &RecordTypeOf<D::TilemapState>(),
        &RecordTypeOf<D::DialogState>(),     &RecordTypeOf<D::MergeGridState>(),
        &RecordTypeOf<D::CraftingState>(),   &RecordTypeOf<D::SettingsState>(),
        &RecordTypeOf<D::StoreState>(),      &RecordTypeOf<D::CollectionState>(),
        &RecordTypeOf<D::PlayerStats>(),     &RecordTypeOf<D::TipJarState>(),
        &RecordTypeOf<D::StickerBookState>(), &RecordTypeOf<D::AdventureState>(),
        &RecordTypeOf<Pebblefen::Framework::Data::CoreSettings>(),
    };
    return types;
}

}  // namespace Fuzz

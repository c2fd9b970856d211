#pragma once
// The records a game run left in its data folder, read and written as its save managers do them,
// and the figures the crash tests check in them: a balance of the player record and how many
// claim keys of the reward ledger match (each -1 when its record does not load); and the local app
// store's paid orders.
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "data/records/PlayerState.h"
#include "data/records/RewardLedgerState.h"
#include "framework/data/FileIO.h"
#include "framework/data/SaveManagerBase.h"
#include "platform/base/Clock.h"
#include "platform/engine/Runtime.h"

namespace TestSupport {

// Puts a prepared record in place in the data folder, as its save manager writes it.
template <class T>
void WriteRecord(const std::filesystem::path& data, const T& record) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Pebblefen::Framework::Data::FileIO files(1, data, runtime.Scheduler());
    files.SaveDataToFile(record, Pebblefen::Framework::Data::SaveManagerBase::GetDataFilePath(
                                     data, Pebblefen::Framework::Data::RecordTypeOf<T>(), 0));
    files.Drain();
}

// The record as the next start reads it.
template <class T>
std::unique_ptr<T> ReadRecord(const std::filesystem::path& data) {
    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Pebblefen::Framework::Data::FileIO files(1, data, runtime.Scheduler());
    auto path = Pebblefen::Framework::Data::SaveManagerBase::GetDataFilePath(
        data, Pebblefen::Framework::Data::RecordTypeOf<T>(), 0);
    auto record = files.LoadOrCreateFromJson<T>(path);
    files.Drain();
    return record;
}

// The player's balance of `currency` (0 when the record has none).
inline double SavedBalance(const std::filesystem::path& data, Pebblefen::Data::CurrencyType currency) {
    auto player = ReadRecord<Pebblefen::Data::PlayerState>(data);
    if (!player) return -1;
    auto it = player->Currencies.find(currency);
    return it == player->Currencies.end() ? 0 : it->second;
}

// How many claim keys of the ledger's rows `matches` takes.
inline int SavedClaimKeys(const std::filesystem::path& data, const std::function<bool(const std::string&)>& matches) {
    auto ledger = ReadRecord<Pebblefen::Data::RewardLedgerState>(data);
    if (!ledger) return -1;
    int n = 0;
    for (const auto& row : ledger->Rows)
        for (const auto& key : row.ClaimKeys) n += matches(key) ? 1 : 0;
    return n;
}

// How many claim keys of the ledger's rows are `key`.
inline int SavedClaimKeys(const std::filesystem::path& data, const std::string& key) {
    return SavedClaimKeys(data, [&key](const std::string& k) { return k == key; });
}

// The paid orders the local app store keeps (its "orders" list; empty without its file); none when
// the file does not read.
inline std::optional<nlohmann::json> SavedStoreOrders(const std::filesystem::path& data) {
    const std::filesystem::path file = data / "backend" / "appstore" / "orders.json";
    if (!std::filesystem::exists(file)) return nlohmann::json::array();
    try {
        std::ifstream in(file);
        return nlohmann::json::parse(in).at("orders");
    } catch (const std::exception&) {
        return std::nullopt;
    }
}

}  // namespace TestSupport

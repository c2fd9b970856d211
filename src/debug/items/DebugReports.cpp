/*
 * Formats debug data as plain text, one function per report. Each works only from its arguments
 * and returns the finished string, so the caller decides where it is shown. Absent optional data
 * shortens a report or leaves a field blank instead of stopping it.
 */
#include "debug/items/DebugReports.h"

#include <algorithm>
#include <ctime>
#include <sstream>
#include <vector>

#include "core/TextureMemoryUtil.h"
#include "data/CollectionData.h"
#include "purchases/framework/PlayerPurchases.h"
#include "purchases/framework/PurchaseData.h"

namespace Pebblefen::Debug {

std::string DebugReports::MissingProducers(const std::map<Data::TileType, int>& missing) {
    std::string text = "Missing producers:";
    for (const auto& [type, level] : missing) text += "\n" + Data::ToString(type) + " Level " + std::to_string(level);
    return text;
}

std::string DebugReports::ShardDuplicateCounts(const std::map<std::string, int>& counts,
                                               const Data::CollectionData* collection) {
    if (counts.empty()) return "No duplicate counts recorded.";
    // Rarities in ascending order: as numbers where they are numbers.
    std::vector<std::pair<std::string, int>> rows(counts.begin(), counts.end());
    // Reads the leading digits of a rarity. Text without any, or a number too large for int, makes
    // stoi throw and counts as 0.
    auto number = [](const std::string& s) {
        try {
            return std::stoi(s);
        } catch (const std::exception&) {
            return 0;
        }
    };
    // The map hands over its keys in text order, "10" before "2"; sorting by number puts 2 first.
    // The stable sort keeps text order among rarities that read as the same number.
    std::stable_sort(rows.begin(), rows.end(),
                     [&](const auto& a, const auto& b) { return number(a.first) < number(b.first); });
    std::string text;
    for (const auto& [rarity, count] : rows) {
        // Stands in the report when there is no collection or it has no threshold for this rarity.
        std::string threshold = "max_int";
        if (collection)
            if (auto it = collection->PityThresholds.find(number(rarity)); it != collection->PityThresholds.end())
                threshold = std::to_string(it->second);
        if (!text.empty()) text += "\n";
        text += "Rarity " + rarity + ": " + std::to_string(count) + "/" + threshold;
    }
    return text;
}

std::string DebugReports::AtlasStatus(const AtlasCaches& caches) {
    // Sums the atlases alone; cached sprites are counted below but add no bytes.
    std::int64_t total = 0;
    for (const auto& [atlas, bytes] : caches.atlasBytes) total += bytes;
    std::string text = "=== AtlasAssetLoader Status ===\n";
    text += "Cached Sprites: " + std::to_string(caches.sprites.size()) + "\n";
    text += "Cached Atlases: " + std::to_string(caches.atlasBytes.size()) + "\n";
    text += "Loading Atlases: " + std::to_string(caches.loadingAtlases) + "\n";
    text += "Atlas Mappings: " + std::to_string(caches.mapping.size()) + "\n";
    text += "Total Memory: " + Core::TextureMemoryUtil::FormatBytes(total) + "\n\n";
    if (!caches.atlasBytes.empty()) {
        text += "--- Cached Atlases ---\n";
        for (const auto& [atlas, bytes] : caches.atlasBytes)
            text += "  " + atlas + " (" + Core::TextureMemoryUtil::FormatBytes(bytes) + ")\n";
        text += "\n";
    }
    if (!caches.sprites.empty()) {
        std::map<std::string, std::vector<std::string>> byAtlas;
        for (const auto& sprite : caches.sprites) {
            // A mapping value starts with the atlas name, up to the first colon: "ui:coin" falls
            // under "ui". Without a colon, find returns npos and substr keeps the whole value. A
            // sprite with no mapping goes under "Unknown".
            const auto found = caches.mapping.find(sprite);
            byAtlas[found == caches.mapping.end() ? std::string("Unknown")
                                                  : found->second.substr(0, found->second.find(':'))]
                .push_back(sprite);
        }
        text += "--- Cached Sprites by Atlas ---\n";
        for (auto& [atlas, sprites] : byAtlas) {
            // Sorting first makes the ten names shown the alphabetically first ones, not whichever
            // were cached first.
            std::sort(sprites.begin(), sprites.end());
            text += "  [" + atlas + "] (" + std::to_string(sprites.size()) + " sprites)\n";
            for (std::size_t i = 0; i < sprites.size() && i < 10; ++i) text += "    - " + sprites[i] + "\n";
            // With 12 sprites, ten are listed and this line reads "... and 2 more".
            if (sprites.size() > 10) text += "    ... and " + std::to_string(sprites.size() - 10) + " more\n";
        }
        text += "\n";
    }
    return text;
}

std::string DebugReports::PurchaseHistory(const Purchases::PlayerPurchases& record,
                                          const Purchases::ICatalogData& catalog) {
    // Prices by purchase id, gathered once so that each transaction needs just a lookup.
    std::map<Purchases::PurchaseData::Id, float> usd;
    for (const auto& purchase : catalog.Purchases())
        if (purchase) usd[purchase->PurchaseId()] = purchase->UsdValue();
    std::ostringstream out;
    if (record.Transactions)
        for (const auto& [transaction, id] : *record.Transactions) {
            out << transaction << " " << Purchases::ToString(id) << " ";
            // An id the catalog doesn't hold leaves the price blank, but its transaction is still
            // listed.
            if (const auto found = usd.find(id); found != usd.end()) out << found->second;
            out << "\n";
        }
    // The heading is written even when the record has no ledger.
    out << "\nLedger:\n";
    if (record.Ledger)
        for (const auto& row : *record.Ledger) {
            const std::time_t t = std::chrono::system_clock::to_time_t(row.CreatedUtc);
            std::tm tm{};
            // Ledger times are printed in UTC, not in the device's time zone; gmtime_r fills the
            // local tm instead of a shared static one.
            gmtime_r(&t, &tm);
            char created[32];
            // The format yields 11 characters and a terminator, well within the buffer; the year
            // is left out.
            std::strftime(created, sizeof created, "%m-%d %H:%M", &tm);
            // Optional fields without a value print as empty text, so each row keeps the same
            // labels in the same order. Rewards appear only as a count.
            out << created << " " << Purchases::ToString(row.State) << " " << Purchases::ToString(row.Type) << " "
                << Purchases::ToString(row.Sku) << " '" << row.Identifier.value_or("")
                << "' tid=" << row.TransactionId.value_or("") << " rule=" << row.MatchRule.value_or("")
                << " applied=" << (row.Applied ? "True" : "False") << " rewards=" << row.ResolvedRewards.size() << "\n";
        }
    return out.str();
}

}  // namespace Pebblefen::Debug

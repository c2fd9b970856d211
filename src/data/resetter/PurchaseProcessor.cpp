/*
 * Adds up what the recorded transactions are worth in one currency at a time. Both award methods
 * run the same walk in Sum, which turns each value into an id with ParsePurchaseId and looks up
 * its amount in one fixed table. The walk changes nothing but the log, so it can be repeated.
 */
#include "data/resetter/PurchaseProcessor.h"

#include <array>
#include <charconv>
#include <climits>
#include <cstdint>
#include <string>

#include "platform/base/Log.h"

namespace Pebblefen::Data {

namespace {

struct Purchase {
    std::string_view name;
    int id;
    int gems;
    int coins;
};

// The size must match the rows: a missing row would leave a zeroed entry that Find(0) returns. Ids
// must stay unique, as Find stops at the first match.
constexpr std::array<Purchase, 12> kPurchases{{
    {"Premium1", 100, 100, 0},
    {"Premium2", 101, 260, 0},
    {"Premium3", 102, 570, 0},
    {"Premium4", 103, 1250, 0},
    {"Premium5", 104, 2400, 0},
    {"Premium6", 105, 7500, 0},
    {"Grind1", 200, 0, 2500},
    {"Grind2", 201, 0, 6500},
    {"Grind3", 202, 0, 14250},
    {"Grind4", 203, 0, 31250},
    {"Grind5", 204, 0, 85000},
    {"Grind6", 205, 0, 187500},
}};

const Purchase* Find(int id) {
    for (const auto& p : kPurchases)
        if (p.id == id) return &p;
    return nullptr;
}

std::string_view Trimmed(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t')) text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t')) text.remove_suffix(1);
    return text;
}

}  // namespace

PurchaseProcessor::PurchaseProcessor(const JsonFileIO& io, const std::filesystem::path& saveFolder)
    : FileProcessor(io, saveFolder, FileName) {}

std::optional<int> PurchaseProcessor::ParsePurchaseId(std::string_view text) {
    text = Trimmed(text);
    if (text.empty()) return std::nullopt;
    for (const auto& p : kPurchases)
        if (p.name == text) return p.id;
    const char* begin = text.data();
    // from_chars takes no leading plus, so it is skipped here: "+101" gives 101, and a lone "+"
    // fails as an empty number.
    if (*begin == '+') ++begin;  // a signed decimal, as the store's ids were written
    std::int32_t number = 0;
    const auto [end, error] = std::from_chars(begin, text.data() + text.size(), number);
    // Requiring the whole text to be used turns down "101x"; a number too large for 32 bits fails
    // as well. An unknown number such as 999 is still returned, and pays 0 later.
    if (error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return number;
}

int PurchaseProcessor::GemsOf(int purchaseId) {
    const auto* p = Find(purchaseId);
    return p ? p->gems : 0;
}

int PurchaseProcessor::CoinsOf(int purchaseId) {
    const auto* p = Find(purchaseId);
    return p ? p->coins : 0;
}

int PurchaseProcessor::Sum(bool gems, const char* what) {
    // Summed in 64 bits so that the total can pass INT_MAX before it is capped. Two "Premium2" and
    // one "200" give 520 gems, or 2500 coins.
    std::int64_t total = 0;
    if (const auto* transactions = Member("Transactions"); transactions && transactions->is_object()) {
        for (const auto& entry : transactions->items()) {
            const auto& value = entry.value();
            const auto id = ParsePurchaseId(TextOf(value));
            if (!id) continue;
            Engine::Log::Info("Found transaction id " + std::to_string(*id));
            total += gems ? GemsOf(*id) : CoinsOf(*id);
        }
    }
    // A file can list more purchases than an int holds; the award stops at the largest.
    const int sum = total > INT_MAX ? INT_MAX : static_cast<int>(total);
    Engine::Log::Info(std::string("Total ") + what + " purchased: " + std::to_string(sum));
    return sum;
}

int PurchaseProcessor::CalculateGemAward() { return Sum(true, "gems"); }
int PurchaseProcessor::CalculateCoinAward() { return Sum(false, "coins"); }

}  // namespace Pebblefen::Data

/*
 * Converts product ids and product types to text and back, and builds the product catalog from a
 * parsed settings tree. ToString and TryParse look in the same tables, so a listed value written
 * by one is read back by the other. CatalogData::Read uses TryParse to check each entry's ids and
 * type, fills a PurchaseData, and hands the finished list to the constructor, which wraps the
 * products as shared constant assets. Problems in the tree are reported through Fail on the value
 * concerned, with the field's name.
 */
#include "purchases/framework/PurchaseData.h"

#include <charconv>
#include <span>

#include "platform/base/Value.h"

namespace Pebblefen::Purchases {
namespace {

// One table row. The name is a view, so it must point at text that outlives the table, as the
// string literals below do.
template <class E>
struct Name {
    E value;
    std::string_view name;
};

// These names are matched against catalog entries and against the text form of saved transactions,
// so changing one stops existing data from being recognized. An id added to the enum needs a row
// here: without it ToString prints its bare number and TryParse refuses both its name and its
// number.
constexpr Name<PurchaseData::Id> kIds[] = {
    {PurchaseData::Id::None, "None"},
    {PurchaseData::Id::BetterBundle1, "BetterBundle1"},
    {PurchaseData::Id::BetterBundle2, "BetterBundle2"},
    {PurchaseData::Id::BetterBundle3, "BetterBundle3"},
    {PurchaseData::Id::FasterBundles, "FasterBundles"},
    {PurchaseData::Id::MoreGifts, "MoreGifts"},
    {PurchaseData::Id::MoreGifts2, "MoreGifts2"},
    {PurchaseData::Id::NoAds, "NoAds"},
    {PurchaseData::Id::BetterBundle4, "BetterBundle4"},
    {PurchaseData::Id::BestBaskets, "BestBaskets"},
    {PurchaseData::Id::DoubleHearts, "DoubleHearts"},
    {PurchaseData::Id::Premium1, "Premium1"},
    {PurchaseData::Id::Premium2, "Premium2"},
    {PurchaseData::Id::Premium3, "Premium3"},
    {PurchaseData::Id::Premium4, "Premium4"},
    {PurchaseData::Id::Premium5, "Premium5"},
    {PurchaseData::Id::Premium6, "Premium6"},
    {PurchaseData::Id::Premium7, "Premium7"},
    {PurchaseData::Id::Premium8, "Premium8"},
    {PurchaseData::Id::Premium9, "Premium9"},
    {PurchaseData::Id::Premium10, "Premium10"},
    {PurchaseData::Id::Grind1, "Grind1"},
    {PurchaseData::Id::Grind2, "Grind2"},
    {PurchaseData::Id::Grind3, "Grind3"},
    {PurchaseData::Id::Grind4, "Grind4"},
    {PurchaseData::Id::Grind5, "Grind5"},
    {PurchaseData::Id::Grind6, "Grind6"},
    {PurchaseData::Id::Grind7, "Grind7"},
    {PurchaseData::Id::Grind8, "Grind8"},
    {PurchaseData::Id::Grind9, "Grind9"},
    {PurchaseData::Id::Grind10, "Grind10"},
    {PurchaseData::Id::Bundle00099_1, "Bundle00099_1"},
    {PurchaseData::Id::Bundle00099_2, "Bundle00099_2"},
    {PurchaseData::Id::Bundle00199_1, "Bundle00199_1"},
    {PurchaseData::Id::Bundle00199_2, "Bundle00199_2"},
    {PurchaseData::Id::Bundle00299_1, "Bundle00299_1"},
    {PurchaseData::Id::Bundle00299_2, "Bundle00299_2"},
    {PurchaseData::Id::Bundle00499_1, "Bundle00499_1"},
    {PurchaseData::Id::Bundle00499_2, "Bundle00499_2"},
    {PurchaseData::Id::Bundle00799_1, "Bundle00799_1"},
    {PurchaseData::Id::Bundle00799_2, "Bundle00799_2"},
    {PurchaseData::Id::Bundle00999_1, "Bundle00999_1"},
    {PurchaseData::Id::Bundle00999_2, "Bundle00999_2"},
    {PurchaseData::Id::Bundle01499_1, "Bundle01499_1"},
    {PurchaseData::Id::Bundle01499_2, "Bundle01499_2"},
    {PurchaseData::Id::Bundle01999_1, "Bundle01999_1"},
    {PurchaseData::Id::Bundle01999_2, "Bundle01999_2"},
    {PurchaseData::Id::Bundle02499_1, "Bundle02499_1"},
    {PurchaseData::Id::Bundle02499_2, "Bundle02499_2"},
    {PurchaseData::Id::Bundle04999_1, "Bundle04999_1"},
    {PurchaseData::Id::Bundle04999_2, "Bundle04999_2"},
    {PurchaseData::Id::Bundle09999_1, "Bundle09999_1"},
    {PurchaseData::Id::Bundle09999_2, "Bundle09999_2"},
    {PurchaseData::Id::Bundle02999_1, "Bundle02999_1"},
    {PurchaseData::Id::Bundle02999_2, "Bundle02999_2"},
    {PurchaseData::Id::Bundle03499_1, "Bundle03499_1"},
    {PurchaseData::Id::Bundle03499_2, "Bundle03499_2"},
    {PurchaseData::Id::Bundle03999_1, "Bundle03999_1"},
    {PurchaseData::Id::Bundle03999_2, "Bundle03999_2"},
    {PurchaseData::Id::Bundle04499_1, "Bundle04499_1"},
    {PurchaseData::Id::Bundle04499_2, "Bundle04499_2"},
    {PurchaseData::Id::Bundle05999_1, "Bundle05999_1"},
    {PurchaseData::Id::Bundle05999_2, "Bundle05999_2"},
    {PurchaseData::Id::Bundle07499_1, "Bundle07499_1"},
    {PurchaseData::Id::Bundle07499_2, "Bundle07499_2"},
    {PurchaseData::Id::Bundle11999_1, "Bundle11999_1"},
    {PurchaseData::Id::Bundle11999_2, "Bundle11999_2"},
    {PurchaseData::Id::Bundle14999_1, "Bundle14999_1"},
    {PurchaseData::Id::Bundle14999_2, "Bundle14999_2"},
    {PurchaseData::Id::Season00499_1, "Season00499_1"},
    {PurchaseData::Id::Season00799_1, "Season00799_1"},
    {PurchaseData::Id::Season00999_1, "Season00999_1"},
    {PurchaseData::Id::Season01499_1, "Season01499_1"},
};

constexpr Name<ProductType> kTypes[] = {
    {ProductType::Consumable, "Consumable"},
    {ProductType::NonConsumable, "NonConsumable"},
    {ProductType::Subscription, "Subscription"},
};

// A value without a row comes back as its number in decimal, so the result is never empty for an
// unknown value. ParseName won't accept that number, because it takes listed values alone.
template <class E>
std::string NameOf(std::span<const Name<E>> table, E value) {
    for (const auto& e : table)
        if (e.value == value) return std::string(e.name);
    return std::to_string(static_cast<long long>(value));
}

// Tries the names first, exactly and with letter case, then reads the text as a decimal number
// that must belong to a listed value. "NoAds" matches by name, while "noads" matches nothing and
// fails as a number too. On failure `out` keeps what the caller put there.
template <class E>
bool ParseName(std::span<const Name<E>> table, std::string_view text, E& out) {
    for (const auto& e : table)
        if (e.name == text) {
            out = e.value;
            return true;
        }
    int number = 0;
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, number);
    // The whole text has to be the number. For "12x" from_chars reads 12 and stops at the x, so
    // ptr differs from end and the text is refused; a leading space or plus sign is refused as
    // well.
    if (text.empty() || ec != std::errc() || ptr != end) return false;
    for (const auto& e : table)
        if (static_cast<int>(e.value) == number) {
            out = e.value;
            return true;
        }
    return false;
}

// None has a row in the table and parses successfully, so it needs its own test: a catalog entry
// or a requirement must name a real product. The field name is passed along for the error report.
PurchaseData::Id ReadId(const Engine::Value& v, std::string_view field) {
    PurchaseData::Id id = PurchaseData::Id::None;
    if (!TryParse(v.Text(field), id) || id == PurchaseData::Id::None) v.Fail(field, "names no product");
    return id;
}

}  // namespace

// The template argument is spelled out in these four calls because the compiler can't deduce E
// from an array that still has to convert to a span.
std::string ToString(PurchaseData::Id id) { return NameOf<PurchaseData::Id>(kIds, id); }
bool TryParse(std::string_view text, PurchaseData::Id& out) { return ParseName<PurchaseData::Id>(kIds, text, out); }
std::string ToString(ProductType type) { return NameOf<ProductType>(kTypes, type); }
bool TryParse(std::string_view text, ProductType& out) { return ParseName<ProductType>(kTypes, text, out); }

// Each product is moved into its own asset, in the order given. The assets are const, so those who
// share one can't alter it for the others.
CatalogData::CatalogData(std::vector<PurchaseData> products) {
    for (auto& p : products) purchases_.push_back(std::make_shared<const PurchaseDataAsset>(std::move(p)));
}

// A missing or null "Products" gives an empty catalog, while any other value that isn't a list is
// an error. Products keep the order of the list, and repeated ids are not merged.
CatalogData CatalogData::Read(const Engine::Value& tree) {
    std::vector<PurchaseData> products;
    const auto* list = tree.Find("Products");
    if (!list || list->IsNull()) return CatalogData{};
    if (!list->IsList()) tree.Fail("Products", "expected a list");
    for (const auto& entry : list->Items()) {
        if (!entry.IsMap()) entry.Fail({}, "expected a mapping");
        PurchaseData p;
        p.purchaseId = ReadId(entry.At("purchaseId"), "purchaseId");
        // The type may be left out, in which case the default of a fresh PurchaseData stands. A
        // type that is present must parse, by name or by listed number.
        if (const auto* type = entry.Find("productType")) {
            if (!TryParse(type->Text("productType"), p.productType)) type->Fail("productType", "is no product type");
        }
        p.appleProductId = entry.GetString("appleProductId");
        p.googleProductId = entry.GetString("googleProductId");
        p.icon = entry.GetString("icon");
        // Missing or null requirements leave the list empty. Each one goes through ReadId, so
        // "None" is refused here as well, but whether the required product is itself in the
        // catalog is not checked.
        if (const auto* needs = entry.Find("requirements"); needs && !needs->IsNull()) {
            if (!needs->IsList()) needs->Fail("requirements", "expected a list");
            for (const auto& n : needs->Items()) p.requirements.push_back(ReadId(n, "requirements"));
        }
        p.invalidIfAnyOther = entry.GetBool("invalidIfAnyOther");
        // Read as a double and stored as a float, so an amount such as 4.99 is held to float
        // precision.
        p.usdValue = static_cast<float>(entry.GetDouble("usdValue"));
        products.push_back(std::move(p));
    }
    return CatalogData(std::move(products));
}

}  // namespace Pebblefen::Purchases

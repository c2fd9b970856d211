/*
 * Answers name and tile lookups on the decoration catalog by linear search, and reads the catalog
 * from a parsed document. ReadDecorationCatalog fills the lists in order of dependency: categories
 * before the decorations that name them, and decorations before the defaults that name those. It
 * checks these references with the catalog's own lookups, and the small readers above it throw on
 * a field that does not fit, so the caller gets a complete catalog or an exception.
 */
#include "data/DecorationCatalog.h"

#include <stdexcept>

#include "platform/base/Value.h"

namespace Pebblefen::Data {

const DecorationData* DecorationCatalog::Find(std::string_view name) const {
    for (const auto& decoration : Decorations)
        if (decoration.Name == name) return &decoration;
    return nullptr;
}

const DecorationData* DecorationCatalog::FindByTile(std::string_view tile) const {
    // BackTile is "" on a two-sided decoration, so without this test an empty tile would match the
    // first of those.
    if (tile.empty()) return nullptr;
    for (const auto& decoration : Decorations)
        if (decoration.FrontTile == tile || decoration.BackTile == tile) return &decoration;
    return nullptr;
}

const Data::DecorationCategoryData* DecorationCatalog::FindCategory(std::string_view name) const {
    for (const auto& category : DecorationCategoryData)
        if (category.Name == name) return &category;
    return nullptr;
}

std::string DecorationCatalog::DecorationPreviewSprite(std::string_view name) const {
    if (const auto* decoration = Find(name)) return decoration->PreviewSprite;
    throw std::out_of_range("No decoration named " + std::string(name) + " in the decoration catalog");
}

namespace {

CurrencyType ReadCurrency(const Engine::Value& node, std::string_view field) {
    CurrencyType currency = CurrencyType::None;
    // None is both the starting value and a refused result, so text that parses to None fails just
    // like an unknown name.
    if (!node.IsScalar() || !TryParse(node.Text(), currency) || currency == CurrencyType::None)
        throw Engine::DataError(node.Mark(), field, "expected a currency name");
    return currency;
}

std::string Required(const Engine::Value& node, std::string_view field) {
    std::string text = node.GetString(field);
    if (text.empty()) throw Engine::DataError(node.Mark(), field, "missing or empty");
    return text;
}

TaskRequirement ReadPrice(const Engine::Value& node) {
    TaskRequirement price;
    price.requirementType = RequirementType::Currency;
    price.currency = ReadCurrency(node.At("currency"), "currency");
    price.qtyNeeded = static_cast<int>(node.GetInt("qtyNeeded", 0));
    // An absent qtyNeeded was read as 0 above, so leaving it out fails here in the same way as
    // writing 0 or -5.
    if (price.qtyNeeded < 1) throw Engine::DataError(node.Mark(), "qtyNeeded", "a price needs at least 1");
    return price;
}

}  // namespace

std::shared_ptr<DecorationCatalog> ReadDecorationCatalog(const Engine::Value& doc) {
    auto out = std::make_shared<DecorationCatalog>();
    // An absent list is accepted and stays empty. Without categories, though, the first decoration
    // fails its category check below.
    if (const auto* currencies = doc.Find("ActiveCurrencies"))
        for (const auto& item : currencies->Items())
            out->ActiveCurrencies.push_back(ReadCurrency(item, "ActiveCurrencies"));
    if (const auto* categories = doc.Find("DecorationCategoryData"))
        for (const auto& item : categories->Items())
            out->DecorationCategoryData.push_back({Required(item, "Name"), item.GetString("PreviewSprite")});
    if (const auto* decorations = doc.Find("Decorations"))
        for (const auto& item : decorations->Items()) {
            DecorationData d;
            d.Name = Required(item, "Name");
            d.HideInCatalog = item.GetBool("HideInCatalog");
            d.Category = Required(item, "Category");
            // Searches the categories read so far, which is why that list has to be filled before
            // this loop.
            if (!out->FindCategory(d.Category))
                throw Engine::DataError(item.At("Category").Mark(), "Category", "names no listed category");
            d.PreviewSprite = item.GetString("PreviewSprite");
            d.FrontTile = Required(item, "FrontTile");
            d.BackTile = item.GetString("BackTile");
            // With an absent or null PurchaseCost, d keeps the TaskRequirement::Default() price it
            // was created with.
            if (const auto* price = item.Find("PurchaseCost"); price && !price->IsNull())
                d.PurchaseCost = ReadPrice(*price);
            out->Decorations.push_back(std::move(d));
        }
    if (const auto* defaults = doc.Find("DefaultDecorations"))
        for (const auto& item : defaults->Items()) {
            if (!item.IsScalar() || !out->Find(item.Text()))
                throw Engine::DataError(item.Mark(), "DefaultDecorations", "names no listed decoration");
            out->DefaultDecorations.push_back(item.Text());
        }
    return out;
}

}  // namespace Pebblefen::Data

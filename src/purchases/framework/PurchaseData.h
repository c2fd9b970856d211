#pragma once
// The products the game sells through the app store. Each product's definition names it
// (`PurchaseData::Id`, whose member name is the store product id and whose number is what saved
// records keep), its type and its ids at each store, the products it needs bought first and its
// price in US dollars. `CatalogData` lists them all, read from "Data/IAP/CatalogData.yaml".
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {
class Value;
}  // namespace Engine

namespace Pebblefen::Purchases {

enum class ProductType : std::int32_t { Consumable = 0, NonConsumable = 1, Subscription = 2 };

struct PurchaseData {
    enum class Id : std::int32_t {
        None = -1,
        BetterBundle1 = 0,
        BetterBundle2 = 1,
        BetterBundle3 = 2,
        FasterBundles = 3,
        MoreGifts = 4,
        MoreGifts2 = 5,
        NoAds = 6,
        BetterBundle4 = 7,
        BestBaskets = 8,
        DoubleHearts = 9,
        Premium1 = 100,
        Premium2,
        Premium3,
        Premium4,
        Premium5,
        Premium6,
        Premium7,
        Premium8,
        Premium9,
        Premium10,
        Grind1 = 200,
        Grind2,
        Grind3,
        Grind4,
        Grind5,
        Grind6,
        Grind7,
        Grind8,
        Grind9,
        Grind10,
        Bundle00099_1 = 294,
        Bundle00099_2,
        Bundle00199_1,
        Bundle00199_2,
        Bundle00299_1,
        Bundle00299_2,
        Bundle00499_1,
        Bundle00499_2,
        Bundle00799_1,
        Bundle00799_2,
        Bundle00999_1,
        Bundle00999_2,
        Bundle01499_1,
        Bundle01499_2,
        Bundle01999_1,
        Bundle01999_2,
        Bundle02499_1,
        Bundle02499_2,
        Bundle04999_1,
        Bundle04999_2,
        Bundle09999_1,
        Bundle09999_2,
        Bundle02999_1,
        Bundle02999_2,
        Bundle03499_1,
        Bundle03499_2,
        Bundle03999_1,
        Bundle03999_2,
        Bundle04499_1,
        Bundle04499_2,
        Bundle05999_1,
        Bundle05999_2,
        Bundle07499_1,
        Bundle07499_2,
        Bundle11999_1,
        Bundle11999_2,
        Bundle14999_1,
        Bundle14999_2,
        Season00499_1 = 400,
        Season00799_1,
        Season00999_1,
        Season01499_1,
    };

    Id purchaseId = Id::None;
    ProductType productType = ProductType::Consumable;
    std::string appleProductId;
    std::string googleProductId;
    std::string icon;  // the sprite's address
    std::vector<Id> requirements;
    bool invalidIfAnyOther = false;
    float usdValue = 0;
};

// Member names exact; TryParse also takes a decimal number that names a member ("101").
std::string ToString(PurchaseData::Id id);
bool TryParse(std::string_view text, PurchaseData::Id& out);
std::string ToString(ProductType type);
bool TryParse(std::string_view text, ProductType& out);

// What a purchase view shows of a product's definition.
class IPurchaseData {
public:
    virtual ~IPurchaseData() = default;
    virtual PurchaseData::Id PurchaseId() const = 0;
    virtual Purchases::ProductType ProductType() const = 0;
    virtual const std::string& Icon() const = 0;
    virtual const std::vector<PurchaseData::Id>& Requirements() const = 0;
    virtual bool InvalidIfAnyOther() const = 0;
    virtual float UsdValue() const = 0;
};

class PurchaseDataAsset final : public IPurchaseData {
public:
    explicit PurchaseDataAsset(PurchaseData data) : data_(std::move(data)) {}
    PurchaseData::Id PurchaseId() const override { return data_.purchaseId; }
    Purchases::ProductType ProductType() const override { return data_.productType; }
    const std::string& Icon() const override { return data_.icon; }
    const std::vector<PurchaseData::Id>& Requirements() const override { return data_.requirements; }
    bool InvalidIfAnyOther() const override { return data_.invalidIfAnyOther; }
    float UsdValue() const override { return data_.usdValue; }
    const PurchaseData& Data() const { return data_; }

private:
    PurchaseData data_;
};

class ICatalogData {
public:
    virtual ~ICatalogData() = default;
    virtual const std::vector<std::shared_ptr<const PurchaseDataAsset>>& Purchases() const = 0;
};

class CatalogData final : public ICatalogData {
public:
    static constexpr const char* Address = "Data/IAP/CatalogData.yaml";

    CatalogData() = default;
    explicit CatalogData(std::vector<PurchaseData> products);
    // The file's "Products" list. Throws Engine::DataError, naming the file and line, for an
    // unknown product or type name or a value of the wrong kind.
    static CatalogData Read(const Engine::Value& tree);

    const std::vector<std::shared_ptr<const PurchaseDataAsset>>& Purchases() const override { return purchases_; }

private:
    std::vector<std::shared_ptr<const PurchaseDataAsset>> purchases_;
};

}  // namespace Pebblefen::Purchases

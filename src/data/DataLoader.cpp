/*
 * Turns the game's definition files into typed records and links them, so that lookups are
 * answered from memory. LoadAll passes one Pending through three private steps: ReadFiles picks
 * the addresses and parses the files into trees, BuildRecords fills the members from the trees,
 * and ResolveReferences sets pointers between records and runs the deferred checks. Achievement
 * events take a separate path and are parsed and linked while the records are being built. The
 * constructor calls LoadAll, so an exception from any step means that no loader comes into being.
 */
#include "data/DataLoader.h"

#include "data/CollectionData.h"

#include <map>

#include "data/DefinitionReaders.h"
#include "data/offers/OfferReaders.h"
#include "platform/base/Log.h"

namespace Pebblefen::Data {

namespace {
// Puts a newline between lines but not after the last: {"a", "b"} gives "a\nb". The test looks at
// the text so far, so empty strings at the front add no newline.
std::string JoinLines(const std::vector<std::string>& lines) {
    std::string out;
    for (const auto& line : lines) {
        if (!out.empty()) out += '\n';
        out += line;
    }
    return out;
}

// Addresses of the variant-capable definition assets.
constexpr const char* kTaskOverrides = "TaskRequirementOverrideData";
constexpr const char* kDynamicOrders = "DynamicOrderData";
constexpr const char* kOfferCatalog = "OfferCatalog";
constexpr const char* kRollingOffers = "RollingOfferCatalog";
constexpr const char* kChoiceOffers = "ChoiceOfferCatalog";
constexpr const char* kShardOffers = "GuaranteedShardOfferCatalog";
constexpr const char* kTipJar = "TipJarData";
constexpr const char* kCommunityEvent = "CommunityEventDefault";
constexpr const char* kPvpEvent = "PvpCommunityEventDefault";
constexpr const char* kCosmeticEvent = "CosmeticProgressionEventDefault";
constexpr const char* kEndgameEvent = "EndgameEvent";
constexpr const char* kCardPackEvent = "CardPackEventData";
constexpr const char* kBonusButton = "BonusButtonEventData";
constexpr const char* kThriftShop = "ThriftShopEventDefault";
constexpr const char* kDuelEvent = "DuelEventDefault";
constexpr const char* kGrandOpening = "GrandOpeningScheduleData";
}  // namespace

// The base class is initialised before problems_, so JoinLines reads the list while it is still
// whole and the move comes second.
DataLoadError::DataLoadError(std::vector<std::string> problems)
    : std::runtime_error(JoinLines(problems)), problems_(std::move(problems)) {}

std::string DataLoader::TextPath(const std::string& address) { return "Data/Yaml/" + address + ".yaml"; }

std::string DataLoader::AssetPath(const std::string& address) {
    if (address.rfind("Data/", 0) == 0) return address + ".yaml";
    return "Data/" + address + ".yaml";
}

// Working state of one LoadAll call, dropped when it returns. The context is shared by the record
// readers until ResolveReferences takes its warnings and runs its checks.
struct DataLoader::Pending {
    LoadContext context;
    std::map<std::string, Engine::Value> trees;  // by path
    // The address in force for each variant-capable record, by its default address.
    std::map<std::string, std::string> chosen;
    std::vector<std::string> order;  // paths in reading order

    // Registers a path once, with an empty value that ReadFiles replaces later. Two addresses that
    // lead to the same path share a single parse, and order keeps the sequence of requests, which
    // the sorted map would lose.
    void Want(const std::string& path) {
        if (!trees.count(path)) {
            trees.emplace(path, Engine::Value());
            order.push_back(path);
        }
    }
};

DataLoader::DataLoader(const IDataFileSource& files, const IAssetVariants& variants, const AchievementSet& achievements)
    : files_(files), variants_(variants), achievements_(achievements), gameData_(std::make_unique<Data::GameData>()) {
    LoadAll();
}

DataLoader::~DataLoader() = default;

void DataLoader::LoadAll() {
    if (loaded_) return;
    Pending pending;
    ReadFiles(pending);
    BuildRecords(pending);
    ResolveReferences(pending);
    // Set last, so an exception in an earlier step leaves the flag false.
    loaded_ = true;
}

void DataLoader::ReadFiles(Pending& p) {
    // The six definition texts.
    p.Want(kConfigPath);
    // If CurrentVariant("ShopConfig") returned "ShopConfigB", chosen would map "ShopConfig" to
    // "ShopConfigB" and the path would be Data/Yaml/ShopConfigB.yaml. BuildRecords finds the tree
    // again through the same map.
    for (const char* address : {"TileConfig", "ShopConfig", "CardPackConfig"}) {
        std::string chosen = variants_.CurrentVariant(address);
        p.chosen[address] = chosen;
        p.Want(TextPath(chosen));
    }
    p.Want(TextPath("UsernameConfig"));
    p.Want(TextPath("AvatarCustomization"));
    p.Want(TextPath("Collections"));
    // The definition assets, each in the variant in force.
    for (const char* address : {kTaskOverrides, kDynamicOrders, kOfferCatalog, kRollingOffers, kChoiceOffers,
                                kShardOffers, kTipJar, kCommunityEvent, kPvpEvent, kCosmeticEvent, kEndgameEvent,
                                kCardPackEvent, kBonusButton, kThriftShop, kDuelEvent, kGrandOpening}) {
        std::string chosen = variants_.CurrentVariant(address);
        p.chosen[address] = chosen;
        p.Want(AssetPath(chosen));
    }
    // The game data asset and the assets that installers bind directly.
    for (const char* address : {"GameData", "CurrencyData", "CostumeData", "CosmeticsData", "StickerBookData",
                                "WelcomeBackGiftCatalog", "CustomizationLayerData", "MergeTilesAtlasMapping",
                                "CurrencyPackCatalog", "TestIslandConfig", kMergeGridConfigsAddress})
        p.Want(AssetPath(address));

    for (const auto& path : p.order) p.trees[path] = ParseDefinitionFile(files_, path);
}

void DataLoader::BuildRecords(Pending& p) {
    // The type of out selects the Read overload. at() throws std::out_of_range for a path that
    // ReadFiles did not register, so a new record needs its Want call there as well.
    auto build = [&](const std::string& path, auto& out, const char* record) {
        RecordReader reader(p.trees.at(path), p.context, record);
        Read(reader, out);
    };
    auto asset = [&](const char* address) { return AssetPath(p.chosen.at(address)); };
    // ReadLinkedAsset is handed the chosen address along with the tree. build passes no address
    // on, hence the CachedName assignments that follow many of its calls.
    auto linked = [&](const char* address, DefinitionAsset& out) {
        ReadLinkedAsset(p.trees.at(asset(address)), p.chosen.at(address), out);
    };

    // Assets first, in the order of the property table, then the achievement events, then the
    // texts: a failure leaves what was built before it in place.
    build(asset(kTaskOverrides), taskOverrides_, "TaskRequirementOverrideData");
    build(asset(kDynamicOrders), dynamicOrders_, "DynamicOrderData");
    dynamicOrders_.CachedName = p.chosen.at(kDynamicOrders);
    build(asset(kOfferCatalog), offerCatalog_, "OfferCatalog");
    offerCatalog_.CachedName = p.chosen.at(kOfferCatalog);
    build(asset(kRollingOffers), rollingOffers_, "RollingOfferCatalog");
    rollingOffers_.CachedName = p.chosen.at(kRollingOffers);
    build(asset(kChoiceOffers), choiceOffers_, "ChoiceOfferCatalog");
    choiceOffers_.CachedName = p.chosen.at(kChoiceOffers);
    build(asset(kShardOffers), shardOffers_, "GuaranteedShardOfferCatalog");
    shardOffers_.CachedName = p.chosen.at(kShardOffers);
    linked(kTipJar, tipJar_);
    build(asset(kCommunityEvent), communityEvent_, "CommunityEventData");
    communityEvent_.CachedName = p.chosen.at(kCommunityEvent);
    build(asset(kPvpEvent), pvpEvent_, "PvpCommunityEventData");
    pvpEvent_.CachedName = p.chosen.at(kPvpEvent);
    build(asset(kCosmeticEvent), cosmeticEvent_, "CosmeticProgressionEventData");
    cosmeticEvent_.CachedName = p.chosen.at(kCosmeticEvent);
    build(asset(kEndgameEvent), endgameEvent_, "EndgameEventData");
    endgameEvent_.CachedName = p.chosen.at(kEndgameEvent);
    linked(kCardPackEvent, cardPackEvent_);
    build(asset(kBonusButton), bonusButton_, "BonusButtonEventData");
    bonusButton_.CachedName = p.chosen.at(kBonusButton);
    build(asset(kThriftShop), thriftShop_, "ThriftShopEventData");
    thriftShop_.CachedName = p.chosen.at(kThriftShop);
    // The duel event goes through both readers, from the same tree into the same member: first as
    // a linked asset with its address, then as a DuelEventData record.
    linked(kDuelEvent, duelEvent_);
    build(asset(kDuelEvent), duelEvent_, "DuelEventData");
    build(asset(kGrandOpening), grandOpening_, "GrandOpeningScheduleData");
    grandOpening_.CachedName = p.chosen.at(kGrandOpening);

    // These event files are not in p.trees. The call parses them itself, so a bad one stops the
    // load only after the assets above are built.
    LoadAchievementData();

    build(kConfigPath, config_, "ConfigData");
    build(TextPath(p.chosen.at("TileConfig")), tileConfig_, "TileConfigData");
    build(TextPath(p.chosen.at("ShopConfig")), shopConfig_, "ShopConfigData");
    build(TextPath("UsernameConfig"), usernameConfig_, "UsernameConfigData");
    build(TextPath(p.chosen.at("CardPackConfig")), cardPackConfig_, "CardPackConfigData");
    build(TextPath("AvatarCustomization"), avatar_, "AvatarCustomizationData");

    build(AssetPath("GameData"), *gameData_, "GameData");
    // The collection definitions go into the game data record and not into a member of the loader,
    // so they follow the build of that record.
    ReadCollectionDefinitions(p.trees.at(TextPath("Collections")), p.context, gameData_->AvailableCollections);
    build(AssetPath("CurrencyData"), currencyData_, "CurrencyData");
    build(AssetPath("CostumeData"), costumeData_, "CostumeData");
    build(AssetPath("CosmeticsData"), cosmeticsData_, "CosmeticsData");
    build(AssetPath("StickerBookData"), stickerBook_, "StickerBookData");
    build(AssetPath("WelcomeBackGiftCatalog"), welcomeBack_, "WelcomeBackGiftCatalog");
    build(AssetPath("CustomizationLayerData"), customizationLayers_, "CustomizationLayerData");
    build(AssetPath("MergeTilesAtlasMapping"), mergeTilesAtlas_, "AtlasMappingData");
    build(AssetPath("CurrencyPackCatalog"), currencyPacks_, "CurrencyPackCatalog");
    build(AssetPath("TestIslandConfig"), testIsland_, "TestIslandConfig");

    const std::string gridsPath = AssetPath(kMergeGridConfigsAddress);
    {
        RecordReader reader(p.trees.at(gridsPath), p.context, "MergeGridConfigs");
        reader.Required("Grids", gridConfigs_);
        // Compares each board with those before it, so every pair is met once: three boards give
        // (1,0), (2,0) and (2,1). Identifiers have to be unique because FindGridConfig returns the
        // first match and would never reach a second.
        for (std::size_t i = 0; i < gridConfigs_.size(); ++i)
            for (std::size_t j = 0; j < i; ++j)
                if (gridConfigs_[i].Identifier == gridConfigs_[j].Identifier)
                    reader.Fail("Grids", "two boards have the identifier '" + gridConfigs_[i].Identifier + "'");
    }
}

void DataLoader::LoadAchievementData() {
    // Emptied first so that a further call replaces the events instead of adding to them. Pointers
    // to the old events are invalid from here on.
    achievementEvents_.clear();
    LoadContext context;
    for (const std::string& name : achievements_.Events) {
        if (variants_.IsVariant(name)) continue;  // its base address brings it in when selected
        std::string chosen = variants_.CurrentVariant(name);
        std::string path = AssetPath(chosen);
        Engine::Value tree = ParseDefinitionFile(files_, path);
        EventDataBase event;
        ReadLinkedAsset(tree, chosen, event);
        RecordReader reader(tree, context, "EventDataBase");
        Read(reader, event);
        achievementEvents_.push_back(std::move(event));
    }
    // Linking waits until the vector is complete, because it stores pointers to the elements and a
    // later push_back could move them.
    LinkBonusEvents();
}

void DataLoader::LinkBonusEvents() {
    // Bonus events are loaded by their address, once each, wherever the chain leads; a chain that
    // comes back to an event already loaded links to it.
    bonusEvents_.clear();
    LoadContext context;
    // Looks in both lists, so a chain that names an achievement event links to that object and not
    // to a second copy.
    auto find = [this](const std::string& name) -> EventDataBase* {
        for (auto& e : achievementEvents_)
            if (e.CachedName == name) return &e;
        for (auto& e : bonusEvents_)
            if (e.CachedName == name) return &e;
        return nullptr;
    };
    // Events whose bonus link is still to be set. Each event enters the stack once, so loops in
    // the data come to an end. Take A to B to A, with A the sole achievement event: A loads and
    // pushes B, then B finds A, links to it and leaves the stack empty.
    std::vector<EventDataBase*> open;
    for (auto& e : achievementEvents_) open.push_back(&e);
    while (!open.empty()) {
        EventDataBase* event = open.back();
        open.pop_back();
        if (event->BonusEventConfigName.empty()) continue;
        EventDataBase* bonus = find(event->BonusEventConfigName);
        if (!bonus) {
            Engine::Value tree = ParseDefinitionFile(files_, AssetPath(event->BonusEventConfigName));
            EventDataBase loaded;
            ReadLinkedAsset(tree, event->BonusEventConfigName, loaded);
            RecordReader reader(tree, context, "EventDataBase");
            Read(reader, loaded);
            // event may itself be an element of bonusEvents_ and is written to below. Appending to
            // a std::deque keeps references to its elements valid, which a vector would not
            // guarantee.
            bonus = &bonusEvents_.emplace_back(std::move(loaded));
            open.push_back(bonus);
        }
        event->BonusEventConfig = bonus;
    }
}

void DataLoader::ResolveReferences(Pending& p) {
    auto& game = *gameData_;
    for (auto* orders : {&game.OrderCatalog, &game.AvatarPresets})
        for (auto& order : *orders)
            order.Recipe = order.RecipeName.empty() ? nullptr : game.GetRecipe(order.RecipeName);
    // Returns a pointer into game.Buffs, so items share the buff records. An unknown name gives
    // null, the same as an item that names no buff.
    auto findBuff = [&](const std::string& name) -> const BuffData* {
        for (const auto& b : game.Buffs)
            if (b.CachedName == name) return &b;
        return nullptr;
    };
    for (auto& tier : game.ResearchTiers.Tiers)
        for (auto* items : {&tier.Items, &tier.Rewards})
            for (auto& item : *items) item.Buff = item.BuffName.empty() ? nullptr : findBuff(item.BuffName);

    // Logged before the checks run, so the warnings are on record even when the checks end the
    // load.
    diagnostics_ = p.context.Warnings();
    for (const auto& d : diagnostics_) Engine::Log::Warning("[DataLoader] " + d);
    // The checks receive the whole loader, so they have to wait until the records are built and
    // linked.
    std::vector<std::string> failures = p.context.RunChecks(*this);
    if (!failures.empty()) throw DataLoadError(std::move(failures));
}

// Achievement events are searched before bonus events. A result stays valid until
// LoadAchievementData runs again, which clears both lists.
const EventDataBase* DataLoader::FindAchievementEvent(const std::string& name) const {
    for (const auto& e : achievementEvents_)
        if (e.CachedName == name) return &e;
    for (const auto& e : bonusEvents_)
        if (e.CachedName == name) return &e;
    return nullptr;
}

const MergeGridConfig* DataLoader::FindGridConfig(const std::string& identifier) const {
    for (const auto& g : gridConfigs_)
        if (g.Identifier == identifier) return &g;
    return nullptr;
}

// Runs before a DataLoader exists, since the constructor takes the finished set. The loader stores
// a reference to it, so the caller has to keep the set alive. Warnings go to the log and not into
// a loader's Diagnostics().
AchievementSet LoadAchievementSet(const IDataFileSource& files) {
    const std::string path = DataLoader::AssetPath(DataLoader::kAchievementSetAddress);
    Engine::Value tree = ParseDefinitionFile(files, path);
    LoadContext context;
    AchievementSet set;
    {
        RecordReader reader(tree, context, "AchievementSet");
        Read(reader, set);
    }
    for (const auto& w : context.Warnings()) Engine::Log::Warning("[DataLoader] " + w);
    return set;
}

}  // namespace Pebblefen::Data

/*
 * Supplies the avatar tests with their input: YAML text becomes customization data, a loader hands
 * that data to the code under test, and a clock gives it the time. A test parses its design with
 * ReadDefinitions, stores the result in the loader's avatar field and shares the loader and the
 * clock with a service. Both keep their state in public fields, so a test changes a field directly
 * and the next call through the interface sees it.
 */
#pragma once
// Avatar definitions and a player record for the avatar tests: definitions read from YAML text
// the way the game reads "AvatarCustomization", and a clock that stands still until moved.
#include <chrono>
#include <memory>
#include <string>

#include "data/DataLoader.h"
#include "data/DefinitionReaders.h"
#include "framework/core/ITimeProvider.h"
#include "platform/base/Value.h"
#include "support/RecordStub.h"

namespace AvatarTest {

using namespace Pebblefen;

// The tree and the context are locals declared before the reader, so they outlive it; the filled
// data is returned by value and can be kept after the text is gone.
inline Data::AvatarCustomizationData ReadDefinitions(const std::string& yaml) {
    Data::LoadContext context;
    Engine::Value tree = Engine::ParseYaml(yaml, "AvatarCustomization.yaml");
    Data::AvatarCustomizationData out;
    Data::RecordReader reader(tree, context, "AvatarCustomization");
    Read(reader, out);
    return out;
}

// The getters return references to the fields below, so a reference taken earlier also shows later
// writes. Of the setters only the avatar one stores its value; the others drop theirs, and a test
// needing such data must write the field.
class Definitions final : public Data::IDataLoader {
public:
    const Data::ConfigData& Config() const override { return config; }
    const Data::TileConfigData& TileConfig() const override { return tiles; }
    const Data::ShopConfigData& ShopConfig() const override { return shop; }
    const Data::UsernameConfigData& UsernameConfig() const override { return names; }
    const Data::CardPackConfigData& CardPackConfig() const override { return packs; }
    const Data::TaskRequirementOverrideData& TaskOverrides() const override { return overrides; }
    void SetTaskOverrides(Data::TaskRequirementOverrideData) override {}
    const Data::DynamicOrderData& DynamicOrderData() const override { return orders; }
    void SetDynamicOrderData(Data::DynamicOrderData) override {}
    const Data::CardPackEventData& CardPackEventData() const override { return cardPackEvent; }
    void SetCardPackEventData(Data::CardPackEventData) override {}
    const Data::BonusButtonEventData& BonusButtonEventData() const override { return bonus; }
    void SetBonusButtonEventData(Data::BonusButtonEventData) override {}
    const Data::ThriftShopEventData& ThriftShopEventData() const override { return thrift; }
    void SetThriftShopEventData(Data::ThriftShopEventData) override {}
    const Data::AvatarCustomizationData& AvatarCustomizationData() const override { return avatar; }
    void SetAvatarCustomizationData(Data::AvatarCustomizationData value) override { avatar = std::move(value); }

    Data::ConfigData config;
    Data::TileConfigData tiles;
    Data::ShopConfigData shop;
    Data::UsernameConfigData names;
    Data::CardPackConfigData packs;
    Data::TaskRequirementOverrideData overrides;
    Data::DynamicOrderData orders;
    Data::CardPackEventData cardPackEvent;
    Data::BonusButtonEventData bonus;
    Data::ThriftShopEventData thrift;
    Data::AvatarCustomizationData avatar;
};

// Time moves only when a test writes now. The hour and minute modifiers stay at zero, and setting
// the hours has no effect.
class StillClock final : public Framework::Core::ITimeProvider {
public:
    Engine::UtcTime Now() const override { return now; }
    float GameTime() const override { return 0; }
    int ModifierHours() const override { return 0; }
    void SetModifierHours(int) override {}
    int ModifierMinutes() const override { return 0; }
    Engine::UtcTime now = Engine::UtcTime(std::chrono::seconds(1'800'000'000));
};

}  // namespace AvatarTest

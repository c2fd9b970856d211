#pragma once
// Helpers for the asset tests: the asset test pack (tests/fixtures/asset-pack) behind a real
// content system and load queue, hand-driven loads, and a recorder of analytics errors.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <deque>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/AddressableAssetLoader.h"
#include "framework/ui/AssetLoadQueue.h"
#include "framework/ui/IAssetLoads.h"
#include "framework/ui/SpriteAtlas.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/content/ContentSystem.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/ServiceTestSupport.h"
#include "platform/ui/Texture.h"
#include "ui/IAssetErrorReports.h"

namespace AssetTest {

inline std::filesystem::path FixtureRoot() { return std::filesystem::path(PF_FIXTURE_DIR) / "asset-pack"; }

// A data asset of the test pack: {Text, Count}.
struct Greeting {
    std::string Text;
    int Count = 0;
};

// The test pack behind a content system, a load queue and a registry.
struct PackLoader {
    Engine::ManualClock clock;
    ServiceTest::TempFolder tmp{"assets"};
    Engine::AppFiles files{tmp / "data"};
    Engine::ContentSystem content{FixtureRoot(), files};
    Pebblefen::Framework::Ui::AssetLoadQueue loads{content};
    Pebblefen::Framework::Ui::AddressableAssetLoader registry{loads, clock};

    // Runs queued loads until none is left (each load may queue no others).
    void RunAll() {
        for (int i = 0; i < 100 && loads.QueuedCount() > 0; ++i) loads.RunLoads();
    }
};

// Loads completed by the test: Complete/Fail settle the oldest pending load of an address.
class ManualLoads final : public Pebblefen::Framework::Ui::IAssetLoads {
public:
    Pebblefen::Framework::Ui::AssetOperation Load(const std::string& address,
                                                  const Pebblefen::Framework::Ui::AssetType& type) override {
        auto op = Pebblefen::Framework::Ui::AssetOperation::Start(address);
        started.push_back(address);
        auto ready = objects.find(address);
        if (completeAtOnce && ready != objects.end()) {
            op.Succeed(ready->second.first, ready->second.second);
        } else {
            pending.push_back({op, &type});
        }
        return op;
    }
    std::vector<std::string> Locations(const std::string& label, const Pebblefen::Framework::Ui::AssetType&) override {
        auto it = labels.find(label);
        return it == labels.end() ? std::vector<std::string>{} : it->second;
    }

    template <class T>
    void Provide(const std::string& address, std::shared_ptr<T> object) {
        objects.insert_or_assign(address,
                                 std::make_pair(std::type_index(typeid(T)), std::shared_ptr<void>(std::move(object))));
    }
    // Completes the oldest pending load of `address` with what was provided for it.
    void Complete(const std::string& address) {
        auto op = Take(address);
        auto& object = objects.at(address);
        op.Succeed(object.first, object.second);
    }
    void Fail(const std::string& address, const std::string& message) {
        Take(address).Fail(std::make_exception_ptr(std::runtime_error(message)));
    }
    std::size_t PendingCount() const { return pending.size(); }

    bool completeAtOnce = false;
    std::vector<std::string> started;
    std::map<std::string, std::vector<std::string>> labels;

private:
    Pebblefen::Framework::Ui::AssetOperation Take(const std::string& address) {
        for (auto it = pending.begin(); it != pending.end(); ++it) {
            if (it->op.Address() != address) continue;
            auto op = it->op;
            pending.erase(it);
            return op;
        }
        ADD_FAILURE() << "no pending load of " << address;
        return Pebblefen::Framework::Ui::AssetOperation::Start(address);
    }
    struct Pending {
        Pebblefen::Framework::Ui::AssetOperation op;
        const Pebblefen::Framework::Ui::AssetType* type;
    };
    std::deque<Pending> pending;
    std::map<std::string, std::pair<std::type_index, std::shared_ptr<void>>> objects;
};

class RecordingAnalytics final : public Pebblefen::Ui::IAssetErrorReports {
public:
    struct Report {
        std::string message;
        Parameters parameters;
    };
    void InvokeError(const std::string& message, const Parameters& parameters) override {
        reports.push_back({message, parameters});
    }
    std::vector<Report> reports;
};

// An atlas of white 8 × 8 frames side by side, pivots in the centre, 100 pixels per unit.
inline std::shared_ptr<Pebblefen::Framework::Ui::SpriteAtlas> AtlasOf(const std::string& name,
                                                                      const std::vector<std::string>& frames) {
    auto doc = Engine::Value::Map();
    auto list = Engine::Value::Map();
    for (std::size_t i = 0; i < frames.size(); ++i) {
        auto frame = Engine::Value::Map();
        auto rect = Engine::Value::List();
        for (int v : {static_cast<int>(i) * 8, 0, 8, 8}) rect.Push(Engine::Value::Scalar(std::to_string(v)));
        frame.Set("rect", rect);
        list.Set(frames[i], frame);
    }
    doc.Set("frames", list);
    const int width = std::max(64, static_cast<int>(frames.size()) * 8);
    auto texture = Engine::Texture::FromPixels(width, 8, std::vector<std::uint32_t>(width * 8, 0xffffffffu));
    return Pebblefen::Framework::Ui::SpriteAtlas::FromFrames(doc, texture, name);
}

}  // namespace AssetTest

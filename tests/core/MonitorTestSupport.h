#pragma once
// Pieces the monitor tests share: an engine on a hand-driven clock, the device facts from a
// scratch folder, atlases made in memory and an atlas cache that holds them.
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "core/IAtlasCache.h"
#include "framework/core/Versioning.h"
#include "framework/ui/SpriteAtlas.h"
#include "platform/base/Clock.h"
#include "platform/base/Value.h"
#include "platform/engine/AppFiles.h"
#include "platform/engine/DeviceInfo.h"
#include "platform/engine/Runtime.h"
#include "platform/engine/WebRequests.h"
#include "platform/ui/Texture.h"
#include "support/Files.h"
#include "support/TempFolder.h"

namespace MonitorTest {

using TestSupport::ReadText;

// An atlas of `sprites` frames of 8 x 8 on one texture of width x height pixels.
inline std::shared_ptr<Pebblefen::Framework::Ui::SpriteAtlas> AtlasOf(const std::string& name, int sprites,
                                                                      int width = 64, int height = 8) {
    auto doc = Engine::Value::Map();
    auto frames = Engine::Value::Map();
    for (int i = 0; i < sprites; ++i) {
        auto rect = Engine::Value::List();
        for (int v : {i * 8, 0, 8, 8}) rect.Push(Engine::Value::Scalar(std::to_string(v)));
        auto frame = Engine::Value::Map();
        frame.Set("rect", rect);
        frames.Set("s" + std::to_string(i), frame);
    }
    doc.Set("frames", frames);
    auto texture = Engine::Texture::FromPixels(width, height,
                                               std::vector<std::uint32_t>(static_cast<std::size_t>(width) * height, 0));
    return Pebblefen::Framework::Ui::SpriteAtlas::FromFrames(doc, texture, name);
}

struct EngineHarness {
    std::shared_ptr<Engine::ManualClock> clock = std::make_shared<Engine::ManualClock>();
    std::shared_ptr<Engine::Runtime> runtime = [this] {
        auto r = std::make_shared<Engine::Runtime>(*clock);
        r->SetMaximumDeltaTime(1000);  // long steps stay whole
        r->RunFrame();                 // the engine's first frame has no length
        return r;
    }();
    TestSupport::TempFolder folder{"monitors"};
    Engine::AppFiles files{folder / "data"};
    std::shared_ptr<Engine::DeviceInfo> device =
        std::make_shared<Engine::DeviceInfo>(files, Engine::AppBuild{"1.4.2", "317"});
    std::shared_ptr<Engine::WebRequests> web = std::make_shared<Engine::WebRequests>(*runtime);
    // The version facts the reports carry: "1.4.2.317_12".
    std::shared_ptr<Pebblefen::Framework::Core::Versioning> versioning = [this] {
        auto v = std::make_shared<Pebblefen::Framework::Core::Versioning>(web, folder.Path(), "1.4.2");
        v->SetBuildNumber("317");
        v->SetAssetVersion("12");
        return v;
    }();

    // One frame of `seconds` of game time.
    void Frame(double seconds) {
        clock->Advance(seconds);
        runtime->RunFrame();
    }
};

// The atlas loader's cache as the monitors see it: atlases by address.
struct FakeAtlasCache final : Pebblefen::Core::IAtlasCache {
    const Atlases& AtlasCache() const override { return atlases; }
    // Puts the atlas into the cache under its address.
    void Load(const std::string& address, std::shared_ptr<Pebblefen::Framework::Ui::SpriteAtlas> atlas) {
        atlases[address] = std::move(atlas);
    }
    Atlases atlases;
};

}  // namespace MonitorTest

#pragma once
// The content system's asset loads, carried out on the main thread a few per frame so that a
// long preload keeps the frame loop (and the boot screen's progress bar) moving. Loads start in
// the order they were asked for; each completes its handle with the loaded object or with the
// failure (unknown address, an entry of another kind, a file that does not read).
#include <cstddef>
#include <deque>
#include <string>
#include <vector>

#include "framework/ui/IAssetLoads.h"
#include "platform/engine/Runtime.h"

namespace Engine {
class ContentSystem;
}

namespace Pebblefen::Framework::Ui {

class AssetLoadQueue final : public IAssetLoads {
public:
    static constexpr int DefaultLoadsPerFrame = 8;

    // `content` must outlive the queue.
    explicit AssetLoadQueue(Engine::ContentSystem& content, int loadsPerFrame = DefaultLoadsPerFrame);
    // Loads still queued fail, so that nobody waits for them forever.
    ~AssetLoadQueue() override;
    AssetLoadQueue(const AssetLoadQueue&) = delete;
    AssetLoadQueue& operator=(const AssetLoadQueue&) = delete;

    AssetOperation Load(const std::string& address, const AssetType& type) override;
    std::vector<std::string> Locations(const std::string& label, const AssetType& type) override;

    // Carries out up to `max` queued loads, oldest first (all of them when 0); loads queued by
    // their completion callbacks wait for the next call. Returns how many ran.
    std::size_t RunLoads(std::size_t max = 0);
    std::size_t QueuedCount() const { return queue_.size(); }
    int LoadsPerFrame() const { return loadsPerFrame_; }
    void SetLoadsPerFrame(int loads) { loadsPerFrame_ = loads < 1 ? 1 : loads; }
    // Runs LoadsPerFrame() loads in each frame's update phase while the hook is kept.
    [[nodiscard]] Engine::FrameHook Attach(Engine::Runtime& runtime);

private:
    struct Queued {
        AssetOperation op;
        const AssetType* type;
    };
    void Run(const Queued& load);

    Engine::ContentSystem& content_;
    int loadsPerFrame_;
    std::deque<Queued> queue_;
};

}  // namespace Pebblefen::Framework::Ui

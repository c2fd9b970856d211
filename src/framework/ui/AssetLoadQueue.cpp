/*
 * Load only creates a handle and queues it; the work happens in RunLoads, called by hand or by the
 * hook from Attach. Each load taken from the queue is looked up in the content system, checked
 * against its asset type and read, and then its handle is completed, which runs the waiting
 * callbacks. Those callbacks may call back into the queue, so a load is taken out before it runs.
 */
#include "framework/ui/AssetLoadQueue.h"

#include <exception>
#include <stdexcept>

#include "platform/content/ContentCatalog.h"
#include "platform/content/ContentError.h"
#include "platform/content/ContentSystem.h"

namespace Pebblefen::Framework::Ui {

AssetLoadQueue::AssetLoadQueue(Engine::ContentSystem& content, int loadsPerFrame) : content_(content) {
    // Goes through the setter for its lower limit: 0 or a negative number becomes 1.
    SetLoadsPerFrame(loadsPerFrame);
}

AssetLoadQueue::~AssetLoadQueue() {
    auto left = std::move(queue_);
    for (const auto& load : left) {
        load.op.Fail(std::make_exception_ptr(
            std::runtime_error("The content loader shut down before loading '" + load.op.Address() + "'")));
    }
}

AssetOperation AssetLoadQueue::Load(const std::string& address, const AssetType& type) {
    auto op = AssetOperation::Start(address);
    // Only the address of the type is kept, so the AssetType must stay in place until the load has
    // run.
    queue_.push_back({op, &type});
    return op;
}

std::vector<std::string> AssetLoadQueue::Locations(const std::string& label, const AssetType& type) {
    std::vector<std::string> out;
    // A type without an accepts function takes every entry of the group.
    for (const auto* entry : content_.Catalog().InGroup(label))
        if (!type.accepts || type.accepts(*entry)) out.push_back(entry->address);
    return out;
}

std::size_t AssetLoadQueue::RunLoads(std::size_t max) {
    // The count is fixed before the first load: 5 queued with a max of 8 gives 5, with a max of 3
    // gives 3. The test for an empty queue in the loop is still needed, as a callback may call
    // RunLoads itself and drain it.
    std::size_t count = max == 0 ? queue_.size() : std::min(max, queue_.size());
    std::size_t ran = 0;
    while (ran < count && !queue_.empty()) {
        Queued load = queue_.front();
        queue_.pop_front();
        // Counted before the released check, so a released load also uses up one of the frame's
        // places.
        ++ran;
        if (load.op.IsDone()) continue;  // released while it waited
        Run(load);
    }
    return ran;
}

void AssetLoadQueue::Run(const Queued& load) {
    const std::string& address = load.op.Address();
    std::shared_ptr<void> object;
    // Whatever the lookup, the type check or the reader throws becomes the failure of this one
    // handle, and RunLoads goes on with the next.
    try {
        const Engine::ContentEntry& entry = content_.EntryOf(address);
        if (load.type->accepts && !load.type->accepts(entry))
            throw Engine::ContentError("Content at address '" + address + "' (" + Engine::ToString(entry.type) + " '" +
                                       entry.path + "') is not a " + load.type->name);
        object = load.type->load(content_, entry);
        if (!object) throw Engine::ContentError("Content at address '" + address + "' loaded as nothing");
    } catch (...) {
        load.op.Fail(std::current_exception());
        return;
    }
    load.op.Succeed(load.type->type, std::move(object));
}

Engine::FrameHook AssetLoadQueue::Attach(Engine::Runtime& runtime) {
    // The limit is read anew each frame, so SetLoadsPerFrame also works while attached. It is at
    // least 1, so it never becomes the 0 that means all. The hook holds a raw pointer to the queue
    // and must be dropped before the queue is destroyed.
    return runtime.AddFrameHook(Engine::FramePhase::Update,
                                [this] { RunLoads(static_cast<std::size_t>(loadsPerFrame_)); });
}

}  // namespace Pebblefen::Framework::Ui

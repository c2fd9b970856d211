#pragma once
// The handle of one asset load, or of a group of loads awaited together.
//
//   auto op = registry.PreloadAssetAsync<GameData>("GameData");
//   op.OnCompleted([](const AssetOperation& done) { if (done.Failed()) ...; });
//
// Copies share one load. A load completes once, on the main thread, with its object or its
// failure; completion callbacks run in the order they were added (at once when added to a load
// that has completed). A group completes when every member has: it fails when any member
// failed (carrying the first failure, in member order) and its progress is the mean of its
// members'. A default-constructed handle refers to no load; a group counts it as done.
//
// Release lets go of the loaded object. A load released before it finished fails with
// "Load of 'X' was released before it finished" (its callbacks still run, so nobody waits
// forever) and is never carried out.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <vector>

namespace Pebblefen::Framework::Ui {

class AssetOperation {
public:
    enum class Status : std::uint8_t { InProgress, Succeeded, Failed };
    using Callback = std::function<void(const AssetOperation&)>;

    AssetOperation() = default;
    // A load of `address` that has not finished yet (the loader completes it).
    static AssetOperation Start(std::string address);
    // A load that has already succeeded with nothing to show (a label without entries).
    static AssetOperation Completed(std::string address = {});
    // Completes when all members have; `name` is what Address() reports.
    static AssetOperation Group(std::vector<AssetOperation> members, std::string name = {});

    // Refers to a load that has not been released.
    bool IsValid() const;
    const std::string& Address() const;
    Status GetStatus() const;
    bool IsDone() const { return GetStatus() != Status::InProgress; }
    bool Succeeded() const { return GetStatus() == Status::Succeeded; }
    bool Failed() const { return GetStatus() == Status::Failed; }
    bool WasReleased() const;
    // 0..1; a single load is 0 until it completes.
    float PercentComplete() const;
    bool IsGroup() const;
    const std::vector<AssetOperation>& Members() const;

    // The failure of a failed load (null otherwise) and its message.
    std::exception_ptr Exception() const;
    std::string ErrorMessage() const;

    // The loaded object of a succeeded single load; null otherwise and after release.
    const std::shared_ptr<void>& Result() const;
    std::type_index ResultType() const;
    template <class T>
    std::shared_ptr<T> ResultAs() const {
        if (ResultType() != std::type_index(typeid(T))) return nullptr;
        return std::static_pointer_cast<T>(Result());
    }

    void OnCompleted(Callback callback) const;

    // The loader's side. Completing twice, or a released load, does nothing.
    void Succeed(std::type_index type, std::shared_ptr<void> result) const;
    void Fail(std::exception_ptr error) const;

    void Release() const;

    bool operator==(const AssetOperation& other) const { return state_ == other.state_; }

private:
    struct State;
    explicit AssetOperation(std::shared_ptr<State> state) : state_(std::move(state)) {}
    static void Finish(const std::shared_ptr<State>& state);
    std::shared_ptr<State> state_;
};

}  // namespace Pebblefen::Framework::Ui

#pragma once
// The root of a backend project's default storage bucket, through the storage client: what the
// cloud backup addresses its archives from. Copies share the client.
//
//   StorageReference root(storage, scheduler, "pebblefen-local");
//   root.Url("SaveData/abc/latest.zip")  // "gs://pebblefen-local.appspot.com/SaveData/abc/latest.zip"
#include <memory>
#include <string>
#include <string_view>

namespace Async {
class Scheduler;
}
namespace Backend {
class IStorage;
}

namespace Pebblefen::Framework::Data {

class StorageReference {
public:
    StorageReference(std::shared_ptr<Backend::IStorage> storage, Async::Scheduler& scheduler,
                     std::string_view projectId);

    Backend::IStorage& Client() const { return *storage_; }
    // Where the storage calls of one operation run side by side.
    Async::Scheduler& Scheduler() const { return *scheduler_; }
    const std::string& Bucket() const { return bucket_; }
    // The address of an object by its path from the bucket's root.
    std::string Url(std::string_view path) const;

private:
    std::shared_ptr<Backend::IStorage> storage_;
    Async::Scheduler* scheduler_;
    std::string bucket_;
};

}  // namespace Pebblefen::Framework::Data

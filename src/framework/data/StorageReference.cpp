/*
 * Joins a project's default bucket, worked out once in the constructor, with object paths to form
 * storage addresses; `path` goes in unchanged.
 */
#include "framework/data/StorageReference.h"

#include <stdexcept>

#include "platform/backend/StorageAddress.h"

namespace Pebblefen::Framework::Data {

StorageReference::StorageReference(std::shared_ptr<Backend::IStorage> storage, Async::Scheduler& scheduler,
                                   std::string_view projectId)
    : storage_(std::move(storage)),
      scheduler_(&scheduler),
      bucket_(Backend::StorageAddress::DefaultBucketOf(projectId)) {
    // Tests the member, because the parameter has been moved from by now.
    if (!storage_) throw std::invalid_argument("A storage reference needs the storage client");
}

std::string StorageReference::Url(std::string_view path) const {
    return std::string(Backend::StorageAddress::Scheme) + bucket_ + "/" + std::string(path);
}

}  // namespace Pebblefen::Framework::Data

#pragma once
// A cloud storage client for tests that override only what they use: every operation it does not
// override fails as the backend's own client does for a missing object.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/backend/IStorage.h"
#include "platform/backend/StorageException.h"

namespace TestSupport {

class StorageStub : public Backend::IStorage {
public:
    // Each fails inside its task, as a real client's would.
    Async::Task<std::vector<std::uint8_t>> GetBytes(std::string, std::size_t) override {
        throw NotFound();
        co_return {};
    }
    Async::Task<Backend::StorageMetadata> PutBytes(std::string, std::vector<std::uint8_t>,
                                                   Backend::StorageMetadata::CustomMap) override {
        throw NotFound();
        co_return {};
    }
    Async::Task<Backend::StorageMetadata> GetMetadata(std::string) override {
        throw NotFound();
        co_return {};
    }
    Async::Task<std::string> GetDownloadUrl(std::string) override {
        throw NotFound();
        co_return {};
    }
    Async::Task<void> Delete(std::string) override {
        throw NotFound();
        co_return;
    }
    Async::Task<std::vector<Backend::StorageMetadata>> List(std::string) override {
        throw NotFound();
        co_return {};
    }
    void SetMaxUploadRetryTime(double seconds) override { upload_ = seconds; }
    void SetMaxOperationRetryTime(double seconds) override { operation_ = seconds; }
    double MaxUploadRetryTime() const override { return upload_; }
    double MaxOperationRetryTime() const override { return operation_; }

protected:
    static Backend::StorageException NotFound() {
        return Backend::StorageException(Backend::StorageErrorCode::ObjectNotFound,
                                         "Object does not exist at location.");
    }

private:
    double upload_ = DefaultMaxUploadRetrySeconds;
    double operation_ = DefaultMaxOperationRetrySeconds;
};

}  // namespace TestSupport

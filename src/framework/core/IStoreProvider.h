#pragma once
// The app store layer. The core services hold it but start nothing of it: the store starts on
// its own.
namespace Pebblefen::Framework::Core {

class IStoreProvider {
public:
    virtual ~IStoreProvider() = default;
};

}  // namespace Pebblefen::Framework::Core

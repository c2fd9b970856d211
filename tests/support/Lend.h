#pragma once
// A shared_ptr to an object the test (or its fixture) owns, for services and containers that take
// shared_ptr: it never deletes the object, which must outlive every copy.
//
//   container.Bind<Engine::Runtime>().FromInstance(TestSupport::Lend(runtime));
//   TestSupport::Lend<Pebblefen::Framework::Ui::IAssetLoads>(pack.loads)   // as one of its bases
#include <memory>

namespace TestSupport {

template <class T>
std::shared_ptr<T> Lend(T& object) {
    return std::shared_ptr<T>(&object, [](T*) {});
}

}  // namespace TestSupport

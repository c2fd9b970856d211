#pragma once
// The game's initialiser of the declarative views' presenter; there is nothing to set up.
//   Container.Bind<IViewPresenterInitializer>().To<ViewInit>().AsSingle().NonLazy();
#include "framework/ui/IViewPresenterInitializer.h"

namespace Pebblefen {

class ViewInit final : public Tesk::Core::Views::IViewPresenterInitializer {
public:
    void Init() override {}
};

}  // namespace Pebblefen

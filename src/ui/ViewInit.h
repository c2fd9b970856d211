#pragma once
// The game's initialiser of the declarative views' presenter; there is nothing to set up.
//   Container.Bind<IViewPresenterInitializer>().To<ViewInit>().AsSingle().NonLazy();
#include "framework/ui/IViewPresenterInitializer.h"

namespace Pebblefen::Ui {

class ViewInit final : public Framework::Ui::IViewPresenterInitializer {
public:
    void Init() override {}
};

}  // namespace Pebblefen::Ui

#pragma once
// Until the tutorial's screen actions come: an information screen is a copy of its template
// ("Templates/Screens/" + its address) under the scene object tagged "Canvas", on a canvas of its
// own (sorting layer "Top", the given order), closed by a tap anywhere on it. A screen that cannot
// be made is logged and nothing shows.
#include <exception>
#include <memory>
#include <stdexcept>
#include <string>

#include "framework/ui/TaggedObjects.h"
#include "platform/base/Log.h"
#include "platform/di/Container.h"
#include "platform/di/Deps.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "rewards/IInfoScreens.h"

namespace Pebblefen::Rewards {

class InfoScreensStandIn final : public IInfoScreens {
public:
    static constexpr const char* Folder = "Templates/Screens/";
    using Interfaces = Di::Interfaces<IInfoScreens>;
    // Bound FromMethod: the screens' components are injected through the container it lives in.
    static std::shared_ptr<InfoScreensStandIn> Create(Di::Container& container) {
        return std::make_shared<InfoScreensStandIn>(container);
    }
    explicit InfoScreensStandIn(Di::Container& container) : container_(container) {}

    void ShowScreen(const std::string& address, int sortingOrder) override {
        try {
            auto* runtime = container_.GetRuntime();
            if (!runtime) throw std::runtime_error("no engine runtime");
            auto* parent = Framework::Ui::FindTaggedObject(runtime->Scenes(), "Canvas");
            if (!parent) throw std::runtime_error("no scene object is tagged Canvas");
            Di::Container& injector = container_;
            Engine::GameObject& screen = runtime->Scenes().Instantiate(
                Folder + address, parent, [&injector](Engine::GameObject& made) { injector.InjectTree(made); });
            auto* canvas = screen.GetComponent<Engine::Canvas>();
            if (!canvas) canvas = &screen.AddComponent<Engine::Canvas>();
            canvas->overrideSorting = true;
            canvas->sortingLayerName = "Top";
            canvas->sortingOrder = sortingOrder;
            if (!screen.GetComponent<Engine::Image>()) screen.AddComponent<Engine::Image>().color = {0, 0, 0, 0.6f};
            auto* button = screen.GetComponent<Engine::Button>();
            if (!button) button = &screen.AddComponent<Engine::Button>();
            Engine::Ref<Engine::GameObject> self = screen.SelfRef();
            button->onClick.AddListener([self, runtime] {
                if (auto* object = self.Get()) runtime->Destroy(*object);
            });
            screen.SetActive(true);
        } catch (const std::exception& e) {
            Engine::Log::Error("[InfoScreens] " + address + " cannot be shown: " + e.what());
        }
    }

private:
    Di::Container& container_;
};

}  // namespace Pebblefen::Rewards

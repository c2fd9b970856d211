#pragma once
// A headless user-interface scene for the view tests: a runtime on a manual clock, the
// scene-context runner with a user-interface container (GuiInstaller and the view loader),
// view templates served from memory by loads the test may hold back, and small views that
// note the data they receive.
#include <gtest/gtest.h>

#include <any>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "framework/ui/IAssetLoads.h"
#include "framework/ui/SharedOverlayView.h"
#include "framework/ui/ViewDisplayManager.h"
#include "platform/di/SceneContextRunner.h"
#include "platform/engine/Runtime.h"
#include "platform/tween/Tweener.h"
#include "ui/DynamicViewPresenter.h"
#include "ui/SignalView.h"

namespace ViewsTest {

// Notes every SetData: the data as text ("-" for none).
class RecordingView : public Pebblefen::Ui::SignalView {
public:
    std::vector<std::string> received;

protected:
    void SetData(const std::any& data) override {
        received.push_back(data.has_value() ? std::any_cast<std::string>(data) : "-");
    }
};

class WelcomeBackGiftView : public RecordingView {};
class ShopViewNew : public RecordingView {};
class SpecialShopView : public ShopViewNew {};
class QuestView : public RecordingView {};
class LevelUpView : public RecordingView {};
class InboxView : public RecordingView {};
class CardPackEventView : public RecordingView {
public:
    static constexpr Pebblefen::Ui::DynamicViewType DynamicView = Pebblefen::Ui::DynamicViewType::Canvas;
};
// The other views the loader preloads by name.
class SettingsView : public RecordingView {};
class TaskRequirementView : public RecordingView {};
class EndgameEventView : public RecordingView {};
class CollectionsListView : public RecordingView {};
class CollectionsListViewLegacy : public RecordingView {};
class CollectionOpenCrystalBallView : public RecordingView {};
class CollectionFinalRewardView : public RecordingView {};
class TipJarRewardTrackTileEventView : public RecordingView {};

// View templates by address, loaded when the test lets them.
class TemplateLoads final : public Pebblefen::Framework::Ui::IAssetLoads {
public:
    Pebblefen::Framework::Ui::AssetOperation Load(const std::string& address,
                                                  const Pebblefen::Framework::Ui::AssetType& type) override;
    std::vector<std::string> Locations(const std::string&, const Pebblefen::Framework::Ui::AssetType&) override {
        return {};
    }

    // Completes the held loads of `address` (all held loads when empty).
    void Finish(const std::string& address = {});
    std::size_t Held() const { return held_.size(); }

    std::map<std::string, std::string> templates;  // address -> object YAML
    bool holdLoads = false;
    std::vector<std::string> started;

private:
    void Complete(const std::string& address, const Pebblefen::Framework::Ui::AssetOperation& op);
    std::vector<std::pair<std::string, Pebblefen::Framework::Ui::AssetOperation>> held_;
};

class ViewScene : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;
    // The interface library registers the real settings view too: the stand-in takes its name
    // for each test, whichever registered first, and gives it back after.
    Pebblefen::Ui::ViewType replacedSettingsView_;

    // Builds the user-interface scene (its container starts, the presenter begins preloading).
    void Start();
    // Frames of 1/60 s, time enough for every routine waiting for the next frame.
    void Frames(int count = 2);

    template <class T>
    void FireShow(std::string data, int priority = 0, std::string prefab = {}, bool refreshOnly = false) {
        Fire(Pebblefen::Ui::SignalView::ShowViewSignal{.ViewToShow = Pebblefen::Ui::ViewType::Of<T>(),
                                                       .PrefabName = std::move(prefab),
                                                       .Data = std::any(std::move(data)),
                                                       .RefreshDataOnly = refreshOnly,
                                                       .Priority = priority});
    }
    template <class T>
    void FireHide() {
        Fire(Pebblefen::Ui::SignalView::HideViewSignal{.ViewToHide = Pebblefen::Ui::ViewType::Of<T>()});
    }
    template <class T>
    void FireClose() {
        Fire(Pebblefen::Ui::SignalView::CloseViewSignal{.ViewToClose = Pebblefen::Ui::ViewType::Of<T>()});
    }
    template <class S>
    void Fire(const S& signal) {
        Container().Bus().Fire(signal);
    }

    // The one instance of a view class (null when none was made).
    template <class T>
    T* Find() {
        auto* scene = runtime.Scenes().GetSceneByName("UserInterface");
        auto found = scene ? scene->FindObjectsOfType<T>(true) : std::vector<T*>{};
        for (auto* v : found)
            if (typeid(*v) == typeid(T)) return v;
        return nullptr;
    }
    template <class T>
    int Count() {
        auto* scene = runtime.Scenes().GetSceneByName("UserInterface");
        int n = 0;
        for (auto* v : scene->FindObjectsOfType<T>(true)) n += typeid(*v) == typeid(T);
        return n;
    }
    // Names of the queued views bottom to top, the ones that are on marked "*".
    std::vector<std::string> Queue();

    Di::Container& Container() const;
    Pebblefen::Ui::DynamicViewPresenter& Presenter() const;
    Pebblefen::Framework::Ui::ViewDisplayManager& Manager() const;
    Pebblefen::Framework::Ui::SharedOverlayView& Overlay();
    Engine::GameObject& Obj(const std::string& path);

    // Every template the tests use, keyed as the loader asks for them.
    static std::map<std::string, std::string> DefaultTemplates();

    Engine::ManualClock clock;
    Engine::Runtime runtime{clock};
    Engine::Tweener tweener{runtime};
    std::shared_ptr<TemplateLoads> loads = std::make_shared<TemplateLoads>();
    std::unique_ptr<Di::SceneContextRunner> runner;
    std::shared_ptr<Pebblefen::Ui::IEventSchedule> eventSchedule;
    std::shared_ptr<Pebblefen::Ui::ICollectionResolver> collectionResolver;
};

}  // namespace ViewsTest

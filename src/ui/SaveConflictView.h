#pragma once
// The popup in which the player chooses between this device's progress and the cloud's: side by
// side the tasks completed, the level, the gems and coins, and lines about where and when each
// was saved (the device and version, "This device" or how long ago, the play time, and a warning
// when that side was saved by an older version). It knows nothing of what the choices do: the
// opener hands both descriptions and both actions in SaveConflictData; a choice runs its action,
// then closes the popup. Opened with OverlayClickClosesView off: only a choice leaves it.
//
// Template fields: the labels "LocalTaskProgress", "LocalXpLevel", "LocalGemBalance",
// "LocalCoinBalance", "RemoteTaskProgress", "RemoteXpLevel", "RemoteGemBalance",
// "RemoteCoinBalance", "LocalSaveInfo", "RemoteSaveInfo" (Text); the buttons "UseLocalButton",
// "UseCloudButton". Any of them may be missing.
#include <any>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/base/Clock.h"
#include "platform/engine/Ref.h"
#include "ui/binding/BindableProperty.h"
#include "ui/binding/BindableSignalView.h"

namespace Engine {
class Text;
}
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}

namespace Pebblefen::Ui {

class SaveConflictView : public BindableSignalView {
public:
    using Metadata = std::map<std::string, std::string>;
    static constexpr const char* WarningColor = "#B03A2E";

    struct SaveConflictData {
        Metadata Remote;
        std::optional<Metadata> Local;
        std::function<void()> ChooseLocal;
        std::function<void()> ChooseRemote;
    };

    void Construct(std::shared_ptr<Core::ILocalizedTextProvider> textProvider, std::shared_ptr<Engine::IClock> clock,
                   std::shared_ptr<BindingContext> ctx, std::shared_ptr<Framework::Ui::ISharedOverlayView> overlayView,
                   std::shared_ptr<Framework::Ui::IViewDisplayManager> viewDisplayManager,
                   std::shared_ptr<Di::SignalBus> signals, std::shared_ptr<DynamicViewPresenter> viewPresenter,
                   Di::Optional<Engine::Tweener> tweener);
    void Start() override;

    void ChooseLocal();
    void ChooseRemote();

    // ---- The rules of the columns and lines ----
    // A plain whole number (sign, digits, surrounding white space); 0 for anything else.
    static int IntOf(const Metadata* metadata, const std::string& key);
    // "iPad", "iPhone", "iPod" for those models; else the model cut to 20 characters.
    static std::optional<std::string> DeviceName(const std::optional<std::string>& model);
    // Own is older than other: other has a version and own has none, or a lower one.
    static bool IsOlderVersion(const Metadata* own, const Metadata* other);
    // Two to four dot-separated non-negative integers; a missing part ranks below 0.
    static std::optional<std::vector<long long>> ParseVersion(const std::string& text);
    // The age text of a saved time; none when it does not read.
    std::optional<std::string> SavedAgo(const std::string& savedUtc) const;
    // The lines of one side, joined with line breaks.
    std::string SaveInfo(const Metadata* own, const Metadata* other, bool local) const;

    BindableProperty<int> LocalStateTaskProgress, RemoteStateTaskProgress, LocalStateXpLevel, RemoteStateXpLevel,
        LocalStateGemBalance, RemoteStateGemBalance, LocalStateCoinBalance, RemoteStateCoinBalance;
    BindableProperty<std::string> LocalStateSaveInfo, RemoteStateSaveInfo;

    Engine::Ref<Engine::Text> LocalTaskProgress, LocalXpLevel, LocalGemBalance, LocalCoinBalance, RemoteTaskProgress,
        RemoteXpLevel, RemoteGemBalance, RemoteCoinBalance, LocalSaveInfo, RemoteSaveInfo;
    Engine::Ref<Engine::GameObject> UseLocalButton, UseCloudButton;

protected:
    void SetData(const std::any& data) override;
    void SetupBindings() override;

private:
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Engine::IClock> clock_;
    SaveConflictData metadata_;
};

}  // namespace Pebblefen::Ui

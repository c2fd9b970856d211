#pragma once
// One hint line on the loading screen, fit for the player's level, for a player who has played
// before (a first start shows none). The hints are a text file, one hint per line, fields split
// by commas: the text key, the lowest level that may see it, the highest (none: no limit). A
// line whose second field is no integer is skipped, so a header line is. The same hint is not
// shown twice in a row while another fits. The hint fades out when the world has loaded.
//
//   key,minLevel,maxLevel
//   HINT_MERGE_THREE,1,5
//   HINT_VISIT_ISLANDS,12
//
// Template fields: "HintText" (the text), "Plate" (optional: what the text sits on, shown and
// faded with it through its canvas group), "HintsCsv" (the hint file's content address).
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/di/Deps.h"
#include "platform/di/Subscription.h"
#include "platform/engine/Component.h"
#include "platform/engine/Ref.h"
#include "platform/tween/Tween.h"

namespace Engine {
class ContentSystem;
class GameObject;
class IRandomSource;
class Preferences;
class Text;
class Tweener;
}  // namespace Engine
namespace Pebblefen::Core {
class ILocalizedTextProvider;
}
namespace Pebblefen::Data {
class IWorldLoaded;
class PlayerState;
}  // namespace Pebblefen::Data
namespace Pebblefen::Framework::Data {
class CoreSettings;
template <class T>
class ISaveManager;
}  // namespace Pebblefen::Framework::Data

namespace Pebblefen::Ui {

class LoadingHints final : public Engine::Component {
public:
    static constexpr const char* LastHintKey = "LastLoadingHint";
    static constexpr double FadeSeconds = 0.3;

    struct Hint {
        std::string Key;
        int MinLevel = 0;
        int MaxLevel = 0;
        bool operator==(const Hint&) const = default;
    };
    // The hint file's usable lines, in order.
    static std::vector<Hint> ParseHints(std::string_view csv);
    // The keys for the level that have a text (hasText), without the last one shown when another
    // remains; none when no key is left.
    static std::vector<std::string> Candidates(const std::vector<Hint>& hints, int level, const std::string& lastKey,
                                               const std::function<bool(const std::string&)>& hasText);

    using PlayerRecord = Framework::Data::ISaveManager<Data::PlayerState>;
    using CoreSettingsRecord = Framework::Data::ISaveManager<Framework::Data::CoreSettings>;
    void Construct(std::shared_ptr<PlayerRecord> player, std::shared_ptr<CoreSettingsRecord> coreSettings,
                   std::shared_ptr<Core::ILocalizedTextProvider> texts,
                   std::shared_ptr<Engine::Preferences> preferences, std::shared_ptr<Engine::IRandomSource> random,
                   Di::Optional<Engine::ContentSystem> content, Di::Optional<Data::IWorldLoaded> worldLoaded,
                   Di::Optional<Engine::Tweener> tweener);

    void Start() override;
    void OnDestroy() override;

    // The key shown, empty when none.
    const std::string& ShownKey() const { return shown_; }

    Engine::Ref<Engine::Text> HintText;
    Engine::Ref<Engine::GameObject> Plate;
    std::string HintsCsv;

private:
    std::optional<std::string> PickHint(std::string_view csv);
    void FadeOut();
    void SetShown(bool shown);

    std::shared_ptr<PlayerRecord> player_;
    std::shared_ptr<CoreSettingsRecord> coreSettings_;
    std::shared_ptr<Core::ILocalizedTextProvider> texts_;
    std::shared_ptr<Engine::Preferences> preferences_;
    std::shared_ptr<Engine::IRandomSource> random_;
    std::shared_ptr<Engine::ContentSystem> content_;
    std::shared_ptr<Data::IWorldLoaded> worldLoaded_;
    std::shared_ptr<Engine::Tweener> tweener_;
    Di::Subscription loaded_;
    Engine::Tween fade_;
    std::string shown_;
};

}  // namespace Pebblefen::Ui

/*
 * Picks one hint for the loading screen, shows it, and fades it out when the world has loaded.
 * Start hides the hint, checks the player's state, loads the CSV text and hands it to PickHint,
 * which parses the rows, keeps those that fit the level and have a text, and draws one. The chosen
 * key goes into the preferences, so that the next start can avoid it. The world-loaded callback
 * then runs FadeOut, which ends by hiding the hint's objects.
 */
#include "ui/widgets/LoadingHints.h"

#include <algorithm>
#include <charconv>
#include <climits>

#include "core/ILocalizedTextProvider.h"
#include "data/cloud/IWorldLoaded.h"
#include "data/records/PlayerState.h"
#include "framework/data/CoreSettings.h"
#include "framework/data/ISaveManager.h"
#include "platform/base/RandomSource.h"
#include "platform/content/ContentSystem.h"
#include "platform/di/InjectorRegistry.h"
#include "platform/engine/ComponentRegistry.h"
#include "platform/engine/GameObject.h"
#include "platform/engine/Preferences.h"
#include "platform/tween/Tweener.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/Text.h"

namespace Pebblefen::Ui {

namespace {

std::string_view Trim(std::string_view text) {
    while (!text.empty() && (text.front() == ' ' || text.front() == '\t' || text.front() == '\r'))
        text.remove_prefix(1);
    while (!text.empty() && (text.back() == ' ' || text.back() == '\t' || text.back() == '\r')) text.remove_suffix(1);
    return text;
}

std::optional<int> Integer(std::string_view text) {
    text = Trim(text);
    int value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The number must fill the whole trimmed text: " 12 " gives 12, while "12a", an empty field or
    // a value too large for an int gives nothing.
    if (text.empty() || error != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

// Keeps empty parts: "a,,b" gives three, and an empty text gives one empty part. The parts are
// views into the given text, which must outlive them.
std::vector<std::string_view> Split(std::string_view text, char separator) {
    std::vector<std::string_view> parts;
    while (true) {
        const auto at = text.find(separator);
        parts.push_back(text.substr(0, at));
        if (at == std::string_view::npos) return parts;
        text.remove_prefix(at + 1);
    }
}

}  // namespace

// A row holds a key, a lowest level and an optional highest level. "hintA, 3, 10" fits levels 3 to
// 10, and "hintA, 3" fits 3 and up. Rows without a readable lowest level are skipped, which also
// drops a heading row. Quotes have no special meaning, so a comma always separates fields.
std::vector<LoadingHints::Hint> LoadingHints::ParseHints(std::string_view csv) {
    std::vector<Hint> hints;
    for (const auto line : Split(csv, '\n')) {
        const auto fields = Split(line, ',');
        if (fields.size() < 2) continue;
        const auto min = Integer(fields[1]);
        if (!min) continue;
        const auto max = fields.size() > 2 ? Integer(fields[2]) : std::nullopt;
        hints.push_back({std::string(Trim(fields[0])), *min, max.value_or(INT_MAX)});
    }
    return hints;
}

std::vector<std::string> LoadingHints::Candidates(const std::vector<Hint>& hints, int level, const std::string& lastKey,
                                                  const std::function<bool(const std::string&)>& hasText) {
    std::vector<std::string> keys;
    for (const auto& hint : hints)
        if (hint.MinLevel <= level && level <= hint.MaxLevel && hasText(hint.Key)) keys.push_back(hint.Key);
    // The last hint is left out only when there is more than one candidate, so a single fitting
    // row can be shown again.
    if (keys.size() > 1) std::erase(keys, lastKey);
    return keys;
}

void LoadingHints::Construct(std::shared_ptr<PlayerRecord> player, std::shared_ptr<CoreSettingsRecord> coreSettings,
                             std::shared_ptr<Core::ILocalizedTextProvider> texts,
                             std::shared_ptr<Engine::Preferences> preferences,
                             std::shared_ptr<Engine::IRandomSource> random, Di::Optional<Engine::ContentSystem> content,
                             Di::Optional<Data::IWorldLoaded> worldLoaded, Di::Optional<Engine::Tweener> tweener) {
    player_ = std::move(player);
    coreSettings_ = std::move(coreSettings);
    texts_ = std::move(texts);
    preferences_ = std::move(preferences);
    random_ = std::move(random);
    content_ = std::move(content);
    worldLoaded_ = std::move(worldLoaded);
    tweener_ = std::move(tweener);
}

std::optional<std::string> LoadingHints::PickHint(std::string_view csv) {
    // Hint ranges are compared with the stored level plus one: an XpLevel of 4 is matched as level
    // 5.
    const int level = player_->Data().XpLevel + 1;
    const std::string last = preferences_->GetString(LastHintKey, "");
    const auto keys = Candidates(ParseHints(csv), level, last, [this](const std::string& key) {
        // A text that is just the key between dollar signs counts as missing, so its hint is not a
        // candidate.
        return texts_->GetLocalString(key) != "$" + key + "$";
    });
    if (keys.empty()) return std::nullopt;
    return keys[static_cast<std::size_t>(random_->Range(0, static_cast<int>(keys.size())))];
}

void LoadingHints::SetShown(bool shown) {
    if (auto* text = HintText.Get(); text && text->Owner()) text->Owner()->SetActive(shown);
    if (auto* plate = Plate.Get()) plate->SetActive(shown);
}

void LoadingHints::Start() {
    auto* text = HintText.Get();
    // Hidden before the checks, so that every early return below leaves no hint on screen.
    SetShown(false);
    if (!player_ || !coreSettings_ || !text) return;
    // A first start shows no hint.
    if (player_->Data().TotalPlayTimeSeconds <= 0 || !coreSettings_->Data().AgreedToPrivacyPolicy) return;
    std::string csv;
    try {
        // Without a content system or a file name the text stays empty, which yields no candidates
        // and so no hint.
        if (content_ && !HintsCsv.empty()) csv = content_->LoadText(HintsCsv);
    } catch (const std::exception&) {
        return;  // no hint file: no hint
    }
    const auto key = PickHint(csv);
    if (!key) return;
    shown_ = *key;
    text->text = texts_->GetLocalString(*key);
    SetShown(true);
    // Stored only once the hint is shown, so a start without a hint leaves the remembered key
    // unchanged.
    preferences_->SetString(LastHintKey, *key);
    if (worldLoaded_) loaded_ = worldLoaded_->OnWorldLoaded([this] { FadeOut(); });
}

void LoadingHints::FadeOut() {
    // Drops the world-loaded subscription, since the hint fades only once.
    loaded_ = {};
    auto* text = HintText.Get();
    if (!text) return;
    Engine::Ref<LoadingHints> self = SelfRef<LoadingHints>();
    // This may run at the end of the fade, so it holds a Ref and checks it instead of capturing
    // the component directly.
    auto hide = [self] {
        if (auto* hints = self.Get()) hints->SetShown(false);
    };
    // With nothing to run the fade, or no object to run it under, the hint disappears at once.
    if (!tweener_ || !text->Owner()) {
        hide();
        return;
    }
    // The plate's group fades text and plate together; without one, the text alone.
    auto* plate = Plate.Get();
    if (auto* group = plate ? plate->GetComponent<Engine::CanvasGroup>() : nullptr) {
        Engine::Ref<Engine::CanvasGroup> ref = group->SelfRef<Engine::CanvasGroup>();
        // The tween reads and writes the group through a Ref, so a group that has gone is skipped.
        // The objects are switched off only when the alpha has reached 0.
        fade_ = tweener_
                    ->To([ref] { return ref.Get() ? ref.Get()->alpha : 0.0f; },
                         [ref](float a) {
                             if (auto* g = ref.Get()) g->alpha = a;
                         },
                         0.0f, FadeSeconds, *plate)
                    .OnComplete(hide);
        return;
    }
    Engine::Ref<Engine::Text> ref = HintText;
    // Only the alpha of the text's colour changes. A plate without a group stays fully visible
    // during the fade and goes when the hide step runs.
    fade_ = tweener_
                ->To([ref] { return ref.Get() ? ref.Get()->color.a : 0.0f; },
                     [ref](float a) {
                         if (auto* t = ref.Get()) t->color.a = a;
                     },
                     0.0f, FadeSeconds, *text->Owner())
                .OnComplete(hide);
}

// The world-loaded callback captures this component directly, so its subscription must end here at
// the latest. A fade still running is stopped too.
void LoadingHints::OnDestroy() {
    loaded_ = {};
    fade_.Kill();
}

PF_INJECTABLE_COMPONENT(LoadingHints, "LoadingHints",
                        .Field("HintText", &LoadingHints::HintText)
                            .Field("Plate", &LoadingHints::Plate)
                            .Field("HintsCsv", &LoadingHints::HintsCsv));

}  // namespace Pebblefen::Ui

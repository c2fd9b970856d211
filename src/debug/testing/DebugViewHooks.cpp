/*
 * Builds tables of named callbacks that let a developer panel drive views without knowing their
 * types. Each callback holds a plain pointer to its view, so a table must not be used after that
 * view is gone. The dialog preview also shares its stepping state between its rows, while the
 * other tables keep no state of their own.
 */
#include "debug/testing/DebugViewHooks.h"

#include <cctype>

#include "data/DialogCharacter.h"
#include "data/NpcData.h"
#include "framework/core/ITimeProvider.h"
#include "platform/async/Scheduler.h"
#include "shop/RollingOffersView.h"
#include "social/SocialFeedView.h"
#include "tasks/dialog/DialogSignals.h"
#include "tasks/dialog/TutorialView.h"
#include "world/research/ResearchView.h"

namespace Pebblefen::Debug {

namespace {

// Every member of an enumeration among the first values: those whose name reads back to them.
template <class E>
std::vector<E> Members(int from, int to) {
    std::vector<E> out;
    for (int i = from; i <= to; ++i) {
        const E value = static_cast<E>(i);
        const std::string name = Data::ToString(value);
        E back{};
        // A name starting with a digit or a minus sign is taken as a bare number rather than a
        // member and is skipped. When two values share a name, only the one TryParse returns
        // passes the last comparison. The result is in ascending numeric order.
        if (!name.empty() && !std::isdigit(static_cast<unsigned char>(name[0])) && name[0] != '-' &&
            Data::TryParse(name, back) && back == value)
            out.push_back(value);
    }
    return out;
}

}  // namespace

std::vector<DebugHook> DebugViewHooks::ForResearchView(World::ResearchView& view,
                                                       std::shared_ptr<Async::Scheduler> scheduler) {
    using Kind = DebugHook::Kind;
    auto* v = &view;
    return {
        {"DebugInit", Kind::Init,
         [v] {
             v->CurrentTierTitle = "Preview Tier";
             v->SelectedItemTitle = "00_Item1";
             v->SelectedItemDescription = "A preview of the research window.";
             v->ShowSummary = true;
         }},
        {"SpawnParticle", Kind::Method,
         [v, scheduler, alive = view.Lifetime()] {
             // The lifetime is checked before AnimateProgressAsync is called on the view, and the
             // same token then ties the running animation to it.
             if (scheduler && !alive.expired())
                 scheduler->Start(v->AnimateProgressAsync(10, "00_Item1", nullptr), alive,
                                  "ResearchView.SpawnParticle");
         }},
        {"StateHidden", Kind::Method, [v] { v->StateHidden(); }},
        {"StateDefault", Kind::Method, [v] { v->StateDefault(); }},
    };
}

std::vector<DebugHook> DebugViewHooks::ForTutorialView(Tasks::TutorialView& view, std::vector<std::string> costumes) {
    // The three positions index the lists above them and start at the first entry.
    struct Preview {
        std::vector<Data::DialogCharacter> characters = Members<Data::DialogCharacter>(0, 1023);
        std::vector<Data::DialogMood> moods = Members<Data::DialogMood>(0, 255);
        std::vector<std::string> costumes;
        std::size_t character = 0, mood = 0, costume = 0;
    };
    // Shared by the three rows, so a step in one keeps the choices made with the others; it lives
    // as long as a row still holds it.
    auto preview = std::make_shared<Preview>();
    // The list ends up with at least one costume, which the unchecked index in show depends on.
    preview->costumes = costumes.empty() ? std::vector<std::string>{Data::CostumeData::Default} : std::move(costumes);
    auto* v = &view;
    auto show = [v, preview] {
        Tasks::DialogStepSignal step;
        step.IsTutorialActive = true;
        step.ActiveTutorialText = "Preview";
        // The portrait needs both a character and a mood; if either list is empty the line is
        // shown without one and with an empty name.
        if (!preview->characters.empty() && !preview->moods.empty())
            step.Portrait = Tasks::DialogPortrait{.Character = preview->characters[preview->character],
                                                  .Mood = preview->moods[preview->mood]};
        step.Name = step.Portrait ? Data::ToString(step.Portrait->Character) : std::string();
        step.PlayerCostume = preview->costumes[preview->costume];
        v->UpdateStep(step);
    };
    // With three entries the position runs 0, 1, 2, 0; an empty list keeps it at 0 and avoids a
    // modulo by zero. The rows advance before they show, so the first tap on "NextMood" shows the
    // second mood with the first character.
    auto next = [](std::size_t& at, std::size_t count) { at = count == 0 ? 0 : (at + 1) % count; };
    using Kind = DebugHook::Kind;
    return {
        {"NextCharacter", Kind::Method,
         [preview, show, next] {
             next(preview->character, preview->characters.size());
             show();
         }},
        {"NextCostume", Kind::Method,
         [preview, show, next] {
             next(preview->costume, preview->costumes.size());
             show();
         }},
        {"NextMood", Kind::Method,
         [preview, show, next] {
             next(preview->mood, preview->moods.size());
             show();
         }},
    };
}

std::vector<DebugHook> DebugViewHooks::ForRollingOffersView(Shop::RollingOffersView& view) {
    auto* v = &view;
    return {{"AddItems", DebugHook::Kind::Method, [v] { v->AddItems(); }}};
}

std::vector<DebugHook> DebugViewHooks::ForSocialFeedView(Social::SocialFeedView& view,
                                                         std::shared_ptr<Framework::Core::ITimeProvider> time) {
    auto* v = &view;
    return {{"PopulatePreviewData", DebugHook::Kind::Init, [v, time = std::move(time)] {
                 // The clock is read when the hook runs, not when the table is built. Without a
                 // time provider the rows are dated from the clock's epoch.
                 const auto now = time ? time->Now() : Engine::UtcTime{};
                 // Rounds down to whole milliseconds, so 12.3457 s becomes 12.345 s.
                 v->PopulatePreviewData(std::chrono::floor<std::chrono::milliseconds>(now));
             }}};
}

}  // namespace Pebblefen::Debug

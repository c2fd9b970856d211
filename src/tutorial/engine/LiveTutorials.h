#pragma once
// The live set of tutorials: every definition class registered with PF_ACTIVE_TUTORIAL under a
// group. The game scene binds one instance of each of the game's group ("Pebblefen.Tutorial.
// Definition"), in declaration order (by source file, then line), and hands them to the runner;
// a definition registered under another group, or not at all, never runs there.
//
//   PF_ACTIVE_TUTORIAL(kLiveGroup, NewPlayerTutorial);
//
// Like the other registries that libraries fill as they load (components, installers), it is
// written only by static initialisers and read afterwards.
#include <string>
#include <string_view>
#include <vector>

#include "platform/di/Container.h"
#include "tutorial/engine/TutorialDefinition.h"

namespace Pebblefen::Tutorial {

inline constexpr std::string_view kLiveGroup = "Pebblefen.Tutorial.Definition";

class LiveTutorials {
public:
    using Binder = void (*)(Di::Container& container);
    struct Entry {
        std::string group;
        std::string file;
        int line = 0;
        Binder bind = nullptr;
    };

    static LiveTutorials& Global();

    template <class Definition>
    bool Register(std::string_view group, const char* file, int line) {
        static_assert(std::is_base_of_v<TutorialDefinition, Definition> && !std::is_abstract_v<Definition>,
                      "a live tutorial is a concrete class deriving from TutorialDefinition");
        Add({std::string(group), file, line,
             [](Di::Container& c) { c.Bind<TutorialDefinition>().To<Definition>().AsSingle(); }});
        return true;
    }
    // The group's entries in declaration order.
    std::vector<Entry> Group(std::string_view group) const;
    // Binds one instance of each of the group's definitions, in declaration order.
    void BindGroup(Di::Container& container, std::string_view group) const;

private:
    void Add(Entry entry);
    std::vector<Entry> entries_;
};

}  // namespace Pebblefen::Tutorial

#define PF_TUTORIAL_CONCAT_INNER(a, b) a##b
#define PF_TUTORIAL_CONCAT(a, b) PF_TUTORIAL_CONCAT_INNER(a, b)
#define PF_ACTIVE_TUTORIAL(Group, Definition)                                            \
    [[maybe_unused]] static const bool PF_TUTORIAL_CONCAT(pfActiveTutorial_, __LINE__) = \
        ::Pebblefen::Tutorial::LiveTutorials::Global().Register<Definition>(Group, __FILE__, __LINE__)

#pragma once
// The story state as JSON, in the layout the reference runtime writes:
//
//   {"flows": {"DEFAULT_FLOW": {"callstack": {"threads": [{"callstack": [{"cPath", "idx", "exp",
//      "type", "temp"}], "threadIndex", "previousContentObject"}], "threadCounter"},
//      "outputStream": [...], "choiceThreads": {...}, "currentChoices": [...]}},
//    "currentFlowName", "variablesState", "evalStack", "currentDivertTarget", "visitCounts",
//    "turnIndices", "turnIdx", "storySeed", "previousRandom", "inkSaveVersion", "inkFormatVersion"}
//
// States written before flows existed (one flow at the root, threads under "callstackThreads")
// load too. A position that names content the story no longer has is refused, so that the game
// can drop the positions and keep the rest.
#include <string>
#include <string_view>

#include "platform/story/StoryState.h"

namespace Story {

class StateJson {
public:
    static std::string Write(const StoryState& state);
    // Loads json into a blank copy of `like` (its default globals) and returns it; throws
    // StoryError naming what does not fit, leaving `like` as it was.
    static StoryState Read(std::string_view json, const StoryState& like);
};

}  // namespace Story

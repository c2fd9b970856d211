#pragma once
// Plays a compiled story with our runtime and prints the transcript that tools/ink/run_story.js
// prints with the reference runtime: every line and its tags, every set of choices, every
// external call and error, and at the end the visit counts, turn index and globals. Both read
// the same config (see run_story.js), so the two transcripts must be equal. "stateIn" and
// "stateOut" name files a run starts from and ends by writing.
#include <string>

#include <nlohmann/json.hpp>

namespace StoryTest {

std::string PlayTranscript(const nlohmann::json& config);

}  // namespace StoryTest

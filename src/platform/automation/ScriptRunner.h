#pragma once
// Runs automation steps, one per line, against the running game:
//
//   wait-scene NAME [TIMEOUT_S]     a scene of that name is loaded
//   wait-object PATH [TIMEOUT_S]    the object exists and is active
//   wait-gone PATH [TIMEOUT_S]      no active object at that path (missing or inactive)
//   click PATH                      pointer down and up at the object's centre
//   drag PATH PATH                  press on the first, move to the second, release
//   hold PATH SECONDS               press at the object's centre, keep the finger down for that
//                                   much game time, release
//   swipe X Y DX DY [SECONDS]       one finger down at (X, Y), moved by (DX, DY) over 6 frames,
//                                   held there for SECONDS of game time (none by default) and
//                                   lifted; positions are fractions of the screen (negative too)
//   swipe X Y DX DY SECONDS held    the same, but the finger stays down at the end (the steps
//                                   after it see the held finger at work) until `lift`
//   press PATH                      the mouse button goes down at the object's centre and stays
//                                   down (the steps after it see it held) until `lift`
//   lift                            the held finger (or mouse button) comes up where it is
//   pinch X Y FROM TO               two fingers side by side around (X, Y), FROM apart, moved
//                                   over 6 frames to TO apart and lifted (fractions of the width)
//   focus lost|gained               the app loses or regains the window's focus
//   expect-near PATH X Y TOLERANCE  the object's world position lies within TOLERANCE of (X, Y)
//   expect-zoom PATH SIZE TOLERANCE the object's camera (or virtual camera) shows SIZE world units
//                                   above its centre
//   wait-log TIMEOUT_S TEXT         a log entry containing TEXT (rest of the line) was written
//                                   after the one the previous wait-log matched (or since the
//                                   script started), at any level
//   advance SECONDS                 let that much game time pass
//   wait-frames N                   let N frames pass
//   expect-text PATH TEXT           the object shows exactly TEXT (rest of the line; quotes optional)
//   expect-sprite PATH NAME         the object shows the picture NAME (its sprite's name, the last
//                                   part of its address: "Coffee_1")
//   expect-sound PATH STATE         the object's sound source is "playing", "paused" or "stopped"
//   expect-volume PATH NAME DB      the object's mixer has its setting NAME at DB decibels
//   expect-opened URL [PATH]        the last link opened is URL followed by the text PATH shows
//   expect-clipboard PATH           the clipboard holds exactly the text PATH shows
//   screenshot FILE [pointer]       PNG of the current frame; with "pointer", the mouse pointer's
//                                   picture drawn where the mouse is, as a screen capture shows it
//   pause | resume                  the app's pause callbacks
//   away SECONDS                    the player leaves the app and comes back that much later:
//                                   the app pauses, its clock jumps ahead with no frame between,
//                                   and it resumes (needs the game's own clock, --clock)
//   deep-link URL                   the app is opened with a link
//   quit                            end the run (exit code 0)
//
// Blank lines and lines starting with '#' are skipped. A failing or timed-out step reports what
// it waited for and what it found, and the run ends with exit code 1. Waits time out when both
// the game time and the real time since the step began pass the limit (default 10 s), so a
// fast fixed-step run still gives real downloads their time.
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

#include "platform/base/LogEntry.h"

#include "platform/automation/AutomationHost.h"
#include "platform/engine/Runtime.h"

namespace Automation {

struct Step {
    int line = 0;
    std::string verb;
    std::vector<std::string> args;  // words; for expect-text the last holds the rest of the line
    std::string text;               // the line as written
};

// Thrown for a script that cannot be read ("script.txt:4: unknown step 'clik'").
class ScriptError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

std::vector<Step> ParseScript(const std::string& text, const std::string& fileName);

class ScriptRunner {
public:
    enum class State { Running, Passed, Failed };

    // `wallClock` measures the real-time half of time-outs.
    ScriptRunner(Engine::Runtime& runtime, IAutomationHost& host, const Engine::IClock& wallClock,
                 std::vector<Step> steps);
    // Ends the process run when the script ends or fails (RequestQuit with 0 or 1).
    void SetQuitWhenDone(bool quit) { quitWhenDone_ = quit; }
    // Where step reports go (default: stderr for failures, stdout for progress).
    void SetReporter(std::function<void(const std::string&)> report) { report_ = std::move(report); }

    State GetState() const { return state_; }
    const std::string& Failure() const { return failure_; }
    std::size_t CurrentStep() const { return index_; }

private:
    void Tick();            // once per frame in the input phase
    bool RunStep(Step& s);  // true when the step is finished
    void Fail(const Step& s, const std::string& why);
    std::string Describe(const std::string& path) const;
    Engine::GameObject* FindActive(const std::string& path) const;
    bool TimedOut(const Step& s, double limit) const;
    // The centre of the active object's rectangle on screen; fails the step when there is none.
    std::optional<Engine::Vec2> CentreOf(const Step& s, const std::string& path);

    Engine::Runtime& runtime_;
    IAutomationHost& host_;
    const Engine::IClock& wall_;
    std::vector<Step> steps_;
    std::size_t index_ = 0;
    State state_ = State::Running;
    std::string failure_;
    bool quitWhenDone_ = true;
    std::function<void(const std::string&)> report_;
    Engine::FrameHook hook_;
    // Progress of the current step.
    bool begun_ = false;
    double startGame_ = 0, startReal_ = 0;
    double holdUntil_ = -1;             // a swipe held at its end until this game time
    std::optional<Engine::Vec2> held_;  // where a swipe left its finger down (or a press the mouse)
    bool heldMouse_ = false;            // held_ is the mouse's, not a finger's
    std::uint64_t startFrame_ = 0;
    int phase_ = 0;
    Engine::Vec2 from_, to_;
    // The log since the last matched wait-log (entries may come from worker threads).
    std::mutex logMutex_;
    std::deque<std::string> logLines_;
    Engine::LogHook logHook_;
};

}  // namespace Automation

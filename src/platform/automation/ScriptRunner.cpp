/*
 * Turns a text script into steps and plays them against the running game, one step after another.
 * ParseScript checks verbs and argument counts up front; the runner then hooks into the input
 * phase, where Tick calls RunStep for the current step until it reports that it is done. A step
 * that spans frames keeps its progress in members such as phase_, which Tick resets when the next
 * step begins. The first failure or exception ends the run through Fail, and a script that runs
 * out of steps passes.
 */
#include "platform/automation/ScriptRunner.h"

#include "platform/base/Log.h"
#include "platform/ui/Camera.h"
#include "platform/ui/InputField.h"
#include "platform/ui/VirtualCamera.h"
#include "platform/ui/WorldTransform.h"

#include <cmath>
#include <cstdio>
#include <sstream>
#include <string>
#include <vector>

namespace Automation {
namespace {
// Seconds a wait-scene, wait-object or wait-gone step may take when the script gives no limit.
constexpr double kDefaultTimeout = 10.0;

// A step's name and how many arguments it may have. ParseScript enforces the range, so RunStep
// reads the required arguments without checking; an optional one needs a size check there.
struct Verb {
    const char* name;
    std::size_t minArgs, maxArgs;
};
// A new step needs an entry here and a branch in RunStep: without the entry parsing rejects it,
// without the branch it fails when reached.
constexpr Verb kVerbs[] = {
    {"wait-scene", 1, 2},   {"wait-object", 1, 2},   {"wait-gone", 1, 2},     {"click", 1, 1},
    {"drag", 2, 2},         {"hold", 2, 2},          {"advance", 1, 1},       {"wait-frames", 1, 1},
    {"expect-text", 2, 2},  {"expect-sprite", 2, 2}, {"screenshot", 1, 2},    {"pause", 0, 0},
    {"resume", 0, 0},       {"deep-link", 1, 1},     {"quit", 0, 0},          {"back", 0, 0},
    {"expect-sound", 2, 2}, {"expect-volume", 3, 3}, {"expect-opened", 1, 2}, {"expect-clipboard", 1, 1},
    {"away", 1, 1},         {"swipe", 4, 6},         {"pinch", 4, 4},         {"focus", 1, 1},
    {"expect-near", 4, 4},  {"expect-zoom", 3, 3},   {"wait-log", 2, 2},      {"lift", 0, 0},
    {"type", 2, 2},         {"press", 1, 1},         {"server-value", 2, 2},  {"store", 1, 2},
    {"command", 1, 2},      {"click-if", 2, 2},
};

std::string Trim(const std::string& s) {
    // '\r' is trimmed too, so a script with Windows line endings parses the same.
    auto b = s.find_first_not_of(" \t\r");
    if (b == std::string::npos) return {};
    auto e = s.find_last_not_of(" \t\r");
    return s.substr(b, e - b + 1);
}

// Reads an argument as a non-negative number when the step runs, not when the script is parsed.
// Tick catches the exception and turns it into a failed step.
double Number(const Step& s, std::size_t i) {
    try {
        std::size_t used = 0;
        double v = std::stod(s.args[i], &used);
        // The whole word must be used: for "10s" stod stops after 2 of 3 characters, so it is
        // refused. NaN fails the comparison with 0.
        if (used == s.args[i].size() && v >= 0) return v;
    } catch (...) {
    }
    throw ScriptError("line " + std::to_string(s.line) + ": '" + s.args[i] + "' is not a number of seconds");
}
// Any number, negative too ("-0.25").
double Signed(const Step& s, std::size_t i) {
    try {
        std::size_t used = 0;
        double v = std::stod(s.args[i], &used);
        // stod also accepts "inf" and "nan"; neither is usable as a position or tolerance.
        if (used == s.args[i].size() && std::isfinite(v)) return v;
    } catch (...) {
    }
    throw ScriptError("line " + std::to_string(s.line) + ": '" + s.args[i] + "' is not a number");
}
}  // namespace

// Makes one step from each line that isn't blank or a comment. One bad line throws for the whole
// script, so nothing of it runs.
std::vector<Step> ParseScript(const std::string& text, const std::string& fileName) {
    std::vector<Step> steps;
    std::istringstream in(text);
    std::string raw;
    int line = 0;
    while (std::getline(in, raw)) {
        // Skipped lines are counted as well, so the numbers in messages match the script file.
        ++line;
        std::string t = Trim(raw);
        if (t.empty() || t[0] == '#') continue;
        Step s;
        s.line = line;
        s.text = t;
        std::istringstream words(t);
        words >> s.verb;
        const Verb* verb = nullptr;
        for (auto& v : kVerbs)
            if (s.verb == v.name) verb = &v;
        if (!verb) throw ScriptError(fileName + ":" + std::to_string(line) + ": unknown step '" + s.verb + "'");
        // The text to look for is the rest of the line with its inner spaces: "wait-log 5 Saved
        // the game" gives "5" and "Saved the game".
        if (s.verb == "wait-log") {
            std::string timeout;
            words >> timeout;
            std::string rest;
            std::getline(words, rest);
            rest = Trim(rest);
            if (!timeout.empty()) s.args.push_back(timeout);
            if (!rest.empty()) s.args.push_back(rest);
        } else if (s.verb == "expect-text" || s.verb == "type") {
            // The path is a single word and what follows is one text, so a path in these steps
            // can't contain a space.
            std::string path;
            words >> path;
            std::string rest;
            std::getline(words, rest);
            rest = Trim(rest);
            // One outer pair of quotes is removed, which lets a text begin or end with spaces. The
            // size check keeps a lone quote mark from counting as a pair.
            bool quoted = rest.size() >= 2 && rest.front() == '"' && rest.back() == '"';
            if (quoted) rest = rest.substr(1, rest.size() - 2);
            if (!path.empty()) s.args.push_back(path);
            if (quoted || !rest.empty()) s.args.push_back(rest);  // "" expects an empty text
        } else {
            std::string w;
            while (words >> w) s.args.push_back(w);
        }
        // An empty unquoted text or a missing path was not added above, so it shows up here as too
        // few arguments.
        if (s.args.size() < verb->minArgs || s.args.size() > verb->maxArgs)
            throw ScriptError(
                fileName + ":" + std::to_string(line) + ": '" + s.verb + "' takes " + std::to_string(verb->minArgs) +
                (verb->maxArgs != verb->minArgs ? " to " + std::to_string(verb->maxArgs) : "") + " argument(s)");
        steps.push_back(std::move(s));
    }
    return steps;
}

// Starts listening and ticking at once. The callbacks capture this, so the runner must stay at its
// address for as long as they are registered.
ScriptRunner::ScriptRunner(Engine::Runtime& runtime, IAutomationHost& host, const Engine::IClock& wallClock,
                           std::vector<Step> steps)
    : runtime_(runtime), host_(host), wall_(wallClock), steps_(std::move(steps)) {
    report_ = [](const std::string& m) {
        std::fprintf(stderr, "%s\n", m.c_str());
        std::fflush(stderr);
    };
    // Log entries are collected only for a script that has a wait-log step. Collecting starts
    // here, so a step can match an entry logged before its turn came.
    bool listens = false;
    for (const auto& step : steps_) listens |= step.verb == "wait-log";
    if (listens)
        logHook_ = Engine::Log::Listen([this](const Engine::LogEntry& e) {
            // The listener and the wait-log step share logLines_, and both take this mutex.
            std::lock_guard lock(logMutex_);
            logLines_.push_back(e.message);
            if (logLines_.size() > 20000) logLines_.pop_front();  // a run that never matches stays bounded
        });
    // Early in the input phase, so synthetic pointer events are routed in the same frame.
    hook_ = runtime_.AddFrameHook(
        Engine::FramePhase::Input, [this] { Tick(); }, -100);
}

// Ends the run with the reason, and with exit code 1 if the runner is to quit. It doesn't leave
// RunStep, so the caller returns after it; Tick stops on either return value because state_ has
// changed.
void ScriptRunner::Fail(const Step& s, const std::string& why) {
    state_ = State::Failed;
    failure_ = "automation: line " + std::to_string(s.line) + " '" + s.text + "' failed: " + why;
    report_(failure_);
    if (quitWhenDone_) runtime_.RequestQuit(1);
}

// Both clocks must pass the limit. With a limit of 10, a game that runs 10 s ahead in 1 real
// second still gets 9 more, and a slow game at 3 s after 10 real seconds keeps waiting.
bool ScriptRunner::TimedOut(const Step&, double limit) const {
    return runtime_.GetTime().time - startGame_ >= limit && wall_.MonotonicSeconds() - startReal_ >= limit;
}

namespace {

// The first active object along a path where several siblings may share a name (pooled views):
// each same-named child is tried in turn.
Engine::GameObject* ActiveAlong(Engine::GameObject& at, const std::vector<std::string>& parts, std::size_t i) {
    // An inactive object rules out everything below it, so its branch is left at once.
    if (!at.ActiveSelf() || at.IsDestroyed()) return nullptr;
    // i is the index of the next name to match. When none is left, at is the object the path
    // names.
    if (i == parts.size()) return at.ActiveInHierarchy() ? &at : nullptr;
    // With two children named "Row", the first inactive, the search moves on to the second. It
    // also moves on when the first is active but lacks the rest of the path.
    for (auto& c : at.Children())
        if (c->Name() == parts[i])
            if (auto* found = ActiveAlong(*c, parts, i + 1)) return found;
    return nullptr;
}

}  // namespace

// Splits the path at '/', matches the first name against the roots of every loaded scene, and lets
// ActiveAlong match the rest. Null means that no active object has this path, even if an inactive
// one does.
Engine::GameObject* ScriptRunner::FindActive(const std::string& path) const {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    for (std::string p; std::getline(ss, p, '/');) parts.push_back(p);
    if (parts.empty()) return nullptr;
    for (auto* scene : runtime_.Scenes().LoadedScenes())
        for (auto& root : scene->Roots())
            if (root->Name() == parts[0])
                if (auto* found = ActiveAlong(*root, parts, 1)) return found;
    return nullptr;
}

// What exists along a path: "Canvas/TopBar exists (inactive); no child 'btnSettings' (children: a, b)".
std::string ScriptRunner::Describe(const std::string& path) const {
    std::vector<std::string> parts;
    std::stringstream ss(path);
    std::string p;
    while (std::getline(ss, p, '/')) parts.push_back(p);
    if (parts.empty()) return "an empty path";
    std::string walked;
    Engine::GameObject* at = nullptr;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        // Looks up ever longer prefixes, "Canvas" and then "Canvas/TopBar", to find the first name
        // that is missing.
        std::string next = walked.empty() ? parts[i] : walked + "/" + parts[i];
        auto* o = runtime_.Scenes().FindByPath(next);
        if (!o) {
            std::string names;
            // With no object reached yet the root itself is missing, so the roots of all loaded
            // scenes are listed instead of children.
            if (at) {
                for (auto& c : at->Children()) names += (names.empty() ? "" : ", ") + c->Name();
            } else {
                for (auto* scene : runtime_.Scenes().LoadedScenes())
                    for (auto& r : scene->Roots()) names += (names.empty() ? "" : ", ") + r->Name();
            }
            std::string where = walked.empty() ? "no root object '" + parts[i] + "'"
                                               : "'" + walked + "' has no child '" + parts[i] + "'";
            return where + " (found: " + (names.empty() ? "nothing" : names) + ")";
        }
        at = o;
        walked = next;
    }
    // The path has at least one name and every lookup succeeded, so at is set here.
    return "'" + path + "' exists but is " + (at->ActiveInHierarchy() ? "active" : "inactive");
}

// Gives the screen point to press for an object. When there is none it has already failed the
// step, so callers just return false.
std::optional<Engine::Vec2> ScriptRunner::CentreOf(const Step& s, const std::string& path) {
    auto* object = FindActive(path);
    if (!object) {
        Fail(s, Describe(path));
        return std::nullopt;
    }
    auto rect = host_.ScreenRect(*object);
    if (!rect) {
        Fail(s, "'" + path + "' has no rectangle on screen");
        return std::nullopt;
    }
    return rect->Center();
}

void ScriptRunner::Tick() {
    // Several instant steps may run in one frame; waiting steps hold the frame.
    while (state_ == State::Running) {
        // Checked before each step, so an empty script passes on the first tick.
        if (index_ >= steps_.size()) {
            state_ = State::Passed;
            report_("automation: script passed");
            if (quitWhenDone_) runtime_.RequestQuit(0);
            return;
        }
        Step& s = steps_[index_];
        // Runs once per step: the start times and frame are what timeouts, holds and waits measure
        // from.
        if (!begun_) {
            begun_ = true;
            startGame_ = runtime_.GetTime().time;
            startReal_ = wall_.MonotonicSeconds();
            startFrame_ = runtime_.GetTime().frameCount;
            phase_ = 0;
        }
        bool done = false;
        // Catches bad numbers from Number and Signed, and errors thrown by the host or the game
        // during the step.
        try {
            done = RunStep(s);
        } catch (const std::exception& e) {
            Fail(s, e.what());
            return;
        }
        // The step keeps its index, start times and phase, and is called again next frame.
        if (!done) return;
        begun_ = false;
        ++index_;
        // A step can return true and still have ended the run, as quit does or a failed store
        // action.
        if (state_ != State::Running) return;
    }
}

// Does one frame's work of the step: true when it is finished, false to be called again next frame
// or after Fail. It must not block, since the game can't advance until it returns.
bool ScriptRunner::RunStep(Step& s) {
    const std::string& v = s.verb;
    auto timeout = [&](std::size_t i) { return s.args.size() > i ? Number(s, i) : kDefaultTimeout; };

    if (v == "wait-scene") {
        auto* scene = runtime_.Scenes().GetSceneByName(s.args[0]);
        // Success is tested before the timeout, so a scene that is ready in the very frame the
        // limit is reached still passes.
        if (scene && scene->IsLoaded()) return true;
        if (TimedOut(s, timeout(1))) {
            std::string names;
            for (auto* sc : runtime_.Scenes().LoadedScenes()) names += (names.empty() ? "" : ", ") + sc->Name();
            Fail(s, "timed out waiting for scene '" + s.args[0] + "'; loaded: " + (names.empty() ? "none" : names));
        }
        return false;
    }
    if (v == "wait-object") {
        if (FindActive(s.args[0])) return true;
        if (TimedOut(s, timeout(1))) Fail(s, "timed out waiting for '" + s.args[0] + "': " + Describe(s.args[0]));
        return false;
    }
    if (v == "wait-gone") {
        // An object that was deactivated counts as gone, just like one that no longer exists.
        if (!FindActive(s.args[0])) return true;
        if (TimedOut(s, timeout(1))) Fail(s, "timed out waiting for '" + s.args[0] + "' to go: it is still active");
        return false;
    }
    if (v == "press") {
        // Only one held finger is remembered, so a second press would lose the place where the
        // first must be lifted.
        if (held_) {
            Fail(s, "a finger is still held; lift it first");
            return false;
        }
        auto at = CentreOf(s, s.args[0]);
        if (!at) return false;
        host_.Pointer(PointerAction::Down, *at);
        // The position is stored because the object may have moved or vanished by the time of the
        // lift. heldMouse_ makes lift release the same pointer that was pressed.
        held_ = *at;
        heldMouse_ = true;
        return true;
    }
    if (v == "click" || v == "click-if" || v == "drag" || v == "hold") {
        // Frames: 0 press, 1.. moves (drag) or the held time (hold), then release.
        if (phase_ == 0 && v == "click-if" && !FindActive(s.args[0])) {
            // Something that may come (a popup a restart may show): clicked if it shows within the
            // game seconds given, otherwise left.
            return runtime_.GetTime().time - startGame_ >= Number(s, 1);
        }
        // Both ends are worked out before the press, so an object that moves during the drag
        // doesn't change its path. For click and hold the release point is the press point.
        if (phase_ == 0) {
            auto from = CentreOf(s, s.args[0]);
            if (!from) return false;
            from_ = to_ = *from;
            if (v == "drag") {
                auto to = CentreOf(s, s.args[1]);
                if (!to) return false;
                to_ = *to;
            }
            host_.Pointer(PointerAction::Down, from_);
            ++phase_;
            return false;
        }
        constexpr int kMoves = 6;
        // Phases 1 to 6 move to 1/6, 2/6 and so on up to the end point, one move per frame; the
        // release follows in the next frame.
        if (v == "drag" && phase_ <= kMoves) {
            host_.Pointer(PointerAction::Move, Engine::Vec2::Lerp(from_, to_, float(phase_) / kMoves));
            ++phase_;
            return false;
        }
        // The time counts from the start of the step. The small allowance covers rounding: ten
        // frames of 0.1 s add up to slightly less than 1.
        if (v == "hold" && runtime_.GetTime().time - startGame_ < Number(s, 1) - 1e-9) return false;
        host_.Pointer(PointerAction::Up, to_);
        return true;
    }
    if (v == "swipe" || v == "pinch") {
        // Frames: 0 down, 1..6 moves, 7 up.
        constexpr int kMoves = 6;
        const Engine::Vec2 screen = host_.ScreenSize();
        // Positions are fractions of the screen. On 540 x 960, "swipe 0.5 0.5 0.25 0" goes from
        // (270, 480) to (405, 480).
        const Engine::Vec2 at{static_cast<float>(Signed(s, 0)) * screen.x, static_cast<float>(Signed(s, 1)) * screen.y};
        // Where a finger is at progress t, from 0 to 1. A swipe adds its offset times t to the
        // start point.
        auto place = [&](float t, int finger) -> Engine::Vec2 {
            if (v == "swipe")
                return at + Engine::Vec2{static_cast<float>(Signed(s, 2)) * screen.x * t,
                                         static_cast<float>(Signed(s, 3)) * screen.y * t};
            // A pinch goes from one finger distance to another, both fractions of the screen
            // width. On 540 pixels, 0.2 to 0.6 means 108 to 324 apart, with finger 1 half of that
            // to the left of the centre and finger 2 to the right.
            const float apart = static_cast<float>(Signed(s, 2) + (Signed(s, 3) - Signed(s, 2)) * t) * screen.x;
            return at + Engine::Vec2{finger == 1 ? -apart / 2 : apart / 2, 0};
        };
        const int fingers = v == "pinch" ? 2 : 1;
        // A swipe may keep its finger down where it ended for some game time.
        if (phase_ == kMoves + 1 && s.args.size() > 4) {
            // A negative holdUntil_ means the hold hasn't begun. The end is set once, in the first
            // frame after the last move, and cleared afterwards so that a later swipe starts
            // afresh.
            if (holdUntil_ < 0) holdUntil_ = runtime_.GetTime().time + Number(s, 4);
            if (runtime_.GetTime().time < holdUntil_ - 1e-9) return false;
            holdUntil_ = -1;
        }
        const bool keep = v == "swipe" && s.args.size() > 5;
        // Tested in the first frame before any finger goes down, so a wrong word leaves no finger
        // on the screen.
        if (keep && s.args[5] != "held") {
            Fail(s, "a swipe's sixth word is 'held'");
            return false;
        }
        if (phase_ == 0 && held_) {
            Fail(s, "a finger is still held; lift it first");
            return false;
        }
        // Capped at 1, so the release in phase 7 happens at the end point.
        const float t = static_cast<float>(std::min(phase_, kMoves)) / kMoves;
        // The finger stays down for a later lift step, which needs its place and that it was
        // finger 1 and not the mouse.
        if (keep && phase_ == kMoves + 1) {
            held_ = place(t, 1);
            heldMouse_ = false;
            return true;
        }
        const auto action = phase_ == 0        ? PointerAction::Down
                            : phase_ <= kMoves ? PointerAction::Move
                                               : PointerAction::Up;
        // Both fingers of a pinch act within the same frame, with pointer ids 1 and 2.
        for (int f = 1; f <= fingers; ++f) host_.Finger(action, place(t, f), f);
        ++phase_;
        return action == PointerAction::Up;
    }
    if (v == "lift") {
        if (!held_) {
            Fail(s, "no finger is held");
            return false;
        }
        // The release must go out under the id that was pressed: the mouse for press, finger 1 for
        // a held swipe.
        if (heldMouse_)
            host_.Pointer(PointerAction::Up, *held_);
        else
            host_.Finger(PointerAction::Up, *held_, 1);
        held_.reset();
        heldMouse_ = false;
        return true;
    }
    if (v == "focus") {
        if (s.args[0] != "lost" && s.args[0] != "gained") {
            Fail(s, "focus takes 'lost' or 'gained'");
            return false;
        }
        runtime_.Application().RaiseFocus(s.args[0] == "gained");
        return true;
    }
    if (v == "expect-near" || v == "expect-zoom") {
        auto* o = FindActive(s.args[0]);
        if (!o) {
            Fail(s, Describe(s.args[0]));
            return false;
        }
        if (v == "expect-near") {
            const Engine::Vec2 p = Engine::WorldPositionOf(*o);
            const Engine::Vec2 want{static_cast<float>(Signed(s, 1)), static_cast<float>(Signed(s, 2))};
            // The last argument is the largest distance allowed in world units. An object 3 off in
            // x and 4 off in y is 5 away, so it passes with 5 and fails with 4.
            if ((p - want).Length() > Signed(s, 3)) {
                Fail(s, "it stands at (" + std::to_string(p.x) + ", " + std::to_string(p.y) + ")");
                return false;
            }
            return true;
        }
        auto* camera = o->GetComponent<Engine::Camera>();
        auto* virtualCamera = o->GetComponent<Engine::VirtualCamera>();
        if (!camera && !virtualCamera) {
            Fail(s, "'" + s.args[0] + "' has no camera");
            return false;
        }
        // A real camera takes precedence when the object has both kinds.
        const float size = camera ? camera->orthographicSize : virtualCamera->orthographicSize;
        if (std::abs(size - Signed(s, 1)) > Signed(s, 2)) {
            Fail(s, "its size is " + std::to_string(size));
            return false;
        }
        return true;
    }
    if (v == "back") {
        host_.Back();
        return true;
    }
    if (v == "wait-log") {
        {
            std::lock_guard lock(logMutex_);
            for (auto it = logLines_.begin(); it != logLines_.end(); ++it) {
                if (it->find(s.args[1]) == std::string::npos) continue;
                // The match and everything before it are removed, so the next wait-log needs an
                // entry logged after this one. Two equal steps in a row therefore wait for two
                // entries.
                logLines_.erase(logLines_.begin(), it + 1);
                return true;
            }
        }
        // The lock has ended by now. Fail calls report_, and a callback that writes to the log
        // would come back to the listener and need the same mutex.
        if (TimedOut(s, Number(s, 0))) {
            Fail(s, "no log entry contains it");
            return false;
        }
        return false;
    }
    if (v == "advance") {
        // Game time alone decides here; there is no timeout, so the step waits for as long as the
        // game's clock stands still.
        return runtime_.GetTime().time - startGame_ >= Number(s, 0) - 1e-9;
    }
    if (v == "wait-frames") {
        // Counts from the frame the step began in: 1 ends in the next frame, 0 at once. A fraction
        // is cut off, so 2.9 waits 2 frames.
        return runtime_.GetTime().frameCount - startFrame_ >= static_cast<std::uint64_t>(Number(s, 0));
    }
    if (v == "expect-text" || v == "expect-sprite") {
        // A text is read wherever its object is (a label may sit under a closed panel); a
        // picture only from an active object, as a player sees it.
        const bool text = v == "expect-text";
        auto* o = text ? runtime_.Scenes().FindByPath(s.args[0]) : FindActive(s.args[0]);
        if (!o) {
            Fail(s, Describe(s.args[0]));
            return false;
        }
        // Read once without waiting. If the text or picture takes time to appear, a wait step has
        // to come first.
        auto shown = text ? host_.TextOf(*o) : host_.SpriteOf(*o);
        if (!shown) {
            Fail(s, "'" + s.args[0] + "' shows no " + (text ? "text" : "picture"));
            return false;
        }
        if (*shown != s.args[1]) {
            Fail(s, text ? "expected \"" + s.args[1] + "\", found \"" + *shown + "\""
                         : "expected the picture " + s.args[1] + ", found " + *shown);
            return false;
        }
        return true;
    }
    if (v == "expect-opened" || v == "expect-clipboard") {
        // The expected text: the prefix, then (expect-opened PREFIX PATH) what an object shows;
        // expect-clipboard PATH: exactly what the object shows.
        std::string expected = v == "expect-opened" ? s.args[0] : "";
        // Null when expect-opened has just a prefix, which is then the complete expected text.
        const std::string* path = v == "expect-opened" ? (s.args.size() > 1 ? &s.args[1] : nullptr) : &s.args[0];
        if (path) {
            auto* o = runtime_.Scenes().FindByPath(*path);
            auto shown = o ? host_.TextOf(*o) : std::nullopt;
            if (!shown) {
                Fail(s, o ? "'" + *path + "' shows no text" : Describe(*path));
                return false;
            }
            // With the prefix "id=" and an object showing "42", the expected text is "id=42".
            expected += *shown;
        }
        auto found = v == "expect-opened" ? host_.LastOpenedUrl() : host_.ClipboardText();
        if (!found)
            Fail(s, v == "expect-opened" ? "this run cannot tell which links opened" : "no clipboard to read");
        else if (*found != expected)
            Fail(s, "expected \"" + expected + "\", found \"" + *found + "\"");
        // Fail has changed state_ if a check above went wrong, so this is true exactly when they
        // all held.
        return state_ == State::Running;
    }
    if (v == "expect-sound" || v == "expect-volume") {
        auto* o = runtime_.Scenes().FindByPath(s.args[0]);
        if (!o) {
            Fail(s, Describe(s.args[0]));
            return false;
        }
        if (v == "expect-sound") {
            auto sound = host_.SoundOf(*o);
            if (!sound)
                Fail(s, "'" + s.args[0] + "' has no sound source");
            else if (*sound != s.args[1])
                Fail(s, "expected " + s.args[1] + ", found " + *sound);
            return state_ == State::Running;
        }
        auto volume = host_.VolumeOf(*o, s.args[1]);
        float expected = 0;
        try {
            expected = std::stof(s.args[2]);
        } catch (...) {
            Fail(s, "'" + s.args[2] + "' is not a number of decibels");
            return false;
        }
        // The setting must equal the expected value exactly, with no tolerance.
        if (!volume)
            Fail(s, "'" + s.args[0] + "' has no mixer setting " + s.args[1]);
        else if (*volume != expected)
            Fail(s, "expected " + s.args[2] + " dB, found " + std::to_string(*volume));
        return state_ == State::Running;
    }
    if (v == "expect-sprite") {
        auto* o = FindActive(s.args[0]);
        if (!o) {
            Fail(s, Describe(s.args[0]));
            return false;
        }
        auto sprite = host_.SpriteOf(*o);
        if (!sprite) {
            Fail(s, "'" + s.args[0] + "' shows no picture");
            return false;
        }
        if (*sprite != s.args[1]) {
            Fail(s, "expected the picture " + s.args[1] + ", found " + *sprite);
            return false;
        }
        return true;
    }
    if (v == "screenshot") {
        std::string error;
        // The word is checked first, so a misspelt one leaves no plain screenshot behind.
        if (s.args.size() > 1 && s.args[1] != "pointer") {
            Fail(s, "a screenshot's second word is 'pointer'");
            return false;
        }
        const bool ok =
            s.args.size() > 1 ? host_.ScreenshotWithPointer(s.args[0], error) : host_.Screenshot(s.args[0], error);
        if (!ok) Fail(s, "screenshot failed: " + error);
        return true;
    }
    if (v == "pause" || v == "resume") {
        runtime_.Application().RaisePause(v == "pause");
        return true;
    }
    if (v == "away") {
        // Read before the pause is raised, so a bad number can't leave the game paused.
        const double seconds = Number(s, 0);
        runtime_.Application().RaisePause(true);
        // The clock moves between pause and resume, so the game meets the lost time on resuming,
        // as after a real absence. Resume is raised even if the host refuses to skip.
        const bool skipped = host_.SkipTime(seconds);
        runtime_.Application().RaisePause(false);
        if (!skipped) Fail(s, "the game runs on the machine's clock, which a script cannot move (run it with --clock)");
        return true;
    }
    if (v == "server-value") {
        std::string error;
        if (!host_.SetServerValue(s.args[0], s.args[1], error)) Fail(s, error);
        return true;
    }
    if (v == "store") {
        std::string error;
        // A missing second word reaches the host as an empty string.
        if (!host_.Store(s.args[0], s.args.size() > 1 ? s.args[1] : std::string(), error)) Fail(s, error);
        return true;
    }
    if (v == "command") {
        std::string error;
        if (!host_.GameCommand(s.args[0], s.args.size() > 1 ? s.args[1] : std::string{}, error)) Fail(s, error);
        return true;
    }
    if (v == "deep-link") {
        runtime_.Application().RaiseDeepLink(s.args[0]);
        return true;
    }
    if (v == "type") {
        // As a player types: the field takes focus, the text replaces what it held, the edit ends.
        auto* o = FindActive(s.args[0]);
        // A missing object and an object without a text input both end in a null field; the
        // message tells them apart.
        auto* field = o ? o->GetComponent<Engine::InputField>() : nullptr;
        if (!field) {
            Fail(s, o ? "no text input at " + s.args[0] : Describe(s.args[0]));
            return false;
        }
        field->ActivateInputField();
        field->SetText("");
        field->Type(s.args[1]);
        field->DeactivateInputField();
        return true;
    }
    if (v == "quit") {
        // Ends the run as passed straight away. Tick sees the new state and leaves any later steps
        // unrun.
        state_ = State::Passed;
        report_("automation: quit");
        if (quitWhenDone_) runtime_.RequestQuit(0);
        return true;
    }
    // Reached by a verb that has no branch above, for instance in a step that wasn't made by
    // ParseScript.
    Fail(s, "unknown step");
    return false;
}

}  // namespace Automation

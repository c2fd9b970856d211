#pragma once
// The crash tests' sweep over the file operations of a piece of work: a child process does the
// work and is killed at its first changing file operation (KillingFileSystem armed at step 0), a
// fresh child at the second, and so on, until a child gets through; after every child the test
// looks at what the next start finds. The sweep fails the test when the work has not got through
// by the step limit, and when fewer kills landed than the test counts on (the work writes less
// than it should, or the kills missed it).
//
//   TestSupport::KillAtEveryFileStep(
//       {.work = "the grant", .limit = 400, .minimumKills = 21, .writes = "the row and four landings write"},
//       [&](int step) { return Run(step); },  // true when the child died at `step`
//       [&](const std::string& what, bool killed) { RestartAndCheck(what); });
#include <gtest/gtest.h>

#include <climits>
#include <cstdio>
#include <functional>
#include <string>

#include "support/ChildProcess.h"

namespace TestSupport {

struct FileStepSweep {
    std::string work = "the work";  // named when it never gets through
    int limit = 400;                // the step it must get through before
    int minimumKills = 1;           // the kills that must land
    std::string writes;             // said when fewer landed: what of the work writes
    // Every step up to this one, then every `thenEvery`-th (the later steps of a long work are
    // alike).
    int everyStepUpTo = INT_MAX;
    int thenEvery = 1;
};

// `run(step)` runs a child killed at file step `step` and says whether it died there (see
// ChildProcess.h); `check(what, killed)` follows every child, with `what` "a kill at file step N",
// or "no kill" for the child that got through, the last. A fatal failure ends the sweep. Returns
// the kills that landed.
inline int KillAtEveryFileStep(const FileStepSweep& sweep, const std::function<bool(int step)>& run,
                               const std::function<void(const std::string& what, bool killed)>& check) {
    int killed = 0;
    for (int step = 0;; step += step < sweep.everyStepUpTo ? 1 : sweep.thenEvery) {
        if (step >= sweep.limit) {
            ADD_FAILURE() << sweep.work << " never got through in " << sweep.limit << " file steps";
            return killed;
        }
        const bool died = run(step);
        check(died ? "a kill at file step " + std::to_string(step) : std::string("no kill"), died);
        if (testing::Test::HasFatalFailure()) return killed;
        if (!died) break;
        ++killed;
    }
    EXPECT_GE(killed, sweep.minimumKills) << "kills that landed in " << sweep.work << "; " << sweep.writes;
    std::printf("[ kills    ] %d kills landed in %s (minimum %d)\n", killed, sweep.work.c_str(), sweep.minimumKills);
    testing::Test::RecordProperty("kills", killed);
    return killed;
}

}  // namespace TestSupport

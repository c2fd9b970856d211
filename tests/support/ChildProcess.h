#pragma once
// A child process for the crash tests: it runs `body` and dies where the body arranges it (by
// SIGKILL, at a file step of a KillingFileSystem or at a chosen moment).
//
//   const bool killed = TestSupport::KilledInChild([&] {
//       files->Arm(step);
//       PayForIt();
//   });
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <exception>
#include <functional>

namespace TestSupport {

// True when the child died by a signal (the kill the body arranged), false when it got through
// (the body returned: exit code 0). A body that throws ends the child with exit code 2, which
// fails the test.
inline bool KilledInChild(const std::function<void()>& body) {
    std::fflush(nullptr);  // what the parent has written is not written again by the child
    const pid_t child = ::fork();
    if (child == 0) {
        try {
            body();
        } catch (const std::exception& e) {
            std::fprintf(stderr, "child: %s\n", e.what());
            ::_exit(2);
        }
        ::_exit(0);
    }
    int status = 0;
    ::waitpid(child, &status, 0);
    if (WIFEXITED(status)) {
        EXPECT_EQ(WEXITSTATUS(status), 0) << "the child did not get through";
    }
    return WIFSIGNALED(status);
}

}  // namespace TestSupport

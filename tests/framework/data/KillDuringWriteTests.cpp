// A child process writes one record over and over and is killed with SIGKILL in the middle of
// a write; the parent then loads the record. Every round must give back a whole record: the
// last write that completed before the kill, or the one after it when that got into place.
//
// The parent aims the kill by watching the files, without sleeping: right after a write ended,
// while the temporary file exists (inside the write), while the record's file is missing
// (between the two renames), or after a varying number of looks. A window it misses (the child
// finished another write meanwhile) just moves the kill to a later moment.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <functional>
#include <string>

#include "FileIOTestFixture.h"

namespace {

using namespace Pebblefen::Framework::Data;
using SaveTest::Counter;

// Alternates the encoding, so that kills between the data file's rename and its companion's
// leave a stale companion as well.
[[noreturn]] void WriteForever(const std::filesystem::path& file, int ackFd) {
    PosixFileSystem files;
    const SaveFile save(file);
    Counter c;
    c.Padding.assign(256 * 1024, 'p');
    for (int i = 1; i < 1'000'000; ++i) {
        c.Value = i;
        const int encoding = i % 2 == 0 ? SaveEncoding::Json : SaveEncoding::Binary;
        save.Write(files, SaveEncoding::Encode(c, encoding), encoding);
        const char ack = 1;
        if (::write(ackFd, &ack, 1) != 1) ::_exit(3);
    }
    ::_exit(0);
}

// Acks waiting in the pipe (non-blocking); with `until` > 0 blocks until that many came.
int ReadAcks(int fd, int until = 0) {
    int got = 0;
    char buffer[64];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n > 0) {
            got += static_cast<int>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno == EAGAIN && got < until) {
            fd_set set;
            FD_ZERO(&set);
            FD_SET(fd, &set);
            ::select(fd + 1, &set, nullptr, nullptr, nullptr);  // waits for the child, not for time
            continue;
        }
        return got;
    }
}

bool Exists(const std::string& file) {
    struct stat st;
    return ::stat(file.c_str(), &st) == 0;
}

// Looks at the files until `aimed` holds or the child has ended two more writes.
int Aim(const std::function<bool()>& aimed, int fd) {
    int more = 0;
    while (more < 2 && !aimed()) more += ReadAcks(fd);
    return more;
}

using KillDuringWriteTest = SaveTest::FileIOFixture;

TEST_F(KillDuringWriteTest, EveryKilledWriteLeavesAWholeRecord) {
    for (int round = 0; round < 32; ++round) {
        const auto roundFolder = folder.Path() / ("round" + std::to_string(round));
        std::filesystem::create_directories(roundFolder);
        const auto file = roundFolder / "SaveTest.Counter0.json";
        const std::string path = file.string(), tmp = path + ".tmp";

        int pipeFds[2];
        ASSERT_EQ(::pipe(pipeFds), 0);
        const pid_t child = ::fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            ::close(pipeFds[0]);
            WriteForever(file, pipeFds[1]);
        }
        ::close(pipeFds[1]);
        ::fcntl(pipeFds[0], F_SETFL, O_NONBLOCK);
        int acked = ReadAcks(pipeFds[0], 2);
        int looks = 0;
        switch (round % 4) {
            case 0: break;                                                           // between writes
            case 1: acked += Aim([&] { return Exists(tmp); }, pipeFds[0]); break;    // inside a write
            case 2: acked += Aim([&] { return !Exists(path); }, pipeFds[0]); break;  // between the renames
            case 3: acked += Aim([&] { return ++looks > round * 40; }, pipeFds[0]); break;
        }
        ::kill(child, SIGKILL);
        int status = 0;
        ::waitpid(child, &status, 0);
        acked += ReadAcks(pipeFds[0]);  // acks still in the pipe
        ::close(pipeFds[0]);
        ASSERT_TRUE(WIFSIGNALED(status)) << "round " << round;

        auto loaded = io->LoadOrCreateFromJson<Counter>(file);
        ASSERT_TRUE(loaded) << "round " << round;
        EXPECT_GE(loaded->Value, acked) << "round " << round;
        EXPECT_LE(loaded->Value, acked + 1) << "round " << round;
        EXPECT_EQ(loaded->Padding.size(), 256u * 1024u) << "round " << round;
        Settle();
    }
}

}  // namespace

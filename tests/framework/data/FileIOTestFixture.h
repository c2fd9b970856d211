#pragma once
// A file layer on a fresh folder, with the main thread's frame loop by hand.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>

#include "FaultyFileSystem.h"
#include "SaveTestSupport.h"
#include "TestRecords.h"
#include "framework/data/FileIO.h"
#include "framework/data/PosixFileSystem.h"
#include "framework/data/SaveEncoding.h"
#include "framework/data/SaveFile.h"
#include "platform/async/Scheduler.h"

namespace SaveTest {

class FileIOFixture : public ::testing::Test {
public:
    LogCapture log;
    TempFolder folder;
    Async::Scheduler scheduler;
    Frames frames{scheduler};
    std::shared_ptr<FakeAnalytics> analytics = std::make_shared<FakeAnalytics>();
    std::shared_ptr<FaultyFileSystem> faulty = std::make_shared<FaultyFileSystem>();
    Pebblefen::Framework::Data::PosixFileSystem files;
    std::unique_ptr<Pebblefen::Framework::Data::FileIO> io = Make(Pebblefen::Framework::Data::SaveEncoding::Binary);

    std::unique_ptr<Pebblefen::Framework::Data::FileIO> Make(int writeJsonVersion) {
        return std::make_unique<Pebblefen::Framework::Data::FileIO>(writeJsonVersion, folder.Path(), scheduler,
                                                                    analytics, faulty);
    }
    std::filesystem::path P() const { return folder.Path() / "SaveTest.Counter0.json"; }
    Pebblefen::Framework::Data::SaveFile File() const { return Pebblefen::Framework::Data::SaveFile(P()); }

    // Every queued write has ended and its result reached the main thread.
    void Settle() {
        io->Drain();
        frames.Frame();
    }
    static std::string Bytes(int value, int encoding = Pebblefen::Framework::Data::SaveEncoding::Binary) {
        Counter c;
        c.Value = value;
        return Pebblefen::Framework::Data::SaveEncoding::Encode(c, encoding);
    }
    // The value in a file, read on its own (no recovery); -1 when it does not read.
    int ValueIn(const std::filesystem::path& file) {
        try {
            auto record = Pebblefen::Framework::Data::SaveFile::Read(
                files, file, Pebblefen::Framework::Data::RecordTypeOf<Counter>(), false);
            return static_cast<Counter&>(*record).Value;
        } catch (const std::exception&) {
            return -1;
        }
    }
    std::unique_ptr<Counter> Load() { return io->LoadOrCreateFromJson<Counter>(P()); }
};

}  // namespace SaveTest

// Costs of saving one record: the main thread's encoding plus the crash-safe write on the save
// worker (BM_SaveRecord), and reading it back (BM_LoadRecord), in both encodings (0 JSON, 1
// binary). The record is a board of 63 tiles (9 x 7) and the player record beside it, about the
// size of the game's two most often written records. "bytes" is the size of one written file.
// BM_RawWriteFsyncRename is the floor a save is measured against.
#include <benchmark/benchmark.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/data/FileIO.h"
#include "framework/data/PosixFileSystem.h"
#include "framework/data/SaveData.h"
#include "framework/data/SaveEncoding.h"
#include "framework/data/SaveJson.h"
#include "platform/async/Scheduler.h"

namespace SaveBench {

using namespace Pebblefen::Framework::Data;

struct Tile {
    int X = 0;
    int Y = 0;
    int Type = 0;  // item type number
    int Level = 0;
    bool Boxed = false;
    int Supply = 0;  // producers: what is left before a recharge
    SaveTime RechargeStart = SaveTime::min();
};

void to_json(nlohmann::json& out, const Tile& t) {
    out = {{"X", t.X},
           {"Y", t.Y},
           {"Type", t.Type},
           {"Level", t.Level},
           {"Boxed", t.Boxed},
           {"Supply", t.Supply},
           {"RechargeStart", t.RechargeStart.time_since_epoch().count()}};
}
void from_json(const nlohmann::json& in, Tile& t) {
    ReadField(in, "X", t.X);
    ReadField(in, "Y", t.Y);
    ReadField(in, "Type", t.Type);
    ReadField(in, "Level", t.Level);
    ReadField(in, "Boxed", t.Boxed);
    ReadField(in, "Supply", t.Supply);
    ReadField(in, "RechargeStart", t.RechargeStart);
}

class Board final : public SaveData {
public:
    std::string Id = "Inventory";
    std::vector<Tile> Tiles;
    std::vector<int> Storage;
    std::vector<int> RewardQueue;
    int MergeCount = 0;

    void WriteFields(nlohmann::json& out) const override {
        WriteField(out, "Id", Id);
        WriteField(out, "Tiles", Tiles);
        WriteField(out, "Storage", Storage);
        WriteField(out, "RewardQueue", RewardQueue);
        WriteField(out, "MergeCount", MergeCount);
    }
    void ReadFields(const nlohmann::json& in) override {
        ReadField(in, "Id", Id);
        ReadField(in, "Tiles", Tiles);
        ReadField(in, "Storage", Storage);
        ReadField(in, "RewardQueue", RewardQueue);
        ReadField(in, "MergeCount", MergeCount);
    }
};

class Player final : public SaveData {
public:
    std::map<std::string, int> Balances;
    int Experience = 0;
    int Level = 1;
    int CurrentLand = 21;
    std::map<std::string, int> HighestLevels;
    std::vector<std::string> Friends;
    std::map<std::string, int> DailyCounters;
    SaveTime SessionStart = SaveTime::min();

    void WriteFields(nlohmann::json& out) const override {
        WriteField(out, "Balances", Balances);
        WriteField(out, "Experience", Experience);
        WriteField(out, "Level", Level);
        WriteField(out, "CurrentLand", CurrentLand);
        WriteField(out, "HighestLevels", HighestLevels);
        WriteField(out, "Friends", Friends);
        WriteField(out, "DailyCounters", DailyCounters);
        WriteField(out, "SessionStart", SessionStart);
    }
    void ReadFields(const nlohmann::json& in) override {
        ReadField(in, "Balances", Balances);
        ReadField(in, "Experience", Experience);
        ReadField(in, "Level", Level);
        ReadField(in, "CurrentLand", CurrentLand);
        ReadField(in, "HighestLevels", HighestLevels);
        ReadField(in, "Friends", Friends);
        ReadField(in, "DailyCounters", DailyCounters);
        ReadField(in, "SessionStart", SessionStart);
    }
};

// One record holding both, so one write carries what a move on the board changes.
class BoardAndPlayer final : public SaveData {
public:
    Board board;
    Player player;

    void WriteFields(nlohmann::json& out) const override {
        nlohmann::json b = nlohmann::json::object(), p = nlohmann::json::object();
        board.WriteFields(b);
        player.WriteFields(p);
        out["Board"] = std::move(b);
        out["Player"] = std::move(p);
    }
    void ReadFields(const nlohmann::json& in) override {
        if (auto it = in.find("Board"); it != in.end()) board.ReadFields(*it);
        if (auto it = in.find("Player"); it != in.end()) player.ReadFields(*it);
    }
};

BoardAndPlayer Sample() {
    BoardAndPlayer r;
    for (int y = 0; y < 7; ++y)
        for (int x = 0; x < 9; ++x) {
            Tile t;
            t.X = x;
            t.Y = y;
            t.Type = (x * 7 + y * 13) % 40 + (x == 4 && y == 3 ? 1000 : 0);
            t.Level = (x + y) % 9;
            t.Boxed = y == 6;
            t.Supply = t.Type >= 1000 ? 12 : 0;
            t.RechargeStart = SaveTime(std::chrono::milliseconds(1'800'000'000'000 + x * 1000));
            r.board.Tiles.push_back(t);
        }
    r.board.Storage = {3, 5, 8, 13};
    r.board.RewardQueue = {1001, 2002, 60000};
    r.board.MergeCount = 4711;
    for (const char* c : {"Coins", "Gems", "Energy", "Maps", "Research", "Magic", "Social"})
        r.player.Balances[c] = 1234;
    for (int i = 0; i < 150; ++i) r.player.HighestLevels["Item" + std::to_string(i)] = i % 12;
    for (int i = 0; i < 30; ++i) r.player.Friends.push_back("friend-" + std::to_string(100000 + i));
    for (int i = 0; i < 10; ++i) r.player.DailyCounters["Counter" + std::to_string(i)] = i;
    r.player.Experience = 98765;
    r.player.Level = 31;
    return r;
}

// A file layer on a scratch folder with a hand-driven frame loop.
struct Setup {
    explicit Setup(int encoding)
        : folder(std::filesystem::temp_directory_path() / ("pf-savebench-" + std::to_string(::getpid()))),
          io(encoding, folder, scheduler) {}
    ~Setup() {
        io.Drain();
        std::error_code ec;
        std::filesystem::remove_all(folder, ec);
    }
    void Frame() {
        ++time.frame;
        scheduler.RunFrame(time);
    }
    std::filesystem::path folder;
    Async::Scheduler scheduler;
    Async::FrameTime time;
    FileIO io;
};

void BM_SaveRecord(benchmark::State& state) {
    const int encoding = static_cast<int>(state.range(0));
    Setup s(encoding);
    const auto record = Sample();
    const auto file = s.folder / "SaveBench.BoardAndPlayer0.json";
    for (auto _ : state) {
        s.io.SaveDataToFile(record, file);
        s.io.Drain();
        s.Frame();
    }
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    state.SetLabel(encoding == SaveEncoding::Json ? "json" : "binary");
}
BENCHMARK(BM_SaveRecord)->Arg(SaveEncoding::Json)->Arg(SaveEncoding::Binary)->Unit(benchmark::kMicrosecond);

// The floor of one record's save: its encoded bytes written to a new file, flushed to the device
// and renamed over the record (no backup, no companion, no flush of the folder). Goal: the save
// (BM_SaveRecord, same encoding) within twice this.
void BM_RawWriteFsyncRename(benchmark::State& state) {
    const int encoding = static_cast<int>(state.range(0));
    Setup s(encoding);
    const std::string bytes = SaveEncoding::Encode(Sample(), encoding);
    const auto tmp = s.folder / "raw.tmp";
    const auto file = s.folder / "raw";
    PosixFileSystem files;
    for (auto _ : state) {
        files.WriteDurably(tmp, bytes);
        files.Rename(tmp, file);
    }
    state.counters["bytes"] = static_cast<double>(bytes.size());
    state.SetLabel(encoding == SaveEncoding::Json ? "json" : "binary");
}
BENCHMARK(BM_RawWriteFsyncRename)->Arg(SaveEncoding::Json)->Arg(SaveEncoding::Binary)->Unit(benchmark::kMicrosecond);

void BM_LoadRecord(benchmark::State& state) {
    const int encoding = static_cast<int>(state.range(0));
    Setup s(encoding);
    const auto file = s.folder / "SaveBench.BoardAndPlayer0.json";
    s.io.SaveDataToFile(Sample(), file);
    s.io.Drain();
    s.Frame();
    for (auto _ : state) benchmark::DoNotOptimize(s.io.LoadOrCreateFromJson<BoardAndPlayer>(file));
    state.counters["bytes"] = static_cast<double>(std::filesystem::file_size(file));
    state.SetLabel(encoding == SaveEncoding::Json ? "json" : "binary");
}
BENCHMARK(BM_LoadRecord)->Arg(SaveEncoding::Json)->Arg(SaveEncoding::Binary)->Unit(benchmark::kMicrosecond);

}  // namespace SaveBench

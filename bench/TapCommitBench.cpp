// What a producer's tap costs on disk: the commit of its two records (the board with the new item
// and the producer's supply, the player with the energy; SaveCommit::Write as the save worker
// runs it) against the floor, a raw write and fsync of the same bytes into two files (no
// temporary, no backup, no commit file, no folder flush). Goal: the commit within twice the
// floor. The records are a nearly full board (60 items, six of them producers) and a player
// record with its balances, in the binary encoding the game writes; "bytes" is what both hold.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <unistd.h>

#include <filesystem>
#include <stdexcept>
#include <string>
#include <vector>

#include "data/records/MergeGridState.h"
#include "data/records/PlayerState.h"
#include "framework/data/PosixFileSystem.h"
#include "framework/data/SaveCommit.h"
#include "framework/data/SaveEncoding.h"
#include "support/TempFolder.h"

namespace {

using namespace Pebblefen;
namespace Save = Pebblefen::Framework::Data;

std::vector<Save::SaveCommit::Entry> TapRecords(const std::filesystem::path& folder) {
    Data::MergeGridState board;
    Data::MergeGridData grid;
    int n = 0;
    for (int y = 5; y >= -3; --y)
        for (int x = -5; x <= 1 && n < 60; ++x, ++n) {
            Data::MergeTileData tile;
            tile.Type = n % 10 == 0 ? Data::TileType::ProducerWood : Data::TileType::Wood;
            tile.Level = n % 4;
            if (tile.Type == Data::TileType::ProducerWood) {
                tile.ProducerState = Data::ProducerState{};
                tile.ProducerState->Supply = 19;
                tile.ProducerState->Seed = 1234 + n;
            }
            grid.Add({x, y, 0}, tile);
        }
    board.Grids[Data::MergeGridState::InventoryKey] = std::move(grid);
    Data::PlayerState player;
    player.Currencies = {
        {Data::CurrencyType::Coins, 1250}, {Data::CurrencyType::Gems, 35}, {Data::CurrencyType::Energy, 99}};
    player.XpLevel = 7;
    const int binary = Save::SaveEncoding::Binary;
    return {{folder / "Pebblefen.Data.MergeGridState0.json", Save::SaveEncoding::Encode(board, binary), binary},
            {folder / "Pebblefen.Data.PlayerState0.json", Save::SaveEncoding::Encode(player, binary), binary}};
}

double Bytes(const std::vector<Save::SaveCommit::Entry>& entries) {
    double bytes = 0;
    for (const auto& e : entries) bytes += static_cast<double>(e.bytes.size());
    return bytes;
}

void BM_ProducerTapCommit(benchmark::State& state) {
    TestSupport::TempFolder folder("tap-commit-bench");
    const auto entries = TapRecords(folder.Path());
    Save::PosixFileSystem files;
    for (auto _ : state) Save::SaveCommit::Write(files, folder.Path(), entries);
    state.counters["bytes"] = Bytes(entries);
}
BENCHMARK(BM_ProducerTapCommit)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_RawWriteAndFsyncOfTheTapsBytes(benchmark::State& state) {
    TestSupport::TempFolder folder("tap-raw-bench");
    const auto entries = TapRecords(folder.Path());
    for (auto _ : state)
        for (const auto& e : entries) {
            const int fd = ::open(e.path.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            if (fd < 0) throw std::runtime_error("open " + e.path.string());
            if (::write(fd, e.bytes.data(), e.bytes.size()) != static_cast<ssize_t>(e.bytes.size()) ||
                ::fsync(fd) != 0) {
                ::close(fd);
                throw std::runtime_error("write " + e.path.string());
            }
            ::close(fd);
        }
    state.counters["bytes"] = Bytes(entries);
}
BENCHMARK(BM_RawWriteAndFsyncOfTheTapsBytes)->Unit(benchmark::kMicrosecond)->UseRealTime();

}  // namespace

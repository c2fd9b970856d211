#pragma once
// Several records written as one: either every one of them gets its new content, or none does,
// whatever moment a crash hits. A feature whose one change spans records (a reward's landing
// claim in the ledger together with the coins in the player record) opens a commit around it:
//
//   auto commit = saveCommits.BeginCommit();
//   ledger.ForceSave();      // joins the commit
//   player.ForceSave();      // joins the commit
//   // the commit is queued as one write when `commit` goes out of scope
//
// While a commit is open, every record write asked of the file layer (a force-save, a requested
// save that falls due) joins it; a record written twice keeps its last content. Commits nest:
// only the outermost one writes. A commit holding one record is an ordinary write. Main thread
// only. SaveCommit.h has the files and the recovery.
#include <utility>

namespace Pebblefen::Framework::Data {

class ISaveCommits {
public:
    // Ends its commit when it goes out of scope; moves, never copies.
    class [[nodiscard]] Scope {
    public:
        Scope() = default;
        explicit Scope(ISaveCommits* owner) : owner_(owner) {}
        Scope(Scope&& other) noexcept : owner_(std::exchange(other.owner_, nullptr)) {}
        Scope& operator=(Scope&&) = delete;
        Scope(const Scope&) = delete;
        Scope& operator=(const Scope&) = delete;
        ~Scope() {
            if (owner_) owner_->EndCommit();
        }

    private:
        ISaveCommits* owner_ = nullptr;
    };

    virtual ~ISaveCommits() = default;

    Scope BeginCommit() {
        OpenCommit();
        return Scope(this);
    }

protected:
    virtual void OpenCommit() = 0;
    // Never throws: a commit that can't be queued reports through the writes' own results.
    virtual void EndCommit() noexcept = 0;
};

}  // namespace Pebblefen::Framework::Data

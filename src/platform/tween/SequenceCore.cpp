/*
 * Plays tweens and callbacks laid out on one timeline as if they were a single tween. Insert and
 * its relatives fill entries_ and grow length_ until the sequence starts, is nested or is killed.
 * After that the base class's Goto calls Begin once and then Render, which turns a pass and a
 * local time into a head position and gives the stretch travelled to Move. Move sets the children
 * through their own Goto, so a nested sequence repeats this path one level down.
 */
#include "platform/tween/SequenceCore.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

#include "platform/base/Log.h"

namespace Engine {

namespace {
// Where the play head rests before a pass begins, so that callbacks at time 0 fire.
constexpr double kBeforeStart = -1.0;
}  // namespace

SequenceCore::SequenceCore(TweenTarget t) : TweenCore(std::move(t)) { ease = Ease::Linear; }

void SequenceCore::CheckOpen(const char* what) const {
    auto fail = [&](const char* why) { throw std::logic_error(std::string("Sequence::") + what + ": " + why); };
    if (killed) fail("the sequence was killed");
    if (began) fail("the sequence has already started");
    if (nested) fail("the sequence is inside another sequence");
}

void SequenceCore::Place(Entry entry) {
    // upper_bound puts an entry after those with an equal start: adding 1 to starts 0, 1, 1, 2
    // lands at index 3. Move relies on this order.
    auto pos = std::upper_bound(entries_.begin(), entries_.end(), entry.start,
                                [](double start, const Entry& e) { return start < e.start; });
    entries_.insert(pos, std::move(entry));
}

void SequenceCore::Insert(double at, const std::shared_ptr<TweenCore>& tween) {
    CheckOpen("Insert");
    if (!(at >= 0)) throw std::invalid_argument("Sequence::Insert: the time must be zero or more");
    if (!tween) throw std::invalid_argument("Sequence::Insert: empty tween");
    if (tween.get() == this) throw std::logic_error("Sequence::Insert: a sequence cannot contain itself");
    if (tween->nested) throw std::logic_error("Sequence::Insert: the tween is already in a sequence");
    if (!tween->IsActive()) throw std::logic_error("Sequence::Insert: the tween was killed or has completed");
    if (tween->began) throw std::logic_error("Sequence::Insert: the tween has already started playing");
    if (tween->loops < 0) {
        Log::Warning("A tween with endless loops plays once inside a sequence");
        tween->loops = 1;
    }
    tween->nested = true;
    tween->position = 0;
    // Delay and loops count: at 1, with a 0.5 s delay and three loops of 2 s, the end is 7.5. It
    // is computed once, so a nested tween must not change its delay or loops afterwards.
    const double end = at + tween->FullDuration();
    Place({at, end, tween, {}});
    length_ = std::max(length_, end);
    lastStart_ = at;
}

void SequenceCore::Append(const std::shared_ptr<TweenCore>& tween) { Insert(length_, tween); }

void SequenceCore::Join(const std::shared_ptr<TweenCore>& tween) { Insert(lastStart_, tween); }

void SequenceCore::AppendInterval(double seconds) {
    CheckOpen("AppendInterval");
    if (!(seconds >= 0)) throw std::invalid_argument("Sequence::AppendInterval: the interval must be zero or more");
    length_ += seconds;
}

void SequenceCore::InsertCallback(double at, std::function<void()> callback) {
    CheckOpen("InsertCallback");
    if (!(at >= 0)) throw std::invalid_argument("Sequence::InsertCallback: the time must be zero or more");
    if (!callback) throw std::invalid_argument("Sequence::InsertCallback: empty callback");
    // Leaves length_ and lastStart_ alone, so a later Join still lines up with the last tween.
    Place({at, at, nullptr, std::move(callback)});
}

void SequenceCore::Begin() {
    headLoop_ = 0;
    head_ = kBeforeStart;
}

void SequenceCore::ShowStart() {
    // Runs backwards so that, where several tweens drive the same value, the start of the earliest
    // one is applied last and stays.
    for (auto it = entries_.rbegin(); it != entries_.rend(); ++it)
        if (it->tween && !it->tween->killed) it->tween->Rewind();
    headLoop_ = 0;
    head_ = kBeforeStart;
}

double SequenceCore::TimelineAt(std::int64_t loop, double local) const {
    if (length_ <= 0) return 0;
    if (ease == Ease::Linear) return Backwards(loop) ? length_ - local : local;
    double f = local / length_;
    // Flipped before easing, so a backward pass retraces the forward curve: with length_ 4 and
    // local 1, f goes from 0.25 to 0.75.
    if (Backwards(loop)) f = 1 - f;
    return ApplyEase(ease, f) * length_;
}

void SequenceCore::Render(std::int64_t loop, double local) {
    // Passes two apart run the same way, so a long frame skips whole pairs of passes.
    if (loop - headLoop_ > 2) headLoop_ += 2 * ((loop - headLoop_ - 1) / 2);
    // At most two passes remain here: going from 0 to 7 the skip leaves headLoop_ at 6, from 0 to
    // 6 at 4.
    while (headLoop_ < loop && !killed) {
        const double passEnd = Backwards(headLoop_) ? 0 : length_;
        Move(head_, passEnd);
        // Saved first because ShowStart sets headLoop_ to 0.
        const std::int64_t next = headLoop_ + 1;
        if (loopType == LoopType::Restart)
            ShowStart();  // puts the head before the start
        else
            head_ = passEnd;
        headLoop_ = next;
    }
    // Only a parent sequence moving back gets here with an earlier pass.
    while (headLoop_ > loop && !killed) {
        const double passStart = Backwards(headLoop_) ? length_ : 0;
        Move(head_, passStart);
        --headLoop_;
        const double previousEnd = Backwards(headLoop_) ? 0 : length_;
        // Under Restart the earlier pass ends at length_ while the head stands at 0, so the
        // children are put at their ends without firing this sequence's callbacks.
        if (previousEnd != passStart) Move(kBeforeStart, previousEnd, false);
        head_ = previousEnd;
    }
    if (killed) return;
    const double t = TimelineAt(loop, local);
    Move(head_, t);
    head_ = t;
}

void SequenceCore::Move(double from, double to, bool fire) {
    const bool forward = to >= from;
    auto visit = [&](Entry& e) {
        if (e.callback) {
            // The point of departure is excluded, so a callback where two opposite passes meet
            // fires once: arriving at 4 fires it, leaving 4 does not.
            const bool crossed = forward ? (from < e.start && e.start <= to) : (to <= e.start && e.start < from);
            if (fire && crossed) e.callback();
            return;
        }
        TweenCore& child = *e.tween;
        if (child.killed) return;
        if (child.target.IsGone()) {
            child.MarkKilled();
            return;
        }
        // For an entry from 1 to 3, a head at 5 gives 2, at 2 gives 1 and at 0.5 gives -0.5. The
        // negative case leaves a child that has not begun alone and puts a begun one back to 0.
        double local = std::min(to, e.end) - e.start;
        if (local < 0) {
            if (!child.began) return;
            local = 0;
        }
        if (child.began && local == child.position) return;
        child.Goto(local);
    };
    if (forward) {
        for (std::size_t i = 0; i < entries_.size() && !killed; ++i) visit(entries_[i]);
    } else {
        for (std::size_t i = entries_.size(); i-- > 0 && !killed;) visit(entries_[i]);
    }
}

void SequenceCore::MarkKilled() {
    killed = true;
    for (auto& e : entries_)
        if (e.tween) e.tween->MarkKilled();
}

int SequenceCore::KillTarget(const TweenTarget& match, bool jumpToEnd) {
    if (int own = TweenCore::KillTarget(match, jumpToEnd)) return own;
    // A complete but nested sequence is still searched, since its parent can move it back and play
    // it again.
    if (killed || (complete && !nested)) return 0;
    int count = 0;
    for (auto& e : entries_)
        if (e.tween) count += e.tween->KillTarget(match, jumpToEnd);
    return count;
}

}  // namespace Engine

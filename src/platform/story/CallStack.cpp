/*
 * Keeps the story's threads, of which the last is the current one: pushes, pops and variable
 * access work on its elements alone. Pop and PopThread refuse to take the last element or thread,
 * because CurrentElement and CurrentThread read the back of their vectors unchecked. A thread
 * given to SetCurrentThread must therefore hold at least one element as well.
 */
#include "platform/story/CallStack.h"

#include <algorithm>

#include "platform/story/StoryError.h"

namespace Story {

const InkValue* CallElement::Temporary(std::string_view name) const {
    for (const auto& [n, v] : temporaries) {
        if (n == name) return &v;
    }
    return nullptr;
}

CallStack::CallStack(const Container* root) : root_(root) { Reset(); }

void CallStack::Reset() {
    threads_.clear();
    threads_.emplace_back();
    CallElement root;
    root.type = PushPopType::Tunnel;
    root.pointer = Pointer::StartOf(root_);
    threads_[0].callstack.push_back(std::move(root));
}

void CallStack::SetCurrentThread(Thread t) {
    threads_.clear();
    threads_.push_back(std::move(t));
}

void CallStack::Push(PushPopType type, int evaluationStackHeight, int outputStreamLength) {
    if (Elements().size() >= kMaxDepth) throw RuntimeError("Call stack too deep: a runaway recursion or tunnel loop");
    CallElement e;
    e.type = type;
    // The new element starts at the caller's position; the caller's element keeps its own pointer,
    // which counts again after Pop.
    e.pointer = CurrentElement().pointer;
    e.evaluationStackHeightWhenPushed = evaluationStackHeight;
    e.functionStartInOutputStream = outputStreamLength;
    Elements().push_back(std::move(e));
}

void CallStack::Pop() {
    if (!CanPop()) throw RuntimeError("Mismatched push/pop in Callstack");
    Elements().pop_back();
}

void CallStack::PushThread() {
    if (threads_.size() >= kMaxThreads) throw RuntimeError("Too many threads: a runaway thread loop");
    threads_.push_back(ForkThread());
}

Thread CallStack::ForkThread() {
    Thread copy = CurrentThread();
    // Counted up before use: with the counter at 0 the first copy gets 1, while the thread made by
    // Reset has 0.
    copy.threadIndex = ++threadCounter_;
    return copy;
}

void CallStack::PopThread() {
    if (!CanPopThread()) throw RuntimeError("Can't pop thread");
    threads_.pop_back();
}

const Thread* CallStack::ThreadWithIndex(int index) const {
    auto it = std::find_if(threads_.begin(), threads_.end(), [&](const Thread& t) { return t.threadIndex == index; });
    return it == threads_.end() ? nullptr : &*it;
}

const InkValue* CallStack::TemporaryVariable(std::string_view name, int contextIndex) const {
    // Contexts count from 1: with three elements, -1 becomes 3 and reads index 2 of the vector.
    // Context 0, the global one, gives null.
    if (contextIndex == -1) contextIndex = CurrentElementIndex() + 1;
    if (contextIndex < 1 || contextIndex > static_cast<int>(Elements().size())) return nullptr;
    return Elements()[static_cast<std::size_t>(contextIndex - 1)].Temporary(name);
}

void CallStack::SetTemporaryVariable(const std::string& name, InkValue value, bool declareNew, int contextIndex) {
    if (contextIndex == -1) contextIndex = CurrentElementIndex() + 1;
    if (contextIndex < 1 || contextIndex > static_cast<int>(Elements().size())) {
        throw RuntimeError("Could not find temporary variable to set: " + name);
    }
    CallElement& e = Elements()[static_cast<std::size_t>(contextIndex - 1)];
    // An existing name is overwritten even with declareNew, so this never adds a name twice.
    for (auto& [n, v] : e.temporaries) {
        if (n == name) {
            v = std::move(value);
            return;
        }
    }
    if (!declareNew) throw RuntimeError("Could not find temporary variable to set: " + name);
    e.temporaries.emplace_back(name, std::move(value));
}

int CallStack::ContextForVariableNamed(std::string_view name) const {
    // Only the current element is searched, so a temporary held just by a caller yields 0.
    return CurrentElement().Temporary(name) ? CurrentElementIndex() + 1 : 0;
}

}  // namespace Story

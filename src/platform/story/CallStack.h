#pragma once
// Where each running strand of the story stands, and how it got there: a stack of threads, each a
// stack of elements (the flow itself, tunnels, function calls) with a position and temporary
// variables. Choices keep a copy of the thread that made them, so picking one resumes there.
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/story/InkValue.h"
#include "platform/story/StoryContent.h"

namespace Story {

struct CallElement {
    PushPopType type = PushPopType::Tunnel;
    Pointer pointer;
    bool inExpressionEvaluation = false;
    std::vector<std::pair<std::string, InkValue>> temporaries;  // in order of declaration
    int evaluationStackHeightWhenPushed = 0;
    int functionStartInOutputStream = 0;

    const InkValue* Temporary(std::string_view name) const;
};

struct Thread {
    std::vector<CallElement> callstack;
    int threadIndex = 0;
    Pointer previousPointer;
};

class CallStack {
public:
    // Deeper calls or more threads than these are a runaway story.
    static constexpr std::size_t kMaxDepth = 1024;
    static constexpr std::size_t kMaxThreads = 256;

    explicit CallStack(const Container* root);

    // Back to one thread standing at the start of the story.
    void Reset();

    std::vector<Thread>& Threads() { return threads_; }
    const std::vector<Thread>& Threads() const { return threads_; }
    int ThreadCounter() const { return threadCounter_; }
    void SetThreadCounter(int counter) { threadCounter_ = counter; }

    Thread& CurrentThread() { return threads_.back(); }
    const Thread& CurrentThread() const { return threads_.back(); }
    // Replaces every thread with t (choosing a choice resumes its thread).
    void SetCurrentThread(Thread t);
    std::vector<CallElement>& Elements() { return threads_.back().callstack; }
    const std::vector<CallElement>& Elements() const { return threads_.back().callstack; }
    CallElement& CurrentElement() { return Elements().back(); }
    const CallElement& CurrentElement() const { return Elements().back(); }
    int CurrentElementIndex() const { return static_cast<int>(Elements().size()) - 1; }

    bool CanPop() const { return Elements().size() > 1; }
    bool CanPop(PushPopType type) const { return CanPop() && CurrentElement().type == type; }
    void Push(PushPopType type, int evaluationStackHeight = 0, int outputStreamLength = 0);
    void Pop();

    void PushThread();
    Thread ForkThread();
    bool CanPopThread() const { return threads_.size() > 1 && !ElementIsEvaluateFromGame(); }
    void PopThread();
    bool ElementIsEvaluateFromGame() const { return CurrentElement().type == PushPopType::FunctionEvaluationFromGame; }
    const Thread* ThreadWithIndex(int index) const;

    // Temporary variables: contextIndex 1.. names an element of the current thread (1 = the
    // first), -1 the current element. Returns null when there is none.
    const InkValue* TemporaryVariable(std::string_view name, int contextIndex = -1) const;
    void SetTemporaryVariable(const std::string& name, InkValue value, bool declareNew, int contextIndex = -1);
    // The context of a variable seen from the current element: its own temporary, or 0 (global).
    int ContextForVariableNamed(std::string_view name) const;

private:
    std::vector<Thread> threads_;
    int threadCounter_ = 0;
    const Container* root_;
};

}  // namespace Story

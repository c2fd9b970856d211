#pragma once
// What the story has said since the last Continue: text pieces, glue, tag brackets and the string
// brackets of choice text being built. Glue pulls the next text onto the line by dropping the
// newlines before it; a function's leading and trailing whitespace is trimmed the same way; the
// line's text and tags are read off the stream with runs of inline whitespace cleaned to one space.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/story/InkValue.h"

namespace Story {

class CallStack;

struct OutputItem {
    enum class Kind : std::uint8_t { Text, Glue, BeginString, BeginTag, EndTag, Tag, Value };
    Kind kind = Kind::Text;
    std::string text;       // of Text and Tag
    Story::InkValue value;  // of Kind::Value (content that is neither text nor a command)

    static OutputItem MakeText(std::string t) { return {Kind::Text, std::move(t), {}}; }
    bool IsText() const { return kind == Kind::Text; }
    bool IsCommand() const { return kind == Kind::BeginString || kind == Kind::BeginTag || kind == Kind::EndTag; }
    bool IsNewline() const { return kind == Kind::Text && text == "\n"; }
    bool IsInlineWhitespace() const;  // text of only spaces and tabs (or none)
    bool IsNonWhitespace() const { return kind == Kind::Text && !IsNewline() && !IsInlineWhitespace(); }
};

class OutputStream {
public:
    // More than this many pieces in one Continue is a runaway story.
    static constexpr std::size_t kMaxItems = 100000;

    const std::vector<OutputItem>& Items() const { return items_; }
    std::size_t Size() const { return items_.size(); }
    void Reset(std::vector<OutputItem> items = {});

    // Adds content as the story speaks it. Text is split at its leading and trailing newlines
    // first; glue and the function being called decide what whitespace stays.
    void Push(OutputItem item, CallStack& stack);
    void PopBack(std::size_t count);
    // Removes trailing whitespace written by the function now returning.
    void TrimFunctionEnd(int functionStart);

    bool EndsInNewline() const;
    bool ContainsContent() const;
    bool InStringEvaluation() const;

    const std::string& Text() const;
    const std::vector<std::string>& Tags() const;

    // Runs of spaces and tabs inside a line become one space; at a line's start and end they go.
    static std::string CleanWhitespace(const std::string& s);

private:
    void PushIndividual(OutputItem item, CallStack& stack);
    void TrimNewlines();
    void RemoveExistingGlue();
    void Dirty() { textDirty_ = tagsDirty_ = true; }

    std::vector<OutputItem> items_;
    mutable std::string text_;
    mutable std::vector<std::string> tags_;
    mutable bool textDirty_ = true;
    mutable bool tagsDirty_ = true;
};

}  // namespace Story

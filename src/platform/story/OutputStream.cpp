/*
 * Collects what the story says and turns it into clean text and a list of tags. Push splits a text
 * at its outer newlines and gives the pieces one by one to PushIndividual, which looks back over
 * the stream and at the current call stack element to decide whether a newline stays and whether
 * older glue has done its work. Changes mark two caches dirty, and Text and Tags rebuild theirs on
 * the next read. The start positions kept in the call stack are indices into this same list, with
 * -1 for no trimming.
 */
#include "platform/story/OutputStream.h"

#include <algorithm>

#include "platform/story/CallStack.h"
#include "platform/story/StoryError.h"

namespace Story {

namespace {

bool IsInline(char c) { return c == ' ' || c == '\t'; }

// "  \n  text  \n " -> "  ", "\n", "text", "\n", " ": newlines at the ends of a text become
// pieces of their own, so glue and line ends can act on them.
std::vector<std::string> SplitHeadTailWhitespace(const std::string& s) {
    // Scans up to the first real character. Several newlines in a row come out as one, spaces
    // between them are lost, and spaces beside the text stay with it: "\n\n  a \n" gives "\n", "
    // a ", "\n".
    int headFirst = -1, headLast = -1;
    for (int i = 0; i < static_cast<int>(s.size()); ++i) {
        if (s[i] == '\n') {
            if (headFirst == -1) headFirst = i;
            headLast = i;
        } else if (!IsInline(s[i])) {
            break;
        }
    }
    int tailLast = -1, tailFirst = -1;
    for (int i = static_cast<int>(s.size()) - 1; i >= 0; --i) {
        if (s[i] == '\n') {
            if (tailLast == -1) tailLast = i;
            tailFirst = i;
        } else if (!IsInline(s[i])) {
            break;
        }
    }
    // No newline at either end, as in "a\nb": the empty result tells Push to keep the text whole.
    if (headFirst == -1 && tailLast == -1) return {};
    std::vector<std::string> parts;
    int innerStart = 0;
    int innerEnd = static_cast<int>(s.size());
    if (headFirst != -1) {
        if (headFirst > 0) parts.push_back(s.substr(0, static_cast<std::size_t>(headFirst)));
        parts.emplace_back("\n");
        innerStart = headLast + 1;
    }
    if (tailLast != -1) innerEnd = tailFirst;
    if (innerEnd > innerStart) {
        parts.push_back(
            s.substr(static_cast<std::size_t>(innerStart), static_cast<std::size_t>(innerEnd - innerStart)));
    }
    // In a text of only whitespace both scans find the same newlines; this test keeps them from
    // being written twice, so " \n \n " gives " ", "\n".
    if (tailLast != -1 && tailFirst > headLast) {
        parts.emplace_back("\n");
        if (tailLast < static_cast<int>(s.size()) - 1)
            parts.push_back(s.substr(static_cast<std::size_t>(tailLast + 1)));
    }
    return parts;
}

}  // namespace

bool OutputItem::IsInlineWhitespace() const {
    return kind == Kind::Text && std::all_of(text.begin(), text.end(), IsInline);
}

void OutputStream::Reset(std::vector<OutputItem> items) {
    items_ = std::move(items);
    Dirty();
}

void OutputStream::Push(OutputItem item, CallStack& stack) {
    if (item.IsText()) {
        std::vector<std::string> parts = SplitHeadTailWhitespace(item.text);
        if (!parts.empty()) {
            for (std::string& p : parts) PushIndividual(OutputItem::MakeText(std::move(p)), stack);
            Dirty();
            return;
        }
    }
    PushIndividual(std::move(item), stack);
    Dirty();
}

void OutputStream::PushIndividual(OutputItem item, CallStack& stack) {
    if (items_.size() >= kMaxItems) throw RuntimeError("The story wrote too much in one line");
    bool include = true;
    if (item.kind == OutputItem::Kind::Glue) {
        // Glue takes back newlines already written, then stays in the stream to swallow later ones
        // until real text arrives.
        TrimNewlines();
    } else if (item.IsText()) {
        // Whitespace right after glue, or at the start of a function's output, is held back until
        // real text shows whether the line goes on.
        int functionTrim = -1;
        const CallElement& current = stack.CurrentElement();
        if (current.type == PushPopType::Function) functionTrim = current.functionStartInOutputStream;
        int glueTrim = -1;
        for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i) {
            const OutputItem& o = items_[static_cast<std::size_t>(i)];
            if (o.kind == OutputItem::Kind::Glue) {
                glueTrim = i;
                break;
            }
            if (o.kind == OutputItem::Kind::BeginString) {
                // The string was opened inside the function, so the function's start does not trim
                // text within it. The search ends here too, which keeps glue from before the
                // string out of it.
                if (i >= functionTrim) functionTrim = -1;
                break;
            }
        }
        int trim = -1;
        if (glueTrim != -1 && functionTrim != -1)
            trim = std::min(functionTrim, glueTrim);
        else if (glueTrim != -1)
            trim = glueTrim;
        else
            trim = functionTrim;

        // Only whether one of the two is active counts from here. Newlines are dropped, spaces and
        // tabs go through, and real text ends the trimming.
        if (trim != -1) {
            if (item.IsNewline()) {
                include = false;
            } else if (item.IsNonWhitespace()) {
                // Glue left behind would swallow the newline after this text.
                if (glueTrim > -1) RemoveExistingGlue();
                if (functionTrim > -1) {
                    auto& elements = stack.Elements();
                    // The calling functions have now written text too, so their starts are cleared
                    // as well, up to the first element that is not a function.
                    for (auto it = elements.rbegin(); it != elements.rend() && it->type == PushPopType::Function;
                         ++it) {
                        it->functionStartInOutputStream = -1;
                    }
                }
            }
        } else if (item.IsNewline()) {
            // Prevents empty lines: a newline is dropped before any text and after another
            // newline.
            if (EndsInNewline() || !ContainsContent()) include = false;
        }
    }
    if (include) {
        items_.push_back(std::move(item));
        Dirty();
    }
}

void OutputStream::PopBack(std::size_t count) {
    items_.resize(items_.size() - std::min(count, items_.size()));
    Dirty();
}

// Walks back to the last real text or bracket, noting the earliest newline, and removes the texts
// from there on. Spaces before that newline stay: "a", " ", "\n", " " becomes "a", " ".
void OutputStream::TrimNewlines() {
    int removeFrom = -1;
    for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i) {
        const OutputItem& o = items_[static_cast<std::size_t>(i)];
        if (o.IsCommand() || o.IsNonWhitespace()) break;
        if (o.IsNewline()) removeFrom = i;
    }
    if (removeFrom >= 0) {
        auto first = items_.begin() + removeFrom;
        items_.erase(std::remove_if(first, items_.end(), [](const OutputItem& o) { return o.IsText(); }), items_.end());
    }
    Dirty();
}

void OutputStream::RemoveExistingGlue() {
    for (int i = static_cast<int>(items_.size()) - 1; i >= 0; --i) {
        const OutputItem& o = items_[static_cast<std::size_t>(i)];
        if (o.kind == OutputItem::Kind::Glue) {
            // Going backwards, an erase shifts only items already looked at.
            items_.erase(items_.begin() + i);
        } else if (o.IsCommand()) {
            break;
        }
    }
    Dirty();
}

void OutputStream::TrimFunctionEnd(int functionStart) {
    // A start of -1 can mean that real text has cleared it; the walk may then cover the whole
    // stream, since it stops at real text anyway.
    if (functionStart == -1) functionStart = 0;
    for (int i = static_cast<int>(items_.size()) - 1; i >= functionStart; --i) {
        const OutputItem& o = items_[static_cast<std::size_t>(i)];
        if (!o.IsText()) continue;
        if (o.IsNewline() || o.IsInlineWhitespace()) {
            items_.erase(items_.begin() + i);
            Dirty();
        } else {
            break;
        }
    }
}

// Spaces after the newline do not hide it; real text or a bracket does.
bool OutputStream::EndsInNewline() const {
    for (auto it = items_.rbegin(); it != items_.rend(); ++it) {
        if (it->IsCommand()) break;
        if (it->IsText()) {
            if (it->IsNewline()) return true;
            if (it->IsNonWhitespace()) break;
        }
    }
    return false;
}

bool OutputStream::ContainsContent() const {
    return std::any_of(items_.begin(), items_.end(), [](const OutputItem& o) { return o.IsText(); });
}

// Stays true as long as a BeginString is in the stream, so whoever finishes the string has to take
// it out.
bool OutputStream::InStringEvaluation() const {
    return std::any_of(items_.begin(), items_.end(),
                       [](const OutputItem& o) { return o.kind == OutputItem::Kind::BeginString; });
}

const std::string& OutputStream::Text() const {
    if (textDirty_) {
        std::string s;
        bool inTag = false;
        for (const OutputItem& o : items_) {
            if (!inTag && o.IsText())
                s += o.text;
            else if (o.kind == OutputItem::Kind::BeginTag)
                inTag = true;
            else if (o.kind == OutputItem::Kind::EndTag)
                inTag = false;
        }
        // Cleaned after joining, since a run of spaces can span several pieces.
        text_ = CleanWhitespace(s);
        textDirty_ = false;
    }
    return text_;
}

const std::vector<std::string>& OutputStream::Tags() const {
    if (tagsDirty_) {
        tags_.clear();
        bool inTag = false;
        std::string s;
        auto flush = [&] {
            if (!s.empty()) tags_.push_back(CleanWhitespace(s));
            s.clear();
        };
        for (const OutputItem& o : items_) {
            if (o.kind == OutputItem::Kind::BeginTag) {
                // A new bracket ends a tag that is still open; the flush after the loop does the
                // same at the end of the stream.
                if (inTag) flush();
                inTag = true;
            } else if (o.kind == OutputItem::Kind::EndTag) {
                flush();
                inTag = false;
            } else if (inTag) {
                if (o.IsText()) s += o.text;
            } else if (o.kind == OutputItem::Kind::Tag && !o.text.empty()) {
                tags_.push_back(o.text);
            }
        }
        flush();
        tagsDirty_ = false;
    }
    return tags_;
}

// A run of spaces is written, as one space, only once a visible character follows it on the same
// line: "  a \t b  \n  c " becomes "a b\nc".
std::string OutputStream::CleanWhitespace(const std::string& str) {
    std::string out;
    out.reserve(str.size());
    int whitespaceStart = -1;
    int lineStart = 0;
    for (int i = 0; i < static_cast<int>(str.size()); ++i) {
        char c = str[static_cast<std::size_t>(i)];
        bool inlineSpace = IsInline(c);
        if (inlineSpace && whitespaceStart == -1) whitespaceStart = i;
        if (!inlineSpace) {
            if (c != '\n' && whitespaceStart > 0 && whitespaceStart != lineStart) out += ' ';
            whitespaceStart = -1;
        }
        if (c == '\n') lineStart = i + 1;
        if (!inlineSpace) out += c;
    }
    return out;
}

}  // namespace Story

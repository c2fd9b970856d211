/*
 * Turns a condition's text into a bool in two passes. Parser first builds a tree of Node from the
 * whole text, so a syntax error or an unknown query name is thrown before any query runs.
 * Evaluation then walks that tree, calls the queries and checks the kinds of the values it meets.
 * Both hold only a view of the text and a reference to the evaluator's query map, so neither may
 * outlive the Evaluate call that creates them. Nothing is kept between calls: the same condition
 * is parsed again each time.
 */
#include "platform/story/ConditionEvaluator.h"

#include <cctype>
#include <charconv>
#include <memory>
#include <vector>

namespace Story {

namespace {

enum class Op { Literal, Query, Not, And, Or, Equal, NotEqual, Less, LessOrEqual, Greater, GreaterOrEqual };

// Literal and Query nodes are leaves. Not uses only left and leaves right null; the remaining
// operators need both children, and Eval dereferences them without checking.
struct Node {
    Op op = Op::Literal;
    ConditionValue value;              // a literal
    std::string name;                  // a query
    std::vector<ConditionValue> args;  // a query's arguments
    std::unique_ptr<Node> left, right;
};

const char* KindName(const ConditionValue& v) {
    return std::holds_alternative<bool>(v) ? "a bool" : std::holds_alternative<double>(v) ? "a number" : "a string";
}

// Recursive descent with one method per precedence level, loosest first: ParseOr, ParseAnd,
// ParseNot, ParseComparison, ParseOperand. Each leaves pos_ just behind what it consumed, and pos_
// never passes the end of text_, which keeps the substr calls in range.
class Parser {
public:
    Parser(std::string_view text, const std::map<std::string, ConditionEvaluator::Query, std::less<>>& queries)
        : text_(text), queries_(queries) {}

    std::unique_ptr<Node> ParseAll() {
        auto node = ParseOr(0);
        SkipSpace();
        // A comparison takes just one operator, so "1 < 2 < 3" parses "1 < 2" and then fails here
        // on the second '<'.
        if (pos_ < text_.size()) Fail("unexpected '" + std::string(1, text_[pos_]) + "'");
        return node;
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw ConditionError("Condition '" + std::string(text_) + "': " + what + " at position " +
                             std::to_string(pos_));
    }

private:
    void SkipSpace() {
        while (pos_ < text_.size() && (text_[pos_] == ' ' || text_[pos_] == '\t')) ++pos_;
    }

    // Skips blanks even when the token doesn't match, but consumes the token only on a match, so
    // callers can try one token after another.
    bool Accept(std::string_view token) {
        SkipSpace();
        if (text_.substr(pos_, token.size()) != token) return false;
        pos_ += token.size();
        return true;
    }

    static std::unique_ptr<Node> Join(Op op, std::unique_ptr<Node> l, std::unique_ptr<Node> r) {
        auto n = std::make_unique<Node>();
        n->op = op;
        n->left = std::move(l);
        n->right = std::move(r);
        return n;
    }

    std::unique_ptr<Node> ParseOr(int depth) {
        // Parentheses and "!" both raise depth, which bounds the parser's recursion. With
        // kMaxDepth at 32, 32 nested parentheses pass and the 33rd fails here. Chains such as "a
        // && b && c" loop at one depth instead.
        if (depth > ConditionEvaluator::kMaxDepth) Fail("nested too deeply");
        auto node = ParseAnd(depth);
        while (Accept("||")) node = Join(Op::Or, std::move(node), ParseAnd(depth));
        return node;
    }

    std::unique_ptr<Node> ParseAnd(int depth) {
        auto node = ParseNot(depth);
        while (Accept("&&")) node = Join(Op::And, std::move(node), ParseNot(depth));
        return node;
    }

    std::unique_ptr<Node> ParseNot(int depth) {
        SkipSpace();
        // "!=" is ruled out first, or its '!' would be taken as a negation. Since the operand of
        // "!" is parsed by ParseNot again, it covers a whole comparison: "!A() == true" means
        // !(A() == true).
        if (text_.substr(pos_, 2) != "!=" && Accept("!")) {
            if (depth > ConditionEvaluator::kMaxDepth) Fail("nested too deeply");
            return Join(Op::Not, ParseNot(depth + 1), nullptr);
        }
        return ParseComparison(depth);
    }

    std::unique_ptr<Node> ParseComparison(int depth) {
        auto node = ParseOperand(depth);
        static constexpr std::pair<std::string_view, Op> kComparisons[] = {
            {"==", Op::Equal},          {"!=", Op::NotEqual}, {"<=", Op::LessOrEqual},
            {">=", Op::GreaterOrEqual}, {"<", Op::Less},      {">", Op::Greater}};
        // The two-character tokens must be tried before "<" and ">"; otherwise "<=" would match as
        // "<" and leave a stray '='.
        for (auto [token, op] : kComparisons) {
            if (Accept(token)) return Join(op, std::move(node), ParseOperand(depth));
        }
        return node;
    }

    std::unique_ptr<Node> ParseOperand(int depth) {
        SkipSpace();
        if (Accept("(")) {
            auto node = ParseOr(depth + 1);
            if (!Accept(")")) Fail("expected ')'");
            return node;
        }
        if (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) {
            std::string name = ParseName();
            if (name == "true" || name == "false") {
                auto n = std::make_unique<Node>();
                n->value = name == "true";
                return n;
            }
            return ParseQuery(std::move(name));
        }
        auto n = std::make_unique<Node>();
        n->value = ParseLiteral();
        return n;
    }

    std::string ParseName() {
        std::string name;
        while (true) {
            std::size_t start = pos_;
            while (pos_ < text_.size() && (std::isalnum(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '_'))
                ++pos_;
            // Checked for every part between dots, so "Task.", "Task..Count" and "Task.2" all
            // fail. Blanks aren't skipped within a name.
            if (pos_ == start || !std::isalpha(static_cast<unsigned char>(text_[start]))) Fail("expected a name");
            name += text_.substr(start, pos_ - start);
            if (pos_ < text_.size() && text_[pos_] == '.') {
                name += '.';
                ++pos_;
                continue;
            }
            return name;
        }
    }

    std::unique_ptr<Node> ParseQuery(std::string name) {
        // Checking here means a misspelled query is reported even where && or || would have
        // skipped it, and lets Eval use the result of find without a test.
        if (!queries_.count(name)) Fail("unknown name '" + name + "'");
        if (!Accept("(")) Fail("expected '(' after " + name);
        auto n = std::make_unique<Node>();
        n->op = Op::Query;
        n->name = std::move(name);
        if (!Accept(")")) {
            do {
                SkipSpace();
                if (pos_ < text_.size() && std::isalpha(static_cast<unsigned char>(text_[pos_]))) {
                    std::string word = ParseName();
                    if (word != "true" && word != "false") Fail("arguments must be literals, not '" + word + "'");
                    n->args.emplace_back(word == "true");
                } else {
                    n->args.push_back(ParseLiteral());
                }
            } while (Accept(","));
            if (!Accept(")")) Fail("expected ')' closing " + n->name);
        }
        return n;
    }

    ConditionValue ParseLiteral() {
        SkipSpace();
        if (pos_ >= text_.size()) Fail("expected a value");
        if (text_[pos_] == '"') {
            std::string s;
            for (++pos_; pos_ < text_.size() && text_[pos_] != '"'; ++pos_) {
                // A backslash takes the next character as it stands: \" gives a quote, and \n
                // gives the letter n, not a line break.
                if (text_[pos_] == '\\' && pos_ + 1 < text_.size()) ++pos_;
                s += text_[pos_];
            }
            if (pos_ >= text_.size()) Fail("unterminated string");
            ++pos_;
            return s;
        }
        std::size_t start = pos_;
        if (text_[pos_] == '-') ++pos_;
        while (pos_ < text_.size() && (std::isdigit(static_cast<unsigned char>(text_[pos_])) || text_[pos_] == '.'))
            ++pos_;
        double n = 0;
        auto res = std::from_chars(text_.data() + start, text_.data() + pos_, n);
        // The scan above takes any run of digits and dots, so from_chars must have used all of it:
        // for "1.2.3" it stops after "1.2" and the literal is refused. pos_ goes back so that the
        // error points at the start of the value.
        if (pos_ == start || res.ec != std::errc() || res.ptr != text_.data() + pos_) {
            pos_ = start;
            Fail("expected a value");
        }
        return n;
    }

    std::string_view text_;
    const std::map<std::string, ConditionEvaluator::Query, std::less<>>& queries_;
    std::size_t pos_ = 0;
};

class Evaluation {
public:
    Evaluation(std::string_view text, const std::map<std::string, ConditionEvaluator::Query, std::less<>>& queries)
        : text_(text), queries_(queries) {}

    ConditionValue Eval(const Node& n) const {
        switch (n.op) {
            case Op::Literal: return n.value;
            case Op::Query: return queries_.find(n.name)->second(n.args);
            case Op::Not: return !Bool(Eval(*n.left), "!");
            // The right side is evaluated only if the left doesn't settle the result, so its
            // queries may not run and its kind may go unchecked: "false && 3" is false, while
            // "true && 3" throws.
            case Op::And: return Bool(Eval(*n.left), "&&") && Bool(Eval(*n.right), "&&");
            case Op::Or: return Bool(Eval(*n.left), "||") || Bool(Eval(*n.right), "||");
            default: return Compare(n.op, Eval(*n.left), Eval(*n.right));
        }
    }

    bool Bool(const ConditionValue& v, const char* where) const {
        if (!std::holds_alternative<bool>(v)) Fail(std::string(where) + " needs a bool, not " + KindName(v));
        return std::get<bool>(v);
    }

private:
    bool Compare(Op op, const ConditionValue& a, const ConditionValue& b) const {
        // There is no conversion between kinds: 1 == true throws instead of giving false. Past
        // this test, b is known to hold a double whenever a does.
        if (a.index() != b.index()) Fail(std::string("can't compare ") + KindName(a) + " with " + KindName(b));
        if (op == Op::Equal) return a == b;
        if (op == Op::NotEqual) return a != b;
        if (!std::holds_alternative<double>(a)) Fail(std::string("can't order ") + KindName(a));
        double x = std::get<double>(a), y = std::get<double>(b);
        switch (op) {
            case Op::Less: return x < y;
            case Op::LessOrEqual: return x <= y;
            case Op::Greater: return x > y;
            default: return x >= y;
        }
    }

    [[noreturn]] void Fail(const std::string& what) const {
        throw ConditionError("Condition '" + std::string(text_) + "': " + what);
    }

    std::string_view text_;
    const std::map<std::string, ConditionEvaluator::Query, std::less<>>& queries_;
};

}  // namespace

// Adding a name a second time replaces the earlier query.
void ConditionEvaluator::AddQuery(const std::string& name, Query query) { queries_[name] = std::move(query); }

bool ConditionEvaluator::Evaluate(std::string_view condition) const {
    // The length limit also bounds the tree: a long && or || chain grows one level to the left per
    // operator, and Eval recurses down it.
    if (condition.size() > kMaxLength)
        throw ConditionError("Condition longer than " + std::to_string(kMaxLength) + " characters");
    Parser parser(condition, queries_);
    std::unique_ptr<Node> root = parser.ParseAll();
    Evaluation eval(condition, queries_);
    return eval.Bool(eval.Eval(*root), "the condition");
}

}  // namespace Story

/*
 * Splits links into their parts, decodes percent escapes and masks links for logging. The three
 * public functions are independent: Parse stores the parts undecoded, so a caller wanting plain
 * values applies PercentDecode itself, and MaskedLink works on raw text, including text that Parse
 * would refuse.
 */
#include "accounts/Uri.h"

#include <algorithm>
#include <cctype>

namespace Pebblefen::Accounts {

namespace {

bool IsSchemeChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.'; }

// The -1 lets PercentDecode tell a non-digit from the valid digit 0.
int HexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// "a=1&b=2" -> "a=***&b=***"; pieces without a value stay as they are.
std::string MaskPairs(std::string_view pairs) {
    std::string out;
    std::size_t start = 0;
    // The <= gives a trailing "&" one last empty piece: "a=1&" becomes "a=***&". Each piece is
    // split at its first "=", so "a=b=c" becomes "a=***".
    while (start <= pairs.size()) {
        const std::size_t end = std::min(pairs.find('&', start), pairs.size());
        const std::string_view piece = pairs.substr(start, end - start);
        const auto eq = piece.find('=');
        if (eq == std::string_view::npos || eq + 1 == piece.size())
            out += piece;
        else
            out.append(piece.substr(0, eq + 1)).append("***");
        if (end == pairs.size()) break;
        out += '&';
        start = end + 1;
    }
    return out;
}

}  // namespace

std::optional<Uri> Uri::Parse(std::string_view text) {
    // The casts matter: passing a negative char to the cctype functions is undefined behaviour.
    for (char c : text)
        if (std::isspace(static_cast<unsigned char>(c)) || std::iscntrl(static_cast<unsigned char>(c)))
            return std::nullopt;
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0 || !std::isalpha(static_cast<unsigned char>(text[0])))
        return std::nullopt;
    for (std::size_t i = 0; i < colon; ++i)
        if (!IsSchemeChar(text[i])) return std::nullopt;

    Uri uri;
    uri.Text = std::string(text);
    uri.Scheme = std::string(text.substr(0, colon));
    std::string_view rest = text.substr(colon + 1);
    if (const auto hash = rest.find('#'); hash != std::string_view::npos) {
        uri.Fragment = std::string(rest.substr(hash));
        rest = rest.substr(0, hash);
    }
    if (const auto q = rest.find('?'); q != std::string_view::npos) {
        uri.Query = std::string(rest.substr(q));
        rest = rest.substr(0, q);
    }
    if (rest.starts_with("//")) {
        rest = rest.substr(2);
        const auto slash = rest.find('/');
        std::string_view authority = rest.substr(0, slash);
        // User information goes before the port, since it may hold a ":" too: "u:p@h:80" shrinks
        // to "h:80", then to "h". Neither part is kept in a field of its own, only in Text.
        if (const auto at = authority.rfind('@'); at != std::string_view::npos) authority = authority.substr(at + 1);
        if (const auto port = authority.rfind(':'); port != std::string_view::npos)
            authority = authority.substr(0, port);
        uri.Host = std::string(authority);
        rest = slash == std::string_view::npos ? std::string_view{} : rest.substr(slash);
    }
    uri.Path = std::string(rest);
    return uri;
}

// Decodes in a single pass, so "%2520" gives "%20" and not a space. A "+" stays a "+". In "%4g"
// only the "%" is copied by this step; the next characters are then read as ordinary text.
std::string PercentDecode(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size()) {
            const int hi = HexValue(text[i + 1]);
            const int lo = HexValue(text[i + 2]);
            if (hi >= 0 && lo >= 0) {
                out += static_cast<char>(hi * 16 + lo);
                i += 2;
                continue;
            }
        }
        out += text[i];
    }
    return out;
}

std::string MaskedLink(std::string_view text) {
    const auto hash = text.find('#');
    const std::string_view beforeFragment = text.substr(0, hash);
    const auto q = beforeFragment.find('?');
    std::string out(beforeFragment.substr(0, q));
    if (q != std::string_view::npos) out.append("?").append(MaskPairs(beforeFragment.substr(q + 1)));
    if (hash != std::string_view::npos) out.append("#").append(MaskPairs(text.substr(hash + 1)));
    return out;
}

}  // namespace Pebblefen::Accounts

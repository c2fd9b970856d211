#pragma once
// A link as the account flows read it: "brisquel://email-signin?oobCode=ab%20c#top" gives the
// scheme "brisquel", the host "email-signin", the query "?oobCode=ab%20c" (with its "?") and
// the fragment "#top". Parse refuses a text that is not an absolute link (no scheme of letters,
// digits, "+", "-" and "." starting with a letter, followed by ":"), or one holding white
// space or control characters.
#include <optional>
#include <string>
#include <string_view>

namespace Pebblefen::Accounts {

struct Uri {
    std::string Text;  // the link as received
    std::string Scheme;
    std::string Host;
    std::string Path;
    std::string Query;  // "" or "?..."
    std::string Fragment;

    static std::optional<Uri> Parse(std::string_view text);
};

// "%20" and the other escapes read back as their bytes; a "%" without two hex digits stays.
std::string PercentDecode(std::string_view text);

// The link as a log may show it: every query and fragment value replaced by "***", so a
// sign-in code or a reward token never reaches the log ("x://h?oobCode=***&mode=***").
std::string MaskedLink(std::string_view text);

}  // namespace Pebblefen::Accounts

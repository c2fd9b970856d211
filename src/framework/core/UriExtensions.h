#pragma once
// Reading the query of a link: "brisquel://survey?token=ab12&source=mail" gives
// {token: ab12, source: mail}.
#include <map>
#include <string>
#include <string_view>

namespace Pebblefen::Framework::Core {

class UriExtensions {
public:
    // Every "name=value" of the address's path and query (the part after the host, without any
    // fragment) that follows a "?", "&" or "|", in order. Names are letters, digits, "_" and
    // "."; a value runs up to the next "?", "&", "|", "^" or the end and is not URL-decoded.
    // A parameter without "=" or with an empty value is skipped. A name that occurs twice
    // throws std::invalid_argument.
    static std::map<std::string, std::string> ParseQueryString(std::string_view uri);
};

}  // namespace Pebblefen::Framework::Core

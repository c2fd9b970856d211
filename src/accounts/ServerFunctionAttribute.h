#pragma once
// Marks a reply record with the callable it belongs to, so that ServerFunctions::Call<T>(payload)
// can find the name:
//
//   struct RegisterToken {
//       static constexpr ServerFunctionAttribute ServerFunction{"registerToken"};
//   };
// A record without the mark can't be used that way: the call does not compile.
#include <concepts>

namespace Pebblefen::Accounts {

struct ServerFunctionAttribute {
    const char* FunctionName;
};

template <class T>
concept HasServerFunction = requires {
    { T::ServerFunction.FunctionName } -> std::convertible_to<const char*>;
};

}  // namespace Pebblefen::Accounts

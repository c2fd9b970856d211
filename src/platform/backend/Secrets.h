#pragma once
// Random tokens and one-way hashes for the backend's sessions and passwords. Randomness comes
// from the operating system's generator through OpenSSL; a failure to get it throws rather than
// falling back to anything predictable.
#include <cstddef>
#include <string>
#include <string_view>

namespace Backend::Secrets {

// `bytes` random bytes as lower-case hexadecimal text (twice as many characters).
std::string RandomToken(std::size_t bytes = 32);
// A random account id of `length` letters and digits.
std::string RandomId(std::size_t length = 28);
// SHA-256 of `text` as lower-case hexadecimal: what the server keeps instead of a token.
std::string Sha256Hex(std::string_view text);
// PBKDF2-HMAC-SHA256 of a password with a hexadecimal salt, as hexadecimal.
std::string HashPassword(std::string_view password, std::string_view saltHex);
// Compares two secrets in time that does not depend on where they differ.
bool SameSecret(std::string_view a, std::string_view b);

}  // namespace Backend::Secrets

#pragma once
// Failures of the save layer. Each is a std::runtime_error whose text names the file or record.
#include <stdexcept>
#include <string>

namespace Pebblefen::Framework::Data {

// Bytes that are not a whole record of the expected type: a torn or foreign file, a field of
// the wrong kind, a number out of range.
class SaveFormatError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// An encoding number this build cannot read or write: "Unsupported json version 2".
class UnsupportedEncodingError : public std::runtime_error {
public:
    explicit UnsupportedEncodingError(int encoding)
        : std::runtime_error("Unsupported json version " + std::to_string(encoding)), encoding_(encoding) {}
    int Encoding() const { return encoding_; }

private:
    int encoding_;
};

// A record write that stopped before the new content was in place; the previous files stay.
class SaveWriteError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

}  // namespace Pebblefen::Framework::Data

#pragma once
// The interface of every saved record.
//
// A record is a plain class with a parameterless constructor that sets its defaults; it holds
// no services. Its stored form is one tree (see SaveEncoding.h):
//
//   {"$type": "Pebblefen.Data.PlayerState", "LastSaveTime": 1800000000000, "Version": 2,
//    ...every other field, written by WriteFields...}
//
// The file layer writes and reads "$type", "LastSaveTime" and "Version" itself; WriteFields and
// ReadFields carry every other field of the record, public or not, and of the objects it holds.
// A member declared by a base or interface type writes the full type name of its object beside
// it, so that ReadFields can build the right class again. ReadFields starts from a record with
// its defaults, so a field missing from an older file keeps its default (SaveJson.h has the
// helpers).
#include <chrono>

#include <nlohmann/json_fwd.hpp>

namespace Pebblefen::Framework::Data {

// Save times are whole milliseconds of universal time. SaveTime::min() is "never" (the
// default of every date-time field of a record).
using SaveTime = std::chrono::sys_time<std::chrono::milliseconds>;

class ISaveData {
public:
    virtual ~ISaveData() = default;

    // When the last write of this record began (set by its save manager just before encoding,
    // so a file carries the time of its own write).
    virtual SaveTime LastSaveTime() const = 0;
    virtual void SetLastSaveTime(SaveTime time) = 0;
    // The highest data fix applied to the record; 0 for a new record.
    virtual int Version() const = 0;
    virtual void SetVersion(int version) = 0;

    virtual void WriteFields(nlohmann::json& out) const = 0;
    virtual void ReadFields(const nlohmann::json& in) = 0;
};

}  // namespace Pebblefen::Framework::Data

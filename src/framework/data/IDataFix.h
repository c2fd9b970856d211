#pragma once
// A one-time migration of one record type: the save manager runs, right after loading, every
// fix whose Version is above the record's Version, in ascending order (equal versions in
// binding order), then stores the highest version and writes the record at once.
namespace Pebblefen::Framework::Data {

template <class T>
class IDataFix {
public:
    virtual ~IDataFix() = default;
    // The fix's version within its record type.
    virtual int Version() const = 0;
    // Changes the record in place (it may assign a whole new record to it). An exception
    // leaves the save manager's constructor: the manager is not created.
    virtual void Apply(T& data) = 0;
};

}  // namespace Pebblefen::Framework::Data

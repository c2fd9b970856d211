#pragma once
// What the file layer needs to know of a record type: its names and how to make a record with
// its defaults. A record's files are named after its full type name, so renaming or moving a
// record type changes its file name.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "data/framework/ISaveData.h"

namespace Tesk::Core::Save {

struct RecordType {
    std::string fullName;   // namespaces and type name joined by ".": "Pebblefen.Data.PlayerState"
    std::string shortName;  // "PlayerState"
    std::function<std::unique_ptr<ISaveData>()> create;
};

// The full name of a record type. Throws std::logic_error for a type whose name can't name a
// file (a template, a type in an anonymous namespace or inside a function).
std::string SaveTypeName(std::type_index type);
std::string ShortSaveTypeName(const std::string& fullName);

template <class T>
const RecordType& RecordTypeOf() {
    static const RecordType type = [] {
        RecordType t;
        t.fullName = SaveTypeName(std::type_index(typeid(T)));
        t.shortName = ShortSaveTypeName(t.fullName);
        t.create = [] { return std::unique_ptr<ISaveData>(std::make_unique<T>()); };
        return t;
    }();
    return type;
}

}  // namespace Tesk::Core::Save

#pragma once
// What the file layer needs to know of a record type: its names and how to make a record with
// its defaults. A record's files are named after its full type name, so renaming or moving a
// record type changes its file name.
#include <functional>
#include <memory>
#include <string>
#include <typeindex>
#include <typeinfo>

#include "framework/data/ISaveData.h"

namespace Pebblefen::Framework::Data {

struct RecordType {
    std::string fullName;   // namespaces and type name joined by ".": "Pebblefen.Data.PlayerState"
    std::string shortName;  // "PlayerState"
    std::function<std::unique_ptr<ISaveData>()> create;
};

// The full name of a record type: the name registered for it (RegisterSaveTypeName), else its
// C++ name with "::" written ".". Throws std::logic_error for an unregistered type whose name
// can't name a file (a template, a type in an anonymous namespace or inside a function).
std::string SaveTypeName(std::type_index type);

// Fixes the full name under which a record type is saved, so that the name of its files does not
// depend on where the type sits in the code. Meant for start-up, before any record is loaded.
// Throws std::logic_error when the type already has another name or another type has this name.
void RegisterSaveTypeName(std::type_index type, std::string fullName);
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

}  // namespace Pebblefen::Framework::Data

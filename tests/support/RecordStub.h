#pragma once
// A record held in memory for views and services under test: counts the saves asked for.
#include <functional>

#include "framework/data/ISaveManager.h"

namespace TestSupport {

template <class T>
class RecordStub final : public Pebblefen::Framework::Data::ISaveManager<T> {
public:
    using ListenerId = typename Pebblefen::Framework::Data::ISaveManager<T>::ListenerId;
    void RequestSave() override { ++requests; }
    void RequestSave(int) override { ++requests; }
    ListenerId AddOnDataChanged(std::function<void(T&)>) override { return 1; }
    void RemoveOnDataChanged(ListenerId) override {}
    T& Data() override { return record; }
    int SaveSlot() const override { return 0; }
    void ForceSave() override {
        ++forced;
        saved = record;
    }

    T record;
    // The record as it was last forced to the file.
    T saved;
    int requests = 0;
    int forced = 0;
};

}  // namespace TestSupport

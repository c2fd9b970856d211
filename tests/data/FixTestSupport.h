#pragma once
// Pieces the data-fix tests share: a save manager that only holds a record, and the log lines
// written while a test runs.
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "framework/data/ISaveManager.h"

namespace FixTest {

// Hands out `record`, as a loaded manager does; with `unreadable` set, Data() throws like a
// manager whose record could not be read. Counts the forced saves.
template <class T>
class RecordHolder final : public Pebblefen::Framework::Data::ISaveManager<T> {
public:
    using typename Pebblefen::Framework::Data::ISaveManager<T>::ListenerId;

    void RequestSave() override {}
    void RequestSave(int) override {}
    ListenerId AddOnDataChanged(std::function<void(T&)>) override { return 1; }
    void RemoveOnDataChanged(ListenerId) override {}
    T& Data() override {
        if (unreadable) throw std::logic_error("the record was unreadable");
        return record;
    }
    int SaveSlot() const override { return 0; }
    void ForceSave() override { ++forced; }

    T record;
    bool unreadable = false;
    int forced = 0;
};

template <class T>
std::shared_ptr<RecordHolder<T>> Holding(T record = {}) {
    auto holder = std::make_shared<RecordHolder<T>>();
    holder->record = std::move(record);
    return holder;
}

}  // namespace FixTest

#pragma once
// The lists that declarative item layouts show: an ordered list that tells its listener what
// changed. Entries are handed to item views type-erased (std::any holding a T).
//
//   auto rows = std::make_shared<ObservableList<std::shared_ptr<RewardRow>>>();
//   layout.SetItems(rows);
//   rows->Add(row);                 // Add: the layout rebuilds its items
//   row->amount = 5; rows->Modified(2);   // Modify: only item 2 reads its entry again
//
// An entry type with `std::string GetTemplateId() const` (on the record, or on what a pointer
// entry points to) picks its item template by id.
#include <algorithm>
#include <any>
#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "platform/ui/UiEvent.h"

namespace Pebblefen::Framework::Ui {

struct ListChange {
    enum class Action { Add, Remove, Replace, Move, Modify, Reset };
    Action action = Action::Reset;
    // The first and last index concerned (inclusive).
    int startIndex = 0;
    int endIndex = 0;
};

class IObservableList {
public:
    virtual ~IObservableList() = default;
    virtual int Count() const = 0;
    // Empty when the index is outside the list.
    virtual std::any At(int index) const = 0;
    // Whether the entry is absent (a null pointer entry).
    virtual bool IsEmptyAt(int index) const = 0;
    // The entry's template id, when its type has GetTemplateId.
    virtual std::optional<std::string> TemplateIdAt(int index) const = 0;

    Engine::UiEvent<const ListChange&> Changed;
};

template <class T>
class ObservableList final : public IObservableList {
public:
    ObservableList() = default;
    explicit ObservableList(std::vector<T> items) : items_(std::move(items)) {}

    int Count() const override { return static_cast<int>(items_.size()); }
    std::any At(int index) const override { return InRange(index) ? std::any(items_[index]) : std::any(); }
    bool IsEmptyAt(int index) const override {
        if (!InRange(index)) return true;
        if constexpr (requires(const T& t) { t == nullptr; })
            return items_[index] == nullptr;
        else
            return false;
    }
    std::optional<std::string> TemplateIdAt(int index) const override {
        if (IsEmptyAt(index)) return std::nullopt;
        const T& item = items_[index];
        if constexpr (requires { std::string(item->GetTemplateId()); })
            return std::string(item->GetTemplateId());
        else if constexpr (requires { std::string(item.GetTemplateId()); })
            return std::string(item.GetTemplateId());
        else
            return std::nullopt;
    }

    const std::vector<T>& Items() const { return items_; }
    const T& operator[](int index) const { return items_.at(index); }

    void Add(T item) {
        items_.push_back(std::move(item));
        Raise(ListChange::Action::Add, Count() - 1, Count() - 1);
    }
    void Insert(int index, T item) {
        items_.insert(items_.begin() + index, std::move(item));
        Raise(ListChange::Action::Add, index, index);
    }
    void RemoveAt(int index) {
        items_.erase(items_.begin() + index);
        Raise(ListChange::Action::Remove, index, index);
    }
    void Set(int index, T item) {
        items_.at(index) = std::move(item);
        Raise(ListChange::Action::Replace, index, index);
    }
    void Move(int from, int to) {
        T item = std::move(items_.at(from));
        items_.erase(items_.begin() + from);
        items_.insert(items_.begin() + to, std::move(item));
        Raise(ListChange::Action::Move, std::min(from, to), std::max(from, to));
    }
    void Clear() {
        items_.clear();
        Raise(ListChange::Action::Reset, 0, 0);
    }
    // Entries from `start` to `end` (inclusive) were changed in place.
    void Modified(int start, int end) { Raise(ListChange::Action::Modify, start, end); }
    void Modified(int index) { Modified(index, index); }

private:
    bool InRange(int index) const { return index >= 0 && index < Count(); }
    void Raise(ListChange::Action action, int start, int end) { Changed.Invoke(ListChange{action, start, end}); }

    std::vector<T> items_;
};

}  // namespace Pebblefen::Framework::Ui

#pragma once
// An ordered list of a canvas view's rows that reports every change after making it, so each
// handler already sees the new contents.
//
//   operation           raised, in order
//   Add / Insert        OnItemAdded(item, index), OnListChanged
//   RemoveAt / Remove   OnItemRemoved(item, index), OnListChanged   (Remove of an absent item: nothing)
//   Set / ItemModified  OnItemModified(index), OnListChanged
//   Clear / Replace     OnListChanged only, once
//
// OnItemAdded and OnItemRemoved are single callback slots (assigning one replaces the other);
// OnListChanged and OnItemModified are events with any number of handlers. ItemModified does
// not check its index: the caller changed that entry in place. An index outside the list fails
// with std::out_of_range before anything changes. Changing the contents while enumerating makes
// the enumeration fail at its next step (ItemModified does not count as a change).
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "ui/binding/BindingEvent.h"

namespace Pebblefen::Ui {

template <class T>
class BindableList {
public:
    BindableList() = default;
    BindableList(const BindableList&) = delete;
    BindableList& operator=(const BindableList&) = delete;

    BindingEvent<> OnListChanged;
    std::function<void(const T& item, int index)> OnItemAdded;
    std::function<void(const T& item, int index)> OnItemRemoved;
    BindingEvent<int> OnItemModified;

    int Count() const { return static_cast<int>(items_.size()); }
    bool IsReadOnly() const { return false; }
    const T& operator[](int index) const { return items_.at(Checked(index, Count() - 1)); }
    const T& At(int index) const { return (*this)[index]; }
    const std::vector<T>& Items() const { return items_; }

    void Set(int index, T value) {
        items_.at(Checked(index, Count() - 1)) = std::move(value);
        RaiseModified(index);
    }
    void Add(T item) {
        items_.push_back(std::move(item));
        ++version_;
        RaiseAdded(Count() - 1);
    }
    void Insert(int index, T item) {
        Checked(index, Count());
        items_.insert(items_.begin() + index, std::move(item));
        ++version_;
        RaiseAdded(index);
    }
    void RemoveAt(int index) {
        Checked(index, Count() - 1);
        T removed = std::move(items_[static_cast<std::size_t>(index)]);
        items_.erase(items_.begin() + index);
        ++version_;
        if (OnItemRemoved) OnItemRemoved(removed, index);
        OnListChanged.Raise();
    }
    bool Remove(const T& item) {
        int index = IndexOf(item);
        if (index < 0) return false;
        RemoveAt(index);
        return true;
    }
    void Clear() {
        items_.clear();
        ++version_;
        OnListChanged.Raise();
    }
    void Replace(std::vector<T> newItems) {
        items_ = std::move(newItems);
        ++version_;
        OnListChanged.Raise();
    }
    void ReplaceAll(std::vector<T> newItems) { Replace(std::move(newItems)); }
    // The caller changed the entry at `index` in place.
    void ItemModified(int index) { RaiseModified(index); }

    int IndexOf(const T& item) const {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (items_[i] == item) return static_cast<int>(i);
        return -1;
    }
    template <class Predicate>
    int FindIndex(Predicate&& match) const {
        for (std::size_t i = 0; i < items_.size(); ++i)
            if (match(items_[i])) return static_cast<int>(i);
        return -1;
    }
    bool Contains(const T& item) const { return IndexOf(item) >= 0; }
    void CopyTo(T* array, int arrayIndex) const { std::copy(items_.begin(), items_.end(), array + arrayIndex); }

    class Iterator {
    public:
        using iterator_category = std::forward_iterator_tag;
        using value_type = T;
        using difference_type = std::ptrdiff_t;
        using pointer = const T*;
        using reference = const T&;

        Iterator() = default;
        Iterator(const BindableList* list, std::size_t index) : list_(list), index_(index), version_(list->version_) {}
        reference operator*() const {
            Check();
            return list_->items_[index_];
        }
        pointer operator->() const { return &**this; }
        Iterator& operator++() {
            Check();
            ++index_;
            return *this;
        }
        bool operator==(const Iterator& o) const { return list_ == o.list_ && Position() == o.Position(); }

    private:
        void Check() const {
            if (list_->version_ != version_)
                throw std::logic_error("The list was changed while it was being enumerated");
        }
        // An iterator past the end compares equal to end() even after the list changed, so a
        // loop that changed the list fails in its next step rather than running off the end.
        std::size_t Position() const { return index_ >= list_->items_.size() ? SIZE_MAX : index_; }
        const BindableList* list_ = nullptr;
        std::size_t index_ = 0;
        unsigned long version_ = 0;
    };
    Iterator begin() const { return Iterator(this, 0); }
    Iterator end() const { return Iterator(this, SIZE_MAX); }

private:
    static std::size_t Checked(int index, int last) {
        if (index < 0 || index > last)
            throw std::out_of_range("Index " + std::to_string(index) + " is outside the list (0.." +
                                    std::to_string(last) + ")");
        return static_cast<std::size_t>(index);
    }
    void RaiseAdded(int index) {
        if (OnItemAdded) OnItemAdded(items_[static_cast<std::size_t>(index)], index);
        OnListChanged.Raise();
    }
    void RaiseModified(int index) {
        OnItemModified.Raise(index);
        OnListChanged.Raise();
    }

    std::vector<T> items_;
    unsigned long version_ = 0;
};

}  // namespace Pebblefen::Ui

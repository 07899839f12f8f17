// The framework's growable array, with the framework's names.
#pragma once

#include <utility>
#include <vector>

namespace Upp {

template <class T>
class Vector {
public:
    // Each Add returns a reference into the storage, which stays valid only until the next growth
    // moves the items.
    T& Add() { return items_.emplace_back(); }
    T& Add(const T& item) { return items_.emplace_back(item); }
    T& Add(T&& item) { return items_.emplace_back(std::move(item)); }

    int GetCount() const { return static_cast<int>(items_.size()); }
    bool IsEmpty() const { return items_.empty(); }
    void Clear() { items_.clear(); }
    // A zero or negative count is ignored, so it never reaches reserve as a huge size_t.
    void Reserve(int count)
    {
        if (count > 0)
            items_.reserve(static_cast<size_t>(count));
    }

    // There is no bounds check, so i must lie in 0 to GetCount() - 1.
    T& operator[](int i) { return items_[static_cast<size_t>(i)]; }
    const T& operator[](int i) const { return items_[static_cast<size_t>(i)]; }
    // Requires at least one item.
    T& Top() { return items_.back(); }
    const T& Top() const { return items_.back(); }

    auto begin() { return items_.begin(); }
    auto end() { return items_.end(); }
    auto begin() const { return items_.begin(); }
    auto end() const { return items_.end(); }

private:
    std::vector<T> items_;
};

}  // namespace Upp

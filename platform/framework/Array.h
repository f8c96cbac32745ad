#pragma once
// CArray<T> is the framework's growable array: a run of T kept in one block, indexed from 0.
//
// It owns its elements. New elements (from SetSize, or the gap InsertAt opens) are
// value-initialised, so a plain record starts as zeros. The block grows geometrically, so
// appending one element at a time costs amortised constant time however long the array gets
// (a fixed growth step would make a long run of appends quadratic). RemoveAll frees the block.
// An index outside 0..GetSize()-1 is a programming error and is caught by an assertion.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

template <typename T>
class CArray {
public:
    using INT_PTR = std::intptr_t;

    CArray() = default;

    INT_PTR GetSize() const { return static_cast<INT_PTR>(m_items.size()); }
    INT_PTR GetCount() const { return GetSize(); }
    INT_PTR GetUpperBound() const { return GetSize() - 1; }
    bool IsEmpty() const { return m_items.empty(); }

    // Grows or shrinks to newSize elements; growth is geometric whatever growBy says, and is
    // accepted only for the framework's signature.
    void SetSize(INT_PTR newSize, INT_PTR growBy = -1)
    {
        (void)growBy;
        assert(newSize >= 0);
        if (newSize <= 0) {
            RemoveAll();
            return;
        }
        m_items.resize(static_cast<std::size_t>(newSize));
    }

    // Appends and gives the new element's index.
    INT_PTR Add(const T& item)
    {
        m_items.push_back(item);
        return GetSize() - 1;
    }
    INT_PTR Add(T&& item)
    {
        m_items.push_back(std::move(item));
        return GetSize() - 1;
    }

    // Opens count copies of item at index; an index at or past the end appends, padding any gap
    // with value-initialised elements.
    void InsertAt(INT_PTR index, const T& item, INT_PTR count = 1)
    {
        assert(index >= 0 && count >= 0);
        if (index > GetSize())
            SetSize(index);
        m_items.insert(m_items.begin() + index, static_cast<std::size_t>(count), item);
    }

    void RemoveAt(INT_PTR index, INT_PTR count = 1)
    {
        assert(index >= 0 && count >= 0 && index + count <= GetSize());
        m_items.erase(m_items.begin() + index, m_items.begin() + index + count);
    }

    // Empties the array and gives its block back.
    void RemoveAll() { std::vector<T>().swap(m_items); }

    const T& GetAt(INT_PTR index) const { return m_items[Checked(index)]; }
    void SetAt(INT_PTR index, const T& item) { m_items[Checked(index)] = item; }
    T& ElementAt(INT_PTR index) { return m_items[Checked(index)]; }
    const T& ElementAt(INT_PTR index) const { return m_items[Checked(index)]; }
    T& operator[](INT_PTR index) { return m_items[Checked(index)]; }
    const T& operator[](INT_PTR index) const { return m_items[Checked(index)]; }

    T* GetData() { return m_items.data(); }
    const T* GetData() const { return m_items.data(); }

    // Reserves room for at least capacity elements without changing the size, so a caller that
    // knows how much is coming makes one block.
    void Reserve(INT_PTR capacity)
    {
        if (capacity > 0)
            m_items.reserve(static_cast<std::size_t>(capacity));
    }

private:
    std::size_t Checked(INT_PTR index) const
    {
        assert(index >= 0 && index < GetSize());
        return static_cast<std::size_t>(index);
    }

    std::vector<T> m_items;
};

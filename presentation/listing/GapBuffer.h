#pragma once

#include <algorithm>
#include <cstddef>
#include <utility>
#include <vector>

namespace tsc {

// A sequence with a gap at the place of the last insertion: an insertion moves
// only the elements between that place and its own, so insertions that walk
// forward through the sequence cost O(1) each. That is how the chart's series
// is filled: within a run temperatures rise, so each point goes at or after
// the place of the one before (appends at the end, or among earlier runs' points,
// one step further each time). A run thus moves at most all points once, not
// once per point. Indexing is O(1).
template <class T>
class GapBuffer {
public:
    std::size_t Size() const { return m_items.size() - GapSize(); }
    bool IsEmpty() const { return Size() == 0; }

    const T& operator[](std::size_t index) const {
        return m_items[index < m_gapBegin ? index : index + GapSize()];
    }
    const T& Back() const { return (*this)[Size() - 1]; }

    // The first index in [from, Size()] whose element satisfies `isAfter`
    // (Size() when none does). `isAfter` must be false and then true along
    // [from, Size()). Searched outwards from the gap, so a place next to the
    // last insertion is found in a comparison or two, any other in O(log n).
    template <class Predicate>
    std::size_t FirstFrom(std::size_t from, Predicate isAfter) const {
        const std::size_t size = Size();
        if (from >= size)
            return size;
        const std::size_t gap = std::clamp(m_gapBegin, from, size);
        // 1. Bracket the place by steps doubling away from the gap: [low, high].
        std::size_t low = gap;
        std::size_t high = gap;
        if (gap < size && !isAfter((*this)[gap])) {
            low = gap + 1;
            high = size;
            for (std::size_t step = 1; low + step - 1 < size; step *= 2) {
                const std::size_t probe = low + step - 1;
                if (isAfter((*this)[probe])) {
                    high = probe;
                    break;
                }
                low = probe + 1;
            }
        } else if (gap > from && isAfter((*this)[gap - 1])) {
            low = from;
            high = gap - 1;
            for (std::size_t step = 1; high >= from + step; step *= 2) {
                const std::size_t probe = high - step;
                if (!isAfter((*this)[probe])) {
                    low = probe + 1;
                    break;
                }
                high = probe;
            }
        }
        // 2. Binary search inside it.
        while (low < high) {
            const std::size_t mid = low + (high - low) / 2;
            if (isAfter((*this)[mid]))
                high = mid;
            else
                low = mid + 1;
        }
        return low;
    }

    // Inserts before `index` (Size() appends).
    void Insert(std::size_t index, T value) {
        if (GapSize() == 0)
            Grow();
        MoveGapTo(index);
        m_items[m_gapBegin++] = std::move(value);
    }

private:
    std::size_t GapSize() const { return m_gapEnd - m_gapBegin; }

    void MoveGapTo(std::size_t index) {
        const auto items = m_items.begin();
        const auto at = [&](std::size_t i) { return items + static_cast<std::ptrdiff_t>(i); };
        if (index < m_gapBegin) {
            const std::size_t count = m_gapBegin - index;
            std::move_backward(at(index), at(m_gapBegin), at(m_gapEnd));
            m_gapBegin -= count;
            m_gapEnd -= count;
        } else if (index > m_gapBegin) {
            const std::size_t count = index - m_gapBegin;
            std::move(at(m_gapEnd), at(m_gapEnd + count), at(m_gapBegin));
            m_gapBegin += count;
            m_gapEnd += count;
        }
    }

    // Doubles the room; the new gap stands where the old one stood.
    void Grow() {
        const std::size_t size = Size();
        std::vector<T> grown(std::max<std::size_t>(16, 2 * m_items.size()));
        const std::size_t newGapEnd = grown.size() - (size - m_gapBegin);
        std::move(m_items.begin(), m_items.begin() + static_cast<std::ptrdiff_t>(m_gapBegin),
                  grown.begin());
        std::move(m_items.begin() + static_cast<std::ptrdiff_t>(m_gapEnd), m_items.end(),
                  grown.begin() + static_cast<std::ptrdiff_t>(newGapEnd));
        m_items = std::move(grown);
        m_gapEnd = newGapEnd;
    }

    std::vector<T> m_items;  // the elements around a gap [m_gapBegin, m_gapEnd)
    std::size_t m_gapBegin = 0;
    std::size_t m_gapEnd = 0;
};

}  // namespace tsc

#pragma once

#include <cstddef>
#include <iterator>
#include <utility>
#include <vector>

namespace tsc {

// A sequence that takes insertions anywhere without moving everything behind
// them. Elements live in chunks of at most kChunkCapacity; a Fenwick tree over
// the chunk sizes turns an index into (chunk, offset) in O(log chunks). An
// insertion moves at most one chunk's elements, and a chunk that overflows is
// split, which rebuilds the tree in O(chunks) once per kChunkCapacity / 2
// insertions at the least.
//
// Appends fill the last chunk and then open a new one, so a sequence built by
// appends alone has full chunks.
template <class T>
class ChunkedSequence {
public:
    static constexpr std::size_t kChunkCapacity = 512;

    std::size_t Size() const { return m_size; }
    bool IsEmpty() const { return m_size == 0; }

    const T& operator[](std::size_t index) const {
        const auto [chunk, offset] = Locate(index);
        return m_chunks[chunk][offset];
    }
    const T& Back() const { return m_chunks.back().back(); }

    // The first index in [from, Size()) whose element satisfies `isAfter`, or
    // Size() when none does; `isAfter` must be false and then true along that
    // stretch (a partition point, as for std::partition_point's negation).
    template <class Predicate>
    std::size_t FirstFrom(std::size_t from, Predicate isAfter) const {
        if (from >= m_size)
            return m_size;
        // 1. The chunks from the one holding `from` are searched by their last
        //    element, which lies inside the stretch.
        const std::size_t first = Locate(from).first;
        std::size_t low = first, high = m_chunks.size();
        while (low < high) {
            const std::size_t mid = low + (high - low) / 2;
            if (isAfter(m_chunks[mid].back()))
                high = mid;
            else
                low = mid + 1;
        }
        if (low == m_chunks.size())
            return m_size;
        // 2. Inside that chunk, from the stretch's start when it is the first.
        const std::vector<T>& chunk = m_chunks[low];
        const std::size_t start = ChunkStart(low);
        const std::size_t begin = low == first ? from - start : 0;
        std::size_t lo = begin, hi = chunk.size();
        while (lo < hi) {
            const std::size_t mid = lo + (hi - lo) / 2;
            if (isAfter(chunk[mid]))
                hi = mid;
            else
                lo = mid + 1;
        }
        return start + lo;
    }

    // Inserts before `index` (Size() appends).
    void Insert(std::size_t index, T value) {
        if (m_chunks.empty() || (index == m_size && m_chunks.back().size() == kChunkCapacity)) {
            m_chunks.emplace_back().reserve(kChunkCapacity);
            m_chunks.back().push_back(std::move(value));
            ++m_size;
            RebuildTree();
            return;
        }
        const auto [chunk, offset] = index == m_size
                                         ? std::pair(m_chunks.size() - 1, m_chunks.back().size())
                                         : Locate(index);
        std::vector<T>& target = m_chunks[chunk];
        target.insert(std::next(target.begin(), static_cast<std::ptrdiff_t>(offset)),
                      std::move(value));
        ++m_size;
        if (target.size() <= kChunkCapacity) {
            AddToTree(chunk, 1);
            return;
        }
        // Split in halves, so that the next insertions nearby have room again.
        const auto middle =
            std::next(target.begin(), static_cast<std::ptrdiff_t>(target.size() / 2));
        std::vector<T> upper;
        upper.reserve(kChunkCapacity);
        upper.insert(upper.end(), std::make_move_iterator(middle),
                     std::make_move_iterator(target.end()));
        target.erase(middle, target.end());
        m_chunks.insert(std::next(m_chunks.begin(), static_cast<std::ptrdiff_t>(chunk) + 1),
                        std::move(upper));
        RebuildTree();
    }

private:
    // m_tree[i] (1-based) holds the sizes of chunks (i − lowbit(i), i].
    void RebuildTree() {
        m_tree.assign(m_chunks.size() + 1, 0);
        for (std::size_t i = 1; i <= m_chunks.size(); ++i) {
            m_tree[i] += m_chunks[i - 1].size();
            const std::size_t parent = i + (i & (~i + 1));
            if (parent <= m_chunks.size())
                m_tree[parent] += m_tree[i];
        }
        m_topBit = 1;
        while (m_topBit * 2 <= m_chunks.size())
            m_topBit *= 2;
    }

    void AddToTree(std::size_t chunk, std::size_t amount) {
        for (std::size_t i = chunk + 1; i <= m_chunks.size(); i += i & (~i + 1))
            m_tree[i] += amount;
    }

    std::size_t ChunkStart(std::size_t chunk) const {
        std::size_t sum = 0;
        for (std::size_t i = chunk; i > 0; i -= i & (~i + 1))
            sum += m_tree[i];
        return sum;
    }

    // The chunk holding `index` and the index's offset in it; chunks are never
    // empty, so the descent stops at exactly one chunk.
    std::pair<std::size_t, std::size_t> Locate(std::size_t index) const {
        std::size_t chunk = 0;
        std::size_t rest = index;
        for (std::size_t step = m_topBit; step > 0; step /= 2) {
            if (chunk + step <= m_chunks.size() && m_tree[chunk + step] <= rest) {
                chunk += step;
                rest -= m_tree[chunk];
            }
        }
        return {chunk, rest};
    }

    std::vector<std::vector<T>> m_chunks;
    std::vector<std::size_t> m_tree;
    std::size_t m_topBit = 0;
    std::size_t m_size = 0;
};

}  // namespace tsc

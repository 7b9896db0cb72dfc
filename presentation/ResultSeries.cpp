#include "ResultSeries.h"

#include <iterator>
#include <utility>

namespace tsc {

std::size_t ResultSeries::Add(double x, double y, std::string label, std::uint32_t colour) {
    // A run rises in temperature, so nearly every point is an append; only a run
    // below or among earlier runs pays for the scan, and only over the points
    // behind its place.
    std::size_t index = m_x.size();
    if (!m_x.empty() && !(m_x.back() <= x)) {
        while (index > 0 && m_x[index - 1] > x)
            --index;
    }
    const auto at = static_cast<std::ptrdiff_t>(index);
    m_x.insert(std::next(m_x.begin(), at), x);
    m_y.insert(std::next(m_y.begin(), at), y);
    m_labels.insert(std::next(m_labels.begin(), at), std::move(label));
    m_colours.insert(std::next(m_colours.begin(), at), colour);
    if (IsDrawable(x, y)) {
        m_drawnX.Include(x);
        m_drawnY.Include(y);
    }
    return index;
}

}  // namespace tsc

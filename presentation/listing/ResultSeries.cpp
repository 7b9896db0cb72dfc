/*
 * Stores each point at its ordered place and widens the extents kept for each scale on which the
 * point is drawable.
 */
#include "presentation/listing/ResultSeries.h"

#include <cmath>
#include <utility>

namespace tsc {

std::size_t ResultSeries::Add(double x, double y, std::string label, std::uint32_t colour) {
    // A run rises in temperature, so nearly every point is an append.
    std::size_t index = m_points.Size();
    if (std::isnan(x))
        m_orderedFrom = index + 1;
    else if (!m_points.IsEmpty() && !(m_points.Back().x <= x))
        index = m_points.FirstFrom(m_orderedFrom, [x](const Point& p) { return p.x > x; });
    std::uint32_t labelIndex = 0;
    if (!label.empty()) {
        labelIndex = static_cast<std::uint32_t>(m_labels.size());
        m_labels.push_back(std::move(label));
    }
    m_points.Insert(index, Point{x, y, colour, labelIndex});
    // A point can widen both scales' extents; a zero or negative current widens only the linear
    // one when IsDrawable rejects it for the logarithmic scale.
    for (const CurrentScale scale : {CurrentScale::Linear, CurrentScale::Logarithmic}) {
        if (IsDrawable(x, y, scale)) {
            m_drawn[Slot(scale)].x.Include(x);
            m_drawn[Slot(scale)].y.Include(y);
        }
    }
    return index;
}

}  // namespace tsc

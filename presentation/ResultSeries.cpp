/*
 * Stores each new point in X order and widens the linear and logarithmic drawn extents that the
 * point belongs to.
 */
#include "ResultSeries.h"

#include <cmath>
#include <utility>

namespace tsc {

std::size_t ResultSeries::Add(double x, double y, std::string label, std::uint32_t colour) {
    // A run rises in temperature, so nearly every point is an append.
    std::size_t index = m_points.Size();
    // A NaN X is appended and moves m_orderedFrom past it, so later out-of-order points are placed
    // only after it.
    if (std::isnan(x))
        m_orderedFrom = index + 1;
    else if (!m_points.IsEmpty() && !(m_points.Back().x <= x))
        index = m_points.FirstFrom(m_orderedFrom, [x](const Point& p) { return p.x > x; });
    m_points.Insert(index, Point{x, y, colour, std::move(label)});
    for (const CurrentScale scale : {CurrentScale::Linear, CurrentScale::Logarithmic}) {
        if (IsDrawable(x, y, scale)) {
            m_drawn[Slot(scale)].x.Include(x);
            m_drawn[Slot(scale)].y.Include(y);
        }
    }
    return index;
}

}  // namespace tsc

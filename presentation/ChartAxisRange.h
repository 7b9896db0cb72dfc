#pragma once

#include <algorithm>
#include <cmath>

// The automatic ranges of the chart's axes.
namespace tsc {

// Only points with a finite X and a finite Y are drawn: a run whose exponential
// overflowed delivers currents of +inf, which the series keeps but no axis can
// show. Such points are left out of the line (it joins the drawn points before
// and after them) and out of both axis ranges.
inline bool IsDrawable(double x, double y) {
    return std::isfinite(x) && std::isfinite(y);
}

// The smallest and largest of the values included so far.
class Extent {
public:
    void Include(double value) {
        if (m_empty) {
            m_min = m_max = value;
            m_empty = false;
        } else {
            m_min = std::min(m_min, value);
            m_max = std::max(m_max, value);
        }
    }

    bool IsEmpty() const { return m_empty; }
    double Min() const { return m_min; }
    double Max() const { return m_max; }

private:
    bool m_empty = true;
    double m_min = 0;
    double m_max = 0;
};

struct AxisRange {
    double lower = 0;
    double upper = 0;
};

// What an automatic axis shows for the drawn values: exactly their smallest to
// largest, no margin. When they span nothing (no values count as 0 to 0), the
// range is centred on them so that they sit in the middle:
//   {200..400}   -> 200..400
//   {300}        -> 270..330      (±10 % of the value)
//   {0}, nothing -> -1..1
AxisRange AutomaticAxisRange(const Extent& values);

}  // namespace tsc

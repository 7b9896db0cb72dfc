#pragma once

#include <algorithm>
#include <cmath>

// The automatic ranges of the chart's axes.
namespace tsc {

// How the current axis is divided: evenly, or by decades.
enum class CurrentScale { Linear, Logarithmic };

// Only points with a finite X and a finite Y are drawn: a run whose exponential
// overflowed delivers currents of +inf, which the series keeps but no axis can
// show. On a logarithmic current axis, zero and negative currents have no place
// either. Such points are left out of the line (it joins the drawn points before
// and after them) and out of both axis ranges.
inline bool IsDrawable(double x, double y, CurrentScale scale = CurrentScale::Linear) {
    return std::isfinite(x) && std::isfinite(y) && (scale == CurrentScale::Linear || y > 0);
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
// On a logarithmic axis (values > 0) the centring is by a factor of ten:
//   {1e-12}      -> 1e-13..1e-11
//   nothing      -> 0.1..10
AxisRange AutomaticAxisRange(const Extent& values, CurrentScale scale = CurrentScale::Linear);

// The plot library cannot scale an axis beyond about ±1e250, nor one narrower
// than about 1e-280, nor one whose ends have a quotient beyond about 1e308; it
// keeps its old range instead, and the curve leaves the plot. So the current
// axis shows value / 10^exponent: exponent is 0 while the largest magnitude of
// the range lies in [1e-200, 1e15), otherwise that magnitude's decade, so that
// the largest shown magnitude lies between 1 and 10 (labels are worked out from
// 10^exponent exactly, see AxisTickLabels). Above 1e15 the listing's form
// ("1E15") is the readable one anyway.
//   linear 200..400              -> exponent 0,   200..400
//   linear 1e-20..5e300          -> exponent 300, 5e-300..5 (1e-320 moved up
//                                   to 1e-300 of the top: no pixel changes)
// A logarithmic axis shows at most kMaxDecades below its top; smaller currents
// are left out of the picture, smallestLeftOut says so, and such a range is
// shown from its top's decade.
//   log 1e-20..1e-11             -> exponent 0,   1e-20..1e-11
//   log 1e-300..1e300            -> exponent 300, 1e-300..1 (below 1 A left out)
struct ShownCurrentAxis {
    AxisRange range;  // in shown units
    int exponent = 0;
    bool smallestLeftOut = false;
};

inline constexpr int kMaxDecades = 300;

ShownCurrentAxis ShowCurrents(const AxisRange& currents, CurrentScale scale);

// value / 10^exponent, rounded once.
double ShownValue(double value, int exponent);

}  // namespace tsc

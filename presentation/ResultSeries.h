#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "ChartAxisRange.h"

// The chart's points: one sequence kept in ascending order of X, with each
// point's Y, label and colour at the same index as its X. Points are only ever
// added; nothing shortens the sequence.
namespace tsc {

// "No colour of its own: draw in the series' colour".
constexpr std::uint32_t kSeriesColour = 0x80000000u;

class ResultSeries {
public:
    // Inserts the point and returns the index it now stands at:
    //   empty, or last X <= x  -> appended (one comparison)
    //   otherwise              -> after the last point with X <= x, found by a
    //                             linear scan back from the end; at the front
    //                             when there is none
    // Equal X keep their order of arrival. Checks no value: infinities and NaN
    // are stored as given.
    //   {200, 201}, add 200 -> index 1: {200, 200, 201}
    //   {200, 201}, add 100 -> index 0: {100, 200, 201}
    std::size_t Add(double x, double y, std::string label = {},
                    std::uint32_t colour = kSeriesColour);

    std::size_t Count() const { return m_x.size(); }
    bool IsEmpty() const { return m_x.empty(); }

    double X(std::size_t index) const { return m_x[index]; }
    double Y(std::size_t index) const { return m_y[index]; }
    const std::string& Label(std::size_t index) const { return m_labels[index]; }
    std::uint32_t Colour(std::size_t index) const { return m_colours[index]; }

    // The X and Y values of the drawable points (IsDrawable), kept as points come.
    const Extent& DrawnXExtent() const { return m_drawnX; }
    const Extent& DrawnYExtent() const { return m_drawnY; }

private:
    std::vector<double> m_x;
    std::vector<double> m_y;
    std::vector<std::string> m_labels;
    std::vector<std::uint32_t> m_colours;
    Extent m_drawnX;
    Extent m_drawnY;
};

}  // namespace tsc

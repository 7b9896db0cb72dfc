#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

#include "presentation/axes/ChartAxisRange.h"
#include "presentation/listing/GapBuffer.h"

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
    //   otherwise              -> after the last point with X <= x, at the front
    //                             when there is none
    // Equal X keep their order of arrival. Checks no value: infinities and NaN
    // are stored as given.
    //   {200, 201}, add 200 -> index 1: {200, 200, 201}
    //   {200, 201}, add 100 -> index 0: {100, 200, 201}
    //
    // The place is the one a scan back from the end finds, looking for the
    // first X that is not greater than x. A NaN X stops such a scan (it compares
    // greater than nothing), so a NaN temperature is appended and every later
    // point goes somewhere behind it: the points after the last NaN are in
    // order, and the place is found by binary search among them alone.
    // The search starts at the previous point's place: a run interleaving with
    // earlier ones finds each place in a comparison or two, any other in
    // O(log n); storing moves only the points between the previous place and
    // the new one (GapBuffer).
    std::size_t Add(double x, double y, std::string label = {},
                    std::uint32_t colour = kSeriesColour);

    std::size_t Count() const { return m_points.Size(); }
    bool IsEmpty() const { return m_points.IsEmpty(); }

    double X(std::size_t index) const { return m_points[index].x; }
    double Y(std::size_t index) const { return m_points[index].y; }
    const std::string& Label(std::size_t index) const { return m_labels[m_points[index].label]; }
    std::uint32_t Colour(std::size_t index) const { return m_points[index].colour; }

    // The X and Y values of the points drawable on a current axis of the given
    // scale (IsDrawable), kept as points come.
    const Extent& DrawnXExtent(CurrentScale scale = CurrentScale::Linear) const {
        return m_drawn[Slot(scale)].x;
    }
    const Extent& DrawnYExtent(CurrentScale scale = CurrentScale::Linear) const {
        return m_drawn[Slot(scale)].y;
    }

private:
    // Plain values, so that moving points is copying bytes; labels (always
    // empty in this program) are kept aside, 0 standing for the empty one.
    struct Point {
        double x;
        double y;
        std::uint32_t colour;
        std::uint32_t label;
    };
    struct Extents {
        Extent x;
        Extent y;
    };

    static std::size_t Slot(CurrentScale scale) { return scale == CurrentScale::Linear ? 0 : 1; }

    GapBuffer<Point> m_points;
    std::vector<std::string> m_labels{std::string()};
    std::size_t m_orderedFrom = 0;  // index after the last NaN X
    Extents m_drawn[2];
};

}  // namespace tsc

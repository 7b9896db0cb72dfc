/*
 * Builds the charts' automatic ranges. IncludeValues and IncludeTemperatures gather a graph's
 * points into an Extent, and WithMargin turns the Extent into a padded QCPRange.
 */
#include "presentation/charts/ChartValueRange.h"

#include <algorithm>
#include <cmath>

namespace tsc {

QCPRange WithMargin(const Extent& extent, CurrentScale scale) {
    if (extent.IsEmpty())
        return QCPRange(0, 0);
    if (scale == CurrentScale::Logarithmic) {
        // The same share of the decades shown; half a decade around a single value.
        const double lower = std::log10(extent.Min());
        const double upper = std::log10(extent.Max());
        const double margin = upper > lower ? (upper - lower) * kChartMarginShare : 0.5;
        return QCPRange(std::pow(10.0, lower - margin), std::pow(10.0, upper + margin));
    }
    double lower = extent.Min();
    double upper = extent.Max();
    const double span = upper - lower;
    const double margin =
        span > 0 ? span * kChartMarginShare : std::max(std::fabs(lower) * 0.5, 1.0);
    return QCPRange(lower - margin, upper + margin);
}

void IncludeValues(Extent& extent, const QCPGraph* graph, CurrentScale scale, double floor) {
    // Points below `floor` are skipped. The charts use this to leave out a calculation's tails
    // below the lowest measured value.
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        if (IsDrawable(it->key, it->value, scale) && it->value >= floor)
            extent.Include(it->value);
}

void IncludeTemperatures(Extent& extent, const QCPGraph* graph) {
    for (auto it = graph->data()->constBegin(); it != graph->data()->constEnd(); ++it)
        if (std::isfinite(it->key))
            extent.Include(it->key);
}

QCPScatterStyle MeasuredMarkers(const QColor& colour) {
    return QCPScatterStyle(QCPScatterStyle::ssCircle, QPen(colour, 1), Qt::NoBrush, 5);
}

}  // namespace tsc

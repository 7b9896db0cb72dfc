#pragma once

#include <qcustomplot.h>

#include <limits>

#include "presentation/axes/ChartAxisRange.h"

// The automatic ranges of the charts beside a measurement (the fit's, the
// comparison with a calculation): the values shown, with a small margin so
// that markers at the edge stay whole.
namespace tsc {

// The share of a range added on either side.
inline constexpr double kChartMarginShare = 0.04;

// The range of the extent, widened by 4 % of it (of its decades on a
// logarithmic axis; half a decade, or half the value, around a single one);
// invalid (0, 0) when the extent is empty.
QCPRange WithMargin(const Extent& extent, CurrentScale scale = CurrentScale::Linear);

// The values of `graph` drawable on an axis of `scale`, from `floor` up.
void IncludeValues(Extent& extent, const QCPGraph* graph, CurrentScale scale = CurrentScale::Linear,
                   double floor = -std::numeric_limits<double>::infinity());

// The finite keys (temperatures) of `graph`.
void IncludeTemperatures(Extent& extent, const QCPGraph* graph);

// The measured points' look: open circles in `colour`.
QCPScatterStyle MeasuredMarkers(const QColor& colour);

}  // namespace tsc

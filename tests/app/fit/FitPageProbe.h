#pragma once

#include <QWidget>

#include "app/fit/CurveFilesPanel.h"
#include "app/fit/FitChartWindow.h"
#include "app/fit/FitPage.h"

namespace tsc::app {

// The tests' way into the page 「フィット」: stand-ins for reading and fitting,
// and the parts a user sees but the window has no use to ask for.
class FitPageProbe {
public:
    // Functions left empty stay the analysis library's.
    static void UseFunctions(FitPage& page, const FitFunctions& functions) {
        if (functions.read)
            page.m_functions->read = functions.read;
        if (functions.fit)
            page.m_functions->fit = functions.fit;
        if (functions.fitTogether)
            page.m_functions->fitTogether = functions.fitTogether;
    }
    // The chosen curve; null while none is open.
    static const analysis::MeasuredCurve* Curve(const FitPage& page) {
        return page.m_files->Count() == 0 ? nullptr : &page.m_files->ChosenCurveData();
    }
    static CurveListModel* Curves(const FitPage& page) { return page.m_files->Model(); }
    static FitChart* Chart(const FitPage& page) { return page.m_chartWindow->Chart(); }
    static QWidget* ChartWindow(const FitPage& page) { return page.m_chartWindow; }
};

}  // namespace tsc::app

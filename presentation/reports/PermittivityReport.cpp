/*
 * Turns a Debye relaxation and the permittivity points it gives into table, JSON or CSV text. Each
 * function builds its whole text in one pass and writes the points in the order given. Only the
 * table and the JSON repeat the relaxation's parameters.
 */
#include "presentation/reports/PermittivityReport.h"

#include "presentation/numbers/ReportNumbers.h"
#include "presentation/reports/TextTable.h"

namespace tsc {

using namespace analysis;

std::string PermittivityReportTable(const DebyeRelaxation& relaxation,
                                    const std::vector<PermittivityPoint>& points) {
    std::string text = "Debye relaxation: E = " + SignificantDigits(relaxation.E_eV, 6) +
                       " eV, τ0 = " + SignificantDigits(relaxation.tau0_s, 6) +
                       " s, Δε = " + SignificantDigits(relaxation.strength, 6) +
                       ", ε∞ = " + SignificantDigits(relaxation.epsInf, 6);
    // The spread is mentioned only when width_eV is above zero. A zero, negative or NaN width
    // leaves the phrase out.
    if (relaxation.width_eV > 0)
        text +=
            ", E spread as a Gaussian of σ = " + SignificantDigits(relaxation.width_eV, 6) + " eV";
    text += ".\n\n";
    std::vector<std::vector<std::string>> rows = {{"f [Hz]", "T [K]", "ε'", "ε''"}};
    for (const PermittivityPoint& point : points)
        rows.push_back({SignificantDigits(point.f_Hz, 6), SignificantDigits(point.T_K, 6),
                        SignificantDigits(point.epsReal, 6), SignificantDigits(point.epsImag, 6)});
    return text + TextTable(rows);
}

std::string PermittivityReportJson(const DebyeRelaxation& relaxation,
                                   const std::vector<PermittivityPoint>& points) {
    // Unlike the table, the JSON always writes E_width_eV, so a zero width appears as 0.
    std::string text = "{\n  \"E_eV\": " + JsonNumber(relaxation.E_eV) +
                       ",\n  \"tau0_s\": " + JsonNumber(relaxation.tau0_s) +
                       ",\n  \"strength\": " + JsonNumber(relaxation.strength) +
                       ",\n  \"eps_inf\": " + JsonNumber(relaxation.epsInf) +
                       ",\n  \"E_width_eV\": " + JsonNumber(relaxation.width_eV) +
                       ",\n  \"points\": [";
    for (std::size_t i = 0; i < points.size(); ++i)
        text += std::string(i == 0 ? "\n" : ",\n") +
                "    {\"f_Hz\": " + JsonNumber(points[i].f_Hz) +
                ", \"T_K\": " + JsonNumber(points[i].T_K) +
                ", \"eps_real\": " + JsonNumber(points[i].epsReal) +
                ", \"eps_imag\": " + JsonNumber(points[i].epsImag) + "}";
    // An empty list closes as "[]" on the same line. Otherwise the closing bracket gets its own
    // line.
    return text + (points.empty() ? "]\n}\n" : "\n  ]\n}\n");
}

std::string PermittivityReportCsv(const std::vector<PermittivityPoint>& points) {
    // No relaxation parameters are written, so the rows carry only the point values.
    std::string text = "f_Hz,T_K,eps_real,eps_imag\n";
    for (const PermittivityPoint& point : points)
        text += CsvNumber(point.f_Hz) + "," + CsvNumber(point.T_K) + "," +
                CsvNumber(point.epsReal) + "," + CsvNumber(point.epsImag) + "\n";
    return text;
}

}  // namespace tsc

/*
 * Presents the peaks of one fit as a flat table, one row per peak and six columns, writing each
 * cell's text on request from the stored result. SetResult and Clear replace or drop the whole
 * result inside a model reset, so attached views discard all cached rows and headers. data() reads
 * the decimal separator anew on each call.
 */
#include "FitPeakTableModel.h"

#include "FitNumberText.h"
#include "NumberToText.h"
#include "core/LocaleDecimalSeparator.h"

namespace tsc {

namespace {

// Tm and Im carry no error of their own; they are shown to the precision a
// reading off the curve would give.
constexpr int kTmDecimals = 2;
constexpr int kImDigits = 4;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

}  // namespace

void FitPeakTableModel::SetResult(const analysis::FitResult& result) {
    beginResetModel();
    m_result = result;
    endResetModel();
}

void FitPeakTableModel::Clear() {
    beginResetModel();
    m_result.reset();
    endResetModel();
}

int FitPeakTableModel::rowCount(const QModelIndex& parent) const {
    // Child indexes have no rows, and with no result the table is empty.
    return parent.isValid() || !m_result ? 0 : static_cast<int>(m_result->peaks.size());
}

int FitPeakTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FitPeakTableModel::data(const QModelIndex& index, int role) const {
    // rowCount() here counts top-level rows and is 0 without a result, so this check also keeps
    // the dereference of m_result below from running when it is empty.
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    if (role != Qt::DisplayRole)
        return {};
    const analysis::PeakResult& peak = m_result->peaks[static_cast<std::size_t>(index.row())];
    const char separator = LocaleDecimalSeparator();
    switch (index.column()) {
        case ColumnE:
            // E.g. 0.80123 with an error of 0.00234 reads "0.8012 ± 0.0023".
            return Text(ValueWithUncertainty(peak.E_eV, peak.E_eV_stderr, separator));
        case ColumnV:
            return Text(ValueWithUncertainty(peak.V_per_s, peak.V_per_s_stderr, separator));
        case ColumnN:
            return Text(ValueWithUncertainty(peak.N_per_cm2, peak.N_per_cm2_stderr, separator));
        case ColumnB:
            // First and second order are exact by definition; only a general order is fitted.
            if (peak.order != analysis::PeakOrder::General)
                return Text(NumberToText(peak.b, separator));
            return Text(ValueWithUncertainty(peak.b, peak.b_stderr, separator));
        case ColumnTm:
            // E.g. a Tm of 331.237 K reads "331.24" with a point as separator.
            return Text(FixedText(peak.Tm_K, kTmDecimals, separator));
        case ColumnIm:
            // Four significant digits, with an exponent outside 1e-3 to below 1e6: 1.23456e-11
            // reads "1.235E-11".
            return Text(SignificantText(peak.Im, kImDigits, separator));
        default:
            return {};
    }
}

QVariant FitPeakTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered as the chart's legend numbers the peaks.
    if (orientation == Qt::Vertical)
        return QString::number(section + 1);
    static const char* const kHeaders[ColumnCount] = {"E [eV]", "V [Hz]", "N [cm-2]",
                                                      "b",      "Tm [K]", "Im [A]"};
    // Sections outside the six columns get no text rather than reading past kHeaders.
    if (section < 0 || section >= ColumnCount)
        return {};
    return QString::fromUtf8(kHeaders[section]);
}

}  // namespace tsc

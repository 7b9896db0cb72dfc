#include "presentation/views/FitPeakTableModel.h"

#include <QStringList>

#include "core/LocaleDecimalSeparator.h"
#include "presentation/messages/FitMessages.h"
#include "presentation/numbers/FitNumberText.h"
#include "presentation/numbers/NumberToText.h"
#include "presentation/numbers/ValueWithError.h"

namespace tsc {

namespace {

// Tm and Im carry no error of their own; they are shown to the precision a
// reading off the curve would give (Tm: PeakTemperatureText).
constexpr int kImDigits = 4;

QString Text(const std::string& text) {
    return QString::fromStdString(text);
}

QString WithError(double value, double error, char separator) {
    return Text(ValueWithError(value, error, ErrorTextStyle::Window, separator));
}

// Why the peak is not an ordinary result, one flag a line; empty for a sound peak.
QString FlagsTip(const analysis::PeakResult& peak) {
    QStringList lines;
    for (const analysis::PeakFlag flag : peak.flags)
        lines << Text(PeakFlagJapanese(flag));
    return lines.join(QLatin1Char('\n'));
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
    return parent.isValid() || !m_result ? 0 : static_cast<int>(m_result->peaks.size());
}

int FitPeakTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FitPeakTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount())
        return {};
    if (role == Qt::TextAlignmentRole)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    const analysis::PeakResult& peak = m_result->peaks[static_cast<std::size_t>(index.row())];
    if (role == Qt::ToolTipRole && !peak.flags.empty())
        return FlagsTip(peak);
    if (role != Qt::DisplayRole)
        return {};
    const char separator = LocaleDecimalSeparator();
    switch (index.column()) {
        case ColumnE:
            return WithError(peak.E_eV, peak.E_eV_stderr, separator);
        case ColumnV:
            return WithError(peak.V_per_s, peak.V_per_s_stderr, separator);
        case ColumnN:
            return WithError(peak.N_per_cm2, peak.N_per_cm2_stderr, separator);
        case ColumnB:
            // First and second order are exact by definition; only a general order is fitted.
            if (peak.order != analysis::PeakOrder::General)
                return Text(NumberToText(peak.b, separator));
            return WithError(peak.b, peak.b_stderr, separator);
        case ColumnTm:
            return Text(PeakTemperatureText(peak.Tm_K, separator));
        case ColumnIm:
            return Text(SignificantText(peak.Im, kImDigits, separator));
        default:
            return {};
    }
}

QVariant FitPeakTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    // Rows are numbered as the chart's legend numbers the peaks; a flagged
    // peak's number carries a mark that stays in view however the table scrolls.
    if (orientation == Qt::Vertical && section >= 0 && section < rowCount()) {
        const analysis::PeakResult& peak = m_result->peaks[static_cast<std::size_t>(section)];
        if (role == Qt::ToolTipRole && !peak.flags.empty())
            return FlagsTip(peak);
        if (role == Qt::DisplayRole)
            return QString::number(section + 1) +
                   (peak.flags.empty() ? QString() : QStringLiteral(" ⚠"));
        return {};
    }
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QString::number(section + 1);
    static const char* const kHeaders[ColumnCount] = {"E [eV]", "V [Hz]", "N [cm-2]",
                                                      "b",      "Tm [K]", "Im [A]"};
    if (section < 0 || section >= ColumnCount)
        return {};
    return QString::fromUtf8(kHeaders[section]);
}

}  // namespace tsc

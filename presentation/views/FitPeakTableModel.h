#pragma once

#include <QAbstractTableModel>
#include <optional>

#include "analysis/fitting/FitTypes.h"

namespace tsc {

// The fitted peaks as a read-only table: one row per peak in the result's order
// (by Tm), columns E, V, N with their standard errors, the order b, and the
// component's own maximum Tm and Im. Texts use the current decimal separator.
// A peak with flags has "⚠" beside its number, and the flags as the tooltip
// of its row.
class FitPeakTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { ColumnE, ColumnV, ColumnN, ColumnB, ColumnTm, ColumnIm, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void SetResult(const analysis::FitResult& result);
    // The unit of the curve's signal, as its column names give it: Im is
    // headed "Im [A]", "Im [counts]", or "Im" without one.
    void SetSignalUnit(const QString& unit);
    void Clear();
    // The shown result; null while there is none.
    const analysis::FitResult* Result() const { return m_result ? &*m_result : nullptr; }

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::optional<analysis::FitResult> m_result;
    QString m_signalUnit = QStringLiteral("A");
};

}  // namespace tsc

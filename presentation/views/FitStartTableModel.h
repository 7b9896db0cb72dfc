#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <array>
#include <vector>

#include "analysis/fitting/FitTypes.h"

namespace tsc {

// The user's optional starting values, one row per peak: the temperature of the
// maximum Tm and the activation energy E, as typed. An empty table (every cell
// blank) leaves the starting values to the fit.
class FitStartTableModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { ColumnTm, ColumnE, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    // Rows follow the number of peaks; texts of the rows that remain are kept.
    void SetPeakCount(int peaks);

    // The typed values, read with `separator` by the fields' text-to-number rule.
    // All blank: none. Otherwise every row needs its Tm; a blank E means "find it".
    // Throws EConvertError for a text that is no number and analysis::FitError
    // for a row without Tm.
    std::vector<analysis::PeakStart> Starts(char separator) const;

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

private:
    std::vector<std::array<QString, ColumnCount>> m_rows;
};

}  // namespace tsc

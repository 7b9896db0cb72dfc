#pragma once

#include <QAbstractTableModel>
#include <QString>
#include <memory>
#include <optional>
#include <vector>

#include "analysis/reading/MeasuredCurve.h"

namespace tsc::app {

// A measured curve open on the page, with the heating rate it was measured at
// as the user typed it (or its file stated it; empty while nobody said) and
// the unit its file's temperatures were read in.
struct OpenedCurve {
    std::shared_ptr<const analysis::MeasuredCurve> curve;
    QString path;
    QString heatingRate;
    analysis::TemperatureUnit unit = analysis::TemperatureUnit::Kelvin;
};

// The curves open on the page, one row each in the order they were opened:
// the file (beside the colour of its lines in the chart), its points, its
// heating rate B and its temperature unit, which the user edits here, and the
// FOM of the shown fit. Another unit is asked for (UnitAsked), not set: the
// file must be read again in it, which is the panel's business.
class CurveListModel : public QAbstractTableModel {
    Q_OBJECT

public:
    enum Column { ColumnFile, ColumnPoints, ColumnRate, ColumnUnit, ColumnFom, ColumnCount };

    using QAbstractTableModel::QAbstractTableModel;

    void Replace(std::vector<OpenedCurve> curves);
    void Append(std::vector<OpenedCurve> curves);
    void Remove(int row);
    // Curve `row` read again (in another unit): its FOM is of the former numbers.
    void ReplaceCurve(int row, OpenedCurve curve);
    const std::vector<OpenedCurve>& Curves() const { return m_curves; }
    int Count() const { return static_cast<int>(m_curves.size()); }

    // Each curve's FOM [%] from the shown fit, in the order of the rows; empty
    // while no fit is shown.
    void SetFoms(const std::vector<double>& foms);

    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;
    QVariant headerData(int section, Qt::Orientation orientation,
                        int role = Qt::DisplayRole) const override;

signals:
    // The user chose `unit` for curve `row`, which is read in another.
    void UnitAsked(int row, analysis::TemperatureUnit unit);

private:
    std::vector<OpenedCurve> m_curves;
    std::vector<double> m_foms;
};

}  // namespace tsc::app

/*
 * Keeps the opened curves and the FOMs of the shown fit as one table model. Replace, Append,
 * Remove and ReplaceCurve change the rows with the Qt notifications each kind of change needs, and
 * each drops the FOMs; SetFoms sets them again when a fit is shown. data() answers per role, and
 * gives the file column a colour only while several curves are open. setData writes B directly,
 * but for a unit it only emits UnitAsked, leaving the reread to whoever listens.
 */
#include "app/fit/CurveListModel.h"

#include <QColor>
#include <QFileInfo>
#include <iterator>

#include "app/fit/FitInputsText.h"
#include "core/LocaleDecimalSeparator.h"
#include "presentation/charts/CurveColour.h"
#include "presentation/numbers/FitNumberText.h"

namespace tsc::app {

void CurveListModel::Replace(std::vector<OpenedCurve> curves) {
    // A reset rather than row inserts: every row may differ, and the FOMs go with the former
    // curves.
    beginResetModel();
    m_curves = std::move(curves);
    m_foms.clear();
    endResetModel();
}

void CurveListModel::Append(std::vector<OpenedCurve> curves) {
    if (curves.empty())
        return;
    // The new rows run on from the old count, e.g. 2 open and 3 appended gives rows 2 to 4.
    const int first = Count();
    beginInsertRows({}, first, first + static_cast<int>(curves.size()) - 1);
    m_curves.insert(m_curves.end(), std::make_move_iterator(curves.begin()),
                    std::make_move_iterator(curves.end()));
    endInsertRows();
    // A fit of the former curves has no FOM for the new ones; the first curve
    // takes its colour now that there are several.
    SetFoms({});
    // Every row's decoration is refreshed: going from one curve to two gives row 0 a colour it did
    // not have.
    emit dataChanged(index(0, ColumnFile), index(Count() - 1, ColumnFile), {Qt::DecorationRole});
}

void CurveListModel::Remove(int row) {
    if (row < 0 || row >= Count())
        return;
    beginRemoveRows({}, row, row);
    m_curves.erase(m_curves.begin() + row);
    endRemoveRows();
    // FOMs of a fit of the former set of curves no longer belong to any row.
    SetFoms({});
    // Colours follow the row index, so the rows after the removed one change colour and a last
    // remaining curve loses its colour; with no rows left there is no range to report.
    if (!m_curves.empty())
        emit dataChanged(index(0, ColumnFile), index(Count() - 1, ColumnFile),
                         {Qt::DecorationRole});
}

void CurveListModel::ReplaceCurve(int row, OpenedCurve curve) {
    if (row < 0 || row >= Count())
        return;
    // The row keeps its place and only its contents change, so no insert or remove is signalled.
    m_curves[static_cast<std::size_t>(row)] = std::move(curve);
    SetFoms({});
    // Points through unit are refreshed, since the reread may change the point count and the unit;
    // the file column stays as it was.
    emit dataChanged(index(row, ColumnPoints), index(row, ColumnUnit));
}

void CurveListModel::SetFoms(const std::vector<double>& foms) {
    // A list shorter than the rows leaves the later rows' FOM cells empty (see data()).
    m_foms = foms;
    // An empty model has no valid index range to report.
    if (!m_curves.empty())
        emit dataChanged(index(0, ColumnFom), index(Count() - 1, ColumnFom));
}

int CurveListModel::rowCount(const QModelIndex& parent) const {
    // A flat table: only the invisible root has rows.
    return parent.isValid() ? 0 : Count();
}

int CurveListModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant CurveListModel::data(const QModelIndex& index, int role) const {
    // Indices beyond the curves give an empty variant.
    if (!index.isValid() || index.row() >= Count())
        return {};
    const std::size_t row = static_cast<std::size_t>(index.row());
    const OpenedCurve& curve = m_curves[row];
    // The colours tell curves apart on the chart; one curve is drawn as a
    // single fit is, in black and red.
    if (role == Qt::DecorationRole && index.column() == ColumnFile && Count() > 1)
        return CurveColour(row);
    // The tooltip of the file column gives the full path, while the cell shows only the file name.
    if (role == Qt::ToolTipRole && index.column() == ColumnFile)
        return QFileInfo(curve.path).absoluteFilePath();
    // Every column but the file's is right-aligned.
    if (role == Qt::TextAlignmentRole && index.column() != ColumnFile)
        return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
    // A curve without B cannot be fitted: the list says so where B is typed.
    const bool noRate = index.column() == ColumnRate && curve.heatingRate.isEmpty();
    if (noRate && role == Qt::ForegroundRole)
        return QColor(0xb0, 0x30, 0x00);
    if (noRate && role == Qt::ToolTipRole)
        return QStringLiteral("昇温速度 B が未設定です。ここに K/min で入力してください");
    // The placeholder is for display only; EditRole falls through to the switch and gives the
    // empty B, so the editor opens empty.
    if (noRate && role == Qt::DisplayRole)
        return QStringLiteral("未設定");
    if (index.column() == ColumnUnit && role == Qt::ToolTipRole)
        return QStringLiteral("ファイルの温度の単位。変えるとファイルをその単位で読み直します");
    // Any role not handled above gives nothing.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    switch (index.column()) {
        case ColumnFile:
            return QFileInfo(curve.path).fileName();
        case ColumnPoints:
            // A curve with no data counts as 0 points.
            return QString::number(static_cast<qulonglong>(curve.curve ? curve.curve->size() : 0));
        case ColumnRate:
            return curve.heatingRate;
        case ColumnUnit:
            // The unit's name is looked up by its enum value; a value outside the list gives an
            // empty string through QStringList::value.
            return TemperatureUnitNames().value(static_cast<int>(curve.unit));
        case ColumnFom:
            // Three significant digits with the locale's separator; a row with no FOM shows an
            // empty cell.
            return row < m_foms.size() ? QString::fromStdString(SignificantText(
                                             m_foms[row], 3, LocaleDecimalSeparator()))
                                       : QString();
    }
    return {};
}

bool CurveListModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only EditRole writes are accepted, and only on existing rows.
    if (!index.isValid() || index.row() >= Count() || role != Qt::EditRole)
        return false;
    OpenedCurve& curve = m_curves[static_cast<std::size_t>(index.row())];
    if (index.column() == ColumnUnit) {
        // The name is mapped back to the enum by its place in TemperatureUnitNames(); a text not
        // in the list is refused.
        const int unit = TemperatureUnitNames().indexOf(value.toString());
        if (unit < 0)
            return false;
        // The curve's unit is not changed here: the signal asks for a reread. Choosing the unit
        // already set emits nothing but still counts as accepted.
        if (unit != static_cast<int>(curve.unit))
            emit UnitAsked(index.row(), static_cast<analysis::TemperatureUnit>(unit));
        return true;
    }
    if (index.column() != ColumnRate)
        return false;
    // B is stored as trimmed text, not a number, and parsing waits until a fit reads it; an
    // all-blank entry becomes empty and so marks the rate unset.
    curve.heatingRate = value.toString().trimmed();
    emit dataChanged(index, index);
    return true;
}

Qt::ItemFlags CurveListModel::flags(const QModelIndex& index) const {
    Qt::ItemFlags flags = QAbstractTableModel::flags(index);
    // Only B and the unit are editable.
    if (index.isValid() && (index.column() == ColumnRate || index.column() == ColumnUnit))
        flags |= Qt::ItemIsEditable;
    return flags;
}

QVariant CurveListModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    if (orientation == Qt::Vertical)
        return QString::number(section + 1);
    static const char* const names[ColumnCount] = {"ファイル", "点数", "B [K/min]", "単位",
                                                   "FOM [%]"};
    // Sections outside the columns give nothing.
    return section >= 0 && section < ColumnCount ? QString::fromUtf8(names[section]) : QVariant();
}

}  // namespace tsc::app

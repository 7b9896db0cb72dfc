/*
 * Holds the typed start values as text, one two-cell row per peak, and turns them into fit start
 * values only when asked. SetPeakCount grows or shrinks the row list inside the model's insert and
 * remove notifications, so attached views stay in step. setData stores any edit as a string
 * without checking it. Starts does all parsing and checking at once, so a bad entry surfaces only
 * when the fit reads the table.
 */
#include "presentation/views/FitStartTableModel.h"

#include <algorithm>
#include <string>

#include "core/TextToFloat.h"

namespace tsc {

namespace {

// Whitespace-only text counts as blank, so a cell holding just spaces is treated like an empty
// one.
bool IsBlank(const QString& text) {
    return text.trimmed().isEmpty();
}

}  // namespace

void FitStartTableModel::SetPeakCount(int peaks) {
    // A negative count is clamped to zero rows, so -2 empties the table.
    const int rows = std::max(peaks, 0);
    const int old = rowCount();
    if (rows > old) {
        // Growing appends empty rows at the end and keeps the texts of existing rows; going from 2
        // rows to 4 inserts rows 2 and 3.
        beginInsertRows({}, old, rows - 1);
        m_rows.resize(static_cast<std::size_t>(rows));
        endInsertRows();
    } else if (rows < old) {
        // Shrinking drops rows from the end; going from 4 to 1 removes rows 1 to 3 and keeps row
        // 0's texts.
        beginRemoveRows({}, rows, old - 1);
        m_rows.resize(static_cast<std::size_t>(rows));
        endRemoveRows();
    }
}

std::vector<analysis::PeakStart> FitStartTableModel::Starts(char separator) const {
    // With zero rows all_of is true, so an empty table also yields no starts.
    const bool allBlank = std::all_of(m_rows.begin(), m_rows.end(), [](const auto& row) {
        return IsBlank(row[ColumnTm]) && IsBlank(row[ColumnE]);
    });
    if (allBlank)
        return {};
    std::vector<analysis::PeakStart> starts;
    for (std::size_t i = 0; i < m_rows.size(); ++i) {
        const auto& row = m_rows[i];
        // A row with E but no Tm, or a blank row among filled ones, stops the whole read; the
        // index is 1-based, so the third row reports 3.
        if (IsBlank(row[ColumnTm])) {
            analysis::FitError error(analysis::FitError::Kind::StartWithoutTm);
            error.index = i + 1;
            throw error;
        }
        analysis::PeakStart start;
        // A conversion error from TextToFloat propagates out, so the caller never receives a
        // partial list.
        start.Tm_K = TextToFloat(row[ColumnTm].toStdString(), separator);
        // A blank E leaves the field as PeakStart initialises it.
        if (!IsBlank(row[ColumnE]))
            start.E_eV = TextToFloat(row[ColumnE].toStdString(), separator);
        starts.push_back(start);
    }
    return starts;
}

int FitStartTableModel::rowCount(const QModelIndex& parent) const {
    // The table is flat, so any valid parent has no children.
    return parent.isValid() ? 0 : static_cast<int>(m_rows.size());
}

int FitStartTableModel::columnCount(const QModelIndex& parent) const {
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant FitStartTableModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= rowCount() || index.column() >= ColumnCount)
        return {};
    // Display and edit return the same stored text, so an editor opens with exactly what was
    // typed.
    if (role != Qt::DisplayRole && role != Qt::EditRole)
        return {};
    return m_rows[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())];
}

bool FitStartTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
    // Only EditRole writes are accepted, and only inside the table.
    if (!index.isValid() || role != Qt::EditRole || index.row() >= rowCount() ||
        index.column() >= ColumnCount)
        return false;
    m_rows[static_cast<std::size_t>(index.row())][static_cast<std::size_t>(index.column())] =
        value.toString();
    // Both roles are named because they share one stored value.
    emit dataChanged(index, index, {Qt::DisplayRole, Qt::EditRole});
    return true;
}

Qt::ItemFlags FitStartTableModel::flags(const QModelIndex& index) const {
    if (!index.isValid())
        return Qt::NoItemFlags;
    // Every valid cell is editable.
    return Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsEditable;
}

QVariant FitStartTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
    if (role != Qt::DisplayRole)
        return {};
    // Rows are numbered from 1 in the vertical header.
    if (orientation == Qt::Vertical)
        return QStringLiteral("ピーク%1").arg(section + 1);
    if (section == ColumnTm)
        return QStringLiteral("Tm [K]");
    if (section == ColumnE)
        return QStringLiteral("E [eV]");
    return {};
}

}  // namespace tsc

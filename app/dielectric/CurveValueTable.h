#pragma once

#include <QHash>
#include <QStringList>
#include <QTableWidget>

namespace tsc::app {

// The curves of an analysis of several curves, one row each in the order the
// fit page lists them: the file, a temperature typed for it (Tp, Tstop), and
// the analysis' figures for it in the columns after. A typed value stays with
// its file while the curves are opened again or others join.
class CurveValueTable : public QTableWidget {
    Q_OBJECT

public:
    // `headers`: the typed value's, then the figures'.
    CurveValueTable(QWidget* parent, const char* name, const QStringList& headers);

    // The rows become these files; each keeps what was typed for it.
    void SetFiles(const QStringList& files);
    QString ValueText(int row) const;
    void SetValueText(int row, const QString& text);
    // The figures of a row, from the third column on; empty clears them.
    void SetFigures(int row, const QStringList& figures);

signals:
    void ValueEdited();

private:
    QHash<QString, QString> m_typed;
    bool m_filling = false;
};

}  // namespace tsc::app

#pragma once

#include <QStyledItemDelegate>

namespace tsc::app {

// The list of curves' editors: a choice of K and ℃ for a curve's unit, taken
// as soon as it is chosen; the line editor of Qt for B.
class CurveListDelegate : public QStyledItemDelegate {
    Q_OBJECT

public:
    using QStyledItemDelegate::QStyledItemDelegate;

    QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                          const QModelIndex& index) const override;
    void setEditorData(QWidget* editor, const QModelIndex& index) const override;
    void setModelData(QWidget* editor, QAbstractItemModel* model,
                      const QModelIndex& index) const override;
};

}  // namespace tsc::app

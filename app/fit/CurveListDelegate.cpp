/*
 * Supplies the editors of the curve list: the unit column gets a combo box of the unit names, and
 * a choice there is committed and the box closed at once. Every other column falls back to Qt's
 * own editors.
 */
#include "app/fit/CurveListDelegate.h"

#include <QComboBox>

#include "app/fit/CurveListModel.h"
#include "app/fit/FitInputsText.h"

namespace tsc::app {

QWidget* CurveListDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                         const QModelIndex& index) const {
    // Only the unit column gets the combo box; B goes to the base class's line editor.
    if (index.column() != CurveListModel::ColumnUnit)
        return QStyledItemDelegate::createEditor(parent, option, index);
    auto* box = new QComboBox(parent);
    box->setObjectName(QStringLiteral("CurveUnitEditor"));
    box->addItems(TemperatureUnitNames());
    // A choice is the whole edit: the file is read again at once.
    connect(box, &QComboBox::activated, this, [this, box] {
        // createEditor is const, but commitData and closeEditor are signals of the delegate, so
        // the lambda casts const away to emit them.
        auto* self = const_cast<CurveListDelegate*>(this);
        // commitData comes first: it has the view call setModelData while the box still holds the
        // choice, before closeEditor lets it go.
        emit self->commitData(box);
        emit self->closeEditor(box);
    });
    return box;
}

void CurveListDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
    // qobject_cast tells the unit's combo box apart from the base class's editor for B.
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        // The unit column's EditRole is the unit's name, so setCurrentText selects the matching
        // item.
        box->setCurrentText(index.data(Qt::EditRole).toString());
        return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
}

void CurveListDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                     const QModelIndex& index) const {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
        model->setData(index, box->currentText());
        return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
}

}  // namespace tsc::app

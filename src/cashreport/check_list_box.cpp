#include "cashreport/check_list_box.h"

#include <QItemSelectionModel>

CheckListBox::CheckListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::MultiSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, &CheckListBox::ticksFollowSelection);
}

void CheckListBox::AddItem(const QString& text)
{
    // Not user-checkable: the box only shows the selection, which the click toggles once.
    auto* item = new QListWidgetItem(text);
    item->setCheckState(Qt::Unchecked);
    addItem(item);
}

bool CheckListBox::Selected(int index) const
{
    const QListWidgetItem* it = item(index);
    return it && it->isSelected();
}

void CheckListBox::SetSelected(int index, bool selected)
{
    if (QListWidgetItem* it = item(index))
        it->setSelected(selected);
}

void CheckListBox::SetListIndex(int index)
{
    setCurrentRow(index, QItemSelectionModel::NoUpdate);
}

void CheckListBox::ticksFollowSelection()
{
    for (int i = 0; i < count(); ++i) {
        QListWidgetItem* it = item(i);
        const Qt::CheckState tick = it->isSelected() ? Qt::Checked : Qt::Unchecked;
        if (it->checkState() != tick)
            it->setCheckState(tick);
    }
}

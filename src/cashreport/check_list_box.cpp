#include "cashreport/check_list_box.h"

#include <QItemSelectionModel>

CheckListBox::CheckListBox(QWidget* parent) : QListWidget(parent)
{
    setSelectionMode(QAbstractItemView::MultiSelection);
    connect(this, &QListWidget::itemSelectionChanged, this, &CheckListBox::ticksFollowSelection);
}

void CheckListBox::AddItem(const QString& text)
{
    // Not user-checkable: the square only shows the selection, so a click on it toggles the selection as a
    // click anywhere else on the row does, and nothing can tick the square alone.
    auto* item = new QListWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsUserCheckable);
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

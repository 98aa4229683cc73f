#pragma once

#include <QListWidget>

// A list box with a check box per item: an item's tick shows its selection, which a click or the space bar
// toggles, so what the window's code and the form state read as "Selected" is what the user sees ticked.
// The cursor (ListIndex) is the current row and moves independently of the ticks.
class CheckListBox : public QListWidget {
    Q_OBJECT

public:
    explicit CheckListBox(QWidget* parent = nullptr);

    void AddItem(const QString& text);
    bool Selected(int index) const;
    void SetSelected(int index, bool selected);
    int ListIndex() const { return currentRow(); }
    // Moves the cursor without touching any tick.
    void SetListIndex(int index);

private:
    void ticksFollowSelection();
};

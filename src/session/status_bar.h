#pragma once

#include <QLabel>
#include <QStatusBar>
#include <QString>

#include <array>

// One panel of a window's status bar: a text, its tool tip and a width kept in twips.
class StatusBarPanel : public QLabel {
    Q_OBJECT
public:
    StatusBarPanel(QString key, QWidget* parent);

    const QString& key() const { return key_; }
    int widthTwips() const { return widthTwips_; }
    void setWidthTwips(int twips);

private:
    QString key_;
    int widthTwips_ = 0;
};

// A window's status bar with the suite's seven panels, addressed by position (1 to 7) or by key:
// "MENSAJE", "SERVER", "USUARIO", "BASEDEDATOS", "CAJA", "VERSION" and a spare one without key.
class StatusBarPanels : public QStatusBar {
    Q_OBJECT
public:
    static constexpr int PanelCount = 7;

    explicit StatusBarPanels(QWidget* parent = nullptr);

    // A position outside 1 to 7 or an unknown key raises the control's error.
    StatusBarPanel& panel(int position);
    StatusBarPanel& panel(const QString& key);

    // Each panel with a key is made as wide as its text where its share is narrower; the spare panel gives up
    // the width they take, and the gaps between panels.
    void widenToTexts();

private:
    std::array<StatusBarPanel*, PanelCount> panels_{};
};

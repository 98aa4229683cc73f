#pragma once

#include <QPixmap>
#include <QWidget>

#include <array>
#include <cstdint>

class QLabel;
class QPushButton;
class QTimer;

// The progress window: three centred lines, a looping animation and an optional cancel button on a
// borderless, slightly transparent white panel. Dll_Display drives it.
class Lbf_CtrlDisplay : public QWidget {
public:
    // The caption of the cancel button once it was pressed; the button's caption is the cancel state.
    static constexpr char16_t Abortado[] = u"Abortado";

    // Creates and loads the window, hidden.
    Lbf_CtrlDisplay();

    // Line 0, 1 or 2.
    QLabel* LblCtrol(int index) const { return lblCtrol_.at(static_cast<std::size_t>(index)); }
    QLabel* Image1;
    QTimer* Timer1;
    QPushButton* CmdDisplayCancelar;

    // Shows the next animation frame; Timer1 calls it.
    void Timer1_Timer();
    // The animation frame Image1 shows, 1 to 12.
    int shownFrame() const { return shownFrame_; }
    // Puts the window into the top-most band or takes it out; it keeps its place and size.
    void LetSiempre_Visible(bool value);

private:
    void Form_Load();
    void showFrame(int frame);

    std::array<QLabel*, 3> lblCtrol_{};
    std::array<QPixmap, 12> ImageList1;
    std::int16_t contador_ = 0;
    int shownFrame_ = 0;
};

#pragma once

#include "forms/wait_timer.h"

#include <QDialog>

#include <array>
#include <cstdint>
#include <memory>

class QFrame;
class QLabel;
class QPushButton;

// The notice box: a message with one of five pictures and "&Aceptar". With a wait it hides itself that
// many seconds after it was shown. The caller sets Titulo, mensaje and Espera before showing it.
class FrmMsgBox : public QDialog {
public:
    FrmMsgBox();
    ~FrmMsgBox() override;

    QString Titulo;
    QString mensaje;
    // Seconds after which the box hides itself; 0 or less waits for "&Aceptar".
    std::int16_t Espera = 0;

    QLabel* LblMensaje;
    // Critical, information, question, exclamation and the default picture.
    QLabel* Image1(int index) const { return image1_.at(static_cast<std::size_t>(index)); }
    QFrame* Line1;
    QPushButton* CmdAceptar;

    // Loads the box with the texts set so far: centred, titled and themed. Showing a box that is not
    // loaded yet loads it first; later calls do nothing.
    void Form_Load();
    // Brings new Titulo and mensaje onto a box that is already loaded.
    void ActualizarLeyenda();
    // Returns once the wait started when the box was shown is over (at once when there is none), letting
    // events run meanwhile.
    void EsperarFinDeEspera();

protected:
    void showEvent(QShowEvent* event) override;

private:
    void Form_Activate();
    void CmdAceptar_Click();

    std::array<QLabel*, 5> image1_{};
    bool loaded_ = false;
    std::unique_ptr<forms::WaitTimer> espera_;
    bool esperando_ = false;
    std::function<void()> finDeEspera_;
};

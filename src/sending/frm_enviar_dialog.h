#pragma once

#include <QDialog>

#include <array>

class FrmEnviar;
class QCheckBox;
class QFrame;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTextBrowser;
class UtilVinto;

namespace sending {
class FittedPicture;
}

// The send window's controls, named and placed (in twips) as the window has them, and its events
// turned into FrmEnviar's handlers. The window sees the keys before its controls.
class FrmEnviarDialog : public QDialog {
    Q_OBJECT

public:
    explicit FrmEnviarDialog(FrmEnviar& owner);

    UtilVinto* UtilVinto1;
    QGroupBox* Frame1;
    QCheckBox* ChkAutomatico;
    QLabel* lblinfo2;
    std::array<QRadioButton*, 2> optMetodoEnvio;
    QLabel* Image1;
    QLabel* Image2;
    QLabel* LblMailWSapp;
    QGroupBox* Frame5;
    // Elements 0 (De), 1 (Para), 2 (Asunto) and 4 (RutaImagen); element 3 is the multi-line txtMensaje.
    std::array<QLineEdit*, 5> txtfields{};
    QPlainTextEdit* txtMensaje;
    QLineEdit* TxtNombre;
    QLineEdit* TxtCargo;
    QLineEdit* TxtTelefono;
    QPushButton* CmdConsultar;
    QPushButton* cmdSend;
    QPushButton* cmdExit;
    QLineEdit* txtServer;
    QGroupBox* Frame3;
    QLineEdit* txtAttach;
    QPushButton* cmdBrowse;
    QPushButton* CmdAbrir;
    QTextBrowser* WebBrowser1;
    QGroupBox* Frame4;
    QLabel* lblProgress;
    QListWidget* lstStatus;
    QGroupBox* frameWhatsapp;
    QLineEdit* txtParaWhatsapp;
    QPlainTextEdit* txtMensajeWhatsapp;
    QFrame* frmEspera;
    // The chat frame's notice, buttons and pictures.
    QLabel* lblAviso;
    QPushButton* CmdCopiar;
    QPushButton* cmdEnviarWhatsapp;
    QPushButton* cmdConsultarContacto;
    QPushButton* cmdSalir;
    sending::FittedPicture* PicLogo;
    sending::FittedPicture* imglogo;
    QPushButton* cmdPegar;
    QPushButton* cmdAbrirImg;
    QPushButton* CmdBuscar;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void closeEvent(QCloseEvent* event) override;

private:
    void buildControls();

    FrmEnviar& owner_;
};

namespace sending {

// A control's place and size, given in twips from its container's corner.
void placeTwips(QWidget& control, int left, int top, int width, int height);

} // namespace sending

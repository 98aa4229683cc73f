#pragma once

#include <QDialog>

#include <optional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;

namespace session {

// The login window ("Control de Acceso"): the user, password, database and server boxes, the list of the
// connections registered in BASES.TXT, registration of the boxes' connection and a desktop shortcut. It
// does not check the user; its callers fill the boxes, show it modally and read Aceptar and the boxes.
class frmAcceso : public QDialog {
public:
    explicit frmAcceso(QWidget* parent = nullptr);

    // True after "Conectar", false after "Cancelar" or Escape.
    bool Aceptar = false;

    void Form_Load();
    void bcAceptar_Click();
    void bcCancelar_Click();
    void CmdRegistrar_Click();
    void CmdLineaComando_Click();
    void Label8_Click();

    void llenarlist();
    void DatosBase(const QString& Nombre);
    void AsignarDatosBase();
    bool ExisteBaseDeDatos(const QString& Servidor, const QString& Dbname, const QString& Usuario,
                           const QString& Password, const QString& Proveedor);
    void RegistrarBases();
    void MensajeInicial(QLineEdit& ObjTxt);
    // Runs a command line and waits for it to end; false with the reason when it could not run.
    bool EjecutarCmdRegDB(const QString& Archivo, QString& ErrDevuelto);

    // Escape presses "Cancelar".
    void reject() override;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    // The hint the box shows while it is empty; empty for a box without one.
    QString hintOf(const QLineEdit& box) const;
    struct ChosenConnection {
        QString server;
        QString database;
        QString user;
        QString password;
    };

    void build();
    void registerProgram(const QString& server);
    // Deciphers the chosen connection's password left for later, reporting a bad one as DatosBase does.
    void readUnreadPassword();

    QLineEdit* TxtUserId;
    QLineEdit* TxtUserPassword;
    QLineEdit* TxtDbName;
    QLineEdit* TxtServidor;
    QLineEdit* TxtPuerto;
    QComboBox* CboPlataformaDB;
    QListWidget* lstBases;
    QLabel* Label8;
    QPushButton* bcAceptar;

    bool hinting_ = false;
    // While the window loads, the first entry's password is left enciphered until the window has painted, so
    // showing it waits neither for the cipher nor for its library.
    bool loading_ = false;
    std::optional<QString> unreadPassword_;
    ChosenConnection chosen_;
    QString rememberedPort_;
};

// Makes the connection opener show this window.
void registerLoginWindow();

} // namespace session

#pragma once

#include "sending/c_ftp.h"

#include <QWidget>

#include <functional>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QRadioButton;
class QTreeWidget;
class QTreeWidgetItem;

namespace sending {

// The attribute column of a listed file: nine cells (" A ", " C ", " D ", " H ", " N ", " O ", " R ",
// " S ", " T "), each " - " when its flag is not set.
QString attributeText(const cDirItem& item);

} // namespace sending

// The interactive FTP client window: connect, walk the remote folders, fetch, send, rename and delete
// files and create and remove folders. The last server and user that connected are kept in the user's
// settings; the password only when "Recordar clave" is ticked, and then enciphered. One window exists at
// a time; closing it unloads it and closes its connection.
class frmMainFTP : public QWidget {
    Q_OBJECT

public:
    // The loaded window, loaded (not shown) when there is none.
    static frmMainFTP& instance();
    static bool isLoaded();
    // Closes and unloads the loaded window, if any.
    static void unload();

    // The settings store of the window and its section.
    static QString settingsApplication() { return QStringLiteral("VOREROvorera"); }
    static QString settingsSection() { return QStringLiteral("Settings"); }

    sending::cFTP mFTP;
    // The port cmdConnect uses: FTP's standard one (a test server listens elsewhere).
    int connectPort = 21;

    QGroupBox* Frame1;
    QLineEdit* txtServer;
    QLineEdit* txtUser;
    QLineEdit* txtPassword;
    QCheckBox* chkRecordarClave;
    QPushButton* cmdConnect;
    QPushButton* cmdDisconnect;
    QGroupBox* Frame2;
    QRadioButton* optBin;
    QRadioButton* optAscii;
    QGroupBox* Frame3;
    QRadioButton* optActive;
    QRadioButton* optPassive;
    QLineEdit* TxtProxy;
    QLineEdit* TxtProxyPass;
    QLineEdit* TxtDir;
    QTreeWidget* lv;
    QPushButton* cmdDownload;
    QPushButton* cmdDelete;
    QPushButton* cmdRefresh;
    QPushButton* cmdUpload;
    QPushButton* cmdRename;
    QPushButton* cmdCreateDir;
    QProgressBar* pb;

    void cmdConnect_Click();
    void cmdDisconnect_Click();
    void cmdRefresh_Click();
    void lv_DblClick();
    void TxtDir_KeyPress(int KeyAscii);
    void cmdDownload_Click();
    void cmdUpload_Click();
    void cmdDelete_Click();
    void cmdRename_Click();
    void cmdCreateDir_Click();
    void mFTP_FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes);

private:
    frmMainFTP();
    void Form_Load();
    void CargaListado();
    void storeSettings();
    // The selected row's name, unless nothing or ".." is selected.
    QString selectedName() const;
    // The listed entry of that name, or nullptr.
    const sending::cDirItem* selectedEntry() const;
    void fetch(const QString& remote);
    // Shows the bar while `move` runs (when wanted), then tells the time it took or the client's error, and
    // lists the folder again.
    void timedTransfer(bool wanted, const std::function<bool()>& move, const QString& doneText,
                       const QString& unitText);
};

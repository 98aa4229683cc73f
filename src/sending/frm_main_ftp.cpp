/*
 * Runs a single FTP client window: the user connects, browses one remote directory at a time, and
 * transfers, deletes, renames or creates entries. The handlers work through mFTP, which holds the
 * connection and the directory entries, while CargaListado copies those entries into the list
 * widget. A selected row is tied back to its entry by name alone. Actions that change the server
 * end by reloading the list, and transfers share timedTransfer for the progress bar, the timing
 * and the messages. Server, user and, on request, the encrypted password are stored after a
 * successful connection and read back when the window is built.
 */
#include "sending/frm_main_ftp.h"

#include "sending/user_settings.h"

#include "core/format.h"
#include "core/paths.h"
#include "core/text.h"
#include "core/variant.h"
#include "core/vb_error.h"
#include "platform/suite/utilidades.h"
#include "platform/sys/clock.h"
#include "platform/sys/screen_metrics.h"
#include "platform/ui/form_style.h"
#include "platform/ui/prompter.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QStyle>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <limits>

namespace sending {

// Each flag takes three characters in a fixed order, set or not, so the texts of different rows
// line up. An entry with only Archive and ReadOnly set starts with " A ", has " R " as its seventh
// cell and " - " in the other seven.
QString attributeText(const cDirItem& item)
{
    const std::array<std::pair<bool, const char16_t*>, 9> cells{{
        {item.Archive, u" A "},
        {item.Compressed, u" C "},
        {item.Directory, u" D "},
        {item.Hidden, u" H "},
        {item.Normal, u" N "},
        {item.Offline, u" O "},
        {item.ReadOnly, u" R "},
        {item.System, u" S "},
        {item.Temporary, u" T "},
    }};
    QString text;
    for (const auto& [set, cell] : cells)
        text += set ? QString::fromUtf16(cell) : QStringLiteral(" - ");
    return text;
}

} // namespace sending

namespace {

// Serves as the text of the top row, as the mark by which that row is recognised, and as the
// directory sent to the server to go up. The three uses must stay the same string.
const QString Parent = QStringLiteral("..");
// Display text only, put in the size column. Whether a row is a directory is decided from the
// entry's Directory flag, not from this.
const QString DirectoryMark = QStringLiteral("< DIRECTORIO >");

// The one place that knows the current window. QPointer turns null by itself when the window is
// destroyed, so closing it from the title bar leaves no stale pointer here.
QPointer<frmMainFTP>& loaded()
{
    static QPointer<frmMainFTP> window;
    return window;
}

// Positions are in twips relative to the parent, so a box inside a frame counts from the frame's
// corner. The parent owns the control.
QLineEdit* textBox(QWidget* parent, const char* name, const QRect& twips, bool masked = false)
{
    auto* control = new QLineEdit(parent);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(sys::twipsToPixels(twips.x(), twips.y(), twips.width(), twips.height()));
    if (masked)
        control->setEchoMode(QLineEdit::Password);
    return control;
}

// Works for widget classes whose constructor takes a text and a parent, in that order. QLineEdit
// boxes go through textBox instead, which starts them empty and can mask them.
template <typename Control>
Control* control(QWidget* parent, const char* name, const QString& text, const QRect& twips)
{
    auto* made = new Control(text, parent);
    made->setObjectName(QLatin1String(name));
    made->setGeometry(sys::twipsToPixels(twips.x(), twips.y(), twips.width(), twips.height()));
    return made;
}

// Seconds since `start` (a sys::clock() tick count) with two decimals, grouped.
QString elapsedSince(qint64 start)
{
    // Ticks are milliseconds: 2500 of them make 2.5 seconds. The floor at 0 keeps a clock that
    // steps back from giving a negative time.
    const double seconds = static_cast<double>(std::max<qint64>(0, sys::clock().ticks() - start)) / 1000.0;
    return core::format(core::Variant(seconds), u"###,##0.00");
}

} // namespace

// Creates the window on first use and again after it has been closed or unloaded. Creating it does
// not show it; that is left to the caller.
frmMainFTP& frmMainFTP::instance()
{
    if (!loaded())
        loaded() = new frmMainFTP();
    return *loaded();
}

// Asks without creating the window, which instance() would do.
bool frmMainFTP::isLoaded()
{
    return !loaded().isNull();
}

void frmMainFTP::unload()
{
    if (frmMainFTP* window = loaded()) {
        // Cleared before closing, so an instance() call made from here on builds a new window
        // instead of returning the one on its way out. The local pointer keeps the old one
        // reachable for the next two calls.
        loaded() = nullptr;
        window->mFTP.CloseConnection();
        window->close();
    }
}

frmMainFTP::frmMainFTP()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
{
    setObjectName(QStringLiteral("frmMainFTP"));
    // Closing destroys the window, which also empties the pointer in loaded(). unload() relies on
    // this, as it has no delete of its own.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("No Conectado"));
    setGeometry(sys::twipsToPixels(2400, 480, 8925, 7185));
    // Controls sit at fixed positions with no layout, so a resizable window would only gain empty
    // space or cut them off.
    setFixedSize(size());

    Frame1 = control<QGroupBox>(this, "Frame1", QStringLiteral("Propiedades de Conexion"), {120, 0, 8655, 2655});
    control<QLabel>(Frame1, "Label1", QStringLiteral("Server:"), {120, 360, 975, 255});
    txtServer = textBox(Frame1, "txtServer", {1200, 360, 2295, 285});
    control<QLabel>(Frame1, "Label2", QStringLiteral("Usuario:"), {3720, 360, 855, 255});
    txtUser = textBox(Frame1, "txtUser", {4560, 360, 1935, 285});
    control<QLabel>(Frame1, "Label3", QStringLiteral("Password:"), {3720, 720, 975, 255});
    txtPassword = textBox(Frame1, "txtPassword", {4560, 720, 1935, 285}, true);
    chkRecordarClave =
        control<QCheckBox>(Frame1, "chkRecordarClave", QStringLiteral("Recordar clave"), {4560, 1080, 1935, 255});
    cmdConnect = control<QPushButton>(Frame1, "cmdConnect", QStringLiteral("&Conectar"), {7080, 960, 1455, 375});
    cmdDisconnect =
        control<QPushButton>(Frame1, "cmdDisconnect", QStringLiteral("&Desconectar"), {7080, 1440, 1455, 375});
    // Radio buttons exclude each other among those with the same parent. The two pairs need
    // separate frames, or choosing a connection mode would clear the transfer mode.
    Frame2 =
        control<QGroupBox>(Frame1, "Frame2", QStringLiteral("Modo de Transferecia de archivos"), {240, 840, 3375, 855});
    optBin = control<QRadioButton>(Frame2, "optBin", QStringLiteral("Transferencia de archivos binarios"),
                                   {360, 240, 2895, 255});
    optAscii = control<QRadioButton>(Frame2, "optAscii", QStringLiteral("Transferencia de archivos ASCII"),
                                     {360, 480, 2895, 255});
    // Marks the button only: setChecked emits no clicked signal, so the client itself is set to
    // binary in Form_Load.
    optBin->setChecked(true);
    Frame3 = control<QGroupBox>(Frame1, "Frame3", QStringLiteral("Modo de conexion"), {240, 1680, 3375, 855});
    optActive = control<QRadioButton>(Frame3, "optActive", QStringLiteral("Conexion Activa"), {360, 240, 2535, 255});
    optPassive = control<QRadioButton>(Frame3, "optPassive", QStringLiteral("Conexion Pasiva"), {360, 480, 2295, 255});
    optActive->setChecked(true);
    control<QLabel>(Frame1, "Label4", QStringLiteral("Proxy:"), {3840, 1680, 855, 255});
    TxtProxy = textBox(Frame1, "TxtProxy", {4680, 1680, 1815, 285}, true);
    control<QLabel>(Frame1, "Label5", QStringLiteral("Password:"), {3840, 2040, 855, 255});
    TxtProxyPass = textBox(Frame1, "TxtProxyPass", {4680, 2040, 1815, 285}, true);

    TxtDir = textBox(this, "TxtDir", {120, 2760, 8655, 285});
    lv = new QTreeWidget(this);
    lv->setObjectName(QStringLiteral("lv"));
    lv->setGeometry(sys::twipsToPixels(120, 3000, 8655, 2775));
    lv->setRootIsDecorated(false);
    lv->setHeaderLabels({QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Last Accessed"),
                         QStringLiteral("Attributes")});
    lv->header()->resizeSection(0, sys::twipsToPixelsX(2895));
    lv->header()->resizeSection(1, sys::twipsToPixelsX(1500));
    lv->header()->resizeSection(2, sys::twipsToPixelsX(2100));

    cmdDownload =
        control<QPushButton>(this, "cmdDownload", QStringLiteral("Bajar Archivo del Servidor"), {120, 5880, 2175, 375});
    cmdDelete = control<QPushButton>(this, "cmdDelete", QStringLiteral("Eliminar Item"), {2400, 5880, 1935, 375});
    cmdRefresh = control<QPushButton>(this, "cmdRefresh", QStringLiteral("Refrescar Lista"), {6600, 5880, 2175, 375});
    cmdUpload =
        control<QPushButton>(this, "cmdUpload", QStringLiteral("Subir Archivo al Server"), {120, 6360, 2175, 375});
    cmdRename = control<QPushButton>(this, "cmdRename", QStringLiteral("Renombrar Archivo"), {2400, 6360, 1935, 375});
    cmdCreateDir =
        control<QPushButton>(this, "cmdCreateDir", QStringLiteral("Crear un Directorio"), {6600, 6360, 2175, 375});
    pb = new QProgressBar(this);
    pb->setObjectName(QStringLiteral("pb"));
    pb->setGeometry(sys::twipsToPixels(120, 6840, 8655, 375));
    pb->hide();

    QObject::connect(cmdConnect, &QPushButton::clicked, this, &frmMainFTP::cmdConnect_Click);
    QObject::connect(cmdDisconnect, &QPushButton::clicked, this, &frmMainFTP::cmdDisconnect_Click);
    QObject::connect(cmdRefresh, &QPushButton::clicked, this, &frmMainFTP::cmdRefresh_Click);
    QObject::connect(cmdDownload, &QPushButton::clicked, this, &frmMainFTP::cmdDownload_Click);
    QObject::connect(cmdUpload, &QPushButton::clicked, this, &frmMainFTP::cmdUpload_Click);
    QObject::connect(cmdDelete, &QPushButton::clicked, this, &frmMainFTP::cmdDelete_Click);
    QObject::connect(cmdRename, &QPushButton::clicked, this, &frmMainFTP::cmdRename_Click);
    QObject::connect(cmdCreateDir, &QPushButton::clicked, this, &frmMainFTP::cmdCreateDir_Click);
    // The lambda drops the item and column that the signal carries; lv_DblClick works from the
    // selection.
    QObject::connect(lv, &QTreeWidget::itemDoubleClicked, this, [this] { lv_DblClick(); });
    // 13 is the Return key's character code, the one value TxtDir_KeyPress acts on.
    QObject::connect(TxtDir, &QLineEdit::returnPressed, this, [this] { TxtDir_KeyPress(13); });
    // The mode applies from the next connection.
    QObject::connect(optActive, &QRadioButton::clicked, this, [this] { mFTP.SetModeActive(); });
    QObject::connect(optPassive, &QRadioButton::clicked, this, [this] { mFTP.SetModePassive(); });
    QObject::connect(optAscii, &QRadioButton::clicked, this, [this] { mFTP.SetTransferASCII(); });
    QObject::connect(optBin, &QRadioButton::clicked, this, [this] { mFTP.SetTransferBinary(); });
    QObject::connect(&mFTP, &sending::cFTP::FileTransferProgress, this, &frmMainFTP::mFTP_FileTransferProgress);

    // Comes last because it fills controls that must already exist.
    Form_Load();
}

// Restores the stored connection data. The box for remembering the password is ticked only when a
// stored one could be decrypted, so the next successful connection saves it again.
void frmMainFTP::Form_Load()
{
    const sending::UserSettings settings(settingsApplication());
    txtServer->setText(settings.GetSetting(settingsSection(), QStringLiteral("Server")));
    txtUser->setText(settings.GetSetting(settingsSection(), QStringLiteral("User")));
    const QString stored = settings.GetSetting(settingsSection(), QStringLiteral("Password"));
    if (!stored.isEmpty()) {
        try {
            txtPassword->setText(KorvaVinto2::Utilidades().Desencripta(stored));
            chkRecordarClave->setChecked(true);
        } catch (const core::VbError&) {
            // Written with another key, or not by us: the user types it again.
        }
    }
    mFTP.SetModePassive();
    mFTP.SetTransferBinary();
    setWindowTitle(QStringLiteral("No Conectado."));
    ui::styleForm(*this);
}

// With the box unticked an empty password is written, which wipes an earlier one and which
// Form_Load reads as nothing stored. A failed save skips the values after it and is reported here,
// so the connection just made stays usable.
void frmMainFTP::storeSettings()
{
    const sending::UserSettings settings(settingsApplication());
    try {
        settings.SaveSetting(settingsSection(), QStringLiteral("Server"), txtServer->text());
        settings.SaveSetting(settingsSection(), QStringLiteral("User"), txtUser->text());
        settings.SaveSetting(settingsSection(), QStringLiteral("Password"),
                             chkRecordarClave->isChecked() ? KorvaVinto2::Utilidades().Encripta(txtPassword->text())
                                                           : QString());
    } catch (const core::VbError& error) {
        ui::prompter().msgBox(error.description(), ui::vbOKOnly + ui::vbExclamation);
    }
}

// A failed attempt returns before anything is stored, so it does not overwrite the settings of the
// last connection that worked.
void frmMainFTP::cmdConnect_Click()
{
    if (!mFTP.OpenConnection(txtServer->text(), txtUser->text(), txtPassword->text(), connectPort)) {
        ui::prompter().msgBox(QStringLiteral("No se pudo conectar"), ui::vbCritical,
                              QStringLiteral("Aviso al Operador"));
        return;
    }
    // Goes to the root before listing, since CargaListado shows whatever directory the client is
    // in.
    mFTP.SetFTPDirectory(QStringLiteral("/"));
    setWindowTitle(QStringLiteral("Conectado a ") + txtServer->text() + QStringLiteral(" como ") + txtUser->text()
                   + QStringLiteral(" a la hora: ") + core::Variant(sys::clock().now()).toText());
    CargaListado();
    storeSettings();
}

void frmMainFTP::cmdDisconnect_Click()
{
    mFTP.CloseConnection();
    lv->clear();
    setWindowTitle(QStringLiteral("No Conectado"));
}

void frmMainFTP::cmdRefresh_Click()
{
    CargaListado();
}

// Rebuilds the list from the server's current directory, whose path is read back from the client
// instead of being taken from the text box. Clearing the list drops the selection, so handlers
// read the selected row before they get here.
void frmMainFTP::CargaListado()
{
    TxtDir->setText(core::trim(mFTP.GetFTPDirectory()));
    const sending::cDirList* listing = mFTP.GetDirectoryListing(QStringLiteral("*.*"));
    lv->clear();
    const QIcon folderIcon = style()->standardIcon(QStyle::SP_DirIcon);
    const QIcon fileIcon = style()->standardIcon(QStyle::SP_FileIcon);
    // Added before the listing is checked, so the way up remains when the server returns none.
    auto* parent = new QTreeWidgetItem(lv, QStringList{Parent});
    parent->setIcon(0, folderIcon);
    if (!listing)
        return;
    for (const sending::cDirItem& item : *listing) {
        // Directories fill two columns and leave the date and attributes blank; files fill all
        // four. Column 0 must hold the plain file name, because selectedName and selectedEntry
        // look entries up by it.
        auto* row = item.Directory ? new QTreeWidgetItem(lv, QStringList{item.Filename, DirectoryMark})
                                   : new QTreeWidgetItem(lv,
                                                         QStringList{item.Filename, QString::number(item.FileSize),
                                                                     core::Variant(item.LastWriteTime).toText(),
                                                                     sending::attributeText(item)});
        row->setIcon(0, item.Directory ? folderIcon : fileIcon);
    }
}

// Gives an empty string both for no selection and for the parent row, so callers need a single
// test and cannot delete or rename "..".
QString frmMainFTP::selectedName() const
{
    const QList<QTreeWidgetItem*> selected = lv->selectedItems();
    if (selected.isEmpty() || selected.front()->text(0) == Parent)
        return {};
    return selected.front()->text(0);
}

// Finds the client's entry for the selected row, or null if there is no usable selection or the
// client's directory does not contain the name. The result points at the client's entry and is not
// a copy, so do not keep it across a reload.
const sending::cDirItem* frmMainFTP::selectedEntry() const
{
    const QString name = selectedName();
    if (name.isEmpty() || !mFTP.Directory().Contains(name))
        return nullptr;
    return &mFTP.Directory().Item(name);
}

void frmMainFTP::lv_DblClick()
{
    const QList<QTreeWidgetItem*> selected = lv->selectedItems();
    // The parent row has to be tested first: selectedEntry() returns null for it, and the double
    // click would then only reload the list.
    if (!selected.isEmpty() && selected.front()->text(0) == Parent) {
        mFTP.SetFTPDirectory(Parent);
    } else if (const sending::cDirItem* entry = selectedEntry()) {
        if (entry->Directory)
            mFTP.SetFTPDirectory(entry->Filename);
        else
            fetch(entry->Filename);
    }
    CargaListado();
}

// The list is reloaded only if the server accepts the directory. Otherwise the rows and the typed
// path stay, and the path can be corrected.
void frmMainFTP::TxtDir_KeyPress(int KeyAscii)
{
    if (KeyAscii == 13 && mFTP.SetFTPDirectory(TxtDir->text()))
        CargaListado();
}

void frmMainFTP::cmdDownload_Click()
{
    const sending::cDirItem* entry = selectedEntry();
    if (!entry || entry->Directory)
        return;
    fetch(entry->Filename);
}

// Runs one transfer to its end and reports the time or the client's last error. Progress arrives
// meanwhile through mFTP_FileTransferProgress. With wanted false, as after a cancelled file
// dialog, nothing moves and no message appears, but the bar is still hidden and the list reloaded.
// move is called before this returns, so callers may capture locals by reference.
void frmMainFTP::timedTransfer(bool wanted, const std::function<bool()>& move, const QString& doneText,
                               const QString& unitText)
{
    pb->show();
    const qint64 start = sys::clock().ticks();
    if (wanted) {
        if (move())
            ui::prompter().msgBox(doneText + elapsedSince(start) + unitText);
        else
            ui::prompter().msgBox(mFTP.GetLastErrorMessage());
    }
    pb->hide();
    CargaListado();
}

// Shared by the download button and the double click. The remote name is the one suggested for the
// local file, and an empty answer means no transfer.
void frmMainFTP::fetch(const QString& remote)
{
    const QString local = core::trim(ui::prompter().saveFileName(QStringLiteral("Bajar Archivo del Servidor"), remote,
                                                                 QStringLiteral("Todos los archivos|*.*")));
    timedTransfer(
        !local.isEmpty(), [&] { return mFTP.FTPDownloadFile(local, remote); }, QStringLiteral("Bajada completada en "),
        QStringLiteral(" Segundos."));
}

void frmMainFTP::cmdUpload_Click()
{
    const QString local = ui::prompter().openFileName(QStringLiteral("Subir Archivo al Server"), {},
                                                      QStringLiteral("Todos los archivos|*.*"));
    // The file goes up under its own name without the local path. A cancelled dialog gives an
    // empty path and so no name, which stops the transfer.
    const QString remote = core::trim(core::fileNameOf(local));
    timedTransfer(
        !remote.isEmpty(), [&] { return mFTP.FTPUploadFile(local, remote); },
        QStringLiteral("Subida de archivos completa en "), QStringLiteral(" segundos."));
}

void frmMainFTP::cmdDelete_Click()
{
    const QString name = selectedName();
    if (name.isEmpty())
        return;
    if (ui::prompter().msgBox(QStringLiteral("Esta usted seguro que desea eliminar") + name + QStringLiteral("?"),
                              ui::vbYesNo + ui::vbQuestion, QStringLiteral("Delete?"))
        != ui::vbYes)
        return;
    // The entry is needed only to choose between the two delete calls; a name the client's
    // directory does not contain is handled as a file.
    const sending::cDirItem* entry = selectedEntry();
    const bool directory = entry && entry->Directory;
    const bool done = directory ? mFTP.RemoveFTPDirectory(name) : mFTP.DeleteFTPFile(name);
    // On failure the list is left as it is, since nothing was removed.
    if (!done) {
        ui::prompter().msgBox(mFTP.GetLastErrorMessage());
        return;
    }
    ui::prompter().msgBox(directory
                              ? QStringLiteral("El directorio ") + name + QStringLiteral(" fue eliminado correctamente")
                              : QStringLiteral("El Archivo ") + name + QStringLiteral(" fue eliminado correctamente."),
                          ui::vbInformation);
    CargaListado();
}

void frmMainFTP::cmdRename_Click()
{
    const sending::cDirItem* entry = selectedEntry();
    if (!entry || entry->Directory)
        return;
    // Copied so that the old name does not depend on the client's entry while the input box is
    // open.
    const QString oldName = entry->Filename;
    // A cancelled box has no value and becomes an empty string, so cancelling and entering only
    // blanks both end without a rename.
    const QString newName =
        core::trim(ui::prompter()
                       .inputBox(QStringLiteral("Por favor ingrese un nuevo nombre para este archivo:"))
                       .value_or(QString()));
    if (newName.isEmpty())
        return;
    if (!mFTP.RenameFTPFile(oldName, newName)) {
        ui::prompter().msgBox(mFTP.GetLastErrorMessage());
        return;
    }
    ui::prompter().msgBox(QStringLiteral("Se ha renombrado al archivo correctamente"));
    CargaListado();
}

void frmMainFTP::cmdCreateDir_Click()
{
    // Cancelling and entering only blanks both give an empty name here, and no request is sent.
    const QString name = core::trim(
        ui::prompter().inputBox(QStringLiteral("Por Favor ingrese el nombre para el directorio:")).value_or(QString()));
    if (name.isEmpty())
        return;
    if (!mFTP.CreateFTPDirectory(name)) {
        ui::prompter().msgBox(mFTP.GetLastErrorMessage());
        return;
    }
    ui::prompter().msgBox(QStringLiteral("El Directorio ") + name + QStringLiteral(" fue creado correctamente"),
                          ui::vbInformation);
    CargaListado();
}

void frmMainFTP::mFTP_FileTransferProgress(qint64 lCurrentBytes, qint64 lTotalBytes)
{
    // A 0-byte transfer leaves the bar alone; it counts in int, so large files move it in proportion.
    if (lTotalBytes <= 0)
        return;
    // Finds the smallest shift that brings the total into int range; both numbers are then shifted
    // alike, which keeps their ratio. A total of 5,000,000,000 needs a shift of 2 and becomes
    // 1,250,000,000, and 3,000,000,000 bytes done become 750,000,000, still 60 percent. Totals up
    // to 2,147,483,647 are used unchanged.
    int shift = 0;
    while ((lTotalBytes >> shift) > std::numeric_limits<int>::max())
        ++shift;
    pb->setMinimum(0);
    pb->setMaximum(static_cast<int>(lTotalBytes >> shift));
    if (lCurrentBytes < lTotalBytes)
        pb->setValue(static_cast<int>(lCurrentBytes >> shift));
}

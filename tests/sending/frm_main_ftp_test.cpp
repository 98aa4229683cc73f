/*
 * Runs the FTP window against a server on the loopback address and checks the list, the transfers,
 * the messages and the stored settings. SetUp() starts the server, fills its folder and then loads
 * the window, which needs the server's port. Most tests connect through fillAndConnect(), queue
 * answers in prompter, then click as a user would and compare the result with the server's files.
 * The window is a single shared instance, so reload() must unload and really delete it before
 * load() fetches a new one. The last two tests check the progress bar's arithmetic and the
 * attribute text.
 */
#include "ftp_windows_fixture.h"

#include "sending/frm_main_ftp.h"
#include "sending/user_settings.h"

#include "core/format.h"
#include "core/variant.h"
#include "platform/suite/utilidades.h"
#include "platform/ui/prompter.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMap>
#include <QProgressBar>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

#include <gtest/gtest.h>

namespace {

const QString ParentRow = QStringLiteral("..");

// The window, loaded with the boxes filled for the loopback server, which holds "doc.txt" (10 bytes) and
// the folder "sub" with "dentro.txt".
class FtpWindow : public FtpWindowsTest {
protected:
    void SetUp() override
    {
        // The server comes first because load() reads its port.
        startServer();
        writeFile(remote(QStringLiteral("doc.txt")), "0123456789");
        writeFile(remote(QStringLiteral("sub/dentro.txt")), "adentro");
        load();
    }

    void load()
    {
        window = &frmMainFTP::instance();
        window->connectPort = server->port();
        window->show();
    }

    void reload()
    {
        frmMainFTP::unload();
        // The unloaded window may still be waiting for its deferred deletion, which needs an event
        // loop. Sending those events here completes it, so that load() does not meet the old
        // window.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        load();
    }

    void fillAndConnect(const QString& password = Password)
    {
        window->txtServer->setText(QStringLiteral("127.0.0.1"));
        window->txtUser->setText(User);
        window->txtPassword->setText(password);
        QTest::mouseClick(window->cmdConnect, Qt::LeftButton);
    }

    // Column texts of each row by name, and the names in the list's order.
    QMap<QString, QStringList> rows() const
    {
        // A QMap sorts its keys, so keys() gives "..", "doc.txt", "sub" whatever order the list
        // shows. A check of the real order has to go to the list itself.
        QMap<QString, QStringList> texts;
        for (int i = 0; i < window->lv->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* item = window->lv->topLevelItem(i);
            texts.insert(item->text(0), {item->text(1), item->text(2), item->text(3)});
        }
        return texts;
    }
    // Returns null when the list has no such row.
    QTreeWidgetItem* row(const QString& name) const
    {
        const QList<QTreeWidgetItem*> found = window->lv->findItems(name, Qt::MatchExactly);
        return found.isEmpty() ? nullptr : found.front();
    }
    void select(const QString& name) const
    {
        // The old selection is cleared first, so an empty or unknown name leaves nothing selected.
        window->lv->clearSelection();
        if (QTreeWidgetItem* item = row(name))
            item->setSelected(true);
    }
    void doubleClick(const QString& name) const
    {
        QTreeWidgetItem* item = row(name);
        // A failed ASSERT leaves only this helper, not the calling test; it keeps the null row
        // from being used below.
        ASSERT_NE(item, nullptr) << name.toStdString();
        select(name);
        const QPoint at = window->lv->visualItemRect(item).center();
        // The view takes a double click only on the row a press went to.
        QTest::mousePress(window->lv->viewport(), Qt::LeftButton, {}, at);
        QTest::mouseDClick(window->lv->viewport(), Qt::LeftButton, {}, at);
    }
    QString stored(const QString& key) const
    {
        return sending::UserSettings(frmMainFTP::settingsApplication())
            .GetSetting(frmMainFTP::settingsSection(), key, QStringLiteral("<none>"));
    }

    frmMainFTP* window = nullptr;
};

TEST_F(FtpWindow, ARefusedLoginSaysSoAndStoresNothing)
{
    // The message is queued before the click, as the window shows it while the click is still
    // being handled.
    prompter.expectMsgBox(u"Aviso al Operador", u"No se pudo conectar").buttons(ui::vbCritical);

    fillAndConnect(QStringLiteral("otra-clave"));

    EXPECT_EQ(window->windowTitle(), QStringLiteral("No Conectado."));
    EXPECT_EQ(window->lv->topLevelItemCount(), 0);
    // Even the settings file must be absent: a failed login must not store the server or the user
    // either.
    EXPECT_FALSE(QFile::exists(sending::UserSettings(frmMainFTP::settingsApplication()).filePath()));
}

TEST_F(FtpWindow, AConnectionListsTheRootAndKeepsServerAndUserForTheNextLoad)
{
    fillAndConnect();

    EXPECT_EQ(window->windowTitle(),
              QStringLiteral("Conectado a 127.0.0.1 como publicador a la hora: ")
                  + core::Variant(clock.now()).toText());
    EXPECT_EQ(window->TxtDir->text(), QStringLiteral("/"));
    const QMap<QString, QStringList> listed = rows();
    EXPECT_EQ(listed.keys(), QStringList({ParentRow, QStringLiteral("doc.txt"), QStringLiteral("sub")}));
    // Read from the list because rows() sorts by name and would put ".." first in any case.
    EXPECT_EQ(window->lv->topLevelItem(0)->text(0), ParentRow);
    EXPECT_EQ(listed[QStringLiteral("sub")], QStringList({QStringLiteral("< DIRECTORIO >"), QString(), QString()}));
    EXPECT_EQ(listed[QStringLiteral("doc.txt")].at(0), QStringLiteral("10"));
    EXPECT_FALSE(listed[QStringLiteral("doc.txt")].at(1).isEmpty());
    // Nine attribute cells of three characters each, the format checked in the last test.
    EXPECT_EQ(listed[QStringLiteral("doc.txt")].at(2).size(), 27);

    EXPECT_EQ(stored(QStringLiteral("Server")), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(stored(QStringLiteral("User")), User);
    EXPECT_EQ(stored(QStringLiteral("Password")), QString());

    reload();
    EXPECT_EQ(window->txtServer->text(), QStringLiteral("127.0.0.1"));
    EXPECT_EQ(window->txtUser->text(), User);
    EXPECT_EQ(window->txtPassword->text(), QString());
    EXPECT_FALSE(window->chkRecordarClave->isChecked());
    EXPECT_EQ(window->windowTitle(), QStringLiteral("No Conectado."));
}

TEST_F(FtpWindow, ThePasswordIsKeptOnlyWhenTickedAndThenEnciphered)
{
    window->chkRecordarClave->setChecked(true);
    fillAndConnect();

    const QString kept = stored(QStringLiteral("Password"));
    EXPECT_FALSE(kept.contains(Password));
    // The stored text must turn back into the password, since the next load fills the box from it.
    EXPECT_EQ(KorvaVinto2::Utilidades().Desencripta(kept), Password);
    QFile file(sending::UserSettings(frmMainFTP::settingsApplication()).filePath());
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    // Searches the raw file, so the password would be found under any key.
    EXPECT_FALSE(file.readAll().contains(Password.toUtf8()));

    reload();
    EXPECT_EQ(window->txtPassword->text(), Password);
    EXPECT_TRUE(window->chkRecordarClave->isChecked());

    // The password is still in its box, but connecting with the box unticked must wipe the copy
    // stored earlier.
    window->chkRecordarClave->setChecked(false);
    QTest::mouseClick(window->cmdConnect, Qt::LeftButton);
    EXPECT_EQ(stored(QStringLiteral("Password")), QString());
}

TEST_F(FtpWindow, DoubleClicksEnterFoldersAndFetchFiles)
{
    fillAndConnect();
    doubleClick(QStringLiteral("sub"));
    EXPECT_EQ(window->TxtDir->text(), QStringLiteral("/sub"));
    EXPECT_EQ(rows().keys(), QStringList({ParentRow, QStringLiteral("dentro.txt")}));

    doubleClick(ParentRow);
    EXPECT_EQ(window->TxtDir->text(), QStringLiteral("/"));

    // The transfer takes a second and a half of the clock.
    QObject::connect(&window->mFTP, &sending::cFTP::FileTransferProgress, [this] { clock.advance(1500); });
    const QString target = root.filePath(QStringLiteral("bajado.txt"));
    // The blanks before the path must be dropped: the file is then read from the path without
    // them.
    prompter.expectSaveFile(QStringLiteral("Bajar Archivo del Servidor")).answer(QStringLiteral("  ") + target);
    prompter.expectMsgBox(QString(),
                          QStringLiteral("Bajada completada en ") + core::format(core::Variant(1.5), u"###,##0.00")
                              + QStringLiteral(" Segundos."));
    doubleClick(QStringLiteral("doc.txt"));
    EXPECT_EQ(readFile(target), "0123456789");
    EXPECT_FALSE(window->pb->isVisible());
    // The list is intact after the download: "..", "doc.txt" and "sub".
    EXPECT_EQ(rows().size(), 3);
}

TEST_F(FtpWindow, TheFolderBoxMovesOnEnter)
{
    fillAndConnect();
    QTest::keyClicks(window->TxtDir, QStringLiteral("sub"));
    QTest::keyClick(window->TxtDir, Qt::Key_Return);
    EXPECT_EQ(window->TxtDir->text(), QStringLiteral("/sub"));
    EXPECT_EQ(rows().keys(), QStringList({ParentRow, QStringLiteral("dentro.txt")}));

    window->TxtDir->setText(QStringLiteral("/no-existe"));
    QTest::keyClick(window->TxtDir, Qt::Key_Return);
    // A folder the server does not have leaves the list of the last good one in place.
    EXPECT_EQ(rows().keys(), QStringList({ParentRow, QStringLiteral("dentro.txt")}));
}

TEST_F(FtpWindow, WithNothingOrTheParentRowSelectedCommandsDoNothing)
{
    fillAndConnect();
    // A folder can be deleted, so Delete is left out for "sub", where it would ask for
    // confirmation. Download and rename apply to files and must ignore it.
    for (const QString& selected : {QString(), ParentRow, QStringLiteral("sub")}) {
        select(selected);
        QTest::mouseClick(window->cmdDownload, Qt::LeftButton);
        QTest::mouseClick(window->cmdRename, Qt::LeftButton);
        if (selected != QStringLiteral("sub"))
            QTest::mouseClick(window->cmdDelete, Qt::LeftButton);
    }
    EXPECT_TRUE(prompter.prompts().empty());
    EXPECT_TRUE(QFile::exists(remote(QStringLiteral("doc.txt"))));
}

TEST_F(FtpWindow, RenameCreateAndDeleteSayWhatTheyDid)
{
    fillAndConnect();
    select(QStringLiteral("doc.txt"));
    // The new name is trimmed: the server's file is nuevo.txt, without the blanks.
    prompter.expectInputBox(QString(), QStringLiteral("Por favor ingrese un nuevo nombre para este archivo:"))
        .answer(u" nuevo.txt ");
    prompter.expectMsgBox(QString(), QStringLiteral("Se ha renombrado al archivo correctamente")).buttons(ui::vbOKOnly);
    QTest::mouseClick(window->cmdRename, Qt::LeftButton);
    EXPECT_EQ(readFile(remote(QStringLiteral("nuevo.txt"))), "0123456789");

    prompter.expectInputBox(QString(), QStringLiteral("Por Favor ingrese el nombre para el directorio:"))
        .answer(u"carpeta");
    prompter.expectMsgBox(QString(), QStringLiteral("El Directorio carpeta fue creado correctamente"))
        .buttons(ui::vbInformation);
    // The list is read again after the command, so the new folder appears without a reconnect, and
    // it can be selected further down.
    QTest::mouseClick(window->cmdCreateDir, Qt::LeftButton);
    EXPECT_TRUE(QDir(remote(QStringLiteral("carpeta"))).exists());
    EXPECT_TRUE(rows().contains(QStringLiteral("carpeta")));

    select(QStringLiteral("nuevo.txt"));
    prompter.expectMsgBox(u"Delete?", u"Esta usted seguro que desea eliminarnuevo.txt?")
        .buttons(ui::vbYesNo + ui::vbQuestion)
        .answer(ui::vbNo);
    // After No the file must still be there, which also leaves it for the second attempt.
    QTest::mouseClick(window->cmdDelete, Qt::LeftButton);
    EXPECT_TRUE(QFile::exists(remote(QStringLiteral("nuevo.txt"))));

    // Only a part of the message is given here, as the full text was checked above.
    prompter.expectMsgBox(u"Delete?", u"nuevo.txt?").answer(ui::vbYes);
    prompter.expectMsgBox(QString(), QStringLiteral("El Archivo nuevo.txt fue eliminado correctamente."))
        .buttons(ui::vbInformation);
    QTest::mouseClick(window->cmdDelete, Qt::LeftButton);
    EXPECT_FALSE(QFile::exists(remote(QStringLiteral("nuevo.txt"))));

    // A folder takes the same button and question as a file, but is confirmed with its own
    // message.
    select(QStringLiteral("carpeta"));
    prompter.expectMsgBox(u"Delete?", u"carpeta?").answer(ui::vbYes);
    prompter.expectMsgBox(QString(), QStringLiteral("El directorio carpeta fue eliminado correctamente"));
    QTest::mouseClick(window->cmdDelete, Qt::LeftButton);
    EXPECT_FALSE(QDir(remote(QStringLiteral("carpeta"))).exists());
    EXPECT_EQ(rows().keys(), QStringList({ParentRow, QStringLiteral("sub")}));
}

TEST_F(FtpWindow, AFailedCommandShowsTheClientsLastError)
{
    fillAndConnect();
    // Removed behind the window's back: the list still shows the row, so it can be selected, but
    // the server must refuse the rename with reply 550.
    ASSERT_TRUE(QFile::remove(remote(QStringLiteral("doc.txt"))));
    select(QStringLiteral("doc.txt"));
    prompter.expectInputBox(QString()).answer(u"otro.txt");
    prompter.expectMsgBox(QString(), QStringLiteral("550 ")).buttons(ui::vbOKOnly);
    QTest::mouseClick(window->cmdRename, Qt::LeftButton);
    // The message shown must be the client's own error text, not merely one that contains the
    // code.
    EXPECT_EQ(prompter.messages().back(), window->mFTP.GetLastErrorMessage());
}

TEST_F(FtpWindow, AnEmptyFileIsSentAndReportedAsDone)
{
    fillAndConnect();
    const QString empty = root.filePath(QStringLiteral("vacio.dat"));
    writeFile(empty, QByteArray());
    // An unusual range and value show whether the bar is touched. An empty file gives no progress
    // above zero, so both must survive the upload while the file is still reported and listed.
    window->pb->setRange(0, 50);
    window->pb->setValue(20);
    prompter.expectOpenFile(QStringLiteral("Subir Archivo al Server")).answer(empty);
    prompter.expectMsgBox(QString(), QStringLiteral("Subida de archivos completa en ")).buttons(ui::vbOKOnly);
    QTest::mouseClick(window->cmdUpload, Qt::LeftButton);

    EXPECT_EQ(readFile(remote(QStringLiteral("vacio.dat"))), QByteArray());
    EXPECT_EQ(window->pb->maximum(), 50);
    EXPECT_EQ(window->pb->value(), 20);
    EXPECT_TRUE(rows().contains(QStringLiteral("vacio.dat")));
}

TEST_F(FtpWindow, DisconnectingEmptiesTheList)
{
    fillAndConnect();
    QTest::mouseClick(window->cmdDisconnect, Qt::LeftButton);
    // This title has no final dot, unlike the one after loading or after a refused login.
    EXPECT_EQ(window->windowTitle(), QStringLiteral("No Conectado"));
    EXPECT_EQ(window->lv->topLevelItemCount(), 0);
}

TEST_F(FtpWindow, ProgressMovesTheBarBelowTheTotalOnly)
{
    struct Row {
        qint64 current, total;
        int maximum, value;
    };
    window->pb->setRange(0, 100);
    window->pb->setValue(40);
    // The bar is not reset between rows, so each expectation builds on the one before. A total of
    // 0 changes nothing, and neither does 10 of 10, which leaves the 5 of the previous row. The
    // last total, 2^33, does not fit the bar's int range: it is scaled to 2^30, a division by 8,
    // and 3 * 2^31 becomes 3 * 2^28.
    for (const Row& row : {Row{0, 0, 100, 40}, Row{5, 10, 10, 5}, Row{10, 10, 10, 5}, Row{3, 6, 6, 3},
                           Row{qint64(3) << 31, qint64(4) << 31, 1 << 30, 3 << 28}}) {
        window->mFTP_FileTransferProgress(row.current, row.total);
        EXPECT_EQ(window->pb->maximum(), row.maximum) << row.current << "/" << row.total;
        EXPECT_EQ(window->pb->value(), row.value) << row.current << "/" << row.total;
    }
}

TEST(AttributeText, NineCellsInTheirOrder)
{
    sending::cDirItem archive;
    archive.Archive = true;
    // Each attribute has a fixed cell of three characters, its letter or a dash between blanks.
    // One flag therefore changes one cell, and the text is 27 characters long whatever is set.
    EXPECT_EQ(sending::attributeText(archive), QStringLiteral(" A ") + QStringLiteral(" - ").repeated(8));
    sending::cDirItem all;
    all.Archive = all.Compressed = all.Directory = all.Hidden = all.Normal = all.Offline = all.ReadOnly = all.System =
        all.Temporary = true;
    EXPECT_EQ(sending::attributeText(all), QStringLiteral(" A  C  D  H  N  O  R  S  T "));
    EXPECT_EQ(sending::attributeText({}), QStringLiteral(" - ").repeated(9));
}

} // namespace

#pragma once

#include "support/scripted_prompter.h"

#include "platform/suite/install_settings.h"
#include "platform/sys/folders.h"

#include <QString>
#include <QStringList>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <memory>

class FrmQuillon;
class QDialog;
class QLineEdit;
class QWidget;

// The program as an installation holds it: a program folder copied from the build's (settings, report
// definitions, pictures, icons, lookup widths) and a data folder of its own with the demo's files, made as
// scripts/run.sh makes them. Windows are driven with QTest input; message boxes and modal windows through the
// scripted prompter.
class InstalledProgram : public testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Changes one value of the program folder's brenvat.conf; the program reads the file afresh.
    void setSetting(const QString& section, const QString& key, const QString& value);

    // The program's start with this command line.
    void start(const QString& commandLine = {});
    // The command line that opens the demo database as ANA, without the login window.
    static QString demoCommandLine();

    // The login window answered as a user does: the demo connection picked in the list, the user and password
    // typed, "Conectar" clicked. `onShow` first sees the window as it comes up.
    void expectLogin(const QString& user, const QString& password, const std::function<void(QDialog&)>& onShow = {});

    static QLineEdit& box(QWidget& parent, const QString& name);
    // A click on the cash report toolbar's item of this key.
    void click(const QString& key);
    // "Cerrar": the program ends, and the ledger rows this session's runs left (there must be some) are gone and
    // its exit is stamped.
    void closeProgram();
    // Types the date into the cash report's date box `index` over what it held: a click into the box, Ctrl+A,
    // the keys.
    void typeDate(int index, const QString& text);

    // A voucher (type and 13-character id) through the voucher road: its print data filled through the service
    // the send window uses, then printed as a PDF into `file`, to the destination given (file or mail).
    void printVoucher(const QString& tc, const QString& id, const QString& file, std::int16_t destino);

    // The first column of the first row the statement gives on the data folder's demo database ("" for none).
    QString query(const QString& sql) const;
    // Runs a statement on the data folder's demo database (before the start, to set up the installation).
    void execute(const QString& sql) const;
    QString databaseFile() const;

    QTemporaryDir program;
    QTemporaryDir data;
    QTemporaryDir temp;
    std::unique_ptr<sys::ScopedFolders> folders;
    std::unique_ptr<suite::InstallSettings> settings;
    std::unique_ptr<suite::ScopedInstallSettings> installed;
    QStringList written;
    ScriptedPrompter prompter;
    std::unique_ptr<FrmQuillon> window;

private:
    void copyProgramFolder();
    void loadSettings();
};

/*
 * Makes and shows the program's window, and fills the data folder with the demo's files. The two
 * tasks are independent: start() connects the services, then loads the window and hands it to the
 * caller, while prepareDemoFiles() looks for the database, then the INI file, then the bases file,
 * and collects the paths it wrote. A failure leaves as core::VbError; files finished before it
 * stay, and the next run skips them.
 */
#include "brenvat_app.h"
#include "program_services.h"

#include "cashreport/frm_quillon.h"
#include "session/bases_file.h"

#include "platform/ado/connection.h"
#include "platform/ado/demo_database.h"
#include "platform/sys/folders.h"

#include "core/vb_error.h"

#include <QDir>
#include <QFile>

namespace brenvat {

std::unique_ptr<FrmQuillon> start()
{
    connectServices();
    auto window = std::make_unique<FrmQuillon>(FrmQuillon::ControlsAfterLogin{});
    window->Form_Load();
    window->show();
    return window;
}

namespace {

[[noreturn]] void cannotWrite(const QString& path)
{
    throw core::VbError(75, QStringLiteral("No se pudo escribir ") + path);
}

// Built under a temporary name first, so a failed build never leaves a half-made database behind.
void buildDatabase(const QString& path, const QString& demoSource)
{
    const QString partial = path + QStringLiteral(".partial");
    // Clears what an interrupted run may have left under this name, so the build starts without a
    // file.
    QFile::remove(partial);
    try {
        ado::Connection cnn;
        cnn.Open(QStringLiteral("Provider=SQLite;Data Source=\"%1\";Create=Yes").arg(partial));
        ado::createDemoDatabase(cnn, demoSource);
        cnn.Close();
    } catch (const core::VbError&) {
        QFile::remove(partial);
        throw;
    }
    // QFile::rename does not overwrite: if a file has appeared at `path` meanwhile, this fails and
    // that file stays as it is.
    if (!QFile::rename(partial, path)) {
        QFile::remove(partial);
        cannotWrite(path);
    }
}

} // namespace

QStringList prepareDemoFiles(const QString& demoSource)
{
    const QDir data(sys::dataFolder());
    QStringList written;

    const QString database = data.filePath(DemoDatabaseName);
    if (!QFile::exists(database)) {
        buildDatabase(database, demoSource);
        written << database;
    }

    const QString ini = data.filePath(QStringLiteral("Osmirel.INI"));
    if (!QFile::exists(ini)) {
        if (!QFile::copy(QDir(demoSource).filePath(QStringLiteral("Osmirel.INI")), ini))
            cannotWrite(ini);
        // QFile::copy takes over the source's permissions, so a read-only source would leave the
        // user an INI that cannot be changed.
        QFile::setPermissions(ini, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
        written << ini;
    }

    const QString bases = data.filePath(session::BasesFileName.toString());
    if (!QFile::exists(bases)) {
        // The demo's administrator, as the registration program would store it: password enciphered.
        LBM_Common::RegistraConexionEnBases(DemoDatabaseName.toUpper() + QStringLiteral(" / ") + DemoServer,
                                            DemoDatabaseName, QStringLiteral("ADMIN"), QStringLiteral("admin"),
                                            DemoServer, {}, false);
        written << bases;
    }
    return written;
}

} // namespace brenvat

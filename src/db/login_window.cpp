/*
 * Builds, or obtains from a registered factory, the dialog that asks for user, password, database,
 * server and platform, and fills it from the session before it is shown. The factory sits in one
 * process-wide slot; while that slot is empty, a plain window is built here instead. Both kinds
 * are filled by control name, so the object names form the contract between a factory and
 * fillLoginWindow.
 */
#include "db/login_window.h"

#include "db/db_dll.h"

#include "platform/ado/provider_map.h"
#include "platform/ui/form_style.h"
#include "state/session_state.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLineEdit>

namespace db {

namespace {

// A local static is built on first use, so a factory can be registered even during another
// source's static initialisation.
LoginWindowFactory& registeredFactory()
{
    static LoginWindowFactory factory;
    return factory;
}

QLineEdit* addLineEdit(QFormLayout* form, const QString& name, const QString& caption)
{
    // The layout was created on the dialog, so its parent widget is the dialog: it owns the edit,
    // and findChild can reach it there.
    auto* edit = new QLineEdit(form->parentWidget());
    edit->setObjectName(name);
    form->addRow(caption, edit);
    return edit;
}

std::unique_ptr<QDialog> plainLoginWindow()
{
    auto dialog = std::make_unique<QDialog>();
    dialog->setObjectName(QStringLiteral("frmAcceso"));
    dialog->setWindowTitle(QStringLiteral("Control de Acceso"));
    auto* form = new QFormLayout(dialog.get());
    addLineEdit(form, QStringLiteral("TxtUserId"), QStringLiteral("Usuario"));
    addLineEdit(form, QStringLiteral("TxtUserPassword"), QStringLiteral("Contraseña"))
        ->setEchoMode(QLineEdit::Password);
    addLineEdit(form, QStringLiteral("TxtDbName"), QStringLiteral("Base de datos"));
    addLineEdit(form, QStringLiteral("TxtServidor"), QStringLiteral("Servidor"));
    auto* platform = new QComboBox(dialog.get());
    platform->setObjectName(QStringLiteral("CboPlataformaDB"));
    platform->addItems(loginPlatforms());
    form->addRow(QStringLiteral("Plataforma"), platform);
    auto* buttons = new QDialogButtonBox(dialog.get());
    buttons->addButton(QStringLiteral("Conectar"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Cancelar"), QDialogButtonBox::RejectRole);
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog.get(), &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog.get(), &QDialog::reject);
    form->addRow(buttons);
    ui::styleForm(*dialog);
    return dialog;
}

} // namespace

QStringList loginPlatforms()
{
    // Only a case-insensitive match of the provider's target with SQLite changes the first entry;
    // any other target gives "SQL Server".
    const QString server = ado::settings()
                               .providers.target(DB_Dll::pSQLOLEDB())
                               .compare(QStringView(ado::ProviderMap::SQLite), Qt::CaseInsensitive)
            == 0
        ? QString::fromUtf16(ado::ProviderMap::SQLite)
        : QStringLiteral("SQL Server");
    return {server, QStringLiteral("ORACLE")};
}

void setLoginWindowFactory(LoginWindowFactory factory)
{
    registeredFactory() = std::move(factory);
}

std::unique_ptr<QDialog> createLoginWindow()
{
    // An empty std::function tests false, so registering an empty factory brings the plain window
    // back.
    return registeredFactory() ? registeredFactory()() : plainLoginWindow();
}

void fillLoginWindow(QDialog& window, const QString& dbName, const QString& servidor)
{
    loginControl<QLineEdit>(window, QStringLiteral("TxtDbName")).setText(dbName);
    loginControl<QLineEdit>(window, QStringLiteral("TxtServidor")).setText(servidor);
    loginControl<QLineEdit>(window, QStringLiteral("TxtUserId")).setText(ModGlobal::gUsuarioLogeado);
    loginControl<QLineEdit>(window, QStringLiteral("TxtUserPassword")).setText(ModGlobal::gPassword);
    // Index 0 is the server provider's entry, because loginPlatforms lists it ahead of ORACLE.
    loginControl<QComboBox>(window, QStringLiteral("CboPlataformaDB")).setCurrentIndex(0);
}

} // namespace db

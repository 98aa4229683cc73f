#pragma once

#include <QDialog>

#include <functional>
#include <memory>
#include <stdexcept>

namespace db {

// The login window that the connection opener shows: a dialog named "frmAcceso" with the line edits
// TxtDbName, TxtServidor, TxtUserId and TxtUserPassword and the combo box CboPlataformaDB
// (loginPlatforms()). Accepting it means "Conectar". The session layer registers the full
// window; until it does, a plain one with the same controls stands in.
using LoginWindowFactory = std::function<std::unique_ptr<QDialog>()>;

void setLoginWindowFactory(LoginWindowFactory factory);

// The platform list's entries: the server provider's (named after the back end that serves it here, "SQLite"
// for the embedded one, else "SQL Server"), then "ORACLE".
QStringList loginPlatforms();
std::unique_ptr<QDialog> createLoginWindow();

// Fills the window for a new round: the database and server given, the session's user and password, and the
// first platform.
void fillLoginWindow(QDialog& window, const QString& dbName, const QString& servidor);

// A control of the login window by its name; a window without it is a programming error.
template <typename Widget>
Widget& loginControl(QDialog& window, const QString& name)
{
    auto* widget = window.findChild<Widget*>(name);
    if (!widget)
        throw std::logic_error("the login window lacks " + name.toStdString());
    return *widget;
}

} // namespace db

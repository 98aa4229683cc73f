#pragma once

#include <QDialog>

#include <functional>
#include <memory>

namespace db {

// The login window that the connection opener shows: a dialog named "frmAcceso" with the line edits
// TxtDbName, TxtServidor, TxtUserId and TxtUserPassword and the combo box CboPlataformaDB
// ("SQL Server", "ORACLE"). Accepting it means "Conectar". The session layer registers the full
// window; until it does, a plain one with the same controls stands in.
using LoginWindowFactory = std::function<std::unique_ptr<QDialog>()>;

void setLoginWindowFactory(LoginWindowFactory factory);
std::unique_ptr<QDialog> createLoginWindow();

} // namespace db

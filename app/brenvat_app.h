#pragma once

#include <QString>
#include <QStringList>

#include <memory>

class FrmQuillon;

namespace brenvat {

// Starts the program: connects the process's layers, then loads and shows the cash report window, whose
// load opens the session (from the command line, else through the login window). Closing it ends the
// program. Called once per process, after the QApplication is made.
std::unique_ptr<FrmQuillon> start();

inline const QString DemoDatabaseName = QStringLiteral("brenvat-demo.db");
inline const QString DemoServer = QStringLiteral("LOCAL");

// Puts the demo's files into the data folder, each only when it is missing so a user's changes survive: the
// demo database built from schema.sql and data.sql of `demoSource`, its Osmirel.INI, and BASES.TXT holding
// the demo connection. Returns the paths written. Throws VbError when one cannot be made.
QStringList prepareDemoFiles(const QString& demoSource);

} // namespace brenvat

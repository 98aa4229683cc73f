/*
 * Starts the cash report window the way a program start does and turns its lists into plain texts
 * that tests can compare. A load drops the earlier window, resets the session state, builds a
 * command line and runs Form_Load, while changes to the data go through a separate connection to
 * the same database file.
 */
#include "quillon_fixture.h"

#include "cashreport/check_list_box.h"
#include "forms/form_services.h"
#include "session/command_line.h"

#include "db/db_dll.h"
#include "platform/ado/connection.h"
#include "state/session_state.h"

#include <QComboBox>

void QuillonTest::SetUp()
{
    StartupTest::SetUp();
    forms::installFormServices();
}

void QuillonTest::TearDown()
{
    // The window goes before the base class takes down its part; as a member it would otherwise
    // live until the fixture is destroyed.
    window.reset();
    StartupTest::TearDown();
}

OpenQuillon& QuillonTest::load(const QString& usuario, const QString& parametro)
{
    window.reset();
    // A start with the connection still open would keep the earlier session's user.
    ModGlobal::gDB() = DB_Dll();
    ModGlobal::gUsuarioLogeado.clear();
    ModGlobal::gPassword.clear();
    // One multi-argument arg fills all three places, so a % inside a value is not expanded again.
    // ANA gives the password ana.
    const session::ScopedCommandLine line(QStringLiteral(" ; @server=SRV01; @dbname=demo.db; @usuario=%1; "
                                                         "@Password=%2; @ParametroAdicional=%3; korva@ ; "
                                                         "@UsuarioLogeado = ; @Caja=1;")
                                              .arg(usuario, usuario.toLower(), parametro));
    // The fixture owns the window before Form_Load runs, so it is still released if the load
    // throws.
    window = makeWindow();
    window->Form_Load();
    return *window;
}

void QuillonTest::change(const QString& sql)
{
    ado::Connection writer;
    writer.Open(QStringLiteral("Provider=SQLite;Data Source=%1").arg(dir.filePath(DatabaseName)));
    writer.Execute(sql);
}

QStringList QuillonTest::entries(const QComboBox& combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

QStringList QuillonTest::entries(const CheckListBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

QString QuillonTest::ticks(const CheckListBox& list)
{
    QString marks;
    for (int i = 0; i < list.count(); ++i) {
        const bool selected = list.Selected(i);
        // What the user sees ticked is what the window reads as selected.
        EXPECT_EQ(list.item(i)->checkState() == Qt::Checked, selected) << "entry " << i;
        marks += selected ? u'x' : u'.';
    }
    return marks;
}

/*
 * Drives ModGlobal::MenuExes with menu targets and checks where each one ends: a program started
 * with the session on its command line, an address opened, a browser run, or a message to the
 * operator. The recording launcher and opener inherited from LaunchTest take the place of real
 * starts, and the prompter is told beforehand which boxes to expect and how to answer them. In
 * these tests the result is 4242 for a started program, 1 for a browser or address and 0 for a
 * failure. RutaEdge and AbrirUrl are also called directly.
 */
#include "support/qt_printers.h"

#include "launch_fixture.h"

#include "session/command_line.h"
#include "session/menu_exes.h"

#include "db/db_dll.h"
#include "state/session_state.h"

#include "platform/ui/prompter.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// A launcher whose every start is refused, as when the program does not exist.
class RefusingLauncher : public RecordingLauncher {
public:
    std::optional<qint64> startDetached(const QString& program, const QStringList& arguments,
                                        const QString& folder) override
    {
        // Recorded before refusing, so `started` counts attempts and a retry can be told from a
        // single try.
        RecordingLauncher::startDetached(program, arguments, folder);
        return std::nullopt;
    }
};

class MenuExes : public LaunchTest {
protected:
    // Runs MenuExes with an additional parameter and a result that start as the caller's do.
    long run(const QString& destino, QString adicional = QStringLiteral("CFG_9"))
    {
        long resultado = 0;
        ModGlobal::MenuExes(destino, adicional, resultado);
        lastAdicional = adicional;
        return resultado;
    }

    QString lastAdicional;
};

TEST_F(MenuExes, AShellProgramStartsFromTheProgramFolderWithTheSessionOnItsCommandLine)
{
    // The file is in lower case and the target is not: the name must be matched without regard to
    // case.
    const QString program = programFile(QStringLiteral("zrclientes"));
    long resultado = 0;
    QString adicional = QStringLiteral("x CFG_1");
    ModGlobal::MenuExes(QStringLiteral("SHELL:ZRClientes"), adicional, resultado);

    EXPECT_EQ(resultado, 4242);
    // The caller's own variable is changed: the leading "x " is gone, and the command line carries
    // the same CFG_1.
    EXPECT_EQ(adicional, QStringLiteral("CFG_1"));
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].program, program);
    // The started program reads its arguments joined by blanks.
    const QString line = launcher.started[0].arguments.join(u' ');
    // 10 is the length of "@Password="; the value runs to the next semicolon. It is cut out here
    // because the comparison of the whole line below needs the enciphered text as it came out.
    const qsizetype at = line.indexOf(QStringLiteral("@Password=")) + 10;
    const QString password = line.mid(at, line.indexOf(u';', at) - at);
    EXPECT_TRUE(password.startsWith(QStringLiteral("ENC:"))) << password.toStdString();
    EXPECT_FALSE(line.contains(QStringLiteral("clave")));
    // The started program's reader gets the session back, the password deciphered.
    const session::CommandLineValues read = session::readCommandLine(line, {}, false);
    EXPECT_EQ(read.server, QStringLiteral("SRV01"));
    EXPECT_EQ(read.database, QStringLiteral("demo.db"));
    EXPECT_EQ(read.user, QStringLiteral("ADMIN"));
    EXPECT_EQ(read.password, QStringLiteral("clave"));
    EXPECT_EQ(read.session.password, QStringLiteral("clave"));
    EXPECT_EQ(read.session.parametroAdicional, QStringLiteral("CFG_1"));
    EXPECT_EQ(read.session.usuarioLogeado, QStringLiteral("ADMIN"));
    EXPECT_EQ(read.session.caja, QStringLiteral("3"));
    EXPECT_EQ(line,
              QStringLiteral("; @server=SRV01; @dbname=demo.db; @usuario=ADMIN; @Password=") + password
                  + QStringLiteral("; @ParametroAdicional=CFG_1; korva@ ; @UsuarioLogeado = ADMIN; @Caja=3;"));
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(MenuExes, ATargetWithABackslashStartsFromItsSeventhCharacter)
{
    // "SHELL:" is six characters, so the path starts at the seventh. The test creates no such
    // file, yet the launcher is still asked, with slashes for backslashes.
    EXPECT_EQ(run(QStringLiteral("SHELL:C:\\Suite\\zrventas")), 4242);
    ASSERT_EQ(launcher.started.size(), 1u);
    EXPECT_EQ(launcher.started[0].program, QStringLiteral("C:/Suite/zrventas"));
    EXPECT_TRUE(launcher.started[0].arguments.contains(QStringLiteral("@ParametroAdicional=CFG_9;")));
}

TEST_F(MenuExes, TheLocalWebApplicationOpensOnTheSessionServersHost)
{
    ModGlobal::gDB().gServidor = QStringLiteral("SRV01\\SQL2019");
    // LocalHost becomes SRV01, the server name without its \SQL2019 instance, while port 5055
    // stays. Both occurrences of "shell:" vanish, whatever their case, even the one inside the
    // query.
    EXPECT_EQ(run(QStringLiteral("SHELL:http://LocalHost:5055/caja?ir=shell:x")), 1);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], QUrl(QStringLiteral("http://SRV01:5055/caja?ir=x")));
    EXPECT_TRUE(launcher.started.empty());
}

TEST_F(MenuExes, TheBrowserStartsWithTheParametersAfterItsName)
{
    const QString browser = configureBrowser();
    EXPECT_EQ(run(QStringLiteral("msedge")), 1);
    // A blank after "SHELL:" and upper case are accepted. The quotes group and are then dropped,
    // so the address with its blank stays a single argument.
    EXPECT_EQ(run(QStringLiteral("SHELL: MSEDGE --app=\"https://x.test/a b\" --inprivate")), 1);
    ASSERT_EQ(launcher.started.size(), 2u);
    EXPECT_EQ(launcher.started[0].program, browser);
    EXPECT_TRUE(launcher.started[0].arguments.isEmpty());
    EXPECT_EQ(launcher.started[1].arguments,
              QStringList({QStringLiteral("--app=https://x.test/a b"), QStringLiteral("--inprivate")}));
    EXPECT_TRUE(prompter.prompts().empty());
}

TEST_F(MenuExes, WithoutABrowserProgramTheAddressGoesToTheDesktop)
{
    // With no browser found, the address is taken out of --app= and handed to the URL opener.
    EXPECT_EQ(run(QStringLiteral("SHELL:msedge --app=https://x.test/a")), 1);
    ASSERT_EQ(opener.opened.size(), 1u);
    EXPECT_EQ(opener.opened[0], QUrl(QStringLiteral("https://x.test/a")));
}

TEST_F(MenuExes, AMissingBrowserGivesItsOwnMessageOnly)
{
    prompter.expectMsgBox(u"Atencion", u"No se pudo abrir Microsoft Edge.\r\nmsedge --inprivate")
        .buttons(ui::vbCritical)
        .answer(ui::vbOK);
    // This command has no --app= address to fall back on. The single prompt shows that the general
    // "Opcion no Implementada" box does not follow.
    EXPECT_EQ(run(QStringLiteral("SHELL:msedge --inprivate")), 0);
    EXPECT_EQ(prompter.prompts().size(), 1u);
    EXPECT_TRUE(launcher.started.empty());
}

TEST_F(MenuExes, ARefusedStartIgnoredEndsInOptionNotImplemented)
{
    RefusingLauncher refusing;
    prompter
        .expectMsgBox(QStringLiteral(" - MenuExes Aviso al operador!!! - 2 "), QStringLiteral("(53) File not found"))
        .answer(ui::vbIgnore);
    prompter.expectMsgBox(u"Atencion", u"Opcion no Implementada!\rComuniquese con su proveedor de sistemas")
        .buttons(ui::vbCritical)
        .answer(ui::vbOK);
    // The launcher's empty answer surfaces as error 53; Ignore carries on to the second box
    // without another start.
    EXPECT_EQ(run(QStringLiteral("SHELL:NoExiste")), 0);
    EXPECT_EQ(refusing.started.size(), 1u);
}

TEST_F(MenuExes, ARefusedStartRetriedStartsAgain)
{
    RefusingLauncher refusing;
    prompter.expectMsgBox(QStringLiteral(" - MenuExes Aviso al operador!!! - 2 "), QStringLiteral("File not found"))
        .answer(ui::vbRetry);
    prompter.expectMsgBox(QStringLiteral(" - MenuExes Aviso al operador!!! - 2 "), QStringLiteral("File not found"))
        .answer(ui::vbAbort);
    // Each refusal prompts anew: Retry leads to the second start, Abort then ends with 0.
    EXPECT_EQ(run(QStringLiteral("SHELL:NoExiste")), 0);
    EXPECT_EQ(refusing.started.size(), 2u);
}

TEST_F(MenuExes, TheWindowsFoldersAreTheBrowsersLastPlace)
{
    EXPECT_EQ(ModGlobal::RutaEdge(), QString());
    const QString edge = programFile(QStringLiteral("Local/Microsoft/Edge/Application/msedge.exe"));
    environment.set(QStringLiteral("ProgramFiles"), programDir.path() + QStringLiteral("/nada"))
        .set(QStringLiteral("LocalAppData"), programDir.path() + QStringLiteral("/Local"));
    // ProgramFiles names a folder that was never created, so the path can only come from
    // LocalAppData.
    EXPECT_EQ(ModGlobal::RutaEdge(), edge);
    EXPECT_EQ(ModGlobal::RutaEdge(), edge);
    const QString browser = configureBrowser();
    // The configured browser wins even after a path was found in the folders, so an earlier answer
    // must not be kept in front of it.
    EXPECT_EQ(ModGlobal::RutaEdge(), browser);
}

TEST_F(MenuExes, AbrirUrlTellsAboutAnEmptyOrRefusedAddress)
{
    prompter.expectMsgBox(u"", u"URL vacia").buttons(ui::vbExclamation).answer(ui::vbOK);
    ModGlobal::AbrirUrl(QStringLiteral("  "));
    opener.succeed = false;
    prompter.expectMsgBox(u"", u"No se pudo abrir la URL: https://x.test/\r\nCodigo: 31")
        .buttons(ui::vbCritical)
        .answer(ui::vbOK);
    ModGlobal::AbrirUrl(QStringLiteral(" https://x.test/ "));
    // Only the refused address was recorded: the blank one never reached the opener.
    EXPECT_EQ(opener.opened.size(), 1u);
}

} // namespace

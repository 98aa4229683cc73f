/*
 * Checks the open-file dialog object against a scripted prompter that answers in place of a user.
 * Each test queues its answers first, then sets the title and calls MuestraAbrir, which leaves its
 * result in Cancelado and NombreArchivo.
 */
#include "platform/suite/dialogo_archivo.h"

#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace {

TEST(DialogoArchivo, ChosenFileIsReported)
{
    ScriptedPrompter prompter;
    prompter.expectOpenFile(QStringLiteral("Buscar Base de Datos")).answer(QStringLiteral("/datos/demo.mdb"));
    KorvaVinto2::DialogoArchivo dialog;
    dialog.Titulo = QStringLiteral("Buscar Base de Datos");
    dialog.Filtro = QStringLiteral("Base de Datos de Microsoft Access |*.MDB");
    dialog.MuestraAbrir();
    EXPECT_FALSE(dialog.Cancelado);
    EXPECT_EQ(dialog.NombreArchivo, QStringLiteral("/datos/demo.mdb"));
    // Fatal on a mismatch, because the next line reads the first prompt.
    ASSERT_EQ(prompter.prompts().size(), 1u);
    EXPECT_EQ(prompter.prompts()[0].filter, QStringLiteral("Base de Datos de Microsoft Access |*.MDB"));
}

TEST(DialogoArchivo, CancellingClearsTheEarlierChoice)
{
    ScriptedPrompter prompter;
    prompter.expectOpenFile(QStringLiteral("Buscar Archivos")).answer(QStringLiteral("/img/logo.jpg"));
    // Answers are used in order, so the second call is cancelled while the first call's file is
    // still stored.
    prompter.expectOpenFile(QStringLiteral("Buscar Archivos")).cancel();
    KorvaVinto2::DialogoArchivo dialog;
    dialog.Titulo = QStringLiteral("Buscar Archivos");
    dialog.MuestraAbrir();
    dialog.MuestraAbrir();
    EXPECT_TRUE(dialog.Cancelado);
    EXPECT_EQ(dialog.NombreArchivo, QString());
}

} // namespace

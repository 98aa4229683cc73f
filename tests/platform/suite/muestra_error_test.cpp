/*
 * Checks the message box that MuestraError builds from an error and the answer it passes back.
 * Each expectation on the prompter fixes the title, text and buttons and supplies the operator's
 * reply, which must come out unchanged as the return value. The title joins the error's source and
 * the routine name, and the text carries its number and description.
 */
#include "platform/suite/utilidades.h"

#include "platform/ui/prompter.h"
#include "support/scripted_prompter.h"

#include <gtest/gtest.h>

namespace {

const KorvaVinto2::Utilidades util;

TEST(MuestraError, AsksAbortRetryIgnoreAndReturnsTheAnswer)
{
    // The blanks around the description are deliberate: the expected message has one space after
    // the number and none at the end.
    const core::VbError error(3021, QStringLiteral(" Either BOF or EOF is True "), QStringLiteral("ADODB.Recordset"));
    for (const int answer : {ui::vbRetry, ui::vbIgnore, ui::vbAbort}) {
        // A fresh prompter for each answer keeps message 0 the one shown in this pass.
        ScriptedPrompter prompter;
        prompter
            .expectMsgBox(QStringLiteral("ADODB.Recordset - InicializaGrids Aviso al operador!!!"),
                          QStringLiteral("Ha ocurrido el Siguiente Error (3021) Either BOF or EOF is True"))
            .buttons(ui::vbAbortRetryIgnore + ui::vbCritical)
            .answer(answer);
        EXPECT_EQ(util.MuestraError(error, std::nullopt, QStringLiteral("InicializaGrids")), answer);
        EXPECT_EQ(prompter.messages().value(0),
                  QStringLiteral("Ha ocurrido el Siguiente Error (3021) Either BOF or EOF is True"));
    }
}

TEST(MuestraError, TakesTheCallersButtonsAndNoRoutine)
{
    ScriptedPrompter prompter;
    // With no routine given, the title goes straight from the source to the fixed words, without
    // the dash.
    prompter.expectMsgBox(QStringLiteral("Brenvat Aviso al operador!!!"), QStringLiteral("(-2147217900) Sintaxis"))
        .buttons(ui::vbYesNo + ui::vbCritical)
        .answer(ui::vbNo);
    const core::VbError error(-2147217900, QStringLiteral("Sintaxis incorrecta"), QStringLiteral("Brenvat"));
    EXPECT_EQ(util.MuestraError(error, ui::vbYesNo + ui::vbCritical), ui::vbNo);
}

TEST(MuestraError, ErrorZeroShowsNothing)
{
    // Nothing is queued here, as number 0 means no error and must return before any prompt.
    ScriptedPrompter prompter;
    EXPECT_EQ(util.MuestraError(core::VbError(0, QString())), 0);
    EXPECT_TRUE(prompter.prompts().empty());
}

} // namespace

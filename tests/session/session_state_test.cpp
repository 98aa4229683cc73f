/*
 * Pins the values that the session's global variables hold before any start-up code has run, and
 * checks that the suite's shared objects are created once. The first two tests only read, and they
 * depend on nothing in the same process having assigned these variables earlier. A test added here
 * that sets one of them would make the result depend on the order of the tests.
 */
#include "state/most_used_settings.h"
#include "state/session_state.h"
#include "session/suite_objects.h"

#include <gtest/gtest.h>

namespace {

// Nothing in this program sets the session before the start-up runs, so every variable still holds
// the value it started with.
TEST(SessionState, TextsStartEmpty)
{
    // The list holds addresses, so the loop looks at the globals themselves and not at copies.
    for (const QString* text : {&ModGlobal::gPcUsuario, &ModGlobal::gUsuarioLogeado, &ModGlobal::gPassword,
                                &ModGlobal::gCaja, &ModGlobal::gParametroAdicional, &ModGlobal::gMenu,
                                &ModGlobal::gCadenaODBC, &ModGlobal::gUnidadNegocio, &ModGlobal::gCantidadDecimales,
                                &ModGlobal::gTituloClientes, &ModGlobal::gClasePUsa, &ModGlobal::gTopDefault,
                                &ModGlobal::gCondicionIvaTexto, &ModGlobal::gArchivoDocTareas})
        EXPECT_TRUE(text->isEmpty());
}

TEST(SessionState, FlagsAndNumbersStartAtZero)
{
    EXPECT_FALSE(ModGlobal::gEsAdministrador);
    EXPECT_EQ(ModGlobal::gIdControlAcceso, 0);
    EXPECT_EQ(ModGlobal::gTimeOut, 0);
    EXPECT_EQ(ModGlobal::gFlatToolbars, 0.0);
    EXPECT_EQ(ModGlobal::gColorFondo, 0);
    EXPECT_EQ(ModGlobal::gColorLetra, 0);
    for (const bool* flag : {&ModGlobal::gSSConfidencialidad, &ModGlobal::gUtilizarFechaDia, &ModGlobal::gMaderera,
                             &ModGlobal::gUsaFacturaProforma, &ModGlobal::gModuloOrdenDeTrabajo,
                             &ModGlobal::gMasUsadasCargadas})
        EXPECT_FALSE(*flag);
    EXPECT_EQ(ModGlobal::gPeriodo, 0);
    EXPECT_EQ(ModGlobal::gCondicionIva, 0);
    // A default-built Currency is the zero amount.
    EXPECT_EQ(ModGlobal::gMaxDto, core::Currency());
}

TEST(SessionState, SuiteObjectsAreCreatedOnceForTheProcess)
{
    // Each side is a separate call; equal addresses mean that the second call gave back the first
    // one's object, so state set through one is seen through the other.
    EXPECT_EQ(&ModGlobal::gUtil(), &ModGlobal::gUtil());
    EXPECT_EQ(&ModGlobal::gEntorno(), &ModGlobal::gEntorno());
    EXPECT_EQ(&ModGlobal::gIni(), &ModGlobal::gIni());
}

} // namespace

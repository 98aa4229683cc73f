#include "platform/suite/entorno.h"

#include "support/fake_environment.h"

#include <gtest/gtest.h>

namespace {

TEST(Entorno, NamesComeAsTheSystemGivesThem)
{
    FakeEnvironment environment(QStringLiteral("Caja-Norte"), QStringLiteral("mgarcía"));
    const KorvaVinto2::Entorno entorno;
    EXPECT_EQ(entorno.NombrePC(), QStringLiteral("Caja-Norte"));
    EXPECT_EQ(entorno.NombreUsuario(), QStringLiteral("mgarcía"));
}

} // namespace

#pragma once

#include "db_fixture.h"

#include "support/fake_environment.h"

#include "core/variant.h"

#include <QString>

#include <cstdint>
#include <vector>

// The demo database behind ModGlobal::gDB(), served once by the embedded back end and once through the SQLite
// ODBC driver, with this test's station key and error log.
class PrintRunTest : public DbTest, public ::testing::WithParamInterface<const char*> {
protected:
    static inline const QString Estacion = QStringLiteral("CAJA01|OPERADOR");

    void SetUp() override;
    void TearDown() override;

    // One Aux_MV_Cpte row as the voucher reports read it.
    struct Fila {
        qint64 id = 0;
        QString usuario, tc, idComprobante, tipo, seccion, encabezado, pie, letras, formaDePago;
        bool encabezadoNulo = false;
    };
    // The rows of the condition, in print order.
    std::vector<Fila> filas(const QString& condicion = QStringLiteral("1 = 1"));
    std::vector<Fila> filasDeEstacion() { return filas(QStringLiteral("USUARIO = '") + Estacion + u'\''); }
    QStringList comprobantesDeEstacion();
    QString registroDeErrores() const;
    // The position among the connection's logged calls of the first one whose text holds every part.
    long llamadas(const QStringList& partes) const;

    // The parameters of one run, set as the callers set them to print a single voucher.
    struct Llamada {
        QString TC = QStringLiteral("FC");
        QString SucursalDesde = QStringLiteral("0001"), NumeroDesde, LetraDesde, ComplementoDesde = QStringLiteral("0");
        std::int16_t FilasTitulo = 3;
        QString SucursalHasta, NumeroHasta, LetraHasta, ComplementoHasta, ListaId, ListaIdComprobante, IdTarea;
        bool ConservaFilas = false;
        void run();
    };
    static Llamada comprobante(const QString& tc, const QString& id13);

    FakeEnvironment environment;
};

#define BRENVAT_PRINT_RUN_BACKENDS(Suite)                                                                              \
    INSTANTIATE_TEST_SUITE_P(Backends, Suite, ::testing::Values("SQLite", "SQLite3"),                                  \
                             [](const ::testing::TestParamInfo<const char*>& info) {                                   \
                                 return std::string(info.param) == "SQLite" ? std::string("Sqlite")                    \
                                                                            : std::string("SqliteOdbc");               \
                             })

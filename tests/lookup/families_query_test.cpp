#include "lookup/families_query.h"

#include "platform/ado/connection.h"
#include "platform/ado/provider_map.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

using namespace Qt::StringLiterals;

const QString Inner = u"(SELECT     TOP 1 idfamilia FROM @Admin_v_ta_familias a   Where a.IdFamilia < b.IdFamilia And "
                      "(Len(LTrim(RTrim(a.IdFamilia))) < Len(LTrim(RTrim(b.IdFamilia))))  ORDER BY idfamilia DESC) AS "
                      "[relative] FROM dbo.V_TA_FAMILIAS b Where IdFamilia<>'' ORDER BY IdFamilia"_s;

struct DialectCase {
    const char* name;
    const char16_t* target;
    const char16_t* select;
};

void PrintTo(const DialectCase& c, std::ostream* os)
{
    *os << c.name;
}

class FamiliesQuery : public testing::TestWithParam<DialectCase> {
protected:
    void TearDown() override { ado::setSettings({}); }
};

// The server's connection string, sent by the [ADO] section to the embedded back end or to an ODBC driver
// (Debian's SQLite one standing in for the server's): an ODBC driver gets the suite's own text, and only the
// embedded back end loses "TOP 100 PERCENT", which it would take for a limit of 100 rows.
TEST_P(FamiliesQuery, FollowsTheBackEndOfTheConnection)
{
    QTemporaryDir dir;
    ado::Settings settings;
    settings.providers.set(u"SQLOLEDB"_s, QString::fromUtf16(GetParam().target));
    settings.dataFolder = dir.path();
    ado::setSettings(settings);
    ado::Connection connection;
    connection.Open(u"PROVIDER=SQLOLEDB;Server=localhost;Database=%1;UId=demo;Pwd=demo;Create=Yes"_s.arg(
        dir.filePath(u"demo.db"_s)));
    EXPECT_EQ(lookup::familiesQuery(connection), QString::fromUtf16(GetParam().select) + Inner);
}

INSTANTIATE_TEST_SUITE_P(BackEnds, FamiliesQuery,
                         testing::Values(DialectCase{"odbc_driver", u"SQLite3",
                                                     u"SELECT     TOP 100 PERCENT IdFamilia, Descripcion, "},
                                         DialectCase{"embedded", u"SQLite", u"SELECT     IdFamilia, Descripcion, "}),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace

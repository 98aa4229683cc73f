#include "backend_fixture.h"

std::vector<Backend> allBackends()
{
    return {
        {"Sqlite",
         [](const QTemporaryDir& dir) {
             return QStringLiteral("Provider=SQLite;Data Source=%1;Create=Yes").arg(dir.filePath(QStringLiteral("t.db")));
         }},
    };
}


std::string backendName(const ::testing::TestParamInfo<Backend>& info)
{
    return info.param.name;
}

void BackendTest::SetUp()
{
    ASSERT_TRUE(dir.isValid());
    connectionString = GetParam().connectionString(dir);
    cnn.Open(connectionString);
}

void BackendTest::reopen(ado::Connection& other) const
{
    other.Open(connectionString);
}

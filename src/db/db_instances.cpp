#include "db/db_dll.h"

namespace {

template <int Which>
DB_Dll& instance()
{
    static DB_Dll db;
    return db;
}

} // namespace

namespace ModGlobal {

DB_Dll& gDB()
{
    return instance<0>();
}
DB_Dll& gDBSecundaria()
{
    return instance<1>();
}
DB_Dll& gDBConsultas()
{
    return instance<2>();
}
DB_Dll& gDBAuxiliar()
{
    return instance<3>();
}

} // namespace ModGlobal

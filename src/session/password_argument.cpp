#include "session/password_argument.h"

#include "session/suite_objects.h"

namespace session {
namespace {

const QString Marker = QStringLiteral("ENC:");

} // namespace

QString passwordArgument(const QString& password)
{
    return Marker + ModGlobal::gUtil().Encripta(password);
}

QString passwordFromArgument(const QString& value)
{
    if (!value.startsWith(Marker))
        return value;
    return ModGlobal::gUtil().Desencripta(value.mid(Marker.size()));
}

} // namespace session

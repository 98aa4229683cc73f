/*
 * Builds the web link to a customer's budget and masks the account code in it with random digits.
 * Masking advances the shared generator, so the same account normally gives a different link on
 * the next call.
 */
#include "sending/mod_help_desk_web.h"

#include "session/config_store.h"

#include "state/random_generator.h"

#include "platform/suite/install_settings.h"

#include "core/text.h"

#include <algorithm>
#include <random>

namespace modHelpDeskWeb {

namespace {

QChar randomDigit()
{
    const double uniform = std::generate_canonical<double, 32>(ModGlobal::gAleatorio);
    // Truncation maps 0.0 to 1 and 0.95 to 9. The cap covers a draw rounded up to 1.0, which would
    // give 10.
    return QChar(u'0' + std::min(9, int(uniform * 9 + 1)));
}

} // namespace

QString LinkPresupuesto(const QString& Cuenta, const QString& IdContacto, const QString&)
{
    QString base = core::trim(ModGlobal::Cfg(QStringLiteral("DATABASE_ID_WEB")));
    if (base.isEmpty())
        base = QStringLiteral("106");
    return QStringLiteral("https://") + core::trim(suite::installSettings().value(u"Web", u"BackOffice"))
        + QStringLiteral("/kc/budget_file?id=") + EnmascaraId(Cuenta) + QStringLiteral("&ib=") + base
        + QStringLiteral("&idc=") + core::trim(IdContacto);
}

QString EnmascaraId(const QString& Id)
{
    QString masked;
    int position = 0;
    for (QChar character : Id) {
        // Two separate statements fix the order of the draws, so one generator state gives one
        // result.
        const QChar a = randomDigit();
        const QChar b = randomDigit();
        if (position == 0)
            masked += QString(character) + a + b;
        else if (position == 1)
            masked += QString(a) + character + b;
        else
            masked += QString(a) + b + character;
        // With digits 1 to 8 drawn in turn, "ABCD" becomes "A12", "3B4", "56C", "D78".
        position = (position + 1) % 3;
    }
    return masked;
}

} // namespace modHelpDeskWeb

#include "output/voucher_text_helpers.h"

#include "core/text.h"

#include <array>
#include <utility>

namespace ModGlobal {

QString QuitaEscapesRtf(QString& texto)
{
    // The order matters: a vowel put in can complete a later escape ("\\e9d" ends as "i").
    static const std::array<std::pair<QString, QString>, 5> escapes{{
        {QStringLiteral("\\e1"), QStringLiteral("a")},
        {QStringLiteral("\\e9"), QStringLiteral("e")},
        {QStringLiteral("\\ed"), QStringLiteral("i")},
        {QStringLiteral("\\f3"), QStringLiteral("o")},
        {QStringLiteral("\\fa"), QStringLiteral("u")},
    }};
    for (const auto& [escape, vowel] : escapes)
        texto = core::replaceNoCase(texto, escape, vowel);
    return texto;
}

bool TieneApostrofo(const QString& texto)
{
    return texto.contains(u'\'');
}

} // namespace ModGlobal

/*
 * Turns the stored configuration text into a list of effects, and reads single tokens and the
 * additional parameter for callers. One pass over the text tracks the current section and the
 * place in it, and keeps the tokens that acts() lets through. Tokens stay raw text at that stage;
 * configFlag, configTick and entryHasCode give them a meaning later.
 */
#include "cashreport/report_configuration.h"

#include "core/numbers.h"
#include "core/text.h"
#include "core/vb_error.h"

#include <algorithm>

namespace cashreport {

namespace {

constexpr int LastSection = static_cast<int>(ConfigSection::OptionTicks);

bool acts(ConfigSection section, int position)
{
    switch (section) {
    case ConfigSection::EnabledFlags: return position <= EnabledFlagCount;
    case ConfigSection::OptionTicks: return position <= OptionTickCount;
    default: return true;
    }
}

} // namespace

std::vector<ConfigEffect> readReportConfiguration(const QString& text)
{
    std::vector<ConfigEffect> effects;
    int section = 0;
    int position = 0;
    qsizetype start = 0;
    // "@|1|0|@|EF|" yields EnabledFlags 1 "1", EnabledFlags 2 "0" and PaymentMethods 1 "EF". The
    // final bar adds no empty token, because start then equals the size.
    while (start < text.size()) {
        qsizetype end = text.indexOf(u'|', start);
        // A last token without its bar is read as the last token rather than failing on every read.
        if (end < 0)
            end = text.size();
        const QString token = text.mid(start, end - start);
        start = end + 1;
        if (token == u"@") {
            ++section;
            position = 0;
            continue;
        }
        // An empty token between two bars takes a place too, so the tokens after it keep their
        // numbers.
        ++position;
        if (section < 1 || section > LastSection)
            continue;
        const auto kind = static_cast<ConfigSection>(section);
        if (acts(kind, position))
            effects.push_back({kind, position, token});
    }
    return effects;
}

bool configFlag(const QString& token)
{
    return core::val(token) != 0;
}

int configTick(const QString& token)
{
    // Rounding comes before the range test: 2.5 becomes 2 and passes, 2.6 becomes 3 and throws.
    const int tick = core::cInt(core::val(token));
    if (tick < 0 || tick > 2)
        throw core::VbError(380, QStringLiteral("Invalid property value"));
    return tick;
}

bool entryHasCode(const QString& entry, const QString& token)
{
    const qsizetype dash = entry.indexOf(u'-');
    const QString code = core::trim(dash < 0 ? QStringView(entry) : QStringView(entry).left(dash));
    // Tokens are not trimmed: a blank around the code makes it another text, which no entry's code is.
    return token == core::trim(token) && core::equalsNoCase(code, token);
}

QString configurationCode(const QString& parametro)
{
    const QString code = core::mid(parametro, 5);
    // Without a marker indexOf gives -1, and left() then returns the whole text.
    return code.left(code.indexOf(PresetMarker, 0, Qt::CaseInsensitive));
}

QString presetText(const QString& parametro)
{
    if (!core::startsWithNoCase(parametro, u"CFG_"))
        return parametro;
    // The floor of 0 turns the -1 of an absent marker into the whole parameter.
    return parametro.mid(std::max<qsizetype>(0, parametro.indexOf(PresetMarker, 0, Qt::CaseInsensitive)));
}

} // namespace cashreport

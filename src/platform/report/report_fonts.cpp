/*
 * Supplies fonts for report painting, falling back to a bundled family that is registered once per
 * process.
 */
#include "platform/report/report_fonts.h"

#include <QFontDatabase>

// Kept outside the namespace because Q_INIT_RESOURCE cannot be used inside one.
static void registerReportFonts()
{
    Q_INIT_RESOURCE(report_fonts);
}

namespace report {

QString reportFontFamily()
{
    static const QString family = [] {
        registerReportFonts();
        QString name;
        for (const char16_t* face :
             {u"DejaVuSans", u"DejaVuSans-Bold", u"DejaVuSans-Oblique", u"DejaVuSans-BoldOblique"}) {
            const int id = QFontDatabase::addApplicationFont(
                QStringLiteral(":/report/fonts/%1.ttf").arg(QString::fromUtf16(face)));
            // The first face that loads names the family. The others are still registered, for
            // bold and italic.
            if (id >= 0 && name.isEmpty())
                name = QFontDatabase::applicationFontFamilies(id).value(0);
        }
        return name;
    }();
    return family;
}

QFont reportFont(const FontSpec& style)
{
    QFont font(style.family.isEmpty() ? reportFontFamily() : style.family);
    // Painters work in twips: twenty to the point, whatever the device's resolution.
    font.setPixelSize(qRound((style.size > 0 ? style.size : 9) * 20));
    font.setBold(style.bold);
    font.setItalic(style.italic);
    return font;
}

} // namespace report

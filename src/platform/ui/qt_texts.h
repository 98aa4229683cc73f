#pragma once

class QCoreApplication;
class QTranslator;

namespace ui {

// Qt's own texts (file and print dialogs, the edit menu of a text box) in Spanish, whatever the machine's
// language, from Qt's Spanish translation when it is installed. The translator, owned by `app`; null when
// the translation is not installed.
QTranslator* useSpanishQtTexts(QCoreApplication& app);

} // namespace ui

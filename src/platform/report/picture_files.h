#pragma once

#include <QByteArray>
#include <QString>

namespace report {

// The picture file a definition names: beside the definition first, then in the program folder (so a
// copy of the definition kept elsewhere still draws the program's logos). Names are matched in any
// case; a picture found nowhere reads as empty.
QByteArray readPictureFile(const QString& definitionFolder, const QString& file);

} // namespace report

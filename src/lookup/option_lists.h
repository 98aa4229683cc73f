#pragma once

#include "lookup/lookup_window.h"

#include "core/variant.h"

#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>

// The option lists and file lookups of the engine, without widgets: the rows an option list shows, the
// lines of a text file and the width of the window that lists them.
namespace lookup {

// Rows of a list with check boxes: the first character of each option is its mark flag ("1" ticks the
// row) and the rest is shown.
QList<OptionRow> checkOptionRows(const QList<core::Variant>& options);
// Rows of a list to choose one from: each option shown whole.
QList<OptionRow> menuOptionRows(const QList<core::Variant>& options);
// Rows of the lines of a Windows-1252 text file: a line ends at CR or CR LF, or at the end of the file; a
// line feed alone belongs to the line.
QList<OptionRow> fileRows(QByteArrayView bytes);

// The greatest length in characters among the title and the texts.
int longestText(const QString& title, const QStringList& texts);
// The window's width in twips for a list whose longest text has `longest` characters: 120 twips a
// character, at most the screen's width.
double optionListWidth(int longest, double screenWidth);

} // namespace lookup

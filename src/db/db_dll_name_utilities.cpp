/*
 * Small text helpers that split, bracket or trim database object names and file paths. Names
 * without the mark a helper looks for come back unchanged, except in StripFileName, which then
 * returns an empty string.
 */
#include "db/db_dll.h"

#include "core/text.h"

// Part 0 of "dbo.T" is "dbo" and another part number gives "T". With two dots rnPart is ignored:
// "a.b.c" becomes "b.c", and rsName itself is changed by StripOwner.
QString DB_Dll::stSTF(QString& rsName, std::int16_t rnPart)
{
    const qsizetype dot = rsName.indexOf(u'.');
    if (dot < 0)
        return rsName;
    if (rsName.indexOf(u'.', dot + 1) >= 0)
        return StripOwner(rsName);
    return rnPart == 0 ? rsName.left(dot) : rsName.mid(dot + 1);
}

QString DB_Dll::AddBrackets(const QString& rObjName)
{
    if (rObjName.contains(u' ') && !rObjName.startsWith(u'['))
        return u'[' + rObjName + u']';
    return rObjName;
}

QString DB_Dll::StripConnect(const QString& rsTblName)
{
    const qsizetype arrow = core::inStr(rsTblName, u"->");
    if (arrow == 0)
        return rsTblName;
    // In "T1 -> X" the arrow is at position 4 counted from 1, so two characters are kept and the
    // space before it goes too.
    return core::left(rsTblName, arrow - 2);
}

QString DB_Dll::StripBrackets(const QString& rsObjName)
{
    if (!rsObjName.startsWith(u'['))
        return rsObjName;
    // The closing bracket is assumed, not checked: "[My Table]" has 10 characters, and 8 from
    // position 2 are "My Table".
    return core::mid(rsObjName, 2, rsObjName.size() - 2);
}

QString DB_Dll::StripOwner(QString& rsTblName)
{
    const qsizetype dot = rsTblName.indexOf(u'.');
    if (dot >= 0)
        rsTblName = rsTblName.mid(dot + 1);
    return rsTblName;
}

QString DB_Dll::StripFileName(const QString& rsFileName)
{
    const qsizetype slash = rsFileName.lastIndexOf(u'\\');
    return slash < 0 ? QString() : rsFileName.left(slash);
}

void DB_Dll::QConsulta(const core::Variant&, const core::Variant&, const core::Variant&, const core::Variant&,
                       const core::Variant&, const core::Variant&)
{}

void DB_Dll::QGridConsulta(const core::Variant&, const core::Variant&, const core::Variant&, const core::Variant&,
                           const core::Variant&)
{}

#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace report_test {

// Runs a tool (pdftotext, pdffonts, python3) and gives its output, errors after it.
inline QString runProgram(const QString& program, const QStringList& args, int* exitCode = nullptr)
{
    QProcess p;
    p.start(program, args);
    p.waitForFinished(60000);
    if (exitCode)
        *exitCode = p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    return QString::fromUtf8(p.readAllStandardOutput()) + QString::fromUtf8(p.readAllStandardError());
}

inline QString pdfText(const QString& pdf)
{
    return runProgram(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
}

// A PDF without its creation date, the one part that differs between two runs.
inline QByteArray withoutCreationDate(const QByteArray& pdf)
{
    static const QRegularExpression date(QStringLiteral(R"(/CreationDate \(D:[^)]*\))"));
    return QString::fromLatin1(pdf).replace(date, QString()).toLatin1();
}

// The output lines of a Python script run on a file by Debian's interpreter (which has python3-openpyxl).
inline QStringList pythonLines(const QString& script, const QString& file, int* exitCode)
{
    return runProgram(QStringLiteral("/usr/bin/python3"), {QStringLiteral("-c"), script, file}, exitCode)
        .split(u'\n', Qt::SkipEmptyParts);
}

// Every row of the active sheet of a workbook: cells "type:value:number format" joined by "|".
inline QStringList workbookRows(const QString& xlsx, int* exitCode)
{
    const QString script = QStringLiteral(
        "import sys, openpyxl\n"
        "ws = openpyxl.load_workbook(sys.argv[1]).active\n"
        "for row in ws.iter_rows():\n"
        "    print('|'.join('%s:%s:%s' % (type(c.value).__name__, c.value, c.number_format) for c in row if c.value is not None))\n");
    return pythonLines(script, xlsx, exitCode);
}

} // namespace report_test

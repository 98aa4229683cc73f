#pragma once

#include <QByteArray>
#include <QString>

// One record of the lookup-mask file "consultas.trv": fixed-width Windows-1252 fields, blank-padded and
// cut to width, ending in CR LF.
struct RegistroMascaraConsulta {
    static constexpr int TituloWidth = 100;
    static constexpr int TablaWidth = 100;
    static constexpr int CamposWidth = 500;
    static constexpr int CondicionWidth = 500;
    static constexpr int Length = TituloWidth + TablaWidth + CamposWidth + CondicionWidth + 2;

    QString Titulo;
    QString Tabla;     // the table or view the mask belongs to
    QString Campos;    // "|COLUMN|COLUMN|"
    QString Condicion; // SQL without WHERE; may be blank

    // The record's 1202 bytes.
    QByteArray bytes() const;
    // The fields as stored, fill included; bytes missing at the end of a short record read as blanks.
    static RegistroMascaraConsulta fromBytes(const QByteArray& record);
};

namespace ModGlobal {

// The record the start-up's writer fills.
extern RegistroMascaraConsulta gMascaraConsulta;

// Appends the eleven default masks to the file named by session::lookupSettings().gRutaMascaraConsultas,
// creating it when missing. Traps nothing: a file that cannot be written throws VbError 75.
void CreaMascarasConsulta();

// The program folder's "consultas.trv" when it exists (in any case), else the data folder's, where a new
// one can be written even when the program folder is read-only.
QString RutaMascaras();

} // namespace ModGlobal

#pragma once

#include <QByteArrayView>
#include <QString>

// One record of Comanderas.cfg, the order-printer settings of a station (910 bytes, Windows-1252).
// Each field holds its fixed-width text as stored, fill included; readers clean it with
// KorvaVinto2::Utilidades::LimpiaCampoFijo and trim it. Switches are "S" (any case) for yes.
struct RegistroComandera {
    static constexpr int Length = 910;

    QString PcUsuario; // computer name "|" user name
    QString Impresora; // order-printer name
    QString Puerto;    // "COMn"
    QString Reservado1;
    QString ImprimeEncabezado1;
    QString Encabezado1;
    QString ImprimeEncabezado2;
    QString Encabezado2;
    QString ImprimeComprobante;
    QString ImprimeCliente;
    QString ImprimePie;
    QString Pie;
    QString Reservado2;
    QString Reservado3;
    QString Reservado4;
    QString ItemEnDosLineas;
    QString Reservado5;

    // The record in `bytes` (Length bytes).
    static RegistroComandera fromBytes(QByteArrayView bytes);
};

namespace ModGlobal {

// The last record that ExisteComanderaConfigurada read.
inline RegistroComandera gComandera;

// Sets `Encontrada` when Comanderas.cfg in the program folder holds a record of this station (computer and
// user name, any case) whose printer is `Impresora` (any case), or names any printer when `Impresora` is
// empty; the first such record is left in gComandera. Never clears `Encontrada`, never reports a
// failure, and never creates the file.
void ExisteComanderaConfigurada(bool& Encontrada, const QString& Impresora);

} // namespace ModGlobal

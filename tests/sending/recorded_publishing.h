#pragma once

#include "send_window_fixture.h"

#include <QFileInfo>
#include <QStringList>

// The send window with its publishing recorded: each call as "path|base|extension|keep contract budget", and
// the address "https://publicado.example/" + the file's own name left as the link.
class PublishingRecorder : public RecordingFrmEnviar {
public:
    QString uploadAdjuntoWeb(QString& archivoOriginal, QString& nombreArchivo, QString& Ext, bool& MantenerNombre,
                             bool& EsContrato, bool& EsPresupuesto) override
    {
        uploads << QStringLiteral("%1|%2|%3|%4%5%6")
                       .arg(archivoOriginal, nombreArchivo, Ext)
                       .arg(int(MantenerNombre))
                       .arg(int(EsContrato))
                       .arg(int(EsPresupuesto));
        LinkAdjuntoWeb = QStringLiteral("https://publicado.example/") + QFileInfo(archivoOriginal).fileName();
        return {};
    }

    QStringList uploads;
};

#pragma once

#include "db/reconnect_series.h"

#include <QDialog>

class QLabel;
class QProgressBar;
class QPushButton;

// The reconnect window: shown without blocking the other windows while the lost connection is tried again.
// It cannot be closed by the user; "Cerrar Sistema" asks the series to give up instead.
class frmReconectar : public QDialog, public db::ReconnectView {
    Q_OBJECT
public:
    explicit frmReconectar(QWidget* parent = nullptr);

    // Set by "Cerrar Sistema" and "Reintentar"; cleared at the start of every series.
    bool Cancelar = false;
    bool Reintentar = false;

    void startSeries(const QString& message) override;
    void showAttempt(int percent, bool retryEnabled) override;
    bool cancelRequested() const override { return Cancelar; }
    bool retryRequested() const override { return Reintentar; }
    void unload() override;

    void reject() override {}

private:
    void Form_Load();
    void CmdReintentar_Click() { Reintentar = true; }
    void cmdCancelar_Click() { Cancelar = true; }

    QProgressBar* prgIntentos;
    QPushButton* CmdReintentar;
    QPushButton* cmdCancelar;
    QLabel* lblMensaje;
};

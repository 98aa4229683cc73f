#pragma once

#include "db_fixture.h"

#include "support/scoped_install_settings_file.h"

#include "sending/frm_enviar.h"
#include "sending/frm_enviar_dialog.h"
#include "sending/recipient_lookup.h"

#include "platform/sys/folders.h"
#include "platform/sys/screen_metrics.h"

#include "core/variant.h"

#include <QStringList>

#include <memory>
#include <optional>

// The send window with the handlers that send, look up contacts or switch modes recorded instead of run.
class RecordingFrmEnviar : public FrmEnviar {
public:
    void EnviarPyMail() override { calls << QStringLiteral("EnviarPyMail"); }
    void cmdExit_Click() override
    {
        calls << QStringLiteral("cmdExit_Click");
        FrmEnviar::cmdExit_Click();
    }
    void cmdSalir_Click() override
    {
        calls << QStringLiteral("cmdSalir_Click");
        FrmEnviar::cmdSalir_Click();
    }
    void CmdConsultar_Click() override
    {
        calls << QStringLiteral("CmdConsultar_Click");
        FrmEnviar::CmdConsultar_Click();
    }
    void cmdEnviarWhatsapp_Click() override { calls << QStringLiteral("cmdEnviarWhatsapp_Click"); }
    void cmdConsultarContacto_Click() override { calls << QStringLiteral("cmdConsultarContacto_Click"); }
    void Image1_Click() override
    {
        calls << QStringLiteral("Image1_Click");
        FrmEnviar::Image1_Click();
    }
    void Image2_Click() override
    {
        calls << QStringLiteral("Image2_Click");
        FrmEnviar::Image2_Click();
    }

    QStringList calls;
};

// A lookup engine that answers each lookup with the values a test gives, and records how it was asked.
class ScriptedLookup : public sending::LookupService {
public:
    void setChecks(bool checks) override { this->checks = checks; }
    void setCampoDevuelto(const QString& campo) override { campoDevuelto = campo; }
    void setCmpsDevueltos(const QStringList& campos) override { cmpsDevueltos = campos; }
    void ConsultaSearch(const QString& sql) override { queries << sql; }
    core::Variant ValorDevuelto() const override
    {
        return answer.isEmpty() ? core::Variant(QString()) : core::Variant(answer.front());
    }
    QList<core::Variant> Valores() const override
    {
        QList<core::Variant> values;
        for (const QString& value : answer)
            values << core::Variant(value);
        return values;
    }

    QStringList answer;
    bool checks = false;
    QString campoDevuelto;
    QStringList cmpsDevueltos{QStringLiteral("unset")};
    QStringList queries;
};

// A fresh demo database open behind ModGlobal::gDB() with user ANA logged in, the demo's settings file (its
// cipher key, the built-in mail account), private program and temporary folders, the form services in
// place and 15 twips per pixel. The eMailAux hand-off starts empty.
class SendWindowTest : public DbTest {
protected:
    void SetUp() override;
    void TearDown() override;

    QString programFolder() const { return dir.filePath(QStringLiteral("programa")); }
    QString tempFolder() const { return dir.filePath(QStringLiteral("tmp")); }
    // Replaces a configuration row of the general group, or adds it.
    void putConfig(const QString& clave, const QString& valor, const QString& valorAux = {});

    // The loaded window's controls (loading it when it is not).
    FrmEnviarDialog& controls() { return window->ventana(); }

    std::unique_ptr<ScopedInstallSettingsFile> settings;
    sys::ScopedTwipsPerPixel twips{15, 15};
    std::optional<sys::ScopedFolders> folders;
    ScriptedLookup lookup;
    std::unique_ptr<RecordingFrmEnviar> window;
};

// The demo installation's settings with these lines added.
QByteArray demoSettings(const QByteArray& extra = {});

#pragma once

#include "output/email_aux.h"
#include "output/sending_window.h"

#include <QLineEdit>
#include <QVariant>
#include <QWidget>

#include <functional>
#include <map>
#include <memory>

// A sending window that records what the report run does to it. Its boxes De, Para and Asunto are real
// line edits of the control array; the message box (3) is kept as text. What a user would do while the
// window is shown is `onShown`; unloading hands the boxes back as the real window does.
class RecordingSendingWindow : public output::SendingWindow {
public:
    // Public variables as they stand, and as they stood when the window loaded.
    struct Variables {
        bool MostrarAntes = false;
        QString ArchivoWeb, TC, idcomprobante, Cuenta, archAdjunto;
    };

    void setMostrarAntes(bool value) override { variables.MostrarAntes = value; }
    void setArchivoWeb(const QString& value) override { variables.ArchivoWeb = value; }
    void setTC(const QString& value) override { variables.TC = value; }
    void setIdcomprobante(const QString& value) override { variables.idcomprobante = value; }
    void setCuenta(const QString& value) override { variables.Cuenta = value; }
    void setArchAdjunto(const QString& value) override { variables.archAdjunto = value; }

    Dll_Texto::Textos txtfields() override
    {
        load();
        return {boxes_[0], boxes_[1], boxes_[2]};
    }
    void setTxtfieldText(int index, const QString& text) override
    {
        load();
        if (index == 3)
            mensaje = text;
        else
            boxes_.at(size_t(index))->setText(text);
    }
    void setTxtfieldHeight(int index, int twips) override { heights[index] = twips; }
    void setTxtAttach(const QString& paths) override { txtAttach = paths; }
    void setWebBrowser1Visible(bool visible) override { webBrowserVisible = visible; }
    void setChkAutomatico(int value) override { chkAutomatico = value; }
    void setCaption(const QString& text) override { caption = text; }
    void showModal() override { shown(QStringLiteral("modal")); }
    void showModeless() override { shown(QStringLiteral("modeless")); }
    void cmdSend_Click() override
    {
        events << QStringLiteral("send");
        unload();
    }
    void unload() override
    {
        if (!loaded_)
            return;
        events << QStringLiteral("unload");
        eMailAux::gPara = text(1).trimmed();
        eMailAux::gAsunto = text(2).trimmed();
        eMailAux::gMensaje = mensaje.trimmed();
        loaded_ = false;
    }

    QString text(int index) const { return boxes_.at(size_t(index))->text(); }

    Variables variables;
    Variables atLoad;
    QString mensaje;
    std::map<int, int> heights;
    QString txtAttach;
    bool webBrowserVisible = true;
    int chkAutomatico = -1;
    QString caption;
    QStringList events;
    std::function<void(RecordingSendingWindow&)> onShown;
    // What the window's own load puts in the De box (the sending account's address).
    QString deAtLoad;

private:
    void load()
    {
        if (loaded_)
            return;
        loaded_ = true;
        atLoad = variables;
        events << QStringLiteral("load");
        const char16_t* fields[] = {u"De", u"Para", u"Asunto"};
        for (int i = 0; i < 3; ++i) {
            boxes_[size_t(i)] = new QLineEdit(&form_);
            boxes_[size_t(i)]->setObjectName(QStringLiteral("txtfields"));
            boxes_[size_t(i)]->setProperty("index", i);
            boxes_[size_t(i)]->setProperty("DataField", QString::fromUtf16(fields[i]));
        }
        boxes_[0]->setText(deAtLoad);
    }
    void shown(const QString& how)
    {
        events << how;
        if (onShown)
            onShown(*this);
    }

    QWidget form_;
    std::array<QLineEdit*, 3> boxes_{};
    bool loaded_ = false;
};

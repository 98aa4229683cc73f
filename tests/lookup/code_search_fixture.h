/*
 * Gives the code-search tests a shown control with its own connection, plus helpers to bind it to
 * a table, type into it and read back its list. SetUp has to run before the helpers, since it
 * finds the box and list and turns on the statement log that statements() counts.
 */
#pragma once

#include "lookup/busqueda_codigo.h"

#include "db_fixture.h"

#include <QLineEdit>
#include <QListWidget>
#include <QTest>

// The code-search control on its own connection to a fresh demo database, typed into with QTest.
class CodeSearch : public DbTest {
protected:
    static inline const QString Password = QStringLiteral("Secreta123");

    void SetUp() override
    {
        DbTest::SetUp();
        openMain();
        control.setgConnString(
            QStringLiteral("Provider=SQLOLEDB;Data Source=SRV01;Database=demo.db;UID=demo;PWD=%1;").arg(Password));
        box = control.findChild<QLineEdit*>(QStringLiteral("TxtBusqueda"));
        list = control.findChild<QListWidget*>(QStringLiteral("LstBusqueda"));
        control.Conexion().statementLog().setEnabled(true);
        control.show();
    }

    // Takes a copy, so the caller's string stays as it was whatever the control does with its
    // argument.
    bool bind(QString table) { return control.BusquedaDisponible(table); }

    void type(const QString& text)
    {
        box->setFocus();
        QTest::keyClicks(box, text);
    }

    QStringList lines() const
    {
        QStringList out;
        for (int i = 0; i < list->count(); ++i)
            out << list->item(i)->text();
        return out;
    }

    QStringList descriptions() const
    {
        QStringList out;
        // The last fifty characters of a line are not part of the description; a line shorter than
        // that comes back whole, as left() treats a negative length.
        for (const QString& line : lines())
            out << line.left(line.size() - 50).trimmed();
        return out;
    }

    std::size_t statements() { return control.Conexion().statementLog().entries().size(); }

    // Down from the box selects the first line; Enter in the list takes its code.
    QString pickFirst()
    {
        QTest::keyClick(box, Qt::Key_Down);
        QTest::keyClick(list, Qt::Key_Return);
        return control.codigo;
    }

    bool imgMasShown() const { return !control.findChild<QWidget*>(QStringLiteral("imgMas"))->isHidden(); }

    BusquedaCodigo control;
    QLineEdit* box = nullptr;
    QListWidget* list = nullptr;
};

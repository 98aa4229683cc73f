#include "quillon_fixture.h"

#include "cashreport/check_list_box.h"
#include "forms/form_services.h"

#include "state/session_state.h"

#include <QComboBox>

void QuillonTest::SetUp()
{
    ConfigTest::SetUp();
    ASSERT_TRUE(programDir.isValid());
    folders = std::make_unique<sys::ScopedFolders>(sys::FolderOverrides{programDir.path(), programDir.path(), {}});
    forms::installFormServices();
    ModGlobal::gPcUsuario = QStringLiteral("CAJA01|OPERADOR");
    ModGlobal::gIdControlAcceso = 42;
    ModGlobal::gCaja = QStringLiteral("1");
}

void QuillonTest::TearDown()
{
    window.reset();
    ModGlobal::gPcUsuario.clear();
    ModGlobal::gIdControlAcceso = 0;
    ModGlobal::gCaja.clear();
    ModGlobal::gParametroAdicional.clear();
    folders.reset();
    ConfigTest::TearDown();
}

OpenQuillon& QuillonTest::load(const QString& usuario, const QString& parametro)
{
    ModGlobal::gUsuarioLogeado = usuario;
    ModGlobal::gParametroAdicional = parametro;
    window = std::make_unique<OpenQuillon>();
    window->Form_Load();
    return *window;
}

QStringList QuillonTest::entries(const QComboBox& combo)
{
    QStringList texts;
    for (int i = 0; i < combo.count(); ++i)
        texts << combo.itemText(i);
    return texts;
}

QStringList QuillonTest::entries(const CheckListBox& list)
{
    QStringList texts;
    for (int i = 0; i < list.count(); ++i)
        texts << list.item(i)->text();
    return texts;
}

QString QuillonTest::ticks(const CheckListBox& list)
{
    QString marks;
    for (int i = 0; i < list.count(); ++i) {
        const bool selected = list.Selected(i);
        // What the user sees ticked is what the window reads as selected.
        EXPECT_EQ(list.item(i)->checkState() == Qt::Checked, selected) << "entry " << i;
        marks += selected ? u'x' : u'.';
    }
    return marks;
}

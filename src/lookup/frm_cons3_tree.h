#pragma once

#include "core/variant.h"

#include <QDialog>
#include <QHash>
#include <QStringList>

#include <optional>
#include <vector>

class QComboBox;
class QFrame;
class QPushButton;
class QTreeWidget;
class QTreeWidgetItem;

// The tree lookup window: the rows of a lookup query (code first, description second) as a tree of codes
// under the root "Consulta...", from which the user picks one node or ticks several. The families view
// gets its own query that names each family's parent; any other query nests each code under the longest
// code it begins with. The lookup engine sets `sql`, `CampoDevuelto` and `CheckBoxes`, shows the window
// modally (it loads then) and reads `ValorDevuelto` and `Valores` once it hides.
class Lib_FrmCons3Tree : public QDialog {
public:
    explicit Lib_FrmCons3Tree(QWidget* parent = nullptr);
    ~Lib_FrmCons3Tree() override;

    QString sql;
    // "IDFAMILIA", "IDPOSICION" or "CODIGO" (any case); any other value returns nothing.
    QString CampoDevuelto;
    bool CheckBoxes = false;
    // Empty until a choice or a cancel sets it.
    core::Variant ValorDevuelto;
    // nullopt stands for "no collection".
    std::optional<QStringList> Valores;
    std::optional<QStringList> CmpsDevueltos;

    void Form_Load();
    void ArmarTreeVFamilias();
    void ArmarTreeVAutomatico();
    void CmbSearch_KeyDown(int KeyCode);
    void CmbSearch_Change();
    void CmbSearch_Click();
    void CmdAceptar_Click();
    void cmdCancelar_Click();
    void CmdNueva_Click();
    void TreeV_NodeCheck(QTreeWidgetItem& Node);
    void Form_Unload();

    // Escape cancels.
    void reject() override;

    // The window loads the first time it is shown, before it appears.
    void setVisible(bool visible) override;

protected:
    // The title-bar button unloads without cancelling.
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void build();
    void buildTree();
    // Root only, after removing every node.
    void startTree();
    // The query's rows as (code, description, parent code) when it has any; a refused query has none.
    std::vector<std::vector<core::Variant>> readRows(const QString& query, int columns);
    // Adds a node under `parent` (nullptr: the root itself); VbError when the key is taken, or when there is
    // no parent for a node other than the root.
    QTreeWidgetItem& addNode(QTreeWidgetItem* parent, const QString& key, const QString& text);
    QTreeWidgetItem* node(const QString& key) const;
    // The node whose key is the longest case-blind prefix of `key`; the first added of equal length.
    QTreeWidgetItem& longestPrefixNode(const QString& key) const;
    // What a ticked node adds to Valores for the returned column, nothing when nullopt.
    std::optional<QString> tickedValue(const QString& code) const;
    // What a single choice sets ValorDevuelto to; nullopt leaves it unset.
    std::optional<QString> chosenValue(const QString& code) const;
    // The returned column of the row `table` holds for the code; nullopt when it holds none.
    std::optional<QString> lookUp(const QString& table, const QString& code, const QString& column) const;

    QFrame* picFields;
    QComboBox* CmbSearch;
    QTreeWidget* TreeV;
    QFrame* Frame1;
    QPushButton* CmdAceptar;
    QPushButton* cmdCancelar;
    QPushButton* CmdNueva;

    bool loaded_ = false;
    // Nodes in the order they were added, the root first, and found by key.
    std::vector<QTreeWidgetItem*> nodes_;
    QHash<QString, QTreeWidgetItem*> byKey_;    // keys without case and trailing blanks
    QHash<QString, QTreeWidgetItem*> byPrefix_; // keys without case, first node of each
};

namespace lookup {

// Makes the lookup engine open this window for its tree lookups; the program calls it once at start-up.
void registerTreeWindow();

} // namespace lookup

#include "cashier_window.h"

#include "cashreport/frm_quillon.h"

#include "ledger_year.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSignalBlocker>

namespace bench {

void chooseCashier(FrmQuillon& window)
{
    // Set as a template would leave them, without the window reading the database for the desks.
    const QSignalBlocker quietUnit(window.cboUnegocio);
    const QSignalBlocker quietDesk(window.cboCaja);
    window.cboCaja->clear();
    window.cboCaja->addItem(CashierDesk);
    window.cboUnegocio->clear();
    window.cboUnegocio->addItem(CashierUnit);
    for (QCheckBox* option : {window.ChkSoloCobranzas, window.ChkSinProforma, window.ChkSoloProformas})
        option->setChecked(false);
}

} // namespace bench

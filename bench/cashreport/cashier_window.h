#pragma once

class FrmQuillon;

namespace bench {

// The cash report window as the benchmarks' cashier leaves it: unit 1, desk 1, no voucher-type option.
void chooseCashier(FrmQuillon& window);

} // namespace bench

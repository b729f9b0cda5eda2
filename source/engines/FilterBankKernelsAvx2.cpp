// Compiled with -mavx2 -mfma and only ever called after a run-time check of the processor. It
// includes no library header, so no inline library code compiled for AVX2 can be picked by the
// linker for the baseline path.
#include "FilterBankKernels.h"

namespace voren
{
namespace avx2Kernels
{
#define KERNEL_NAME "avx2"
#define KERNEL_LANES 4
#include "FilterBankKernelsImpl.h"
#undef KERNEL_LANES
#undef KERNEL_NAME
} // namespace avx2Kernels

const FilterBankKernels& filterBankKernelsAvx2Table()
{
    return avx2Kernels::kernels;
}

} // namespace voren

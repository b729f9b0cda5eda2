// Compiled for AVX-512 (F, DQ, VL) with FMA and 512-bit vectors, and only ever called after a
// run-time check of the processor. It includes no library header, so no inline library code
// compiled for AVX-512 can be picked by the linker for another path.
#include "FilterBankKernels.h"

namespace voren
{
namespace avx512Kernels
{
#define KERNEL_NAME "avx512"
#define KERNEL_LANES 8
#include "FilterBankKernelsImpl.h"
#undef KERNEL_LANES
#undef KERNEL_NAME
} // namespace avx512Kernels

const FilterBankKernels& filterBankKernelsAvx512Table()
{
    return avx512Kernels::kernels;
}

} // namespace voren

#include "FilterBankKernels.h"

namespace voren
{
namespace baselineKernels
{
#define KERNEL_NAME "sse2"
#define KERNEL_LANES 2
#include "FilterBankKernelsImpl.h"
#undef KERNEL_LANES
#undef KERNEL_NAME
} // namespace baselineKernels

const FilterBankKernels& filterBankKernelsAvx2Table();   // FilterBankKernelsAvx2.cpp
const FilterBankKernels& filterBankKernelsAvx512Table(); // FilterBankKernelsAvx512.cpp

const FilterBankKernels& FilterBankKernels::baseline()
{
    return baselineKernels::kernels;
}

const FilterBankKernels* FilterBankKernels::avx2()
{
   #if defined(__x86_64__) || defined(__i386__)
    // __builtin_cpu_supports also checks that the operating system saves the AVX registers.
    static const bool supported = __builtin_cpu_supports ("avx2") && __builtin_cpu_supports ("fma");
    return supported ? &filterBankKernelsAvx2Table() : nullptr;
   #else
    return nullptr;
   #endif
}

const FilterBankKernels* FilterBankKernels::avx512()
{
   #if defined(__x86_64__) || defined(__i386__)
    // As above, including the operating system's support for the AVX-512 register state.
    static const bool supported = avx2() != nullptr && __builtin_cpu_supports ("avx512f")
                               && __builtin_cpu_supports ("avx512dq") && __builtin_cpu_supports ("avx512vl");
    return supported ? &filterBankKernelsAvx512Table() : nullptr;
   #else
    return nullptr;
   #endif
}

const FilterBankKernels& FilterBankKernels::select()
{
    if (auto* k = avx512())
        return *k;

    if (auto* k = avx2())
        return *k;

    return baseline();
}

} // namespace voren

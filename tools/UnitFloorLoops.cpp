#include "UnitFloorLoops.h"

namespace kw::unitfloors {
namespace {

const double Values[8] = {0.5, 0.25, -0.75, 4.0, 0.5, 0.25, -0.75, 4.0};

} // namespace

// One step of the sse2 kernel: two squares, the sum, the difference and cr, 2·zr, its
// product and ci, two compares and their and, the count's and and add, the mask out and
// its branch; the copies a two-operand instruction needs.
void Sse2(std::int64_t iterations)
{
#define KW_SSE2_STEP                                                                                                   \
    "movapd %%xmm0, %%xmm4\n\t"                                                                                        \
    "mulsd  %%xmm0, %%xmm4\n\t"                                                                                        \
    "movapd %%xmm1, %%xmm5\n\t"                                                                                        \
    "mulsd  %%xmm1, %%xmm5\n\t"                                                                                        \
    "movapd %%xmm0, %%xmm6\n\t"                                                                                        \
    "addsd  %%xmm1, %%xmm6\n\t"                                                                                        \
    "movapd %%xmm0, %%xmm7\n\t"                                                                                        \
    "subsd  %%xmm1, %%xmm7\n\t"                                                                                        \
    "movapd %%xmm2, %%xmm8\n\t"                                                                                        \
    "addsd  %%xmm0, %%xmm8\n\t"                                                                                        \
    "movapd %%xmm0, %%xmm9\n\t"                                                                                        \
    "addsd  %%xmm0, %%xmm9\n\t"                                                                                        \
    "movapd %%xmm1, %%xmm10\n\t"                                                                                       \
    "mulsd  %%xmm0, %%xmm10\n\t"                                                                                       \
    "movapd %%xmm2, %%xmm11\n\t"                                                                                       \
    "addsd  %%xmm1, %%xmm11\n\t"                                                                                       \
    "movapd %%xmm0, %%xmm12\n\t"                                                                                       \
    "cmpltsd %%xmm3, %%xmm12\n\t"                                                                                      \
    "movapd %%xmm1, %%xmm13\n\t"                                                                                       \
    "cmpltsd %%xmm3, %%xmm13\n\t"                                                                                      \
    "movapd %%xmm2, %%xmm14\n\t"                                                                                       \
    "andpd  %%xmm3, %%xmm14\n\t"                                                                                       \
    "movapd %%xmm2, %%xmm15\n\t"                                                                                       \
    "andpd  %%xmm0, %%xmm15\n\t"                                                                                       \
    "movapd %%xmm0, %%xmm4\n\t"                                                                                        \
    "addsd  %%xmm1, %%xmm4\n\t"                                                                                        \
    "movmskpd %%xmm2, %%eax\n\t"                                                                                       \
    "cmpl   %%eax, %%edx\n\t"                                                                                          \
    "jne    9f\n\t"
    asm volatile("movupd (%[v]), %%xmm0\n\t"
                 "movupd 16(%[v]), %%xmm1\n\t"
                 "movupd 32(%[v]), %%xmm2\n\t"
                 "movupd 48(%[v]), %%xmm3\n\t"
                 "movmskpd %%xmm2, %%edx\n\t"
                 ".p2align 4\n"
                 "1:\n\t" KW_SSE2_STEP KW_SSE2_STEP KW_SSE2_STEP KW_SSE2_STEP "subq $1, %[n]\n\t"
                 "jnz 1b\n"
                 "9:\n\t"
                 : [n] "+r"(iterations)
                 : [v] "r"(Values)
                 : "rax", "rdx", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9",
                   "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15", "cc", "memory");
#undef KW_SSE2_STEP
}

// One step of the avx2 kernel: zi², 2·zr, the fused magnitude, zr² - zi² and zi', the
// add of cr, two compares and their and, the count's and and add, the mask out and its
// branch.
void Avx2(std::int64_t iterations)
{
#define KW_AVX2_STEP                                                                                                   \
    "vmulpd      %%ymm1, %%ymm1, %%ymm4\n\t"                                                                           \
    "vaddpd      %%ymm0, %%ymm0, %%ymm5\n\t"                                                                           \
    "vmovapd     %%ymm1, %%ymm6\n\t"                                                                                   \
    "vfmadd231pd %%ymm0, %%ymm0, %%ymm6\n\t"                                                                           \
    "vmovapd     %%ymm1, %%ymm7\n\t"                                                                                   \
    "vfmsub231pd %%ymm0, %%ymm0, %%ymm7\n\t"                                                                           \
    "vaddpd      %%ymm2, %%ymm1, %%ymm8\n\t"                                                                           \
    "vmovapd     %%ymm2, %%ymm9\n\t"                                                                                   \
    "vfmadd231pd %%ymm1, %%ymm0, %%ymm9\n\t"                                                                           \
    "vcmpltpd    %%ymm3, %%ymm0, %%ymm10\n\t"                                                                          \
    "vcmpltpd    %%ymm3, %%ymm1, %%ymm11\n\t"                                                                          \
    "vandpd      %%ymm2, %%ymm3, %%ymm12\n\t"                                                                          \
    "vmovmskpd   %%ymm2, %%eax\n\t"                                                                                    \
    "vandpd      %%ymm3, %%ymm2, %%ymm13\n\t"                                                                          \
    "vaddpd      %%ymm1, %%ymm0, %%ymm14\n\t"                                                                          \
    "cmpl        %%eax, %%edx\n\t"                                                                                     \
    "jne         9f\n\t"
    asm volatile("vbroadcastsd (%[v]), %%ymm0\n\t"
                 "vbroadcastsd 8(%[v]), %%ymm1\n\t"
                 "vbroadcastsd 16(%[v]), %%ymm2\n\t"
                 "vbroadcastsd 24(%[v]), %%ymm3\n\t"
                 "vmovmskpd %%ymm2, %%edx\n\t"
                 ".p2align 4\n"
                 "1:\n\t" KW_AVX2_STEP KW_AVX2_STEP KW_AVX2_STEP KW_AVX2_STEP "subq $1, %[n]\n\t"
                 "jnz 1b\n"
                 "9:\n\t"
                 "vzeroupper\n\t"
                 : [n] "+r"(iterations)
                 : [v] "r"(Values)
                 : "rax", "rdx", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9",
                   "xmm10", "xmm11", "xmm12", "xmm13", "xmm14", "xmm15", "cc", "memory");
#undef KW_AVX2_STEP
}

// One step of the avx512 kernel: zi², 2·zr, the fused magnitude, zr² - zi² and zi', the
// add of cr, the compare of the count and the compare under its mask, the masked add of
// the count, the mask out and its branch.
void Avx512(std::int64_t iterations)
{
#define KW_AVX512_STEP                                                                                                 \
    "vmulpd      %%zmm1, %%zmm1, %%zmm4\n\t"                                                                           \
    "vaddpd      %%zmm0, %%zmm0, %%zmm5\n\t"                                                                           \
    "vmovapd     %%zmm1, %%zmm6\n\t"                                                                                   \
    "vfmadd231pd %%zmm0, %%zmm0, %%zmm6\n\t"                                                                           \
    "vmovapd     %%zmm1, %%zmm7\n\t"                                                                                   \
    "vfmsub231pd %%zmm0, %%zmm0, %%zmm7\n\t"                                                                           \
    "vaddpd      %%zmm2, %%zmm1, %%zmm8\n\t"                                                                           \
    "vmovapd     %%zmm2, %%zmm9\n\t"                                                                                   \
    "vfmadd231pd %%zmm1, %%zmm0, %%zmm9\n\t"                                                                           \
    "vcmppd      $0x11, %%zmm3, %%zmm1, %%k1\n\t"                                                                      \
    "vcmppd      $0x11, %%zmm3, %%zmm0, %%k2%{%%k1%}\n\t"                                                              \
    "vaddpd      %%zmm1, %%zmm0, %%zmm12%{%%k3%}%{z%}\n\t"                                                             \
    "kmovw       %%k3, %%eax\n\t"                                                                                      \
    "cmpl        %%eax, %%edx\n\t"                                                                                     \
    "jne         9f\n\t"
    asm volatile("vbroadcastsd (%[v]), %%zmm0\n\t"
                 "vbroadcastsd 8(%[v]), %%zmm1\n\t"
                 "vbroadcastsd 16(%[v]), %%zmm2\n\t"
                 "vbroadcastsd 24(%[v]), %%zmm3\n\t"
                 "vcmppd $0x11, %%zmm3, %%zmm0, %%k3\n\t"
                 "kmovw %%k3, %%edx\n\t"
                 ".p2align 4\n"
                 "1:\n\t" KW_AVX512_STEP KW_AVX512_STEP KW_AVX512_STEP KW_AVX512_STEP "subq $1, %[n]\n\t"
                 "jnz 1b\n"
                 "9:\n\t"
                 "vzeroupper\n\t"
                 : [n] "+r"(iterations)
                 : [v] "r"(Values)
                 : "rax", "rdx", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9",
                   "xmm10", "xmm11", "xmm12", "k1", "k2", "k3", "cc", "memory");
#undef KW_AVX512_STEP
}

} // namespace kw::unitfloors

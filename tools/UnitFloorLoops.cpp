#include "UnitFloorLoops.h"

namespace kw::unitfloors {
namespace {

// The registers' values and the cr and ci a step reads from memory (a whole vector each).
struct alignas(64) Table {
    double values[16];
};
const Table Values = {{0.5, 0.25, -0.75, 4.0, 0.5, 0.25, -0.75, 4.0, 0.5, 0.25, -0.75, 4.0, 0.5, 0.25, -0.75, 4.0}};

} // namespace

// One step of the sse2 kernel: the two squares, their sum and its compare with 4, the
// difference and the add of cr (from memory), 2·zr, its product with zi and the add of ci
// (from memory), the mask out, its low bit and the compare with the lanes computing; the
// copy each two-operand instruction needs.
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
    "cmpltsd %%xmm3, %%xmm7\n\t"                                                                                       \
    "movapd %%xmm0, %%xmm8\n\t"                                                                                        \
    "subsd  %%xmm1, %%xmm8\n\t"                                                                                        \
    "movapd %%xmm1, %%xmm9\n\t"                                                                                        \
    "addsd  (%[v]), %%xmm9\n\t"                                                                                        \
    "movapd %%xmm0, %%xmm10\n\t"                                                                                       \
    "addsd  %%xmm0, %%xmm10\n\t"                                                                                       \
    "movapd %%xmm1, %%xmm11\n\t"                                                                                       \
    "mulsd  %%xmm0, %%xmm11\n\t"                                                                                       \
    "movapd %%xmm0, %%xmm12\n\t"                                                                                       \
    "addsd  8(%[v]), %%xmm12\n\t"                                                                                      \
    "movmskpd %%xmm2, %%eax\n\t"                                                                                       \
    "andl   $1, %%eax\n\t"                                                                                             \
    "cmpl   %%eax, %%edx\n\t"                                                                                          \
    "jne    9f\n\t"
    asm volatile("movupd (%[v]), %%xmm0\n\t"
                 "movupd 16(%[v]), %%xmm1\n\t"
                 "movupd 32(%[v]), %%xmm2\n\t"
                 "movupd 48(%[v]), %%xmm3\n\t"
                 "movmskpd %%xmm2, %%edx\n\t"
                 "andl $1, %%edx\n\t"
                 ".p2align 4\n"
                 "1:\n\t"
                 ".rept %c[steps]\n\t" KW_SSE2_STEP ".endr\n\t"
                 "subq $1, %[n]\n\t"
                 "jnz 1b\n"
                 "9:\n\t"
                 : [n] "+r"(iterations)
                 : [v] "r"(Values.values), [steps] "i"(Sse2Steps)
                 : "rax", "rdx", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9",
                   "xmm10", "xmm11", "xmm12", "cc", "memory");
#undef KW_SSE2_STEP
}

// One step of the avx2 kernel: zi², the fused magnitude and its compare with 4, the fused
// zr² - zi² and the add of cr (from memory), 2·zr and the fused zi' with ci (from memory),
// the mask out and its compare with the lanes computing.
void Avx2(std::int64_t iterations)
{
#define KW_AVX2_STEP                                                                                                   \
    "vmulpd      %%ymm1, %%ymm1, %%ymm4\n\t"                                                                           \
    "vmovapd     %%ymm1, %%ymm5\n\t"                                                                                   \
    "vfmadd231pd %%ymm0, %%ymm0, %%ymm5\n\t"                                                                           \
    "vcmpltpd    %%ymm3, %%ymm0, %%ymm6\n\t"                                                                           \
    "vmovapd     %%ymm1, %%ymm7\n\t"                                                                                   \
    "vfmsub231pd %%ymm0, %%ymm0, %%ymm7\n\t"                                                                           \
    "vaddpd      (%[v]), %%ymm1, %%ymm8\n\t"                                                                           \
    "vaddpd      %%ymm0, %%ymm0, %%ymm9\n\t"                                                                           \
    "vmovapd     %%ymm1, %%ymm10\n\t"                                                                                  \
    "vfmadd213pd 32(%[v]), %%ymm0, %%ymm10\n\t"                                                                        \
    "vmovmskpd   %%ymm2, %%eax\n\t"                                                                                    \
    "cmpl        %%eax, %%edx\n\t"                                                                                     \
    "jne         9f\n\t"
    asm volatile("vbroadcastsd (%[v]), %%ymm0\n\t"
                 "vbroadcastsd 8(%[v]), %%ymm1\n\t"
                 "vbroadcastsd 16(%[v]), %%ymm2\n\t"
                 "vbroadcastsd 24(%[v]), %%ymm3\n\t"
                 "vmovmskpd %%ymm2, %%edx\n\t"
                 ".p2align 4\n"
                 "1:\n\t"
                 ".rept %c[steps]\n\t" KW_AVX2_STEP ".endr\n\t"
                 "subq $1, %[n]\n\t"
                 "jnz 1b\n"
                 "9:\n\t"
                 "vzeroupper\n\t"
                 : [n] "+r"(iterations)
                 : [v] "r"(Values.values), [steps] "i"(Avx2Steps)
                 : "rax", "rdx", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9",
                   "xmm10", "cc", "memory");
#undef KW_AVX2_STEP
}

// One step of the avx512 kernel: zi², the fused magnitude and its compare with 4 into a
// mask register, the fused zr² - zi² and the add of cr, 2·zr and the fused zi' with ci
// (cr and ci in registers: AVX-512 has 32 of them, and the compiler keeps most of them
// there; the kernel reads those of three chains of nine from memory, a load the floor
// leaves out),
// the mask out, its low byte and the compare with the lanes computing.
void Avx512(std::int64_t iterations)
{
#define KW_AVX512_STEP                                                                                                 \
    "vmulpd      %%zmm1, %%zmm1, %%zmm4\n\t"                                                                           \
    "vmovapd     %%zmm1, %%zmm5\n\t"                                                                                   \
    "vfmadd231pd %%zmm0, %%zmm0, %%zmm5\n\t"                                                                           \
    "vcmppd      $0x11, %%zmm3, %%zmm0, %%k1\n\t"                                                                      \
    "vmovapd     %%zmm1, %%zmm6\n\t"                                                                                   \
    "vfmsub231pd %%zmm0, %%zmm0, %%zmm6\n\t"                                                                           \
    "vaddpd      %%zmm2, %%zmm1, %%zmm7\n\t"                                                                           \
    "vaddpd      %%zmm0, %%zmm0, %%zmm8\n\t"                                                                           \
    "vmovapd     %%zmm1, %%zmm9\n\t"                                                                                   \
    "vfmadd213pd %%zmm2, %%zmm0, %%zmm9\n\t"                                                                           \
    "kmovw       %%k3, %%eax\n\t"                                                                                      \
    "movzbl      %%al, %%eax\n\t"                                                                                      \
    "cmpl        %%eax, %%edx\n\t"                                                                                     \
    "jne         9f\n\t"
    asm volatile("vbroadcastsd (%[v]), %%zmm0\n\t"
                 "vbroadcastsd 8(%[v]), %%zmm1\n\t"
                 "vbroadcastsd 16(%[v]), %%zmm2\n\t"
                 "vbroadcastsd 24(%[v]), %%zmm3\n\t"
                 "vcmppd $0x11, %%zmm3, %%zmm0, %%k3\n\t"
                 "kmovw %%k3, %%edx\n\t"
                 "movzbl %%dl, %%edx\n\t"
                 ".p2align 4\n"
                 "1:\n\t"
                 ".rept %c[steps]\n\t" KW_AVX512_STEP ".endr\n\t"
                 "subq $1, %[n]\n\t"
                 "jnz 1b\n"
                 "9:\n\t"
                 "vzeroupper\n\t"
                 : [n] "+r"(iterations)
                 : [v] "r"(Values.values), [steps] "i"(Avx512Steps)
                 : "rax", "rdx", "xmm0", "xmm1", "xmm2", "xmm3", "xmm4", "xmm5", "xmm6", "xmm7", "xmm8", "xmm9", "k1",
                   "k3", "cc", "memory");
#undef KW_AVX512_STEP
}

} // namespace kw::unitfloors

// The floors the unit kernels of the stability test are held against: per unit, the
// instructions of one kernel step (stability/*Kernel.cpp) in the same mix, four steps an
// iteration as the kernels keep four vectors in flight, but with no dependency between
// any two of them: every instruction reads only registers the loop never writes, and an
// FMA's accumulator is copied fresh from one of those (a register move the processor
// renames away). So the loop runs at the unit's throughput, the most the kernel's
// instructions can do on this processor. Written in assembly so that the compiler can
// neither drop the unused results nor reorder anything; the assembler takes every
// instruction set, so only calling a floor needs its unit.
#pragma once

#include <cstdint>

namespace kw::unitfloors {

// Runs `iterations` iterations of four steps each.
void Sse2(std::int64_t iterations);
void Avx2(std::int64_t iterations);
void Avx512(std::int64_t iterations);

} // namespace kw::unitfloors

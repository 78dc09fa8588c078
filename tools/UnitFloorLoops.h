// The floors the unit kernels of the stability test are held against: per unit, the
// instructions of one kernel step (stability/*Kernel.cpp, as the compiler emits them) in
// the same mix, as many steps an iteration as the kernel keeps chains in flight, but with
// no dependency between any two of them: every instruction reads only registers the loop
// never writes, and a destination that an instruction also reads (an FMA's accumulator,
// every SSE2 operation's first operand) is first copied from one of those (a register
// move the processor renames away). Where the kernel takes cr and ci from memory, so does
// its floor. So the loop runs at the unit's throughput, the most the kernel's
// instructions can do on this processor. Written in assembly so that the compiler can
// neither drop the unused results nor reorder anything; the assembler takes every
// instruction set, so only calling a floor needs its unit.
#pragma once

#include <cstdint>

namespace kw::unitfloors {

// The steps of one iteration: the chains each kernel keeps in flight.
constexpr int Sse2Steps = 6;
constexpr int Avx2Steps = 6;
constexpr int Avx512Steps = 9;

// Runs `iterations` iterations of the unit's steps.
void Sse2(std::int64_t iterations);
void Avx2(std::int64_t iterations);
void Avx512(std::int64_t iterations);

} // namespace kw::unitfloors

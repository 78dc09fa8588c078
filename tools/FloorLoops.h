// The benchmark program's reference floor: escape-count loops written by hand, each doing
// exactly the work of kw::MandelbrotEscapeCount (the limit tested first, the escape sum
// zr·zr + zi·zi compared with 4 unrounded, t := zr·zr - zi·zi + cr and zi := 2·zr·zi + ci
// in extended precision with fresh squares, both rounded to double when stored), in
// different orders of the same instructions. The fastest of them on a machine is the
// floor the drawing is held against. They are separate copies, inlined into the sample
// walk, so the comparison also sees what the renderer's call and canvas cost.
//
// Stack pictures in the comments list the x87 registers top first.
#pragma once

#include <cstdint>

namespace kw::floorloops {

inline const float Four = 4.0f;

// The update of the step first (t, then the new zi), then its escape test; stored only
// when the test lets the step pass. zr and zi come from memory for every use.
struct InOrder {
    static constexpr const char* Name = "t, zi, test";
    std::int32_t operator()(double cr, double ci, std::int32_t limit) const
    {
        double zr = 0.0;
        double zi = 0.0;
        std::int32_t k = 0;
        if (k >= limit)
            return k;
        asm("flds   %[four]\n\t" // 4
            ".p2align 4\n"
            "1:\n\t"
            "fldl   %[zr]\n\t"
            "fmull  %[zr]\n\t" // zr²  4
            "fldl   %[zi]\n\t"
            "fmull  %[zi]\n\t" // zi²  zr²  4
            "fsubrp\n\t"       // zr²-zi²  4
            "faddl  %[cr]\n\t" // t  4
            "fldl   %[zr]\n\t"
            "fadd   %%st(0), %%st\n\t" // 2zr  t  4
            "fmull  %[zi]\n\t"
            "faddl  %[ci]\n\t" // zi'  t  4
            "fldl   %[zr]\n\t"
            "fmull  %[zr]\n\t"
            "fldl   %[zi]\n\t"
            "fmull  %[zi]\n\t"
            "faddp\n\t" // sum  zi'  t  4
            "fcomip %%st(3), %%st\n\t"
            "jae    2f\n\t"
            "fstpl  %[zi]\n\t"
            "fstpl  %[zr]\n\t"
            "addl   $1, %[k]\n\t"
            "cmpl   %[limit], %[k]\n\t"
            "jl     1b\n\t"
            "jmp    3f\n"
            "2:\n\t"
            "fstp   %%st(0)\n\t"
            "fstp   %%st(0)\n"
            "3:\n\t"
            "fstp   %%st(0)\n\t"
            : [k] "+r"(k), [zr] "+m"(zr), [zi] "+m"(zi)
            : [cr] "m"(cr), [ci] "m"(ci), [limit] "r"(limit), [four] "m"(Four)
            : "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "cc");
        return k;
    }
};

// As InOrder, but the two updates interleaved: both products first, then both additions.
struct Interleaved {
    static constexpr const char* Name = "t and zi interleaved, test";
    std::int32_t operator()(double cr, double ci, std::int32_t limit) const
    {
        double zr = 0.0;
        double zi = 0.0;
        std::int32_t k = 0;
        if (k >= limit)
            return k;
        asm("flds   %[four]\n\t" // 4
            ".p2align 4\n"
            "1:\n\t"
            "fldl   %[zr]\n\t"
            "fmull  %[zr]\n\t"
            "fldl   %[zi]\n\t"
            "fmull  %[zi]\n\t"
            "fsubrp\n\t" // zr²-zi²  4
            "fldl   %[zr]\n\t"
            "fadd   %%st(0), %%st\n\t"
            "fmull  %[zi]\n\t" // 2zr·zi  zr²-zi²  4
            "fxch   %%st(1)\n\t"
            "faddl  %[cr]\n\t" // t  2zr·zi  4
            "fxch   %%st(1)\n\t"
            "faddl  %[ci]\n\t" // zi'  t  4
            "fldl   %[zr]\n\t"
            "fmull  %[zr]\n\t"
            "fldl   %[zi]\n\t"
            "fmull  %[zi]\n\t"
            "faddp\n\t" // sum  zi'  t  4
            "fcomip %%st(3), %%st\n\t"
            "jae    2f\n\t"
            "fstpl  %[zi]\n\t"
            "fstpl  %[zr]\n\t"
            "addl   $1, %[k]\n\t"
            "cmpl   %[limit], %[k]\n\t"
            "jl     1b\n\t"
            "jmp    3f\n"
            "2:\n\t"
            "fstp   %%st(0)\n\t"
            "fstp   %%st(0)\n"
            "3:\n\t"
            "fstp   %%st(0)\n\t"
            : [k] "+r"(k), [zr] "+m"(zr), [zi] "+m"(zi)
            : [cr] "m"(cr), [ci] "m"(ci), [limit] "r"(limit), [four] "m"(Four)
            : "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "cc");
        return k;
    }
};

// zr and zi loaded once a step and copied on the register stack, as a compiler does.
struct RegisterCopies {
    static constexpr const char* Name = "register copies";
    std::int32_t operator()(double cr, double ci, std::int32_t limit) const
    {
        double zr = 0.0;
        double zi = 0.0;
        std::int32_t k = 0;
        if (k >= limit)
            return k;
        asm("flds   %[four]\n\t" // 4
            ".p2align 4\n"
            "1:\n\t"
            "fldl   %[zi]\n\t"
            "fldl   %[zr]\n\t" // zr  zi  4
            "fld    %%st(0)\n\t"
            "fmul   %%st(0), %%st\n\t" // zr²  zr  zi  4
            "fld    %%st(2)\n\t"
            "fmul   %%st(0), %%st\n\t" // zi²  zr²  zr  zi  4
            "fsubrp\n\t"               // zr²-zi²  zr  zi  4
            "fld    %%st(1)\n\t"
            "fadd   %%st(0), %%st\n\t" // 2zr  zr²-zi²  zr  zi  4
            "fmul   %%st(3), %%st\n\t" // 2zr·zi  zr²-zi²  zr  zi  4
            "fxch   %%st(1)\n\t"
            "faddl  %[cr]\n\t" // t  2zr·zi  zr  zi  4
            "fxch   %%st(1)\n\t"
            "faddl  %[ci]\n\t" // zi'  t  zr  zi  4
            "fxch   %%st(2)\n\t"
            "fmul   %%st(0), %%st\n\t" // zr²  t  zi'  zi  4
            "fxch   %%st(3)\n\t"
            "fmul   %%st(0), %%st\n\t" // zi²  t  zi'  zr²  4
            "faddp  %%st, %%st(3)\n\t" // t  zi'  sum  4
            "fxch   %%st(2)\n\t"       // sum  zi'  t  4
            "fcomip %%st(3), %%st\n\t"
            "jae    2f\n\t"
            "fstpl  %[zi]\n\t"
            "fstpl  %[zr]\n\t"
            "addl   $1, %[k]\n\t"
            "cmpl   %[limit], %[k]\n\t"
            "jl     1b\n\t"
            "jmp    3f\n"
            "2:\n\t"
            "fstp   %%st(0)\n\t"
            "fstp   %%st(0)\n"
            "3:\n\t"
            "fstp   %%st(0)\n\t"
            : [k] "+r"(k), [zr] "+m"(zr), [zi] "+m"(zi)
            : [cr] "m"(cr), [ci] "m"(ci), [limit] "r"(limit), [four] "m"(Four)
            : "st", "st(1)", "st(2)", "st(3)", "st(4)", "st(5)", "st(6)", "st(7)", "cc");
        return k;
    }
};

} // namespace kw::floorloops

#pragma once

// Marks a hot function whose vector code should also be compiled for AVX: the loader picks the
// AVX copy where the processor has it. The copy runs the same operations in the same order in the
// three-operand encoding, which spares the register copies of the two-operand one; AVX brings no
// fused multiply-add, so every result keeps its bits.
// GCC only: Clang names the copies' dispatcher apart from the plain symbol, so a caller in another
// file that sees the declaration without the attribute fails to link. Not under ThreadSanitizer:
// GCC instruments the dispatcher, which the loader runs before the sanitizer is set up, and the
// program then crashes before main.
#if defined (__GNUC__) && ! defined (__clang__) && (defined (__x86_64__) || defined (__i386__)) && defined (__ELF__) \
    && ! defined (__SANITIZE_THREAD__)
 #define TAVO_VEX_CLONES __attribute__ ((target_clones ("avx", "default")))
#else
 #define TAVO_VEX_CLONES
#endif

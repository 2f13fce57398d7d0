#pragma once

// The loops that run over every pixel of a line are compiled three times: for any x86-64
// processor, for those with AVX2 and FMA, and for those with AVX-512, which work on four and
// eight doubles at once and choose between values in one step. The loader picks the one the
// machine can run, so that the program still runs anywhere while most machines take a
// quarter of the time. Elsewhere, or where the compiler cannot, there is one version.

#if defined(__x86_64__) && defined(__has_attribute)
#if __has_attribute(target_clones)
#define VECTOR_CLONES __attribute__((target_clones("arch=x86-64-v4", "arch=x86-64-v3", "default")))
#endif
#endif

#ifndef VECTOR_CLONES
#define VECTOR_CLONES
#endif

/// For what such a loop calls: compiled into each of its versions, whatever the compiler
/// would weigh.
#define VECTOR_INLINE [[gnu::always_inline]] inline

#pragma once
// Which optional instruction sets this processor offers, asked once per program run, so that
// the wide paths of the block transfers are taken only where they can run. Private to
// platform/gdi.

namespace gdi {

#if defined(__x86_64__)
inline bool HasAvx2()
{
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}
#endif

}  // namespace gdi

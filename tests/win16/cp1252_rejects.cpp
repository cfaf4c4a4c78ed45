// Compiled by CTest one case at a time (tests/CMakeLists.txt): every case but
// Accepted must stop the compiler, whose messages name the reason.
#include "win16/cp1252.h"

#if defined(KALTO_CASE_Accepted)
const char* text() { return "&Sì d’umidità €"_cp; }
#elif defined(KALTO_CASE_NotInThePage)
const char* text() { return "snow ☃"_cp; }
#elif defined(KALTO_CASE_BeyondTheBasicPlane)
const char* text() { return "😀"_cp; }
#elif defined(KALTO_CASE_Latin1ByteAlone)
const char* text() { return "\xE8"_cp; }
#elif defined(KALTO_CASE_CutShort)
const char* text() { return "a\xC3"_cp; }
#elif defined(KALTO_CASE_Overlong)
const char* text() { return "\xC0\xAF"_cp; }
#elif defined(KALTO_CASE_Surrogate)
const char* text() { return "\xED\xA0\x80"_cp; }
#else
#error "no case given"
#endif

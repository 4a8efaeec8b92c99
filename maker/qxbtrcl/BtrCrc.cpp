/* The records' CRC-32. Every read checks it, so it is computed fast: eight
 * bytes a step through eight tables, and, where the processor multiplies
 * without carries (PCLMULQDQ), 64 bytes a step by folding (the method of
 * Intel's paper "Fast CRC Computation for Generic Polynomials Using
 * PCLMULQDQ Instruction"), the tail through the tables. The folding path is
 * used only once it has given the tables' result on a sample. */
#include "maker/qxbtrcl/BtrCrc.h"

#include <string.h>

#if defined(__x86_64__) || defined(__i386__)
#include <cpuid.h>
#include <immintrin.h>
#define BTR_CRC_FOLD 1
#endif

namespace {

uint32_t g_table[8][256];

void BuildTables(void)
{
  for (uint32_t i = 0; i < 256; i++) {
    uint32_t c = i;
    for (int j = 0; j < 8; j++) c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
    g_table[0][i] = c;
  }
  for (uint32_t i = 0; i < 256; i++)
    for (int t = 1; t < 8; t++) g_table[t][i] = (g_table[t - 1][i] >> 8) ^ g_table[0][g_table[t - 1][i] & 0xFF];
}

/* The running value c (not yet inverted) over n bytes, by the tables. */
uint32_t ByTables(uint32_t c, const uint8_t *p, size_t n)
{
  for (; n >= 8; n -= 8, p += 8) {
    uint32_t lo = c ^ ((uint32_t)p[0] | (uint32_t)p[1] << 8 | (uint32_t)p[2] << 16 | (uint32_t)p[3] << 24);
    uint32_t hi = (uint32_t)p[4] | (uint32_t)p[5] << 8 | (uint32_t)p[6] << 16 | (uint32_t)p[7] << 24;
    c = g_table[7][lo & 0xFF] ^ g_table[6][(lo >> 8) & 0xFF] ^ g_table[5][(lo >> 16) & 0xFF] ^ g_table[4][lo >> 24] ^
        g_table[3][hi & 0xFF] ^ g_table[2][(hi >> 8) & 0xFF] ^ g_table[1][(hi >> 16) & 0xFF] ^ g_table[0][hi >> 24];
  }
  for (; n > 0; n--, p++) c = g_table[0][(c ^ *p) & 0xFF] ^ (c >> 8);
  return c;
}

#ifdef BTR_CRC_FOLD

/* The folding constants of the reflected polynomial: x^(512+32) and
 * x^(512-32) mod P (four blocks at a time), x^(128+32) and x^(128-32) mod P
 * (one block), x^64 mod P (64 to 32 bits), and the Barrett pair P and
 * floor(x^64 / P), all bit-reflected. */
alignas(16) const uint64_t kQuatre[2] = {0x0154442bd4ull, 0x01c6e41596ull};
alignas(16) const uint64_t kUn[2] = {0x01751997d0ull, 0x00ccaa009eull};
alignas(16) const uint64_t kCinq[2] = {0x0163cd6124ull, 0};
alignas(16) const uint64_t kBarrett[2] = {0x01db710641ull, 0x01f7011641ull};

/* The running value c over n bytes, n a multiple of 16 and at least 64. */
__attribute__((target("pclmul,sse4.1"))) uint32_t ByFolding(uint32_t c, const uint8_t *p, size_t n)
{
  __m128i a = _mm_loadu_si128((const __m128i *)(p + 0x00));
  __m128i b = _mm_loadu_si128((const __m128i *)(p + 0x10));
  __m128i d = _mm_loadu_si128((const __m128i *)(p + 0x20));
  __m128i e = _mm_loadu_si128((const __m128i *)(p + 0x30));
  a = _mm_xor_si128(a, _mm_cvtsi32_si128((int)c));
  __m128i k = _mm_load_si128((const __m128i *)kQuatre);
  p += 64;
  n -= 64;
  while (n >= 64) {
    __m128i a0 = _mm_clmulepi64_si128(a, k, 0x00), b0 = _mm_clmulepi64_si128(b, k, 0x00);
    __m128i d0 = _mm_clmulepi64_si128(d, k, 0x00), e0 = _mm_clmulepi64_si128(e, k, 0x00);
    a = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(a, k, 0x11), a0), _mm_loadu_si128((const __m128i *)(p + 0x00)));
    b = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(b, k, 0x11), b0), _mm_loadu_si128((const __m128i *)(p + 0x10)));
    d = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(d, k, 0x11), d0), _mm_loadu_si128((const __m128i *)(p + 0x20)));
    e = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(e, k, 0x11), e0), _mm_loadu_si128((const __m128i *)(p + 0x30)));
    p += 64;
    n -= 64;
  }
  /* the four blocks into one, then the remaining blocks one by one */
  k = _mm_load_si128((const __m128i *)kUn);
  const __m128i suite[3] = {b, d, e};
  for (const __m128i &s : suite)
    a = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(a, k, 0x11), _mm_clmulepi64_si128(a, k, 0x00)), s);
  for (; n >= 16; n -= 16, p += 16)
    a = _mm_xor_si128(_mm_xor_si128(_mm_clmulepi64_si128(a, k, 0x11), _mm_clmulepi64_si128(a, k, 0x00)),
                      _mm_loadu_si128((const __m128i *)p));
  /* 128 bits to 64, to 32, then the Barrett reduction */
  const __m128i bas32 = _mm_setr_epi32(-1, 0, -1, 0);
  a = _mm_xor_si128(_mm_srli_si128(a, 8), _mm_clmulepi64_si128(a, k, 0x10));
  k = _mm_loadl_epi64((const __m128i *)kCinq);
  a = _mm_xor_si128(_mm_clmulepi64_si128(_mm_and_si128(a, bas32), k, 0x00), _mm_srli_si128(a, 4));
  k = _mm_load_si128((const __m128i *)kBarrett);
  __m128i r = _mm_and_si128(_mm_clmulepi64_si128(_mm_and_si128(a, bas32), k, 0x10), bas32);
  r = _mm_clmulepi64_si128(r, k, 0x00);
  return (uint32_t)_mm_extract_epi32(_mm_xor_si128(a, r), 1);
}

int CanFold(void)
{
  unsigned eax, ebx, ecx, edx;
  if (!__get_cpuid(1, &eax, &ebx, &ecx, &edx)) return 0;
  return (ecx & bit_PCLMUL) && (ecx & bit_SSE4_1);
}

#endif

struct Crc {
  int folds = 0;
  Crc()
  {
    BuildTables();
#ifdef BTR_CRC_FOLD
    if (CanFold()) {
      /* a sample of every length class against the tables */
      uint8_t sample[300];
      for (size_t i = 0; i < sizeof sample; i++) sample[i] = (uint8_t)(i * 131 + 7);
      folds = 1;
      for (size_t n = 64; n <= sizeof sample && folds; n += 16)
        folds = ByFolding(0xFFFFFFFFu, sample, n) == ByTables(0xFFFFFFFFu, sample, n);
    }
#endif
  }
};

const Crc &State()
{
  static const Crc crc;
  return crc;
}

}  // namespace

uint32_t BtrCrc32(const void *data, size_t n)
{
  const Crc &g = State();
  const uint8_t *p = (const uint8_t *)data;
  uint32_t c = 0xFFFFFFFFu;
#ifdef BTR_CRC_FOLD
  if (g.folds && n >= 64) {
    size_t blocs = n & ~(size_t)15;
    c = ByFolding(c, p, blocs);
    p += blocs;
    n -= blocs;
  }
#else
  (void)g;
#endif
  return ByTables(c, p, n) ^ 0xFFFFFFFFu;
}

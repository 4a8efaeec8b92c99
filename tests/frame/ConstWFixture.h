/* Practice files for the tests: a CONST_W.DAT of 1 to 9 practices written
 * byte by byte as the format has it (marker, scrambled password, count,
 * scrambled names and practitioner passwords, in-use marks, links). */
#ifndef TESTS_FRAME_CONSTWFIXTURE_H
#define TESTS_FRAME_CONSTWFIXTURE_H

#include <stdint.h>
#include <string.h>

#include <string>
#include <vector>

#include "C/frame/ConstW.h"

struct FixturePractice {
  const char *name;
  const char *praticienPassword;  /* "" none */
  char marqueLien;                /* 'O': linked to the practice in lien */
  int8_t lien;
};

inline void FixtureScrambledText(uint8_t *at, const char *text, int width)
{
  for (int i = 0; i < width; i++) {
    char c = i < (int)strlen(text) ? text[i] : ' ';
    at[i] = (uint8_t)(c + kConstWShift);
  }
}

/* The bytes of a practice file: header then one record per practice. */
inline std::string ConstWFixtureBytes(const std::vector<FixturePractice> &practices, const char *cabinetPassword = "",
                                      int markerAt = 5, int16_t count = -1)
{
  std::string bytes((practices.size() + 1) * CONSTW_RECORD_SIZE, '\0');
  uint8_t *h = (uint8_t *)&bytes[0];
  memcpy(h, "CAB-TEST", 8);
  if (markerAt >= 0) h[markerAt] = CONSTW_HEADER_MARKER;
  FixtureScrambledText(h + 130, cabinetPassword, 10);
  int16_t n = count >= 0 ? count : (int16_t)practices.size();
  memcpy(h + 150, &n, 2);
  for (size_t i = 0; i < practices.size(); i++) {
    uint8_t *r = h + (i + 1) * CONSTW_RECORD_SIZE;
    for (int k = 0; k < CONSTW_RECORD_SIZE; k++) r[k] = (uint8_t)(k * 7 + i);  /* sheet bytes kept as they are */
    FixtureScrambledText(r, practices[i].name, 30);
    FixtureScrambledText(r + 228, practices[i].praticienPassword, 10);
    r[268] = (uint8_t)practices[i].marqueLien;
    r[458] = (uint8_t)practices[i].lien;
  }
  return bytes;
}

inline bool WriteFileBytes(const std::string &path, const std::string &bytes)
{
  FILE *f = fopen(path.c_str(), "wb");
  if (!f) return false;
  bool ok = fwrite(bytes.data(), 1, bytes.size(), f) == bytes.size();
  return fclose(f) == 0 && ok;
}

#endif

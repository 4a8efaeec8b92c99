/* The physical size of a sensor's picture by its pixel format: the
 * workstation's calibrations in profile section "CCD", else the sizes of
 * the sensors the program knows. */
#include "C/imaging/store/RadioLoad.h"

#include "C/frame/Profile.h"

#include <stdio.h>
#include <stdlib.h>

namespace {

// Answers or stores the physical size for a pixel format. GetSensorCalibration orders the two
// sides, makes the profile key from them and, with flag 0, tries the profile before
// KnownCalibration; a size found there is saved, so the next call reads it from the profile. A
// nonzero flag stores the caller's sizes instead.
struct KnownSensor { int a, b; int32_t width, height; };

/* a the smaller, b the larger pixel dimension; sizes in tenths of a millimetre. */
const KnownSensor kKnownSensors[] = {
    {512, 768, 200, 300},   {680, 920, 200, 300},   {456, 684, 200, 300},  {292, 416, 247, 350},
    {288, 456, 181, 242},   {416, 560, 474, 350},   {412, 672, 185, 302},  {400, 720, 147, 209},
    {528, 816, 214, 340},   {1020, 1632, 214, 340}, {632, 896, 240, 340},  {1260, 1792, 240, 340},
};

bool IsLargePanelSide(int side) { return side == 1537 || side == 1540 || side == 1541; }

void KnownCalibration(int a, int b, int32_t *w, int32_t *h)
{
  *w = *h = 0;
  // The longer side is taken as 1470 and the other scaled: 1537 by 1540 gives 1467 by 1470.
  if (IsLargePanelSide(a) || IsLargePanelSide(b)) {
    *w = b ? (int32_t)((int64_t)1470 * a / b) : 0;
    *h = 1470;
    return;
  }
  for (const KnownSensor &s : kKnownSensors)
    if (s.a == a && s.b == b) {
      *w = s.width;
      *h = s.height;
      return;
    }
}

}  // namespace

int GetSensorCalibration(int flag, int width, int height, int32_t *physicalWidth, int32_t *physicalHeight)
{
  int a = width < height ? width : height, b = width < height ? height : width;
  char key[32];
  snprintf(key, sizeof key, "%luX%lu", (unsigned long)(a < 0 ? 0 : a), (unsigned long)(b < 0 ? 0 : b));
  int32_t v1 = physicalWidth ? *physicalWidth : 0, v2 = physicalHeight ? *physicalHeight : 0;
  if (!flag) {
    char text[64];
    if (ReadProfileString("CCD", key, text, sizeof text)) {
      char *next = NULL;
      v1 = (int32_t)strtoul(text, &next, 10);
      v2 = (next && *next == ',') ? (int32_t)strtoul(next + 1, NULL, 10) : 0;
    }
    // A profile entry needs both numbers nonzero. An unknown format also counts as answered,
    // returning zeros without writing them.
    bool answered = v1 && v2;
    if (!answered) {
      KnownCalibration(a, b, &v1, &v2);
      answered = !v1 || !v2;
    }
    if (answered) {
      if (physicalWidth) *physicalWidth = v1;
      if (physicalHeight) *physicalHeight = v2;
      return 1;
    }
  }
  // The smaller size goes with the smaller pixel side: 416 by 560 turns 474, 350 into 350, 474.
  if (a < b && v1 > v2) {
    int32_t t = v1;
    v1 = v2;
    v2 = t;
  }
  char value[32];
  snprintf(value, sizeof value, "%lu,%lu", (unsigned long)v1, (unsigned long)v2);
  WriteProfileSetting("CCD", key, value);
  if (physicalWidth) *physicalWidth = v1;
  if (physicalHeight) *physicalHeight = v2;
  return 1;
}

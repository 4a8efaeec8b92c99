/* The sharpen settings in the profile. */
#include "C/imaging/viewer/RadioSharpen.h"

#include "C/frame/Profile.h"

#include <math.h>
#include <stdio.h>

// Checks all five sharpen values against their limits first and then stores them as whole
// thousandths, so a rejected set leaves the profile as it was.
int SaveSharpenSettings(const RadioSharpen *settings, const char *section)
{
  if (!settings || !section) return 0;
  struct Value { const char *key; double value, top; } values[] = {
      {"Sharpen_RY", settings->ry, 20}, {"Sharpen_GP", settings->gp, 7.5}, {"Sharpen_GN", settings->gn, 10},
      {"Sharpen_SP", settings->sp, 20}, {"Sharpen_SN", settings->sn, 20}};
  for (const Value &v : values)
    if (!(v.value >= 0 && v.value <= v.top)) return 0;   /* NaN is outside too */
  for (const Value &v : values) {
    char text[16];
    // The part below a thousandth is dropped; 7.5 becomes "7500".
    snprintf(text, sizeof text, "%ld", (long)floor(v.value * 1000));
    WriteProfileSetting(section, v.key, text);
  }
  return 1;
}

/* The tests' sensor driver (never delivered): found as the driver of model
 * 12 ("QINGX232.DLL") when a test copies it so. Its entries by number are
 * those the program binds; the test scripts it through the named entries:
 * the statuses #6 answers in turn (the last one repeated), the answer of
 * the acquisition #18, the picture #10 hands out (size, resolution, level,
 * or every pixel its own value), the byte #34 writes, the text #50 answers. Every call is counted by ordinal. */
#ifndef TESTS_IMAGING_STORE_FAKESENSOR_H
#define TESTS_IMAGING_STORE_FAKESENSOR_H

#include <windows.h>

struct FakeSensorScript {
  int statuses[16];
  int statusCount;
  int width, height, xPerMetre, yPerMetre, level;
  int flagsByte;          /* -1: #34 leaves the byte alone */
  int openAnswer;         /* #2 */
  int paramsAnswer;       /* #4 */
  char text[64];          /* #50: "" answers null */
  int acquireAnswer;      /* #18 */
  int numbered;           /* #10: pixel (x, y) of the stored rows is y × width + x (mod 256) */
};

typedef void (*FakeSensorResetFn)(const FakeSensorScript *script);
typedef int (*FakeSensorCallsFn)(int ordinal);         /* calls of an entry since the reset */
typedef unsigned (*FakeSensorLastParamsFn)(void);      /* the word #4 was given last */

#endif

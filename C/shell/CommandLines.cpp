/* The command lines and addresses the main window's commands hand to the
 * system: built here without any window, so that what runs is exactly the
 * program named. */
#include <windows.h>
#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "C/frame/FileSystem.h"
#include "C/frame/Log.h"
#include "C/shell/Commands.h"

int BuildQuotedCommandLine(const char *prefix, const char *path, char *out, int size)
{
  if (!out || size <= 0) return 0;
  out[0] = 0;
  if (!prefix) prefix = "";
  if (!path || !*path || strchr(path, '"')) return 0;
  int n = snprintf(out, size, "%s\"%s\"", prefix, path);
  if (n < 0 || n >= size) {
    out[0] = 0;
    return 0;
  }
  return 1;
}

int BuildImagingCommandLine(const char *program, int32_t patient, char flag, const char *name, char *out, int size)
{
  if (!out || size <= 0) return 0;
  int n = snprintf(out, size, "%s.pif %ld %c %s", program ? program : "", (long)patient, flag, name ? name : "");
  if (n < 0 || n >= size) {
    out[0] = 0;
    return 0;
  }
  return 1;
}

int ImagingProgramIndex(int command, int configured)
{
  if (command == IDM_IMAGERIE_EXTERNE) return 3;
  if (configured < 1 || configured > 3) configured = 1;
  return configured - 1;
}

const char *ImagingProgramName(int index)
{
  static const char *const names[] = {"radios", "radios_c", "fenduro", "image"};
  return index >= 0 && index < 4 ? names[index] : names[0];
}


/* A start-up error over the main window, and the six-digit numbers of the
 * side jobs' accounts. */
#include "C/shell/MainServices.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "maker/qx_msgex/qx_msgex.h"

void ShowStartupErrorId(UINT stringId, int value)
{
  ShowWaitWindow(NULL, 0, NULL);
  if (!stringId) return;
  char format[129] = "", text[256];
  LoadResString(stringId, format, sizeof format);
  snprintf(text, sizeof text, format, value);
  QxMsg_Box(GetAppHandles()->hMainWnd, text, ProductCaption, MB_OK | MB_ICONSTOP, 0);
}

int FormatNombre6(char *out, long value)
{
  if (!out || value < 0 || value >= 1000000) return 0;
  char digits[8];
  snprintf(digits, sizeof digits, "%06ld", value);
  memcpy(out, digits, 6);
  return 1;
}

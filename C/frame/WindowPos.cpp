/* Window placements and saved rectangles, in the workstation's profile. */
#include "C/frame/WindowPos.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"

static const char kPositionKey[] = "Position";

/* Placement texts are short: 40 characters hold five 32-bit numbers. */
enum { PLACEMENT_TEXT = 40, POSITION_BUFFER = 256 };

int ParsePlacementText(const char *text, int *state, RECT *rect)
{
  LONG *fields[4] = {&rect->left, &rect->top, &rect->right, &rect->bottom};
  *state = 1;
  int count = 0;
  const char *p = text ? text : "";
  while (count < 5) {
    char *end;
    long v = strtol(p, &end, 10);
    if (end == p) break;  /* no number in this field: the rest stays as it was */
    if (count == 0) *state = (int)v;
    else *fields[count - 1] = v;
    count++;
    const char *comma = strchr(end, ',');
    if (!comma) break;
    p = comma + 1;
  }
  return count;
}

void FormatPlacementText(int state, const RECT *rect, char *out, int size)
{
  snprintf(out, (size_t)size, "%d, %ld, %ld, %ld, %ld", state, (long)rect->left, (long)rect->top,
           (long)rect->right, (long)rect->bottom);
}

static int ReadWorkstation(const char *section, const char *key, const char *def, char *buf, int size)
{
  return Zeruda_ReadProfile(section, key, def, buf, size, ZERUDA_PROFILE_WORKSTATION);
}

int SaveWindowPosition(HWND window, const char *section, int state)
{
  RECT rc;
  if (!GetWindowRect(window, &rc)) return 0;
  if (IsZoomed(window)) rc = {-1, -1, rc.left, rc.top};
  char text[PLACEMENT_TEXT];
  FormatPlacementText(state, &rc, text, sizeof text);
  return Zeruda_WriteProfile(section, kPositionKey, text, ZERUDA_PROFILE_WORKSTATION);
}

/* The reading shared by both restores. `anySize`: the saved size applies to
 * every window; `mode`: the window mover's last argument; `sameAnswer`: the
 * answer when the saved text is the present place. */
static int RestorePlacement(HWND window, const char *section, int bufferSize, bool anySize, int mode, int sameAnswer)
{
  RECT present;
  if (!GetWindowRect(window, &present)) return 0;
  char def[PLACEMENT_TEXT];
  FormatPlacementText(1, &present, def, sizeof def);
  char text[POSITION_BUFFER];
  if (!ReadWorkstation(section, kPositionKey, def, text, bufferSize)) return 0;

  int state = sameAnswer;
  RECT saved = present;
  if (strcmp(text, def) != 0) {
    ParsePlacementText(text, &state, &saved);
    /* -1, -1 is the mark of a maximised window, whose last two numbers are a
     * corner, not a size: nothing to move (the caller maximises it). */
    if (saved.left == -1 && saved.top == -1) return state;
  }

  bool sizable = (GetWindowLongA(window, GWL_STYLE) & WS_THICKFRAME) != 0;
  int width = present.right - present.left, height = present.bottom - present.top;
  if (anySize || sizable) {
    width = saved.right - saved.left;
    height = saved.bottom - saved.top;
  }
  if (width > 0 && height > 0) Vizova_MoveWindow(window, saved.left, saved.top, width, height, 32, mode);
  return state;
}

int RestoreWindowPosition(HWND window, const char *section)
{
  return RestorePlacement(window, section, POSITION_BUFFER, false, 0, 1);
}

int RestoreWindowRect(HWND window, const char *section)
{
  return RestorePlacement(window, section, PLACEMENT_TEXT, true, 1, 0);
}

int WriteProfileRect(const char *section, const char *key, const RECT *rect)
{
  if (!rect) return 0;
  char text[PLACEMENT_TEXT];
  FormatPlacementText(0, rect, text, sizeof text);
  return Zeruda_WriteProfile(section, key, text, ZERUDA_PROFILE_WORKSTATION);
}

int ReadProfileRect(const char *section, const char *key, RECT *rect)
{
  if (!rect) return 0;
  char def[PLACEMENT_TEXT];
  FormatPlacementText(0, rect, def, sizeof def);
  char text[PLACEMENT_TEXT];
  if (!ReadWorkstation(section, key, def, text, sizeof text)) return 0;
  if (strcmp(text, def) == 0) return 1;
  int state;
  ParsePlacementText(text, &state, rect);
  return 1;
}

int SaveComboDropRect(HWND dialog, int item, const char *section, const char *key)
{
  RECT rc = {0, 0, 0, 0};
  SendDlgItemMessageA(dialog, item, CB_GETDROPPEDCONTROLRECT, 0, (LPARAM)&rc);
  if (IsRectEmpty(&rc)) return 0;
  int screenHeight = GetSystemMetrics(SM_CYSCREEN);
  if (rc.bottom > screenHeight) rc.bottom = screenHeight;
  return WriteProfileRect(section, key, &rc);
}

int RestoreComboDropHeight(HWND dialog, int item, const char *section, const char *key)
{
  RECT rc = {0, 0, 0, 0};
  if (!ReadProfileRect(section, key, &rc) || IsRectEmpty(&rc)) return 0;
  return Qctrl_SetComboDropHeight(GetDlgItem(dialog, item), -1, rc.bottom - rc.top);
}

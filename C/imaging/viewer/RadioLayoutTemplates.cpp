/* Reading and applying the control layout templates. */
#include "C/imaging/viewer/RadioLayout.h"

#include "C/frame/AppHandles.h"
#include "maker/ZERUDA32/ZERUDA32.h"

#include <ctype.h>
#include <stdint.h>
#include <string.h>

namespace {

// Reads a window layout from an RCDATA resource and puts it into effect on the window.
// FindTemplate gives both public functions the raw records, and ToPixels turns each record they
// use from dialog units into pixels. GetLayoutTemplateSize uses the first record,
// ApplyLayoutTemplate the ones after it. Ordinary controls are moved in place, while scroll bars
// are destroyed and created again.
struct LayoutRecord { uint16_t id, x, y, width, height; };
static_assert(sizeof(LayoutRecord) == 10, "layout record");

/* The template's records and their count (the window record included);
 * null when the resource is missing or holds less than one record. */
const LayoutRecord *FindTemplate(int templateId, int *count)
{
  // The count is rounded down, so trailing bytes too few for a whole record are ignored.
  HINSTANCE module = ResInstance();
  HRSRC found = FindResourceA(module, MAKEINTRESOURCEA(templateId), (LPCSTR)RT_RCDATA);
  HGLOBAL loaded = found ? LoadResource(module, found) : NULL;
  const LayoutRecord *records = loaded ? (const LayoutRecord *)LockResource(loaded) : NULL;
  DWORD size = found ? SizeofResource(module, found) : 0;
  if (!records || size < sizeof(LayoutRecord)) return NULL;
  *count = (int)(size / sizeof(LayoutRecord));
  return records;
}

RECT ToPixels(HWND window, const LayoutRecord &r)
{
  /* each of the four numbers on its own, as a rectangle of that size */
  RECT a = {r.x, r.y, r.width, r.height};
  MapDialogRect(window, &a);
  return a;   /* left, top, width, height in pixels */
}

// The class name is upper-cased first, so "ScrollBar" in any case matches the prefix.
bool IsScrollBar(HWND control)
{
  char name[16] = "";
  GetClassNameA(control, name, sizeof name);
  for (char *p = name; *p; ++p) *p = (char)toupper((unsigned char)*p);
  return strncmp(name, "SCR", 3) == 0;
}

void RemakeScrollBar(HWND window, HWND control, int id, const RECT &place)
{
  // Everything the new control needs is read before the old one is destroyed; the style is read
  // before SW_HIDE, so a visible bar comes back visible.
  LONG style = GetWindowLongA(control, GWL_STYLE);
  LONG exStyle = GetWindowLongA(control, GWL_EXSTYLE);
  char text[128] = "", cls[64] = "";
  GetWindowTextA(control, text, sizeof text);
  GetClassNameA(control, cls, sizeof cls);
  SCROLLINFO si = {sizeof si, SIF_RANGE | SIF_POS | SIF_PAGE, 0, 0, 0, 0, 0};
  GetScrollInfo(control, SB_CTL, &si);
  HINSTANCE inst = (HINSTANCE)GetWindowLongPtrA(control, GWLP_HINSTANCE);
  RECT old;
  GetWindowRect(control, &old);
  MapWindowPoints(NULL, window, (POINT *)&old, 2);
  InflateRect(&old, 1, 1);
  ShowWindow(control, SW_HIDE);
  InvalidateRect(window, &old, TRUE);
  DestroyWindow(control);
  // A place 200 wide and 15 high clears SBS_VERT; an equal width and height gives a vertical bar.
  if (place.bottom < place.right)
    style &= ~SBS_VERT;
  else
    style |= SBS_VERT;
  HWND made = CreateWindowExA(exStyle, cls, text, (DWORD)style, place.left, place.top, place.right, place.bottom, window,
                              (HMENU)(INT_PTR)id, inst, NULL);
  if (made) SetScrollInfo(made, SB_CTL, &si, FALSE);
}

}  // namespace

int GetLayoutTemplateSize(HWND window, int templateId, int *width, int *height)
{
  int count = 0;
  const LayoutRecord *records = FindTemplate(templateId, &count);
  if (!records) return 0;
  RECT size = ToPixels(window, records[0]);
  if (width) *width = size.right + 2 * GetSystemMetrics(SM_CXFRAME);
  if (height) *height = size.bottom + 2 * GetSystemMetrics(SM_CYFRAME);
  return 1;
}

int ApplyLayoutTemplate(HWND window, int templateId)
{
  int count = 0;
  const LayoutRecord *records = FindTemplate(templateId, &count);
  if (!records) return 0;
  // Starts at 1 because record 0 is the window's own size; controls the window lacks are skipped.
  for (int i = 1; i < count && records[i].id; ++i) {
    HWND control = GetDlgItem(window, records[i].id);
    if (!control) continue;
    RECT place = ToPixels(window, records[i]);
    if (IsScrollBar(control)) {
      RemakeScrollBar(window, control, records[i].id, place);
    } else {
      SetWindowPos(control, NULL, place.left, place.top, place.right, place.bottom,
                   SWP_NOZORDER | SWP_NOACTIVATE | SWP_FRAMECHANGED);
      Zeruda_RedrawWindow(control);
    }
  }
  return 1;
}

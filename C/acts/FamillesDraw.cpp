/* Owner drawing of family items, and the family icons: one process-wide,
 * counted table of the icons that the resource library's list names and the
 * bitmap library holds. */
#include "C/acts/Familles.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "C/frame/AppHandles.h"
#include "C/frame/FrameState.h"
#include "C/frame/ResIdList.h"
#include "C/frame/Scoped.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"

/* Slot k holds the icon of the list's word k, the count word being word 0;
 * slot 0 therefore never serves (icon number 0 is "no icon"). */
static std::vector<HICON> g_icones;
static int g_refsIcones = 0;

int LoadActeIcons(void)
{
  if (g_refsIcones > 0) {
    g_refsIcones++;
    return 1;
  }
  const std::vector<uint16_t> ids = LoadResIdList(IDR_ICONES_FAMILLES);
  if (ids.empty()) return 0;
  const size_t n = ids.size();
  HINSTANCE bmp = GetAppHandles()->hBmpInst;
  g_icones.assign(n + 1, NULL);
  for (size_t k = 0; k < n; k++) {
    const uint16_t id = k == 0 ? (uint16_t)n : ids[k - 1];
    if (bmp) g_icones[k] = (HICON)LoadImageA(bmp, MAKEINTRESOURCEA(id), IMAGE_ICON, 0, 0, LR_DEFAULTSIZE);
  }
  g_refsIcones = 1;
  return 1;
}

int FreeActeIcons(void)
{
  if (g_refsIcones <= 0) return 0;
  if (--g_refsIcones == 0) {
    for (HICON icone : g_icones)
      if (icone) DestroyIcon(icone);
    g_icones.clear();
  }
  return 1;
}

static int NbSlots(void) { return g_icones.empty() ? 0 : (int)g_icones.size() - 1; }

HICON GetActeIcon(int n)
{
  if (n <= 0 || n >= NbSlots()) return NULL;
  return g_icones[(size_t)n];
}

int NbActeIcons(void) { return NbSlots(); }
int NbRefsActeIcons(void) { return g_refsIcones; }

int HauteurTexteDialogue(void) { return HIWORD(Zeruda_CharSize(GetAppHandles()->hFonts[2])); }

int GetFamilleItemHeight(HWND window, int grandesIcones)
{
  (void)window;
  if (grandesIcones) return GetSystemMetrics(SM_CYICON) + 6;
  return HauteurTexteDialogue() + 2;
}

static void Cadre(HDC dc, const RECT *r, COLORREF hautGauche, COLORREF basDroite)
{
  ScopedGdiObject p1(CreatePen(PS_SOLID, 1, hautGauche)), p2(CreatePen(PS_SOLID, 1, basDroite));
  ScopedSelect sel(dc, p1.Get());
  MoveToEx(dc, r->left, r->bottom - 1, NULL);
  LineTo(dc, r->left, r->top);
  LineTo(dc, r->right - 1, r->top);
  SelectObject(dc, p2.Get());
  LineTo(dc, r->right - 1, r->bottom - 1);
  LineTo(dc, r->left, r->bottom - 1);
  SelectObject(dc, p1.Get());
}

void DrawActeListItem(const DRAWITEMSTRUCT *dis, int grandesIcones)
{
  if (!dis || !dis->hDC) return;
  HDC dc = dis->hDC;
  RECT r = dis->rcItem;
  if (dis->itemID == (UINT)-1) {
    DrawFocusRect(dc, &r);
    return;
  }
  const int combo = dis->CtlType == ODT_COMBOBOX;
  char text[FAMILLE_ITEM_LEN * 2] = "";
  FamilleItem item;
  if (!GetFamilleBoxText(dis->hwndItem, (int)dis->itemID, combo, text, sizeof text) ||
      !ParseFamilleItem(text, &item)) {
    memset(&item, 0, sizeof item);
    snprintf(item.nom, sizeof item.nom, "%.20s", text);
  }
  const int selected = (dis->itemState & ODS_SELECTED) != 0;
  const int cabinet = CabinetCourant();
  COLORREF back, fore;
  HBRUSH boxBrush = NULL;
  if (selected) {
    back = GetSysColor(COLOR_HIGHLIGHT);
    fore = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else if (grandesIcones && cabinet >= 0 && cabinet <= CONSTW_MAX_CABINETS) {
    back = GetFrameState()->main.practiceColours[cabinet][0];
    fore = Qctrl_ControlTextColour(dis->hwndItem);
  } else {
    boxBrush = Qctrl_ListBrush(dis->hwndItem);
    back = GetSysColor(COLOR_WINDOW);
    fore = Qctrl_ControlTextColour(dis->hwndItem);
  }
  const int saved = SaveDC(dc);
  if (boxBrush) {
    FillRect(dc, &r, boxBrush);
  } else {
    ScopedGdiObject brush(CreateSolidBrush(back));
    FillRect(dc, &r, (HBRUSH)brush.Get());
  }
  HFONT font = GetAppHandles()->hFonts[2];
  if (font) SelectObject(dc, font);
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  if (grandesIcones) {
    /* the icon at the right edge, in 32 pixels or, in an item lower than
     * that (a combo's selection field is one line high), at the item's
     * height; the name in the room left of it: word-wrapped in an item of
     * two lines or more, else on one line across the item's middle, so that
     * a long name is not cut after its first word */
    const int hauteur = r.bottom - r.top;
    const int cy = GetSystemMetrics(SM_CYICON) < hauteur - 2 ? GetSystemMetrics(SM_CYICON) : (hauteur > 3 ? hauteur - 2 : 1);
    const int cx = cy < 32 ? cy : 32;
    RECT t = r;
    t.left += 4;
    t.right -= cx + 4;
    TEXTMETRICA tm = {};
    GetTextMetricsA(dc, &tm);
    if (hauteur - 3 >= 2 * tm.tmHeight) {
      t.top += 3;
      DrawTextA(dc, item.nom, (int)strlen(item.nom), &t, DT_WORDBREAK | DT_NOPREFIX);
    } else {
      DrawTextA(dc, item.nom, (int)strlen(item.nom), &t, DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
    }
    HICON icone = GetActeIcon(item.icone);
    if (icone) DrawIconEx(dc, r.right - 2 - cx, r.top + (hauteur - cy) / 2, icone, cx, cy, 0, NULL, DI_NORMAL);
    int flag = 0;
    COLORREF first = GetSysColor(COLOR_BTNHIGHLIGHT), second = GetSysColor(COLOR_BTNSHADOW);
    Qctrl_PracticeColours(cabinet, &flag, &first, &second);
    Cadre(dc, &r, first, second);
  } else {
    TextOutA(dc, r.left + 4, r.top + 3, item.nom, (int)strlen(item.nom));
    if ((dis->itemState & ODS_FOCUS) && !selected) {
      RECT f = r;
      InflateRect(&f, -2, -2);
      DrawFocusRect(dc, &f);
    }
  }
  RestoreDC(dc, saved);
}

void DrawFamilleItem(const DRAWITEMSTRUCT *dis) { DrawActeListItem(dis, 0); }

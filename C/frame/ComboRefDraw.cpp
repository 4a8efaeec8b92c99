/* Owner drawing of a reference combo item, and the [DBG] switch that shows
 * the raw items. */
#include "C/frame/ComboRef.h"

#include <string>

#include "C/frame/DrawTables.h"
#include "C/frame/Scoped.h"
#include "maker/QCTRL32/QCTRL32.h"

/* -1 until the first owner-draw reads it; kept for the life of the process. */
static int g_dbgSwitch = -1;

// The next item drawn reads the profile again; items already on screen keep their look until they
// are repainted.
void ResetComboRefDbgSwitch(void) { g_dbgSwitch = -1; }

static int DbgSwitch(void)
{
  // A missing entry gives 0, which is kept like a set value, so the profile is not read for each
  // item.
  if (g_dbgSwitch < 0) g_dbgSwitch = (int)GetProfileIntA("DBG", "DBG", 0);
  return g_dbgSwitch;
}

static char Upper(char c)
{
  // CharUpperBuffA follows the Windows locale, so 'é' and 'É' compare equal here.
  char s[2] = {c, 0};
  CharUpperBuffA(s, 1);
  return s[0];
}

/* The data begins with "Non renseigné", case ignored; read no further than
 * the first byte that differs. */
static int BeginsWithNonRenseigne(const char *data)
{
  // The end of data is tested first, so a shorter text stops at its own NUL. An ordinary item
  // starts with a length byte, such as 2, and already differs from 'N'.
  for (const char *k = ComboRefNonRenseigne; *k; k++, data++)
    if (!*data || Upper(*data) != Upper(*k)) return 0;
  return 1;
}

/* The raw item: its three first fields, length bytes included. */
static std::string RawText(const char *item)
{
  ComboRefField third;
  // ItemText has filtered out null and -1, so this fails only for the ComboRefNonRenseigne
  // pointer, which is plain NUL-ended text.
  if (!ComboRefGetField(item, 3, &third)) return std::string(item);
  // For 2 "AB" 3 "XYZ" 1 "F", the third text is at offset 8 with length 1, so 9 bytes are kept.
  return std::string(item, (size_t)(third.text + third.length - item));
}

static std::string ItemText(const DRAWITEMSTRUCT *dis, int codeAndLabel)
{
  const char *data = (const char *)dis->itemData;
  // An itemID of -1 means an empty combo; its background and focus frame are still drawn, with no
  // text.
  if (dis->itemID == (UINT)-1 || !data || data == (const char *)(INT_PTR)-1) return std::string();
  if (DbgSwitch()) return RawText(data);
  // This must precede the field reads: in a copy of this text, 'N' (78) would be taken for a
  // length.
  if (dis->CtlID == IDC_DROITS_CODES && BeginsWithNonRenseigne(data)) return ComboRefNonRenseigne;
  ComboRefField code, label;
  // The answers can be ignored, because ComboRefGetField sets an empty text and length 0 before it
  // can fail.
  ComboRefGetField(data, 1, &code);
  ComboRefGetField(data, 2, &label);
  std::string text;
  // Code "01" with label "Paris" gives "01 - Paris".
  if (codeAndLabel) text.assign(code.text, (size_t)code.length).append(" - ");
  return text.append(label.text, (size_t)label.length);
}

static int ComboHasFocus(HWND combo)
{
  HWND focus = GetFocus();
  // In a combo with an edit box, the focus is on that child and not on the combo itself.
  return focus && (focus == combo || IsChild(combo, focus));
}

void DrawComboRefItem(const DRAWITEMSTRUCT *dis, int codeAndLabel, int twoLines)
{
  if (!dis || !dis->hDC) return;
  HDC dc = dis->hDC;
  HWND combo = dis->hwndItem;
  COLORREF back, fore;
  if (dis->itemState & ODS_SELECTED) {
    back = GetSysColor(COLOR_HIGHLIGHT);
    fore = GetSysColor(COLOR_HIGHLIGHTTEXT);
  } else {
    back = GetSysColor(COLOR_WINDOW);
    fore = Qctrl_ControlTextColour(combo);
    if ((dis->itemState & ODS_FOCUS) && ComboHasFocus(combo)) back = RGB(255, 255, 192);
  }
  const std::string text = ItemText(dis, codeAndLabel);

  const int saved = SaveDC(dc);
  HFONT font = combo ? (HFONT)SendMessageA(combo, WM_GETFONT, 0, 0) : NULL;
  SelectObject(dc, font ? (HGDIOBJ)font : GetStockObject(SYSTEM_FONT));
  RECT r = dis->rcItem;
  // The mode must be read before SetBkMode below changes it; a DC that arrives transparent keeps
  // its existing background.
  if (GetBkMode(dc) != TRANSPARENT) {
    ScopedGdiObject brush(CreateSolidBrush(back));
    FillRect(dc, &r, (HBRUSH)brush.Get());
  }
  SetBkMode(dc, TRANSPARENT);
  SetTextColor(dc, fore);
  InflateRect(&r, -2, -4);
  if (twoLines) {
    DrawTextA(dc, text.c_str(), (int)text.size(), &r, DT_WORDBREAK);
    // The bottom was raised by 4, so adding 3 puts the separator one pixel above the item's lower
    // edge.
    Qctrl_DrawSeparator(dc, r.left, r.bottom + 3, r.right - r.left, ProgramColour(0));
  } else {
    DrawTextA(dc, text.c_str(), (int)text.size(), &r, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_NOCLIP);
  }
  if (dis->itemState & ODS_FOCUS) DrawFocusRect(dc, &dis->rcItem);
  // Gives the DC back with its own font, colours and background mode.
  RestoreDC(dc, saved);
}

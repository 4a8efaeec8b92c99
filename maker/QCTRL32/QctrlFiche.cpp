/* The controls library's services to the patient form: text colours kept per
 * control, the registration-number and telephone forms, the keyboard
 * pre-translation registration, tab pages and button captions. */
#include "maker/QCTRL32/QCTRL32.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

namespace {

const char kTextColourProp[] = "QctrlTextColour";
HWND g_preTranslateForm = NULL;

/* Digits (and a leading '+') of a number, blanks and dots left out; 0 when
 * anything else is in it. */
int Compact(const char *src, char *out, int size)
{
  int n = 0;
  for (const char *p = src; p && *p; p++) {
    if (*p == ' ' || *p == '.') continue;
    if (!(isdigit((unsigned char)*p) || (*p == '+' && n == 0))) return 0;
    if (n < size - 1) out[n++] = *p;
  }
  out[n] = 0;
  return 1;
}

}  // namespace

int Qctrl_SetItemTextColour(HWND dialog, int item, COLORREF colour)
{
  HWND ctl = GetDlgItem(dialog, item);
  if (!ctl) return 0;
  SetPropA(ctl, kTextColourProp, (HANDLE)(ULONG_PTR)((ULONG_PTR)colour + 1));
  InvalidateRect(ctl, NULL, TRUE);
  return 1;
}

COLORREF Qctrl_TextColourOf(HWND control)
{
  ULONG_PTR v = control ? (ULONG_PTR)GetPropA(control, kTextColourProp) : 0;
  return v ? (COLORREF)(v - 1) : CLR_INVALID;
}

int Qctrl_SetNumSSText(HWND dialog, int item, const char *numero)
{
  HWND ctl = GetDlgItem(dialog, item);
  if (!ctl) return 0;
  char compact[32];
  Qctrl_NumSSCompact(numero ? numero : "", 20, compact, sizeof compact);
  if (strlen(compact) == 15) {
    char spaced[24];
    snprintf(spaced, sizeof spaced, "%.1s %.2s %.2s %.2s %.3s %.3s %.2s", compact, compact + 1, compact + 3,
             compact + 5, compact + 7, compact + 10, compact + 13);
    SetWindowTextA(ctl, spaced);
  } else {
    SetWindowTextA(ctl, numero ? numero : "");
  }
  return 1;
}

int Qctrl_TelephoneValide(const char *stored)
{
  char c[64];
  return stored && Compact(stored, c, sizeof c) && c[0];
}

int Qctrl_ConvertTelephone(const char *, const char *stored, char *out, int size)
{
  if (!out || size <= 0) return 0;
  out[0] = 0;
  return stored && Compact(stored, out, size) && out[0];
}

int Qctrl_FormatTelephone(const char *text, char *out, int size)
{
  if (!out || size <= 0) return 0;
  out[0] = 0;
  char c[64];
  if (!text || !Compact(text, c, sizeof c)) {
    snprintf(out, size, "%s", text ? text : "");
    return 0;
  }
  /* Pairs of digits from the end of a leading '+' group kept whole. */
  int n = 0, len = (int)strlen(c), start = c[0] == '+' ? 1 : 0;
  for (int i = 0; i < len && n < size - 1; i++) {
    if (i > start && (i - start) % 2 == 0 && n < size - 1) out[n++] = ' ';
    if (n < size - 1) out[n++] = c[i];
  }
  out[n] = 0;
  return 1;
}

int Qctrl_TelephoneStocke(const char *shown, char *out, int width)
{
  if (!out || width < 0) return 0;
  int n = 0;
  for (const char *p = shown; p && *p && n < width; p++)
    if (*p != ' ' && *p != '.') out[n++] = *p;
  out[n] = 0;
  return n;
}

int Qctrl_RegisterPreTranslate(HWND form, int)
{
  g_preTranslateForm = form;
  return 1;
}

HWND Qctrl_PreTranslateForm(void) { return g_preTranslateForm; }

HWND Qctrl_CreatePage(HINSTANCE res, HWND parent, int templ, DLGPROC proc, int prop)
{
  if (!parent) return NULL;
  HWND page = CreateDialogParamA(res, MAKEINTRESOURCEA(templ), parent, proc, 0);
  if (!page) return NULL;
  SetPropA(parent, MAKEINTATOM(prop), page);
  /* Under the page's button, aligned on the leftmost page button. */
  HWND button = GetDlgItem(parent, prop);
  if (button) {
    RECT r;
    GetWindowRect(button, &r);
    MapWindowPoints(NULL, parent, (POINT *)&r, 2);
    int left = r.left;
    for (HWND c = GetWindow(parent, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
      LONG style = GetWindowLongA(c, GWL_STYLE);
      if ((style & BS_PUSHLIKE) && (style & 0x0F) == BS_AUTORADIOBUTTON && c != page) {
        RECT cr;
        GetWindowRect(c, &cr);
        MapWindowPoints(NULL, parent, (POINT *)&cr, 2);
        if (cr.top == r.top && cr.left < left) left = cr.left;
      }
    }
    SetWindowPos(page, NULL, left, r.bottom + 2, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  return page;
}

int Qctrl_RegisterPage(HWND) { return 1; }

INT_PTR Qctrl_DialogBox(HINSTANCE res, UINT templ, HWND owner, DLGPROC proc, LPARAM param)
{
  return DialogBoxParamA(res, MAKEINTRESOURCEA(templ), owner, proc, param);
}

int Qctrl_EndDialog(HWND dialog, INT_PTR result) { return EndDialog(dialog, result) ? 1 : 0; }

int Qctrl_SetButtonCaption(HWND dialog, int item, const char *caption)
{
  HWND ctl = GetDlgItem(dialog, item);
  if (!ctl) return 0;
  const char *p = caption ? caption : "";
  if (strncmp(p, "BB:", 3) == 0) p += 3;
  while (*p == ' ') p++;
  const char *end = strpbrk(p, "^@");
  char label[128];
  int n = end ? (int)(end - p) : (int)strlen(p);
  while (n > 0 && p[n - 1] == ' ') n--;
  snprintf(label, sizeof label, "%.*s", n, p);
  SetWindowTextA(ctl, label);
  return 1;
}

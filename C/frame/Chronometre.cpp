/* The stopwatch dialog. */
#include "C/frame/Chronometre.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/FrameIds.h"

namespace {

/* The state of the one stopwatch (the dialog is modal). */
struct ChronometreState {
  int32_t *resultat;     /* the caller's seconds, may be null */
  int32_t ecoule;        /* elapsed seconds */
  int64_t dernierCompte; /* seconds since 1970 of the last count */
  // While nonzero, OnTimer adds nothing, though the timer itself keeps running.
  int pause;
  // Created in OnInit, released in OnDestroy; drawing copes with null.
  HFONT police;
};
ChronometreState g_chrono;

const UINT_PTR TIMER_CHRONO = 1;

/* Now in seconds since 1970, from the program's clock. */
int64_t Maintenant(void) { return (int64_t)ClockSecondes(); }

// No background erase is asked for, since OnDrawItem fills the whole rectangle itself.
void Redessine(HWND dlg) { InvalidateRect(GetDlgItem(dlg, IDC_CHRONO_AFFICHAGE), NULL, FALSE); }

/* The windows the stopwatch keeps disabled while it is open. */
void ActiveFenetresAppel(BOOL on)
{
  AppHandlesT *h = GetAppHandles();
  if (h->hMainWnd) EnableWindow(h->hMainWnd, on);
  if (h->hPanes[APP_PANE_MODIF_SOIN]) EnableWindow(h->hPanes[APP_PANE_MODIF_SOIN], on);
}

void OnInit(HWND dlg, LPARAM lp)
{
  g_chrono.resultat = (int32_t *)lp;
  g_chrono.pause = 0;
  g_chrono.ecoule = 0;
  g_chrono.dernierCompte = Maintenant();
  RECT r;
  GetClientRect(GetDlgItem(dlg, IDC_CHRONO_AFFICHAGE), &r);
  // A negative height sets the character height rather than the cell height; a display 60 pixels
  // high gives -40.
  g_chrono.police = CreateFontA(-(r.bottom * 2 / 3), 0, 0, 0, FW_NORMAL, 0, 0, 0, ANSI_CHARSET, OUT_DEFAULT_PRECIS,
                                CLIP_DEFAULT_PRECIS, PROOF_QUALITY, VARIABLE_PITCH | FF_SWISS, "Helv");
  /* the program's fonts on the buttons and the entry */
  const AppHandlesT *app = GetAppHandles();
  if (app->hFonts[2]) Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
  SendDlgItemMessageA(dlg, IDC_CHRONO_SAISIE, EM_LIMITTEXT, 5, 0);
  SetTimer(dlg, TIMER_CHRONO, 1000, NULL);
  // The enabled state of this entry is also the setting-mode flag that EnReglage reads, so it must
  // start disabled.
  EnableWindow(GetDlgItem(dlg, IDC_CHRONO_SAISIE), FALSE);
  ActiveFenetresAppel(FALSE);
}

void OnTimer(HWND dlg)
{
  if (g_chrono.pause) return;
  const int64_t now = Maintenant();
  // Adds the real time elapsed rather than one second per message, because timer messages can
  // arrive late or be merged: a last count at 100 and a clock at 103 add 3. A clock set back adds
  // nothing, and counting goes on from the new time.
  if (now > g_chrono.dernierCompte) g_chrono.ecoule += (int32_t)(now - g_chrono.dernierCompte);
  g_chrono.dernierCompte = now;
  Redessine(dlg);
}

void OnDrawItem(HWND dlg, const DRAWITEMSTRUCT *di)
{
  HDC dc = di->hDC;
  RECT r = di->rcItem;
  /* the four nested frames are drawn in the dialog, around the display */
  HWND affichage = GetDlgItem(dlg, IDC_CHRONO_AFFICHAGE);
  RECT cadre;
  GetChildRect(affichage, dlg, &cadre);
  HDC dcDlg = GetDC(dlg);
  for (int i = 1; i <= 4; i++) {
    RECT f = {cadre.left - i, cadre.top - i, cadre.right + i - 1, cadre.bottom + i - 1};
    DrawFrame3DPens(dcDlg, &f, 8, 15);
  }
  ReleaseDC(dlg, dcDlg);
  FillRect(dc, &r, ProgramBrush(0));
  char texte[16];
  ChronometreTexte(g_chrono.ecoule, texte);
  HGDIOBJ ancienne = g_chrono.police ? SelectObject(dc, g_chrono.police) : NULL;
  SetTextColor(dc, ProgramColour(10));
  SetBkColor(dc, ProgramColour(0));
  DrawTextA(dc, texte, -1, &r, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  // The font must be out of the DC before OnDestroy deletes it.
  if (ancienne) SelectObject(dc, ancienne);
  char cinq[6];
  memcpy(cinq, texte, 5);
  cinq[5] = 0;
  // The entry follows the display without its seconds: 3909 seconds draw as " 1:05:09" and put "
  // 1:05" here.
  SetDlgItemTextA(dlg, IDC_CHRONO_SAISIE, cinq);
}

int EnReglage(HWND dlg) { return IsWindowEnabled(GetDlgItem(dlg, IDC_CHRONO_SAISIE)); }

// Leaves setting mode. With ok false the count is untouched; either way the pause set by
// IDC_CHRONO_REGLER remains until IDC_CHRONO_MARCHE is pressed.
void FinReglage(HWND dlg, int ok)
{
  EnableWindow(GetDlgItem(dlg, IDC_CHRONO_MARCHE), TRUE);
  EnableWindow(GetDlgItem(dlg, IDC_CHRONO_SAISIE), FALSE);
  EnableWindow(GetDlgItem(dlg, IDC_CHRONO_REGLER), TRUE);
  if (ok) {
    char texte[8] = {0};
    GetDlgItemTextA(dlg, IDC_CHRONO_SAISIE, texte, sizeof texte);
    const int32_t s = ChronometreSecondesSaisies(texte);
    // A malformed entry gives -1 and keeps the old count. A valid one replaces it with whole
    // minutes.
    if (s >= 0) g_chrono.ecoule = s;
    g_chrono.dernierCompte = Maintenant();
    Redessine(dlg);
  }
  // Focus moves last, because the button was disabled during setting and must be enabled first.
  FocusDlgItem(dlg, IDC_CHRONO_MARCHE);
}

void OnCommand(HWND dlg, int id)
{
  switch (id) {
  case IDC_CHRONO_MARCHE:
    // With Enter held down, the click counts as OK instead of toggling the pause.
    if (GetKeyState(VK_RETURN) & 0x8000) {
      OnCommand(dlg, IDOK);
      return;
    }
    g_chrono.pause = !g_chrono.pause;
    // Counting restarts from now; otherwise the next tick would add the whole paused time.
    if (!g_chrono.pause) g_chrono.dernierCompte = Maintenant();
    return;
  case IDC_CHRONO_RAZ:
    // Only the count is cleared; a paused stopwatch stays paused.
    g_chrono.ecoule = 0;
    Redessine(dlg);
    FocusDlgItem(dlg, IDC_CHRONO_MARCHE);
    return;
  case IDC_CHRONO_REGLER:
    g_chrono.pause = 1;
    EnableWindow(GetDlgItem(dlg, IDC_CHRONO_SAISIE), TRUE);
    FocusDlgItem(dlg, IDC_CHRONO_SAISIE);
    EnableWindow(GetDlgItem(dlg, IDC_CHRONO_REGLER), FALSE);
    EnableWindow(GetDlgItem(dlg, IDC_CHRONO_MARCHE), FALSE);
    Redessine(dlg);
    return;
  case IDOK:
  case IDCANCEL:
    // During setting, OK and Cancel end only the setting. The dialog closes on the next one.
    if (EnReglage(dlg)) {
      FinReglage(dlg, id == IDOK);
      return;
    }
    if (id == IDOK && g_chrono.resultat) *g_chrono.resultat = g_chrono.ecoule;
    EndDialog(dlg, id == IDOK ? 1 : 0);
    return;
  }
}

void OnDestroy(HWND dlg)
{
  KillTimer(dlg, TIMER_CHRONO);
  if (g_chrono.police) DeleteObject(g_chrono.police);
  g_chrono.police = NULL;
  ActiveFenetresAppel(TRUE);
}

}  // namespace

int32_t ChronometreSecondesSaisies(const char *texte)
{
  // The length test comes before any indexing. Characters after the fifth are ignored.
  if (!texte || strlen(texte) < 5 || texte[2] != ':') return -1;
  for (int i : {0, 1, 3, 4})
    if (!isdigit((unsigned char)texte[i]) && texte[i] != ' ') return -1;
  // Blanks count as zero, matching the padded hours of ChronometreTexte: " 1:05" gives 1 * 3600 +
  // 5 * 60 = 3900.
  auto chiffre = [&](int i) { return texte[i] == ' ' ? 0 : texte[i] - '0'; };
  const int heures = chiffre(0) * 10 + chiffre(1), minutes = chiffre(3) * 10 + chiffre(4);
  return heures * 3600 + minutes * 60;
}

void ChronometreTexte(int32_t secondes, char out[16])
{
  if (secondes < 0) secondes = 0;
  // Hours wrap at 100 to keep two digits, so 360000 seconds show as " 0:00:00".
  snprintf(out, 16, "%2d:%2.2d:%2.2d", (int)(secondes / 3600 % 100), (int)(secondes / 60 % 60), (int)(secondes % 60));
}

INT_PTR CALLBACK Chronometre_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    OnInit(dlg, lp);
    return TRUE;
  case WM_TIMER:
    if (wp == TIMER_CHRONO) OnTimer(dlg);
    return TRUE;
  case WM_DRAWITEM:
    if (wp == IDC_CHRONO_AFFICHAGE) {
      OnDrawItem(dlg, (const DRAWITEMSTRUCT *)lp);
      return TRUE;
    }
    break;
  case WM_COMMAND:
    // OK and Cancel pass with any notification code. Other controls need BN_CLICKED, which keeps
    // the entry's change notifications out of OnCommand.
    if (HIWORD(wp) == BN_CLICKED || LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
      OnCommand(dlg, LOWORD(wp));
      return TRUE;
    }
    break;
  case WM_DESTROY:
    OnDestroy(dlg);
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

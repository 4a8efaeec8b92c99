/* A proposition window (template 134, class "DevisP"): its messages, its
 * caption, its layout when resized, the subclass of its line list (the
 * right-button drag of a line), and the small helpers of its printing. */
#include <stdio.h>
#include <string.h>

#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Profile.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisLater.h"
#include "C/quotes/DevisMontants.h"
#include "C/quotes/DialogueDevis.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/QuotesIds.h"

namespace {

const char SECTION_DEVIS[] = "Devis";
// Cursor resource ids that Curseur loads from the bitmap module: the first while the drag is over
// a line, the second once the pointer has left the lines.
enum { CURSEUR_GLISSE = 15001, CURSEUR_HORS_LISTE = 15002 };

/* The controls of the totals strip: everything under the list at creation. */
int TopControle(HWND fenetre, HWND c)
{
  RECT r;
  GetWindowRect(c, &r);
  // With NULL as the source window and two points, the rectangle goes from screen to client
  // coordinates, which lets it be compared with the list's own edges.
  MapWindowPoints(NULL, fenetre, (POINT *)&r, 2);
  return r.top;
}

// Travels to DecaleSiSous through the LPARAM of EnumChildWindows. seuil is the list's bottom
// before the resize, dy the signed distance to shift, both in client pixels. The enumeration is
// synchronous, so a local variable of Dispose is enough.
struct Deplacement {
  HWND fenetre;
  int seuil, dy;
};

BOOL CALLBACK DecaleSiSous(HWND c, LPARAM lp)
{
  Deplacement *d = (Deplacement *)lp;
  // EnumChildWindows also visits the children of controls. Those follow their parent when it
  // moves, so shifting them here would move them twice.
  if (GetParent(c) != d->fenetre) return TRUE;
  RECT r;
  GetWindowRect(c, &r);
  MapWindowPoints(NULL, d->fenetre, (POINT *)&r, 2);
  if (r.top >= d->seuil) SetWindowPos(c, NULL, r.left, r.top + d->dy, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  return TRUE;
}

/* The list takes the client area down to the totals strip, which follows its bottom. */
void Dispose(HWND fenetre, int largeur, int hauteur)
{
  HWND liste = GetDlgItem(fenetre, IDC_DEVIS_LISTE);
  HWND premier = GetDlgItem(fenetre, IDC_DEVIS_CODES_PREMIER), dernier = GetDlgItem(fenetre, IDC_SAISIE_DEVIS_BRIDGE);
  // The layout is measured from these three controls. Without one of them nothing is moved.
  if (!liste || !premier || !dernier) return;
  RECT rl, rd;
  GetWindowRect(liste, &rl);
  MapWindowPoints(NULL, fenetre, (POINT *)&rl, 2);
  GetWindowRect(dernier, &rd);
  MapWindowPoints(NULL, fenetre, (POINT *)&rd, 2);
  // Height of the strip, from the top of the first code control to the bottom of the bridge box.
  // The strip moves as one block, so this height stays the same from one resize to the next.
  const int bande = rd.bottom - TopControle(fenetre, premier);
  // With a client height of 600, a list top of 40 and a strip of 150, h is 600 - 40 - 150 - 8 =
  // 402 and the new list bottom is 442. A window too low for the strip gives a negative h, brought
  // back to 0.
  int h = hauteur - rl.top - bande - 8;
  if (h < 0) h = 0;
  // The list's left margin is repeated on its right side.
  int w = largeur - 2 * rl.left;
  if (w < 0) w = 0;
  SetWindowPos(liste, NULL, 0, 0, w, h, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  // rl still holds the list as it was before SetWindowPos. With an old bottom of 342 and a new one
  // of 442, every direct child starting at 342 or below goes down by 100.
  Deplacement d = {fenetre, rl.bottom, rl.top + h - rl.bottom};
  if (d.dy) EnumChildWindows(fenetre, DecaleSiSous, (LPARAM)&d);
  InvalidateRect(fenetre, NULL, TRUE);
}

// Runs on WM_INITDIALOG. lp carries the proposition in its low word and the quote number in its
// high word, as packed by CreeFenetreProposition. At this point the window has no slot yet: its
// PROP_DEVIS_INDEX is set once creation has returned.
void InitFenetre(HWND w, LPARAM lp)
{
  EtatDevis *e = GetEtatDevis();
  const int16_t proposition = (int16_t)LOWORD(lp), numDevis = (int16_t)HIWORD(lp);
  ChargeBufferHistoSchema();
  e->sauve = 1;
  // WM_GETMINMAXINFO takes the fixed window width from this rectangle. It is shared state, so the
  // last window created replaces it.
  GetWindowRect(w, &e->rectCreation);
  SetToolWindowStyle(w);
  if (Qctrl_AffichageEuro()) {
    CheckDlgButton(w, IDC_DEVIS_EURO, Zeruda_ConversionEuro() ? BST_CHECKED : BST_UNCHECKED);
    EnableWindow(GetDlgItem(w, IDC_DEVIS_EURO), FALSE);
    ShowWindow(GetDlgItem(w, IDC_DEVIS_AUTRE_DEVISE), SW_HIDE);
  } else {
    Zeruda_AppliqueDevises(w, IDC_DEVIS_EURO);
    Zeruda_AppliqueDevises(w, IDC_DEVIS_AUTRE_DEVISE);
  }
  AppHandlesT *app = GetAppHandles();
  if (app->hFonts[2]) Zeruda_SetDialogFonts(w, app->hFonts[2], app->hFonts[1]);
  SetDlgItemFont(w, IDC_DEVIS_ACOMPTES, 1);
  SetDlgItemFont(w, IDC_DEVIS_HONORAIRES_NETS, 1);
  char cle[40];
  // One profile entry per practice: practice 3 reads "DevisDerniereImpression3".
  // SauveDerniereImpression must build the same key.
  snprintf(cle, sizeof cle, "DevisDerniereImpression%d", Vizova_CurrentPractice());
  e->derniereImpression = ReadProfileInt(SECTION_DEVIS, cle);
  ShowWindow(GetDlgItem(w, IDC_PROP_IMPRESSION_DERNIERE), SW_HIDE);
  CheckDlgButton(w, IDC_PROP_IMPRESSION_DERNIERE, BST_UNCHECKED);
  // The two numbers live on the window itself as properties. The command handlers read them back
  // from there, which keeps several open propositions apart.
  SetPropA(w, MAKEINTATOM(PROP_DEVIS_NUMERO), (HANDLE)(INT_PTR)numDevis);
  SetPropA(w, MAKEINTATOM(PROP_DEVIS_PROPOSITION), (HANDLE)(INT_PTR)proposition);
  AfficheTitreProposition(w, numDevis, proposition);
  CalculMontantsProposition(w, 0, 0, NULL, 0);
  // Set again after the opening calculation, so that a window just opened counts as saved whatever
  // that call did to the flag. Ferme asks its question when the flag is 0.
  e->sauve = 1;
  const int panneau[] = {IDC_PROP_CHOIX_ACTE, IDC_PROP_VALIDE_LIGNE, IDC_PROP_TAUX_CHARGE, IDC_SAISIE_DEVIS_FABRICATION};
  for (int id : panneau) EnableWindow(GetDlgItem(w, id), FALSE);
  SetFocus(GetDlgItem(w, IDC_DEVIS_LISTE));
  CheckDlgButton(w, IDC_SAISIE_DEVIS_BRIDGE, BST_UNCHECKED);
  Qctrl_SetLabelBackColour(GetDlgItem(w, IDC_SAISIE_DEVIS_BRIDGE_TEXTE), RGB(255, 255, 100));
  Qctrl_SetLabelStyle(GetDlgItem(w, IDC_SAISIE_DEVIS_BRIDGE_TEXTE), 128);
  ShowWindow(GetDlgItem(w, IDC_SAISIE_DEVIS_BRIDGE_TEXTE), SW_HIDE);
  ShowWindow(GetDlgItem(w, IDC_SAISIE_DEVIS_BRIDGE), SW_HIDE);
}

// Handles WM_CLOSE. While a line is being entered the message closes the entry panel and leaves
// the window open, so another WM_CLOSE is needed to close it. Otherwise the window is closed
// through its slot number, and the quote and proposition arguments are not used.
void FermeFenetre(HWND w)
{
  EtatDevis *e = GetEtatDevis();
  if (e->modeSaisie) {
    OuvreFermeSaisieLigne(w, 0);
    return;
  }
  OuvreFermeFenetreProposition(e->dialogue, 0, 0, (int)(INT_PTR)GetPropA(w, MAKEINTATOM(PROP_DEVIS_INDEX)), 0);
}

void Detruit(HWND w)
{
  EtatDevis *e = GetEtatDevis();
  FreeDialogBackground(w);
  HWND liste = GetDlgItem(w, IDC_DEVIS_LISTE);
  // The parent receives WM_DESTROY before its children are destroyed, so the list still exists
  // here. It gets its own procedure back for the messages that remain to come.
  if (liste && e->procListe) SetWindowLongPtrA(liste, GWLP_WNDPROC, (LONG_PTR)e->procListe);
  RemoveAllProps(w);
  // OuvreFermeFenetreProposition empties the slot before it destroys the window. This loop covers
  // a window destroyed by another route, whose handle would otherwise stay in the table.
  for (int i = 0; i < NB_PROPOSITIONS; i++)
    if (e->FenetresProposition[i] == w) e->FenetresProposition[i] = NULL;
  if (e->fenetreActive == w) e->fenetreActive = NULL;
}

/* ---- The right-button drag of a line ---- */

int ItemSous(HWND liste, POINT p)
{
  RECT c;
  GetClientRect(liste, &c);
  if (!PtInRect(&c, p)) return -1;
  LRESULT r = SendMessageA(liste, LB_ITEMFROMPOINT, 0, MAKELPARAM(p.x, p.y));
  // The low word names the nearest line even when the list reports the point as outside. The high
  // word tells the two cases apart, and -1 means no line to drop on.
  if (HIWORD(r)) return -1;
  return (int)LOWORD(r);
}

// Line currently shown inverted by the drag, or -1 for none. It must match what is on the screen,
// because inverting again is how the mark is removed.
int g_surligne = -1;

// Inverts the pixels straight on the screen, without the list knowing. A second call on the same
// line restores it. An index below 0, or one the list does not know, draws nothing.
void Inverse(HWND liste, int index)
{
  RECT r;
  if (index < 0 || SendMessageA(liste, LB_GETITEMRECT, (WPARAM)index, (LPARAM)&r) == LB_ERR) return;
  HDC dc = GetDC(liste);
  InvertRect(dc, &r);
  ReleaseDC(liste, dc);
}

void Surligne(HWND liste, int index)
{
  if (index == g_surligne) return;
  Inverse(liste, g_surligne);
  Inverse(liste, index);
  g_surligne = index;
}

// Falls back to the standard arrow when the bitmap module is not loaded or lacks the cursor.
// LoadCursor returns shared cursors, so the caller has nothing to destroy.
HCURSOR Curseur(int id)
{
  HINSTANCE bmp = GetAppHandles()->hBmpInst;
  HCURSOR c = bmp ? LoadCursorA(bmp, MAKEINTRESOURCEA(id)) : NULL;
  return c ? c : LoadCursorA(NULL, IDC_ARROW);
}

}  // namespace

// Builds the caption from a pattern, which is the window's initial caption. The first window's
// pattern is stored on the quote dialog and serves the later windows. A title saved for this
// proposition then replaces the result.
void AfficheTitreProposition(HWND fenetre, int16_t numDevis, int16_t proposition)
{
  EtatDevis *e = GetEtatDevis();
  HWND dialogue = e->dialogue;
  // The same property atom has two uses: on the quote dialog it holds the memory handle of the
  // caption pattern, on a proposition window it holds the slot number.
  HGLOBAL format = dialogue ? (HGLOBAL)GetPropA(dialogue, MAKEINTATOM(PROP_DEVIS_INDEX)) : NULL;
  if (!format) {
    char modele[128] = "";
    GetWindowTextA(fenetre, modele, sizeof modele);
    format = GlobalAlloc(GMEM_MOVEABLE, strlen(modele) + 1);
    if (format) {
      strcpy((char *)GlobalLock(format), modele);
      GlobalUnlock(format);
      if (dialogue) SetPropA(dialogue, MAKEINTATOM(PROP_DEVIS_INDEX), format);
    }
  }
  char titre[256] = "";
  const char *f = format ? (const char *)GlobalLock(format) : NULL;
  if (f) {
    // The pattern is used as a printf format, so the caption in the dialog template may hold two
    // integer conversions at most: the quote number first, then the proposition.
    snprintf(titre, sizeof titre, f, numDevis, proposition);
    GlobalUnlock(format);
  }
  // With a dialog the block belongs to its property and must stay allocated. Without one nothing
  // keeps the handle, so it is freed here.
  if (format && !dialogue) GlobalFree(format);
  char cabinet[12], patient[16], cle[64], garde[256];
  snprintf(cabinet, sizeof cabinet, "%d", CabinetCourant());
  snprintf(patient, sizeof patient, "%ld", (long)NumPatientCourant());
  // "%10.10s" right-aligns the practice number on ten characters. Practice 3, patient 125, quote
  // 2, proposition 1 give nine spaces, then "3 125: 2 P1". The IDC_PROP_TITRES command writes
  // under the same key, so both formats must change together.
  snprintf(cle, sizeof cle, "%10.10s %s: %d P%d", cabinet, patient, numDevis, proposition);
  // strcpy relies on titre and garde having the same size, 256 bytes.
  if (Dadodor_LitTitreProposition(cle, garde, sizeof garde) >= 1) strcpy(titre, garde);
  SetWindowTextA(fenetre, titre);
}

// Finds the viewer by its exact window title and takes it out of the topmost windows. Its
// position, size and activation do not change.
void RelacheVisionneusePdf(void)
{
  HWND pdf = FindWindowA(NULL, "Talvo Pdf Viewer");
  if (pdf) SetWindowPos(pdf, HWND_NOTOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE);
}

int ChoixOptionsImpressionDevis(HWND owner)
{
  return (int)RunModalDialog(owner, OptionsImpressionDevisDlgProc, 155, NULL, 0);
}

// Replaces the procedure of every proposition list, and passes what it does not handle to the
// saved original. A drag lives in indexGlisse from the right button's press to its release, with
// -1 meaning no drag.
LRESULT CALLBACK ListeLignesDevisProc(HWND liste, UINT msg, WPARAM wp, LPARAM lp)
{
  EtatDevis *e = GetEtatDevis();
  WNDPROC avant = e->procListe ? e->procListe : DefWindowProcA;
  switch (msg) {
  case WM_ERASEBKGND: {
    LRESULT r = CallWindowProcA(avant, liste, msg, wp, lp);
    // The separators are drawn over the background just erased, and just for an empty list.
    if (SendMessageA(liste, LB_GETCOUNT, 0, 0) == 0) DessineSeparateursColonnes(liste, (HDC)wp);
    return r;
  }
  case WM_COMMAND:
    // Notifications sent to the list go on to the proposition window, whose command handler knows
    // the control ids.
    PostMessageA(GetParent(liste), WM_COMMAND, wp, lp);
    return 0;
  case WM_RBUTTONDOWN: {
    if (SendMessageA(liste, LB_GETCOUNT, 0, 0) < 1) break;
    // A left click is simulated on the original procedure so that the list selects the line under
    // the pointer and puts its caret there. The caret then gives the line to drag.
    CallWindowProcA(avant, liste, WM_LBUTTONDOWN, MK_LBUTTON, lp);
    CallWindowProcA(avant, liste, WM_LBUTTONUP, 0, lp);
    int caret = (int)SendMessageA(liste, LB_GETCARETINDEX, 0, 0);
    if (caret >= 0) {
      e->indexGlisse = caret;
      g_surligne = -1;
      // Capture is taken after the simulated click, whose button-up ends the list's own mouse
      // tracking. It keeps moves and the release coming here when the pointer leaves the list.
      SetCapture(liste);
    }
    return 0;
  }
  case WM_MOUSEMOVE:
    if (e->indexGlisse < 0) break;
    if (wp & MK_RBUTTON) {
      // Under capture the coordinates can be negative. The cast to short turns 0xFFF6 into -10,
      // where LOWORD alone would give 65526.
      POINT p = {(short)LOWORD(lp), (short)HIWORD(lp)};
      int i = ItemSous(liste, p);
      SetCursor(Curseur(i >= 0 ? CURSEUR_GLISSE : CURSEUR_HORS_LISTE));
      Surligne(liste, i);
    } else {
      SetCursor(LoadCursorA(NULL, IDC_ARROW));
    }
    return 0;
  case WM_RBUTTONUP: {
    if (e->indexGlisse < 0) break;
    ReleaseCapture();
    SetCursor(LoadCursorA(NULL, IDC_ARROW));
    // The mark is removed before any line moves, while the line's rectangle is still the one that
    // was inverted.
    Surligne(liste, -1);
    POINT p = {(short)LOWORD(lp), (short)HIWORD(lp)};
    int cible = ItemSous(liste, p);
    int de = e->indexGlisse;
    // Cleared before the message box or the move, so that mouse messages handled in the meantime
    // no longer count as part of the drag.
    e->indexGlisse = -1;
    HWND fenetre = GetParent(liste);
    if (cible >= 0 && cible != de) {
      /* Moving rewrites every line: a validated proposition keeps its lines. */
      if (GetPropA(fenetre, MAKEINTATOM(PROP_DEVIS_VALIDEE))) ShowMessageId(fenetre, IDS_DEVIS_PROPOSITION_VALIDEE);
      else DeplaceLigneDevis(liste, de, cible);
    }
    // A posted left click at the drop point makes the list select the line there once the current
    // message is finished.
    PostMessageA(liste, WM_LBUTTONDOWN, MK_LBUTTON, lp);
    PostMessageA(liste, WM_LBUTTONUP, 0, lp);
    return 0;
  }
  default:
    break;
  }
  return CallWindowProcA(avant, liste, msg, wp, lp);
}

INT_PTR CALLBACK PropositionDevisProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  EtatDevis *e = GetEtatDevis();
  switch (msg) {
  case WM_INITDIALOG:
    InitFenetre(w, lp);
    // FALSE tells the dialog manager that the focus has already been set, here on the list by
    // InitFenetre.
    return FALSE;
  case WM_SIZE:
    if (wp != SIZE_MINIMIZED) {
      int ouvert = e->modeSaisie;
      // An open line panel is closed while Dispose measures and moves the controls, then reopened
      // in the same mode. The mode is read beforehand because the closing call is given 0.
      if (ouvert >= 100) OuvreFermeSaisieLigne(w, 0);
      Dispose(w, LOWORD(lp), HIWORD(lp));
      if (ouvert >= 100) OuvreFermeSaisieLigne(w, ouvert);
    }
    return TRUE;
  case WM_ACTIVATE:
    if (LOWORD(wp) != WA_INACTIVE) {
      // BouclePropositionsDevis hands keyboard messages to the window recorded here. During
      // creation the slot property does not exist yet and reads as 0.
      e->fenetreActive = w;
      e->indexActif = (int16_t)(INT_PTR)GetPropA(w, MAKEINTATOM(PROP_DEVIS_INDEX));
    }
    break;
  case WM_SETFOCUS:
    SetFocus(GetDlgItem(w, e->modeSaisie >= 100 && GetDlgItem(w, IDC_SAISIE_DEVIS_DENTS) ? IDC_SAISIE_DEVIS_DENTS
                                                                                           : IDC_DEVIS_LISTE));
    return TRUE;
  case WM_CLOSE:
    FermeFenetre(w);
    return TRUE;
  case WM_GETMINMAXINFO: {
    MINMAXINFO *m = (MINMAXINFO *)lp;
    int largeur = e->rectCreation.right - e->rectCreation.left;
    if (largeur > 0) {
      // Equal minimum and maximum widths leave the height alone to the user, with at least 300
      // pixels. This message can arrive before WM_INITDIALOG, when the creation rectangle may
      // still be empty, hence the test on the width.
      m->ptMinTrackSize.x = m->ptMaxTrackSize.x = largeur;
      m->ptMinTrackSize.y = 300;
    }
    return TRUE;
  }
  case WM_NEXTDLGCTL: {
    HWND focus = GetFocus();
    int id = focus ? GetDlgCtrlID(focus) : 0;
    // A zero low word in lp means that wp gives a direction, not a control handle. Leaving the
    // DENTS field goes to the ACTE field in both directions.
    if (!LOWORD(lp) && id == IDC_SAISIE_DEVIS_DENTS && GetDlgItem(w, IDC_SAISIE_DEVIS_ACTE)) {
      SetFocus(GetDlgItem(w, IDC_SAISIE_DEVIS_ACTE));
      SetWindowLongPtrA(w, DWLP_MSGRESULT, 0);
      return TRUE;
    }
    if (!LOWORD(lp) && id == IDC_SAISIE_DEVIS_OBS) {
      // From the OBS field, a nonzero wp (backwards) goes to DENTS and zero (forwards) to PANNEAU.
      // If the target control is missing, the default order applies.
      HWND suivant = GetDlgItem(w, wp ? IDC_SAISIE_DEVIS_DENTS : IDC_SAISIE_DEVIS_PANNEAU);
      if (suivant) {
        SetFocus(suivant);
        SetWindowLongPtrA(w, DWLP_MSGRESULT, 0);
        return TRUE;
      }
    }
    break;
  }
  case WM_DRAWITEM:
    if (wp == IDC_DEVIS_LISTE) {
      DessineLigneDevis(w, (const DRAWITEMSTRUCT *)lp);
      return TRUE;
    }
    break;
  case WM_MEASUREITEM:
    MesureLigneDevis(w, (MEASUREITEMSTRUCT *)lp);
    return TRUE;
  case WM_DELETEITEM:
    if (wp == IDC_DEVIS_LISTE) {
      LibereLigneDevisListe((const DELETEITEMSTRUCT *)lp);
      return TRUE;
    }
    break;
  case WM_COMPAREITEM:
    // WM_COMPAREITEM is one of the messages whose result a dialog procedure returns directly,
    // without DWLP_MSGRESULT.
    return CompareLignesDevis((const COMPAREITEMSTRUCT *)lp);
  case WM_ERASEBKGND:
    PaintDialogBackground(w, (HDC)wp, 51);
    return TRUE;
  case WM_COMMAND:
    CommandeProposition(w, LOWORD(wp), HIWORD(wp), (HWND)lp);
    return TRUE;
  case WM_DESTROY:
    Detruit(w);
    break;
  default:
    break;
  }
  return CommonDialogProc(w, msg, wp, lp);
}

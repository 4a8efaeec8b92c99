/* The family dialog (108): its procedure, its commands and its entry. */
#include "C/patientfile/Famille.h"

#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/WindowPos.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/Clients2File.h"
#include "C/patients/LiensPayeur.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientNavigation.h"
#include "C/patients/PatientTransaction.h"
#include "C/patients/PatientsState.h"
#include "maker/DEZOD32/DEZOD32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/FamilyIds.h"
#include "res/MainIds.h"

namespace {

// Runs the modal family dialog, which lists the patients tied to one payer, opens a member's
// record and changes who pays for whom. Famille_DlgProc routes messages to small handlers that
// read the selected row through MembreFamilleAt, act on it and then refresh the list. The current
// patient is shared state: a handler that loads another patient either puts the former one back or
// leaves the new one current as its result. Control placement is kept in the static disposition,
// measured on WM_INITDIALOG, applied on WM_SIZE and switched off on WM_DESTROY.
const char kSection[] = "Famille";
enum { STYLE_FAMILLE = 3 };

HWND Form(void) { return GetAppHandles()->hPanes[APP_PANE_FICHE]; }
HWND Controle113(void) { return GetDlgItem(GetAppHandles()->hMainWnd, IDC_MAIN_FAMILLE); }

int Selection(HWND dlg) { return (int)SendDlgItemMessageA(dlg, IDC_FAM_LISTE, LB_GETCURSEL, 0, 0); }

/* Patient p current again, the form filled and redrawn, the list refilled,
 * the family payer set again. */
void RafraichitAutour(HWND dlg, int32_t p)
{
  // The CLIENTS2 record is read after the patient has loaded; with p at 0 or a failed load, the
  // form and list are still refreshed from whatever patient is current.
  if (p > 0 && LoadPatientCourant(p) > 0) ReadClients2AndCheck(p);
  if (Form()) {
    AttribNewChamps(Form());
    Zeruda_RedrawWindow(Form());
  }
  RemplitListeFamille(dlg);
  GetPayeurIfFamille();
}

// Sets the name field and the buttons from the selected row. With no selection the name is blank
// and these buttons are disabled, except the change of payer, which depends on the whole list.
void SelectionChange(HWND dlg)
{
  const int sel = Selection(dlg);
  const int n = (int)SendDlgItemMessageA(dlg, IDC_FAM_LISTE, LB_GETCOUNT, 0, 0);
  const MembreFamille *m = sel >= 0 ? MembreFamilleAt(dlg, sel) : NULL;
  int avecNumero = 0;
  for (int i = 0; i < n; i++) {
    const MembreFamille *x = MembreFamilleAt(dlg, i);
    if (x && x->numero) avecNumero++;
  }
  // Read a second time because MembreFamilleAt returns a pointer to one static copy, which the
  // counting loop above has overwritten.
  m = sel >= 0 ? MembreFamilleAt(dlg, sel) : NULL;
  SetDlgItemTextA(dlg, IDC_FAM_NOM, m ? m->nom : "");
  // Offered for a patient who is neither head of a CLIENTS2 list nor has members in it.
  EnableDlgItem(dlg, IDC_FAM_CLIENTS2, m && m->numero && !m->teteClients2 && !m->aMembres);
  // Row 0 holds the payer, so detaching and making payer need a lower row. A row with number 0 is
  // a payer outside the file and has no record to act on.
  const int autre = m && sel > 0 && m->numero != 0;
  EnableDlgItem(dlg, IDC_FAM_DETACHE, autre);
  EnableDlgItem(dlg, IDC_FAM_REND_PAYEUR, autre);
  // Needs exactly one numbered row, for example an outside payer (number 0) followed by the
  // patient: the count is 1.
  EnableDlgItem(dlg, IDC_FAM_CHANGE_PAYEUR, avecNumero == 1);
  EnableDlgItem(dlg, IDOK, m && m->numero != 0);
}

/* 1 when dialog 139 answered OK for the selected item. */
int Confirme(HWND dlg) { return ModalAxDialog(NULL, IDD_CONFIRME_FAMILLE, dlg, ConfirmeFamille_DlgProc, 0) == IDOK; }

// Makes the selected member its own payer. On success that member becomes the current patient, so
// the refilled list shows its family and no longer the one it left.
void Detache(HWND dlg)
{
  const int sel = Selection(dlg);
  const MembreFamille *m = sel > 0 ? MembreFamilleAt(dlg, sel) : NULL;
  if (!m || !m->numero || !Confirme(dlg)) return;
  const int32_t membre = m->numero;
  if (rend_payeur(membre)) RafraichitAutour(dlg, membre);
  else RemplitListeFamille(dlg);
}

void ChangePayeur(HWND dlg)
{
  // Noted before the choice dialog opens, so that the same patient is reloaded afterwards whatever
  // the dialog did to the current one. The refresh runs on any answer, OK or not.
  const int32_t p = NumPatientCourant();
  ModalAxDialog(NULL, IDD_CHOIX_PAYEUR, dlg, ChoixPayeur_DlgProc, 0);
  RafraichitAutour(dlg, p);
}

void ListeClients2(HWND dlg)
{
  const int sel = Selection(dlg);
  const MembreFamille *m = sel >= 0 ? MembreFamilleAt(dlg, sel) : NULL;
  if (!m || !m->numero) return;
  const int32_t avant = NumPatientCourant();
  // The member is made current for the time of the dialog; the patient noted in avant is loaded
  // again before the list is refilled, since the refill starts from the current patient.
  LoadPatientCourant(m->numero);
  const INT_PTR r = ModalAxDialog(NULL, IDD_CHOIX_PAYEUR_CLIENTS2, dlg, ChoixPayeurClients2_DlgProc, 0);
  if (avant > 0) LoadPatientCourant(avant);
  if (r == IDOK) RemplitListeFamille(dlg);
}

// Makes the selected member payer for the whole family: collects the other numbered rows, then
// hands them to RendPayeurDeLaFamille. If that fails, the list is simply refilled.
void RendPayeur(HWND dlg)
{
  const int sel = Selection(dlg);
  const MembreFamille *m = sel > 0 ? MembreFamilleAt(dlg, sel) : NULL;
  if (!m || !m->numero || !Confirme(dlg)) return;
  const int32_t nouveau = m->numero;
  int32_t places[FAMILLE_PLACES];
  int n = 0;
  const int total = (int)SendDlgItemMessageA(dlg, IDC_FAM_LISTE, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < total && n < FAMILLE_PLACES; i++) {
    const MembreFamille *x = MembreFamilleAt(dlg, i);
    // With rows 12, 15 and 20 and 15 chosen, places becomes {12, 20} and n is 2; an outside payer,
    // number 0, is left out.
    if (x && x->numero && x->numero != nouveau) places[n++] = x->numero;
  }
  HCURSOR avant = SetWaitCursor();
  const int ok = RendPayeurDeLaFamille(nouveau, places, n);
  SetCursor(avant);
  if (ok) RafraichitAutour(dlg, nouveau);
  else RemplitListeFamille(dlg);
}

void AjouteMembres(HWND dlg)
{
  const MembreFamille *m = MembreFamilleAt(dlg, 0);
  // Row 0, the payer, is passed as the dialog's parameter, or 0 when the list is empty.
  const INT_PTR r = ModalAxDialog(NULL, IDD_AJOUT_MEMBRES, dlg, AjoutMembres_DlgProc, m ? m->numero : 0);
  if (r == IDOK) RemplitListeFamille(dlg);
}

// Flips one display bit. The rows already hold the data of every view, so a new height and a
// repaint are enough and no record is read again.
void Bascule(HWND dlg, uint16_t bit)
{
  SetVueFamille((uint16_t)(GetVueFamille() ^ bit));
  HauteurMembresFamille(dlg);
}

void RetientDisposition(HWND dlg);

void Initialise(HWND dlg)
{
  HWND qualites = GetDlgItem(dlg, IDC_FAM_QUALITES);
  // Filled before the list, because the rows look up their quality labels among this combo's
  // items.
  Dezod_FillQualites(qualites);
  const uint16_t vue = GetVueFamille();
  SetDlgItemCheck(dlg, IDC_FAM_NAISSANCE, (vue & FAMILLE_VUE_NAISSANCE) != 0);
  SetDlgItemCheck(dlg, IDC_FAM_ROLE, (vue & FAMILLE_VUE_ROLE) != 0);
  SetDlgItemCheck(dlg, IDC_FAM_ADRESSE, (vue & FAMILLE_VUE_ADRESSE) != 0);
  RetientDisposition(dlg);
  RestoreWindowPosition(dlg, kSection);
  RemplitListeFamille(dlg);
  if (Controle113()) AnimateWindowEffect(Controle113(), dlg, 0);
}

/* The controls below the list keep their distance to the bottom (OK and
 * Cancel also to the right), taken from the template before the saved
 * placement is applied; the totals follow their column headers. */
struct PlaceBas {
  // bas is the distance from the client bottom to the control's top edge, droite from the client's
  // right to its left edge; -1 in droite means the control keeps its own left position.
  int id, bas, droite;
};
const int kSousListe[] = {IDC_FAM_LIB_TOTAUX, IDC_FAM_TOTAL1,     IDC_FAM_TOTAL2,     IDC_FAM_TOTAL3,
                          IDC_FAM_TOTAL,      IDC_FAM_TOTAL1_BIS, IDC_FAM_TOTAL2_BIS, IDC_FAM_TOTAL3_BIS,
                          IDC_FAM_TOTAL_BIS,  IDC_FAM_DETACHE,    IDC_FAM_CHANGE_PAYEUR, IDC_FAM_CLIENTS2,
                          IDC_FAM_REND_PAYEUR, IDC_FAM_AJOUTE,    IDOK,               IDCANCEL};
enum { SOUS_LISTE = sizeof kSousListe / sizeof kSousListe[0] };
struct DispositionFamille {
  // 1 once every control has been measured; while it is 0, neither resizing nor the minimum width
  // uses the figures below.
  int prete;
  int listeBas;   /* from the list's bottom to the client bottom */
  int largeurListe;
  PlaceBas places[SOUS_LISTE];
} disposition;

int EnteteDuTotal(int id)
{
  switch (id) {
  case IDC_FAM_TOTAL1: case IDC_FAM_TOTAL1_BIS: return IDC_FAM_ENTETE_MONTANT1;
  case IDC_FAM_TOTAL2: case IDC_FAM_TOTAL2_BIS: return IDC_FAM_ENTETE_MONTANT2;
  case IDC_FAM_TOTAL3: case IDC_FAM_TOTAL3_BIS: return IDC_FAM_ENTETE_MONTANT3;
  case IDC_FAM_TOTAL: case IDC_FAM_TOTAL_BIS: return IDC_FAM_ENTETE_TOTAL;
  }
  // 0 tells Redimensionne that the control is not a total and follows no header.
  return 0;
}

void RetientDisposition(HWND dlg)
{
  RECT c, l;
  GetClientRect(dlg, &c);
  // Cleared first, so that a control that cannot be measured leaves the layout switched off and
  // not half filled.
  disposition.prete = 0;
  if (!GetChildRect(GetDlgItem(dlg, IDC_FAM_LISTE), dlg, &l)) return;
  disposition.listeBas = c.bottom - l.bottom;
  disposition.largeurListe = l.right - l.left;
  for (int k = 0; k < SOUS_LISTE; k++) {
    RECT r;
    PlaceBas &p = disposition.places[k];
    p.id = kSousListe[k];
    if (!GetChildRect(GetDlgItem(dlg, p.id), dlg, &r)) return;
    // With a client height of 400 and a control top at 350, bas is 50; at a height of 500 the
    // control is placed at 450.
    p.bas = c.bottom - r.top;
    p.droite = (p.id == IDOK || p.id == IDCANCEL) ? c.right - r.left : -1;
  }
  disposition.prete = 1;
}

void Redimensionne(HWND dlg)
{
  if (!disposition.prete) return;
  RECT c, l;
  GetClientRect(dlg, &c);
  HWND liste = GetDlgItem(dlg, IDC_FAM_LISTE);
  if (!GetChildRect(liste, dlg, &l)) return;
  RECT dirty;
  SetRectEmpty(&dirty);
  // The left margin is repeated on the right. With a top of 40, listeBas of 160 and a client
  // height of 600, the list is 400 high and ends at 440.
  PlaceChildQuietly(liste, l.left, l.top, c.right - 2 * l.left, c.bottom - disposition.listeBas - l.top, &dirty);
  /* The headers keep their places: only the last one (the balance) grows with the list. */
  RECT e;
  HWND dernier = GetDlgItem(dlg, IDC_FAM_ENTETE_TOTAL);
  // Widened to end level with the list's right edge. This comes before the loop below, which reads
  // the header's rectangle again to place the totals under it.
  if (GetChildRect(dernier, dlg, &e))
    PlaceChildQuietly(dernier, e.left, e.top, c.right - l.left - e.left, e.bottom - e.top, &dirty);
  for (const PlaceBas &p : disposition.places) {
    HWND w = GetDlgItem(dlg, p.id);
    RECT r, h;
    if (!GetChildRect(w, dlg, &r)) continue;
    int x = p.droite >= 0 ? c.right - p.droite : r.left, largeur = r.right - r.left;
    const int entete = EnteteDuTotal(p.id);
    // A total takes both its left edge and its width from its header; if the header cannot be
    // measured, it keeps its own.
    if (entete && GetChildRect(GetDlgItem(dlg, entete), dlg, &h)) {
      x = h.left;
      largeur = h.right - h.left;
    }
    PlaceChildQuietly(w, x, c.bottom - p.bas, largeur, r.bottom - r.top, &dirty);
  }
  InvalidateChildPlaces(dlg, &dirty);
}

}  // namespace

int OuvreFicheMembre(HWND dlg)
{
  const int sel = Selection(dlg);
  const MembreFamille *m = sel >= 0 ? MembreFamilleAt(dlg, sel) : NULL;
  if (!m || !m->numero) return 0;
  // Copied out of the shared static row before other calls can overwrite it.
  const int32_t numero = m->numero;
  // Enabled before the dialog is hidden: a modal dialog disables its owner, and Windows cannot
  // activate a disabled window when the dialog disappears.
  EnableWindow(GetAppHandles()->hMainWnd, TRUE);
  ShowWindow(dlg, SW_HIDE);
  if (LoadPatientCourant(numero) <= 0) return 0;
  ReadClients2AndCheck(numero);
  if (Form()) AttribNewChamps(Form());
  GetPayeurIfFamille();
  return 1;
}

// Moves a family to a new payer as one transaction: either every step succeeds and End confirms
// it, or Abort is called and 0 returned. The patient that is current on return is not restored
// here; callers reload the one they need.
int RendPayeurDeLaFamille(int32_t nouveau, const int32_t *places, int n)
{
  TransactionPatient tr;
  if (tr.Begin() != 0) return 0;
  // The new payer is set up first, so that the members attached in the loop point to a patient who
  // already pays for himself.
  int ok = LoadPatientCourant(nouveau) > 0 && rend_payeur(nouveau);
  for (int i = 0; ok && i < n; i++) {
    // A place that repeats the new payer or cannot be loaded is skipped without failing the
    // transaction; a refused change of links does stop it.
    if (places[i] == nouveau || LoadPatientCourant(places[i]) <= 0) continue;
    ok = rend_payeur(places[i]) && rend_nonpayeur(places[i], nouveau, TRUE, TRUE);
  }
  if (ok) return tr.End() == 0;
  LOG(WARNING) << "RendPayeurDeLaFamille : the family of " << nouveau << " left as it was";
  tr.Abort();
  return 0;
}

INT_PTR CALLBACK Famille_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    Initialise(dlg);
    return TRUE;
  case WM_ERASEBKGND:
    // A dialog procedure's return value says just that the message was handled; the real result of
    // WM_ERASEBKGND has to go through DWLP_MSGRESULT.
    SetWindowLongPtrA(dlg, DWLP_MSGRESULT, PaintDialogBackground(dlg, (HDC)wp, STYLE_FAMILLE));
    return TRUE;
  case WM_MEASUREITEM:
    if (wp == IDC_FAM_LISTE) {
      ((MEASUREITEMSTRUCT *)lp)->itemHeight = HauteurMembreFamille(dlg);
      return TRUE;
    }
    break;
  case WM_DRAWITEM:
    if (wp == IDC_FAM_LISTE) {
      DessineMembreFamille(dlg, (const DRAWITEMSTRUCT *)lp);
      return TRUE;
    }
    break;
  case WM_DELETEITEM:
    if (wp == IDC_FAM_LISTE) {
      const DELETEITEMSTRUCT *d = (const DELETEITEMSTRUCT *)lp;
      // Each item's data is the global block allocated by AjouteItem. The list box sends this
      // message on reset and on destruction too, so this is where the blocks of inserted rows are
      // released.
      if (d->itemData) GlobalFree((HGLOBAL)d->itemData);
      return TRUE;
    }
    break;
  case WM_GETMINMAXINFO: {
    HWND liste = GetDlgItem(dlg, IDC_FAM_LISTE);
    RECT l;
    // This message can arrive before WM_INITDIALOG, when nothing is measured yet. Afterwards a 600
    // pixel list with 4 pixel frames gives a minimum width of 600 + 8 + 10 = 618.
    if (liste && disposition.prete && GetWindowRect(liste, &l))
      ((MINMAXINFO *)lp)->ptMinTrackSize.x = disposition.largeurListe + 2 * GetSystemMetrics(SM_CXSIZEFRAME) + 10;
    return TRUE;
  }
  case WM_SIZE:
    Redimensionne(dlg);
    return TRUE;
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDOK:
      if (OuvreFicheMembre(dlg)) EndDialog(dlg, IDOK);
      return TRUE;
    case IDCANCEL:
      EndDialog(dlg, 0);
      return TRUE;
    case IDC_FAM_LISTE:
      if (HIWORD(wp) == LBN_SELCHANGE) SelectionChange(dlg);
      // Double-clicking an outside payer does nothing: its number is 0, OuvreFicheMembre returns 0
      // and the dialog stays.
      if (HIWORD(wp) == LBN_DBLCLK && OuvreFicheMembre(dlg)) EndDialog(dlg, IDOK);
      return TRUE;
    case IDC_FAM_DETACHE: Detache(dlg); return TRUE;
    case IDC_FAM_CHANGE_PAYEUR: ChangePayeur(dlg); return TRUE;
    case IDC_FAM_CLIENTS2: ListeClients2(dlg); return TRUE;
    case IDC_FAM_REND_PAYEUR: RendPayeur(dlg); return TRUE;
    case IDC_FAM_AJOUTE: AjouteMembres(dlg); return TRUE;
    case IDC_FAM_NAISSANCE: Bascule(dlg, FAMILLE_VUE_NAISSANCE); return TRUE;
    case IDC_FAM_ROLE: Bascule(dlg, FAMILLE_VUE_ROLE); return TRUE;
    case IDC_FAM_ADRESSE: Bascule(dlg, FAMILLE_VUE_ADRESSE); return TRUE;
    }
    break;
  case WM_DESTROY:
    // Done while the window still exists, with 2 recorded for a maximized window and 1 otherwise.
    SaveWindowPosition(dlg, kSection, IsZoomed(dlg) ? 2 : 1);
    if (Controle113()) AnimateWindowEffect(Controle113(), dlg, 1);
    FreeDialogBackground(dlg);
    // The static outlives the window; without this, early messages of the next opening would use
    // the measures of this one.
    disposition.prete = 0;
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

// Returns 1 when the dialog closed on an opened member, who is then the current patient, and 0 on
// cancel or failure.
int ShowFamilleDialog(HWND parent)
{
  const INT_PTR r = RunModalDialog(parent, Famille_DlgProc, IDD_FAMILLE, NULL, 0);
  return r == IDOK;
}

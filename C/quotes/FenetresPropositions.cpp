/* The proposition windows of the open quote: opening a quote (one window per
 * proposition, at most four, in slots 0-3) and the message loop that runs
 * until the last one closes; opening, placing, focusing, arranging and
 * closing one window; the propositions of a quote in the files. */
#include <stdio.h>

#include "C/chart/EtatSchema.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "C/frame/WindowPos.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DialogueDevis.h"
#include "C/quotes/QuotesServices.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/QuotesIds.h"

namespace {

/* The quote dialog's controls that stay disabled while windows are open. */
const int CONTROLES_DIALOGUE[] = {IDC_DEVIS_NOUVEAU, IDC_DEVIS_SUPPRIMER, IDC_DEVIS_LISTE_DEVIS, IDOK, IDC_DEVIS_COMMUNS};

// Profile section holding the saved position of a slot: slot 0 uses "DEVIS_PROP0". The position
// belongs to the slot, not to the proposition shown there.
void SectionSlot(int slot, char *out, int size) { snprintf(out, (size_t)size, "DEVIS_PROP%d", slot); }

int Slot(HWND fenetre)
{
  EtatDevis *e = GetEtatDevis();
  for (int i = 0; i < NB_PROPOSITIONS; i++)
    if (e->FenetresProposition[i] == fenetre) return i;
  return -1;
}

}  // namespace

// Finds the next proposition that really exists, with 0 for the end. Searching from proposition +
// 1 skips gaps: with 1 and 3 stored, a call with 1 looks for 2 or above and returns 3. The files
// must already be open.
int16_t PropositionSuivante(int16_t numDevis, int16_t proposition)
{
  const int16_t cab = CabinetCourant();
  const int32_t pat = NumPatientCourant();
  DevisKey k = CleDevis(cab, pat, numDevis, proposition + 1, 0, 0);
  DevisRec r;
  if (BtrDevisOperation(B_GET_GE, NULL, &r, &k) != B_OK) return 0;
  // The search can land on a record of another quote or patient, which means that this quote has
  // no further proposition.
  if (!MemeProposition(&r.key, cab, pat, numDevis, 0) || r.key.proposition <= proposition) return 0;
  return r.key.proposition;
}

// Lowest unused number: with 1, 2 and 4 taken the result is 3. A result of 0 means either that all
// are taken or that the files could not be opened.
int16_t PremierePropositionLibre(int16_t numDevis)
{
  int dejaOuvert = GetEtatDevis()->devis != NULL;
  if (!OpenDevisFiles()) return 0;
  const int16_t cab = CabinetCourant();
  const int32_t pat = NumPatientCourant();
  // One extra element, so that the array is indexed directly by numbers starting at 1.
  int utilisee[NB_PROPOSITIONS + 1] = {0};
  DevisKey k = CleDevis(cab, pat, numDevis, 0, 0, 0);
  DevisRec r;
  int st = BtrDevisOperation(B_GET_GE, NULL, &r, &k);
  while (st == B_OK && MemeProposition(&r.key, cab, pat, numDevis, 0)) {
    // Records with the DEVIS_STATUT_REPRISE status do not reserve a number, and numbers out of
    // range must not index the array.
    if (r.soin.type != DEVIS_STATUT_REPRISE && r.key.proposition >= 1 && r.key.proposition <= NB_PROPOSITIONS)
      utilisee[r.key.proposition] = 1;
    st = BtrDevisOperation(B_GET_NEXT, NULL, &r, &k);
  }
  if (!dejaOuvert) CloseDevisFiles();
  for (int p = 1; p <= NB_PROPOSITIONS; p++)
    if (!utilisee[p]) return (int16_t)p;
  return 0;
}

// Slot 0 goes just below the dialog's closing button, aligned on its left edge. The others are
// laid out in steps from the nearest earlier window still open; without one, the window stays
// where it is.
void PlaceFenetreProposition(HWND fenetre)
{
  EtatDevis *e = GetEtatDevis();
  int slot = (int)(INT_PTR)GetPropA(fenetre, MAKEINTATOM(PROP_DEVIS_INDEX));
  RECT r;
  GetWindowRect(fenetre, &r);
  if (slot == 0) {
    HWND fermer = e->dialogue ? GetDlgItem(e->dialogue, IDCANCEL) : NULL;
    RECT b;
    if (!fermer || !GetWindowRect(fermer, &b)) return;
    SetWindowPos(fenetre, NULL, b.left, b.bottom, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
  for (int s = slot - 1; s >= 0; s--) {
    HWND avant = e->FenetresProposition[s];
    if (!avant || !IsWindow(avant)) continue;
    RECT a;
    GetWindowRect(avant, &a);
    const int legende = GetSystemMetrics(SM_CYCAPTION);
    // With a caption height of 22, the window goes 11 pixels to the right and 22 down, which
    // leaves the previous caption visible.
    SetWindowPos(fenetre, NULL, a.left + legende / 2, a.top + legende, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    return;
  }
}

namespace {

/* Creates the window of a proposition in its slot, placed but not shown:
 * a window filled before it is first shown is painted once. */
HWND CreeFenetreProposition(HWND dialogue, int16_t numDevis, int16_t proposition, int slot)
{
  EtatDevis *e = GetEtatDevis();
  char section[16];
  SectionSlot(slot, section, sizeof section);
  // The casts to uint16_t stop a negative number from spilling into the other half. Quote 5,
  // proposition 2 gives 5 * 65536 + 2 = 327682, which InitFenetre splits again.
  HWND w = CreateModelessDialogParam(NULL, IDD_DEVIS_PROPOSITION, dialogue, PropositionDevisProc,
                                     (LPARAM)((uint32_t)(uint16_t)numDevis * 65536u + (uint16_t)proposition));
  if (!w) return NULL;
  e->NbFenetresProposition++;
  // Creation has already run InitFenetre by now, so code called from there finds neither the slot
  // nor its property.
  e->FenetresProposition[slot] = w;
  SetPropA(w, MAKEINTATOM(PROP_DEVIS_PROPOSITION), (HANDLE)(INT_PTR)proposition);
  SetPropA(w, MAKEINTATOM(PROP_DEVIS_INDEX), (HANDLE)(INT_PTR)slot);
  HWND liste = GetDlgItem(w, IDC_DEVIS_LISTE);
  if (liste) {
    WNDPROC propre = (WNDPROC)GetWindowLongPtrA(liste, GWLP_WNDPROC);
    // Saves the list's original procedure once for all windows. Saving the replacement in its
    // place would make it call itself without end.
    if (!e->procListe && propre != ListeLignesDevisProc) e->procListe = propre;
    SetWindowLongPtrA(liste, GWLP_WNDPROC, (LONG_PTR)ListeLignesDevisProc);
  }
  char position[32] = "";
  ReadProfileString(section, "Position", position, 30);
  // A position saved for the slot comes first; the computed place is used when there is none or it
  // cannot be restored.
  if (!position[0] || !RestoreWindowPosition(w, section)) PlaceFenetreProposition(w);
  return w;
}

}  // namespace

// Closing needs just the slot, and returns NULL. Opening returns the window, or NULL on failure;
// the slot should be free, since its entry is overwritten.
HWND OuvreFermeFenetreProposition(HWND dialogue, int16_t numDevis, int16_t proposition, int slot, int open)
{
  EtatDevis *e = GetEtatDevis();
  if (slot < 0 || slot >= NB_PROPOSITIONS) return NULL;
  char section[16];
  SectionSlot(slot, section, sizeof section);
  if (!open) {
    HWND w = e->FenetresProposition[slot];
    if (!w) return NULL;
    // The position must be read while the window still exists.
    SaveWindowPosition(w, section, 1);
    // The slot is emptied before DestroyWindow, so that code run during the destruction no longer
    // finds this window in the table.
    e->FenetresProposition[slot] = NULL;
    if (e->fenetreActive == w) e->fenetreActive = NULL;
    DestroyWindow(w);
    // The count drops just when the last slot closes, so it may exceed the number of windows. With
    // slots 0 to 2 open, closing slot 0 leaves it at 3. The real count below brings it to 0 when
    // no window is left, which ends the message loop.
    if (slot == e->NbFenetresProposition - 1) e->NbFenetresProposition--;
    int reste = 0;
    for (int i = 0; i < NB_PROPOSITIONS; i++) reste += e->FenetresProposition[i] != NULL;
    if (!reste || e->NbFenetresProposition <= 0) {
      e->NbFenetresProposition = 0;
      if (e->dialogue) OuvrePropositionsDevis(e->dialogue, 0);
    }
    return NULL;
  }
  HWND w = CreeFenetreProposition(dialogue, numDevis, proposition, slot);
  if (!w) return NULL;
  ShowWindow(w, SW_SHOW);
  UpdateWindow(w);
  return w;
}

void FermeFenetresPropositions(void)
{
  EtatDevis *e = GetEtatDevis();
  // SendMessage waits for each window to handle its closing before the next slot is read.
  for (int i = 0; i < NB_PROPOSITIONS; i++)
    if (e->FenetresProposition[i]) SendMessageA(e->FenetresProposition[i], WM_CLOSE, 0, 0);
}

// Searches in a circle from the next slot: from slot 2 it tries 3, 0, then 1. An unknown window
// has slot -1, and the search then starts at 0.
void FocusPropositionSuivante(HWND fenetre)
{
  EtatDevis *e = GetEtatDevis();
  if (e->NbFenetresProposition < 2) return;
  int slot = Slot(fenetre);
  for (int k = 1; k <= NB_PROPOSITIONS; k++) {
    HWND w = e->FenetresProposition[(slot + k) % NB_PROPOSITIONS];
    if (w && w != fenetre) {
      SetFocus(w);
      return;
    }
  }
}

// Closes the gaps in the table: windows in slots 0 and 2 end up in 0 and 1, in the same order. The
// last one gets the focus.
void RangeFenetresPropositions(void)
{
  EtatDevis *e = GetEtatDevis();
  HWND fenetres[NB_PROPOSITIONS] = {NULL};
  int n = 0;
  for (int i = 0; i < NB_PROPOSITIONS; i++)
    if (e->FenetresProposition[i]) fenetres[n++] = e->FenetresProposition[i];
  for (int i = 0; i < NB_PROPOSITIONS; i++) e->FenetresProposition[i] = i < n ? fenetres[i] : NULL;
  e->NbFenetresProposition = (int16_t)n;
  for (int i = 0; i < n; i++) {
    // The new slot must be set before the placement, which reads it and looks up the earlier
    // windows in the table already packed.
    SetPropA(fenetres[i], MAKEINTATOM(PROP_DEVIS_INDEX), (HANDLE)(INT_PTR)i);
    PlaceFenetreProposition(fenetres[i]);
    SetFocus(fenetres[i]);
  }
}

int OuvreFenetresDevis(HWND dialogue)
{
  EtatDevis *e = GetEtatDevis();
  for (int id : CONTROLES_DIALOGUE) EnableWindow(GetDlgItem(dialogue, id), FALSE);
  HWND liste = GetDlgItem(dialogue, IDC_DEVIS_LISTE_DEVIS);
  LRESULT sel = SendMessageA(liste, LB_GETCURSEL, 0, 0);
  if (sel == LB_ERR) {
    /* No quote chosen: nothing opens, so the dialog must not stay disabled. */
    OuvrePropositionsDevis(dialogue, 0);
    return 0;
  }
  // Each item of the quote list packs the quote number in its low word and the number of
  // propositions in its high word.
  const LRESULT donnee = SendMessageA(liste, LB_GETITEMDATA, (WPARAM)sel, 0);
  const int16_t numDevis = (int16_t)LOWORD(donnee);
  const int nb = HIWORD(donnee);
  e->NbFenetresProposition = 0;
  int ouvertes = 0;
  if (OpenDevisFiles()) {
    int16_t p = 0;
    for (int i = 0; i < nb && i < NB_PROPOSITIONS; i++) {
      // The files are checked at each turn and opened again if handling the previous window left
      // them closed.
      if (!GetEtatDevis()->devis) OpenDevisFiles();
      p = PropositionSuivante(numDevis, p);
      if (!p) break;
      HWND w = CreeFenetreProposition(dialogue, numDevis, p, i);
      if (!w) continue;
      if (!GetEtatDevis()->devis) OpenDevisFiles();
      // Filled while still hidden, then shown, so that the lines appear in the first painting.
      RemplitListeProposition(w, numDevis, p);
      ShowWindow(w, SW_SHOW);
      UpdateWindow(w);
      /* The patient's care does not change while one quote opens: the
       * chart's lists, rebuilt by the first window, serve the others. */
      if (!ouvertes++) GetEtatSchema()->VerrouSchema++;
    }
    // Matches the single increment made for the first window opened; without any window the lock
    // was not taken.
    if (ouvertes) GetEtatSchema()->VerrouSchema--;
    CloseDevisFiles();
  }
  if (!ouvertes) {
    // A quote without any window opened starts on proposition 1 in slot 0, with a new line
    // requested at once.
    HWND w = OuvreFermeFenetreProposition(dialogue, numDevis, 1, 0, 1);
    if (w) {
      PostMessageA(w, WM_COMMAND, IDC_PROP_AJOUTER, 0);
      ouvertes = 1;
    }
  } else {
    // The validated proposition gets the focus, if there is one.
    for (int i = 0; i < NB_PROPOSITIONS; i++)
      if (e->FenetresProposition[i] && GetPropA(e->FenetresProposition[i], MAKEINTATOM(PROP_DEVIS_VALIDEE)))
        SetFocus(e->FenetresProposition[i]);
  }
  return ouvertes;
}

// Message loop nested in the caller. It ends when the window count reaches 0, so any code closing
// windows must keep that count right.
void BouclePropositionsDevis(void)
{
  EtatDevis *e = GetEtatDevis();
  MSG msg;
  while (e->NbFenetresProposition > 0) {
    BOOL r = GetMessageA(&msg, NULL, 0, 0);
    if (r == 0) {
      // GetMessage has removed WM_QUIT from the queue. It is posted again so that the outer loop
      // also stops.
      PostQuitMessage((int)msg.wParam);
      break;
    }
    if (r < 0) break;
    // Gives the active proposition its dialog keys such as Tab, Enter and Escape. A message
    // handled there must not be dispatched a second time.
    if (e->fenetreActive && IsWindow(e->fenetreActive) && IsDialogMessageA(e->fenetreActive, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

// With open at 0 it enables the dialog's controls again and returns. Otherwise it opens the
// windows and does not return until their loop has ended.
void OuvrePropositionsDevis(HWND dialogue, int open)
{
  if (!open) {
    for (int id : CONTROLES_DIALOGUE) EnableWindow(GetDlgItem(dialogue, id), TRUE);
    FocusDlgItem(dialogue, IDC_DEVIS_LISTE_DEVIS);
    return;
  }
  if (OuvreFenetresDevis(dialogue)) BouclePropositionsDevis();
}

/* The care-line editor (dialog 361): the act editor's pages on one care line
 * already entered, given by the care history or a quote window. Accept
 * reads the pages into the line and recomputes its fee
 * (RecalculeLigneActe, FicheActeLigneCalcul.cpp); the act catalogue is
 * never written. */
#include "C/acts/FicheActe.h"
#include "C/acts/FicheActeInterne.h"
#include "C/acts/Familles.h"
#include "C/acts/PageDents.h"

#include <stdlib.h>
#include <string.h>

#include <map>

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/ResStrings.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/RecSoin.h"
#include "C/patientfile/FicheDialogs.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"

namespace {

// Edits one care line in place through a modal dialog. ShowFicheActeLigne passes the line's
// address to the dialog procedure, which has CreePagesFicheActeLigne attach it to the window as a
// property and fill the pages from it; Commande and Accepte find the line again through that
// property. The caller's line must therefore stay at the same address while the dialog is open.
// The observation text is a separate global memory block tied to the line and handled by the three
// ObservationLigne functions.
const char PROP_LIGNE[] = "LPS_PTR";
// The LIGNE_ values are byte offsets into the raw line and must follow its layout: the read-only
// mark is the byte at 102, the 32-bit value at 116 ends just before the soinW2 part at 120, and
// the observation handle takes bytes 550 to 553.
enum { STYLE_FOND_LIGNE = 29, TEXTE_CCAM_MAX = 2048, LIGNE_OBS = 550, LIGNE_DETAIL = 120, LIGNE_LECTURE_SEULE = 102,
       LIGNE_SANS_COMPLEMENTS = 116 };

#if UINTPTR_MAX != 0xFFFFFFFFu
/* The 64-bit program keeps the observation blocks beside their lines. */
std::map<const uint8_t *, HGLOBAL> &Observations()
{
  // A 64-bit handle does not fit the line's 4-byte slot, so the line's address serves as key. A
  // line copied elsewhere does not bring its observation along, and an entry left behind would
  // turn up on a later line at the same address.
  static std::map<const uint8_t *, HGLOBAL> m;
  return m;
}
#endif

uint8_t *Ligne(HWND host) { return (uint8_t *)GetPropA(host, PROP_LIGNE); }

/* Page 351 in one column: the adult's, or for a child's permanent tooth
 * the child's in its place. */
void UneColonne(HWND t, const uint8_t *ligne)
{
  for (int id : {IDC_TARIF_TITRE_MONTANT3, IDC_TARIF_MONTANT3, IDC_TARIF_MONTANT4, IDC_TARIF_AUTRE3, IDC_TARIF_AUTRE4,
                 IDC_TARIF_QUALIF3, IDC_TARIF_QUALIF4})
    MasqueControle(t, id);
  // The two tables are paired by index: each child control takes the place of the adult one at the
  // same position. The loop uses the length of the first for both, so they must change together.
  static const int adulte[] = {IDC_TARIF_TITRE_COEF1, IDC_TARIF_TITRE_MONTANT1, IDC_TARIF_MONTANT1, IDC_TARIF_COEF1,
                               IDC_TARIF_QUALIF1,     IDC_TARIF_SYMBOLE1,       IDC_TARIF_AUTRE1};
  static const int enfant[] = {IDC_TARIF_TITRE_COEF2, IDC_TARIF_TITRE_MONTANT2, IDC_TARIF_MONTANT2, IDC_TARIF_COEF2,
                               IDC_TARIF_QUALIF2,     IDC_TARIF_SYMBOLE2,       IDC_TARIF_AUTRE2};
  const int estEnfant = IsEnfantDentPermanente(((const soinW *)ligne)->zones[0]);
  for (size_t i = 0; i < sizeof adulte / sizeof adulte[0]; i++) {
    HWND a = GetDlgItem(t, adulte[i]), e = GetDlgItem(t, enfant[i]);
    // Without a child's permanent tooth in the first zone, the adult controls stay where they are
    // and only the child ones are hidden.
    if (!estEnfant) {
      MasqueControle(t, enfant[i]);
      continue;
    }
    if (a && e) {
      RECT r;
      GetChildRect(a, t, &r);
      // Moves the child control to the adult's top left corner in page coordinates. It keeps its
      // own size and its place in the tab order.
      SetWindowPos(e, NULL, r.left, r.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    }
    MasqueControle(t, adulte[i]);
  }
  for (int id : {IDC_TARIF_TEXTE1, IDC_TARIF_TEXTE2, IDC_TARIF_CHRONO, IDC_TARIF_TITRE_MONTANT4, IDC_TARIF_TITRE_TEXTE1,
                 IDC_TARIF_TITRE_TEXTE2, IDC_TARIF_SUBSTITUTION, IDC_TARIF_CONVERTIR})
    MasqueControle(t, id);
}

/* The two texts of the billing library about the line's CCAM code. */
void TextesCCAM(HWND host, const uint8_t *ligne)
{
  // Emptied first, so that a line without a code, or a lookup that fails, does not leave an
  // earlier text on screen.
  SetDlgItemTextA(host, IDC_LIGNE_TEXTE_NOTE, "");
  SetDlgItemTextA(host, IDC_LIGNE_TEXTE_ASSOCIATION, "");
  const soinW2 *d = (const soinW2 *)(ligne + LIGNE_DETAIL);
  char code[8] = {};
  // Seven characters into eight zeroed bytes, which leaves a terminator even when the code fills
  // its field.
  memcpy(code, d->codeCCAM, 7);
  if (!code[0]) return;
  char *texte = (char *)calloc(TEXTE_CCAM_MAX, 1);
  if (!texte) return;
  const int32_t date = ((const soinW *)ligne)->date;
  if (Qxbtt_TexteAssociationCCAM(host, code, date, texte, TEXTE_CCAM_MAX) == 0)
    SetDlgItemTextA(host, IDC_LIGNE_TEXTE_ASSOCIATION, texte);
  // The buffer serves both lookups; clearing it keeps the end of a longer association text out of
  // the note.
  memset(texte, 0, TEXTE_CCAM_MAX);
  if (Qxbtt_TexteNoteCCAM(host, code, date, texte, TEXTE_CCAM_MAX) == 0) SetDlgItemTextA(host, IDC_LIGNE_TEXTE_NOTE, texte);
  free(texte);
}

/* Every control of `page` but its statics enabled or disabled; `garde`
 * keeps its own state. */
void ActiveControles(HWND page, int on, int garde)
{
  if (!page) return;
  // Goes through the page's direct children only; controls nested inside another control are not
  // touched.
  for (HWND c = GetWindow(page, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
    char classe[16] = "";
    GetClassNameA(c, classe, sizeof classe);
    if (!_stricmp(classe, "Static") || GetDlgCtrlID(c) == garde) continue;
    EnableWindow(c, on);
  }
}

/* A line marked 'I' is read only: its label and observation stay editable. */
void LectureSeule(HWND host, const uint8_t *ligne)
{
  const int on = ligne[LIGNE_LECTURE_SEULE] != 'I';
  for (int id : {IDC_FICHE_RELIRE, IDC_FICHE_CODE, IDC_FICHE_FAMILLE, IDC_FICHE_FAMILLE_CHOIX}) EnableDlgItem(host, id, on);
  EnableDlgItem(host, IDC_FICHE_LIBELLE, 1);
  for (int o : {IDC_ONGLET_TARIF, IDC_ONGLET_MAJORATIONS, IDC_ONGLET_DENTS, IDC_ONGLET_MODIFICATEURS,
                IDC_ONGLET_COMPLEMENTS})
    ActiveControles(GetPageFicheActe(host, o), on, o == IDC_ONGLET_COMPLEMENTS ? IDC_COMPL_OBSERVATION : 0);
  // Has to follow the loop above, which gives the whole page a single state. Control 107 is then
  // disabled in every case, while 112 and 113 are usable only on an editable line without the CCAM
  // flag.
  HWND maj = GetPageFicheActe(host, IDC_ONGLET_MAJORATIONS);
  if (maj) {
    const int ccam = (((const soinW2 *)(ligne + LIGNE_DETAIL))->flags & SOIN2_FLAG_CCAM) != 0;
    EnableDlgItem(maj, 107, 0);
    EnableDlgItem(maj, 112, on && !ccam);
    EnableDlgItem(maj, 113, on && !ccam);
  }
  // Also after the loop, which would otherwise enable the euro box on an editable line.
  EnableDlgItem(GetPageFicheActe(host, IDC_ONGLET_TARIF), IDC_TARIF_EUROS, 0);
}

/* Accept: the pages into the line, the observation, the recomputation. */
void Accepte(HWND host)
{
  uint8_t *ligne = Ligne(host);
  if (!ligne) return;
  soinW *s = (soinW *)ligne;
  HWND t = GetPageFicheActe(host, IDC_ONGLET_TARIF);
  char texte[32] = "";
  // The size counts the terminator, so six characters are read at most. The field is filled with
  // blanks first and takes no terminator: "AB" is stored as "AB" and four blanks.
  GetDlgItemTextA(host, IDC_FICHE_CODE, texte, 7);
  memset(s->codeActe, ' ', 6);
  memcpy(s->codeActe, texte, strnlen(texte, 6));
  GetDlgItemTextA(host, IDC_FICHE_LIBELLE, texte, 21);
  memset(s->libelle, ' ', 20);
  memcpy(s->libelle, texte, strnlen(texte, 20));
  s->famille = (int16_t)GetSelFamilleCode(GetDlgItem(host, IDC_FICHE_FAMILLE), 1);
  if (t) {
    static const char sortes[] = "SACRO";
    const int sorte = GetDlgItemSel(t, IDC_TARIF_SORTE_TRANSPO);
    // The same index into "SACRO" as in LitPageTarif: 2 gives 'C', and a selection outside 1 to 4
    // gives 'S'.
    s->colonneAC = sorte >= 1 && sorte <= 4 ? sortes[sorte] : 'S';
    memset(s->impression, 'N', 3);
    const int impression = GetDlgItemSel(t, IDC_TARIF_IMPRESSION);
    if (impression >= 0 && impression <= 2) s->impression[impression] = 'O';
    s->flags = (uint8_t)((s->flags & ~0x40u) | (IsDlgItemChecked(t, IDC_TARIF_COMPLEMENT) ? 0x40u : 0u));
  }
  s->flags = (uint8_t)((s->flags & ~0x20u) | (IsDlgItemChecked(host, IDC_FICHE_FLAG_DESSIN) ? 0x20u : 0u));
  // An untouched observation is left alone. A changed one replaces the line's block, and
  // SetObservationLigne frees the old one.
  if (IsObsActeModifiee(host)) SetObservationLigne(ligne, GetObsActeTexte(host, 0));
  // Runs once the fields above are in the line. A nonzero result is the control to correct: its
  // page is shown and the dialog stays open.
  const int champ = RecalculeLigneActe(host, ligne, 1);
  if (!champ) FinFicheActe(host, 1);
  else ShowPageDuChamp(host, champ, 1);
}

INT_PTR Commande(HWND host, int id, int code)
{
  FicheActeEtat *e = GetFicheActeEtat();
  // The shared commands come first; an id handled there does not reach the switch.
  if (CommandeHoteFiche(host, id, code)) return TRUE;
  switch (id) {
  case IDC_FICHE_RELIRE:
    RevalideFicheActe(host, e->famille, e->genre, Ligne(host));
    return TRUE;
  case IDC_FICHE_CODE:
    if (code == EN_SETFOCUS) SetTexteAideActe(host, id);
    else if (code == EN_CHANGE && e->genre != FICHE_GENRE_NOUVEAU && IsWindowVisible(host)) {
      char c[8];
      if (CodeChampActe(host, c)) RegleChampCodeActe(host, c, NULL, IDS_FICHE_CODE_EXISTE, NULL);
    }
    return TRUE;
  case IDC_FICHE_ACCEPTER:
    Accepte(host);
    return TRUE;
  }
  return FALSE;
}

}  // namespace

HGLOBAL GetObservationLigne(const uint8_t *ligne)
{
  if (!ligne) return NULL;
#if UINTPTR_MAX == 0xFFFFFFFFu
  uint32_t h;
  // Copied byte by byte because offset 550 is not a multiple of 4, so the slot is not aligned for
  // a direct 32-bit read.
  memcpy(&h, ligne + LIGNE_OBS, 4);
  return (HGLOBAL)(uintptr_t)h;
#else
  auto it = Observations().find(ligne);
  return it == Observations().end() ? NULL : it->second;
#endif
}

// The line becomes the owner of `texte`: the block it held before is freed, unless it is the same
// one, and the caller must not free the new one. NULL removes the observation.
void SetObservationLigne(uint8_t *ligne, HGLOBAL texte)
{
  if (!ligne) return;
  HGLOBAL ancien = GetObservationLigne(ligne);
  if (ancien && ancien != texte) GlobalFree(ancien);
#if UINTPTR_MAX == 0xFFFFFFFFu
  const uint32_t h = (uint32_t)(uintptr_t)texte;
  memcpy(ligne + LIGNE_OBS, &h, 4);
#else
  if (texte) Observations()[ligne] = texte;
  else Observations().erase(ligne);
#endif
}

// Hands the block over to the caller, who must free it: the line forgets the handle without
// freeing it. A line without an observation gives NULL.
HGLOBAL PrendObservationLigne(uint8_t *ligne)
{
  HGLOBAL h = GetObservationLigne(ligne);
  if (!ligne) return NULL;
#if UINTPTR_MAX == 0xFFFFFFFFu
  memset(ligne + LIGNE_OBS, 0, 4);
#else
  Observations().erase(ligne);
#endif
  return h;
}

// Prepares the dialog in a fixed order: the shared state, the line property, the pages, their
// contents, then the read-only locks and the opening tab.
int CreePagesFicheActeLigne(HWND host, uint8_t *ligne)
{
  FicheActeEtat *e = GetFicheActeEtat();
  e->appelant = 1;
  e->unitaire = 0;
  e->appelUnitaire = 0;
  e->resultatAnnuler = 0;
  SetPropA(host, PROP_LIGNE, (HANDLE)ligne);
  CreePagesOngletsLigneActe(host);
  TextesCCAM(host, ligne);

  SetToolWindowStyle(host);
  AppHandlesT *app = GetAppHandles();
  if (app->hFonts[2]) Zeruda_SetDialogFonts(host, app->hFonts[2], app->hFonts[1]);
  e->genre = FICHE_GENRE_ACTE;
  e->mode = FICHE_GENRE_ACTE;
  char titre[128] = "";
  LoadResString(IDS_FICHE_TITRE_MODIFIER, titre, sizeof titre);
  SetWindowTextA(host, titre);

  HWND t = GetPageFicheActe(host, IDC_ONGLET_TARIF);
  if (t) UneColonne(t, ligne);

  const soinW *s = (const soinW *)ligne;
  // The limits match the widths of the line's fields, 6 for the code and 20 for the label, so what
  // is typed can be stored whole.
  SendDlgItemMessageA(host, IDC_FICHE_CODE, EM_LIMITTEXT, 6, 0);
  SendDlgItemMessageA(host, IDC_FICHE_LIBELLE, EM_LIMITTEXT, 20, 0);
  // The line's texts have no terminator. In 24 zeroed bytes even the 20-character label is
  // followed by a zero before it is trimmed.
  char texte[24] = {};
  memcpy(texte, s->codeActe, 6);
  Qctrl_Trim(texte);
  SetDlgItemTextA(host, IDC_FICHE_CODE, texte);
  memset(texte, 0, sizeof texte);
  memcpy(texte, s->libelle, 20);
  Qctrl_Trim(texte);
  SetDlgItemTextA(host, IDC_FICHE_LIBELLE, texte);
  e->famille = s->famille;
  RemplitFamillesFiche(host, s->famille);
  CheckDlgButton(host, IDC_FICHE_FLAG_DESSIN, (s->flags & 0x20) ? BST_CHECKED : BST_UNCHECKED);

  if (app->hFonts[1]) SetDlgItemFont(host, IDC_FICHE_AIDE, 1);
  if (t) InitPageTarif(t, ligne);

  int32_t sansComplements;
  memcpy(&sansComplements, ligne + LIGNE_SANS_COMPLEMENTS, 4);
  HWND p;
  // A nonzero value hides the tab and leaves its page unfilled.
  if (sansComplements) MasqueControle(host, IDC_ONGLET_COMPLEMENTS);
  else if ((p = GetPageFicheActe(host, IDC_ONGLET_COMPLEMENTS))) InitPageComplements(p, FICHE_GENRE_LIGNE);

  const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
  if ((p = GetPageFicheActe(host, IDC_ONGLET_STYLE)) && l->initPageStyleActeCourant) l->initPageStyleActeCourant(p);
  if ((p = GetPageFicheActe(host, IDC_ONGLET_DENTS))) CocheDentsLigne(p, ligne);
  if ((p = GetPageFicheActe(host, IDC_ONGLET_MODIFICATEURS))) {
    FillListeModificateurs(p, ligne, NULL);
    FillPageModificateurs(p, ligne);
  }
  if ((p = GetPageFicheActe(host, IDC_ONGLET_MAJORATIONS)) && l->prepareVoletMajorations)
    l->prepareVoletMajorations(p, ligne);

  if (t) {
    const FicheActeSoinsLink *soins = GetFicheActeSoinsLink();
    // The callback is optional; without it the transposition caption and combo are hidden and
    // disabled.
    const int c2s = soins->patientCourantC2S && soins->patientCourantC2S(s->date);
    const int ccam2015 = 0; /* the CCAM 2015 transposition codes: none known to this build */
    const int montre = c2s && !ccam2015;
    for (int id : {IDC_TARIF_CAPTION_TRANSPO, IDC_TARIF_TRANSPO}) {
      ShowWindow(GetDlgItem(t, id), montre ? SW_SHOW : SW_HIDE);
      EnableDlgItem(t, id, montre);
    }
  }
  // Placed after the pages are filled, so that a line marked 'I' ends up locked whatever the
  // set-up enabled.
  LectureSeule(host, ligne);

  // The editor opens on the teeth page when there is one, otherwise on the fees page.
  if ((p = GetPageFicheActe(host, IDC_ONGLET_DENTS))) {
    ClickDlgButton(host, IDC_ONGLET_DENTS);
    ClickOngletFicheActe(host, IDC_ONGLET_DENTS);
    RefreshDentsAutorisees(p);
  } else {
    ClickOngletFicheActe(host, IDC_ONGLET_TARIF);
  }
  // Posted rather than sent, so that the focus is set after the dialog's initialisation has
  // finished.
  PostMessageA(host, WM_COMMAND, IDC_FICHE_FOCUS, (LPARAM)e->genre);
  return 1;
}

// Returns the result given to FinFicheActe, which is 1 after an accepted line. A null line and a
// dialog that could not be created both give 0.
INT_PTR ShowFicheActeLigne(HWND parent, uint8_t *ligne)
{
  if (!ligne) return 0;
  FicheActeEtat *e = GetFicheActeEtat();
  e->resultat = 0;
  const INT_PTR r = ModalAxDialog(NULL, IDD_FICHE_ACTE_LIGNE, parent, FicheActeLigne_DlgProc, (LPARAM)ligne);
  return r == DIALOG_AX_INIT_FAILED ? 0 : r;
}

INT_PTR CALLBACK FicheActeLigne_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    CreePagesFicheActeLigne(dlg, (uint8_t *)lp);
    // FALSE keeps Windows from giving the focus to the first control; the command posted during
    // the set-up places it.
    return FALSE;
  case WM_COMMAND:
    if (Commande(dlg, LOWORD(wp), HIWORD(wp))) return TRUE;
    break;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    // This pair validates the window's update region; without it Windows would keep sending
    // WM_PAINT. The preview is drawn afterwards, and only if the line is already attached.
    BeginPaint(dlg, &ps);
    EndPaint(dlg, &ps);
    if (const uint8_t *l = Ligne(dlg)) {
      const soinW *s = (const soinW *)l;
      ApercuFiche(dlg, s->codeGraphique, s->styleDessin, s->couleur);
    }
    return TRUE;
  }
  }
  // Reached by messages not handled above and by commands that Commande declined. The handler
  // shared with the other host comes before the common dialog procedure.
  if (MessageHoteFiche(dlg, msg, wp, lp, STYLE_FOND_LIGNE)) return TRUE;
  return CommonDialogProc(dlg, msg, wp, lp);
}

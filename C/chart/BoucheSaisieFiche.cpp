/* The act sheet inside the act-entry pane: the pane's two widths, the
 * fields and buttons by state and mode, the current act shown in the sheet,
 * the sheet's opening and closing (command 515), the code field's rules,
 * and the sizes of the family drop-down and of the list. */
#include "C/chart/BoucheSaisie.h"
#include "C/chart/BoucheSaisieInterne.h"

#include <string.h>

#include <initializer_list>

#include "C/acts/ActesListe.h"
#include "C/acts/FicheActe.h"
#include "C/acts/Familles.h"
#include "C/care/ReglesFacturation.h"
#include "C/chart/ActesSaisie.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"
#include "res/ChartIds.h"

namespace {

// Opens and closes the act sheet beside the list and keeps the pane's controls in step with it.
// CommandeFiche flips FicheActeOuverte in the shared pane state; on closing it first reads or
// drops pending work, then resets the mode, fields and buttons, and ends with BasculeFicheActe,
// which sets the width, and ActiveFenetresSchema, which blocks the chart windows while the sheet
// is open. AfficheActeCourant fills the sheet from the shared NactePara, so that record must be up
// to date before the call. ModeEditionActe holds the id of the button that started the edit, and
// the size functions at the end stand apart.
const int kAffichage[] = {IDC_SAISIE_SANS_IMAGES, IDC_SAISIE_LIBELLES, IDC_SAISIE_CODES, IDC_SAISIE_FOND_UNI,
                          IDC_SAISIE_TRI_CODE};

void ActiveAffichage(HWND pane, int on)
{
  for (int id : kAffichage) EnableDlgItem(pane, id, on);
}

// Returning TRUE continues the enumeration, which also reaches the children of children.
BOOL CALLBACK ActiveEnfant(HWND w, LPARAM lp)
{
  EnableWindow(w, (BOOL)lp);
  return TRUE;
}

void ActiveEnfantsPage(HWND pane, int onglet, int on)
{
  HWND page = GetPageFicheActe(pane, onglet);
  if (page) EnumChildWindows(page, ActiveEnfant, on);
}

int ActeChoisi(void) { return GetEtatSchema()->CodeGraphiqueActe != -1; }

int ActeConnu(HWND pane)
{
  const NactePara a = *GetNactePara();
  return IsCodeCCAMActePConnu(pane, a) || TestSiActIsCcam_Bis(pane, a);
}

}  // namespace

void ActiveFenetresSchema(int active)
{
  if (HWND chart = GetChartWindow()) Zeruda_EnableWindow(chart, active);
  if (HWND devis = GetAppHandles()->hPanes[APP_PANE_DEVIS]) Zeruda_EnableWindow(devis, active);
  if (HWND histo = GetFenetreHistoDent()) Zeruda_EnableWindow(histo, active);
}

// The list and family combo are enabled in opposition to the fields, so another act cannot be
// picked while one is being edited.
void ActiveChampsFicheActe(HWND pane, int edition)
{
  EnableDlgItem(pane, IDC_SAISIE_LISTE, !edition);
  EnableDlgItem(pane, IDC_SAISIE_FAMILLES, !edition);
  for (int id : {IDC_FICHE_CODE, IDC_FICHE_LIBELLE, IDC_FICHE_FAMILLE, IDC_FICHE_FAMILLE_CHOIX}) EnableDlgItem(pane, id, edition);
  ActiveEnfantsPage(pane, IDC_ONGLET_TARIF, edition);
  ActiveEnfantsPage(pane, IDC_ONGLET_STYLE, edition);
  ActiveEnfantsPage(pane, IDC_ONGLET_CHARGES, edition);
  if (HWND obs = GetPageFicheActe(pane, IDC_ONGLET_COMPLEMENTS))
    for (int id : {IDC_COMPL_OBSERVATION, IDC_COMPL_COPIE_OBS, IDC_COMPL_FLAG2}) EnableDlgItem(obs, id, edition);
}

// quitte restores the state outside editing and ignores mode. Otherwise mode is itself a control
// id: its button stays enabled and the competing ones are greyed.
void ActiveBoutonsMode(HWND pane, int mode, int quitte)
{
  const NactePara *a = GetNactePara();
  if (quitte) {
    EnableDlgItem(pane, IDC_SAISIE_VALIDER, 0);
    EnableDlgItem(pane, IDC_SAISIE_RECALCULER, 0);
    for (int id : {IDC_SAISIE_SUPPRIMER, IDC_SAISIE_PONCTUEL, IDC_SAISIE_MODIFIER, IDC_SAISIE_NOUVEAU,
                   IDC_SAISIE_ACTES_CABINET, IDC_SAISIE_FICHE})
      EnableDlgItem(pane, id, 1);
    EnableOngletMajorations(pane, 1);
    EnableOngletModificateurs(pane, 1);
    EnableOngletDents(pane, !IsActeGroupe(a));
    ActiveAffichage(pane, 1);
    return;
  }
  EnableDlgItem(pane, mode, 1);
  EnableDlgItem(pane, IDC_SAISIE_VALIDER, 1);
  EnableDlgItem(pane, IDC_SAISIE_RECALCULER, 1);
  EnableDlgItem(pane, IDC_SAISIE_FICHE, 0);
  // The first column is the mode, the other four the buttons it greys. A mode found in no row
  // greys none of them here.
  const int autres[3][5] = {
      {SAISIE_MODE_MODIFIER, IDC_SAISIE_PONCTUEL, IDC_SAISIE_NOUVEAU, IDC_SAISIE_SUPPRIMER, IDC_SAISIE_ACTES_CABINET},
      {SAISIE_MODE_NOUVEAU, IDC_SAISIE_PONCTUEL, IDC_SAISIE_MODIFIER, IDC_SAISIE_SUPPRIMER, IDC_SAISIE_ACTES_CABINET},
      {SAISIE_MODE_PONCTUEL, IDC_SAISIE_MODIFIER, IDC_SAISIE_NOUVEAU, IDC_SAISIE_SUPPRIMER, IDC_SAISIE_ACTES_CABINET}};
  for (const auto &ligne : autres)
    if (ligne[0] == mode)
      for (int i = 1; i < 5; i++) EnableDlgItem(pane, ligne[i], 0);
  // The majorations and modifiers tabs are open to editing in this mode alone; the teeth tab also
  // requires that the act is not a group.
  const int ponctuel = mode == SAISIE_MODE_PONCTUEL;
  EnableOngletMajorations(pane, ponctuel);
  EnableOngletModificateurs(pane, ponctuel);
  EnableOngletDents(pane, ponctuel && !IsActeGroupe(a));
  ActiveAffichage(pane, 0);
}

// Applies the state it is given without changing FicheActeOuverte. When CommandeFiche closes the
// sheet, this runs after ActiveBoutonsMode, which has just enabled the four act buttons, and greys
// them again.
void BasculeFicheActe(HWND pane, int ouverte)
{
  EnableDlgItem(pane, IDC_SAISIE_VALIDER, 0);
  EnableDlgItem(pane, IDC_SAISIE_RECALCULER, 0);
  for (int id : {IDC_SAISIE_PONCTUEL, IDC_SAISIE_MODIFIER, IDC_SAISIE_NOUVEAU, IDC_SAISIE_SUPPRIMER})
    EnableDlgItem(pane, id, ouverte);
  ActiveAffichage(pane, 1);
  const int choisi = ActeChoisi();
  EnableDlgItem(pane, IDC_SAISIE_HEURAMO, !ouverte && choisi);
  EnableDlgItem(pane, IDC_SAISIE_RADIO, !ouverte);
  EnableDlgItem(pane, IDC_SAISIE_BRIDGE, !ouverte);
  EnableDlgItem(pane, IDC_SAISIE_MODIFICATEURS, !ouverte && choisi && ActeConnu(pane));
  SetDlgItemTextA(pane, IDC_SAISIE_FICHE, ouverte ? "<< &Fiche" : "&Fiche >>");
  const int largeur = LargeurSaisieActe(pane, ouverte);
  if (largeur > 0) {
    RECT r;
    GetWindowRect(pane, &r);
    // Only the width changes: SWP_NOMOVE makes the zero position ignored, and the height is the
    // current one. A width of 0 or less skips the resize.
    SetWindowPos(pane, NULL, 0, 0, largeur, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  }
  /* Everything but the list and the family combo is painted again. */
  RECT client;
  GetClientRect(pane, &client);
  // The region starts as the whole client area and loses the rectangle of the two controls in
  // turn. One whose rectangle cannot be had is skipped and gets painted with the rest.
  HRGN region = CreateRectRgnIndirect(&client);
  for (int id : {IDC_SAISIE_LISTE, IDC_SAISIE_FAMILLES}) {
    RECT c;
    if (!GetChildRect(GetDlgItem(pane, id), pane, &c)) continue;
    HRGN hors = CreateRectRgnIndirect(&c);
    CombineRgn(region, region, hors, RGN_DIFF);
    DeleteObject(hors);
  }
  RedrawWindow(pane, NULL, region, RDW_INVALIDATE | RDW_ERASE | RDW_ALLCHILDREN);
  DeleteObject(region);
}

void AfficheActeCourant(HWND pane, LigneHisto *ligne)
{
  const NactePara *a = GetNactePara();
  char code[8];
  CodeVisibleActe(a->code, code);
  Qctrl_Trim(code);
  SetDlgItemTextA(pane, IDC_FICHE_CODE, code);
  char libelle[24];
  memcpy(libelle, a->libelle, 20);
  libelle[20] = 0;
  Qctrl_Trim(libelle);
  SetDlgItemTextA(pane, IDC_FICHE_LIBELLE, libelle);

  HWND familles = GetDlgItem(pane, IDC_SAISIE_FAMILLES), fiche = GetDlgItem(pane, IDC_FICHE_FAMILLE);
  // The sheet's family starts from the one selected in the pane. A two-digit family in the act
  // replaces it if ReadFamActe finds it ("12" gives 12); an act that has a code but no such family
  // shows none, and an empty record keeps the pane's.
  int index = -1;
  const int sel = (int)SendMessageA(familles, CB_GETCURSEL, 0, 0);
  if (sel >= 0) index = FindListItemByNum(fiche, GetSelFamilleCode(familles, 1), 1);
  const char f[3] = {a->famille[0], a->famille[1], 0};
  const int code2 = f[0] >= '0' && f[0] <= '9' && f[1] >= '0' && f[1] <= '9' ? (f[0] - '0') * 10 + (f[1] - '0') : 0;
  if (code2 > 0) {
    // The first byte of the buffer carries the family number itself, not its digits, and the rest
    // is zero.
    char buf[24] = {(char)code2};
    if (ReadFamActe(buf)) index = FindListItemByNum(fiche, code2, 1);
  } else if (a->code[0] > ' ' || (uint8_t)a->code[0] == ACTE_CODE_GROUPE) {
    index = -1;
  }
  SendMessageA(fiche, CB_SETCURSEL, (WPARAM)index, 0);
  RefreshPagesFicheActe(pane, (uint8_t *)ligne);
  if (HWND apercu = GetDlgItem(pane, IDC_FICHE_APERCU)) InvalidateRect(apercu, NULL, TRUE);
  InvalidateRect(pane, NULL, FALSE);
}

/* ---- Command 515: the sheet ---- */

void CommandeFiche(HWND pane)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  EtatSchemaDentaire *s = GetEtatSchema();
  // The flag is flipped before anything else, so the paths below test the new state, and a refusal
  // to close has to put it back.
  e->FicheActeOuverte = !e->FicheActeOuverte;
  LigneHisto *ligne = GetLigneHistoCourante();
  const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
  if (e->FicheActeOuverte) {
    // The act is loaded with its display first, since the pages prepared below use the record and
    // the line.
    ChargeActeSelectionne(pane, 1);
    HWND p;
    if ((p = GetPageFicheActe(pane, IDC_ONGLET_MAJORATIONS)) && l->prepareVoletMajorations)
      l->prepareVoletMajorations(p, (uint8_t *)ligne);
    if ((p = GetPageFicheActe(pane, IDC_ONGLET_DENTS))) {
      EnableOngletDents(pane, !IsActeGroupe(GetNactePara()));
      HWND box = GetDlgItem(p, IDC_DENTS_COCHE_800);
      // The button is unticked only if it is an automatic check box, and before
      // RefreshDentsAutorisees runs on the page.
      if (box && (GetWindowLongA(box, GWL_STYLE) & BS_TYPEMASK) == BS_AUTOCHECKBOX &&
          IsDlgButtonChecked(p, IDC_DENTS_COCHE_800) == BST_CHECKED)
        CheckDlgButton(p, IDC_DENTS_COCHE_800, BST_UNCHECKED);
      RefreshDentsAutorisees(p);
    }
    if (GetPageFicheActe(pane, IDC_ONGLET_MODIFICATEURS)) EnableOngletModificateurs(pane, 1);
  } else {
    // Work is pending when an edit mode is on, or when the majorations state or the modifiers
    // dialog exists. Without it the record is neither read back nor emptied.
    const int enAttente = e->ModeEditionActe || GetEtatMajorations(pane) || GetDlgModif(pane);
    if (enAttente) {
      char code[8];
      if (CodeChampActe(pane, code)) {
        const int r = ShowPageDuChamp(pane, LitDlgFicheActe(pane, e->FamilleCourante, enAttente ? 1 : 0), 0);
        // A non-zero result means that a field holds the sheet back: the flag returns to open and
        // the method leaves before the mode, buttons or width have changed.
        if (r) {
          e->FicheActeOuverte = 1;
          return;
        }
        // Six bytes are copied because the record's code has no terminator.
        memcpy(GetNactePara()->code, code, 6);
        char texte[32];
        FormateTexteAide(texte, "%-*.*s", 20, 20, GetNactePara()->libelle);
        AfficheTexteActeSchema(texte);
        if (IsObsActeModifiee(pane) && GetLongueurObsActe(pane) > 0)
          SetPropA(pane, MAKEINTATOM(SAISIE_PROP_OBSERVATION), (HANDLE)1);
      } else {
        HWND maj = GetPageFicheActe(pane, IDC_ONGLET_MAJORATIONS);
        if ((GetEtatMajorations(pane) || GetDlgModif(pane)) && maj && l->valideCodeCCAMLigneActe)
          l->valideCodeCCAMLigneActe(GetPageFicheActe(pane, IDC_ONGLET_TARIF), maj, NULL);
        if (HWND p = GetPageFicheActe(pane, IDC_ONGLET_MODIFICATEURS)) ReadPageModificateurs(p, NULL);
        if (HWND p = GetPageFicheActe(pane, IDC_ONGLET_DENTS)) TestDentsActeCCAM(p, NULL);
        // Without a code there is no act to keep: the graphic code returns to -1 and the record is
        // emptied, then shown, so the fields are blanked too.
        s->CodeGraphiqueActe = -1;
        InitNactePara(GetNactePara());
        AfficheActeCourant(pane, NULL);
        SetObsActeTexte(pane, "");
      }
    }
    e->ModeEditionActe = SAISIE_MODE_AUCUN;
    ActiveChampsFicheActe(pane, 0);
    ActiveBoutonsMode(pane, 0, 1);
    SetFocus(GetDlgItem(pane, IDC_SAISIE_LISTE));
  }
  BasculeFicheActe(pane, e->FicheActeOuverte);
  ActiveFenetresSchema(!e->FicheActeOuverte);
  // The cursor is set last because it depends on the graphic code, which loading or closing may
  // have changed above.
  CurseurSchemaSelonChoix();
}

/* ---- The code field ---- */

void ChangeCodeFiche(HWND pane)
{
  EtatSaisieActe *e = GetEtatSaisieActe();
  const int mode = e->ModeEditionActe;
  // The check concerns a code that will be stored under the key; outside an edit, or in the
  // PONCTUEL mode, the buttons are left alone.
  if (mode == SAISIE_MODE_PONCTUEL || !mode) return;
  char code[8];
  if (!CodeChampActe(pane, code)) {
    EnableDlgItem(pane, mode, 0);
    EnableDlgItem(pane, IDC_SAISIE_VALIDER, 0);
    return;
  }
  // While an existing act is being modified, its own code is handed to the rule, so that finding
  // it is not taken for a duplicate.
  const char *propre = mode == SAISIE_MODE_MODIFIER ? e->codeEdite : NULL;
  const int libre = RegleChampCodeActe(pane, code, propre, IDS_SAISIE_CODE_EXISTE, NULL);
  const int valide = mode == SAISIE_MODE_NOUVEAU || mode == SAISIE_MODE_MODIFIER ? libre : 1;
  // mode doubles as the id of the edit's own button, so that button and the validation one follow
  // the same result.
  EnableDlgItem(pane, mode, valide);
  EnableDlgItem(pane, IDC_SAISIE_VALIDER, valide);
}

/* ---- Sizes ---- */

void AjusteListeFamilles(HWND pane)
{
  // The height given to a drop-down combo includes its open list, so it is computed from the
  // items.
  HWND combo = GetDlgItem(pane, IDC_SAISIE_FAMILLES);
  RECT r;
  GetWindowRect(combo, &r);
  const int ecran = GetSystemMetrics(SM_CYSCREEN);
  const int item = (int)SendMessageA(combo, CB_GETITEMHEIGHT, 0, 0);
  const int n = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  // A field of 24 with ten items of 16 gives 24 + 160 + 4 = 188. From 900 down on a screen of 1080
  // that would end at 1088, so it is cut to 180. An empty combo counts as one item.
  int hauteur = (r.bottom - r.top) + (n > 0 ? n : 1) * (item > 0 ? item : 1) + 4;
  if (r.top + hauteur > ecran) hauteur = ecran - r.top;
  POINT p = {r.left, r.top};
  // MoveWindow places a child in its parent's coordinates, whereas GetWindowRect gave screen ones.
  ScreenToClient(pane, &p);
  MoveWindow(combo, p.x, p.y, r.right - r.left, hauteur, FALSE);
}

void AjusteHauteurListeActes(HWND pane)
{
  HWND liste = GetDlgItem(pane, IDC_SAISIE_LISTE);
  RECT c, l;
  if (!liste || !GetClientRect(pane, &c) || !GetChildRect(liste, pane, &l)) return;
  const int bas = c.bottom - 4;
  // Nothing is done when the list already ends 4 pixels above the pane's bottom, or when the pane
  // is too low to leave it any height.
  if (l.bottom == bas || bas <= l.top) return;
  // The kept bitmaps are dropped before the resize, whose repaint then renders the items anew.
  VideCachesListeActes(liste);
  MoveWindow(liste, l.left, l.top, l.right - l.left, bas - l.top, TRUE);
}

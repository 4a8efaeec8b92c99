/* The patient search dialog (template 107): its criteria, command 1 and the
 * other commands, the result list shown below the criteria with its
 * type-ahead, selection and resizing, and its two entries: the search
 * command of the main window (RunRecherchePatient) and the picking of
 * another patient (SelectAutrePatient). */
#include "C/patientfile/RecherchePatient.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/ClientFile.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientIdentite.h"
#include "C/patients/PatientNavigation.h"
#include "C/patients/PatientsState.h"
#include "C/patients/PatientTables.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/MainIds.h"
#include "res/PatientSearchIds.h"

/* ---- Process-wide state ---- */

static RechercheState g_recherche;

RechercheState *GetRechercheState(void) { return &g_recherche; }

// The reload callback survives the reset; only the two flags go back to 0.
void ResetRechercheState(void)
{
  g_recherche.listeVisible = 0;
  g_recherche.sansApercu = 0;
}

void SetRechargePatientFn(RechargePatientFn fn) { g_recherche.recharge = fn; }

namespace {

/* Property 2468: the caller asked for payers only. */
const ATOM PROP_PAYEURS = 2468;
const char PROP_DLG[] = "RECHERCHE_DLG";

/* The controls of the criteria part: text limits, and whether the index
 * engine alone knows them. */
struct Critere {
  int id;
  int limite;
  int indexSeul;
};
// One table drives the text limits, the disabling without index, the clearing and the recognition
// of EN_CHANGE, so a new criterion must be entered here to get all four.
const Critere kCriteres[] = {
    {IDC_RECH_NOM, 79, 0},      {IDC_RECH_PRENOM, 79, 0},    {IDC_RECH_DOSSIER, 6, 0},
    {IDC_RECH_NUMSS, 31, 1},    {IDC_RECH_TELEPHONE, 31, 1}, {IDC_RECH_VILLE, 29, 1},
    {IDC_RECH_NAISSANCE, 14, 1}, {IDC_RECH_SECOND_NOM, 26, 1}, {IDC_RECH_TEXTE, 127, 1},
};

/* Headers that keep their distance to the right edge. */
const int kEntetesADroite[] = {IDC_RECH_ENTETE_VILLE, IDC_RECH_ENTETE_NAISSANCE, IDC_RECH_ENTETE_DOSSIER,
                               IDC_RECH_ENTETE_FIN};

/* What one open dialog keeps (property PROP_DLG, freed on WM_DESTROY). */
struct RechercheDlg {
  int index;              /* CheckConsistency accepted the current entry: the index engine */
  int hauteurCriteres;    /* window height of the criteria part */
  int largeurMin;         /* window width at opening */
  int remplissage;        /* the dialog itself fills the criteria: no clearing */
  RECT liste;             /* list 102 and header 105 at opening (client coordinates) */
  RECT entete105;
  int droite[4];          /* distance of kEntetesADroite to the right edge */
  // Client width at opening, from which OnSize works out how far header 105 must stretch.
  int clientLargeur;
  /* CLIEINDX.DAT is held only while a search runs (the engines open it):
   * between two searches another workstation may open it alone, for the
   * index check or a rebuild. */
};

// NULL before WM_INITDIALOG has stored the state, after WM_DESTROY, or when the allocation failed;
// callers have to test it.
RechercheDlg *Etat(HWND dlg) { return (RechercheDlg *)GetPropA(dlg, PROP_DLG); }

RECT RectClient(HWND dlg, int id)
{
  RECT r = {0, 0, 0, 0};
  HWND h = GetDlgItem(dlg, id);
  if (!h) return r;
  GetChildRect(h, dlg, &r);
  return r;
}

void Texte(HWND dlg, int id, char *out, int size)
{
  out[0] = 0;
  GetDlgItemTextA(dlg, id, out, size);
}

int ATexte(HWND dlg, int id)
{
  char t[256];
  Texte(dlg, id, t, sizeof t);
  return Qctrl_Trim(t) > 0;
}

void Message6(HWND dlg, int focus)
{
  MessageIdAvecTitre(dlg, IDS_AUCUN_PATIENT, MB_OK | MB_ICONINFORMATION);
  FocusDlgItem(dlg, focus);
}

void EnableVoisins(int enable)
{
  AppHandlesT *app = GetAppHandles();
  const int panes[] = {APP_PANE_HISTO, APP_PANE_SCHEMA, APP_PANE_OBSERV};
  for (int p : panes)
    if (app->hPanes[p]) EnableWindow(app->hPanes[p], enable);
}

HWND ControleAnimation(void)
{
  HWND main = GetAppHandles()->hMainWnd;
  return main ? GetDlgItem(main, IDC_MAIN_PATIENT) : NULL;
}

int HauteurCadre(void) { return GetSystemMetrics(SM_CYSIZEFRAME); }

// Both lists are emptied because Lance resets only the hidden one: after a search without result,
// the rows of the previous search would otherwise stay in list 102.
void VideListes(HWND dlg)
{
  SendDlgItemMessageA(dlg, IDC_RECH_LISTE, LB_RESETCONTENT, 0, 0);
  SendDlgItemMessageA(dlg, IDC_RECH_CACHEE, LB_RESETCONTENT, 0, 0);
}

/* The criteria part only: the window ends below control 103. */
void TailleCriteres(HWND dlg, RechercheDlg *d)
{
  RECT n = RectClient(dlg, IDC_RECH_NOMBRE);
  // Set before the resize: SetWindowPos can trigger WM_GETMINMAXINFO, and OnMinMax then holds the
  // window to this very height.
  d->hauteurCriteres = n.bottom + GetSystemMetrics(SM_CYCAPTION) + 4 * HauteurCadre() + 2;
  RECT w;
  GetWindowRect(dlg, &w);
  SetWindowPos(dlg, NULL, 0, 0, w.right - w.left, d->hauteurCriteres, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

/* The list part appears: the window grows to the bottom of list 102. */
void MontreListe(HWND dlg, int count)
{
  RechercheState *s = GetRechercheState();
  // Done for the first result only; a later search in the same dialog keeps the size the user has
  // given the window.
  if (!s->listeVisible) {
    SetWindowLongA(dlg, GWL_STYLE, GetWindowLongA(dlg, GWL_STYLE) | WS_MAXIMIZEBOX);
    RechercheDlg *d = Etat(dlg);
    int bas = d ? d->liste.bottom : RectClient(dlg, IDC_RECH_LISTE).bottom;
    RECT w;
    GetWindowRect(dlg, &w);
    // The flag goes up before the window grows, since OnMinMax would otherwise still pin the
    // height to the criteria part and OnSize would not lay out the list.
    s->listeVisible = 1;
    SetWindowPos(dlg, NULL, 0, 0, w.right - w.left, bas + GetSystemMetrics(SM_CYCAPTION) + 2 * HauteurCadre() + 2,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_FRAMECHANGED);
  }
  EnableWindow(GetDlgItem(dlg, IDC_RECH_TRI_NOM), TRUE);
  EnableWindow(GetDlgItem(dlg, IDC_RECH_TRI_DOSSIER), TRUE);
  char t[32];
  TexteNombreResultats(count, t, sizeof t);
  SetDlgItemTextA(dlg, IDC_RECH_NOMBRE, t);
  HWND liste = GetDlgItem(dlg, IDC_RECH_LISTE);
  // LB_SETCURSEL sends no notification, so the selection change is posted by hand. Being posted,
  // it reaches OnSelection after OnCommande1 has finished and closed CLIENTS.DAT.
  if (SendMessageA(liste, LB_GETCOUNT, 0, 0) > 0) {
    SendMessageA(liste, LB_SETCURSEL, 0, 0);
    PostMessageA(dlg, WM_COMMAND, MAKEWPARAM(IDC_RECH_LISTE, LBN_SELCHANGE), (LPARAM)liste);
  }
  // With the focus on the list, the next IDOK takes the selected row instead of searching again.
  SetFocus(liste);
}

/* The criteria controls' texts. */
void LitCriteres(HWND dlg, CriteresRecherche *c)
{
  Texte(dlg, IDC_RECH_NOM, c->nom, sizeof c->nom);
  Texte(dlg, IDC_RECH_PRENOM, c->prenom, sizeof c->prenom);
  Texte(dlg, IDC_RECH_DOSSIER, c->dossier, sizeof c->dossier);
  Texte(dlg, IDC_RECH_NUMSS, c->champ458, sizeof c->champ458);
  Texte(dlg, IDC_RECH_TELEPHONE, c->telephone, sizeof c->telephone);
  Texte(dlg, IDC_RECH_VILLE, c->ville, sizeof c->ville);
  Texte(dlg, IDC_RECH_NAISSANCE, c->naissance, sizeof c->naissance);
  Texte(dlg, IDC_RECH_SECOND_NOM, c->immat, sizeof c->immat);
  Texte(dlg, IDC_RECH_TEXTE, c->texte, sizeof c->texte);
}

// Judges the record now in the buffer, so it has meaning only after a load that succeeded.
int EstArchive(void) { return EstPatientArchive(ClientCourant()); }

/* Steps 2 and 3: the file number, or digits typed as a name. 1 when found. */
int OuvreParNumero(HWND dlg, int *handled)
{
  char t[128];
  *handled = 1;
  if (ATexte(dlg, IDC_RECH_DOSSIER)) {
    Texte(dlg, IDC_RECH_DOSSIER, t, sizeof t);
    if (FindClientByDossier(t) && !EstArchive()) {
      GetPayeurIfFamille();
      return 1;
    }
    Message6(dlg, IDC_RECH_DOSSIER);
    return 0;
  }
  Texte(dlg, IDC_RECH_NOM, t, sizeof t);
  // A name without leading digits gives 0 and is left to the search, as does "0" itself. "125" is
  // tried first as a file number, then, if that finds nobody or an archived patient, as a patient
  // number; a negative value is tried as a file number only.
  long valeur = atol(t);
  if (valeur != 0) {
    int32_t n = FindClientByDossier(t);
    if (!n || EstArchive()) n = valeur > 0 ? LoadPatientCourant((int32_t)valeur) : 0;
    if (n && !EstArchive()) return 1;
    Message6(dlg, IDC_RECH_DOSSIER);
    return 0;
  }
  *handled = 0;
  return 0;
}

/* Command 1 with CLIENTS.DAT open: 1 when the dialog ends with a patient. */
int Commande1(HWND dlg)
{
  HWND liste = GetDlgItem(dlg, IDC_RECH_LISTE);
  if (GetFocus() == liste) {
    PatientListItem it;
    int sel = (int)SendMessageA(liste, LB_GETCURSEL, 0, 0);
    if (sel < 0 || !GetPatientListItem(liste, sel, &it)) return 0;
    if (!LoadPatientCourant(it.numero) || EstArchive()) return 0;
    GetPayeurIfFamille();
    return 1;
  }
  int handled;
  int found = OuvreParNumero(dlg, &handled);
  if (handled) return found;

  CriteresRecherche c;
  LitCriteres(dlg, &c);
  // Stopped here because MoteurRechercheIndex, given no criterion, would walk the whole name key.
  if (CriteresVides(&c)) {
    FocusDlgItem(dlg, IDC_RECH_NOM);
    return 0;
  }
  PackedDate naissance = 0;
  if (!DateNaissanceCritere(c.naissance, TodayPacked(), &naissance)) {
    MessageIdAvecTitre(dlg, IDS_RECH_DATE_INVALIDE, MB_OK | MB_ICONEXCLAMATION);
    FocusDlgItem(dlg, IDC_RECH_NAISSANCE);
    return 0;
  }
  RechercheDlg *d = Etat(dlg);
  if (!d || !d->index) {
    /* Without the index the criteria of the index engine cannot be given. */
    c.champ458[0] = c.telephone[0] = c.ville[0] = c.immat[0] = c.texte[0] = 0;
    naissance = 0;
  }
  // The engines take their criteria from the current-patient buffers, so this must come right
  // before the run. It overwrites the current patient there, whom Lance reads back when the search
  // does not end on one patient.
  EcritCriteresRecherche(&c, naissance);
  VideListes(dlg);
  const int triNom = IsDlgButtonChecked(dlg, IDC_RECH_TRI_NOM) == BST_CHECKED;
  const int payeurs = GetPropA(dlg, MAKEINTATOM(PROP_PAYEURS)) != NULL;
  int count = d && d->index ? RecherchePatientIndex(dlg, triNom, payeurs) : RecherchePatientNom(dlg, triNom, payeurs);
  if (count == 0) {
    Message6(dlg, IDC_RECH_NOM);
    return 0;
  }
  // A sole result needs no list: Lance reads it into the buffers when the walk ended with B_OK or
  // B_END_OF_FILE, and the dialog closes on it.
  if (count == 1) {
    GetPayeurIfFamille();
    return 1;
  }
  MontreListe(dlg, count);
  return 0;
}

// Brackets Commande1 with the opening and closing of CLIENTS.DAT, so that its many returns need no
// cleanup. When the file does not open, the list part appears empty with a count of 0.
void OnCommande1(HWND dlg)
{
  if (!OpenClientFile()) {
    VideListes(dlg);
    MontreListe(dlg, 0);
    return;
  }
  int fin = Commande1(dlg);
  CloseClientFile();
  if (fin) EndDialog(dlg, 1);
}

/* The selected row back into the criteria, and made current unless the
 * caller asked for none. */
void OnSelection(HWND dlg)
{
  HWND liste = GetDlgItem(dlg, IDC_RECH_LISTE);
  PatientListItem it;
  int sel = (int)SendMessageA(liste, LB_GETCURSEL, 0, 0);
  if (sel < 0 || !GetPatientListItem(liste, sel, &it)) return;
  RechercheDlg *d = Etat(dlg);
  // Each text set below sends EN_CHANGE at once. Without this flag OnSaisie would take it for
  // typing: filling the file number would wipe the other criteria, and filling one of those would
  // wipe the file number.
  if (d) d->remplissage = 1;
  Zeruda_SetItemTextCut(dlg, IDC_RECH_NUMSS, it.champ458, sizeof it.champ458, 1);
  Zeruda_SetItemTextCut(dlg, IDC_RECH_TELEPHONE, it.telephone, sizeof it.telephone, 1);
  Zeruda_SetItemTextCut(dlg, IDC_RECH_NAISSANCE, it.naissance, sizeof it.naissance, 1);
  Zeruda_SetItemTextCut(dlg, IDC_RECH_PRENOM, it.prenom, sizeof it.prenom, 1);
  Zeruda_SetItemTextCut(dlg, IDC_RECH_NOM, it.nom, sizeof it.nom, 1);
  char dossier[8];
  // The item's file number is six characters without a terminator, hence the copy.
  memcpy(dossier, it.dossier, 6);
  dossier[6] = 0;
  Qctrl_Trim(dossier);
  SetDlgItemTextA(dlg, IDC_RECH_DOSSIER, dossier);
  Zeruda_SetItemTextCut(dlg, IDC_RECH_TEXTE, it.texte9, sizeof it.texte9 - 1, 1);
  Zeruda_SetItemTextCut(dlg, IDC_RECH_SECOND_NOM, it.immat, sizeof it.immat, 1);
  Zeruda_SetItemTextCut(dlg, IDC_RECH_VILLE, it.ville, sizeof it.ville, 1);
  if (d) d->remplissage = 0;
  RechercheState *s = GetRechercheState();
  // With sansApercu set, browsing the list fills the criteria but leaves the current patient as it
  // is.
  if (s->sansApercu) return;
  if (LoadPatientCourant(it.numero) && s->recharge) s->recharge(1);
}

// Empties the criteria except control sauf; the clear button passes 0 to spare none. The flag
// keeps OnSaisie out meanwhile.
void EffaceCriteres(HWND dlg, int sauf)
{
  RechercheDlg *d = Etat(dlg);
  if (d) d->remplissage = 1;
  for (const Critere &c : kCriteres)
    if (c.id != sauf) SetDlgItemTextA(dlg, c.id, "");
  if (d) d->remplissage = 0;
}

/* Typing in a criterion: the file number and the other criteria exclude each other. */
void OnSaisie(HWND dlg, int id)
{
  RechercheDlg *d = Etat(dlg);
  if (d && d->remplissage) return;
  // A criterion being emptied excludes nothing: only text typed into it clears the other side.
  if (!ATexte(dlg, id)) return;
  // The clearing below sends EN_CHANGE in its turn; the flag stops those messages from coming back
  // in here.
  if (d) d->remplissage = 1;
  if (id == IDC_RECH_DOSSIER) {
    for (const Critere &c : kCriteres)
      if (c.id != IDC_RECH_DOSSIER) SetDlgItemTextA(dlg, c.id, "");
  } else {
    SetDlgItemTextA(dlg, IDC_RECH_DOSSIER, "");
  }
  if (d) d->remplissage = 0;
}

int EstCritere(int id)
{
  for (const Critere &c : kCriteres)
    if (c.id == id) return 1;
  return 0;
}

// Cancelling from the list only goes back to the criteria, with the lists emptied and the window
// size kept; cancelling from elsewhere closes the dialog with 0, on which both entries restore the
// earlier patient.
void OnAnnule(HWND dlg)
{
  if (GetFocus() == GetDlgItem(dlg, IDC_RECH_LISTE)) {
    SetDlgItemTextA(dlg, IDC_RECH_NOMBRE, "");
    VideListes(dlg);
    FocusDlgItem(dlg, IDC_RECH_NOM);
    return;
  }
  EndDialog(dlg, 0);
}

BOOL OnInit(HWND dlg, LPARAM lp)
{
  RechercheState *s = GetRechercheState();
  s->listeVisible = 0;
  // If the allocation fails the dialog still works, but without layout on resizing and with the
  // name engine, since Commande1 finds no state.
  RechercheDlg *d = (RechercheDlg *)calloc(1, sizeof(RechercheDlg));
  if (d) SetPropA(dlg, PROP_DLG, d);
  SetWindowLongA(dlg, GWL_STYLE, GetWindowLongA(dlg, GWL_STYLE) & ~WS_MAXIMIZEBOX);
  EnableVoisins(0);
  AppHandlesT *app = GetAppHandles();
  if (app->hFonts[2]) Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
  if (app->hFonts[4]) SetDlgItemFont(dlg, IDC_RECH_NOMBRE, 4);
  for (const Critere &c : kCriteres) SendDlgItemMessageA(dlg, c.id, EM_LIMITTEXT, c.limite, 0);
  const CLIENTW *cl = ClientCourant();
  // Decides the engine for the life of the dialog. When entry and record disagree, the criteria
  // that only the index engine knows are disabled.
  const int index = EntreeAccordeeAuDossier(dlg, cl, IndexCourant());
  if (!index)
    for (const Critere &c : kCriteres)
      if (c.indexSeul) EnableWindow(GetDlgItem(dlg, c.id), FALSE);
  if (d) {
    d->index = index;
    // Positions are taken before TailleCriteres shrinks the window and before OnSize can move a
    // control; they are the reference for every later layout.
    d->liste = RectClient(dlg, IDC_RECH_LISTE);
    d->entete105 = RectClient(dlg, IDC_RECH_ENTETE_NOM);
    RECT client, w;
    GetClientRect(dlg, &client);
    GetWindowRect(dlg, &w);
    d->clientLargeur = client.right;
    d->largeurMin = w.right - w.left;
    for (int i = 0; i < 4; i++) d->droite[i] = client.right - RectClient(dlg, kEntetesADroite[i]).left;
    TailleCriteres(dlg, d);
  }
  // A nonzero option "Chercher" puts the file number first: it selects that sort order and gives
  // that field the focus.
  const int parDossier = ReadProfileInt("Options", "Chercher") != 0;
  CheckDlgButton(dlg, IDC_RECH_TRI_NOM, parDossier ? BST_UNCHECKED : BST_CHECKED);
  CheckDlgButton(dlg, IDC_RECH_TRI_DOSSIER, parDossier ? BST_CHECKED : BST_UNCHECKED);
  EnableWindow(GetDlgItem(dlg, IDC_RECH_TRI_NOM), FALSE);
  EnableWindow(GetDlgItem(dlg, IDC_RECH_TRI_DOSSIER), FALSE);
  const char *caption = (const char *)lp;
  if (caption && caption[0]) {
    // A first byte of 1 asks for payers only. It is then skipped, like any first byte up to the
    // blank, so "\1Title" shows as "Title". Without a caption the template's title stays.
    if ((unsigned char)caption[0] == 1) SetPropA(dlg, MAKEINTATOM(PROP_PAYEURS), (HANDLE)1);
    if ((unsigned char)caption[0] < 33) caption++;
    SetWindowTextA(dlg, caption);
  }
  if (ControleAnimation()) AnimateWindowEffect(ControleAnimation(), dlg, 0);
  FocusDlgItem(dlg, parDossier ? IDC_RECH_DOSSIER : IDC_RECH_NOM);
  // FALSE because the focus has just been set; TRUE would let the dialog manager move it to its
  // default control.
  return FALSE;
}

void OnDestroy(HWND dlg)
{
  if (ControleAnimation()) AnimateWindowEffect(ControleAnimation(), dlg, 1);
  EnableVoisins(1);
  RechercheDlg *d = Etat(dlg);
  // The property goes before the memory is freed, so that a message still to come gets NULL from
  // Etat and not a dangling pointer.
  RemovePropA(dlg, PROP_DLG);
  free(d);
  GetRechercheState()->listeVisible = 0;
}

void OnSize(HWND dlg)
{
  RechercheDlg *d = Etat(dlg);
  if (!d || !GetRechercheState()->listeVisible) return;
  RECT client;
  GetClientRect(dlg, &client);
  // Six windows move together: the list, header 105 and the four headers on the right.
  // DeferWindowPos may answer NULL, after which the lambda does nothing and the batch is not
  // ended.
  HDWP dwp = BeginDeferWindowPos(6);
  auto move = [&](int id, int x, int y, int w, int h) {
    HWND c = GetDlgItem(dlg, id);
    if (c && dwp) dwp = DeferWindowPos(dwp, c, NULL, x, y, w > 0 ? w : 1, h > 0 ? h : 1, SWP_NOZORDER);
  };
  move(IDC_RECH_LISTE, d->liste.left, d->liste.top, client.right - 4 - d->liste.left, client.bottom - 4 - d->liste.top);
  // Opened 600 wide and now 700, delta is 100: header 105 widens by 100, and a header that began
  // at 450, thus 150 from the right edge, moves to 550.
  const int delta = client.right - d->clientLargeur;
  move(IDC_RECH_ENTETE_NOM, d->entete105.left, d->entete105.top, d->entete105.right - d->entete105.left + delta,
       d->entete105.bottom - d->entete105.top);
  for (int i = 0; i < 4; i++) {
    RECT r = RectClient(dlg, kEntetesADroite[i]);
    move(kEntetesADroite[i], client.right - d->droite[i], r.top, r.right - r.left, r.bottom - r.top);
  }
  if (dwp) EndDeferWindowPos(dwp);
  InvalidateRect(GetDlgItem(dlg, IDC_RECH_LISTE), NULL, TRUE);
}

void OnMinMax(HWND dlg, MINMAXINFO *mm)
{
  RechercheDlg *d = Etat(dlg);
  // Windows sends this message while the window is being created, before OnInit has stored any
  // state.
  if (!d) return;
  mm->ptMinTrackSize.x = d->largeurMin;
  if (!GetRechercheState()->listeVisible) {
    // Equal minimum and maximum heights let the user change only the width while the list is
    // hidden.
    mm->ptMinTrackSize.y = mm->ptMaxTrackSize.y = d->hauteurCriteres;
    return;
  }
  RECT w;
  GetWindowRect(dlg, &w);
  POINT bas = {0, d->entete105.bottom};
  ClientToScreen(dlg, &bas);
  mm->ptMinTrackSize.y = bas.y - w.top + 4 + HauteurCadre() + 20;
}

/* Type-ahead: the next row whose name begins with the letter typed. */
LRESULT OnCharToItem(HWND dlg, WPARAM wp, LPARAM lp)
{
  HWND liste = GetDlgItem(dlg, IDC_RECH_LISTE);
  if ((HWND)lp != liste || !GetRechercheState()->listeVisible) return -1;
  unsigned char ch = (unsigned char)LOWORD(wp);
  if (ch < ' ') return -1;
  // CharUpperA converts a single character when the high part of the pointer is zero, hence the
  // unsigned casts here and on the row's letter: a sign-extended accented letter would be taken
  // for an address.
  char cherche = (char)(UINT_PTR)CharUpperA((LPSTR)(UINT_PTR)ch);
  const int count = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
  const int courant = (int)SendMessageA(liste, LB_GETCURSEL, 0, 0);
  for (int k = 1; k <= count; k++) {
    // Starts after the current row and wraps round to end on it: with 5 rows and row 3 selected,
    // the order is 4, 0, 1, 2, 3. Without a selection courant is -1 and the walk starts at row 0.
    int i = (courant + k) % count;
    PatientListItem it;
    if (!GetPatientListItem(liste, i, &it)) continue;
    char premiere = (char)(UINT_PTR)CharUpperA((LPSTR)(UINT_PTR)(unsigned char)it.nom[0]);
    if (premiere == cherche) return i;
  }
  return -1;
}

void OnStatusHint(void)
{
  HWND main = GetAppHandles()->hMainWnd;
  if (!main) return;
  char hint[256];
  LoadResString(IDS_AIDE_RECHERCHE, hint, sizeof hint);
  SetDlgItemTextA(main, IDC_MAIN_STATUS, hint);
}

/* The patient current before comes back, or none. */
void RestaurePatient(int32_t avant)
{
  if (avant > 0 && LoadPatientCourant(avant)) return;
  ResetPatientCourant();
}

}  // namespace

void TexteNombreResultats(int count, char *out, int size)
{
  // 5000 shows as "5000", 5001 as "5001...".
  snprintf(out, size, count > 5000 ? "%d..." : "%d", count);
}

// Messages left by break, WM_DESTROY and WM_SIZE among them, go on to CommonDialogProc after their
// handling here.
INT_PTR CALLBACK RecherchePatientDlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    return OnInit(dlg, lp);
  case WM_DESTROY:
    OnDestroy(dlg);
    break;
  case WM_ACTIVATE:
    if (LOWORD(wp) != WA_INACTIVE) OnStatusHint();
    break;
  case WM_SIZE:
    if (wp != SIZE_MINIMIZED) OnSize(dlg);
    break;
  case WM_GETMINMAXINFO:
    OnMinMax(dlg, (MINMAXINFO *)lp);
    return TRUE;
  case WM_MEASUREITEM:
  case WM_DRAWITEM:
  case WM_DELETEITEM:
    return PatientListDialogMessage(dlg, msg, lp, IDC_RECH_CACHEE);
  case WM_CHARTOITEM:
    // WM_CHARTOITEM is one of the few messages whose result a dialog procedure returns directly,
    // without DWL_MSGRESULT.
    return (INT_PTR)OnCharToItem(dlg, wp, lp);
  case WM_COMMAND: {
    const int id = LOWORD(wp), code = HIWORD(wp);
    switch (id) {
    case IDOK:
      OnCommande1(dlg);
      return TRUE;
    case IDCANCEL:
      OnAnnule(dlg);
      return TRUE;
    case IDC_RECH_EFFACER:
      EffaceCriteres(dlg, 0);
      FocusDlgItem(dlg, IDC_RECH_NOM);
      return TRUE;
    case IDC_RECH_TRI_NOM:
    case IDC_RECH_TRI_DOSSIER:
      if (code == BN_CLICKED) {
        FocusDlgItem(dlg, IDC_RECH_NOM);
        TriResultatsRecherche(dlg, id == IDC_RECH_TRI_NOM);
      }
      return TRUE;
    case IDC_RECH_LISTE:
      // The double click has left the focus on the list, so the posted IDOK makes Commande1 take
      // the selected row.
      if (code == LBN_DBLCLK) PostMessageA(dlg, WM_COMMAND, IDOK, 0);
      else if (code == LBN_SELCHANGE) OnSelection(dlg);
      return TRUE;
    default:
      if (code == EN_CHANGE && EstCritere(id)) {
        OnSaisie(dlg, id);
        return TRUE;
      }
    }
    break;
  }
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

void RunRecherchePatient(HWND parent)
{
  // Noted before the dialog opens, since both searching and browsing the list replace the current
  // patient.
  int32_t avant = NumPatientCourant();
  INT_PTR r = ModalAxDialog(GetAppHandles()->hInst, IDD_RECHERCHE_PATIENT, parent, RecherchePatientDlgProc, 0);
  if (r != 1) RestaurePatient(avant);
}

// Answers the number of the patient picked, or 0, and leaves the caller's patient current in
// either case. The caption may begin with the byte that OnInit reads as payers only.
int32_t SelectAutrePatient(HWND parent, const char *caption)
{
  int32_t avant = NumPatientCourant();
  INT_PTR r = ModalAxDialog(GetAppHandles()->hInst, IDD_RECHERCHE_PATIENT, parent, RecherchePatientDlgProc,
                            (LPARAM)caption);
  // Read before RestaurePatient, which puts the earlier patient back into the buffers.
  int32_t choisi = r == 1 ? NumPatientCourant() : 0;
  RestaurePatient(avant);
  return choisi > 0 ? choisi : 0;
}

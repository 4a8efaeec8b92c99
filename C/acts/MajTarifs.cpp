/* The fee update of the act catalogue (dialog 142): every act of the
 * current practice brought to the insurance bases of its coding, or raised
 * by a percentage where it carries an expense qualifier. The job runs on the
 * user-interface thread and pumps the messages itself between acts; the
 * dialog's buttons only change the job's flags, which the walk reads before
 * each act. */
#include <windows.h>

#include <stdio.h>
#include <string.h>

#include "C/acts/FicheActe.h"
#include "C/acts/PageDents.h"
#include "C/acts/ParmActe.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Montants.h"
#include "C/frame/MsgBox.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/tables/EuroConversion.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/ActsIds.h"

namespace {

const char kParact[] = "%sPARACT.DAT";

/* The job's flags and the walk's last status (the editor's repositioning
 * sets it). */
struct MajTarifsEtat {
  int arret;       /* stop requested */
  int enCours;     /* running */
  int passer;      /* skip the waiting act */
  int arretQualif; /* stop at acts that carry a qualifier */
  int statut;
  MajTarifsAttenteFn attente;
};
MajTarifsEtat g_etat;

int Qualifie(const char q[5]) { return (unsigned char)q[0] > ' '; }
int ActeQualifie(const NactePara *a) { return Qualifie(a->codeMontant1) || Qualifie(a->codeMontant2); }
int MontantsSupplementaires(const NactePara *a) { return a->marqueMZ[0] == 'M' && a->marqueMZ[1] == 'Z'; }
int EstCCAM(const NactePara *a) { return a->marqueCCAM == ACTE_MARQUE_CCAM; }

void Enable(HWND dlg, int id, int on) { EnableWindow(GetDlgItem(dlg, id), on); }

/* 132, 200 and 133 as the job waits (on) or runs (off). */
void BoutonsEnAttente(HWND dlg, int attente)
{
  Enable(dlg, IDC_MAJT_PASSER, attente);
  Enable(dlg, IDC_MAJT_MODIFIER, attente);
  Enable(dlg, IDC_MAJT_CONTINUER, attente);
}

/* The insurance base of the adult (enfant 0) or child amount; the act's own
 * amount without the care entry's service. */
int32_t Base(const NactePara *a, int enfant, int16_t *fixe)
{
  const FicheActeSoinsLink *l = GetFicheActeSoinsLink();
  if (l && l->calculBaseSecuActeP) return l->calculBaseSecuActeP(a, 0, fixe, enfant);
  return enfant ? a->montant2 : a->montant1;
}

struct Nouveaux {
  int32_t montant1, montant2;
  int fixe;
};

/* The new amounts of an act at percentage p (hundredths). */
Nouveaux Calcule(const NactePara *a, int32_t p, int depassement)
{
  int16_t fixe1 = 0, fixe2 = 0;
  const int32_t base1 = Base(a, 0, &fixe1), base2 = Base(a, 1, &fixe2);
  Nouveaux n = {base1, base2, fixe1 || fixe2};
  if (!ActeQualifie(a)) return n;
  const int32_t montants[2] = {a->montant1, a->montant2}, bases[2] = {base1, base2};
  const char *qualif[2] = {a->codeMontant1, a->codeMontant2};
  int32_t *out[2] = {&n.montant1, &n.montant2};
  for (int i = 0; i < 2; i++) {
    if (!Qualifie(qualif[i])) continue;
    const int64_t part = depassement ? (int64_t)montants[i] - bases[i] : montants[i];
    *out[i] = (int32_t)(montants[i] + (int64_t)p * part / 10000);
  }
  return n;
}

int32_t ArrondiUnite(int32_t m) { return m > 0 && m % 100 ? (m / 100 + 1) * 100 : m; }

/* Reads the act under lock into the working record; an act whose code
 * begins with a blank is found again on the same key. */
int RelitVerrouille(const NactePara *a)
{
  SetActeParaKey(a->cabinet, a->code);
  int st = BtrActeParaOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0);
  if (st != B_OK && a->code[0] == ' ') {
    st = BtrActeParaOperation(B_GET_GE, 0);
    if (st == B_OK && memcmp(GetNactePara()->code, "      ", 6) != 0) st = B_KEY_NOT_FOUND;
  }
  return st;
}

/* Updates the act in the working record. -> the status (0 also when
 * nothing needed writing). */
int MetAJour(HWND dlg)
{
  NactePara *a = GetNactePara();
  char texte[32] = "";
  GetDlgItemTextA(dlg, IDC_MAJT_POURCENT, texte, sizeof texte);
  const int32_t p = ParseMontant2Dec(texte);
  const int depassement = IsDlgButtonChecked(dlg, IDC_MAJT_DEPASSEMENT) == BST_CHECKED;
  Nouveaux n = Calcule(a, p, depassement);
  if (n.fixe) a->euro = 'O';
  if (n.montant1 == a->montant1 && n.montant2 == a->montant2) return B_OK;
  const NactePara calcule = *a;
  int st = RelitVerrouille(&calcule);
  if (st != B_OK) return st;
  /* The act as stored now: another workstation may have changed it while
   * the job waited; the new amounts are those of what is written. */
  if (a->montant1 != calcule.montant1 || a->montant2 != calcule.montant2 ||
      memcmp(a->codeMontant1, calcule.codeMontant1, 10) != 0 || memcmp(a->code, calcule.code, 6) != 0) {
    n = Calcule(a, p, depassement);
  }
  if (n.fixe) a->euro = 'O';
  a->montant1 = depassement ? ArrondiUnite(n.montant1) : n.montant1;
  a->montant2 = depassement ? ArrondiUnite(n.montant2) : n.montant2;
  if (a->euro != 'O' && IsWindow(GetDlgItem(dlg, IDC_MAJT_FRANCS)) &&
      IsDlgButtonChecked(dlg, IDC_MAJT_FRANCS) == BST_CHECKED) {
    a->montant1 = ConvertitFrancsEnEuros(a->montant1);
    a->montant2 = ConvertitFrancsEnEuros(a->montant2);
    if (MontantsSupplementaires(a)) {
      a->montant3 = ConvertitFrancsEnEuros(a->montant3);
      a->montant4 = ConvertitFrancsEnEuros(a->montant4);
    }
    a->euro = 'O';
  }
  st = BtrActeParaOperation(B_UPDATE, 0);
  if (st != B_OK) BtrActeParaOperation(B_UNLOCK, 0);
  return st;
}

void Texte(HWND dlg, int id, const char *p, size_t n)
{
  char t[32];
  snprintf(t, sizeof t, "%.*s", (int)n, p);
  SetDlgItemTextA(dlg, id, t);
}

void Montant(HWND dlg, int id, int32_t m, int euros) { SetDlgItemTextA(dlg, id, FormatMontant(m, 9, euros)); }

void Euros(HWND dlg, int id, int32_t m, int euros)
{
  if (GetDlgItem(dlg, id)) SetDlgItemTextA(dlg, id, FormatMontant(euros ? m : ConvertitFrancsEnEuros(m), 9, 1));
}

/* Opens the waiting act in the editor, then finds the walk's place again. */
void Modifie(HWND dlg)
{
  NactePara *a = GetNactePara();
  char code[6];
  memcpy(code, a->code, 6);
  const int16_t cabinet = a->cabinet;
  BtrActeParaOperation(B_CLOSE, 0);
  EnableWindow(dlg, FALSE);
  ShowFicheActe(dlg, 0x81);
  EnableWindow(dlg, TRUE);
  SetActiveWindow(dlg);
  int passer = 0;
  if (OpenBtrActePara()) {
    SetActeParaKey(cabinet, code);
    g_etat.statut = BtrActeParaOperation(B_GET_GE, 0);
    /* The edited act is left as saved; an act deleted in the editor leaves
     * the next one waiting its turn. */
    passer = g_etat.statut == B_OK && memcmp(a->code, code, 6) == 0 && a->cabinet == cabinet;
  } else {
    g_etat.statut = B_TABLE_NOT_OPEN;
  }
  AfficheActeMajTarifs(dlg);
  BoutonsEnAttente(dlg, 0);
  g_etat.enCours = 1;
  g_etat.passer = passer;
}

void Ouvre(HWND dlg)
{
  const AppHandlesT *app = GetAppHandles();
  if (app->hFonts[2]) Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
  Enable(dlg, IDC_MAJT_PASSER, 0);
  Enable(dlg, IDC_MAJT_MODIFIER, 0);
  CheckDlgButton(dlg, IDC_MAJT_ARRET_QUALIFIES, BST_CHECKED);
  CheckDlgButton(dlg, IDC_MAJT_DEPASSEMENT, BST_UNCHECKED);
  ShowWindow(GetDlgItem(dlg, IDC_MAJT_PAUSE), SW_HIDE);
  if (Qctrl_DoubleAffichage()) {
    CheckDlgButton(dlg, IDC_MAJT_FRANCS, Zeruda_EuroMonnaieTravail() ? BST_CHECKED : BST_UNCHECKED);
  } else {
    DestroyWindow(GetDlgItem(dlg, IDC_MAJT_FRANCS));
    for (int id = IDC_MAJT_EUROS1; id <= IDC_MAJT_EUROS_TITRE2; id++) DestroyWindow(GetDlgItem(dlg, id));
  }
}

/* A window message taken and handled; 0 when none was waiting. */
int TraiteMessage(HWND dlg)
{
  MSG m;
  if (!PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) return 0;
  if (m.message == WM_QUIT) {
    PostQuitMessage((int)m.wParam);
    g_etat.arret = 1;
    return 1;
  }
  if (!IsDialogMessageA(dlg, &m)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  return 1;
}

}  // namespace

void SetMajTarifsAttenteFn(MajTarifsAttenteFn fn) { g_etat.attente = fn; }

void AfficheActeMajTarifs(HWND dlg)
{
  const NactePara *a = GetNactePara();
  const int euros = a->euro == 'O';
  Texte(dlg, IDC_MAJT_CODE, a->code, 6);
  Texte(dlg, IDC_MAJT_LIBELLE, a->libelle, 20);
  if (EstCCAM(a)) {
    Texte(dlg, IDC_MAJT_COTATION, a->codeCCAM, 7);
    SetDlgItemTextA(dlg, IDC_MAJT_COEF1, "");
    SetDlgItemTextA(dlg, IDC_MAJT_COEF2, "");
  } else {
    Texte(dlg, IDC_MAJT_COTATION, a->lettreCle, 5);
    SetDlgItemTextA(dlg, IDC_MAJT_COEF1, FormatMontantLargeur(a->coef1, 6));
    SetDlgItemTextA(dlg, IDC_MAJT_COEF2, FormatMontantLargeur(a->coef2, 6));
  }
  Montant(dlg, IDC_MAJT_MONTANT1, a->montant1, euros);
  Montant(dlg, IDC_MAJT_MONTANT2, a->montant2, euros);
  Texte(dlg, IDC_MAJT_QUALIF1, a->codeMontant1, 5);
  Texte(dlg, IDC_MAJT_QUALIF2, a->codeMontant2, 5);
  Euros(dlg, IDC_MAJT_EUROS1, a->montant1, euros);
  Euros(dlg, IDC_MAJT_EUROS2, a->montant2, euros);
  const int mz = MontantsSupplementaires(a);
  const int32_t m3 = mz ? a->montant3 : a->montant1, m4 = mz ? a->montant4 : a->montant2;
  Montant(dlg, IDC_MAJT_MONTANT3, m3, euros);
  Montant(dlg, IDC_MAJT_MONTANT4, m4, euros);
  Euros(dlg, IDC_MAJT_EUROS3, m3, euros);
  Euros(dlg, IDC_MAJT_EUROS4, m4, euros);
}

int MajTarifsActesLoop(HWND dlg)
{
  if (!OpenBtrActePara()) return 0;
  ScopedActeCourant garde;
  const int16_t cabinet = CabinetCourant();
  SetActeParaKey(cabinet, NULL);
  NactePara *a = GetNactePara();
  g_etat.statut = BtrActeParaOperation(B_GET_GE, 0);
  while (g_etat.statut == B_OK && a->cabinet == cabinet && !g_etat.arret) {
    if (TraiteMessage(dlg)) continue;
    if (!g_etat.enCours) {
      /* Waiting for the user: the thread sleeps until a message comes. */
      if (g_etat.attente) g_etat.attente(dlg);
      else WaitMessage();
      continue;
    }
    AfficheActeMajTarifs(dlg);
    if (g_etat.passer) {
      ShowWindow(GetDlgItem(dlg, IDC_MAJT_PAUSE), SW_HIDE);
      g_etat.passer = 0;
    } else if (g_etat.arretQualif && ActeQualifie(a)) {
      g_etat.enCours = 0;
      BoutonsEnAttente(dlg, 1);
      ShowWindow(GetDlgItem(dlg, IDC_MAJT_PAUSE), SW_SHOW);
      continue;
    } else {
      const int st = MetAJour(dlg);
      if (st != B_OK) {
        g_etat.statut = st;
        break;
      }
    }
    g_etat.statut = BtrActeParaOperation(B_GET_NEXT, 0);
    g_etat.arretQualif = IsDlgButtonChecked(dlg, IDC_MAJT_ARRET_QUALIFIES) == BST_CHECKED;
  }
  const int st = g_etat.statut;
  BtrActeParaOperation(B_CLOSE, 0);
  if (st != B_OK && st != B_END_OF_FILE) ErrBtrv(st, kParact);
  LOG(INFO) << "MajTarifsActesLoop : fin, statut " << st;
  return 1;
}

INT_PTR CALLBACK MajTarifs_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    Ouvre(dlg);
    CommonDialogProc(dlg, msg, wp, lp);
    return TRUE;
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDOK:
      SendMessageA(dlg, WM_NEXTDLGCTL, 0, 0);
      return TRUE;
    case IDC_MAJT_CONTINUER:
      BoutonsEnAttente(dlg, 0);
      g_etat.enCours = 1;
      g_etat.passer = 0;
      g_etat.arretQualif = 0;
      return TRUE;
    case IDC_MAJT_PASSER:
      BoutonsEnAttente(dlg, 0);
      g_etat.enCours = 1;
      g_etat.passer = 1;
      return TRUE;
    case IDC_MAJT_MODIFIER:
      Modifie(dlg);
      return TRUE;
    case IDC_MAJT_ARRET_QUALIFIES:
      g_etat.arretQualif = IsDlgButtonChecked(dlg, IDC_MAJT_ARRET_QUALIFIES) == BST_CHECKED;
      return TRUE;
    case IDCANCEL:
      if (g_etat.enCours) {
        Enable(dlg, IDC_MAJT_PASSER, 1);
        Enable(dlg, IDC_MAJT_MODIFIER, 1);
        Enable(dlg, IDC_MAJT_CONTINUER, 0);
        g_etat.enCours = 0;
        g_etat.arret = 0;
        AfficheActeMajTarifs(dlg);
      } else {
        g_etat.arret = 1;
      }
      return TRUE;
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

int RunMajTarifsActes(HWND parent, int ask)
{
  if (ask && !AskQuestionId(parent, IDS_MAJ_TARIFS_QUESTION, 0)) return 0;
  const MajTarifsAttenteFn attente = g_etat.attente;
  g_etat = MajTarifsEtat();
  g_etat.attente = attente;
  g_etat.arretQualif = 1;
  if (parent) EnableWindow(parent, FALSE);
  HWND dlg = CreateModelessDialogParam(NULL, IDD_MAJ_TARIFS, parent, MajTarifs_DlgProc, 0);
  if (dlg) {
    ShowWindow(dlg, SW_SHOW);
    MajTarifsActesLoop(dlg);
  }
  if (parent) EnableWindow(parent, TRUE);
  if (dlg) {
    ShowWindow(dlg, SW_HIDE);
    DestroyWindow(dlg);
  }
  return 1;
}

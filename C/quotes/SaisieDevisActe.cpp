/* The operations of a proposition window's line-entry panel that work from
 * the current act record: filling the panel, loading and choosing an act,
 * checking the fields before a line is written, the bridge-conditions box. */
#include "C/quotes/SaisieDevis.h"

#include <stdio.h>
#include <string.h>

#include "C/acts/ActsLaterDevis.h"
#include "C/care/ActeVersSoin.h"
#include "C/care/CodageDents.h"
#include "C/care/ReglesFacturation.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Montants.h"
#include "C/frame/MsgBox.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisLater.h"
#include "C/quotes/DevisSchema.h"
#include "C/quotes/LignesDevis.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/QuotesIds.h"

namespace {

/* Rule values of an act whose materials text opens the observation. */
enum { REGLE_MATERIAUX_1 = 1012004, REGLE_MATERIAUX_2 = 267270 };

int EnEuros(HWND f) { return IsDlgButtonChecked(f, IDC_DEVIS_EURO) == BST_CHECKED; }

/* A fixed-width field of the act as text, trimmed. */
void Champ(const char *src, int n, char *out)
{
  // `out` must hold n + 1 bytes: the record's field carries no terminating zero, so one is added
  // before trimming.
  memcpy(out, src, (size_t)n);
  out[n] = 0;
  for (int i = 0; i < n; i++)
    if (!out[i]) break;
  Qctrl_Trim(out);
}

/* An amount shown in the window's currency. */
int32_t DansDevise(int32_t montant, int montantEnEuros, int fenetreEnEuros)
{
  // The flags are compared as integers, so each must be exactly 0 or 1; when they differ, the
  // window's flag alone gives the direction.
  if (montantEnEuros == fenetreEnEuros) return montant;
  return fenetreEnEuros ? Zeruda_FrancsEnEuros(montant) : Zeruda_EurosEnFrancs(montant);
}

/* Step 2: the act's four amounts in the window's currency. */
void DeviseActe(NactePara *a, int euros)
{
  // Converts the shared act record in place. The euro mark changes together with the amounts, so a
  // second fill of the panel does not convert them twice; a mark other than 'O' counts as francs.
  int32_t *m[4] = {&a->montant1, &a->montant2, &a->montant3, &a->montant4};
  if (euros && a->euro != 'O') {
    for (int i = 0; i < 4; i++) *m[i] = Zeruda_FrancsEnEuros(*m[i]);
    a->euro = 'O';
  } else if (!euros && a->euro == 'O') {
    for (int i = 0; i < 4; i++) *m[i] = Zeruda_EurosEnFrancs(*m[i]);
    a->euro = 'N';
  }
}

int CodeVide(const char *code, int n)
{
  // A zero byte ends the code early, so an empty string counts as blank too.
  for (int i = 0; i < n && code[i]; i++)
    if (code[i] != ' ') return 0;
  return 1;
}

}  // namespace

int RemplitSaisieDevis(HWND f)
{
  NactePara *a = GetNactePara();
  // A first byte 7 marks a multiple act: the panel's fields stay as they are.
  if ((unsigned char)a->code[0] == 7) return 1;
  const int euros = EnEuros(f);
  // Must come before ActP_to_histo, which works out the fee from these amounts; the fee is then
  // shown without further conversion.
  DeviseActe(a, euros);
  const PackedDate aujourdhui = TodayPacked();
  // Stays 0 for a blank code: the CCAM box is then left alone and the key-letter branch below
  // fills the code field.
  int ccam = 0;
  if (!CodeVide(a->code, 6)) {
    ccam = Dadodor_IsActeCCAMALaDate(f, a, aujourdhui) || TestSiActIsCcam_Bis(f, *a);
    CheckDlgButton(f, IDC_SAISIE_DEVIS_CCAM, ccam ? BST_CHECKED : BST_UNCHECKED);
    BasculeCodeCCAM(f);
  }

  /* The fee as the care history's rules give it for the typed teeth. */
  char dents[64];
  GetDlgItemTrimmed(f, IDC_SAISIE_DEVIS_DENTS, dents, sizeof dents);
  soinW s;
  soinW2 s2;
  memset(&s, 0, sizeof s);
  memset(&s2, 0, sizeof s2);
  s.date = aujourdhui;
  uint8_t kind = 0;
  int poids = 0;
  // The flags take the kind of teeth only when the text could be coded; otherwise they keep the 0
  // of the memset.
  if (CodeDentsDepuisTexte(dents, s.zones, &s.masqueDents, &s2.masqueLactees, &kind, &poids, 0)) s.flags = kind;
  char z[4];
  ZonesActeDevis(s.zones, z);
  ActP_to_histo(f, a, &s, &s2, z[0], z[1], z[2], z[3], 68, 0, 0);
  // Unlike HonoraireLigne, an amount kind other than 'A', 'C' or 'S' gives a fee of 0, not the
  // first amount.
  int32_t fee = a->colonne == 'A' ? s.montantA : a->colonne == 'C' ? s.montantC : a->colonne == 'S' ? s.montantS : 0;

  char t[32];
  Champ(a->libelle, 20, t);
  SetDlgItemTextA(f, IDC_SAISIE_DEVIS_LIBELLE, t);
  if (ccam) {
    Champ(a->codeCCAM, 7, t);
    SetDlgItemTextA(f, IDC_SAISIE_DEVIS_CODE, t);
  } else {
    Champ(a->lettreCle, 5, t);
    SetDlgItemTextA(f, IDC_SAISIE_DEVIS_CODE, t);
    SetDlgItemMontant(f, IDC_SAISIE_DEVIS_COEF, a->coef1);
  }
  SendDlgItemMessageA(f, IDC_SAISIE_DEVIS_SORTE, CB_SETCURSEL, a->colonne == 'A' ? 1 : a->colonne == 'C' ? 2 : 0, 0);
  SetDlgItemMontant(f, IDC_SAISIE_DEVIS_MONTANT, fee);
  // The base and both refunds go back to zero so that the figures of the act shown before do not
  // remain beside the new one.
  SetDlgItemMontant(f, IDC_SAISIE_DEVIS_BASE, 0);
  SetDlgItemMontant(f, IDC_SAISIE_DEVIS_SECU, 0);
  SetDlgItemMontant(f, IDC_SAISIE_DEVIS_MUT, 0);

  /* The observation: the act's own text when it asks for it, the materials first. */
  HGLOBAL obs = (a->flags239 & 0x02) ? ReadObsActeP(CabinetCourant(), a) : NULL;
  if ((a->marqueEtendue == REGLE_MATERIAUX_1 || a->marqueEtendue == REGLE_MATERIAUX_2) && a->flag224 == 'O') {
    HGLOBAL avec = AjouteMateriauxObs(obs, a->materiaux);
    if (avec) {
      // The joined text is a block of its own, so the act's text is released here; when the join
      // gives null, the act's text is kept and shown alone.
      if (obs) GlobalFree(obs);
      obs = avec;
    }
  }
  const char *texte = obs ? (const char *)GlobalLock(obs) : NULL;
  SetDlgItemTextA(f, IDC_SAISIE_DEVIS_OBS, texte ? texte : "");
  if (texte) GlobalUnlock(obs);
  // The edit control holds its own copy of the text, so the block can be freed once it has been
  // set.
  if (obs) GlobalFree(obs);

  if (ReadActeParact2(CabinetCourant(), a))
    SetDlgItemMontant(f, IDC_SAISIE_DEVIS_FABRICATION, DansDevise(GetActeParact2()->charges, a->euro == 'O', euros));
  return 1;
}

/* Clears the current act and gives the typed code as the act table's key:
 * six characters, blank-padded, in `c` (8 bytes). */
static void CodeActeVide(NactePara *a, const char *code, char c[8])
{
  // Cleared first so that a failed load cannot leave the previous act current. `code` must
  // therefore not point into this record.
  InitNactePara(a);
  memset(c, ' ', 6);
  c[6] = c[7] = 0;
  memcpy(c, code, code ? strnlen(code, 6) : 0);
}

int ChargeActeSaisieDevis(HWND f, const char *code)
{
  NactePara *a = GetNactePara();
  char c[8];
  CodeActeVide(a, code, c);
  for (int i = 0; i < 6; i++)
    if ((unsigned char)c[i] < ' ') c[i] = ' ';
  // The record has just been cleared, so this fill shows an empty act rather than the last one.
  if (CodeVide(c, 6)) {
    RemplitSaisieDevis(f);
    return 0;
  }
  int st = LoadActeParaByCode(c);
  if (st == 0) {
    RemplitSaisieDevis(f);
    return 1;
  }
  int trouve = 0;
  // Only a missing key leads to the second try, as a multiple act; any other status counts as a
  // failure. The mark 7 takes the first place, so five characters of the code remain: "ABCDE " is
  // looked up as 7 followed by "ABCDE".
  if (st == B_KEY_NOT_FOUND) {
    char multiple[8];
    multiple[0] = 7;
    memcpy(multiple + 1, c, 5);
    multiple[6] = 0;
    trouve = LoadActeParaByCode(multiple) == 0;
  }
  if (!trouve) InitNactePara(a);
  // For a multiple act this returns at once and the fields keep their contents; after a failure it
  // shows the cleared act.
  RemplitSaisieDevis(f);
  return trouve;
}

void CodeChoisiSaisieDevis(const char *buffer, char *code)
{
  memcpy(code, buffer, 6);
  code[6] = 0;
  // The mark is dropped here and put back by ChargeActeSaisieDevis: 7 followed by "ABCDE" becomes
  // " ABCDE", trimmed to "ABCDE", which is then tried as a plain code before the multiple one.
  if ((unsigned char)code[0] == 7) code[0] = ' ';
  for (int i = 0; i < 6; i++)
    if ((unsigned char)code[i] < ' ') code[i] = ' ';
  Qctrl_Trim(code);
}

int ChoixActeSaisieDevis(HWND f, int mode)
{
  if (!mode) return 0;
  char buffer[16];
  memset(buffer, 0, sizeof buffer);
  // The buffer serves both ways: it takes at most 8 characters of teeth into the dialog and brings
  // the chosen code back.
  GetDlgItemTextA(f, IDC_SAISIE_DEVIS_DENTS, buffer, 9);
  /* The dialog ends with 0 whether an act was chosen or not: a cancel leaves
   * the buffer's first byte 0. A dialog that did not open leaves the teeth. */
  if (RunModalDialog(f, ChoixActeDlgProc, IDD_CHOIX_ACTE, NULL, (LPARAM)buffer) < 0 || !buffer[0]) return 0;
  char code[8];
  CodeChoisiSaisieDevis(buffer, code);
  // Must run before the act is loaded: it clears and reloads the same shared record by the plain
  // code alone, so run afterwards it would wipe out a multiple act.
  InitCaseConditionsBridge(f, code);
  if (!ChargeActeSaisieDevis(f, code)) return 0;
  SetDlgItemTextA(f, IDC_SAISIE_DEVIS_ACTE, code);
  RemplitSaisieDevis(f);
  return 1;
}

int VerifieChampsSaisieDevis(HWND f)
{
  char t[64];
  GetDlgItemTrimmed(f, IDC_SAISIE_DEVIS_ACTE, t, sizeof t);
  if (!t[0]) {
    ShowMessageId(f, IDS_DEVIS_CODE_VIDE);
    return IDC_SAISIE_DEVIS_ACTE;
  }
  // A multiple act fills neither label nor code on the panel, so those two checks do not apply to
  // it.
  if ((unsigned char)GetNactePara()->code[0] == 7) return 0;
  GetDlgItemTrimmed(f, IDC_SAISIE_DEVIS_LIBELLE, t, sizeof t);
  if (!t[0]) {
    ShowMessageId(f, IDS_DEVIS_LIBELLE_VIDE);
    return IDC_SAISIE_DEVIS_LIBELLE;
  }
  GetDlgItemTrimmed(f, IDC_SAISIE_DEVIS_CODE, t, sizeof t);
  int connu;
  if (IsDlgButtonChecked(f, IDC_SAISIE_DEVIS_CCAM) == BST_CHECKED) {
    // Cut to seven characters, the width RemplitSaisieDevis writes for a CCAM code; a key-letter
    // code is cut to five below.
    t[7] = 0;
    int32_t trouve = 0;
    connu = (CcamCodeExiste(f, t, TodayPacked(), &trouve) && trouve) || CCAMBis_IsCode(f, t, NULL);
  } else {
    t[5] = 0;
    connu = ReadCodeSS(t);
  }
  if (!connu) {
    ShowMessageId(f, IDS_DEVIS_CODE_INCONNU);
    return IDC_SAISIE_DEVIS_CODE;
  }
  return 0;
}

void InitCaseConditionsBridge(HWND f, const char *code)
{
  // Works through the shared current act, which is replaced by the act of `code`, or left cleared
  // when the code is blank.
  NactePara *a = GetNactePara();
  char c[8];
  CodeActeVide(a, code, c);
  if (CodeVide(c, 6)) return;
  if (LoadActeParaByCode(c) != 0) {
    Zeruda_ShowItem(f, IDC_SAISIE_DEVIS_BRIDGE, SW_HIDE);
    Zeruda_ShowItem(f, IDC_SAISIE_DEVIS_BRIDGE_TEXTE, SW_HIDE);
    return;
  }
  int classe = GetClasseCodeProtheseActeP(*a);
  char m = 0;
  // Ticked by default. Only a class 2 act follows the lines already in the list, and only when
  // they agree: a common mark 'O' ticks the box, another common mark clears it, and no common mark
  // leaves it ticked.
  int coche = 1;
  if (classe == 2 && BridgeConditionsProposition(f, &m)) coche = m == 'O';
  if (classe != 0) CheckDlgButton(f, IDC_SAISIE_DEVIS_BRIDGE, coche ? BST_CHECKED : BST_UNCHECKED);
  Zeruda_ShowItem(f, IDC_SAISIE_DEVIS_BRIDGE, classe ? SW_SHOW : SW_HIDE);
  Zeruda_ShowItem(f, IDC_SAISIE_DEVIS_BRIDGE_TEXTE, classe ? SW_SHOW : SW_HIDE);
}

int BridgeConditionsProposition(HWND f, char *mark)
{
  *mark = 0;
  HWND liste = GetDlgItem(f, IDC_DEVIS_LISTE);
  int n = liste ? (int)SendMessageA(liste, LB_GETCOUNT, 0, 0) : 0;
  const int mode = GetEtatDevis()->modeSaisie;
  if (n < 1 && (unsigned char)GetNactePara()->code[0] != 7) return 0;
  // The only line is the one being modified, so there is no other line to take a mark from.
  if (mode == MODE_LIGNE_MODIFIEE && n == 1) return 0;
  // Outside that mode -1 matches no index, so no line is skipped.
  int caret = mode == MODE_LIGNE_MODIFIEE ? (int)SendMessageA(liste, LB_GETCARETINDEX, 0, 0) : -1;
  int vu = 0;
  for (int i = 0; i < n; i++) {
    if (i == caret) continue;
    LigneDevis l;
    if (!LitItemLigneDevis((const LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)i, 0), &l)) continue;
    if (!(l.soin2.flags & SOIN2_FLAG_CCAM) || GetClasseCodeProthese(l.soin2.codeCCAM) != 1) continue;
    // The first bridge line sets the mark and the others must repeat it: 'O', 'O' returns 1 with
    // 'O', while 'O', 'N' returns 0 with the mark reset to 0.
    if (vu && l.soin2.bridge != *mark) {
      *mark = 0;
      return 0;
    }
    *mark = l.soin2.bridge;
    vu = 1;
  }
  return vu;
}

/* The modifiers page of the act editor (template 357, tab 1006): the CCAM
 * phase, activity, further code, association code and modifiers of the
 * care line being edited, and the line's bridge mark and flag 0x8000. The
 * chart's dialog 164 hosts the modifiers list 104 and combo 110 with the
 * same fills; it has none of 101, 102, 103, 107, 108, so every field whose
 * control is missing is left as the line has it. */
#include "C/acts/FicheActe.h"

#include <ctype.h>
#include <string.h>

#include <algorithm>
#include <vector>

#include "C/acts/ModificateursListe.h"
#include "C/acts/PageTarif.h"
#include "C/frame/ComboRef.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/ImpModule.h"
#include "C/tables/RecSoin.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"

namespace {

const char PROP_DLGMODIF[] = "DLGMODIF";

/* The care line's two parts (LigneHisto: the care line at 0, its CCAM
 * detail at LH_DETAIL). */
soinW *Soin(uint8_t *ligne) { return (soinW *)ligne; }
soinW2 *Detail(uint8_t *ligne) { return (soinW2 *)(ligne + LH_DETAIL); }
static_assert(LH_DETAIL + offsetof(soinW2, modificateurs) == 277 && LH_DETAIL + offsetof(soinW2, activite) == 301 &&
                  LH_DETAIL + offsetof(soinW2, association) == 358,
              "the modifiers page's line fields");

/* The records of a block the billing library answered (freed here). */
std::vector<RecordModif> Records(HGLOBAL bloc, int32_t n)
{
  std::vector<RecordModif> out;
  RecordModif r;
  for (int32_t i = 0; i < n && LitRecordModif(bloc, (int)i, &r); i++) out.push_back(r);
  if (bloc) GlobalFree(bloc);
  return out;
}

void MarqueModifiee(HWND page, int valeur) { SetPropA(page, PROP_DLGMODIF, (HANDLE)(INT_PTR)valeur); }

/* The records in one movable block of 276-byte records, record i being
 * records[ordre[i]]; null when there are none or no memory. */
HGLOBAL BlocRecords(const std::vector<std::vector<char>> &records, const std::vector<size_t> &ordre)
{
  HGLOBAL bloc = ordre.empty() ? NULL : GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, ordre.size() * MODIF_REC_LEN);
  char *p = bloc ? (char *)GlobalLock(bloc) : NULL;
  if (!p) {
    if (bloc) GlobalFree(bloc);
    return NULL;
  }
  for (size_t i = 0; i < ordre.size(); i++) memcpy(p + i * MODIF_REC_LEN, records[ordre[i]].data(), MODIF_REC_LEN);
  GlobalUnlock(bloc);
  return bloc;
}

std::vector<size_t> OrdreArrivee(size_t n)
{
  std::vector<size_t> ordre(n);
  for (size_t i = 0; i < n; i++) ordre[i] = i;
  return ordre;
}

/* The kept records (each its 276 bytes as the library gave them) into
 * list 104, in the list's order: the block holds them sorted (the order of
 * CompareModificateurs, equal letters as they came) before any item is
 * added, so that item i's record is the block's record i. */
void RemplitListe(HWND liste, const std::vector<std::vector<char>> &gardes)
{
  if (!liste || gardes.empty()) return;
  std::vector<size_t> ordre = OrdreArrivee(gardes.size());
  std::stable_sort(ordre.begin(), ordre.end(), [&](size_t a, size_t b) {
    return (unsigned char)gardes[a][0] < (unsigned char)gardes[b][0];
  });
  /* Without memory the records are counted but not stored: no item. */
  HGLOBAL bloc = BlocRecords(gardes, ordre);
  if (!bloc) return;
  for (size_t i = 0; i < gardes.size(); i++) SendMessageA(liste, LB_ADDSTRING, 0, (LPARAM)bloc);
}

/* The raw records of a block (276 bytes each, freed here). */
std::vector<std::vector<char>> Bruts(HGLOBAL bloc, int32_t n)
{
  std::vector<std::vector<char>> out;
  const SIZE_T taille = bloc ? GlobalSize(bloc) : 0;
  const char *p = bloc ? (const char *)GlobalLock(bloc) : NULL;
  for (int32_t i = 0; p && i < n && (SIZE_T)(i + 1) * MODIF_REC_LEN <= taille; i++)
    out.emplace_back(p + (size_t)i * MODIF_REC_LEN, p + (size_t)(i + 1) * MODIF_REC_LEN);
  if (p) GlobalUnlock(bloc);
  if (bloc) GlobalFree(bloc);
  return out;
}

/* Whether the letters of the answer are kept for a code of the CCAM
 * reference: E F U J K O S T always; N without a line, or for a patient
 * under 13 at the line's date whose line already carries N, has no tooth,
 * or passes the regulatory library's child test. */
int GardeLettre(char lettre, uint8_t *ligne)
{
  if (lettre && strchr("EFUJKOST", lettre)) return 1;
  if (lettre != 'N') return 0;
  if (!ligne) return 1;
  const soinW *s = Soin(ligne);
  const soinW2 *d = Detail(ligne);
  const int32_t naissance = ClientCourant()->dateNaissance;
  if (Zeruda_AgeEnAnnees(naissance, d->date) >= 13) return 0;
  if (memchr(d->modificateurs, 'N', sizeof d->modificateurs)) return 1;
  if (!s->zones[0] && !s->zones[1] && !s->zones[2] && !s->zones[3]) return 1;
  return Soin_TestSiEnfantAlaDate2(naissance, s, d, d->date) != 0;
}

/* The first character of the combo's selected entry (0 when none). */
char PremierSelectionne(HWND combo)
{
  return TexteEntreeCombo(combo, (int)SendMessageA(combo, CB_GETCURSEL, 0, 0))[0];
}

/* The entry of `combo` beginning with `c` selected (none: -1). */
LRESULT SelectionneDebut(HWND combo, char c)
{
  const char debut[2] = {c, 0};
  const LRESULT i = c ? SendMessageA(combo, CB_FINDSTRING, (WPARAM)-1, (LPARAM)debut) : CB_ERR;
  SendMessageA(combo, CB_SETCURSEL, (WPARAM)(i == CB_ERR ? -1 : i), 0);
  return i;
}

}  // namespace

void AfficheLibelleAssociation(HWND page)
{
  HWND combo = GetDlgItem(page, IDC_PMODIF_ASSOCIATION);
  const LRESULT i = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  ComboRefField f = {"", 0};
  char t[130] = "";
  if (i != CB_ERR && ComboRefGetField(ComboRefItemAt(combo, (int)i), 2, &f)) memcpy(t, f.text, (size_t)f.length);
  SetDlgItemTextA(page, IDC_PMODIF_ASSOCIATION_TEXTE, t);
}

int FillListeModificateurs(HWND page, uint8_t *ligne, const char *code)
{
  HWND liste = GetDlgItem(page, IDC_PMODIF_LISTE);
  LibereModificateursListe(liste);
  const int combos[] = {IDC_PMODIF_PHASE, IDC_PMODIF_ACTIVITE, IDC_PMODIF_CODES, IDC_PMODIF_ASSOCIATION};
  for (int id : combos) SendDlgItemMessageA(page, id, CB_RESETCONTENT, 0, 0);
  SetDlgItemTextA(page, IDC_PMODIF_ASSOCIATION_TEXTE, "");
  if (!ligne && !code) return 0;

  char codeCCAM[8] = {0};
  char activite = '1';
  int32_t date = TodayPacked();
  if (ligne) {
    const soinW2 *d = Detail(ligne);
    memcpy(codeCCAM, d->codeCCAM, 7);
    if (d->activite) activite = d->activite;
    date = d->date;
  } else {
    strncpy(codeCCAM, code, 7);
  }
  char libelle[8];
  const int bis = Qxbtt_LibelleCCAM(page, codeCCAM, date, libelle, sizeof libelle) != 0 && CCAMBis_IsCode(page, codeCCAM, NULL);

  if (liste) SendMessageA(liste, WM_SETREDRAW, FALSE, 0);
  if (HWND phase = GetDlgItem(page, IDC_PMODIF_PHASE))
    for (char c = '0'; c <= '9'; c++) {
      const char t[2] = {c, 0};
      SendMessageA(phase, CB_ADDSTRING, 0, (LPARAM)t);
    }
  HGLOBAL bloc = NULL;
  int32_t n = 0;
  if (HWND activites = GetDlgItem(page, IDC_PMODIF_ACTIVITE)) {
    if (Qxbtt_ActivitesCCAM(page, codeCCAM, date, &bloc, &n) != 0) n = 0;
    for (const RecordModif &r : Records(bloc, n)) {
      char t[2 * MODIF_REC_LEN + 4];
      wsprintfA(t, "%s : %s", r.code, r.libelle);
      SendMessageA(activites, CB_ADDSTRING, 0, (LPARAM)t);
    }
  }
  if (HWND association = GetDlgItem(page, IDC_PMODIF_ASSOCIATION)) Qxbtt_FillComboAssociations(association);
  if (HWND codes = GetDlgItem(page, IDC_PMODIF_CODES)) {
    bloc = NULL;
    if (Qxbtt_CodesActiviteCCAM(page, codeCCAM, activite, date, &bloc, &n) != 0) n = 0;
    for (const RecordModif &r : Records(bloc, n)) SendMessageA(codes, CB_ADDSTRING, 0, (LPARAM)r.code);
  }

  InfoPS_In ps;
  GetCurrentPS(&ps);
  sclient patient;
  memset(&patient, 0, sizeof patient);
  const ImpModulePatientLink *source = GetImpModuleState()->patient;
  if (source && source->aggregate) source->aggregate(&patient);
  const ContexteBS contexte = getContexteBS(patient, date, 0);
  bloc = NULL;
  n = 0;
  const int donne = Qxbtt_ModificateursCCAM(page, codeCCAM, date, &ps, &contexte, &bloc, &n) == 0;
  std::vector<std::vector<char>> gardes;
  if (bis) {
    /* a CCAM bis code: the library's modifiers as they are, and the same
     * letters as those it reports */
    gardes = Bruts(bloc, donne ? n : 0);
    RemplitListe(liste, gardes);
    if (HGLOBAL copie = liste ? BlocRecords(gardes, OrdreArrivee(gardes.size())) : NULL) {
      SetPropA(liste, PROP_MODIFICATEURS, copie);
      SetPropA(liste, PROP_NB_MODIFICATEURS, (HANDLE)(INT_PTR)gardes.size());
    }
  } else if (donne) {
    for (std::vector<char> &r : Bruts(bloc, n))
      if (r[1] == 0 && GardeLettre(r[0], ligne)) gardes.push_back(r);
    RemplitListe(liste, gardes);
    bloc = NULL;
    n = 0;
    if (Qxbtt_Modificateurs2CCAM(page, codeCCAM, activite, date, &bloc, &n) == 0 && bloc && liste) {
      SetPropA(liste, PROP_MODIFICATEURS, bloc);
      SetPropA(liste, PROP_NB_MODIFICATEURS, (HANDLE)(INT_PTR)n);
    } else if (bloc) {
      GlobalFree(bloc);
    }
  } else if (bloc) {
    GlobalFree(bloc);
  }
  if (liste) {
    SendMessageA(liste, WM_SETREDRAW, TRUE, 0);
    InvalidateRect(liste, NULL, TRUE);
  }
  return 1;
}

int FillPageModificateurs(HWND page, uint8_t *ligne)
{
  if (!ligne) return 0;
  const soinW2 *d = Detail(ligne);
  if (HWND phase = GetDlgItem(page, IDC_PMODIF_PHASE))
    SelectionneDebut(phase, d->phase && d->phase != ' ' ? d->phase : '0');
  if (HWND activites = GetDlgItem(page, IDC_PMODIF_ACTIVITE)) {
    const char a = d->activite ? d->activite : '1';
    if (SelectionneDebut(activites, a) == CB_ERR) {
      const char t[2] = {a, 0};
      SendMessageA(activites, CB_SETCURSEL, (WPARAM)SendMessageA(activites, CB_ADDSTRING, 0, (LPARAM)t), 0);
    }
  }
  if (GetDlgItem(page, IDC_PMODIF_ASSOCIATION)) {
    const char association[2] = {d->association, 0};
    ComboSelectCodeOrFirst(page, IDC_PMODIF_ASSOCIATION, association);
    SetDlgItemTextA(page, IDC_PMODIF_ASSOCIATION_TEXTE, "");
  }
  if (HWND codes = GetDlgItem(page, IDC_PMODIF_CODES)) SelectionneDebut(codes, (char)d->raz183);
  if (HWND liste = GetDlgItem(page, IDC_PMODIF_LISTE)) {
    SendMessageA(liste, LB_SETSEL, FALSE, -1);
    const int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
    for (char lettre : d->modificateurs) {
      if (!lettre) continue;
      for (int i = 0; i < n; i++) {
        RecordModif r;
        if (LitRecordModif((HGLOBAL)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)i, 0), i, &r) && r.code[0] == lettre) {
          SendMessageA(liste, LB_SETSEL, TRUE, i);
          break;
        }
      }
    }
  }
  if (GetDlgItem(page, IDC_PMODIF_BRIDGE))
    CheckDlgButton(page, IDC_PMODIF_BRIDGE, d->bridge == 'O' ? BST_CHECKED : BST_UNCHECKED);
  if (GetDlgItem(page, IDC_PMODIF_FLAG))
    CheckDlgButton(page, IDC_PMODIF_FLAG, (d->flags & SOIN2_FLAG_8000) ? BST_CHECKED : BST_UNCHECKED);
  return 1;
}

int ReadPageModificateurs(HWND page, uint8_t *ligne)
{
  if (!ligne) {
    const FicheActeSchemaLink *l = GetFicheActeSchemaLink();
    ligne = l->ligneHistoCourante ? l->ligneHistoCourante() : NULL;
  }
  if (!ligne) return 0;
  soinW2 *d = Detail(ligne);
  if (HWND phase = GetDlgItem(page, IDC_PMODIF_PHASE)) {
    const char c = PremierSelectionne(phase);
    d->phase = c ? c : '0';
  }
  if (HWND activites = GetDlgItem(page, IDC_PMODIF_ACTIVITE)) {
    const char c = PremierSelectionne(activites);
    d->activite = isdigit((unsigned char)c) ? c : '1';
  }
  if (GetDlgItem(page, IDC_PMODIF_ASSOCIATION)) {
    /* nothing chosen (the library gave no list): the line keeps its code */
    char code[128] = {0};
    if (ComboGetSelCode(page, IDC_PMODIF_ASSOCIATION, code)) d->association = code[0];
  }
  if (HWND codes = GetDlgItem(page, IDC_PMODIF_CODES)) d->raz183 = (uint8_t)PremierSelectionne(codes);
  if (HWND liste = GetDlgItem(page, IDC_PMODIF_LISTE)) {
    memset(d->modificateurs, 0, sizeof d->modificateurs);
    const int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
    int k = 0;
    for (int i = 0; i < n && k < MODIF_NB_LETTRES; i++) {
      RecordModif r;
      if (SendMessageA(liste, LB_GETSEL, (WPARAM)i, 0) > 0 &&
          LitRecordModif((HGLOBAL)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)i, 0), i, &r) && r.code[0])
        d->modificateurs[k++] = r.code[0];
    }
  }
  if (GetDlgItem(page, IDC_PMODIF_BRIDGE)) d->bridge = IsDlgButtonChecked(page, IDC_PMODIF_BRIDGE) == BST_CHECKED ? 'O' : 'N';
  if (GetDlgItem(page, IDC_PMODIF_FLAG)) {
    if (IsDlgButtonChecked(page, IDC_PMODIF_FLAG) == BST_CHECKED) d->flags = (uint16_t)(d->flags | SOIN2_FLAG_8000);
    else d->flags = (uint16_t)(d->flags & ~SOIN2_FLAG_8000);
  }
  return 1;
}

INT_PTR CALLBACK PageModificateurs_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    MarqueModifiee(page, 0);
    return TRUE;
  case WM_ERASEBKGND:
    PaintDialogBackground(page, (HDC)wp, 111);
    SetWindowLongPtrA(page, DWLP_MSGRESULT, 1);
    return TRUE;
  case WM_DRAWITEM: {
    const DRAWITEMSTRUCT *di = (const DRAWITEMSTRUCT *)lp;
    if (di->CtlID == IDC_PMODIF_LISTE) DrawModificateurItem(di);
    else if (di->CtlID == IDC_PMODIF_ASSOCIATION) DrawModificateurComboItem(di);
    else break;
    return TRUE;
  }
  case WM_COMPAREITEM:
    if (wp == IDC_PMODIF_LISTE) return CompareModificateurs((const COMPAREITEMSTRUCT *)lp);
    break;
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDC_PMODIF_PHASE:
    case IDC_PMODIF_ACTIVITE:
    case IDC_PMODIF_CODES:
      if (HIWORD(wp) == CBN_SELCHANGE) MarqueModifiee(page, 1);
      return TRUE;
    case IDC_PMODIF_BRIDGE:
    case IDC_PMODIF_FLAG:
      if (HIWORD(wp) == BN_CLICKED) MarqueModifiee(page, 1);
      return TRUE;
    case IDC_PMODIF_ASSOCIATION:
      if (HIWORD(wp) == CBN_SELCHANGE) {
        AfficheLibelleAssociation(page);
        MarqueModifiee(page, 1);
      }
      return TRUE;
    case IDC_PMODIF_LISTE:
      if (HIWORD(wp) == LBN_SELCHANGE) {
        MarqueModifiee(page, 1);
        /* the majorations follow the modifiers: the host reads the act again */
        HWND hote = GetParent(page);
        if (GetPageFicheActe(hote, IDC_ONGLET_MAJORATIONS)) SendMessageA(hote, WM_COMMAND, IDC_FICHE_RELIRE, 0);
      }
      return TRUE;
    }
    break;
  case WM_DESTROY:
    LibereModificateursListe(GetDlgItem(page, IDC_PMODIF_LISTE));
    break;
  }
  return CommonDialogProc(page, msg, wp, lp);
}

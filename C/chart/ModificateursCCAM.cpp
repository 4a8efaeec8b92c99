/* Dialog 164: the CCAM modifiers of the line being entered and the CCAM
 * acts associated with its code, and the list of the associated acts chosen. */
#include "C/chart/ModificateursCCAM.h"

#include <stdio.h>
#include <string.h>

#include "C/acts/FicheActe.h"
#include "C/acts/ModificateursListe.h"
#include "C/care/ReglesFacturation.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/Majorations.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/ActsIds.h"
#include "res/ChartIds.h"

namespace {

/* The two lists of the dialog, process-wide as the entry reads the second
 * after the dialog is gone. */
struct ListesModificateurs {
  // Each item of list 1041 carries this handle as its data, so a new handle must be written back
  // to the items. Freed on a refill and when the dialog is destroyed.
  HGLOBAL associes;      /* ActeAssocieCCAM entries of list 1041 */
  int32_t nbAssocies;
  // Not freed with the dialog. It goes at the next fill, at the next OK, or when the entry calls
  // LibereActesSelectionMajoration.
  HGLOBAL choisis;       /* ActeMajoration entries */
  int32_t nbChoisis;
};
ListesModificateurs g_listes;

const char PROP_LIGNE[] = "LigneModificateurs"; /* the line shown: one pointer-wide property */
const int TEXTE_CCAM = 2047;

// The count goes back to 0 with the handle, as it is also the index at which AjouteAssocie writes
// next. The list's items are not touched and would still name the freed block, so a refill empties
// the list first.
void LibereAssocies(void)
{
  if (g_listes.associes) GlobalFree(g_listes.associes);
  g_listes.associes = NULL;
  g_listes.nbAssocies = 0;
}

/* One entry more in the block of list 1041 (and the list's item). */
void AjouteAssocie(HWND liste, const char *codeCCAM, const char *codeActe, const char *libelle)
{
  ActeAssocieCCAM *e =
      (ActeAssocieCCAM *)AgranditBloc(&g_listes.associes, (uint16_t)g_listes.nbAssocies, sizeof(ActeAssocieCCAM));
  // No entry means no item either: item i of the list must stay entry i of the block, as drawing
  // and reading both use the item's index.
  if (!e) return;
  // Read only after the growth, which may have replaced the handle.
  HGLOBAL h = g_listes.associes;
  snprintf(e->codeCCAM, sizeof e->codeCCAM, "%s", codeCCAM);
  if (codeActe) {
    // Six raw bytes with no ending zero, hence the %.6s below.
    memcpy(e->codeActe, codeActe, 6);
    snprintf(e->texte, sizeof e->texte, "%s - %.6s -- %s", codeCCAM, codeActe, libelle);
  } else {
    snprintf(e->texte, sizeof e->texte, "%s -- %s", codeCCAM, libelle);
  }
  GlobalUnlock(h);
  // Counted before the item is added, as EntreeAssocie refuses an index not below the count and a
  // draw may come as soon as the item exists.
  g_listes.nbAssocies++;
  SendMessageA(liste, LB_ADDSTRING, 0, (LPARAM)h);
  /* the block may have moved: every item names the block as it is now */
  for (int32_t i = 0; i < g_listes.nbAssocies; i++) SendMessageA(liste, LB_SETITEMDATA, (WPARAM)i, (LPARAM)h);
}

/* The practice's acts coded `codeCCAM`, one entry each (one without act
 * code when none is). */
void AjouteActesDuCode(HWND dlg, HWND liste, const char *codeCCAM, int32_t aujourdhui)
{
  char libelle[TEXTE_CCAM + 1] = {0};
  // A failed lookup only empties the wording; the code is still listed.
  if (Qxbtt_LibelleCCAM(dlg, codeCCAM, aujourdhui, libelle, sizeof libelle) != 0) libelle[0] = 0;
  int trouve = 0;
  // If the table does not open, trouve stays 0 and the code still gets its entry without an act.
  if (OpenBtrActePara()) {
    ActeParaKey *k = GetActeParaKey();
    memset(k, 0, sizeof *k);
    k->cabinet = CabinetCourant();
    NactePara *a = GetNactePara();
    // With only the practice set in a zeroed key, the first read lands on the practice's first
    // act. The walk then ends at the first record of another practice, or on any status other than
    // B_OK.
    for (int st = BtrActeParaOperation(B_GET_GE, 0); st == B_OK && a->cabinet == CabinetCourant();
         st = BtrActeParaOperation(B_GET_NEXT, 0)) {
      // Only the first 7 characters decide, though codeCCAM may hold up to 21; the entry keeps the
      // longer code.
      if (strncmp(a->codeCCAM, codeCCAM, 7) != 0) continue;
      AjouteAssocie(liste, codeCCAM, a->code, libelle);
      trouve = 1;
    }
    BtrActeParaOperation(B_CLOSE, 0);
  }
  if (!trouve) AjouteAssocie(liste, codeCCAM, NULL, libelle);
}

// On a non-null answer the block is left locked and the caller must unlock *bloc; on null there is
// nothing to unlock.
const ActeAssocieCCAM *EntreeAssocie(const DRAWITEMSTRUCT *di, HGLOBAL *bloc)
{
  *bloc = (HGLOBAL)di->itemData;
  if (!*bloc || (int)di->itemID >= g_listes.nbAssocies) return NULL;
  const ActeAssocieCCAM *e = (const ActeAssocieCCAM *)GlobalLock(*bloc);
  return e ? e + di->itemID : NULL;
}

/* The "N" item of list 104 (its record's letter) and whether it is
 * selected; -1 when the list has none. */
int ItemModificateurN(HWND liste, int *selectionne)
{
  const int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; i++) {
    RecordModif r;
    // A record that cannot be read is skipped, so it does not end the search.
    if (!LitRecordModif((HGLOBAL)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)i, 0), i, &r)) continue;
    if (r.code[0] == 'N') {
      *selectionne = SendMessageA(liste, LB_GETSEL, (WPARAM)i, 0) > 0;
      return i;
    }
  }
  return -1;
}

// Tests whether "N" is selected, not which item changed, so the warning can return when another
// modifier is clicked. It only informs: the selection stays.
void OnSelectionModificateur(HWND dlg)
{
  LigneHisto *ligne = (LigneHisto *)GetPropA(dlg, PROP_LIGNE);
  int choisi = 0;
  if (!ligne || ItemModificateurN(GetDlgItem(dlg, IDC_MODIF_LISTE), &choisi) < 0 || !choisi) return;
  if (AvertirModificateurN(ClientCourant()->dateNaissance, ligne))
    MessageTexteIdAvecTitre(dlg, IDS_MODIFICATEUR_N_ENFANT, MB_OK | MB_ICONEXCLAMATION);
}

}  // namespace

int AvertirModificateurN(int32_t naissance, const LigneHisto *ligne)
{
  // The age is taken at the care date, not today. At 0 or 13 years there is no warning; at 8 the
  // child test decides, and its answer 0 gives the warning.
  const int age = Zeruda_AgeEnAnnees(naissance, ligne->soin.date);
  if (age < 1 || age > 12) return 0;
  return Soin_TestSiEnfantAlaDate2(naissance, &ligne->soin, &ligne->soin2, ligne->soin.date) == 0;
}

int GetActesSelectionMajoration(int32_t *nombre, HGLOBAL *bloc)
{
  *nombre = g_listes.choisis ? g_listes.nbChoisis : 0;
  *bloc = *nombre ? g_listes.choisis : NULL;
  return *nombre > 0;
}

void LibereActesSelectionMajoration(void)
{
  if (g_listes.choisis) GlobalFree(g_listes.choisis);
  g_listes.choisis = NULL;
  g_listes.nbChoisis = 0;
}

int RemplitModificateursCCAM(HWND dlg, LigneHisto *ligne)
{
  if (!ligne) ligne = GetLigneHistoCourante();
  if (!ligne) return 0;
  const soinW2 *d = &ligne->soin2;
  // The eighth byte stays zero and ends the 7-character code.
  char code[8] = {0};
  memcpy(code, d->codeCCAM, 7);
  FillListeModificateurs(dlg, (uint8_t *)ligne, code);
  FillPageModificateurs(dlg, (uint8_t *)ligne);
  char texte[TEXTE_CCAM + 1];
  // Emptied first, as each text is set only when its lookup answers 0; otherwise the previous
  // line's text would remain.
  SetDlgItemTextA(dlg, IDC_MODIF_TEXTE1, "");
  SetDlgItemTextA(dlg, IDC_MODIF_TEXTE2, "");
  if (Qxbtt_TexteAssociationCCAM(dlg, code, d->date, texte, sizeof texte) == 0) SetDlgItemTextA(dlg, IDC_MODIF_TEXTE1, texte);
  if (Qxbtt_TexteNoteCCAM(dlg, code, d->date, texte, sizeof texte) == 0) SetDlgItemTextA(dlg, IDC_MODIF_TEXTE2, texte);

  HWND liste = GetDlgItem(dlg, IDC_MODIF_ASSOCIES);
  // The items go before the block they name is freed.
  SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  LibereAssocies();
  LibereActesSelectionMajoration();
  // The associated acts and their wordings are looked up as of today, while the two texts above
  // use the care date.
  const int32_t aujourdhui = TodayPacked();
  HGLOBAL table = NULL;
  int32_t n = 0;
  if (Qxbtt_ActesAssociesCCAM(dlg, code, 49, aujourdhui, &table, &n) == 0 && table) {
    /* The practice's acts are read through the current act's record. */
    ScopedActeCourant garde;
    const char *codes = (const char *)GlobalLock(table);
    for (int32_t i = 0; codes && i < n; i++) {
      // The table packs codes of 21 bytes without an ending zero: code 2 starts at byte 42. The
      // 22nd byte here ends the copy.
      char c[22] = {0};
      memcpy(c, codes + 21 * i, 21);
      AjouteActesDuCode(dlg, liste, c, aujourdhui);
    }
    GlobalUnlock(table);
  }
  if (table) GlobalFree(table);
  const int prothese = GetClasseCodeProthese(code) != 0;
  EnableWindow(liste, !prothese);
  ShowWindow(GetDlgItem(dlg, IDC_MODIF_PROTHESE), prothese ? SW_SHOW : SW_HIDE);
  return 1;
}

void LitModificateursEtActesAssocies(HWND dlg, LigneHisto *ligne)
{
  // Comes first, so that the night and Sunday tests below see the modifiers just read from the
  // page.
  ReadPageModificateurs(dlg, (uint8_t *)ligne);
  soinW2 *d = &ligne->soin2;
  if (d->flags & SOIN2_FLAG_CCAM) {
    if (ccam_IsMajorNuit(d)) d->flags = (uint16_t)(d->flags & ~SOIN2_FLAG_NUIT);
    if (ccam_IsMajorDim(d)) d->flags = (uint16_t)(d->flags & ~SOIN2_FLAG_DIMANCHE);
  }
  LibereActesSelectionMajoration();
  HWND liste = GetDlgItem(dlg, IDC_MODIF_ASSOCIES);
  const int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
  const ActeAssocieCCAM *e = g_listes.associes ? (const ActeAssocieCCAM *)GlobalLock(g_listes.associes) : NULL;
  // Bounded by both the list and the block, in case they differ in length.
  for (int i = 0; e && i < n && i < g_listes.nbAssocies; i++) {
    if (SendMessageA(liste, LB_GETSEL, (WPARAM)i, 0) <= 0) continue;
    // The choices grow in a block of their own, so e stays valid while the associated acts are
    // locked.
    ActeMajoration *m =
        (ActeMajoration *)AgranditBloc(&g_listes.choisis, (uint16_t)g_listes.nbChoisis, sizeof(ActeMajoration));
    // Out of memory, the choices already copied are kept.
    if (!m) break;
    // 21 bytes out of 22: a code of full length has no ending zero here, so readers must bound it.
    memcpy(m->codeCCAM, e[i].codeCCAM, sizeof m->codeCCAM);
    memcpy(m->codeActe, e[i].codeActe, sizeof m->codeActe);
    GlobalUnlock(g_listes.choisis);
    g_listes.nbChoisis++;
  }
  if (e) GlobalUnlock(g_listes.associes);
}

void DessineItemActeAssocie(const DRAWITEMSTRUCT *di)
{
  // DrawFocusRect inverts, so a second call on the same rectangle erases the first. Index -1 is an
  // empty list, where only the focus is shown.
  if (di->itemID == (UINT)-1 || di->itemAction == ODA_FOCUS) {
    DrawFocusRect(di->hDC, &di->rcItem);
    return;
  }
  HGLOBAL bloc;
  const ActeAssocieCCAM *e = EntreeAssocie(di, &bloc);
  HDC dc = di->hDC;
  // The highlight follows the focus; being chosen shows only in the check box.
  const int focus = (di->itemState & ODS_FOCUS) != 0, desactive = (di->itemState & ODS_DISABLED) != 0;
  COLORREF fond = focus ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW);
  COLORREF texte = focus ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT);
  if (desactive) texte = ProgramColour(7);
  LigneHisto *ligne = (LigneHisto *)GetPropA(GetParent(di->hwndItem), PROP_LIGNE);
  // Set after the disabled colour, so it wins for a prosthesis code.
  if (ligne && GetClasseCodeProthese(ligne->soin2.codeCCAM)) texte = ProgramColour(5);
  SetBkColor(dc, fond);
  SetTextColor(dc, texte);
  ExtTextOutA(dc, 0, 0, ETO_OPAQUE, &di->rcItem, NULL, 0, NULL);
  const int h = di->rcItem.bottom - di->rcItem.top;
  // A square 2 units inside the row: for a height of 16 it runs from left + 2 to left + 14, and
  // the text starts at left + 18.
  RECT boite = {di->rcItem.left + 2, di->rcItem.top + 2, di->rcItem.left + h - 2, di->rcItem.bottom - 2};
  DrawFrameControl(dc, &boite, DFC_BUTTON, DFCS_BUTTONCHECK | ((di->itemState & ODS_SELECTED) ? DFCS_CHECKED : 0));
  if (e) {
    RECT r = di->rcItem;
    r.left = boite.right + 4;
    DrawTextA(dc, e->texte, -1, &r, DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    GlobalUnlock(bloc);
  }
}

INT_PTR CALLBACK ModificateursCCAM_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  INT_PTR r = 0;
  if (MessageSousFenetre(dlg, msg, wp, lp, &r)) return r;
  switch (msg) {
  case WM_INITDIALOG: {
    const ParametreSousFenetre *p = (const ParametreSousFenetre *)lp;
    LigneHisto *ligne = p && p->ligne ? p->ligne : GetLigneHistoCourante();
    RemplitModificateursCCAM(dlg, ligne);
    if (ligne) SetPropA(dlg, PROP_LIGNE, (HANDLE)ligne);
    PlaceSousReference(dlg, p);
    return TRUE;
  }
  case WM_DRAWITEM: {
    const DRAWITEMSTRUCT *di = (const DRAWITEMSTRUCT *)lp;
    if (di->CtlID == IDC_MODIF_ASSOCIES) DessineItemActeAssocie(di);
    else if (di->CtlID == IDC_MODIF_LISTE) DrawModificateurItem(di);
    else if (di->CtlID == IDC_MODIF_COMBO) DrawModificateurComboItem(di);
    return TRUE;
  }
  case WM_COMPAREITEM:
    // The dialog manager takes this message's result straight from the procedure's return value,
    // without DWLP_MSGRESULT.
    if (wp == IDC_MODIF_LISTE) return CompareModificateurs((const COMPAREITEMSTRUCT *)lp);
    break;
  case WM_CTLCOLORSTATIC:
    if (GetDlgCtrlID((HWND)lp) == IDC_MODIF_PROTHESE) {
      // Created once and kept, as the system does not free the brush returned here.
      static HBRUSH jaune = CreateSolidBrush(RGB(255, 255, 100));
      SetBkColor((HDC)wp, RGB(255, 255, 100));
      return (INT_PTR)jaune;
    }
    break;
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDC_MAJ_OK:
    case IDOK: {
      LigneHisto *ligne = (LigneHisto *)GetPropA(dlg, PROP_LIGNE);
      if (!ligne) ligne = GetLigneHistoCourante();
      if (ligne) {
        LitModificateursEtActesAssocies(dlg, ligne);
        // The owner's modifiers page, when it has one, is filled again from the line so that it
        // shows what was just entered.
        if (HWND page = (HWND)GetPropA(GetParent(dlg), MAKEINTATOM(IDC_ONGLET_MODIFICATEURS)))
          FillPageModificateurs(page, (uint8_t *)ligne);
      }
      EndDialog(dlg, 1);
      return TRUE;
    }
    case IDC_MODIF_LISTE:
      if (HIWORD(wp) == LBN_SELCHANGE) OnSelectionModificateur(dlg);
      return TRUE;
    case IDC_MODIF_COMBO:
      if (HIWORD(wp) == CBN_SELCHANGE) AfficheLibelleAssociation(dlg);
      return TRUE;
    }
    break;
  case WM_DESTROY:
    // The child controls still exist during WM_DESTROY, so the list can still be reached to
    // release its records.
    LibereModificateursListe(GetDlgItem(dlg, IDC_MODIF_LISTE));
    LibereAssocies();
    FreeDialogBackground(dlg);
    RemoveAllProps(dlg);
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

int SaisieModificateursCCAM(HWND owner, HWND reference, LigneHisto *ligne)
{
  return SaisieSousFenetre(owner, IDD_MODIFICATEURS_CCAM, ModificateursCCAM_DlgProc, reference, ligne);
}

int OptionModificateursCCAM(void)
{
  const uint8_t *cabinet = (const uint8_t *)&GetFrameState()->cabinets.current;
  return (cabinet[508] & 0x02) != 0;
}

int ProposeModificateursCCAM(HWND page, HWND owner)
{
  if (!OptionModificateursCCAM()) return 0;
  if (!IsCodeCCAMActePConnu(owner, *GetNactePara())) return 0;
  LigneHisto *ligne = GetLigneHistoCourante();
  if (!ligne) return -1;
  // An answer of 0 from the page settles the modifiers without the dialog; with no page, or any
  // other answer, the dialog opens.
  if (page && ReadPageModificateurs(page, (uint8_t *)ligne) == 0) return 1;
  return SaisieModificateursCCAM(owner, owner, ligne) ? 1 : -1;
}

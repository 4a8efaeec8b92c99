/* The compulsory-insurance page of the patient form (template 203): its
 * procedure, its commands (a dropped-down combo's change waits for the list
 * to close), the refill of the management codes and the reset after a
 * scheme change. */
#include "C/patientfile/FichePageAssurance.h"

#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/ComboRef.h"
#include "C/frame/Dialog.h"
#include "C/patientfile/FicheChecks.h"
#include "C/patientfile/FicheDialogs.h"
#include "C/patientfile/FicheDroits.h"
#include "C/patientfile/FicheEdition.h"
#include "C/patientfile/FichePages.h"
#include "C/patientfile/FicheState.h"
#include "C/patients/Clients2File.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxvx/qxvx.h"
#include "res/PatientFileIds.h"

namespace {

// The height is stored under this name at WM_INITDIALOG, read at each WM_SIZE and removed at
// WM_DESTROY. Before it is stored, GetProp gives 0, which HauteurCodes ignores.
const char kHauteur[] = "FichePageAMO.h"; /* the page's row height, a property */

HWND Fiche(HWND page)
{
  // Looks for the ancestor that names this window as its rights page, and falls back on the direct
  // parent when there is none.
  for (HWND w = GetParent(page); w; w = GetParent(w))
    if (FichePage(w, IDC_FICHE_PAGE_DROITS) == page) return w;
  return GetParent(page);
}

void TexteDroits(HWND page) { AfficheDonnéesAMO_Texte(GetFicheState()->agregat.clients2, page, IDC_AMO_TEXTE_DROITS); }

/* Combo 122's field and items at h * 5 / 2, its list the combo's width and 6 rows. */
void HauteurCodes(HWND page, int h, int liste)
{
  HWND combo = GetDlgItem(page, IDC_DROITS_CODES);
  if (!combo || h <= 0) return;
  // Index -1 addresses the selection field, while index 0 below sets the list's rows. The division
  // comes last and is whole: a height of 15 gives 75 / 2 = 37.
  SendMessageA(combo, CB_SETITEMHEIGHT, (WPARAM)-1, h * 5 / 2);
  if (!liste) return;
  SendMessageA(combo, CB_SETITEMHEIGHT, 0, h * 5 / 2);
  RECT r;
  GetWindowRect(combo, &r);
  SendMessageA(combo, CB_SETDROPPEDWIDTH, (WPARAM)(r.right - r.left), 0);
}

/* The selected item of 122 reads "Non renseigné". */
int CodesNonRenseigne(HWND combo)
{
  const LRESULT sel = combo ? SendMessageA(combo, CB_GETCURSEL, 0, 0) : CB_ERR;
  if (sel == CB_ERR) return 0;
  // Compares the item's data pointer with the shared label itself, so no text has to be read in
  // this case.
  if ((const char *)SendMessageA(combo, CB_GETITEMDATA, (WPARAM)sel, 0) == ComboRefNonRenseigne) return 1;
  char text[256] = "";
  // Without CBS_HASSTRINGS, an owner-drawn combo would return the item's data instead of a string.
  // The length test leaves room in the buffer for the final zero.
  if ((GetWindowLongA(combo, GWL_STYLE) & CBS_HASSTRINGS) &&
      SendMessageA(combo, CB_GETLBTEXTLEN, (WPARAM)sel, 0) < (LRESULT)sizeof text)
    SendMessageA(combo, CB_GETLBTEXT, (WPARAM)sel, (LPARAM)text);
  return CommenceParNonRenseigne(text, (int)strlen(text));
}

/* A selection change: noted while the list is dropped down (1), else the
 * work is done now (0). A close-up answers whether a change was noted. */
int ChangementAttendu(HWND page, int item, int code)
{
  // A non-zero answer means that the command must stop and leave the work to the close-up, when
  // ChangementFait asks whether a change was noted. Moving through several items of an open list
  // thus refreshes the page once, not at each step.
  if (code == CBN_SELCHANGE) return Zeruda_NoteComboChange(page, item, 1, 1);
  return 0;
}
int ChangementFait(HWND page, int item, int code)
{
  if (code == CBN_CLOSEUP) return Zeruda_ComboChangeNotee(page, item, 1);
  return code == CBN_SELCHANGE;
}

void ExonerationChangee(HWND page)
{
  RemplitComboCodeAMO(page);
  FillPaneOrganismeAMO(page, NULL, 1);
  TexteDroits(page);
  SetAmoModifFlag();
  Zeruda_NoteComboChange(page, IDC_AMO_REGIME, 1, 0);
}

}  // namespace

// Rebuilds the management codes from two current choices: the scheme, as up to 2 characters of its
// item's field 1, and the exoneration, as a digit. With no scheme selected the text is empty and
// atoi gives 0.
int RemplitComboCodeAMO(HWND page)
{
  HWND combo = page ? GetDlgItem(page, IDC_DROITS_CODES) : NULL;
  if (!combo) return 0;
  char regime[3] = {0};
  const void *item = ComboGetSelData(GetDlgItem(page, IDC_AMO_REGIME));
  ComboRefField f;
  if (item && ComboRefGetField(item, 1, &f)) memcpy(regime, f.text, (size_t)(f.length < 2 ? f.length : 2));
  const int exo = (int)SendDlgItemMessageA(page, IDC_AMO_EXONERATION, CB_GETCURSEL, 0, 0);
  // The selected index is itself the digit, so index 4 gives "4". No selection (-1) or an index
  // above 6 gives "0".
  const char chiffre[2] = {(char)('0' + (exo >= 0 && exo <= 6 ? exo : 0)), 0};
  return FillComboCbt2(combo, atoi(regime), chiffre);
}

// Empties the fund and the centre first, then rebuilds the lists that depend on the scheme, and
// finally the organisation pane and the rights text. The pending scheme change is cleared on the
// way, so that a later close-up does not run the reset again.
int ResetPaneAMO(HWND page)
{
  if (!page) return 0;
  // This raises EN_CHANGE, but the handler of the fund code ignores an empty text, so no fund gets
  // selected again.
  SetDlgItemTextA(page, IDC_AMO_CODE_CAISSE, "");
  SendDlgItemMessageA(page, IDC_AMO_CAISSE, CB_SETCURSEL, (WPARAM)-1, 0);
  SendDlgItemMessageA(page, IDC_AMO_CENTRE, CB_SETCURSEL, (WPARAM)-1, 0);
  RefreshComboCaisses(page);
  RemplitComboCodeAMO(page);
  FillPaneOrganismeAMO(page, NULL, 1);
  Zeruda_NoteComboChange(page, IDC_AMO_REGIME, 1, 0);
  TexteDroits(page);
  return 1;
}

int PageAMO_VKeyToItem(HWND page, int key, HWND list)
{
  // The key is a virtual-key code; for letters these are equal to 'A' to 'Z', so it can serve
  // directly as the character to search.
  if (key < 'A' || key > 'Z' || !list) return -1;
  const int id = GetDlgCtrlID(list);
  if (id == IDC_AMO_QUALITE || id == IDC_AMO_EXONERATION || id == IDC_AMO_REGIME) {
    char typed[2] = {(char)key, 0};
    const LRESULT avant = SendMessageA(list, CB_GETCURSEL, 0, 0);
    ComboIncrementalSearch(page, id, typed);
    return SendMessageA(list, CB_GETCURSEL, 0, 0) != avant ? -2 : -1;
  }
  // The fund list moves to its next item for the letter instead of searching by typed text. The
  // result is again found by comparing the selection before and after.
  if (id == IDC_AMO_CAISSE) {
    const LRESULT avant = SendMessageA(list, CB_GETCURSEL, 0, 0);
    ComboSelectNextByFlag(page, id, (char)key);
    return SendMessageA(list, CB_GETCURSEL, 0, 0) != avant ? -2 : -1;
  }
  return -1;
}

int PageAMO_Command(HWND page, WPARAM wp, HWND control)
{
  const int id = LOWORD(wp), code = HIWORD(wp);
  switch (id) {
  case IDOK:
    PostNextDlgCtl(page, 0);
    break;
  case IDC_AMO_CAISSE:
    if (code == CBN_SELCHANGE || code == CBN_EDITCHANGE) {
      ComboCopyCentre(page);
      if (GetModeFiche() != 0) {
        // Four zeroed bytes for at most 3 characters, so the text is terminated even when the
        // field is longer.
        char caisse[4] = {0};
        const void *item = ComboGetSelData(GetDlgItem(page, IDC_AMO_CAISSE));
        ComboRefField f;
        if (item && ComboRefGetField(item, 1, &f)) memcpy(caisse, f.text, (size_t)(f.length < 3 ? f.length : 3));
        SetDlgItemTextA(page, IDC_AMO_CODE_CAISSE, caisse);
      }
    }
    break;
  case IDC_AMO_EXONERATION:
    // Outside this mode, a change of exoneration has no effect here beyond the modification test
    // after the switch.
    if (!vxIsModeTalvo()) break;
    if (code == CBN_SELCHANGE) {
      const int sel = (int)SendDlgItemMessageA(page, id, CB_GETCURSEL, 0, 0);
      const char chiffre[2] = {(char)('0' + (sel >= 0 && sel <= 6 ? sel : 0)), 0};
      // The digit is shown at once, even when the rest of the work waits for the list to close.
      SetDlgItemTextA(page, IDC_AMO_EXO_TEXTE, chiffre);
      if (ChangementAttendu(page, id, code)) break;
    }
    if (ChangementFait(page, id, code)) ExonerationChangee(page);
    break;
  case IDC_AMO_REGIME:
    if (ChangementAttendu(page, id, code)) break;
    if (ChangementFait(page, id, code)) ResetPaneAMO(page);
    break;
  case IDC_DROITS_CODES:
    // Choosing the "Non renseigné" item amounts to choosing nothing: the selection is removed and
    // the pane is not refilled.
    if (code == CBN_SELCHANGE && CodesNonRenseigne(control ? control : GetDlgItem(page, id))) {
      SendDlgItemMessageA(page, id, CB_SETCURSEL, (WPARAM)-1, 0);
      break;
    }
    if (ChangementAttendu(page, id, code)) break;
    if (ChangementFait(page, id, code)) {
      FillPaneOrganismeAMO(page, NULL, 1);
      Zeruda_NoteComboChange(page, id, 1, 0);
      TexteDroits(page);
    }
    break;
  case IDC_AMO_CODE_CAISSE:
    // The flag marks text being written by the program, which must not trigger a search.
    if (code == EN_CHANGE && !GetFicheState()->edition.ecritureEnCours) {
      char caisse[8] = "", centre[8] = "";
      GetDlgItemTextA(page, IDC_AMO_CODE_CAISSE, caisse, sizeof caisse);
      GetDlgItemTextA(page, IDC_AMO_CENTRE, centre, sizeof centre);
      // Cuts the fund code to 3 characters and the centre to 4: "12345" is searched as "123". An
      // empty centre is passed as null.
      caisse[3] = 0;
      centre[4] = 0;
      if (caisse[0]) ComboSelectByCode(page, IDC_AMO_CAISSE, caisse, centre[0] ? centre : NULL);
    }
    break;
  case IDC_AMO_DROITS_CODE:
  case IDC_AMO_DROITS_DATE:
  case IDC_AMO_DROITS_TEXTE:
  case IDC_AMO_CODE375:
    // The code field counts only when its text changes, while the three other controls update the
    // validate button on any notification.
    if (id != IDC_AMO_CODE375 || code == EN_CHANGE) ActualiseBoutonValider(Fiche(page));
    break;
  default:
    break;
  }
  FicheEditState *e = &GetFicheState()->edition;
  // Reached by each case above, since they leave by break. Once set, the flag is not cleared here,
  // and the test is no longer made.
  if (!e->droitsModifies && IsModifDroitsAMO(wp, control)) e->droitsModifies = 1;
  return 0;
}

INT_PTR CALLBACK PageAMO_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: {
    RECT r;
    Zeruda_ItemRect(page, IDC_AMO_REGIME, &r);
    // The scheme combo's height less 2, taken before any resizing, so the later sizes of combo 122
    // all derive from this first measure.
    const int h = (int)(r.bottom - r.top) - 2;
    SetPropA(page, kHauteur, (HANDLE)(INT_PTR)h);
    HauteurCodes(page, h, 0);
    EnableDlgItem(page, IDC_DROITS_CODES, FALSE);
    FichePageInit(page);
    Zeruda_NoteComboChange(page, IDC_AMO_REGIME, 1, 0);
    FillComboCbt27(GetDlgItem(page, IDC_AMO_QUALITE));
    FillComboCbt23(GetDlgItem(page, IDC_AMO_REGIME));
    FillComboCbt29(GetDlgItem(page, IDC_AMO_DROITS_CODE));
    FillComboCbt36(GetDlgItem(page, IDC_AMO_EXONERATION));
    Zeruda_NoteComboChange(page, IDC_AMO_REGIME, 1, 0);
    Zeruda_NoteComboChange(page, IDC_AMO_EXONERATION, 1, 0);
    SendDlgItemMessageA(page, IDC_AMO_CAISSE, CB_RESETCONTENT, 0, 0);
    SendDlgItemMessageA(page, IDC_DROITS_CODES, CB_RESETCONTENT, 0, 0);
    TexteDroits(page);
    ShowDlgItem(page, IDC_AMO_CODE_AMO, FALSE);
    ShowDlgItem(page, IDC_AMO_252, FALSE);
    return TRUE;
  }
  case WM_SIZE:
    // A minimised window has no useful client area, so the layout is left as it was.
    if (wp == SIZE_MINIMIZED) return 0;
    ResizeDlgLayout(page);
    HauteurCodes(page, (int)(INT_PTR)GetPropA(page, kHauteur), 1);
    ResizeDonneesAMO(wp, lp);
    for (int id : {IDC_AMO_QUALITE, IDC_AMO_REGIME, IDC_AMO_CAISSE, IDC_AMO_CENTRE, IDC_AMO_CODE_AMO,
                   IDC_AMO_EXONERATION, IDC_AMO_DROITS_CODE})
      SetComboItemHeight(page, id);
    return 0;
  case WM_DRAWITEM: {
    const DRAWITEMSTRUCT *dis = (const DRAWITEMSTRUCT *)lp;
    if (dis->CtlType != ODT_COMBOBOX || dis->CtlID == IDC_AMO_CODE_AMO) return FALSE;
    DrawComboRefItem(dis, dis->CtlID == IDC_AMO_CAISSE, dis->CtlID == IDC_DROITS_CODES);
    return TRUE;
  }
  case WM_MEASUREITEM: {
    MEASUREITEMSTRUCT *mis = (MEASUREITEMSTRUCT *)lp;
    RECT r;
    HWND c = GetDlgItem(page, (int)mis->CtlID);
    // Three quarters of the control's height: 20 gives 15. Windows sends this message for
    // fixed-height combos before WM_INITDIALOG, so it cannot rely on the stored height. If the
    // control is not found, the proposed height stays.
    if (c && GetClientRect(c, &r) && r.bottom > 0) mis->itemHeight = (UINT)(r.bottom * 3 / 4);
    return TRUE;
  }
  case WM_DELETEITEM:
    FichePageItemLibere((void *)((const DELETEITEMSTRUCT *)lp)->itemData);
    return TRUE;
  case WM_VKEYTOITEM:
    return PageAMO_VKeyToItem(page, LOWORD(wp), (HWND)lp);
  case WM_COMMAND:
    PageAMO_Command(page, wp, (HWND)lp);
    return TRUE;
  case WM_DESTROY:
    // The noted changes and the property are tied to this window and are dropped with it. The
    // break then lets FichePageMessage handle the destruction as well.
    Zeruda_OublieComboChange(page, IDC_AMO_REGIME);
    Zeruda_OublieComboChange(page, IDC_AMO_EXONERATION);
    FermeDonneesAMO();
    RemovePropA(page, kHauteur);
    break;
  default:
    break;
  }
  int handled = 0;
  INT_PTR r = FichePageMessage(page, msg, wp, lp, 5, 1, &handled);
  return handled ? r : FALSE;
}

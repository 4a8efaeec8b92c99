/* The contact page (page 201 of the patient form): its initialisation, its
 * owner-drawn combos, its Delete key, and its commands. The fields
 * themselves are filled by AttribNewChamps and saved with the form; the
 * appointment box is in FicheRdv.cpp, the balances in FicheSoldes.cpp. */
#include "C/patientfile/FichePages.h"

#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Profile.h"
#include "C/frame/WebAddress.h"
#include "C/patientfile/FicheDialogs.h"
#include "C/patientfile/FicheModules.h"
#include "C/patientfile/FicheRdv.h"
#include "C/patientfile/FicheState.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/MainIds.h"
#include "res/PatientFileIds.h"

namespace {

// The first value is handed to the shared page handler, the second is an index for ProgramColour.
enum { STYLE_PAGE = 3, COULEUR_FOND = 18 };

// The link can be null and so can each of its entries, so callers test both before a call.
const FicheModulesLink *Modules(void) { return GetFicheModulesLink(); }
bool SmsPresent(void)
{
  const FicheModulesLink *m = Modules();
  return m && m->isSmsApiAvailable && m->isSmsApiAvailable();
}
bool SmsCabinet(void)
{
  const FicheModulesLink *m = Modules();
  // SmsPresent goes first: it proves the link non-null before it is used here.
  return SmsPresent() && m->smsIsActifCabinet && m->smsIsActifCabinet(CabinetCourant());
}

// The two tables run in parallel: index k is the same telephone in both, and TelephoneChange and
// SmsExclusif depend on it.
const int kTelephones[3] = {IDC_CONTACT_TEL1, IDC_CONTACT_TEL2, IDC_CONTACT_TEL3};
const int kSms[3] = {IDC_CONTACT_SMS_TEL1, IDC_CONTACT_SMS_TEL2, IDC_CONTACT_SMS_TEL3};

void Initialise(HWND page)
{
  FichePageInit(page);
  Dadodor_PrepareComboFiche(GetDlgItem(page, IDC_CONTACT_REF2));
  Dadodor_PrepareComboFiche(GetDlgItem(page, IDC_CONTACT_REF1));
  /* Web: 314 enabled when the link is on for the practice. */
  const FicheModulesLink *m = Modules();
  if (m && m->isWebApiAvailable && m->isWebApiAvailable())
    EnableDlgItem(page, IDC_CONTACT_LIEN_WEB, m->webIsActifCabinet && m->webIsActifCabinet(CabinetCourant()));
  // Runs after the web button's first state is set, so it has the last word on what is hidden or
  // disabled.
  EtatControlesContact(page);
  SetDlgItemCheck(page, IDC_CONTACT_CHOIX1, 1);
  const COLORREF fond = ProgramColour(COULEUR_FOND);
  for (int id : {IDC_CONTACT_ADRESSE1, IDC_CONTACT_ADRESSE2, IDC_CONTACT_CODE_POSTAL, IDC_CONTACT_TEL1,
                 IDC_CONTACT_TEL2, IDC_CONTACT_TEL3, IDC_CONTACT_EMAIL})
    Qctrl_SetEntryColour(GetDlgItem(page, id), fond);
  Qctrl_SetComboColour(GetDlgItem(page, IDC_CONTACT_VILLE), fond);
  Qctrl_SetComboColour(GetDlgItem(page, IDC_CONTACT_REF1), fond);
  // The schema button starts disabled and hidden, and its check box hidden; the button's command
  // shows the box.
  EnableDlgItem(page, IDC_CONTACT_SCHEMA, 0);
  ShowDlgItem(page, IDC_CONTACT_SCHEMA, 0);
  ShowDlgItem(page, IDC_CONTACT_SCHEMA_CHECK, 0);
}

/* EN_CHANGE of a telephone: its SMS box unchecked when the number is
 * empty, enabled exactly when it is not (a box that initialisation disabled
 * for a practice with SMS off stays disabled). */
void TelephoneChange(HWND page, int k)
{
  char texte[40] = "", stocke[40] = "";
  GetDlgItemTextA(page, kTelephones[k], texte, sizeof texte);
  // Emptiness is judged on the stored form of the number when conversion is on, otherwise on the
  // trimmed text, so a field of spaces counts as empty.
  if (GetFicheState()->optionsFichePat & FICHE_OPT_CONVERSION) {
    Qctrl_TelephoneStocke(texte, stocke, 30);
  } else {
    strcpy(stocke, texte);
    Qctrl_Trim(stocke);
  }
  const int vide = stocke[0] == 0;
  if (vide) SetDlgItemCheck(page, kSms[k], 0);
  // Without the module the condition holds too, but the box is hidden then. With the module
  // present and off for the practice, it stays disabled whatever is typed.
  EnableDlgItem(page, kSms[k], !vide && (!SmsPresent() || SmsCabinet()));
}

void SmsExclusif(HWND page, int k)
{
  // Checking one box clears the other two; unchecking it leaves them alone, so having none checked
  // is allowed.
  if (!IsDlgItemChecked(page, kSms[k])) return;
  for (int j = 0; j < 3; j++)
    if (j != k) SetDlgItemCheck(page, kSms[j], 0);
}

// Swaps a pair of buttons and saves the choice in the profile. With actif 1, the on button is
// hidden and disabled, the off button takes over and the content is shown; 0 does the reverse. A
// null option or a zero contenu is skipped.
void Bascule(HWND page, int on, int off, int contenu, const char *cle, int actif, int *option)
{
  if (option) *option = actif;
  WriteProfileSetting("Options", cle, actif ? "1" : "0");
  ShowDlgItem(page, on, !actif);
  EnableDlgItem(page, on, !actif);
  ShowDlgItem(page, off, actif);
  EnableDlgItem(page, off, actif);
  if (contenu) ShowDlgItem(page, contenu, actif);
}

void Commande(HWND page, WPARAM wp, LPARAM lp)
{
  const int id = LOWORD(wp), code = HIWORD(wp);
  FicheState *f = GetFicheState();
  HWND main = GetAppHandles()->hMainWnd;
  switch (id) {
  case IDOK:
  // The dialog manager sends IDOK for Enter; here it asks for the next control instead of closing
  // anything.
  case IDC_CONTACT_SCHEMA_CHECK:
    PostNextDlgCtl(page, 0);
    return;
  case IDC_CONTACT_CODE_POSTAL:
    Dadodor_CodePostalChange(page, code, IDC_CONTACT_CODE_POSTAL, IDC_CONTACT_VILLE);
    return;
  case IDC_CONTACT_VILLE:
    Dadodor_VilleCommande(page, wp, lp, IDC_CONTACT_CODE_POSTAL, IDC_CONTACT_VILLE);
    return;
  case IDC_CONTACT_REF1:
  case IDC_CONTACT_REF2:
    Dadodor_ComboFicheCommande(page, wp, lp);
    return;
  case IDC_CONTACT_TEL1:
  case IDC_CONTACT_TEL2:
  case IDC_CONTACT_TEL3:
    // Other notifications of the edit box are ignored; the index matches kTelephones.
    if (code == EN_CHANGE) TelephoneChange(page, id == IDC_CONTACT_TEL1 ? 0 : id == IDC_CONTACT_TEL2 ? 1 : 2);
    return;
  case IDC_CONTACT_SCHEMA:
    CreeSchemaInitialPopup();
    ShowDlgItem(page, IDC_CONTACT_SCHEMA_CHECK, 1);
    SetDlgItemCheck(page, IDC_CONTACT_SCHEMA_CHECK, 1);
    f->edition.schemaInitialDemande = 1;
    return;
  case IDC_CONTACT_SMS_TEL1:
  case IDC_CONTACT_SMS_TEL2:
  case IDC_CONTACT_SMS_TEL3:
    // The index comes from a subtraction, so the three SMS identifiers must stay consecutive and
    // in the order of kSms.
    SmsExclusif(page, id - IDC_CONTACT_SMS_TEL1);
    return;
  case IDC_CONTACT_ENVOI_EMAIL: {
    char adresse[64] = "";
    GetDlgItemTextA(page, IDC_CONTACT_EMAIL, adresse, sizeof adresse);
    Vizova_SendMail(main, 1, adresse, 0, 0, 0, 0, 0);
    return;
  }
  case IDC_CONTACT_SMS: {
    const FicheModulesLink *m = Modules();
    if (!m || !m->smsApi27) return;
    // With no current patient, the call goes out with number 0 and no client record.
    const int32_t p = NumPatientCourant();
    if (p > 0) m->smsApi27(main, CabinetCourant(), 0, p, ClientCourant());
    else m->smsApi27(main, CabinetCourant(), 0, 0, NULL);
    return;
  }
  case IDC_CONTACT_PAGE_WEB: {
    const FicheModulesLink *m = Modules();
    char adresse[1024] = "";
    // The address is opened when the module reports success, so an unfilled buffer is not used.
    if (m && m->webApi24 && m->webApi24(CabinetCourant(), adresse, 1)) OpenWebAddress(adresse);
    return;
  }
  case IDC_CONTACT_PRESCRIPTIONS:
    SendMessageA(main, WM_COMMAND, IDM_PRESCRIPTIONS, 0);
    return;
  case IDC_CONTACT_PROCHAIN_RDV:
    // Telling the edit box at once that it has lost the focus makes it drop its caret, so it
    // behaves like a display field.
    if (code == EN_SETFOCUS) SendMessageA((HWND)lp, WM_KILLFOCUS, 0, 0);
    return;
  case IDC_CONTACT_SOLDE_PAT_ON:
  case IDC_CONTACT_SOLDE_PAT_OFF:
    // The button clicked gives the new state: on stores 1, off stores 0. Balances are redrawn
    // after the flag has changed.
    Bascule(page, IDC_CONTACT_SOLDE_PAT_ON, IDC_CONTACT_SOLDE_PAT_OFF, IDC_CONTACT_SOLDE_PATIENT, "Solde Patient",
            id == IDC_CONTACT_SOLDE_PAT_ON, &f->afficheSoldePatient);
    AfficheSoldesFamille(page);
    return;
  case IDC_CONTACT_SOLDE_FAM_ON:
  case IDC_CONTACT_SOLDE_FAM_OFF:
    Bascule(page, IDC_CONTACT_SOLDE_FAM_ON, IDC_CONTACT_SOLDE_FAM_OFF, IDC_CONTACT_SOLDE_FAMILLE, "Solde Famille",
            id == IDC_CONTACT_SOLDE_FAM_ON, &f->afficheSoldeFamille);
    AfficheSoldesFamille(page);
    return;
  case IDC_CONTACT_PROCHAIN_ON:
  case IDC_CONTACT_PROCHAIN_OFF: {
    const int on = id == IDC_CONTACT_PROCHAIN_ON;
    // This option is kept as text in the form's state, so no integer is passed and the string is
    // written just below.
    Bascule(page, IDC_CONTACT_PROCHAIN_ON, IDC_CONTACT_PROCHAIN_OFF, IDC_CONTACT_PROCHAIN_RDV, "ObsProchainRDV", on,
            NULL);
    strcpy(f->afficheProchainRdv, on ? "1" : "0");
    return;
  }
  case IDC_CONTACT_RDV:
    if (code == CBN_SELCHANGE) RdvSelectionChange(page);
    // Closing the list hands the focus back to the main window, whether or not the selection
    // changed.
    if (code == CBN_CLOSEUP && main) SetFocus(main);
    return;
  case IDC_CONTACT_RDV_BOUTON:
    BoutonRdv(page);
    return;
  case IDC_CONTACT_EN_LIGNE_OFF:
    RetireEnLigne(page);
    return;
  case IDC_CONTACT_EN_LIGNE_ON:
    InscritEnLigne(page);
    return;
  }
}

}  // namespace

// Hides or disables the SMS and web controls but does not enable them. For the display buttons it
// reads the WS_VISIBLE bit of each one's own style, because IsWindowVisible would also be false
// while the page itself is hidden.
void EtatControlesContact(HWND page)
{
  if (!page) return;
  /* SMS: disabled with the module but off for the practice, hidden without it. */
  for (int id : kSms) {
    if (!SmsPresent()) ShowDlgItem(page, id, 0);
    else if (!SmsCabinet()) EnableDlgItem(page, id, 0);
  }
  /* Web: 314 hidden without the module, disabled while the link is off. */
  const FicheModulesLink *m = Modules();
  if (!(m && m->isWebApiAvailable && m->isWebApiAvailable())) ShowDlgItem(page, IDC_CONTACT_LIEN_WEB, 0);
  else if (!(m->webIsActifCabinet && m->webIsActifCabinet(CabinetCourant())))
    EnableDlgItem(page, IDC_CONTACT_LIEN_WEB, 0);
  /* The display buttons are no data: the one shown of each pair stays usable. */
  for (int id : {IDC_CONTACT_SOLDE_PAT_ON, IDC_CONTACT_SOLDE_PAT_OFF, IDC_CONTACT_SOLDE_FAM_ON,
                 IDC_CONTACT_SOLDE_FAM_OFF, IDC_CONTACT_PROCHAIN_ON, IDC_CONTACT_PROCHAIN_OFF})
    EnableDlgItem(page, id, (GetWindowLongA(GetDlgItem(page, id), GWL_STYLE) & WS_VISIBLE) != 0);
}

int PageCoordonnees_VKeyToItem(HWND page, int key, HWND list)
{
  // In reply to WM_VKEYTOITEM, -1 leaves the key to the default action and -2 says it has been
  // dealt with.
  if (key != VK_DELETE) return -1;
  const int id = GetDlgCtrlID(list);
  if (id != IDC_CONTACT_VILLE && id != IDC_CONTACT_REF1 && id != IDC_CONTACT_REF2) return -1;
  const int sel = (int)SendMessageA(list, CB_GETCURSEL, 0, 0);
  Dadodor_SupprimeItemFiche(list, sel);
  // Selecting the same index again lands on the item that followed the removed one: after removing
  // index 2, the former item 3. The town list is left without this step.
  if (id != IDC_CONTACT_VILLE) SendMessageA(list, CB_SETCURSEL, sel, 0);
  (void)page;
  return -2;
}

INT_PTR CALLBACK PageCoordonnees_DlgProc(HWND page, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    Initialise(page);
    return TRUE;
  case WM_DRAWITEM: {
    const DRAWITEMSTRUCT *d = (const DRAWITEMSTRUCT *)lp;
    if (d->CtlID == IDC_CONTACT_VILLE || d->CtlID == IDC_CONTACT_REF1 || d->CtlID == IDC_CONTACT_REF2) {
      Dadodor_DessineComboFiche(d);
      return TRUE;
    }
    // Other owner-drawn controls go on to the shared page handler.
    break;
  }
  case WM_SIZE:
    if (wp == SIZE_MINIMIZED) return 0;
    ResizeDlgLayout(page);
    // The owner-drawn combos get their item height again once the layout has resized them.
    SetComboItemHeight(page, IDC_CONTACT_REF1);
    SetComboItemHeight(page, IDC_CONTACT_REF2);
    return 0;
  case WM_VKEYTOITEM:
    // For this message a dialog procedure's return value is itself the answer, so -1 and -2 pass
    // straight through.
    return PageCoordonnees_VKeyToItem(page, LOWORD(wp), (HWND)lp);
  case WM_COMMAND:
    Commande(page, wp, lp);
    // Commands stop here, even unknown ones; they do not reach FichePageMessage.
    return TRUE;
  }
  int handled = 0;
  INT_PTR r = FichePageMessage(page, msg, wp, lp, STYLE_PAGE, 1, &handled);
  // The shared handler's result counts when it sets the flag; otherwise FALSE leaves the message
  // to the dialog manager.
  return handled ? r : FALSE;
}

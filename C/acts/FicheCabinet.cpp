/* The practice sheet, dialog 115: its pages, their filling, the page
 * buttons and the close. */
#include "C/acts/FicheCabinet.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/acts/ActsServices.h"
#include "C/acts/CabinetShellLink.h"
#include "C/acts/TauxCharge.h"
#include "C/frame/AppHandles.h"
#include "C/frame/ComboRef.h"
#include "C/frame/ConstW.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/frame/SmsApi.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"

namespace {

enum { DIALOG_SKIN_STYLE = 14 };

struct Page {
  int onglet;
  UINT modele;
  DLGPROC procedure;
};
// The substitute tab has no entry, so FicheCabinetPage answers null for it. The order here is only
// that of creation: the loops over the tabs go by their ids.
const Page kPages[] = {
    {IDC_FCAB_ONGLET_IDENTITE, IDD_FICHCAB_IDENTITE, FicheCabinetIdentite_DlgProc},
    {IDC_FCAB_ONGLET_PRATICIEN, IDD_FICHCAB_PRATICIEN, FicheCabinetPraticien_DlgProc},
    {IDC_FCAB_ONGLET_OPTIONS, IDD_FICHCAB_OPTIONS, FicheCabinetOptions_DlgProc},
    {IDC_FCAB_ONGLET_CODES, IDD_FICHCAB_CODES, FicheCabinetCodes_DlgProc},
    {IDC_FCAB_ONGLET_COMPTES, IDD_FICHCAB_COMPTES, FicheCabinetComptes_DlgProc},
    {IDC_FCAB_ONGLET_INSTALLATION, IDD_FICHCAB_INSTALLATION, FicheCabinetInstallation_DlgProc},
};

void Titre(HWND dlg)
{
  const int cabinet = CabinetCourant();
  const CabinetsState &c = GetFrameState()->cabinets;
  if (cabinet >= 1 && cabinet <= CONSTW_MAX_CABINETS) {
    char bandeau[CONSTW_NAME_LEN + 1];
    // Practice numbers start at 1 and the array at 0, so practice 3 reads noms[2]. The name starts
    // after the first byte of the entry and is copied at full width, the terminator being added
    // here.
    memcpy(bandeau, c.noms[cabinet - 1] + 1, CONSTW_NAME_LEN);
    bandeau[CONSTW_NAME_LEN] = 0;
    SetDlgItemTextA(dlg, IDC_FCAB_BANDEAU, bandeau);
  }
  // With a single practice the title of the dialog template stays.
  if (c.nbCabinets <= 1) return;
  char format[128], titre[192];
  LoadResString(IDS_FCAB_TITRE, format, sizeof format);
  const char *nom = Vizova_PracticeName(cabinet);
  // The resource string is the format itself: it must take an integer and then a text, in that
  // order.
  snprintf(titre, sizeof titre, format, cabinet, nom ? nom : "");
  SetWindowTextA(dlg, titre);
}

void Sms(HWND dlg)
{
  const int present = IsSmsApiAvailable();
  ShowDlgItem(dlg, IDC_FCAB_SMS, present);
  ShowDlgItem(dlg, IDC_FCAB_SMS_ACTIF, present);
  if (!present) return;
  SetDlgItemCheck(dlg, IDC_FCAB_SMS_ACTIF, SmsIsActifCabinet(CabinetCourant()));
  // The box only displays the state. It changes through the SMS button, after which Commande reads
  // the state again.
  EnableDlgItem(dlg, IDC_FCAB_SMS_ACTIF, 0);
}

/* Cancel: unsaved changes are offered to be saved first. */
void Annule(HWND dlg)
{
  // The question is asked only when a save is possible, hence the test of the button. Yes posts
  // the save command and leaves the sheet open, so a refused save does not lose the entries; No
  // closes with 0.
  if (GetFicheCabinetEtat()->modifie && IsWindowEnabled(GetDlgItem(dlg, IDC_FCAB_ENREGISTRER)) &&
      MessageTexteId(dlg, IDS_FCAB_MODIFIEE, MB_YESNO | MB_ICONQUESTION) == IDYES) {
    PostMessageA(dlg, WM_COMMAND, IDC_FCAB_ENREGISTRER, 0);
    return;
  }
  EndDialog(dlg, 0);
}

void Enregistre(HWND dlg)
{
  // The accounts go first because LitPageComptes checks them and names the control to correct. A
  // faulty account brings its page forward and stops here, before EcritDlgFichCab is called.
  HWND comptes = FicheCabinetPage(dlg, IDC_FCAB_ONGLET_COMPTES);
  if (const int controle = comptes ? LitPageComptes(comptes) : 0) {
    MontrePageFicheCabinet(dlg, IDC_FCAB_ONGLET_COMPTES);
    FocusDlgItem(comptes, controle);
    return;
  }
  if (!EcritDlgFichCab(dlg)) return;
  /* the CCAM day count starts again with the practice's new settings */
  const int cabinet = CabinetCourant();
  for (const char *cle : {"jourNb", "dateRef"}) {
    char v[32] = "";
    Zeruda_ReadPracticeProfile("Ccam", cle, "", v, sizeof v, cabinet);
    // Only a positive value is emptied: "12" becomes an empty text, while "0" or a missing entry
    // is not written at all.
    if (atol(v) > 0) Zeruda_WritePracticeProfile("Ccam", cle, "", cabinet);
  }
  // The block is freed only after the save, and the answer 1 is what OuvreFicheCabinet passes on
  // as saved.
  LibereBlocPraticien();
  EndDialog(dlg, 1);
}

/* Another situation chosen: the pages go back into the one shown first. */
void ChangeSituation(HWND dlg)
{
  DonneesPraticien *b = GetFicheCabinetEtat()->bloc;
  if (!b) return;
  // Must come before situationCourante changes: the pages still show the old situation, and
  // reading them after the change would store its values in the new one.
  LitDonneesPraticien(dlg, SituationCourante(b), b);
  const int i = (int)SendDlgItemMessageA(dlg, IDC_FCAB_SITUATION, CB_GETCURSEL, 0, 0);
  // A combo without a selection answers CB_ERR, which is -1; situation 0 is taken then, so the
  // index is not negative.
  b->situationCourante = (int16_t)(i < 0 ? 0 : i);
  // The list is kept since the choice has just been made in it. The approval layout is read from
  // the check box and not from the record, so a change not yet saved is respected.
  AfficheDonneesPraticien(dlg, b, 1, IsDlgItemChecked(FicheCabinetPage(dlg, IDC_FCAB_ONGLET_OPTIONS), IDC_FCP_AGREMENT));
  GetFicheCabinetEtat()->modifie = 1;
}

/* The card read into the block and shown with its situations. */
void LitCarte(HWND dlg)
{
  // A card that gives no situation ends here: the display and the modified flag are not touched.
  if (LitCartePraticien(dlg, 1, 1) <= 0) return;
  GetFicheCabinetEtat()->modifie = 1;
  // The block is fetched again because the card reading allocates it when missing, and the
  // situation list is filled anew from the card.
  AfficheDonneesPraticien(dlg, GetFicheCabinetEtat()->bloc, 0,
                          IsDlgItemChecked(FicheCabinetPage(dlg, IDC_FCAB_ONGLET_OPTIONS), IDC_FCP_AGREMENT));
  EnableDlgItem(dlg, IDC_FCAB_ENREGISTRER, 1);
}

/* The contract radios of page 109 from the billing library's contract of
 * the current situation's billing number. */
void AfficheContrat(HWND dlg, const DonneesPraticien *b)
{
  HWND identite = FicheCabinetPage(dlg, IDC_FCAB_ONGLET_IDENTITE);
  if (!identite) return;
  const SituationPraticien &s = b->situations[SituationCourante(b)];
  // The field is 8 bytes without a terminator, so it is copied into 9 before being passed as a
  // string.
  char numero[9];
  memcpy(numero, s.numeroFacturation, 8);
  numero[8] = 0;
  const int contrat = getContratTarifairePS(numero);
  // One radio at most is checked: a contract of 2 checks only the second, and a value other than
  // 0, 1 or 2 leaves all three clear.
  SetDlgItemCheck(identite, IDC_FCID_CONTRAT1, contrat == 1);
  SetDlgItemCheck(identite, IDC_FCID_CONTRAT2, contrat == 2);
  SetDlgItemCheck(identite, IDC_FCID_CONTRAT0, contrat == 0);
}

void Commande(HWND dlg, int id, int notification)
{
  switch (id) {
  case IDOK:
    // Enter moves to the next field instead of closing the sheet; saving needs its own button.
    PostMessageA(dlg, WM_NEXTDLGCTL, 0, 0);
    break;
  case IDCANCEL:
    Annule(dlg);
    break;
  case IDC_FCAB_ENREGISTRER:
    Enregistre(dlg);
    break;
  case IDC_FCAB_FACTURATION:
    if (notification == BN_CLICKED) {
      int32_t a = 0, b = 0;
      BttCall18("", CabinetCourant());
      BttCall21(dlg, 0, &a, &b);
    }
    break;
  case IDC_FCAB_LIRE_CARTE:
    if (notification == BN_CLICKED) LitCarte(dlg);
    break;
  case IDC_FCAB_SITUATION:
    // A selection counts only while the combo has the focus, so that a change from elsewhere does
    // not read the pages back into the block.
    if (notification == CBN_SELCHANGE && GetFocus() == GetDlgItem(dlg, id)) ChangeSituation(dlg);
    break;
  case IDC_FCAB_SMS:
    if (IsSmsApiAvailable()) {
      SmsConfigCabinet(dlg, CabinetCourant());
      SetDlgItemCheck(dlg, IDC_FCAB_SMS_ACTIF, SmsIsActifCabinet(CabinetCourant()));
    }
    break;
  default:
    // The tab ids form one continuous range. The substitute tab falls inside it, but
    // MontrePageFicheCabinet ignores a tab without a page.
    if (id >= IDC_FCAB_ONGLET_INSTALLATION && id <= IDC_FCAB_ONGLET_REMPLACANT && notification == BN_CLICKED)
      MontrePageFicheCabinet(dlg, id);
  }
}

}  // namespace

HWND FicheCabinetPage(HWND dialog, int tab) { return (HWND)GetPropA(dialog, MAKEINTATOM(tab)); }

void MontrePageFicheCabinet(HWND dialog, int tab)
{
  // Checked before anything is hidden, so a tab without a page leaves the current one on screen
  // and checked.
  HWND voulue = FicheCabinetPage(dialog, tab);
  if (!voulue) return;
  for (int t = IDC_FCAB_ONGLET_INSTALLATION; t <= IDC_FCAB_ONGLET_REMPLACANT; t++) {
    HWND p = FicheCabinetPage(dialog, t);
    if (p && p != voulue && IsWindowVisible(p)) ShowWindow(p, SW_HIDE);
    SetDlgItemCheck(dialog, t, t == tab);
  }
  ShowWindow(voulue, SW_SHOW);
}

int InitDlgFichCab(HWND dialog)
{
  HCURSOR avant = SetWaitCursor();
  for (const Page &p : kPages) Qctrl_CreatePage(ResInstance(), dialog, (int)p.modele, p.procedure, p.onglet);
  /* the substitute page is not built yet */
  EnableDlgItem(dialog, IDC_FCAB_ONGLET_REMPLACANT, 0);
  // The record is read again before the pages are filled, since they show the current practice's
  // record.
  ReadConstW(CabinetCourant());
  Titre(dialog);
  Sms(dialog);
  MontrePageFicheCabinet(dialog, IDC_FCAB_ONGLET_IDENTITE);
  AffichePageInstallation(FicheCabinetPage(dialog, IDC_FCAB_ONGLET_INSTALLATION));
  AffichePageIdentite(FicheCabinetPage(dialog, IDC_FCAB_ONGLET_IDENTITE));
  AffichePageCodes(FicheCabinetPage(dialog, IDC_FCAB_ONGLET_CODES));
  AffichePageOptions(FicheCabinetPage(dialog, IDC_FCAB_ONGLET_OPTIONS));
  AffichePagePraticien(FicheCabinetPage(dialog, IDC_FCAB_ONGLET_PRATICIEN));
  /* a block that cannot be read is left zeroed, never another practice's */
  if (LitBlocPraticienCabinet(CabinetCourant())) {
    DonneesPraticien *b = GetFicheCabinetEtat()->bloc;
    // At opening the approval layout comes from byte 497 of the record just read; later calls take
    // it from the check box of the options page.
    AfficheDonneesPraticien(dialog, b, 0, ((const uint8_t *)&GetFrameState()->cabinets.current)[497] == 'O');
    AfficheContrat(dialog, b);
  }
  GetFicheCabinetEtat()->ecritRemplacant = 0;
  SetCursor(avant);
  const int r = AffichePageComptes(FicheCabinetPage(dialog, IDC_FCAB_ONGLET_COMPTES));
  // Reset after the last page is filled, because setting controls can send change notifications
  // that would mark an untouched sheet as modified.
  GetFicheCabinetEtat()->modifie = 0;
  return r;
}

INT_PTR CALLBACK FicheCabinet_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    SetToolWindowStyle(dlg);
    if (GetAppHandles()->hFonts[2]) Zeruda_SetDialogFonts(dlg, GetAppHandles()->hFonts[2], GetAppHandles()->hFonts[1]);
    InitDlgFichCab(dlg);
    return TRUE;
  case WM_ERASEBKGND:
    PaintDialogBackground(dlg, (HDC)wp, DIALOG_SKIN_STYLE);
    // Returning TRUE only says the message was handled; the result given to Windows, here that the
    // background is erased, goes through DWLP_MSGRESULT.
    SetWindowLongPtrA(dlg, DWLP_MSGRESULT, 1);
    return TRUE;
  case WM_ACTIVATE:
    GetFrameState()->activeDialog = LOWORD(wp) != WA_INACTIVE ? dlg : NULL;
    return FALSE;
  case WM_COMMAND:
    Commande(dlg, LOWORD(wp), HIWORD(wp));
    return TRUE;
  // The page handles are properties of the dialog, so FicheCabinetPage answers null from here on.
  // The message then continues to CommonDialogProc.
  case WM_DESTROY:
    FreeDialogBackground(dlg);
    RemoveAllProps(dlg);
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

int OuvreFicheCabinet(HWND parent)
{
  char motPasse[CONSTW_PASSWORD_LEN + 1];
  MotPasseCabinet(motPasse);
  // An empty practice code opens the sheet without a question; a wrong or abandoned one answers 0,
  // as a cancel does.
  if (motPasse[0] && !CabinetCheckPassword(parent, motPasse)) return 0;
  /* the practice code just given stands for the practitioner's password too */
  GetFrameState()->praticienPasswordPending = 0;
  const INT_PTR r = ModalAxDialog(ResInstance(), IDD_FICHE_CABINET, parent, FicheCabinet_DlgProc, 0);
  // A dialog that could not be created gives -1, turned into 0 so that callers see only saved or
  // not saved.
  return r == -1 ? 0 : (int)r;
}

void OpenFicheCabinet(void) { OuvreFicheCabinet(GetAppHandles()->hMainWnd); }

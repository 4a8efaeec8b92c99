/* The patient form (template 200): one modeless dialog inside the main window,
 * created once at start-up and refilled at every change of the current
 * patient. This file holds its initialisation, its pages and their tab
 * buttons, its own messages (photo frame, painting, resizing, Alt keys) and
 * the entry points the rest of the program calls on it. The form and its
 * pages answer 0 for what they do not handle: they never reach the common
 * dialog procedure. */
#include "C/patientfile/PatientFileServices.h"

#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/ComboRef.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "C/patientfile/FicheDialogs.h"
#include "C/patientfile/FichePages.h"
#include "C/patientfile/CartesLues.h"
#include "C/patientfile/FichePhoto.h"
#include "C/patientfile/FicheState.h"
#include "C/patients/AldTable.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientPages.h"
#include "C/patients/PatientsState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/MainIds.h"
#include "res/PatientFileIds.h"

namespace {

/* The pages in their creation order: template, procedure, property (the tab
 * button's number). */
struct PageFiche {
  int templ;
  DLGPROC proc;
  int prop;
};
// A page added here also needs its button in the two orders below, in kTabs and in the command
// cases of FichePatient_DlgProc.
const PageFiche kPages[] = {
    {IDD_PAGE_CONTACT, PageCoordonnees_DlgProc, IDC_FICHE_PAGE_CONTACT},
    {IDD_PAGE_PAYEUR, PagePayeur_DlgProc, IDC_FICHE_PAGE_PAYEUR},
    {IDD_PAGE_AMO, PageAMO_DlgProc, IDC_FICHE_PAGE_DROITS},
    {IDD_PAGE_ALD, AldPage_DlgProc, IDC_FICHE_PAGE_ALD},
    {IDD_PAGE_AMC, PageAMC_DlgProc, IDC_FICHE_PAGE_AMC},
    {IDD_PAGE_CORRESP, CorrespondantsPage_DlgProc, IDC_FICHE_PAGE_CORRESP},
    {IDD_PAGE_DOCUMENTS, PageDocuments_DlgProc, IDC_FICHE_PAGE_DOCUMENTS},
};

/* The page shown is the first visible one in this order. */
const int kOrdreAffiche[] = {IDC_FICHE_PAGE_CONTACT, IDC_FICHE_PAGE_PAYEUR, IDC_FICHE_PAGE_DROITS, IDC_FICHE_PAGE_AMC,
                             IDC_FICHE_PAGE_DOCUMENTS, IDC_FICHE_PAGE_ALD, IDC_FICHE_PAGE_CORRESP};
/* The keyboard switch walks the buttons in their order on screen. */
const int kOrdreClavier[] = {IDC_FICHE_PAGE_CONTACT, IDC_FICHE_PAGE_PAYEUR, IDC_FICHE_PAGE_CORRESP,
                             IDC_FICHE_PAGE_DROITS,  IDC_FICHE_PAGE_ALD,    IDC_FICHE_PAGE_AMC,
                             IDC_FICHE_PAGE_DOCUMENTS};
// The length of both kOrdreAffiche and kOrdreClavier: it bounds the loops and the modulo over
// them, so the three must change together.
const int kTabs = 7;

// Returns the identifier of the chosen line, or 0 when the menu is dismissed or cannot be created.
// The caller acts on it; no WM_COMMAND is sent.
int MenuPhotoFiche(HWND parent, POINT screen)
{
  HMENU menu = CreatePopupMenu();
  if (!menu) return 0;
  char text[128];
  LoadResString(IDS_PHOTO_AJOUTER, text, sizeof text);
  AppendMenuA(menu, MF_STRING, IDM_PHOTO_AJOUTER, text);
  LoadResString(IDS_PHOTO_ENLEVER, text, sizeof text);
  AppendMenuA(menu, MF_STRING, IDM_PHOTO_ENLEVER, text);
  SetFocus(parent);
  MSG m;
  // At most one waiting message, for any window of this thread, is dispatched between the focus
  // change and the menu.
  if (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) {
    TranslateMessage(&m);
    DispatchMessageA(&m);
  }
  // TPM_RETURNCMD turns the result into the command identifier instead of a success flag. The
  // point must be in screen coordinates.
  int chosen = (int)TrackPopupMenu(menu, TPM_RIGHTALIGN | TPM_RETURNCMD | TPM_NONOTIFY, screen.x, screen.y, 0,
                                   parent, NULL);
  DestroyMenu(menu);
  return chosen;
}

// OnRButtonDown calls the menu through this pointer because the real one blocks until the user
// answers; a test puts its own choice here.
int (*g_menuPhoto)(HWND, POINT) = MenuPhotoFiche;

// Every button is written, so exactly one stays checked whatever the state before. An identifier
// outside the list unchecks them all.
void CheckTab(HWND form, int id)
{
  for (int tab : kOrdreClavier) CheckDlgButton(form, tab, tab == id ? BST_CHECKED : BST_UNCHECKED);
}

// A page that fails is only logged and the others are still created, which is why users of
// FichePage test for null.
void CreePagesFiche(HWND form)
{
  for (const PageFiche &p : kPages)
    if (!Qctrl_CreatePage(ResInstance(), form, p.templ, p.proc, p.prop))
      LOG(WARNING) << "CreePagesFiche : page " << p.templ << " could not be created";
}

BOOL OnInitDialog(HWND form)
{
  /* 1-3: the photo is painted by hand; the keys go through the controls
   * library; the form is the program's, in consultation, without patient. */
  ShowWindow(GetDlgItem(form, IDC_FICHE_PHOTO), SW_HIDE);
  Qctrl_RegisterPreTranslate(form, 2);
  AppHandlesT *app = GetAppHandles();
  // SwitchFicheTab and SetFicheIdentite find the form through this slot and do nothing while it is
  // null.
  app->hPanes[APP_PANE_FICHE] = form;
  ClientCourant()->numero = 0;
  SetModeFiche(0);
  /* 4-6: fonts, pages, the contact page shown. */
  Zeruda_SetDialogFonts(form, app->hFonts[2], app->hFonts[1]);
  CreePagesFiche(form);
  InitDlgLayout(form);
  HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
  if (contact) ShowWindow(contact, SW_SHOW);
  // The page was shown directly, not by a click, so its button has to be checked by hand.
  CheckTab(form, IDC_FICHE_PAGE_CONTACT);
  /* 7-9: the note line in dark red, the toolbar, the day's card reads, the
   * options of the form. */
  Qctrl_SetItemTextColour(form, IDC_FICHE_NOTE, ProgramColour(4));
  FicheState *f = GetFicheState();
  if (f->shell && f->shell->updatePatientToolbar) f->shell->updatePatientToolbar();
  CreeCartesLuesWindow();
  f->afficheSoldePatient = ReadProfileInt("Options", "Solde Patient");
  f->afficheSoldeFamille = ReadProfileInt("Options", "Solde Famille");
  strcpy(f->afficheProchainRdv, "1");
  ReadProfileString("Options", "ObsProchainRDV", f->afficheProchainRdv, sizeof f->afficheProchainRdv);
  LoadFicheOptions();
  /* 10-13: consultation, no current patient, the empty patient shown. */
  ActiveChampsFiche(form, 0);
  // The current patient is emptied before AttribNewChamps below, so that the first fill shows an
  // empty form.
  ResetPatientCourant();
  if (contact) EnableWindow(GetDlgItem(contact, IDC_CONTACT_PRESCRIPTIONS), FALSE);
  CheckDlgButton(form, IDC_FICHE_OBS_ALERTE,
                 ReadProfileInt("Observations", "ObsAlerteFiche") ? BST_CHECKED : BST_UNCHECKED);
  ShowWindow(GetDlgItem(form, IDC_FICHE_OBS_ETAT), SW_HIDE);
  AttribNewChamps(form);
  PayeurPageConsultation(FichePage(form, IDC_FICHE_PAGE_PAYEUR));
  /* 14: the current practice, through the start-up switch (no password). */
  if (f->shell && f->shell->applyStartupCabinet && app->hMainWnd) f->shell->applyStartupCabinet(app->hMainWnd);
  return TRUE;
}

BOOL OnTab(HWND form, int id)
{
  SwitchPage(form, kOrdreAffiche, kTabs, id);
  /* In consultation the main window keeps the focus, so that its keyboard
   * shortcuts keep working. */
  HWND mainWnd = GetAppHandles()->hMainWnd;
  HWND annuler = mainWnd ? GetDlgItem(mainWnd, IDC_MAIN_ANNULER) : NULL;
  // A disabled Cancel button in the main window is the sign of consultation. During an edit it is
  // enabled and the focus stays in the form.
  if (annuler && !IsWindowEnabled(annuler)) SetFocus(mainWnd);
  return TRUE;
}

void RedimensionneFiche(HWND form, WPARAM type)
{
  // A minimised window has no useful size to lay the controls out in.
  if (type == SIZE_MINIMIZED) return;
  HWND parent = GetParent(form);
  if (!parent || (GetWindowLongA(form, GWL_STYLE) & WS_CHILD) == 0) return;
  RECT r, pc;
  GetChildRect(form, parent, &r);
  GetClientRect(parent, &pc);
  // The form runs from its own left edge to the parent's right edge: at 200 in a client area 1000
  // wide, it gets 800. Its height is kept.
  int width = pc.right - r.left;
  // SetWindowPos sends a new WM_SIZE and so re-enters this function. The comparison with the
  // present width stops the recursion, since the nested call finds the widths equal.
  if (width > 0 && width != r.right - r.left)
    SetWindowPos(form, NULL, 0, 0, width, r.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  /* The checked tab is unchecked while the layout moves the controls. */
  static const int kOrdreCoche[] = {IDC_FICHE_PAGE_CONTACT, IDC_FICHE_PAGE_PAYEUR, IDC_FICHE_PAGE_DROITS,
                                    IDC_FICHE_PAGE_DOCUMENTS, IDC_FICHE_PAGE_ALD, IDC_FICHE_PAGE_CORRESP};
  // 0 means that no checked button was found, and then nothing is unchecked or restored around the
  // layout.
  int coche = 0;
  for (int tab : kOrdreCoche)
    if (IsDlgButtonChecked(form, tab) == BST_CHECKED) {
      coche = tab;
      break;
    }
  if (coche) CheckDlgButton(form, coche, BST_UNCHECKED);
  ResizeDlgLayout(form);
  if (coche) CheckDlgButton(form, coche, BST_CHECKED);
}

void OnPaint(HWND form)
{
  PAINTSTRUCT ps;
  HDC dc = BeginPaint(form, &ps);
  DrawClientFrame(form, dc);
  HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
  // The two warning frames belong to controls of the contact page, so they are drawn only while
  // that page is on screen.
  if (contact && IsWindowVisible(contact)) {
    const FicheState *f = GetFicheState();
    EncadreControle(contact, IDC_CONTACT_RDV, f->sansRdv);
    EncadreControle(contact, IDC_CONTACT_TEL2, f->sansTelephone);
  }
  // The photo control stays hidden and serves only as a placeholder: its rectangle, in form
  // coordinates, says where to draw.
  if (HasPhotoPatient()) {
    RECT r;
    GetChildRect(GetDlgItem(form, IDC_FICHE_PHOTO), form, &r);
    DrawPhotoPatient(dc, &r);
  }
  EndPaint(form, &ps);
}

// WM_SETCURSOR arrives as the mouse moves over the form, so it serves to track the pointer. The
// photo's visibility follows whether the pointer is in its frame, and it is redrawn only when
// SetPhotoPatientVisible answers 1.
void OnSetCursor(HWND form)
{
  POINT pt;
  GetCursorPos(&pt);
  ScreenToClient(form, &pt);
  if (SetPhotoPatientVisible(PtInDlgItem(form, IDC_FICHE_PHOTO, pt) != 0) == 1) RedrawPhotoPatient(form, IDC_FICHE_PHOTO);
}

void OnRButtonDown(HWND form, LPARAM lp)
{
  int32_t numero = NumPatientCourant();
  if (numero <= 0) return;
  // The casts to short keep the sign of coordinates, which can be negative with several monitors
  // or a captured mouse.
  POINT pt = {(short)LOWORD(lp), (short)HIWORD(lp)};
  if (!PtInDlgItem(form, IDC_FICHE_PHOTO, pt)) return;
  // The conversion follows the hit test: PtInDlgItem works in client coordinates, the menu in
  // screen ones.
  ClientToScreen(form, &pt);
  HWND owner = GetAppHandles()->hMainWnd ? GetAppHandles()->hMainWnd : form;
  switch (g_menuPhoto(owner, pt)) {
  case IDM_PHOTO_AJOUTER:
    ChangePhotoPatient(form, numero);
    break;
  case IDM_PHOTO_ENLEVER:
    ArchivePhotoPatient(form, numero);
    break;
  default:
    break;
  }
}

// The TRUE of a dialog procedure only says that the message was handled; the value its sender
// receives must be stored in DWLP_MSGRESULT.
BOOL Answer(HWND dlg, LRESULT result)
{
  SetWindowLongPtrA(dlg, DWLP_MSGRESULT, result);
  return TRUE;
}

}  // namespace

// Null puts the real menu back.
void SetMenuPhotoFicheForTest(int (*menu)(HWND, POINT)) { g_menuPhoto = menu ? menu : MenuPhotoFiche; }

// Cases that return FALSE let the dialog manager do its default work, even after the form has
// acted, as for WM_SETCURSOR and WM_SETFOCUS. Page buttons go to OnTab, and every other command
// goes to FichePatient_Command.
INT_PTR CALLBACK FichePatient_DlgProc(HWND form, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    return OnInitDialog(form);
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDC_FICHE_PAGE_CONTACT:
    case IDC_FICHE_PAGE_PAYEUR:
    case IDC_FICHE_PAGE_DROITS:
    case IDC_FICHE_PAGE_CORRESP:
    case IDC_FICHE_PAGE_AMC:
    case IDC_FICHE_PAGE_DOCUMENTS:
    case IDC_FICHE_PAGE_ALD:
      // Buttons also send other notifications; only a click may change the page.
      if (HIWORD(wp) == BN_CLICKED) return OnTab(form, LOWORD(wp));
      return FALSE;
    default:
      FichePatient_Command(form, wp, lp);
      return TRUE;
    }
  case WM_SIZE:
    RedimensionneFiche(form, wp);
    return TRUE;
  case WM_PAINT:
    OnPaint(form);
    return TRUE;
  case WM_SETCURSOR:
    OnSetCursor(form);
    return FALSE;
  case WM_RBUTTONDOWN:
    OnRButtonDown(form, lp);
    return Answer(form, 1);
  case WM_SYSKEYDOWN:
    // Alt+E validates the form. The command is posted, so it runs after the handling of this key
    // has finished.
    if (wp == 'E') PostMessageA(form, WM_COMMAND, IDM_FICHE_VALIDER, 0);
    return TRUE;
  case WM_SYSCOMMAND:
    /* No system command from the form; Alt alone opens no window menu. */
    if ((wp & 0xFFF0) == SC_KEYMENU) return Answer(form, 0);
    return TRUE;
  case WM_CLOSE:
    // The form is modeless, so it is closed with DestroyWindow; EndDialog is for modal dialogs.
    DestroyWindow(form);
    return TRUE;
  case WM_DESTROY: {
    FreeDlgLayout(form);
    FreeDialogBackground(form);
    RemoveAllProps(form);
    AppHandlesT *app = GetAppHandles();
    // The shared handles are cleared only if they still name this form, so that another window
    // registered since is left alone.
    if (app->hPanes[APP_PANE_FICHE] == form) app->hPanes[APP_PANE_FICHE] = NULL;
    if (GetFrameState()->activeDialog == form) GetFrameState()->activeDialog = NULL;
    return FALSE;
  }
  case WM_SETFOCUS:
    SetFicheInputContext(form);
    GetFrameState()->activeDialog = form;
    return FALSE;
  case WM_ERASEBKGND:
    return PaintDialogBackground(form, (HDC)wp, 2);
  case WM_CTLCOLORDLG:
  case WM_CTLCOLORSTATIC:
    // For the WM_CTLCOLOR messages a dialog procedure returns the brush itself, without going
    // through DWLP_MSGRESULT.
    return CouleurFondFiche(msg, (HDC)wp, (HWND)lp);
  default:
    return FALSE;
  }
}

int SwitchFicheTab(BOOL next)
{
  HWND form = GetAppHandles()->hPanes[APP_PANE_FICHE];
  if (!form) return 0;
  // With no button checked, the walk starts from the first one.
  int at = 0;
  for (int i = 0; i < kTabs; i++)
    if (IsDlgButtonChecked(form, kOrdreClavier[i]) == BST_CHECKED) at = i;
  // Going back adds kTabs - 1 so that the sum is never negative: from 0, (0 + 6) % 7 gives 6, the
  // last button; forward from 6 gives 0.
  int to = (at + (next ? 1 : kTabs - 1)) % kTabs;
  ClickDlgButton(form, kOrdreClavier[to]);
  return 1;
}

// The point is in the dialog's client coordinates. Only the rectangle is tested, so a hidden
// control such as the photo still answers. The right and bottom edges are outside.
int PtInDlgItem(HWND dialog, int item, POINT point)
{
  HWND ctl = GetDlgItem(dialog, item);
  if (!ctl) return 0;
  RECT r;
  GetChildRect(ctl, dialog, &r);
  return PtInRect(&r, point) ? 1 : 0;
}

int RefreshFicheChamps(HWND form) { return AttribNewChamps(form); }

int ReloadFicheOrganismes(HWND form)
{
  HWND amc = FichePage(form, IDC_FICHE_PAGE_AMC);
  // The list is refilled before the fields, so that AttribNewChamps works on the new entries.
  if (amc) FillComboCtr124(GetDlgItem(amc, IDC_ORGANISMES));
  if (form) AttribNewChamps(form);
  return 1;
}

int ShowCabinetInfoFields(HWND form)
{
  HWND contact = FichePage(form, IDC_FICHE_PAGE_CONTACT);
  if (!contact) return 0;
  const ConstWRecord &rec = GetFrameState()->cabinets.current;
  const int items[3] = {IDC_CONTACT_CABINET1, IDC_CONTACT_CABINET2, IDC_CONTACT_CABINET3};
  // The three texts are read from the current practice's record at each call, so this must be
  // called again after the practice changes.
  for (int i = 0; i < 3; i++) Zeruda_SetItemTextCut(contact, items[i], rec.cabinet.fiche[i], 15, 1);
  return 1;
}

int SetFicheIdentite(const void *identity)
{
  HWND form = GetAppHandles()->hPanes[APP_PANE_FICHE];
  if (!form || !identity) return 0;
  const char *id = (const char *)identity;
  // The identity is a packed record with fields back to back: 3 bytes at 4, 20 at 7 and 20 at 27.
  // It must therefore hold at least 47 bytes.
  Zeruda_SetItemTextCut(form, IDC_FICHE_CIVILITE, id + 4, 3, 0);
  Zeruda_SetItemTextCut(form, IDC_FICHE_NOM, id + 7, 20, 0);
  Zeruda_SetItemTextCut(form, IDC_FICHE_PRENOM, id + 27, 20, 0);
  // The focus passes through the three fields in turn, and the last one that accepts it keeps it.
  for (int item : {IDC_FICHE_CIVILITE, IDC_FICHE_NOM, IDC_FICHE_PRENOM}) SetFocus(GetDlgItem(form, item));
  return 1;
}

void PayeurPageConsultation(HWND page)
{
  if (!page) return;
  // A payer who is the patient is necessarily on file, so the second box is made to agree before
  // the tests below read it.
  if (IsDlgButtonChecked(page, IDC_PAYEUR_LUI_MEME) && !IsDlgButtonChecked(page, IDC_PAYEUR_PRESENT))
    CheckDlgButton(page, IDC_PAYEUR_PRESENT, BST_CHECKED);
  const int off[] = {IDC_PAYEUR_DOSSIER,  IDC_PAYEUR_PRESENT,   IDC_PAYEUR_CIVILITE,       IDC_PAYEUR_NOM,
                     IDC_PAYEUR_PRENOM,   IDC_PAYEUR_PRECEDENT, IDC_PAYEUR_SUIVANT,        IDC_PAYEUR_COPIE_ADRESSE,
                     IDC_PAYEUR_COPIE_TELEPHONE, IDC_PAYEUR_NUMERO_PAGE, IDC_PAYEUR_DATE};
  for (int id : off) EnableWindow(GetDlgItem(page, id), FALSE);
  ShowWindow(GetDlgItem(page, IDC_PAYEUR_PRECEDENT), SW_HIDE);
  ShowWindow(GetDlgItem(page, IDC_PAYEUR_SUIVANT), SW_HIDE);
  // The summary is emptied when the payer is another patient on file. The test must follow the
  // correction above, which changes the second box.
  if (!IsDlgButtonChecked(page, IDC_PAYEUR_LUI_MEME) && IsDlgButtonChecked(page, IDC_PAYEUR_PRESENT))
    SetDlgItemTextA(page, IDC_PAYEUR_RESUME, "");
  EnableWindow(GetDlgItem(page, IDC_PAYEUR_LUI_MEME), FALSE);
  ShowWindow(GetDlgItem(page, IDC_PAYEUR_RESUME), SW_HIDE);
  ShowWindow(GetDlgItem(page, IDC_PAYEUR_HORS_FICHIER), SW_HIDE);
  // IsWindowVisible also requires the page and its parents to be visible, so this is false while
  // another page is shown.
  if (IsWindowVisible(GetDlgItem(page, IDC_PAYEUR_NOTE_FAMILLE))) {
    EnableWindow(GetDlgItem(page, IDC_PAYEUR_LUI_MEME), FALSE);
    EnableWindow(GetDlgItem(page, IDC_PAYEUR_PRESENT), FALSE);
  }
  // The copy requests are cleared so that a box ticked in one edit is not found ticked in the
  // next.
  CheckDlgButton(page, IDC_PAYEUR_COPIE_ADRESSE, BST_UNCHECKED);
  CheckDlgButton(page, IDC_PAYEUR_COPIE_TELEPHONE, BST_UNCHECKED);
  for (int id : {IDC_PAYEUR_LABEL, IDC_PAYEUR_COPIE_ADRESSE, IDC_PAYEUR_COPIE_TELEPHONE})
    ShowWindow(GetDlgItem(page, id), SW_HIDE);
}

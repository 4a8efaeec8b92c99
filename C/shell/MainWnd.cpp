/* The main window procedure and the status line. */
#include "C/shell/MainWnd.h"

#include <windows.h>
#include <stdio.h>
#include <string.h>

#include "C/care/CareServices.h"
#include "C/chart/ChartServices.h"
#include "C/frame/AppHandles.h"
#include "C/shell/Commands.h"
#include "C/frame/Clock.h"
#include "C/frame/Dialog.h"
#include "C/frame/Draw.h"
#include "C/frame/DrawTables.h"
#include "C/frame/FileSystem.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "C/shell/Cabinets.h"
#include "C/shell/MainInit.h"
#include "C/shell/MainKeys.h"
#include "C/shell/MainServices.h"
#include "C/shell/SmartTalvo.h"
#include "C/patientfile/FichePages.h"
#include "C/frame/WindowPos.h"
#include "C/imaging/store/XrayDevices.h"
#include "C/imaging/viewer/RadioModule.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/patients/Clie4File.h"
#include "C/patients/ClientFile.h"
#include "C/patients/Clients2File.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/AxAssistantBiblioCCAM.h"
#include "CX/CompoV3NetManager.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "maker/qxbtrdll/qxbtrdll.h"
#include "maker/qxnet/qxnet.h"
#include "maker/qxvx/qxvx.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/FrameIds.h"
#include "res/MainIds.h"
#include "res/PatientFileIds.h"

namespace {

// Set to 1 on the main window by OnInitDialog when RestoreWindowPosition answers nonzero, and
// dropped with the other properties by RemoveAllProps in OnDestroy.
enum { PROP_MAXIMISE = 0x1011 };

/* The help topics of the main window. */
enum { HELP_FICHE_PATIENT = 21123, HELP_DEFAUT_MODE2 = 0x3800, HELP_DEFAUT = 0x5000 };

/* What a child tells the main window through WM_PARENTNOTIFY: the care
 * history changed. What the main window tells the Word link's window once
 * it exists. */
enum { PARENTNOTIFY_HISTO_CHANGE = 2258, WM_TALWORD_MAIN_READY = 11036 };

// Gate for WM_INITDIALOG: true just while RunMainInitDialog sends that message. A WM_INITDIALOG
// that arrives at another moment is answered 0 without running OnInitDialog, so the timers,
// drivers and modules are not set up a second time.
bool g_initRequested;

/* The identity handed on the clipboard: civility, name, first name. */
enum { CLIP_CIVILITE = 4, CLIP_NOM = 7, CLIP_PRENOM = 27, CLIP_IDENTITY_MIN = 47 };

// Brings the window to life once it exists; what is started here (timers, Stv driver, Word module,
// Qctrl session) is undone in OnDestroy, so a new resource needs its release there.
void OnInitDialog(HWND hwnd)
{
  FrameState *fs = GetFrameState();
  fs->main.quitConfirmRequested = 0;
  SetBtrieveSessionOptions();
  InitMainDialog(hwnd);
  SetupMainDialogSkin(hwnd);
  Zeruda_ShowItem(hwnd, IDC_MAIN_ANNULER, SW_HIDE);
  Zeruda_ShowItem(hwnd, IDC_MAIN_VALIDER, SW_HIDE);
  Zeruda_ShowItem(hwnd, IDC_MAIN_NOUVEAU, SW_SHOW);
  Zeruda_ShowItem(hwnd, IDC_MAIN_MODIFIER, SW_SHOW);
  /* With the imaging bridge and its 3D setting the bridge's buttons take the
   * place of the X-ray button. */
  const int bridge = IsImagingApiAvailable() && ReadProfileInt("TALVOV3", "3D") == 1;
  Zeruda_ShowItem(hwnd, IDC_MAIN_RADIOS, bridge ? SW_HIDE : SW_SHOW);
  Zeruda_ShowItem(hwnd, IDC_MAIN_RADIOS2, bridge ? SW_SHOW : SW_HIDE);
  Zeruda_ShowItem(hwnd, IDC_MAIN_IMAGERIE, bridge ? SW_SHOW : SW_HIDE);
  Zeruda_ShowItem(hwnd, IDC_MAIN_3D, bridge ? SW_SHOW : SW_HIDE);
  if (fs->cabinets.nbCabinets > 1) CreatePracticeButtons(hwnd);
  Qctrl_RegisterWindow(hwnd);
  if (RestoreWindowPosition(hwnd, ProductCaption)) SetPropA(hwnd, MAKEINTATOM(PROP_MAXIMISE), (HANDLE)1);
  LoadStvDriver(hwnd);
  // The one-second period matters: Timer1Jobs recognises its minute and its five seconds by a
  // window 1000 ms wide, which a slower timer could step over.
  SetTimer(hwnd, TIMER_CLOCK, 1000, NULL);
  AfficheTexteProchainRdv(hwnd);
  SetTimer(hwnd, TIMER_POLL, 300, NULL);
  /* The online-agenda status drives the contact page of the patient form. */
  SetTalvoStatusPage(FichePage(GetAppHandles()->hPanes[APP_PANE_FICHE], IDC_FICHE_PAGE_CONTACT));
  if (TalvoManager *mgr = GetTalvoManager()) mgr->SetStatusCallback(TalvoStatusCallbackProc);

  // The new-agenda timer starts when the data folder is known, CABDETAI.DAT is absent from it,
  // notifications are not stopped ("O") and the last launch was before today. Without profile
  // entries the defaults "N" and "20000101" let it start.
  const char *dir = Vizova_DataDir();
  char path[MAX_PATH];
  snprintf(path, sizeof path, "%sCABDETAI.DAT", dir ? dir : "");
  if (dir && !Vizova_FileExists(path)) {
    char stop[256] = "N", last[256] = "20000101";
    ReadProfileString("NEWAGENDA", "StopNotification", stop, sizeof stop);
    ReadProfileString("NEWAGENDA", "DernierLancement", last, sizeof last);
    SYSTEMTIME now;
    ClockLocalTime(&now);
    char today[16];
    snprintf(today, sizeof today, "%04d%02d%02d", now.wYear, now.wMonth, now.wDay);
    // Both dates are texts of year, month and day with leading zeros, so strcmp orders them as
    // dates: "20240109" comes before "20240110". Equal texts mean it was already launched today,
    // and no timer is set.
    if (strcmp(stop, "O") != 0 && strcmp(last, today) < 0) SetTimer(hwnd, TIMER_NEW_AGENDA, 5000, NewAgendaTimerProc);
  }
  fs->helpContext.mode = 1;
  fs->helpContext.topic = 0;
  Qctrl_BeginSession();

  MainWindowState &m = fs->main;
  // A module already loaded is kept, so its reference count stays at one and the single
  // FreeLibrary of OnDestroy is enough. The entry point is looked up by ordinal 1, and its window
  // is told that the main window is ready just when one was created.
  if (!m.wordLinkModule) m.wordLinkModule = Zeruda_LoadLibrary("TalWord.dll");
  if (m.wordLinkModule) {
    typedef HWND(WINAPI * WordEntry)(HWND, HMODULE, int);
    WordEntry entry = (WordEntry)(void *)GetProcAddress(m.wordLinkModule, MAKEINTRESOURCEA(1));
    if (entry) {
      m.wordLinkWindow = entry(hwnd, m.wordLinkModule, 0);
      if (m.wordLinkWindow) SendMessageA(m.wordLinkWindow, WM_TALWORD_MAIN_READY, 0, 0);
    }
  }
  LOG(INFO) << "MainWndProc : main window initialised";
}

/* Answers 1 when the close may go on. */
int ConfirmClose(HWND hwnd, WPARAM wp)
{
  // There are three ways through. A wParam of 1 closes without a question or a further check; a
  // close announced by WM_TALVO_QUIT_CONFIRM skips the question but still needs Vizova_MayClose;
  // otherwise the user is asked, by the Talvo manager when it handles questions, else by a message
  // box. A refusal on the announced path clears the flag, so the next close asks again.
  FrameState *fs = GetFrameState();
  if (wp == 1) return 1;
  if (fs->main.quitConfirmRequested) {
    if (!Vizova_MayClose()) {
      fs->main.quitConfirmRequested = 0;
      return 0;
    }
    return 1;
  }
  TalvoManager *mgr = GetTalvoManager();
  if (mgr && mgr->HandlesQuestions()) {
    if (mgr->AskQuit(hwnd) != IDYES) return 0;
  } else if (!AskQuestionId(hwnd, IDS_QUITTER, 0)) {
    return 0;
  }
  return Vizova_MayClose() ? 1 : 0;
}

void OnClose(HWND hwnd, WPARAM wp)
{
  // Read before SC_RESTORE below, which ends the maximised state; SaveWindowPosition then gets the
  // state as its own argument.
  BOOL maximised = IsZoomed(hwnd);
  if (!Zeruda_IsItemUsable(hwnd, IDC_MAIN_PATIENT) && GetAppHandles()->hPanes[APP_PANE_FICHE]) {
    /* The patient form is being edited: it decides first. */
    PostMessageA(GetAppHandles()->hPanes[APP_PANE_FICHE], WM_COMMAND, IDC_MAIN_ANNULER, 0);
    return;
  }
  ShowCartesLuesWindow(0);
  CloseMainPanes();
  if (!ConfirmClose(hwnd, wp)) return;
  TalvoManager *mgr = GetTalvoManager();
  if (mgr && mgr->HandlesQuestions()) mgr->OnMainClose();
  vxArretSesam(1);
  // Sent, not posted: the window must have its normal rectangle back before SaveWindowPosition
  // runs, else the maximised rectangle would be the current one at that moment.
  SendMessageA(hwnd, WM_SYSCOMMAND, SC_RESTORE, 0);
  SaveWindowPosition(hwnd, ProductCaption, maximised);
  DestroyWindow(hwnd);
}

void StopWorker(DWORD *threadId)
{
  // A zero id means no worker, and costs no wait. Otherwise WM_CLOSE goes to the thread's message
  // queue and a fixed 1.5 seconds is left for it to finish; the thread itself is not waited on.
  // With three workers running, OnDestroy therefore spends about 4.5 seconds here.
  if (!*threadId) return;
  PostThreadMessageA(*threadId, WM_CLOSE, 0, 0);
  ClockSleep(1500);
  *threadId = 0;
}

void OnDestroy(HWND hwnd)
{
  MainWindowState &m = GetFrameState()->main;
  if (m.wordLinkModule) FreeLibrary(m.wordLinkModule);
  m.wordLinkModule = NULL;
  m.wordLinkWindow = NULL;
  if (m.lettersModule) FreeLibrary(m.lettersModule);
  m.lettersModule = NULL;
  LibereLigneHistoCourante();
  SmsApi44();
  TalvoManager *mgr = GetTalvoManager();
  if (mgr) mgr->OnProgramStop();
  LibereAssistantsCCAM();
  // The workers are stopped before the Qctrl session, the Btrieve operation B_RESET and the end of
  // the Qxbtrdll session, so they get their time to finish while those services are still up.
  StopWorker(&m.updateThreadId);
  StopWorker(&m.agendaThreadId);
  StopWorker(&m.comptaThreadId);
  Qctrl_EndSession();
  if (!UsesExternalImagingProgram()) {
    CloseXraySession();
    UnloadXrayDriver();
  }
  ClientBtrOperation(B_RESET, 0);
  Qxbtrdll_EndSession();
  KillTimer(hwnd, TIMER_CLOCK);
  KillTimer(hwnd, TIMER_POLL);
  KillTimer(hwnd, TIMER_NEW_AGENDA);
  CloseStvDriver(hwnd);
  UnloadStvDriver();
  FreeDialogBackground(hwnd);
  Qctrl_ReleaseWindows();
  FreeClients2Buffers();
  FreeClie4Buffer();
  RemoveAllProps(hwnd);
  // Cleared near the end because the steps above may still need the main window; PostQuitMessage
  // then ends the message loop.
  GetAppHandles()->hMainWnd = NULL;
  PostQuitMessage(0);
}

/* The clock in the main window's caption, unless it goes in the active window. */
void DrawMainClock(HWND hwnd)
{
  if (!GetFrameState()->options.heureFenetreActive) DrawCaptionClock(hwnd);
}

void OnActivate(HWND hwnd, WPARAM wp)
{
  FrameState *fs = GetFrameState();
  // With the patient form in use, the form takes the focus first and the control remembered at
  // deactivation takes it over if it still exists, so the form serves as the fallback. IsWindow
  // guards against a control destroyed while the program was in the background.
  if (LOWORD(wp) != WA_INACTIVE) {
    if (GetModeFiche() != 0) {
      HWND form = GetAppHandles()->hPanes[APP_PANE_FICHE];
      if (form) {
        SetFocus(form);
        fs->activeDialog = form;
      }
      if (fs->main.savedFocus && IsWindow(fs->main.savedFocus)) SetFocus(fs->main.savedFocus);
      fs->main.savedFocus = NULL;
      fs->helpContext.mode = 1;
      fs->helpContext.topic = HELP_FICHE_PATIENT;
    } else {
      fs->helpContext.topic = 0;
    }
  } else {
    fs->main.savedFocus = GetFocus();
  }
  RedrawCaptionLink(hwnd);
  UpdateCaptionLinkHover(hwnd);
  DrawMainClock(hwnd);
}

void OnTimer(HWND hwnd, WPARAM id)
{
  // Runs for whichever timer fired, so the trigger is polled at the 300 ms pace and also on the
  // clock's tick.
  PollStvTrigger();
  if (id == TIMER_POLL) {
    if (!IsXrayAcquisitionBusy()) PollXrayDevice();
    BlinkAntecedentsButton(hwnd);
    BlinkObservationsButton(hwnd);
    UpdateCaptionLinkHover(hwnd);
    return;
  }
  if (id != TIMER_CLOCK) return;
  DrawCaptionClock(CaptionClockWindow(hwnd));
  // The jobs depend on the tick count, not on a counter kept here: the minute job refreshes the
  // next appointment and the day agenda if its window exists, the five-second job the status line.
  int jobs = Timer1Jobs(ClockTickCount());
  if (jobs & TIMER1_MINUTE) {
    AfficheTexteProchainRdv(hwnd);
    HWND strip = FindWindowA("fagjour", NULL);
    if (strip) SendMessageA(strip, WM_COMMAND, IDM_AGENDA_JOUR_ACTUALISER, 0);
  }
  if (jobs & TIMER1_STATUS) Zeruda_RefreshItem(hwnd, IDC_MAIN_STATUS);
}

void OnEraseBackground(HWND hwnd, HDC dc)
{
  // A text colour of 0x030201 in the device context acts as a marker: the background is then
  // painted over the full area. Otherwise the visible children and the caption strip are clipped
  // out first, which keeps the background from being drawn over them and flickering.
  if (GetTextColor(dc) != 0x030201) {
    for (HWND c = GetWindow(hwnd, GW_CHILD); c && c != hwnd; c = GetWindow(c, GW_HWNDNEXT)) {
      if (!IsWindowVisible(c)) continue;
      RECT r;
      GetChildRect(c, hwnd, &r);
      ExcludeClipRect(dc, r.left, r.top, r.right, r.bottom);
    }
    RECT strip;
    GetCaptionStripRect(hwnd, &strip);
    if (!IsRectEmpty(&strip)) {
      PaintCaptionStrip(hwnd, dc);
      ExcludeClipRect(dc, strip.left, strip.top, strip.right, strip.bottom);
    }
  }
  PaintDialogBackground(hwnd, dc, 1);
}

/* ---- The owner-drawn practice menu ---- */

/* The item of practice index + 1: its number as the accelerator, its name. */
void PracticeItemText(int index, char *out, int size)
{
  // The index counts from 0 while the number shown counts from 1: index 0 gives number 1 with
  // noms[0]. An index outside the table still gives a text, with its number and an empty name.
  CabinetsState &c = GetFrameState()->cabinets;
  char name[CONSTW_NAME_ENTRY + 1] = "";
  if (index >= 0 && index < CONSTW_MAX_CABINETS) strcpy(name, c.noms[index]);
  Qctrl_Trim(name);
  char format[16];
  LoadResString(IDS_CABINET_MENU, format, sizeof format);
  snprintf(out, size, format, index + 1, name);
}

void OnMeasureItem(HWND hwnd, MEASUREITEMSTRUCT *mi)
{
  // The size is that of the widest and the tallest practice text, whichever item is asked about,
  // so the items come out alike. With a check mark 15 wide and a widest text of 120, the width is
  // 15 + 120 + 6 = 141. The font must stay the one OnDrawItem selects, or texts would be cut.
  if (mi->CtlType != ODT_MENU) return;
  HDC dc = GetDC(hwnd);
  HGDIOBJ old = SelectObject(dc, GetAppHandles()->hFonts[4] ? GetAppHandles()->hFonts[4] : GetStockObject(DEFAULT_GUI_FONT));
  int w = 0, h = 0;
  for (int i = 0; i < GetFrameState()->cabinets.nbCabinets; i++) {
    char text[64];
    PracticeItemText(i, text, sizeof text);
    RECT sz = {0, 0, 0, 0};
    DrawTextA(dc, text, -1, &sz, DT_SINGLELINE | DT_CALCRECT); /* the accelerator mark takes no room */
    if (sz.right > w) w = sz.right;
    if (sz.bottom > h) h = sz.bottom;
  }
  SelectObject(dc, old);
  ReleaseDC(hwnd, dc);
  mi->itemWidth = GetSystemMetrics(SM_CXMENUCHECK) + w + 6;
  mi->itemHeight = h + 6;
}

void OnDrawItem(const DRAWITEMSTRUCT *di)
{
  if (di->CtlType != ODT_MENU) return;
  // Command IDM_CABINET_BASE + 1 is practice 1, index 0; a lower id is treated as index 0 too.
  int index = (int)di->itemID - (IDM_CABINET_BASE + 1);
  if (index < 0) index = 0;
  char text[64];
  PracticeItemText(index, text, sizeof text);
  RECT r = di->rcItem;
  HDC dc = di->hDC;
  COLORREF menu = GetSysColor(COLOR_MENU);
  // Indexes 0 to 4 take brushes 3 to 7, and from index 5 the numbering starts again at 1: index 5
  // gives 1, index 6 gives 2. The number also goes to DrawTextShadow for the selected item.
  int brush = index <= 4 ? index + 3 : index - 4;
  int practice = index + 1;
  // practiceColours is indexed by the practice number itself, from 1, unlike the names, which are
  // indexed from 0. A number beyond the table falls back on the menu colour.
  COLORREF first = practice <= CONSTW_MAX_CABINETS ? GetFrameState()->main.practiceColours[practice][0] : menu;
  // Above 8 bits per pixel two gradients meet at a quarter of the width: for an item from 0 to
  // 200, menu colour to light over 0 to 50, then back to the menu colour over 50 to 200. With a
  // palette display a plain brush is used.
  if (GetDeviceCaps(dc, BITSPIXEL) > 8) {
    COLORREF light = PracticeLightColour(first, menu);
    RECT left = r, right = r;
    left.right = (r.left + r.right) / 4;
    right.left = left.right;
    Qctrl_GradientFill(dc, &left, menu, light);
    Qctrl_GradientFill(dc, &right, light, menu);
  } else {
    FillRect(dc, &r, ProgramBrush(brush));
  }
  int check = GetSystemMetrics(SM_CXMENUCHECK);
  InflateRect(&r, -1, -1);
  RECT tr = r;
  tr.left += check;
  HGDIOBJ oldFont = SelectObject(dc, GetAppHandles()->hFonts[4] ? GetAppHandles()->hFonts[4] : GetStockObject(DEFAULT_GUI_FONT));
  SetBkMode(dc, TRANSPARENT);
  if (di->itemState & ODS_SELECTED) {
    RECT fr = r;
    fr.left -= 1;
    DrawFrame3D(dc, &fr, 15, 0);
    DrawTextShadow(dc, text, -1, &tr, DT_SINGLELINE | DT_VCENTER, 15, brush);
  } else {
    SetTextColor(dc, GetSysColor(COLOR_MENUTEXT));
    DrawTextA(dc, text, -1, &tr, DT_SINGLELINE | DT_VCENTER);
  }
  if (di->itemState & ODS_CHECKED) {
    RECT cr = {r.left, r.top, r.left + check, r.top + GetSystemMetrics(SM_CYMENUCHECK)};
    DrawFrameControl(dc, &cr, DFC_MENU, DFCS_MENUCHECK | DFCS_TRANSPARENT);
  }
  SelectObject(dc, oldFont);
}

void OnInitMenu(HWND)
{
  // The enabled states are worked out each time a menu opens, so the code that changes the patient
  // or the practice need not touch these items.
  HMENU menu = GetAppHandles()->hMainMenu;
  if (!menu) return;
  UINT word = Vizova_WordLinkInstalled() ? MF_ENABLED : MF_GRAYED;
  for (UINT id : {IDM_LIAISON_WORD, IDM_MODELES_WORD, IDM_PUBLIPOSTAGE_WORD})
    EnableMenuItem(menu, id, MF_BYCOMMAND | word);
  const char *dir = Vizova_DataDir();
  char path[MAX_PATH];
  snprintf(path, sizeof path, "%sCABDETAI.DAT", dir ? dir : "");
  // The same test as in OnInitDialog: the item is usable while CABDETAI.DAT does not exist in a
  // known data folder.
  EnableMenuItem(menu, IDM_NOUVEL_AGENDA, MF_BYCOMMAND | (dir && !Vizova_FileExists(path) ? MF_ENABLED : MF_GRAYED));
  int practice = CabinetCourant();
  bool patient = NumPatientCourant() > 0;
  if (IsSmsApiAvailable()) {
    int a = SmsIsActifCabinet(practice), b = SmsApi34(practice);
    /* The reminder telephone of the patient record (offset 974). */
    int rappel = ClientCourant()->smsTelephone;
    // Both patient items need three things: SMS active for the practice, a current patient, and a
    // telephone choice from 1 to 3. A choice of 0 greys them even when the rest is met.
    UINT patientSms = a && patient && rappel >= 1 && rappel <= 3 ? MF_ENABLED : MF_GRAYED;
    EnableMenuItem(menu, IDM_RAPPEL_SMS, MF_BYCOMMAND | patientSms);
    EnableMenuItem(menu, IDM_ENVOYER_SMS, MF_BYCOMMAND | patientSms);
    EnableMenuItem(menu, IDM_CAMPAGNES_SMS, MF_BYCOMMAND | (a && b ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, IDM_AGENDA_SMS, MF_BYCOMMAND | (a ? MF_ENABLED : MF_GRAYED));
  }
  if (IsWebApiAvailable()) {
    int web = WebIsActifCabinet(practice);
    EnableMenuItem(menu, IDM_LIAISON_WEB, MF_BYCOMMAND | (web ? MF_ENABLED : MF_GRAYED));
    EnableMenuItem(menu, IDM_RDV_EN_LIGNE, MF_BYCOMMAND | (web && patient ? MF_ENABLED : MF_GRAYED));
  }
  // Opening a menu puts away the day agenda window.
  if (FindWindowA("fagjour", NULL)) DestroyAgendaJourWindow();
}

/* ---- Messages of other programs ---- */

void OnOpenPatientClipboard(HWND hwnd)
{
  // Refused while the patient form is in use, before the clipboard is touched, so its content
  // stays there for another try.
  if (GetModeFiche() != 0) return;
  if (!OpenClipboard(hwnd)) return;
  HANDLE data = GetClipboardData(Vizova_ClipboardFormat());
  const char *p = data ? (const char *)GlobalLock(data) : NULL;
  // The size is checked before a field is read: the first name starts at 27, and the minimum of 47
  // leaves 20 bytes for it. A shorter block is logged and refused.
  if (p && GlobalSize(data) >= CLIP_IDENTITY_MIN) {
    // Sent, not posted, so that the command for a new patient has been handled before
    // SetFicheIdentite puts the identity in.
    SendMessageA(hwnd, WM_COMMAND, IDC_MAIN_NOUVEAU, 0);
    SetFicheIdentite(p);
  } else if (data) {
    LOG(WARNING) << "MainWndProc : 1217 refused, the identity on the clipboard is malformed";
  }
  // Unlocked before EmptyClipboard, which frees the block. A malformed identity is emptied too, so
  // it is not offered again.
  if (p) GlobalUnlock(data);
  EmptyClipboard();
  CloseClipboard();
}

void OnOpenPatient(HWND hwnd, LPARAM lp)
{
  if (GetModeFiche() != 0) return;
  // The number is judged on the low 32 bits of lParam, as a signed value: zero and negative
  // numbers are refused before the current patient's images are closed.
  if ((int32_t)lp <= 0) {
    LOG(WARNING) << "MainWndProc : 1223 refused, patient number " << (long)lp;
    return;
  }
  RadioClosePatient();
  FermeRadioSchema();
  ResetRdvNavigationTime();
  OpenPatientFromMessage((int32_t)lp);
  SetFocus(hwnd);
}

void OnCopyData(const COPYDATASTRUCT *cds)
{
  // Checks first, then acts: after CheckCopyDataBlock `text` no longer holds what the sender wrote
  // but the resolved path. A refusal is logged and not reported back, as the window procedure
  // answers 0 in both cases.
  if (!cds || cds->cbData == 0) return;
  char text[COPYDATA_TEXT_MAX + 1];
  const char *why = "";
  if (!CheckCopyDataBlock(cds, text, &why)) {
    LOG(WARNING) << "MainWndProc : WM_COPYDATA " << (unsigned long)cds->dwData << " refused, " << why;
    return;
  }
  /* A document's text is now its final path: the file that was checked. */
  if (cds->dwData == COPYDATA_PDF_IMPRIME) {
    TraitePdfImprime(text);
    return;
  }
  const char *kind = CopyDataDocumentKind(cds->dwData);
  if (!kind || !CompoV3Net().IsCreated()) return;
  char recipients[2048];
  GetCorrespondantsTexte(recipients, sizeof recipients);
  char subject[128];
  LoadResString(IDS_PDF_OBJET, subject, sizeof subject);
  // A COM failure is caught and logged here, because an exception must not leave a window
  // procedure through the system's message dispatch.
  try {
    CompoV3Net().SendPdfDocument(text, recipients, subject, 1, kind);
  } catch (const TalvoComError &e) {
    LogComError("MainWndProc : SendPdfDocument", e);
  }
}

/* The practice colour pick on the caption strip: the middle third holds
 * the second colour, the rest the first. 1 when the click was on the strip. */
int PickPracticeColour(HWND hwnd, POINT pt)
{
  // For a strip from 0 to 300 a third is 100: a click at 150 picks the second colour, one at 50 or
  // 250 the first. Once the click is on the strip the answer is 1, even if the dialog is cancelled
  // or no practice is current, so OnRButtonDown does nothing else with it.
  RECT r;
  GetCaptionStripRect(hwnd, &r);
  if (IsRectEmpty(&r) || !PtInRect(&r, pt)) return 0;
  FrameState *fs = GetFrameState();
  int n = fs->cabinetCourant;
  if (n < 1 || n > CONSTW_MAX_CABINETS) return 1;
  RECT middle = r;
  int third = (r.right - r.left) / 3;
  middle.left += third;
  middle.right -= third;
  int which = PtInRect(&middle, pt) ? 1 : 0;
  COLORREF colours[2];
  int flag = ReadPracticeColours(n, colours);
  COLORREF menu = GetSysColor(COLOR_MENU);
  // On a classic grey menu a first colour equal to the menu's would not show, so the darker grey
  // takes its place before the dialog opens. PracticeLightColour makes the same exchange.
  if (colours[0] == menu && menu == RGB(0xC0, 0xC0, 0xC0)) colours[0] = RGB(0x80, 0x80, 0x80);
  if (!PickColor(hwnd, &colours[which])) return 1;
  // The colours in memory change before they are stored: if storing fails, this session still
  // shows the new ones and a warning is logged.
  fs->main.practiceColours[n][0] = colours[0];
  fs->main.practiceColours[n][1] = colours[1];
  if (!Qctrl_SetPracticeColours(n, flag, colours[0], colours[1]))
    LOG(WARNING) << "MainWndProc : the colours of practice " << n << " could not be kept";
  RedrawCaptionLink(hwnd);
  AppHandlesT *app = GetAppHandles();
  if (app->hPanes[APP_PANE_HISTO]) PostMessageA(app->hPanes[APP_PANE_HISTO], WM_COMMAND, IDM_CABINET_BASE + n, 0);
  if (app->hPanes[APP_PANE_SCHEMA]) PostMessageA(app->hPanes[APP_PANE_SCHEMA], WM_COMMAND, IDM_CABINET_BASE + n, 0);
  return 1;
}

void OnRButtonDown(HWND hwnd, LPARAM lp, LRESULT *result)
{
  *result = 0;
  // The tests run from the most specific place to the most general: the photo, the caption strip,
  // an open day agenda to put away, then the patient and family buttons or the rest of the window.
  // The casts to short keep the sign of coordinates left of or above the client area.
  POINT pt = {(short)LOWORD(lp), (short)HIWORD(lp)};
  HWND form = GetAppHandles()->hPanes[APP_PANE_FICHE];
  if (form) {
    POINT fp = pt;
    MapWindowPoints(hwnd, form, &fp, 1);
    if (PtInDlgItem(form, IDC_FICHE_PHOTO, fp)) {
      *result = 1;
      return;
    }
  }
  if (PickPracticeColour(hwnd, pt)) return;
  if (FindWindowA("fagjour", NULL)) {
    DestroyAgendaJourWindow();
    return;
  }
  if (!Zeruda_IsItemUsable(hwnd, IDC_MAIN_PATIENT)) return;
  RECT a, b;
  POINT sp = pt;
  // Zeruda_ItemRect's rectangles are compared in screen coordinates, hence the converted copy of
  // the point.
  ClientToScreen(hwnd, &sp);
  bool onButton = (Zeruda_ItemRect(hwnd, IDC_MAIN_PATIENT, &a) && PtInRect(&a, sp)) ||
                  (Zeruda_ItemRect(hwnd, IDC_MAIN_FAMILLE, &b) && PtInRect(&b, sp));
  if (onButton) ShowCartesLuesWindow(12345);
  else CreateAgendaJourWindow();
}

void OnHelp(HWND hwnd)
{
  // Mode -1 hands the request to the dialog on top: from the last active popup the loop climbs
  // past child windows and posts the help command to the first window that is not one. Other modes
  // outside 0 to 3 are reset to mode 1 with no topic.
  HelpContextT &h = GetFrameState()->helpContext;
  if (h.mode == -1) {
    HWND w = GetLastActivePopup(hwnd);
    while (w && (GetWindowLongA(w, GWL_STYLE) & WS_CHILD)) w = GetParent(w);
    if (w) PostMessageA(w, WM_COMMAND, IDC_DIALOG_AIDE, 0);
    return;
  }
  if (h.mode < 0 || h.mode > 3) {
    h.mode = 1;
    h.topic = 0;
  }
  // An explicit topic wins. With topic 0, mode 2 opens 0x3800 (14336) and the other modes 0x5000
  // (20480).
  int32_t topic = h.topic ? h.topic : (h.mode == 2 ? HELP_DEFAUT_MODE2 : HELP_DEFAUT);
  if (!Zeruda_OpenHelp(hwnd, topic)) LOG(WARNING) << "MainWndProc : no help for topic " << topic;
}

}  // namespace

/* ---- Rules ---- */

const char *CopyDataDocumentKind(ULONG_PTR id)
{
  // The answer has two uses: the kind given to SendPdfDocument, and, by being non-null, the sign
  // for CheckCopyDataBlock that the text is a document path. Adding a case here thus puts that
  // message under the path, folder and ".pdf" checks.
  switch (id) {
  case COPYDATA_RECU_HONO: return "RecuHono";
  case COPYDATA_Q_MEDICAL: return "Q. médical";
  case COPYDATA_DEVIS: return "Devis";
  case COPYDATA_APECS: return "Formulaire APECS";
  }
  return NULL;
}

namespace {

/* The final path a document path leads to, into out (COPYDATA_TEXT_MAX + 1
 * bytes): an absolute local path ("X:\...") to an existing file, without a
 * component made of dots only ("." and ".." would be resolved on the text,
 * and a "..." comes out as ".." under some systems). Answers 1, else 0 and why. */
int DocumentFinalPath(const char *path, char *out, const char **why)
{
  *why = "not an absolute local path";
  // Setting bit 0x20 folds the letter's case: 'C' (0x43) becomes 'c' (0x63). A network path such
  // as "\\server\x" fails at the colon, and a drive-relative "C:x" at the backslash.
  if (!path || !(((path[0] | 0x20) >= 'a' && (path[0] | 0x20) <= 'z') && path[1] == ':' && path[2] == '\\'))
    return 0;
  for (const char *p = path + 2; *p;) {
    const char *start = ++p;   /* past the separator */
    while (*p && *p != '\\' && *p != '/') p++;
    // strspn counts the leading dots; the component is refused when they fill it. ".." gives 2 of
    // 2 and is refused, ".x" gives 1 of 2 and passes, and so does "a..b", which starts with no
    // dot. An empty component between two separators is skipped.
    if (p > start && strspn(start, ".") >= (size_t)(p - start)) {
      *why = "dot component in the path";
      return 0;
    }
  }
  if (!FinalPathName(path, 0, out, COPYDATA_TEXT_MAX + 1)) {
    *why = "not an existing file";
    return 0;
  }
  return 1;
}

/* 1 when the final path `finalPath` lies inside the final path of `folder`. */
int FinalPathInFolder(const char *finalPath, const char *folder)
{
  // Two bytes more than the longest text: one for the separator that may be added, one for the
  // terminator.
  char root[COPYDATA_TEXT_MAX + 2];
  // A folder that is null, empty or cannot be resolved contains nothing, so the callers refuse the
  // document when a folder is not configured.
  if (!folder || !*folder || !FinalPathName(folder, 1, root, COPYDATA_TEXT_MAX + 1)) return 0;
  size_t m = strlen(root);
  // The closing separator makes the comparison stop at a whole folder name: without it
  // "C:\Database\x.pdf" would count as inside "C:\Data". The length test below also keeps the
  // folder itself from counting as inside.
  if (root[m - 1] != '\\') {
    root[m++] = '\\';
    root[m] = 0;
  }
  return strlen(finalPath) > m && _strnicmp(finalPath, root, m) == 0;
}

}  // namespace

int PathInsideFolder(const char *path, const char *folder)
{
  // Both sides are resolved to their final paths before they are compared, so a link or another
  // spelling of the same folder does not change the answer.
  char finalPath[COPYDATA_TEXT_MAX + 1];
  const char *why;
  return DocumentFinalPath(path, finalPath, &why) && FinalPathInFolder(finalPath, folder);
}

int CheckCopyDataBlock(const COPYDATASTRUCT *cds, char out[COPYDATA_TEXT_MAX + 1], const char **why)
{
  const char *dummy;
  // A caller without interest in the reason may pass null; the reason then goes to a local, and
  // the code below can write it without testing.
  if (!why) why = &dummy;
  memset(out, 0, COPYDATA_TEXT_MAX + 1);
  if (!cds || cds->cbData == 0 || !cds->lpData) {
    *why = "empty block";
    return 0;
  }
  // A longer block is cut to COPYDATA_TEXT_MAX bytes, not refused; `out` has one byte more for the
  // terminator.
  DWORD n = cds->cbData < (DWORD)COPYDATA_TEXT_MAX ? cds->cbData : (DWORD)COPYDATA_TEXT_MAX;
  memcpy(out, cds->lpData, n);
  // The sender's block need not end with a zero byte, so the length is sought within the copied
  // bytes. A zero inside the block ends the text, and what follows it is ignored.
  size_t len = strnlen(out, n);
  out[len] = 0;
  if (len == 0) {
    *why = "empty text";
    return 0;
  }
  // Compared as unsigned: an accented letter such as 0xE9 is negative as a signed char and would
  // pass for a control character.
  for (size_t i = 0; i < len; i++)
    if ((unsigned char)out[i] < ' ') {
      *why = "control character in the text";
      return 0;
    }
  int printed = cds->dwData == COPYDATA_PDF_IMPRIME;
  // Other message numbers carry plain text: it is accepted as it stands, without the path rules.
  if (!printed && !CopyDataDocumentKind(cds->dwData)) return 1;
  /* A document is judged, and handed on, by the file it leads to: a link
   * inside a folder may lead out of it. */
  char finalPath[COPYDATA_TEXT_MAX + 1];
  if (!DocumentFinalPath(out, finalPath, why)) return 0;
  if (printed) {
    /* The printed document is renamed and its first output deleted: only
     * what the PDF printer wrote in its own output folder may be touched,
     * never a data file of the practice. */
    if (!FinalPathInFolder(finalPath, Vizova_DocumentFolder(NULL))) {
      *why = "path outside the PDF printer's output folder";
      return 0;
    }
  } else {
    if (!FinalPathInFolder(finalPath, Vizova_DataDir()) &&
        !FinalPathInFolder(finalPath, Vizova_DocumentFolder(NULL))) {
      *why = "path outside the data folder";
      return 0;
    }
    /* The document sent out is a PDF: a data file of the practice is never one. */
    size_t finalLen = strlen(finalPath);
    // Judged on the resolved path, whatever the case: "A.PDF" passes. The length test comes first
    // because a path shorter than 4 characters would put the pointer before its start.
    if (finalLen < 4 || _stricmp(finalPath + finalLen - 4, ".pdf") != 0) {
      *why = "not a PDF document";
      return 0;
    }
  }
  // The caller gets the path that was checked in place of the one received, so that both name the
  // same file. It fits, the two buffers being of the same size.
  strcpy(out, finalPath);
  return 1;
}

int Timer1Jobs(DWORD ticks)
{
  // A job is due during the first second of its period. 120300 gives 300 for both remainders, so
  // both jobs run; 125400 gives 5400 and 400, so just the status job does.
  int jobs = 0;
  if (ticks % 60000 < 1000) jobs |= TIMER1_MINUTE;
  if (ticks % 5000 < 1000) jobs |= TIMER1_STATUS;
  return jobs;
}

COLORREF PracticeLightColour(COLORREF first, COLORREF menuColour)
{
  // Half the channel plus 128 puts the result between 128 and 255: RGB(0, 0, 255) becomes RGB(128,
  // 128, 255). A first colour of 0x808080 gives 0xC0C0C0, which would vanish on a menu of that
  // grey, so it goes back to 0x808080.
  int r = GetRValue(first) / 2 + 128, g = GetGValue(first) / 2 + 128, b = GetBValue(first) / 2 + 128;
  COLORREF light = RGB(r > 255 ? 255 : r, g > 255 ? 255 : g, b > 255 ? 255 : b);
  if (light == menuColour && menuColour == 0xC0C0C0) light = 0x808080;
  return light;
}

/* A fixed-width field, trimmed, into out. */
static void FieldText(const char *field, int width, char *out, int size)
{
  // Record fields have a fixed width and need no terminator, so at most size - 1 bytes are copied
  // and the zero is added here: width 30 into 61 bytes copies 30, into 20 bytes 19.
  int n = width < size - 1 ? width : size - 1;
  memcpy(out, field, n);
  out[n] = 0;
  Qctrl_Trim(out);
}

void OpenPatientFromMessage(int32_t patient)
{
  // Both the load's answer and the current number must match, so that the form is not refreshed
  // with another patient's data. The second client record is read before the form's fields are
  // set.
  if (LoadPatientCourant(patient) != patient || NumPatientCourant() != patient) {
    LOG(WARNING) << "MainWndProc : 1223 patient " << patient << " cannot be loaded";
    return;
  }
  HWND form = GetAppHandles()->hPanes[APP_PANE_FICHE];
  ReadClients2AndCheck(patient);
  if (form) AttribNewChamps(form);
  RefreshPatientCourant(0);
  ShowPatientAlert();
}

void ShowPatientAlert(void)
{
  const CLIENTW *c = ClientCourant();
  char alert[61];
  FieldText(c->note, sizeof c->note, alert, sizeof alert);
  // An empty note shows nothing. Otherwise the option shows it for whichever patient is opened,
  // and without the option the patient's own state decides, as the characters '1' or '3', not
  // numbers.
  if (alert[0] && (GetFrameState()->options.obsAlerteFiche || c->etatAlerte == '1' || c->etatAlerte == '3')) {
    const tag_clie3Indx *ix = IndexCourant();
    char civ[31], nom[81], prenom[81], format[64], title[64], text[400];
    FieldText(ix->civilite, sizeof ix->civilite, civ, sizeof civ);
    FieldText(ix->nom, sizeof ix->nom, nom, sizeof nom);
    FieldText(ix->prenom, sizeof ix->prenom, prenom, sizeof prenom);
    LoadResString(IDS_ALERTE_TEXTE, format, sizeof format);
    LoadResString(IDS_ALERTE_TITRE, title, sizeof title);
    snprintf(text, sizeof text, format, civ, nom, prenom, alert);
    QxMsg_Box(GetAppHandles()->hMainWnd, text, title, MB_OK | MB_ICONEXCLAMATION, 0);
  }
}

void MainCaptionText(int practice, const char *nameEntry, char *out, int size)
{
  // Works on a copy, so trimming leaves the caller's entry untouched; a null entry counts as an
  // empty name. The result is the product caption, " - ", then the practice text.
  char name[CONSTW_NAME_ENTRY + 1] = "";
  if (nameEntry) snprintf(name, sizeof name, "%s", nameEntry);
  Qctrl_Trim(name);
  char format[32];
  LoadResString(IDS_CABINET_BANDEAU, format, sizeof format);
  char practiceText[64];
  snprintf(practiceText, sizeof practiceText, format, practice, name);
  snprintf(out, size, "%s - %s", ProductCaption, practiceText);
}

void UpdateMainCaption(HWND mainWnd)
{
  if (!mainWnd) return;
  FrameState *fs = GetFrameState();
  int n = fs->cabinetCourant;
  char caption[128];
  // cabinetCourant counts from 1 and the names from 0; outside the table the caption keeps the
  // number with an empty name.
  MainCaptionText(n, n >= 1 && n <= CONSTW_MAX_CABINETS ? fs->cabinets.noms[n - 1] : "", caption, sizeof caption);
  SetWindowTextA(mainWnd, caption);
  /* The caption strip names the current practice too: without a window
   * frame (a kiosk screen, a remote session) it is the only place it shows. */
  RECT strip;
  GetCaptionStripRect(mainWnd, &strip);
  if (!IsRectEmpty(&strip)) {
    // No erase is asked for, as WM_PAINT redraws the strip itself; UpdateWindow has it done at
    // once instead of when the queue is empty.
    InvalidateRect(mainWnd, &strip, FALSE);
    UpdateWindow(mainWnd);
  }
}

void RunMainInitDialog(HWND mainWnd)
{
  // SendMessage returns after the handler has run, so the flag covers exactly that call. A posted
  // message would arrive with the flag already cleared and be ignored.
  g_initRequested = true;
  SendMessageA(mainWnd, WM_INITDIALOG, 0, 0);
  g_initRequested = false;
}

LRESULT CALLBACK MainWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
  // Cases that break go on to DefDlgProcA after their own work; those that return keep the message
  // from it. Turning one into the other changes the default behaviour, such as moving, sizing or
  // activation.
  FrameState *fs = GetFrameState();
  switch (msg) {
  case WM_NCCREATE:
    Zeruda_EnableWindow(hwnd, 0);
    break;
  case WM_CREATE:
    GetAppHandles()->hMainWnd = hwnd;
    fs->main.mainThreadId = GetCurrentThreadId();
    break;
  case WM_INITDIALOG:
    if (g_initRequested) OnInitDialog(hwnd);
    return 0;
  case WM_CLOSE:
    OnClose(hwnd, wp);
    return 0;
  case WM_DESTROY:
    OnDestroy(hwnd);
    return 0;
  case WM_SIZE:
    if (wp == SIZE_MINIMIZED) {
      AssistantBiblioCCAM().SetMainWindowMinimized(TRUE);
    } else {
      Qctrl_RelayoutWindow(hwnd);
      if (wp == SIZE_MAXIMIZED) AssistantBiblioCCAM().SetMainWindowMinimized(FALSE);
    }
    break;
  case WM_SIZING:
    OnMainSizing(hwnd, wp, (RECT *)lp);
    break;
  case WM_GETMINMAXINFO: {
    MINMAXINFO *mm = (MINMAXINFO *)lp;
    // The smallest size is 600 by 450 plus the frame on both sides: with a frame of 4 pixels, 608
    // by 458.
    mm->ptMinTrackSize.x = 600 + 2 * GetSystemMetrics(SM_CXFRAME);
    mm->ptMinTrackSize.y = 450 + 2 * GetSystemMetrics(SM_CYFRAME);
    break;
  }
  case WM_ACTIVATE:
    OnActivate(hwnd, wp);
    break;
  case WM_ACTIVATEAPP:
    if (wp && fs->main.xrayReopenPending) {
      ReopenXrayDevice();
      fs->main.xrayReopenPending = 0;
    }
    break;
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    RECT strip, inter;
    GetCaptionStripRect(hwnd, &strip);
    if (IntersectRect(&inter, &strip, &ps.rcPaint)) PaintCaptionStrip(hwnd, dc);
    EndPaint(hwnd, &ps);
    UpdateCaptionLinkHover(hwnd);
    DrawMainClock(hwnd);
    return 0;
  }
  case WM_NCPAINT: {
    // The default drawing comes first, since it repaints the caption and would cover the link and
    // the clock.
    LRESULT r = DefDlgProcA(hwnd, msg, wp, lp);
    UpdateCaptionLinkHover(hwnd);
    DrawMainClock(hwnd);
    return r;
  }
  case WM_ERASEBKGND:
    OnEraseBackground(hwnd, (HDC)wp);
    return 1;
  case WM_SYSCOLORCHANGE:
    UpdateSystemDrawColours();
    return 0;
  case WM_MEASUREITEM:
    OnMeasureItem(hwnd, (MEASUREITEMSTRUCT *)lp);
    return 0;
  case WM_DRAWITEM:
    OnDrawItem((const DRAWITEMSTRUCT *)lp);
    return 0;
  case WM_GETDLGCODE:
    // Claims the keys, arrows and Tab included, so that dialog navigation does not take them
    // before OnMainKeyDown and OnMainChar.
    return DLGC_WANTARROWS | DLGC_WANTTAB | DLGC_WANTCHARS | DLGC_WANTALLKEYS;
  case WM_NCLBUTTONDOWN: {
    POINT sp = {(short)LOWORD(lp), (short)HIWORD(lp)};
    // Non-client messages carry screen coordinates, so the point is used unconverted. Returning
    // here keeps the default procedure from starting to move the window; the web command is posted
    // on release, if the pointer is still on the link.
    if (wp == HTCAPTION && HitCaptionLink(hwnd, sp)) {
      SetCaptionLinkState(hwnd, 1);
      return 0;
    }
    fs->main.captionBorderDrag = (wp == HTTOP || wp == HTBOTTOM) ? 1 : 0;
    break;
  }
  case WM_NCLBUTTONUP: {
    POINT sp = {(short)LOWORD(lp), (short)HIWORD(lp)};
    if (wp == HTCAPTION && HitCaptionLink(hwnd, sp)) {
      PostMessageA(hwnd, WM_COMMAND, IDM_SITE_WEB, 0);
      return 0;
    }
    break;
  }
  case WM_LBUTTONDOWN:
    if ((wp & (MK_SHIFT | MK_CONTROL)) == (MK_SHIFT | MK_CONTROL)) {
      POINT pt = {(short)LOWORD(lp), (short)HIWORD(lp)};
      PickPracticeColour(hwnd, pt);
    }
    break;
  case WM_HELP:
    OnHelp(hwnd);
    return 0;
  case WM_MENUCHAR:
    return OnMainChar(hwnd, LOWORD(wp), 0);
  case WM_SYSCOMMAND:
    // The low four bits of wParam are used by the system and must be masked off before comparing.
    if ((wp & 0xFFF0) == SC_SCREENSAVE) BroadcastToMainPanes(msg, wp, lp);
    break;
  case WM_KEYDOWN:
    return OnMainKeyDown(hwnd, wp, lp);
  case WM_CHAR:
    return OnMainChar(hwnd, wp, lp);
  case WM_COMMAND:
    return hndl_Command(hwnd, wp, lp);
  case WM_TIMER:
    OnTimer(hwnd, wp);
    return 0;
  case WM_INITMENU:
  case WM_INITMENUPOPUP:
    OnInitMenu(hwnd);
    break;
  case WM_RBUTTONDOWN: {
    LRESULT r;
    OnRButtonDown(hwnd, lp, &r);
    return r;
  }
  case WM_PARENTNOTIFY:
    // A right click on a child is passed on as if made on the main window; the coordinates in
    // lParam are already relative to its client area.
    if (LOWORD(wp) == WM_RBUTTONDOWN) PostMessageA(hwnd, WM_RBUTTONDOWN, 0, lp);
    if (LOWORD(wp) == PARENTNOTIFY_HISTO_CHANGE) {
      RafraichitVuesHisto();
      if (GetAppHandles()->hPanes[APP_PANE_HISTO]) SetFocus(GetAppHandles()->hPanes[APP_PANE_HISTO]);
    }
    return 0;
  case WM_TALVO_QUIT_CONFIRM:
    // Just notes the request; ConfirmClose reads the flag at the next WM_CLOSE.
    fs->main.quitConfirmRequested = 1;
    return 1;
  case WM_TALVO_PATIENT_CLIPBOARD:
    OnOpenPatientClipboard(hwnd);
    return 0;
  case WM_TALVO_IS_FREE:
  case WM_TALVO_IS_FREE2:
    return GetModeFiche() == 0 ? 1 : 0;
  case WM_TALVO_SWITCH_CABINET:
    // Compared as signed values, so a negative number is refused instead of passing for a huge
    // one. An accepted practice takes the same command as its menu item: 2 posts IDM_CABINET_BASE
    // + 2.
    if ((INT_PTR)wp < 1 || (INT_PTR)wp > fs->cabinets.nbCabinets) {
      LOG(WARNING) << "MainWndProc : 1221 refused, practice " << (long long)(INT_PTR)wp << " is not one of the "
                   << fs->cabinets.nbCabinets;
      return 0;
    }
    PostMessageA(hwnd, WM_COMMAND, IDM_CABINET_BASE + wp, 0);
    return 0;
  case WM_TALVO_OPEN_PATIENT:
    OnOpenPatient(hwnd, lp);
    return 0;
  case WM_COPYDATA:
    OnCopyData((const COPYDATASTRUCT *)lp);
    return 0;
  }
  return DefDlgProcA(hwnd, msg, wp, lp);
}

LRESULT CALLBACK StatLineWndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_CREATE:
    SetPropA(hwnd, MAKEINTATOM(STATUS_PROP_MARQUES), NULL);
    return 0;
  case WM_DESTROY:
    FreeDialogBackground(hwnd);
    RemoveAllProps(hwnd);
    return 0;
  case WM_SETTEXT: {
    // The default procedure stores the new text first; the repaint asked for afterwards then shows
    // it.
    LRESULT r = DefWindowProcA(hwnd, msg, wp, lp);
    InvalidateRect(hwnd, NULL, TRUE);
    return r;
  }
  case WM_PAINT: {
    PAINTSTRUCT ps;
    HDC dc = BeginPaint(hwnd, &ps);
    PaintStatusPane(hwnd, dc);
    EndPaint(hwnd, &ps);
    return 0;
  }
  case WM_ERASEBKGND:
    PaintDialogBackground(hwnd, (HDC)wp, 101);
    return 0;
  case WM_SETFONT:
    // The font handle is kept as a property for WM_GETFONT to answer; it stays the sender's, and
    // is not deleted when the pane is destroyed.
    SetPropA(hwnd, MAKEINTATOM(STATUS_PROP_FONT), (HANDLE)wp);
    return 0;
  case WM_GETFONT:
    return (LRESULT)GetPropA(hwnd, MAKEINTATOM(STATUS_PROP_FONT));
  case WM_WINDOWPOSCHANGED: {
    // Until the main window has a usable width there is no layout to follow.
    if (GetFrameState()->main.usableWidth <= 0) return 0;
    HWND parent = GetParent(hwnd);
    RECT pc, r;
    GetClientRect(parent, &pc);
    GetChildRect(hwnd, parent, &r);
    // The pane's top left corner stays and it is stretched to the parent's bottom right: at (0,
    // 580) in a parent of 800 by 600 it becomes 800 by 20. The comparison also ends the recursion,
    // as SetWindowPos brings this message again.
    if (r.right != pc.right || r.bottom != pc.bottom)
      SetWindowPos(hwnd, NULL, 0, 0, pc.right - r.left, pc.bottom - r.top, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    return 0;
  }
  }
  return DefWindowProcA(hwnd, msg, wp, lp);
}

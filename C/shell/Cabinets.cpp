/* The practices: set-up at start-up, the practitioners' contracts, the
 * server list and the practice switch. */
#include "C/shell/Cabinets.h"

#include <windows.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/ConstW.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "C/shell/Commands.h"
#include "C/shell/MainInit.h"
#include "C/shell/MainServices.h"
#include "C/shell/MainWnd.h"
#include "C/shell/Passwords.h"
#include "C/shell/StartupText.h"
#include "C/frame/StockApi.h"
#include "C/tables/ActeLookups.h"
#include "C/patientfile/PatientFileServices.h"
#include "C/quotes/AxAssistantBiblioCCAM.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "maker/qxbtrdll/qxbtrdll.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/qxvx/qxvx.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/MainIds.h"
#include "res/PatientFileIds.h"

namespace {

/* The balance tolerance of the practice record; offsets of the practice
 * block (VIZOVA32 ordinals 11 and 40). */
enum {
  // Byte offsets rather than a struct, because the fields sit unaligned (751, 819) and
  // PraticienOfBlock copies them out with memcpy. PRATICIEN_SPECIALTY and PRATICIEN_FLAGS count
  // from the start of one practitioner's entry, not of the block.
  RECORD_TOLERANCE = 474,
  BLOCK_PRATICIEN_INDEX = 751,
  BLOCK_PRATICIEN_COUNT = 753,
  BLOCK_PRATICIENS = 819,
  PRATICIEN_SIZE = 226,
  PRATICIEN_SPECIALTY = 41,
  PRATICIEN_FLAGS = 158,
  PRATICIEN_FLAG_OPTAM = 0x40
};

/* Shows string `id` formatted with `code`, titled with the product caption,
 * owned by the main window, after the wait window is closed. */
void DataMessage(UINT id, int code)
{
  ShowWaitWindow(NULL, 0, NULL);
  char format[256], text[320];
  StartupText(id, format, sizeof format);
  snprintf(text, sizeof text, format, code);
  LOG(ERROR) << "InitCabinets : " << text;
  QxMsg_Box(GetAppHandles()->hMainWnd, text, ProductCaption, MB_OK | MB_ICONSTOP, 0);
}

// Separate from DataMessage because its text takes the help address instead of a failure code, and
// its title names the data folder that was tried.
void CantReadDataMessage(const char *dataDir)
{
  ShowWaitWindow(NULL, 0, NULL);
  char format[512], url[256], text[768], title[MAX_PATH + 64];
  StartupText(IDS_DONNEES_ILLISIBLES, format, sizeof format);
  StartupText(IDS_URL_AIDE, url, sizeof url);
  snprintf(text, sizeof text, format, url);
  char titleFormat[32];
  StartupText(IDS_TITRE_DONNEES, titleFormat, sizeof titleFormat);
  snprintf(title, sizeof title, titleFormat, ProductCaption, dataDir);
  LOG(ERROR) << "InitCabinets : CONST_W.DAT cannot be opened in " << dataDir;
  QxMsg_Box(GetAppHandles()->hMainWnd, text, title, MB_OK | MB_ICONSTOP, 0);
}

/* Hands the decision to the card component and writes "OPTAM". */
void ApplyContrat(const PraticienCabinet &p, const ContratDecision &d)
{
  // A negative contract means there is nothing to hand over, so the card component keeps what it
  // had.
  if (d.contract >= 0) ContratTarifaire_SetToVoxa(d.contract, p.identifier);
  if (d.optam) {
    // The profile call takes text, so the single letter is given its own terminator. 'N' is
    // written as well as 'O', which replaces an earlier 'O'.
    const char value[2] = {d.optam, 0};
    Zeruda_WritePracticeProfile(p.identifier, "OPTAM", value, ZERUDA_PROFILE_ALL_PRACTICES);
  }
}

// Reads one practitioner from the configuration, asks the billing library when its answer can
// matter, and applies what DecideContrat returns. InitCabinets' state is not used here; the
// practice number is enough.
void SetContratCabinet(int practice, int atSwitch)
{
  unsigned char block[VIZOVA_PRACTICE_BLOCK_SIZE];
  // Zeroed first, because the result of the copy is not tested: PraticienOfBlock then reads
  // defined bytes whatever the copy wrote.
  memset(block, 0, sizeof block);
  Vizova_CopyPracticeBlock(practice, block);
  PraticienCabinet p;
  PraticienOfBlock(block, &p);
  // -1 lies outside 0..2, so DecideContrat takes it as "no answer". The query is skipped for a
  // dental practitioner at start-up, where the decision does not depend on it.
  int billing = -1;
  if (atSwitch || !IsDentalSpecialty(p.specialty)) billing = getContratTarifairePS(p.identifier);
  ApplyContrat(p, DecideContrat(&p, billing, atSwitch));
}

}  // namespace

// A profile value other than 0 is passed on unchecked, even 12 or -3; InitCabinets brings it back
// into range once the number of practices is known. Only one character of the environment text
// counts, so "12" gives 1 and "0" falls through to 1.
int ChooseStartCabinet(int profileValue, const char *env)
{
  if (profileValue != 0) return profileValue;
  if (env && env[0] >= '1' && env[0] <= '9') return env[0] - '0';
  return 1;
}

int ChoosePoste(const char *env)
{
  if (env && env[0] >= '1' && env[0] <= '9') return env[0] - '0';
  return 1;
}

// Compares exactly two characters and needs no terminator after them; an empty string stops at the
// first comparison.
int IsDentalSpecialty(const char *code2)
{
  static const char *const kDental[] = {"19", "36", "53", "54"};
  if (!code2) return 0;
  for (const char *d : kDental)
    if (code2[0] == d[0] && code2[1] == d[1]) return 1;
  return 0;
}

int BalanceToleranceOf(const unsigned char *four)
{
  if (memcmp(four, "    ", 4) == 0) return 100;
  int32_t v;
  // Copied rather than cast, since offset 474 is not a multiple of 4. Both ends of the range are
  // kept: 1 and 10000 pass, 0 and 10001 become 100.
  memcpy(&v, four, 4);
  if (v > 10000 || v < 1) return 100;
  return v;
}

void PraticienOfBlock(const unsigned char *block, PraticienCabinet *out)
{
  memset(out, 0, sizeof *out);
  int16_t index, count;
  memcpy(&index, block + BLOCK_PRATICIEN_INDEX, 2);
  memcpy(&count, block + BLOCK_PRATICIEN_COUNT, 2);
  // A count of 0 also ends here with index 0, so an entry is read even from an empty block and its
  // fields come out as that block holds them.
  if (index < 0 || index >= count) index = 0;
  // The stored count is not enough to keep the read inside the block. With 2563 bytes, index 6
  // ends at 819 + 7 * 226 = 2401 and fits; index 7 would end at 2627 and falls back to 0.
  if (BLOCK_PRATICIENS + (index + 1) * PRATICIEN_SIZE > VIZOVA_PRACTICE_BLOCK_SIZE) index = 0;
  const unsigned char *p = block + BLOCK_PRATICIENS + index * PRATICIEN_SIZE;
  memcpy(out->identifier, p, 8);
  out->identifier[8] = 0;
  memcpy(out->specialty, p + PRATICIEN_SPECIALTY, 2);
  out->specialty[2] = 0;
  out->optam = (p[PRATICIEN_FLAGS] & PRATICIEN_FLAG_OPTAM) != 0;
}

// The order of the tests is the rule: start-up dental first, then a usable billing answer, then
// the OPTAM flag of the practice block. For a non-dental practitioner with a full identifier,
// billing 2 gives {2, 0}; billing -1 gives {1, 'O'} with the flag set and {0, 'N'} without.
ContratDecision DecideContrat(const PraticienCabinet *p, int billing, int atSwitch)
{
  ContratDecision d = {-1, 0};
  int dental = IsDentalSpecialty(p->specialty);
  bool known = billing >= 0 && billing <= 2;
  // The identifier holds at most 8 characters, so this asks for all eight bytes to be non-zero;
  // blanks count as characters.
  bool longId = strlen(p->identifier) >= 8;
  // Settled before `billing` is looked at. SetContratCabinet relies on this when it skips the
  // query, so the two conditions must change together.
  if (!atSwitch && dental) return {0, 'N'};
  if (known) {
    if (longId) {
      if (atSwitch && dental) d = {0, 'N'};
      else d = {billing, 0};
    }
    // A known answer with a short identifier leaves {-1, 0}: no contract is handed over and no
    // profile value is written.
    return d;
  }
  if (p->optam && !dental) return {1, 'O'};
  return {0, 'N'};
}

int SetBtrieveSessionOptions(void) { return Qxbtrdll_SetSessionOptions("/T:15") == 0; }

std::string GetServersRegisterContent(void)
{
  std::string text;
  const char *dir = Vizova_DataDir();
  // Folder and file name are joined without a separator, so the folder text has to end with its
  // own.
  std::string path = std::string(dir ? dir : "") + "servers.register";
  FILE *f = dir ? fopen(path.c_str(), "r") : NULL;
  if (!f) {
    LOG(ERROR) << "GetServersRegisterContent : Can't find file servers.register : " << path;
    return text;
  }
  char line[1024];
  while (fgets(line, sizeof line, f)) {
    // All trailing CR and LF characters are dropped before one line feed is added, so a last line
    // without an ending gets one too.
    size_t n = strlen(line);
    while (n && (line[n - 1] == '\n' || line[n - 1] == '\r')) line[--n] = 0;
    text += line;
    text += '\n';
  }
  fclose(f);
  LOG(INFO) << "GetServersRegisterContent : \n" << text;
  return text;
}

// Each step needs the one before it: the database session, the data folder, CONST_W.DAT, its
// header, then one record per practice. A failure shows its own code (1, 4, 6, 7 or 8) and returns
// 0, closing the file first if it was opened.
int InitCabinets(int)
{
  FrameState *fs = GetFrameState();
  CabinetsState &c = fs->cabinets;
  c.firstDigit = '1';
  fs->cabinetCourant = (int16_t)ChooseStartCabinet(ReadProfileInt("CABINET", "CABINET"), getenv("CABINET"));
  c.poste = (int16_t)ChoosePoste(getenv("POSTE"));
  char computer[MAX_COMPUTERNAME_LENGTH + 1] = "";
  DWORD size = sizeof computer;
  // The buffer is looked at only when the call succeeded; a name starting with a blank counts as
  // no name.
  c.computerNamed = GetComputerNameA(computer, &size) && computer[0] != 0 && computer[0] != ' ';

  int status = Qxbtrdll_SetSessionOptions("/T:15");
  if (status != 0) {
    DataMessage(IDS_MOTEUR_BTRIEVE, 1);
    return 0;
  }
  const char *dataDir = Vizova_DataDir();
  if (!dataDir) {
    DataMessage(IDS_DONNEES_ABSENTES, 4);
    return 0;
  }
  char path[MAX_PATH];
  ConstW_Path(path, sizeof path);
  HANDLE f = (HANDLE)ConstW_OpenRead(path);
  if (f == INVALID_HANDLE_VALUE) {
    CantReadDataMessage(dataDir);
    return 0;
  }
  ConstWRecord header;
  if (!ConstW_ReadFrom(f, 0, &header)) {
    /* A file too short for its header is as damaged as a header without marker. */
    CloseHandle(f);
    DataMessage(IDS_DONNEES_ABSENTES, 6);
    return 0;
  }
  int16_t count = 1;
  int check = ConstW_CheckHeader(&header, c.cabinetPassword, &count);
  if (check == CONSTW_HEADER_NO_MARKER) {
    CloseHandle(f);
    DataMessage(IDS_DONNEES_ABSENTES, 6);
    return 0;
  }
  if (check == CONSTW_HEADER_BAD_PASSWORD) {
    CloseHandle(f);
    DataMessage(IDS_DONNEES_ENDOMMAGEES, 7);
    return 0;
  }
  // Done only after the header check has accepted the password. The call works on a counted
  // length, so the field needs no terminator.
  CharUpperBuffA(c.cabinetPassword, CONSTW_PASSWORD_LEN);
  c.nbCabinets = count;
  // The wanted practice could not be checked earlier, because the count comes from the header. It
  // must be settled before the loop, which copies the current practice's record as it passes it.
  if (fs->cabinetCourant > count || fs->cabinetCourant < 1) fs->cabinetCourant = 1;
  c.digit = (char)('0' + fs->cabinetCourant);
  memset(c.noms, 0, sizeof c.noms);
  for (int i = 1; i <= count; i++) {
    ConstWRecord rec;
    if (!ConstW_ReadFrom(f, i, &rec)) {
      /* The header counts more practices than the file holds. */
      CloseHandle(f);
      DataMessage(IDS_DONNEES_ABSENTES, 8);
      return 0;
    }
    // Practices count from 1 and record 0 is the header, while `noms` counts from 0: practice 3 is
    // record 3 and noms[2].
    ConstW_NameEntry(&rec, c.noms[i - 1]);
    if (i == fs->cabinetCourant) memcpy(&c.current, &rec, sizeof rec);
  }
  CloseHandle(f);
  Qctrl_SetDataDir(Vizova_DataDir());
  InitCabinetColors();
  LOG(INFO) << "InitCabinets : " << count << " practice(s), current " << fs->cabinetCourant << ", workstation "
            << c.poste;
  return 1;
}

void SetContratsCabinets(void)
{
  // Runs to the fixed maximum rather than nbCabinets, so it does not depend on the count
  // InitCabinets read.
  for (int i = 1; i <= CONSTW_MAX_CABINETS; i++) SetContratCabinet(i, 0);
}

/* The switch itself, once the password question is settled. */
static int SwitchCabinet(HWND w, int n)
{
  FrameState *fs = GetFrameState();
  CabinetsState &c = fs->cabinets;
  AppHandlesT *app = GetAppHandles();
  HWND form = app->hPanes[APP_PANE_FICHE];
  // Remembered and cleared before anything can fail, so a refused start-up switch is not tried
  // again by ApplyStartupCabinet.
  int firstSwitch = c.startupSwitchPending;
  c.startupSwitchPending = 0;

  /* The new practice's record is read first: a switch whose record cannot
   * be read would leave the previous practice's record in the buffer under
   * the new number (and a later write would put it into the wrong record). */
  ConstWRecord record;
  bool readable = ReadConstWInto(n, &record) != 0;
  if (!readable) LOG(ERROR) << "ChangeCabinet : the record of practice " << n << " cannot be read, no switch";
  if (readable && Vizova_SwitchPractice(w, n)) {
    // The old check mark has to go while cabinetCourant still holds the old number; the new one is
    // set further down.
    if (app->hMainMenu)
      CheckMenuItem(app->hMainMenu, IDM_CABINET_BASE + fs->cabinetCourant, MF_BYCOMMAND | MF_UNCHECKED);
    fs->cabinetCourant = (int16_t)n;
    memcpy(&c.current, &record, sizeof record);
    c.workCounters[0] = c.workCounters[1] = 0;
    c.digit = (char)('0' + n);

    // Taken from the record just read, so the tolerance changes together with the practice.
    c.balanceTolerance = BalanceToleranceOf(record.bytes + RECORD_TOLERANCE);

    if (form) ShowCabinetInfoFields(form);
    if (app->hMainMenu) CheckMenuItem(app->hMainMenu, IDM_CABINET_BASE + n, MF_BYCOMMAND | MF_CHECKED);
    UpdateMainCaption(w);
    ViderCacheCodeSS();
    if (app->hPanes[APP_PANE_HISTO]) PostMessageA(app->hPanes[APP_PANE_HISTO], WM_COMMAND, IDM_CABINET_BASE + n, 0);
    if (app->hPanes[APP_PANE_SCHEMA]) PostMessageA(app->hPanes[APP_PANE_SCHEMA], WM_COMMAND, IDM_CABINET_BASE + n, 0);
    ResetTexteProchainRdv();
    AfficheTexteProchainRdv(w);
    HWND s = app->hStartupWnd && IsWindow(app->hStartupWnd) ? app->hStartupWnd : w;
    AutoValidateAccounting(s);
    // The start-up switch only sets stockSwitch; the call is made from the next switch on.
    if (!firstSwitch && c.stockSwitch) StockApi15(s, 0);
    c.stockSwitch = 1;
    if (IsSmsApiAvailable() && !SmsIsActifCabinet(n) && form) {
      HWND contact = (HWND)GetPropA(form, MAKEINTATOM(IDC_FICHE_PAGE_CONTACT));
      for (int id : {IDC_CONTACT_SMS_TEL1, IDC_CONTACT_SMS_TEL2, IDC_CONTACT_SMS_TEL3})
        if (contact) EnableWindow(GetDlgItem(contact, id), FALSE);
    }
    if (form) ShowRdvEnLigneButtons(form);

    uint8_t own[VIZOVA_PRACTICE_BLOCK_SIZE];
    // Without a readable block there is nothing to compare, and 0 stands for "no other practice".
    // The message also needs the "CPS" value to be 0 in both practices.
    int other = Vizova_CopyPracticeBlock(n, own) ? FindCabinetMemeNumero(own) : 0;
    if (other > 0 && ReadCabinetProfileInt(n, "CModif", "CPS") == 0 &&
        ReadCabinetProfileInt(other, "CModif", "CPS") == 0) {
      char format[256], text[320], title[32];
      LoadResString(IDS_MEME_NUMERO, format, sizeof format);
      LoadResString(IDS_TITRE_TALVO, title, sizeof title);
      snprintf(text, sizeof text, format, n, other);
      QxMsg_Box(w, text, title, MB_OK | MB_ICONSTOP, 0);
    }
    if (IsModePCSCEnabled()) PCSC_SelectCPSCardReader(n);
    SetContratCabinet(n, 1);

    char acs[8] = "";
    Zeruda_ReadPracticeProfile("ACS", "TpiACS", "", acs, 3, n);
    // An unset value is stored as "M" and applied at once, so the next switch to this practice
    // finds it. A letter other than 'M' or 'A' leaves the card component's setting alone.
    if (acs[0] == 0) {
      Zeruda_WritePracticeProfile("ACS", "TpiACS", "M", n);
      ACS_SetTopMToVoxa();
    } else if (acs[0] == 'M') {
      ACS_SetTopMToVoxa();
    } else if (acs[0] == 'A') {
      ACS_SetClassiqueToVoxa();
    }
    if (c.stockFirstSwitch) {
      // Cleared before the call, so it is made once and a nested switch could not repeat it.
      c.stockFirstSwitch = 0;
      StockApi26(s, 1);
    }
    if (AssistantBiblioCCAM().IsWindowVisible()) AssistantBiblioCCAM().SetCabinet(n);
    LOG(INFO) << "ChangeCabinet : practice " << n;
  } else if (readable) {
    LOG(WARNING) << "ChangeCabinet : the configuration refused practice " << n;
  }

  HWND field = form ? GetDlgItem(form, IDC_FICHE_CABINET) : NULL;
  // Reached after a refused switch as well, hence cabinetCourant and not `n` below: the form then
  // shows the practice that is still in force. The test on `form` must precede the one on its
  // field.
  if (Zeruda_IsItemUsable(w, IDC_MAIN_PATIENT) || !form || !Zeruda_IsItemUsable(form, IDC_FICHE_CABINET)) {
    FocusPremierPanneau();
    return 1;
  }
  Zeruda_SetItemInt(form, IDC_FICHE_CABINET, fs->cabinetCourant);
  SetFocus(field);
  return 0;
}

int ChangeCabinet(HWND owner, int command)
{
  // Command 1103 gives practice 3. The range is checked before the password, so no password is
  // asked for a practice that does not exist.
  int n = command - IDM_CABINET_BASE;
  CabinetsState &c = GetFrameState()->cabinets;
  if (n < 1 || n > c.nbCabinets) {
    LOG(WARNING) << "ChangeCabinet : practice " << n << " is not one of the " << c.nbCabinets;
    return 0;
  }
  /* Every switch the user asks for checks the practitioner password: the
   * one switch that does not is the start-up switch (ApplyStartupCabinet),
   * which the program makes itself. */
  if (FlagCPraticien(0, n) && !CheckPraticienPassword(owner, n)) {
    LOG(WARNING) << "ChangeCabinet : practitioner password refused for practice " << n;
    return 0;
  }
  int ok = SwitchCabinet(owner, n);
  /* The day's appointment walk starts again from now in the new practice. */
  if (ok) ResetRdvNavigationTime();
  return ok;
}

int ApplyStartupCabinet(HWND mainWnd)
{
  CabinetsState &c = GetFrameState()->cabinets;
  // SwitchCabinet clears this flag, whether started from here or from ChangeCabinet, so the
  // start-up switch runs at most once while nothing sets it again.
  if (!c.startupSwitchPending) return 0;
  return SwitchCabinet(mainWnd, CabinetCourant());
}

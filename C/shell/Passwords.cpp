/* Access passwords: comparison, the two per-practice flags, the entry
 * dialog 147 and the change dialogs 132 and 131 of the practice password. */
#include "C/shell/Passwords.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/AppHandles.h"
#include "C/frame/ConstW.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/Profile.h"
#include "C/frame/ResStrings.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/MainIds.h"

/* The configuration library's settings block is the practice file's header. */
static_assert(sizeof(ConstWRecord) == VIZOVA_SETTINGS_SIZE, "settings block and header record");

/* Background styles of the dialogs' skin. */
enum { STYLE_PASSWORD_ENTRY = 88, STYLE_PASSWORD_CHANGE = 85 };

// Works in a local buffer, so out may be the same memory as text. For example "  ab c " becomes
// "AB C" and answers 4: blanks inside the password stay.
int NormalisePassword(const char *text, int len, char *out)
{
  char buf[PASSWORD_LEN + 1];
  int n = 0;
  // Stops at the first zero, at len or at 10 characters, whichever comes first. A null text gives
  // an empty password.
  for (; text && n < len && n < PASSWORD_LEN && text[n]; n++)
    buf[n] = (unsigned char)text[n] < ' ' ? ' ' : text[n];
  buf[n] = 0;
  int start = 0;
  while (buf[start] == ' ') start++;
  // The zero at buf[n] stops the scan for leading blanks. In an all-blank text start reaches n,
  // the second loop does not run and the length is 0.
  int end = n;
  while (end > start && buf[end - 1] == ' ') end--;
  int outLen = end - start;
  memcpy(out, buf + start, outLen);
  out[outLen] = 0;
  CharUpperBuffA(out, (DWORD)outLen);
  return outLen;
}

// Both sides go through NormalisePassword, so " abc" matches "ABC       ". Two blank passwords
// also match, each being reduced to an empty text.
int PasswordsMatch(const char *entry, int entryLen, const char *stored, int storedLen)
{
  char a[PASSWORD_LEN + 1], b[PASSWORD_LEN + 1];
  NormalisePassword(entry, entryLen, a);
  NormalisePassword(stored, storedLen, b);
  return strcmp(a, b) == 0;
}

int PraticienPasswordOf(const void *cabinetRecord512, char out[PASSWORD_LEN + 1])
{
  const ConstWRecord *rec = (const ConstWRecord *)cabinetRecord512;
  // The shift is taken off a copy, so the caller's record keeps its stored bytes. The copy has no
  // closing zero, hence the explicit length.
  char pw[PASSWORD_LEN];
  memcpy(pw, rec->cabinet.password, PASSWORD_LEN);
  ConstW_Unscramble(pw, PASSWORD_LEN);
  return NormalisePassword(pw, PASSWORD_LEN, out);
}

int FlagCModif(int write)
{
  // The kept flag lives in the shared practices state. A write stores that value and not the
  // argument, which only chooses the direction.
  CabinetsState &c = GetFrameState()->cabinets;
  int practice = CabinetCourant();
  if (write) {
    Zeruda_WritePracticeProfile("CModif", "CModif", c.flagCModif ? "1" : "0", practice);
    return c.flagCModif;
  }
  c.flagCModif = ReadCabinetProfileInt(practice, "CModif", "CModif");
  return c.flagCModif;
}

int FlagCPraticien(int write, int practice)
{
  // There is one kept flag, not one for each practice: a write puts the last kept value under the
  // practice given, and a read for another practice replaces it.
  CabinetsState &c = GetFrameState()->cabinets;
  if (write) {
    Zeruda_WritePracticeProfile("CPraticien", "CPraticien", c.flagCPraticien ? "1" : "0", practice);
    return c.flagCPraticien;
  }
  c.flagCPraticien = ReadCabinetProfileInt(practice, "CPraticien", "CPraticien");
  return c.flagCPraticien;
}

void PasswordDialogTitle(int practice, char *out, int size)
{
  if (practice == 0) practice = Vizova_CurrentPractice();
  const char *name = Vizova_PracticeName(practice);
  if (!name) name = "";
  char format[64];
  // The resource texts serve as printf formats. The single-practice one must take one string; the
  // other must take an integer and then a string, in that order.
  if (Vizova_PracticeCount() < 2) {
    LoadResString(IDS_TITRE_CABINET_1, format, sizeof format);
    snprintf(out, size, format, name);
  } else {
    LoadResString(IDS_TITRE_CABINET_N, format, sizeof format);
    snprintf(out, size, format, practice, name);
  }
}

/* What the three password dialogs do alike: Cancel ends with 0, the
 * background is the skin's style, the rest goes to the common procedure. */
static INT_PTR PasswordDialogDefault(HWND dlg, UINT msg, WPARAM wp, LPARAM lp, int style)
{
  if (msg == WM_COMMAND && LOWORD(wp) == IDCANCEL) {
    EndDialog(dlg, 0);
    return TRUE;
  }
  if (msg == WM_ERASEBKGND) return PaintDialogBackground(dlg, (HDC)wp, style);
  return CommonDialogProc(dlg, msg, wp, lp);
}

/* ---- Dialog 147: the entry ---- */

INT_PTR CALLBACK PasswordEntry_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: {
    // lp is the caller's buffer of PASSWORD_LEN + 1 bytes. It is kept in the dialog so that the OK
    // command can fill it later.
    SetWindowLongPtrA(dlg, DWLP_USER, lp);
    AppHandlesT *app = GetAppHandles();
    Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
    SetWindowPos(dlg, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    char title[128];
    // The dialog's one parameter is already the entry buffer, so the practice to name comes
    // through the shared state. 0 there means the current one.
    PasswordDialogTitle(GetFrameState()->cabinets.passwordTitleCabinet, title, sizeof title);
    SetWindowTextA(dlg, title);
    SendDlgItemMessageA(dlg, IDC_MDP_SAISIE, EM_LIMITTEXT, PASSWORD_LEN, 0);
    return TRUE;
  }
  case WM_COMMAND:
    if (LOWORD(wp) == IDOK) {
      char *entry = (char *)GetWindowLongPtrA(dlg, DWLP_USER);
      if (entry) {
        // The buffer is written only on OK; a cancelled dialog leaves the caller's blanks in it.
        memset(entry, 0, PASSWORD_LEN + 1);
        GetDlgItemTextA(dlg, IDC_MDP_SAISIE, entry, PASSWORD_LEN + 1);
      }
      // 1 says only that an entry was made. The comparison belongs to CheckCabinetPassword.
      EndDialog(dlg, 1);
      return TRUE;
    }
    // Other commands, Cancel among them, go on to PasswordDialogDefault.
    break;
  }
  return PasswordDialogDefault(dlg, msg, wp, lp, STYLE_PASSWORD_ENTRY);
}

int CheckCabinetPassword(HWND parent, const char *stored)
{
  char entry[PASSWORD_LEN + 1];
  memset(entry, ' ', PASSWORD_LEN);
  entry[PASSWORD_LEN] = 0;
  INT_PTR r = ModalAxDialog(GetAppHandles()->hInst, IDD_MOT_DE_PASSE, parent, PasswordEntry_DlgProc, (LPARAM)entry);
  // Any answer but 1 refuses before the comparison. This matters because the untouched, blank
  // buffer would match a blank stored password.
  if (r != 1) return 0;
  return PasswordsMatch(entry, PASSWORD_LEN, stored, PASSWORD_LEN) ? (int)r : 0;
}

int CheckPraticienPassword(HWND parent, int practice)
{
  /* Read into a buffer of our own: the current practice's record stays as
   * it is, and a failed read can never check another practice's password. */
  ConstWRecord rec;
  if (!ReadConstWInto(practice, &rec)) {
    LOG(ERROR) << "CheckPraticienPassword : practice " << practice << " cannot be read, access refused";
    return 0;
  }
  char stored[PASSWORD_LEN + 1];
  // A normalised length of 0 means that no password is set, so access is given without showing the
  // dialog.
  if (PraticienPasswordOf(&rec, stored) == 0) return 1;
  CabinetsState &c = GetFrameState()->cabinets;
  // Must be set before the dialog opens, since its WM_INITDIALOG reads it for the title.
  c.passwordTitleCabinet = (int16_t)practice;
  int ok = CheckCabinetPassword(parent, stored);
  /* Later practice-password dialogs name the current practice again. */
  c.passwordTitleCabinet = 0;
  return ok;
}

/* ---- Dialogs 132 and 131: the change ---- */

namespace {

// Lives on ChangeCabinetPassword's stack and carries the state from the first dialog to the
// second. The password has no closing zero, so it is compared and copied by length.
struct PasswordChange {
  char password[PASSWORD_LEN]; /* old password, then the new one */
  char mode;                   /* 0: dialog 132; blank: dialog 131 */
};

/* Text of a field, blank-padded to 10, characters below blank as blanks. */
void FieldPadded(HWND dlg, int item, char out[PASSWORD_LEN])
{
  char text[PASSWORD_LEN + 1] = "";
  GetDlgItemTextA(dlg, item, text, sizeof text);
  size_t n = strlen(text);
  // Always fills all 10 characters, so that two fields can be compared with memcmp: "abc" gives
  // "abc" and seven blanks.
  for (int i = 0; i < PASSWORD_LEN; i++) out[i] = (size_t)i < n && (unsigned char)text[i] >= ' ' ? text[i] : ' ';
}

}  // namespace

// Dialog 132 takes OK twice: the first checks the old password and opens the new field, the second
// stores the new one in the PasswordChange. Dialog 131 takes OK once and compares its entry with
// that stored text.
INT_PTR CALLBACK PasswordChange_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  // Null until WM_INITDIALOG has stored the pointer; messages sent earlier must not use it.
  PasswordChange *pc = (PasswordChange *)GetWindowLongPtrA(dlg, DWLP_USER);
  switch (msg) {
  case WM_INITDIALOG: {
    SetWindowLongPtrA(dlg, DWLP_USER, lp);
    pc = (PasswordChange *)lp;
    AppHandlesT *app = GetAppHandles();
    Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
    SetDlgItemTextA(dlg, IDC_MDP_ANCIEN, "");
    SetDlgItemTextA(dlg, IDC_MDP_NOUVEAU, "");
    SendDlgItemMessageA(dlg, IDC_MDP_NOUVEAU, EM_LIMITTEXT, PASSWORD_LEN, 0);
    if (pc && pc->mode == 0) {
      SendDlgItemMessageA(dlg, IDC_MDP_ANCIEN, EM_LIMITTEXT, PASSWORD_LEN, 0);
      // The new password cannot be typed until the old one has been proved.
      EnableWindow(GetDlgItem(dlg, IDC_MDP_NOUVEAU), FALSE);
      SetFocus(GetDlgItem(dlg, IDC_MDP_ANCIEN));
      /* An empty old password is accepted without typing anything. */
      PostMessageA(dlg, WM_COMMAND, IDOK, 0);
    } else {
      SetFocus(GetDlgItem(dlg, IDC_MDP_NOUVEAU));
    }
    // FALSE keeps the focus set above; with TRUE the dialog manager would move it to its own
    // default control.
    return FALSE;
  }
  case WM_COMMAND:
    if (LOWORD(wp) == IDOK && pc) {
      HWND oldField = GetDlgItem(dlg, IDC_MDP_ANCIEN);
      char typed[PASSWORD_LEN];
      // The enabled state of the old field tells the two steps apart: it is disabled once the old
      // password has matched.
      if (pc->mode == 0 && oldField && IsWindowEnabled(oldField)) {
        FieldPadded(dlg, IDC_MDP_ANCIEN, typed);
        // pc->password was upper-cased by ChangeCabinetPassword, so the entry must be as well
        // before the byte comparison.
        CharUpperBuffA(typed, PASSWORD_LEN);
        if (memcmp(typed, pc->password, PASSWORD_LEN) == 0) {
          HWND newField = GetDlgItem(dlg, IDC_MDP_NOUVEAU);
          EnableWindow(newField, TRUE);
          SetFocus(newField);
          EnableWindow(oldField, FALSE);
        }
        // The dialog stays open in both cases: for the new password after a match, for another try
        // after a mismatch.
        return TRUE;
      }
      FieldPadded(dlg, IDC_MDP_NOUVEAU, typed);
      if (pc->mode == 0) {
        // Overwrites the old password with the new one as typed. Case is kept here, so the
        // confirmation in dialog 131 must repeat it: "Abc" followed by "ABC" beeps and ends with
        // 0.
        memcpy(pc->password, typed, PASSWORD_LEN);
        EndDialog(dlg, 1);
      } else if (memcmp(typed, pc->password, PASSWORD_LEN) != 0) {
        MessageBeep(MB_ICONEXCLAMATION);
        EndDialog(dlg, 0);
      } else {
        EndDialog(dlg, 1);
      }
      return TRUE;
    }
    break;
  }
  return PasswordDialogDefault(dlg, msg, wp, lp, STYLE_PASSWORD_CHANGE);
}

int ChangeCabinetPassword(void)
{
  uint8_t *block = Vizova_SettingsBlock();
  // The same offset serves the block and the header record, whose sizes the static_assert above
  // ties together.
  const size_t at = offsetof(ConstWHeader, password);
  /* The block is saved whole: it must first be the header as it stands now,
   * not as this workstation read it at start-up, or the save would undo what
   * another workstation changed since (a practice added, another password). */
  ConstWRecord header;
  if (!ReadConstWInto(0, &header)) {
    LOG(ERROR) << "ChangeCabinetPassword : the practice file cannot be read, password unchanged";
    return 0;
  }
  memcpy(block, &header, sizeof header);
  PasswordChange pc;
  memcpy(pc.password, block + at, PASSWORD_LEN);
  ConstW_Unscramble(pc.password, PASSWORD_LEN);
  // Brings the stored password to the form FieldPadded gives, so that memcmp can succeed. When it
  // is all blank, the OK posted by the dialog matches the empty field and opens the new one at
  // once.
  for (int i = 0; i < PASSWORD_LEN; i++)
    if ((unsigned char)pc.password[i] < ' ') pc.password[i] = ' ';
  CharUpperBuffA(pc.password, PASSWORD_LEN);
  pc.mode = 0;

  HWND main = GetAppHandles()->hMainWnd;
  HINSTANCE inst = GetAppHandles()->hInst;
  if (ModalAxDialog(inst, IDD_MDP_ANCIEN, main, PasswordChange_DlgProc, (LPARAM)&pc) != 1) return 0;
  // pc.password now holds the new password, which the second dialog must see repeated.
  pc.mode = ' ';
  if (ModalAxDialog(inst, IDD_MDP_CONFIRME, main, PasswordChange_DlgProc, (LPARAM)&pc) != 1) return 0;

  char clear[PASSWORD_LEN + 1];
  // The new password is stored upper-cased and blank-padded: "Abc" becomes "ABC" and seven blanks.
  for (int i = 0; i < PASSWORD_LEN; i++) clear[i] = (unsigned char)pc.password[i] < ' ' ? ' ' : pc.password[i];
  clear[PASSWORD_LEN] = 0;
  CharUpperBuffA(clear, PASSWORD_LEN);

  // Keeps the still scrambled bytes, which can go back into the block as they are if the save
  // fails.
  uint8_t saved[PASSWORD_LEN];
  memcpy(saved, block + at, PASSWORD_LEN);
  memcpy(block + at, clear, PASSWORD_LEN);
  ConstW_Scramble((char *)block + at, PASSWORD_LEN);
  if (!Vizova_SaveSettings(main)) {
    /* Not stored: the old password stays the one in force. */
    memcpy(block + at, saved, PASSWORD_LEN);
    LOG(ERROR) << "ChangeCabinetPassword : the settings could not be saved, password unchanged";
    return 0;
  }
  // The clear copy in memory follows only after a successful save, so it stays in step with the
  // file.
  memcpy(GetFrameState()->cabinets.cabinetPassword, clear, sizeof clear);
  return 1;
}

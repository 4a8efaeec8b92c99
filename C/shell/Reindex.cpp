/* The rebuild of the record files: dialogs 146, 145 and 144, the copy of one
 * file through the raw call of the record library, and its log. */
#include "C/shell/Reindex.h"

#include <ctype.h>
#include <stdio.h>
#include <string.h>

#include <string>

#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/ConstW.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/FileSystem.h"
#include "C/frame/FrameState.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/frame/Scoped.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/MainIds.h"

namespace {

/* The dialog's process-wide state. */
struct ReindexState {
  // What the select-all button did last; the next press does the opposite. Filling the list or
  // ending a run sets it back to 0.
  int toutSelectionne;
  // Set by the cancel dialog while the copy loop pumps messages; read by that loop and by the loop
  // over the files.
  int annule;
  HWND annulation; /* dialog 144 while files are rebuilt */
};
ReindexState g_reindex;
// Replacements for system calls; a null member means the real call is made.
ReindexSeams g_seams;

BOOL RemplaceFichier(const char *from, const char *to)
{
  if (g_seams.replaceFile) return g_seams.replaceFile(from, to);
  // With write-through, the call returns only once the move is on disk.
  return MoveFileExA(from, to, MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH);
}

/* The workstation's name (up to 16 characters), "" when unknown. */
void NomPoste(char out[17])
{
  out[0] = 0;
  if (g_seams.computerName) {
    // The size includes the terminator, so at most 16 characters are copied.
    lstrcpynA(out, g_seams.computerName, 17);
    return;
  }
  DWORD n = 17;
  if (!GetComputerNameA(out, &n)) out[0] = 0;
}

int OctetsLibres(const char *folder, uint64_t *out)
{
  return g_seams.freeBytes ? g_seams.freeBytes(folder, out) : GetDiskFreeBytes(folder, out);
}

const char *DossierDonnees(void)
{
  const char *d = Vizova_DataDir();
  // A null folder becomes "", so callers can format it into a path without a test.
  return d ? d : "";
}

std::string Chaine(UINT id)
{
  char t[256];
  LoadResString(id, t, sizeof t);
  return t;
}

int Brut(int op, void *pos, void *data, uint16_t *len, void *key, int keyNumber)
{
  return BtrRawCall(op, pos, data, len, key, keyNumber);
}

/* The pending messages, dialog 144's through its dialog manager. */
void TraiteMessages(void)
{
  MSG msg;
  while (PeekMessageA(&msg, NULL, 0, 0, PM_REMOVE)) {
    // A message the cancel dialog has handled must not be dispatched a second time.
    if (g_reindex.annulation && IsDialogMessageA(g_reindex.annulation, &msg)) continue;
    TranslateMessage(&msg);
    DispatchMessageA(&msg);
  }
}

/* The progress bar: moved only when its edge changes. */
void Progression(HWND dlg, uint32_t count, uint32_t total)
{
  if (!dlg) return;
  HWND barre = GetDlgItem(dlg, IDC_REINDEX_BARRE), cadre = GetDlgItem(dlg, IDC_REINDEX_CADRE);
  if (!barre || !cadre) return;
  RECT rc, rb;
  GetChildRect(cadre, dlg, &rc);
  GetChildRect(barre, dlg, &rb);
  const int droite = ReindexProgressRight(rc.left, rc.right - rc.left, count, total);
  // The bar stops 4 pixels short of the computed edge, and a negative width is taken as 0 below.
  // Most records do not move the edge by a pixel, so the test that follows saves a repaint for
  // each of them.
  const int largeur = droite - rb.left - 4;
  if (rb.left + (largeur < 0 ? 0 : largeur) == rb.right) return;
  MoveWindow(barre, rb.left, rb.top, largeur < 0 ? 0 : largeur, rb.bottom - rb.top, FALSE);
  Zeruda_InvalidateItem(dlg, IDC_REINDEX_BARRE);
}

/* Tells the records left behind in a rebuilt file. */
void DitPerdus(HWND dlg, const char *name, uint32_t dropped)
{
  char format[256], texte[400];
  LoadResString(IDS_REINDEX_PERDUS, format, sizeof format);
  snprintf(texte, sizeof texte, format, name, (unsigned long)dropped);
  MessageTexte(dlg, texte, MB_ICONEXCLAMATION);
}

void DitNonRemplace(HWND dlg, const char *name)
{
  char format[256], texte[400];
  LoadResString(IDS_REINDEX_NON_REMPLACE, format, sizeof format);
  snprintf(texte, sizeof texte, format, name);
  MessageTexte(dlg, texte, MB_ICONEXCLAMATION);
}

/* The block of one file, zero-filled, freed on every path. */
class BlocTravail {
public:
  // Relies on the handle being declared before the pointer, since members are initialised in that
  // order. If the allocation or the lock fails, the pointer is null and Get() returns null.
  BlocTravail() : h_(GlobalAlloc(GHND, sizeof(ReindexWork))), p_(h_ ? GlobalLock(h_) : NULL) {}
  ~BlocTravail()
  {
    if (p_) GlobalUnlock(h_);
    if (h_) GlobalFree(h_);
  }
  ReindexWork *Get() { return (ReindexWork *)p_; }

private:
  HGLOBAL h_;
  void *p_;
  // Not copyable: two owners would free the same block twice.
  BlocTravail(const BlocTravail &) = delete;
  BlocTravail &operator=(const BlocTravail &) = delete;
};

}  // namespace

// Accepts only 8.3 names: "CLIENTS.DAT" and "CLIENTS" pass; ".DAT", "A.B.DAT", "LONGNAME1.DAT" and
// a name with a space do not. The rebuild skips the names refused here.
int IsReindexShortName(const char *name)
{
  const char *dot = strchr(name, '.');
  const size_t n = strlen(name);
  if (!n || strchr(name, ' ')) return 0;
  if (!dot) return n <= 8;
  if (strchr(dot + 1, '.')) return 0;
  return dot - name >= 1 && dot - name <= 8 && strlen(dot + 1) <= 3;
}

// Files whose name starts with CONST, in either case, are kept out of the list.
int IsReindexListed(const char *name) { return _strnicmp(name, "CONST", 5) != 0; }

// Looks for the fragment anywhere in the name, whatever its case, so a full path works as well as
// a bare name.
int ReindexSpecKind(const char *name)
{
  std::string low = name;
  for (char &c : low) c = (char)tolower((unsigned char)c);
  if (low.find("clients.dat") != std::string::npos) return 1;
  if (low.find("jnfselot.dat") != std::string::npos || low.find("jnlot") != std::string::npos) return 2;
  return 0;
}

// Changes the description read from the source before the new file is created from it. A file of
// kind 0 keeps its own page size and keys.
void ReindexAdjustSpec(const char *name, BtrRawCreateSpec *spec)
{
  switch (ReindexSpecKind(name)) {
  case 1:
    spec->file.pageSize = REINDEX_CLIENTS_PAGE;
    break;
  case 2: {
    /* key 0 on bytes 1-4 and 5-6, key 1 on 7-10, key 2 on 5-6 and 11-16 */
    static const uint16_t kParts[5][3] = {{1, 4, 20}, {5, 2, 4}, {7, 4, 7}, {5, 2, 19}, {11, 6, 3}};
    // All the old key parts are cleared first, so that none remains behind the five set here.
    memset(spec->parts, 0, sizeof spec->parts);
    for (int i = 0; i < 5; i++) {
      spec->parts[i].position = kParts[i][0];
      spec->parts[i].length = kParts[i][1];
      spec->parts[i].flags = kParts[i][2];
    }
    // Counts keys, not parts: the five parts form keys of 2, 1 and 2 parts.
    spec->file.keyCount = 3;
    break;
  }
  default:
    break;
  }
}

int ReindexProgressRight(int frameLeft, int frameWidth, uint32_t count, uint32_t total)
{
  // An empty file shows a full bar, and the division by zero is avoided.
  if (!total) return frameLeft + frameWidth;
  if (count > total) count = total;
  // The product is made in 64 bits, as width times count can pass 32 bits. With left 10, width 200
  // and 50 records of 200, the edge is 10 + 50 = 60.
  return frameLeft + (int)((int64_t)frameWidth * count / total);
}

// Appends one entry that begins with its own line break: file name, date, time, workstation or
// else practice, records lost if any, and outcome. A log that does not open is skipped, so it
// never stops a rebuild.
void WriteReindexLog(const char *name, int completed, uint32_t dropped)
{
  char chemin[MAX_PATH];
  snprintf(chemin, sizeof chemin, "%s%s", DossierDonnees(), REINDEX_LOG_NAME);
  ScopedHandle f(CreateFileA(chemin, FILE_APPEND_DATA, FILE_SHARE_READ, NULL, OPEN_ALWAYS, FILE_ATTRIBUTE_NORMAL, NULL));
  if (!f.Valid()) return;
  std::string e = "\r\n";
  for (const char *p = name; *p; p++) e += (char)tolower((unsigned char)*p);
  char date[32] = "";
  TodayText(1, date);
  SYSTEMTIME st;
  ClockLocalTime(&st);
  char heure[16];
  snprintf(heure, sizeof heure, "%2.2d:%2.2d", st.wHour, st.wMinute);
  e += Chaine(IDS_REINDEX_LOG_LE) + date + Chaine(IDS_REINDEX_LOG_A) + heure;
  char poste[17];
  NomPoste(poste);
  Qctrl_Trim(poste);
  // Without a workstation name the entry identifies the practice by number and name.
  if (poste[0]) {
    e += Chaine(IDS_REINDEX_LOG_POSTE) + poste;
  } else {
    char entree[CONSTW_NAME_ENTRY], cab[64];
    ConstW_NameEntry(&GetFrameState()->cabinets.current, entree);
    Qctrl_Trim(entree);
    snprintf(cab, sizeof cab, "%d (%s)", CabinetCourant(), entree);
    e += Chaine(IDS_REINDEX_LOG_CABINET) + cab;
  }
  if (dropped) {
    char t[128];
    snprintf(t, sizeof t, Chaine(IDS_REINDEX_LOG_PERDUS).c_str(), (unsigned long)dropped);
    e += t;
  }
  e += Chaine(completed ? IDS_REINDEX_LOG_FAIT : IDS_REINDEX_LOG_NON_FAIT);
  DWORD written = 0;
  if (!WriteFile(f.Get(), e.data(), (DWORD)e.size(), &written, NULL) || written != e.size())
    LOG(WARNING) << "WriteReindexLog : " << chemin << " not written, error " << GetLastError();
}

// Copies the records into a new file built from the source's own description, then puts the copy
// in the source's place. Returns 1 only when the replacement succeeded; on every other path the
// source file stays where it was. Shared with the dialog are the cancel flag and the progress bar;
// a null dialog just leaves out the progress.
int ReindexFile(HWND dlg, const char *name)
{
  BlocTravail bloc;
  ReindexWork *w = bloc.Get();
  if (!w) return 0;
  snprintf(w->source, sizeof w->source, "%s%s", DossierDonnees(), name);
  snprintf(w->temp, sizeof w->temp, "%s%s", DossierDonnees(), REINDEX_TEMP_NAME);
  Zeruda_EnginePath(w->source, w->sourceKey, sizeof w->sourceKey);
  // Reset makes the engine release what this client holds, so that its own open files do not block
  // the exclusive open below.
  Brut(B_RESET, w->sourcePos, NULL, NULL, NULL, 0);
  /* Held alone for the whole rebuild: a workstation that wrote meanwhile
   * would lose its records when the copy replaces the file. */
  uint16_t len = 0;
  int st = Brut(B_OPEN, w->sourcePos, w->record, &len, w->sourceKey, BOM_EXCLUSIVE);
  if (st != B_OK) {
    ErrBtrv(st, w->source);
    return 0;
  }
  len = sizeof w->spec;
  // The description returned here has the layout the create call takes, so it goes back in after
  // the adjustment.
  st = Brut(B_STAT, w->sourcePos, &w->spec, &len, w->sourceKey, -2);
  if (st != B_OK) {
    ErrBtrv(st, w->source);
    Brut(B_CLOSE, w->sourcePos, NULL, NULL, NULL, 0);
    return 0;
  }
  ReindexAdjustSpec(name, &w->spec);
  Zeruda_EnginePath(w->temp, w->tempKey, sizeof w->tempKey);
  len = sizeof w->spec;
  // The temporary name is the same for all files, so only one rebuild can use the data folder at a
  // time.
  st = Brut(B_CREATE, w->tempPos, &w->spec, &len, w->tempKey, 0);
  if (st == B_OK) {
    Brut(B_CLOSE, w->tempPos, NULL, NULL, NULL, 0);
    len = w->spec.file.recordLength;
    st = Brut(B_OPEN, w->tempPos, w->record, &len, w->tempKey, -1);
  }
  if (st != B_OK) {
    ErrBtrv(st, w->temp);
    Brut(B_CLOSE, w->sourcePos, NULL, NULL, NULL, 0);
    // From here on a failure is also written to the log, after the source has been closed.
    WriteReindexLog(name, 0, 0);
    return 0;
  }

  const uint32_t total = w->spec.file.recordCount;
  // The length goes in as the buffer size and comes back as the record's length, so it must be set
  // again before each read. The step calls follow the physical order of the records and not a key,
  // so a damaged index does not hinder the copy.
  len = REINDEX_READ_LENGTH;
  st = Brut(B_STEP_FIRST, w->sourcePos, w->record, &len, w->sourceKey, 0);
  int suivant = B_STEP_NEXT;
  if (st == B_IO_ERROR) {
    /* unreadable from the start: from the end backwards */
    len = REINDEX_READ_LENGTH;
    st = Brut(B_STEP_LAST, w->sourcePos, w->record, &len, w->sourceKey, 0);
    // The loop below then goes on in the same direction, towards the start of the file.
    suivant = B_STEP_PREVIOUS;
  }
  // An empty file gives the end-of-file status at once and goes on: the loop does not run and the
  // empty copy replaces the source.
  if (st != B_OK && st != B_END_OF_FILE && st != 54) {
    Brut(B_CLOSE, w->tempPos, NULL, NULL, NULL, 0);
    Brut(B_CLOSE, w->sourcePos, NULL, NULL, NULL, 0);
    ErrBtrv(st, w->source);
    WriteReindexLog(name, 0, 0);
    return 0;
  }

  uint32_t compte = 0, perdus = 0;
  Progression(dlg, 0, total);
  if (dlg) Zeruda_ShowItem(dlg, IDC_REINDEX_BARRE, SW_SHOW);
  while ((st == B_OK || st == 54) && !g_reindex.annule) {
    // Lets the cancel dialog receive its click between two records; without it the flag tested by
    // the loop could not change.
    TraiteMessages();
    int ins = B_OK;
    if (st != 54) {
      // The insert gets the length just read, so a record of variable length keeps its own size.
      uint16_t l = len;
      ins = Brut(B_INSERT, w->tempPos, w->record, &l, w->tempKey, 0);
    }
    // A duplicate key costs only that record; any other insert error ends the copy, and its status
    // then prevents the replacement.
    if (ins != B_OK && ins != B_DUPLICATE_KEY) {
      st = ins;
      break;
    }
    // Both kinds of loss count as processed too: 100 records with 2 duplicates and 1 status 54 end
    // at 100 processed, 3 lost, 97 copied.
    if (st == 54 || ins == B_DUPLICATE_KEY) perdus++;
    Progression(dlg, ++compte, total);
    len = REINDEX_READ_LENGTH;
    st = Brut(suivant, w->sourcePos, w->record, &len, w->sourceKey, 0);
  }
  // Both files must be closed before the move, which cannot replace a file still held open.
  Brut(B_CLOSE, w->tempPos, NULL, NULL, NULL, 0);
  Brut(B_CLOSE, w->sourcePos, NULL, NULL, NULL, 0);
  if (dlg) Zeruda_ShowItem(dlg, IDC_REINDEX_BARRE, SW_HIDE);
  // Reaching the end of the file is the normal way out. A read error in the middle is not in this
  // list, so a partial copy never replaces the source.
  const int bon = st == B_OK || st == B_DUPLICATE_KEY || st == B_END_OF_FILE || st == 54;
  if (!bon) ErrBtrv(st, w->source);
  int fait = 0;
  // Tested first: a cancelled copy is incomplete even though its last status is good.
  if (g_reindex.annule) {
    DeleteFileA(w->temp);
  } else if (bon) {
    /* In one step: on a failure the file stays as it was, and its copy too. */
    fait = RemplaceFichier(w->temp, w->source) ? 1 : 0;
    if (!fait) {
      LOG(WARNING) << "ReindexFile : " << w->temp << " could not replace " << w->source << ", error "
                   << GetLastError();
      DitNonRemplace(dlg, name);
    } else if (perdus) {
      DitPerdus(dlg, name, perdus);
    }
  }
  LOG(INFO) << "ReindexFile : " << name << " " << compte << " of " << total << " records, " << perdus
            << " dropped, status " << st << (fait ? ", replaced" : ", not replaced");
  WriteReindexLog(name, fait, perdus);
  return fait;
}

/* ---- The dialogs ---- */

namespace {

void RemplitListe(HWND dlg)
{
  HWND liste = GetDlgItem(dlg, IDC_REINDEX_LISTE);
  SendMessageA(liste, LB_RESETCONTENT, 0, 0);
  char motif[MAX_PATH];
  snprintf(motif, sizeof motif, "%s*.DAT", DossierDonnees());
  WIN32_FIND_DATAA fd;
  HANDLE h = FindFirstFileA(motif, &fd);
  if (h != INVALID_HANDLE_VALUE) {
    do {
      // In a do-while, continue goes to the condition, so the next file is still fetched.
      if (fd.dwFileAttributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM)) continue;
      CharUpperA(fd.cFileName);
      if (IsReindexListed(fd.cFileName)) SendMessageA(liste, LB_ADDSTRING, 0, (LPARAM)fd.cFileName);
    } while (FindNextFileA(h, &fd));
    FindClose(h);
  }
  SetDlgItemTextId(dlg, IDC_REINDEX_ETAT, IDS_REINDEX_CHOIX);
  Zeruda_ShowItem(dlg, IDC_REINDEX_BARRE, SW_HIDE);
  char n[16];
  snprintf(n, sizeof n, "%d", (int)SendMessageA(liste, LB_GETCOUNT, 0, 0));
  // This field shows the number of files here and the name of the current file during a run.
  SetDlgItemTextA(dlg, IDC_REINDEX_FICHIER, n);
  g_reindex.toutSelectionne = 0;
  FocusDlgItem(dlg, IDC_REINDEX_LISTE);
}

/* A file at least as large as the free space cannot be chosen. */
void VerifiePlace(HWND dlg)
{
  HWND liste = GetDlgItem(dlg, IDC_REINDEX_LISTE);
  const int i = (int)SendMessageA(liste, LB_GETCARETINDEX, 0, 0);
  // Only the item with the caret is checked, and only if it has just been selected; deselecting
  // needs no test.
  if (i < 0 || SendMessageA(liste, LB_GETSEL, (WPARAM)i, 0) <= 0) return;
  char nom[MAX_PATH] = "", chemin[MAX_PATH];
  if (SendMessageA(liste, LB_GETTEXTLEN, (WPARAM)i, 0) >= MAX_PATH) return;
  SendMessageA(liste, LB_GETTEXT, (WPARAM)i, (LPARAM)nom);
  snprintf(chemin, sizeof chemin, "%s%s", DossierDonnees(), nom);
  uint32_t info[32];
  // When the file information cannot be read the size counts as 0, so the file is refused only if
  // no free space is reported either.
  const uint32_t taille = Dedod_FileInfo(chemin, info, sizeof info) ? info[1] : 0;
  uint64_t libre = 0;
  OctetsLibres(DossierDonnees(), &libre);
  if (taille >= libre) {
    ShowMessageId(dlg, IDS_REINDEX_TROP_GROS);
    SendMessageA(liste, LB_SETSEL, FALSE, (LPARAM)i);
  }
}

void ToutOuRien(HWND dlg)
{
  g_reindex.toutSelectionne = !g_reindex.toutSelectionne;
  // Index -1 applies the choice to every item of the list.
  SendDlgItemMessageA(dlg, IDC_REINDEX_LISTE, LB_SETSEL, g_reindex.toutSelectionne ? TRUE : FALSE, (LPARAM)-1);
}

// Rebuilds the selected files one after the other. The main dialog is disabled meanwhile, since
// the message pump would otherwise let the user change the list or start a second run.
void Reindexe(HWND dlg)
{
  HWND liste = GetDlgItem(dlg, IDC_REINDEX_LISTE);
  const int n = (int)SendMessageA(liste, LB_GETCOUNT, 0, 0);
  if (n <= 0) return;
  SetDlgItemTextId(dlg, IDC_REINDEX_ETAT, IDS_REINDEX_EN_COURS);
  EnableWindow(dlg, FALSE);
  g_reindex.annule = 0;
  g_reindex.annulation = CreateModelessDialog(NULL, IDD_REINDEX_CANCEL, dlg, ReindexCancel_DlgProc);
  if (g_reindex.annulation) ShowWindow(g_reindex.annulation, SW_SHOW);
  for (int i = 0; i < n; i++) {
    if (SendMessageA(liste, LB_GETSEL, (WPARAM)i, 0) <= 0) continue;
    SendMessageA(liste, LB_SETTOPINDEX, (WPARAM)i, 0);
    char nom[MAX_PATH] = "";
    if (SendMessageA(liste, LB_GETTEXTLEN, (WPARAM)i, 0) < MAX_PATH) SendMessageA(liste, LB_GETTEXT, (WPARAM)i, (LPARAM)nom);
    SetDlgItemTextA(dlg, IDC_REINDEX_FICHIER, nom);
    // Cleared for each file, as the copy loop would otherwise stop at once.
    g_reindex.annule = 0;
    if (IsReindexShortName(nom)) ReindexFile(dlg, nom);
    // Leaves before the deselection, so the cancelled file and those after it stay selected for
    // another run. A file that was done, failed or was skipped for its name is deselected.
    if (g_reindex.annule) break;
    SendMessageA(liste, LB_SETSEL, FALSE, (LPARAM)i);
  }
  SetDlgItemTextId(dlg, IDC_REINDEX_ETAT, IDS_REINDEX_CHOIX);
  SetDlgItemTextA(dlg, IDC_REINDEX_FICHIER, "");
  // Enabled again before the cancel dialog goes, so that Windows can give the activation back to
  // it and not to another window.
  EnableWindow(dlg, TRUE);
  if (g_reindex.annulation) {
    ShowWindow(g_reindex.annulation, SW_HIDE);
    DestroyWindow(g_reindex.annulation);
    // The message pump tests this handle, so it must not outlive the window.
    g_reindex.annulation = NULL;
  }
  g_reindex.toutSelectionne = 0;
  FocusDlgItem(dlg, IDC_REINDEX_LISTE);
}

}  // namespace

INT_PTR CALLBACK ReindexWarning_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: {
    const AppHandlesT *app = GetAppHandles();
    Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
    return TRUE;
  }
  case WM_COMMAND:
    if (LOWORD(wp) == IDOK || LOWORD(wp) == IDCANCEL) {
      // The caller goes on only with 1, the result of OK.
      EndDialog(dlg, LOWORD(wp) == IDOK ? 1 : 0);
      return TRUE;
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

INT_PTR CALLBACK ReindexCancel_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG:
    CentreFenetreEcran(dlg);
    return TRUE;
  case WM_COMMAND:
    if (LOWORD(wp) == IDCANCEL) {
      // Only raises the flag; the run destroys this window itself once the copy has stopped.
      g_reindex.annule = 1;
      return TRUE;
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

INT_PTR CALLBACK Reindex_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp)
{
  switch (msg) {
  case WM_INITDIALOG: {
    char poste[17];
    NomPoste(poste);
    // The warning comes up only when a workstation name is known. Any result but 1, a dialog that
    // could not be shown included, closes this one before the list is filled.
    if (poste[0] && poste[0] != ' ' &&
        ModalAxDialog(NULL, IDD_REINDEX_WARNING, GetWindow(dlg, GW_OWNER), ReindexWarning_DlgProc, 0) != 1) {
      EndDialog(dlg, 0);
      return TRUE;
    }
    const AppHandlesT *app = GetAppHandles();
    Zeruda_SetDialogFonts(dlg, app->hFonts[2], app->hFonts[1]);
    if (app->hFonts[1]) SendDlgItemMessageA(dlg, IDC_REINDEX_LISTE, WM_SETFONT, (WPARAM)app->hFonts[1], FALSE);
    RemplitListe(dlg);
    // FALSE because the focus was already set on the list; TRUE would make Windows move it to the
    // default control.
    return FALSE;
  }
  case WM_COMMAND:
    switch (LOWORD(wp)) {
    case IDC_REINDEX_LISTE:
      if (HIWORD(wp) == LBN_SELCHANGE) VerifiePlace(dlg);
      return TRUE;
    case IDC_REINDEX_TOUS: ToutOuRien(dlg); return TRUE;
    case IDOK: Reindexe(dlg); return TRUE;
    case IDCANCEL: EndDialog(dlg, 0); return TRUE;
    }
    break;
  }
  return CommonDialogProc(dlg, msg, wp, lp);
}

int RunReindexDialog(HWND parent)
{
  GetFrameState()->helpContext.topic = 0;
  ModalAxDialog(NULL, IDD_REINDEX, parent, Reindex_DlgProc, 0);
  return 1;
}

void SetReindexSeams(const ReindexSeams *seams)
{
  // A null argument brings back all the real system calls.
  if (seams)
    g_seams = *seams;
  else
    memset(&g_seams, 0, sizeof g_seams);
}

void ResetReindexState(void)
{
  // The window goes before the state is cleared, as its handle would be lost otherwise.
  if (g_reindex.annulation) DestroyWindow(g_reindex.annulation);
  memset(&g_reindex, 0, sizeof g_reindex);
}

/* The scanned sheets of the current patient: their folders, the list of the
 * sheets (the scan folder and the second tree of dated folders), the
 * loading of the selected sheet, the system error box, the 1-bit to 8-bit
 * copy for printing and the explorer view of a folder.
 *
 * Each list item keeps its own file path (its item data), so that showing,
 * printing, mailing and deleting act on the very file listed, also when a
 * second-tree sheet has the name of a scan-folder one. */
#include "C/patientfile/FicheDocuments.h"
#include "C/patientfile/FicheDocumentsLink.h"

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <vector>

#include "C/frame/Dates.h"
#include "C/frame/FileSystem.h"
#include "C/frame/Log.h"
#include "C/frame/ResStrings.h"
#include "C/patients/PatientsState.h"
#include "maker/QXTIFF32/QXTIFF32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "res/PatientFileIds.h"

namespace {

/* The parent folder of the data folder, ending with "\"; "" without one. */
std::string DataParent(void)
{
  // For "D:\app\data\" the result is "D:\app\": the trailing "\" is dropped first, otherwise the
  // cut would fall behind "data". A folder without a parent gives "".
  const char *data = Vizova_DataDir();
  if (!data || !data[0]) return "";
  std::string p = data;
  while (!p.empty() && p.back() == '\\') p.pop_back();
  size_t cut = p.find_last_of('\\');
  if (cut == std::string::npos) return "";
  return p.substr(0, cut + 1);
}

/* Closes the search handle of a listing; a failing close is written to the
 * standard error stream. */
void CloseFindHandle(HANDLE h)
{
  if (h != INVALID_HANDLE_VALUE && !FindClose(h)) fputs("FindClose failed\n", stderr);
}

/* The search of one folder, closed on every way out. */
class ScanFind {
public:
  // Opening the search already fills fd with the first entry, which is why the listings below
  // handle an entry before they call Next.
  ScanFind(const std::string &pattern, WIN32_FIND_DATAA *fd) : h_(FindFirstFileA(pattern.c_str(), fd)) {}
  ~ScanFind() { CloseFindHandle(h_); }
  int Started() const { return h_ != INVALID_HANDLE_VALUE; }
  int Next(WIN32_FIND_DATAA *fd) { return FindNextFileA(h_, fd) ? 1 : 0; }

private:
  HANDLE h_;
  // Not copyable, since two copies would close the same handle twice.
  ScanFind(const ScanFind &) = delete;
  ScanFind &operator=(const ScanFind &) = delete;
};

// Works on its own copy of the string, so the caller's text keeps its case.
std::string Upper(std::string s)
{
  if (!s.empty()) CharUpperBuffA(&s[0], (DWORD)s.size());
  return s;
}

int32_t Packed(int jour, int mois, int annee) { return MakePackedDate(annee, mois, jour); }

// Both limits are inclusive, and a limit of 0 means none: with du 0 only au is checked.
int InBounds(int32_t date, int32_t du, int32_t au) { return !(du && date < du) && !(au && date > au); }

// The conditions of one listing and its two result lists. filtre must already be in upper case,
// because it is searched in upper-cased text. texts and paths grow together through Add, so the
// same index means the same sheet in both; they belong to the caller.
struct Listing {
  int32_t du, au;
  std::string filtre;
  int parNom;
  std::vector<std::string> *texts, *paths;
  void Add(const std::string &text, const std::string &path)
  {
    texts->push_back(text);
    paths->push_back(path);
  }
};

/* The scan folder: "<name>.tif" files dated by their last write. */
void ListScanFolder(const char *dossier, Listing &l)
{
  WIN32_FIND_DATAA fd;
  std::string folder = dossier;
  ScanFind find(folder + "*" + ".tif", &fd);
  if (!find.Started()) {
    // A folder without a matching file is a normal empty listing and is not reported.
    if (GetLastError() != ERROR_FILE_NOT_FOUND && GetLastError() != ERROR_NO_MORE_FILES)
      fprintf(stderr, "FindFirstFIle failed on path = \"%s\"\n", dossier);
    return;
  }
  do {
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) continue;
    const char *dot = strchr(fd.cFileName, '.');
    // The extension is taken after the first dot, and its first three letters decide: "x.tif" and
    // "x.TIFF" pass, while "a.b.tif" is skipped because "b.t" is compared. A continue in this loop
    // still goes through find.Next.
    if (!dot || Upper(std::string(dot + 1).substr(0, 3)) != "TIF") continue;
    FILETIME local;
    WORD dosDate = 0, dosTime = 0;
    // File times are kept in UTC; without this step a sheet written near midnight could be listed
    // under the neighbouring day.
    FileTimeToLocalFileTime(&fd.ftLastWriteTime, &local);
    FileTimeToDosDateTime(&local, &dosDate, &dosTime);
    ScanSheet s;
    s.nom.assign(fd.cFileName, dot - fd.cFileName);
    // A DOS date packs the day in the low 5 bits, the month in the next 4 and the years since 1980
    // above them: 0x586F is day 15, month 3, year 1980 + 44 = 2024.
    s.jour = dosDate & 0x1F;
    s.mois = (dosDate >> 5) & 0x0F;
    s.annee = 1980 + (dosDate >> 9);
    if (!InBounds(Packed(s.jour, s.mois, s.annee), l.du, l.au)) continue;
    if (!l.filtre.empty() && Upper(s.nom).find(l.filtre) == std::string::npos) continue;
    l.Add(ScanItemText(s, l.parNom), folder + fd.cFileName);
  } while (find.Next(&fd));
  // Next also returns 0 at the normal end of the folder; the error code tells that from a real
  // failure and must be read before another call changes it.
  if (GetLastError() != ERROR_NO_MORE_FILES) fprintf(stderr, "FindNextFile died for some reason; path = \"%s\"\n", dossier);
}

/* The second tree: every level searched; a sheet's date is its folder's name. */
void ListQmFolder(const std::string &folder, const std::string &folderName, Listing &l)
{
  WIN32_FIND_DATAA fd;
  ScanFind find(folder + "*", &fd);
  if (!find.Started()) {
    if (GetLastError() != ERROR_FILE_NOT_FOUND && GetLastError() != ERROR_PATH_NOT_FOUND)
      fprintf(stderr, "FindFirstFIle failed on path = \"%s\"\n", folder.c_str());
    return;
  }
  do {
    const std::string name = fd.cFileName;
    // Without this test the recursion would enter the same folder again and not end.
    if (name == "." || name == "..") continue;
    if (fd.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY) {
      // The subfolder's own name goes down with the call, as its files take their date from it.
      // Each level holds its search open while the deeper ones run.
      ListQmFolder(folder + name + "\\", name, l);
      continue;
    }
    // Skips files with nothing before the extension, and files in a folder whose name is too short
    // for a date, among them those directly in the root, which is listed with an empty folder
    // name.
    if (name.size() <= 4 || folderName.size() < 8) continue;
    const std::string ext = name.substr(name.size() - 4);
    if (ext != ".tif" && ext != ".TIF") continue;
    // "20240315" gives year 2024, month 03 and day 15; characters after the eighth are ignored.
    const std::string annee = folderName.substr(0, 4), mois = folderName.substr(4, 2), jour = folderName.substr(6, 2);
    const int32_t date = Packed(atoi(jour.c_str()), atoi(mois.c_str()), atoi(annee.c_str()));
    if (!InBounds(date, l.du, l.au)) continue;
    const std::string nom = name.substr(0, name.size() - 4);
    char text[400];
    if (l.parNom)
      snprintf(text, sizeof text, "%s - %s/%s/%s", nom.c_str(), jour.c_str(), mois.c_str(), annee.c_str());
    else
      snprintf(text, sizeof text, " %s/%s/%s - %s", annee.c_str(), mois.c_str(), jour.c_str(), nom.c_str());
    // The filter is applied here to the whole item text, so it can match the date as well, whereas
    // in the scan folder it looks at the name alone.
    if (!l.filtre.empty() && Upper(text).find(l.filtre) == std::string::npos) continue;
    l.Add(text, folder + name);
  } while (find.Next(&fd));
  if (GetLastError() != ERROR_NO_MORE_FILES)
    fprintf(stderr, "FindNextFile died for some reason; path = \"%s\"\n", folder.c_str());
}

}  // namespace

// Builds and creates the patient's folder: with the parent "D:\app\" and patient 12 it is
// "D:\app\fscan\12\". The closing "\" lets callers append a file name directly. path needs
// MAX_PATH characters and is left empty for patient 0 or without a parent folder.
int BuildScanFolder(int32_t patient, char *path)
{
  if (path) path[0] = 0;
  if (patient == 0 || !path) return 0;
  const std::string parent = DataParent();
  if (parent.empty()) return 0;
  snprintf(path, MAX_PATH, "%sfscan\\%ld\\", parent.c_str(), (long)patient);
  return CreateFolderTree(path);
}

int InitScanFolder(int32_t patient)
{
  FicheDocumentsState *st = GetFicheDocumentsState();
  const int ok = BuildScanFolder(patient, st->dossierScan);
  // Called straight after the failure, since the box reads the system's last error. Without a
  // patient nothing is shown.
  if (!ok && patient > 0) ShowLastError("CreateDirectory");
  return ok;
}

// Builds the path without creating the folder; ListQmFolder takes a missing one as empty.
void BuildQmScanFolder(int32_t patient, char *path)
{
  if (!path) return;
  path[0] = 0;
  const std::string parent = DataParent();
  if (!parent.empty()) snprintf(path, MAX_PATH, "%sfscan\\QM\\%ld\\", parent.c_str(), (long)patient);
}

// ScanItemName relies on the exact widths used here. With the year first and zero-padded fields,
// the date form sorts as text in the order of the dates.
std::string ScanItemText(const ScanSheet &s, int parNom)
{
  char text[400];
  if (parNom)
    snprintf(text, sizeof text, "%s - %02d/%02d/%04d", s.nom.c_str(), s.jour, s.mois, s.annee);
  else
    snprintf(text, sizeof text, " %04d/%02d/%02d - %s", s.annee, s.mois, s.jour, s.nom.c_str());
  return text;
}

std::string ScanItemName(const char *text, int parNom)
{
  std::string t = text ? text : "";
  // Removes the 13 characters of " - 15/03/2024" from the end: "Radio - 15/03/2024" gives "Radio".
  // The other form has 14 in front, " 2024/03/15 - ". parNom must be the value the text was made
  // with.
  if (parNom) return t.size() > 13 ? t.substr(0, t.size() - 13) : "";
  return t.size() > 14 ? t.substr(14) : "";
}

// The scan folder comes first, then the second tree; sheets with the same name in both are both
// kept. A null filter counts as none, and a folder given as null or empty is skipped.
int ListScanSheets(const char *dossierScan, const char *dossierQm, int32_t du, int32_t au, const char *filtre,
                   int parNom, std::vector<std::string> *texts, std::vector<std::string> *paths)
{
  texts->clear();
  paths->clear();
  Listing l = {du, au, filtre ? filtre : "", parNom, texts, paths};
  if (dossierScan && dossierScan[0]) ListScanFolder(dossierScan, l);
  if (dossierQm && dossierQm[0]) ListQmFolder(dossierQm, "", l);
  return (int)texts->size();
}

// Has to run before CB_RESETCONTENT, which drops the items without freeing the strings they point
// to. The pointer is set to 0 after the free, so a second call does no harm.
void FreeScanItems(HWND combo)
{
  const int n = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; i++) {
    char *p = (char *)SendMessageA(combo, CB_GETITEMDATA, i, 0);
    if (p && p != (char *)CB_ERR) {
      free(p);
      SendMessageA(combo, CB_SETITEMDATA, i, 0);
    }
  }
}

int FillScanSheetList(HWND combo)
{
  if (!combo) return 0;
  HWND page = GetParent(combo);
  const int parNom = IsDlgButtonChecked(page, IDC_SUB_FORMAT_NOM) == BST_CHECKED;
  const int32_t du = GetDlgItemDate(page, IDC_SUB_DU), au = GetDlgItemDate(page, IDC_SUB_AU);
  char filtre[128] = "";
  GetDlgItemTextA(page, IDC_SUB_FILTRE, filtre, sizeof filtre);
  // The filter is put in upper case here because the listing functions compare it with upper-cased
  // text.
  CharUpperA(filtre);
  FreeScanItems(combo);
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  char qm[MAX_PATH];
  BuildQmScanFolder(NumPatientCourant(), qm);
  std::vector<std::string> texts, paths;
  const int n = ListScanSheets(GetFicheDocumentsState()->dossierScan, qm, du, au, filtre, parNom, &texts, &paths);
  for (int i = 0; i < n; i++) {
    const LRESULT at = SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)texts[i].c_str());
    // The item gets its own copy of the path, as the vectors end with this function; FreeScanItems
    // frees it. The index comes from CB_ADDSTRING, so a list that sorts its items still gets the
    // right path on each one.
    if (at >= 0) SendMessageA(combo, CB_SETITEMDATA, at, (LPARAM)_strdup(paths[i].c_str()));
  }
  const int count = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  // Selects the last item; an empty list gives -1, which clears the selection.
  SendMessageA(combo, CB_SETCURSEL, count - 1, 0);
  return count;
}

std::string SelectedScanPath(HWND combo)
{
  const LRESULT sel = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (sel < 0) return "";
  const char *p = (const char *)SendMessageA(combo, CB_GETITEMDATA, sel, 0);
  return p && p != (const char *)CB_ERR ? p : "";
}

int GetSelectedScanName(HWND page, HWND combo, char *name)
{
  if (name) name[0] = 0;
  const LRESULT sel = SendMessageA(combo, CB_GETCURSEL, 0, 0);
  if (sel < 0 || !name) return 0;
  char text[400] = "";
  // CB_GETLBTEXT copies without knowing the size of the buffer, so the length is checked first.
  if (SendMessageA(combo, CB_GETLBTEXTLEN, sel, 0) >= (LRESULT)sizeof text) return 0;
  SendMessageA(combo, CB_GETLBTEXT, sel, (LPARAM)text);
  const int parNom = IsDlgButtonChecked(page, IDC_SUB_FORMAT_NOM) == BST_CHECKED;
  lstrcpynA(name, ScanItemName(text, parNom).c_str(), 256);
  return 1;
}

HGLOBAL LoadSelectedScan(HWND page, HWND combo)
{
  // The former name goes first, so that a load that stops early does not leave the name of another
  // sheet on the page.
  HGLOBAL old = (HGLOBAL)RemovePropA(page, MAKEINTATOM(2));
  if (old) GlobalFree(old);
  char name[256];
  if (!GetSelectedScanName(page, combo, name)) return NULL;
  const std::string path = SelectedScanPath(combo);
  if (path.empty() || !Vizova_FileExists(path.c_str())) return NULL;
  HGLOBAL image = Qxtiff_ReadImage(path.c_str());
  HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, 256);
  if (block) {
    if (char *p = (char *)GlobalLock(block)) {
      lstrcpynA(p, name, 256);
      GlobalUnlock(block);
    }
    // The name is kept even when the image could not be read. The image returned belongs to the
    // caller, and NULL means nothing to show.
    SetPropA(page, MAKEINTATOM(2), block);
  }
  if (!image) LOG(WARNING) << "LoadSelectedScan : " << path << " could not be read";
  return image;
}

void ShowLastError(const char *text)
{
  // Read before any other call, which could overwrite it.
  const DWORD code = GetLastError();
  char system[512] = "";
  // IGNORE_INSERTS leaves marks such as %1 in the system text as they are, since no arguments are
  // passed for them.
  FormatMessageA(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, NULL, code, 0, system, sizeof system,
                 NULL);
  char format[128] = "", title[64] = "";
  LoadResString(IDS_ERREUR_SYSTEME, format, sizeof format);
  LoadResString(IDS_ERREUR_SYSTEME_TITRE, title, sizeof title);
  char message[800];
  snprintf(message, sizeof message, format, text ? text : "", (int)code, system);
  LOG(WARNING) << "ShowLastError : " << message;
  QxMsg_Box(NULL, message, title, MB_OK | MB_ICONSTOP, 0);
}

// Returns a new image that the caller must free, or NULL when the source is not a complete 1-bit
// DIB or the link offers no createGray8. The source is only read and stays with its owner.
HGLOBAL Dib1To8Bits(HGLOBAL image)
{
  const FicheImagingLink *link = GetFicheImagingLink();
  if (!image || !link || !link->createGray8) return NULL;
  const BITMAPINFOHEADER *h = (const BITMAPINFOHEADER *)GlobalLock(image);
  if (!h) return NULL;
  if (h->biBitCount != 1 || h->biSize < sizeof *h || GlobalSize(image) < h->biSize + 8) {
    GlobalUnlock(image);
    return NULL;
  }
  const int width = h->biWidth, height = h->biHeight < 0 ? -h->biHeight : h->biHeight;
  const uint8_t *pal = (const uint8_t *)h + h->biSize;
  uint32_t table[256] = {};
  // The two source colours go to entries 0 and 255, the only values written to the pixels below,
  // so a sheet keeps its colours whichever bit stands for black.
  memcpy(&table[0], pal, 4);
  memcpy(&table[255], pal + 4, 4);
  // DIB rows are padded to 4 bytes: 1700 pixels of 1 bit take 54 groups of 32, that is 216 bytes.
  const size_t stride = (((size_t)width + 31) / 32) * 4;
  const uint8_t *src = pal + 8;
  // The rows are counted against the block size before the copy, so a truncated image is refused
  // instead of being read past its end.
  if (GlobalSize(image) < h->biSize + 8 + stride * (size_t)height) {
    GlobalUnlock(image);
    return NULL;
  }
  HGLOBAL out = link->createGray8(width, height, table);
  if (out) {
    BITMAPINFOHEADER *o = (BITMAPINFOHEADER *)GlobalLock(out);
    const size_t colours = o->biClrUsed ? o->biClrUsed : 256;
    uint8_t *dst = (uint8_t *)o + o->biSize + 4 * colours;
    const size_t outStride = ((size_t)width + 3) & ~(size_t)3;
    // A negative height means that the top row comes first. When the two images differ in this,
    // the rows are written in reverse: with a height of 100, source row 0 goes to row 99.
    const int sameOrder = (h->biHeight < 0) == (o->biHeight < 0);
    for (int y = 0; y < height; y++) {
      const uint8_t *s = src + (size_t)y * stride;
      uint8_t *d = dst + (size_t)(sameOrder ? y : height - 1 - y) * outStride;
      // The leftmost pixel is the highest bit of its byte: pixel 10 is in byte 1, shifted right by
      // 5.
      for (int x = 0; x < width; x++) d[x] = (s[x / 8] >> (7 - x % 8)) & 1 ? 255 : 0;
    }
    GlobalUnlock(out);
  }
  GlobalUnlock(image);
  return out;
}

int ExploreFolder(const char *folder)
{
  if (!folder || !folder[0]) return 0;
  // ShellExecute reports success by a value above 32; lower ones are error codes.
  return (INT_PTR)ShellExecuteA(NULL, "explore", folder, NULL, NULL, SW_SHOWNORMAL) > 32;
}

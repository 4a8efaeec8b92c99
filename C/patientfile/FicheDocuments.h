/* The patient's files on the documents page of the form: the scanned
 * sheets (sub-page 8205), the imported documents (8206) and the images page
 * (8207), the dated notes their imports leave in the care history, and what
 * they hand to outside components (PDF printer, mail, signing tablet,
 * TWAIN). The sub-pages' dialog procedures are declared in FichePages.h.
 *
 * The imaging module, the .NET client and the care history are reached only
 * through the links of FicheDocumentsLink.h. */
#ifndef PATIENTFILE_FICHEDOCUMENTS_H
#define PATIENTFILE_FICHEDOCUMENTS_H

#include <windows.h>
#include <stdint.h>

#include <string>
#include <vector>

/* ---- The pages' shared state (FicheDocumentsState.cpp) ---- */
struct FicheDocumentsState {
  char dossierScan[MAX_PATH];       /* the current patient's scan folder, ending with "\" */
  char dossierDocuments[MAX_PATH];  /* the current patient's document folder, ending with "\" */
  char cheminDocument[266];         /* the selected document's path (GetSelectedDocumentPath) */
  int scanCachee;                   /* the scanned-sheets page was hidden */
  int documentsCachee;              /* the imported-documents page was hidden */
  int imagesCachee;                 /* the images page was hidden */
};
FicheDocumentsState *GetFicheDocumentsState(void);
void ResetFicheDocumentsState(void);
/* The pages' popup menus (document, recipient, image menus): shown at `at`
 * (screen) for `owner`, the command chosen answered (0 dismissed). A test
 * gives its own chooser, which reads the menu and answers a command (null:
 * the real menu again). */
typedef int (*DocumentsMenuFn)(HMENU menu, HWND owner, POINT at);
/* WM_SHOWWINDOW of a sub-page: hiding sets *cachee; showing it after a hide
 * clears it and posts command 4. */
void SubPageShown(HWND page, WPARAM shown, int *cachee);
/* The date fields 142 and 143 (focus lost), the text filter 144 (changed)
 * and box 145 of a sub-page: a field uncheck 145 and refresh; 145 checked
 * empties the fields and refreshes (posts command 4 with `post`), unchecked
 * focuses 142. 1 when `id` was one of them. */
int SubPageFilterCommand(HWND page, int id, int code, void (*refresh)(HWND page), int post);
/* The mail menu's first items: "Envoyer par mail" (100), the patient's
 * address (200) when it has one, its correspondents (201-204); *recipients
 * says whether any of the last two was added. */
HMENU NewMailMenu(int *recipients);
int TrackDocumentsMenu(HMENU menu, HWND owner, POINT at);
void SetDocumentsMenuForTest(DocumentsMenuFn fn);

/* ---- Scanned sheets (FicheScans.cpp, FicheScanNom.cpp) ---- */
/* The parent of the data folder + "fscan\<patient>\" into path (MAX_PATH),
 * every missing folder created; nonzero when it exists after the call, 0 at
 * once for patient 0. */
int BuildScanFolder(int32_t patient, char *path);
/* The current scan folder into the shared path; a folder that cannot be
 * made for a positive patient shows the system error. */
int InitScanFolder(int32_t patient);
/* The parent of the data folder + "fscan\QM\<patient>\" into path (MAX_PATH). */
void BuildQmScanFolder(int32_t patient, char *path);
/* One sheet of the list: its name, its date, and the file it stands for. */
struct ScanSheet {
  std::string nom;
  int jour, mois, annee;
  std::string chemin;
};
/* The item text of a sheet: "%s - %02d/%02d/%04d" with `parNom`, else
 * " %04d/%02d/%02d - %s". */
std::string ScanItemText(const ScanSheet &sheet, int parNom);
/* The name of an item's text (its date part cut) into out. */
std::string ScanItemName(const char *text, int parNom);
/* Fills the combo with the current patient's sheets by the page's filters
 * (format 141, dates 142/143, text 144) and selects its last item; the
 * count. Each item's data is its own file path (a copy the combo owns
 * until FreeScanItems). */
int FillScanSheetList(HWND combo);
/* The sheets of the scan folder and of the second tree that pass the filters
 * (dates 0: no bound, filter in upper case, "" none), in listing order. */
int ListScanSheets(const char *dossierScan, const char *dossierQm, int32_t du, int32_t au, const char *filtre,
                   int parNom, std::vector<std::string> *texts, std::vector<std::string> *paths);
void FreeScanItems(HWND combo);
/* The file path of the selected item ("" when none). */
std::string SelectedScanPath(HWND combo);
/* The image of the selected sheet (QXTIFF32 201), null when none; its name
 * becomes property 2 of the page (a 256-byte movable block). */
HGLOBAL LoadSelectedScan(HWND page, HWND combo);
/* The selected item's name into name (256); 1 when an item is selected. */
int GetSelectedScanName(HWND page, HWND combo, char *name);
/* Asks the new sheet's name (dialog 315), writes `image` to the scan folder
 * and notes it; nonzero when written. *nom (256, may be null) receives the
 * name taken. */
int SaveScannedSheet(HWND page, HWND combo, HGLOBAL image, char *nom);
INT_PTR CALLBACK ScanName_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);
/* What the name dialog does with a name typed (OK): 0 accepted, else the
 * refusal (below). Pure, for the tests: `existe` tells whether the name's
 * sheet file exists. */
enum { SCAN_NOM_ACCEPTE = 0, SCAN_NOM_VIDE, SCAN_NOM_INTERDIT, SCAN_NOM_PRIS };
int CheckScanName(const char *nom, int existe);
/* The first "TMP%d" (1, 2, ...) without a sheet file in `dossier`. */
std::string FreeTmpScanName(const char *dossier);
/* Asks, then deletes the sheet file `chemin`; 1 when confirmed and deleted. */
int ConfirmDeleteScan(HWND page, const char *nom, const char *chemin);
/* "%s failed with error %d: %s" for the last system error, stop icon. */
void ShowLastError(const char *text);
/* A new 8-bit image of a 1-bit image (entry 0 its first colour, 255 its
 * second, each bit 0 or 255); null for any other depth. */
HGLOBAL Dib1To8Bits(HGLOBAL image);
/* Opens `folder` in the shell's explorer view. */
int ExploreFolder(const char *folder);

/* ---- The sheet viewer (FicheScanViewer.cpp) ---- */
/* RegisterViewScanClass is declared in FichePages.h. */
LRESULT CALLBACK ViewScan_WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
/* The scroll ranges of an image in a client area: without image (width 0)
 * both 0 and positions 0; normal mode the overflow both ways, the
 * remembered horizontal position given back; fit mode the horizontal range
 * 0 and the vertical one the scaled height's overflow, the current
 * positions remembered. Both ranges 0 put both positions at 0; the vertical
 * position becomes the remembered one. */
struct ScanScroll {
  int rangeH, rangeV, posH, posV;   /* ranges and positions */
  int memoH, memoV;                 /* the remembered positions */
};
void ScanScrollRanges(int imageW, int imageH, int clientW, int clientH, int fit, ScanScroll *s);
void SetScanScrollRanges(HWND viewer);
/* The viewer's image (it owns it; the previous one freed; null clears). */
void SetViewScanImage(HWND viewer, HGLOBAL image);
HGLOBAL GetViewScanImage(HWND viewer);
void ResetViewScanPositions(HWND viewer);

/* ---- Imported documents (FicheDocumentsListe.cpp, FicheDocumentsImport.cpp) ---- */
/* The kind filters of a file name: with no box checked every file but one
 * beginning with "~$"; else a file of a checked kind. */
int DocumentPasseFiltres(const char *nom, int pdf, int word, int autres);
/* The item text of a document ("%s - %02d/%02d/%04d" with `parNom`, else
 * " %04d/%02d/%02d - %s"), and the name of an item's text. */
std::string DocumentItemText(const char *nom, const SYSTEMTIME &date, int parNom);
std::string DocumentItemName(const char *text, int parNom);
/* Fills the document list from the shared document folder; the count. */
int FillDocumentList(HWND list);
/* The same on any folder with the page's filters given (tests and the page):
 * du/au PackedDate, 0 no bound; filtre upper case. */
int FillDocumentListFrom(HWND list, const char *dossier, int32_t du, int32_t au, const char *filtre, int parNom,
                         int pdf, int word, int autres);
const char *GetSelectedDocumentPath(HWND page, HWND list);
/* The open-file dialog of an import; path (MAX_PATH) empty when cancelled. */
void AskImportDocument(HWND owner, char *path);
/* Copies `source` into the document folder under its name, or the first
 * free "%s_%d%s" (1 to 999), never over a file; copies its times and notes
 * it. 1 when copied; 0 after telling the user (no note then). *copie (may be
 * null, MAX_PATH) receives the target's path. */
int ImportDocumentFile(HWND owner, const char *source, char *copie);
/* The target name of an import of `nom` into `dossier`: the name itself
 * when free, else "%s_%d%s" for the first free n up to 999; "" when all are
 * taken. */
std::string ImportTargetName(const char *dossier, const char *nom);
int CopyFileTimes(const char *source, const char *target);
int ConfirmDeleteDocument(HWND owner, const char *path);
/* 1 when the file's first 16-bit word is 0xBE31 or 0xBE32. */
int IsWriteDocument(const char *path);
void OpenLetter(const char *path);
/* Command 1 of the page on `path`: a Write document to the letters module,
 * any other through the shell (executable types refused). */
void OpenDocument(HWND page, const char *path);
/* 1 when the file's type is a program the shell would run. */
int IsProgramFile(const char *path);
/* The shell's open of a file with `verb` (null: the default verb, never
 * elevated); its answer, above 32 when opened. Test seam: the shell's open
 * and the start of a command line (1 started); null gives back the
 * system's. */
INT_PTR DocumentShellOpen(const char *verb, const char *file, const char *folder, int show);
typedef INT_PTR (*DocumentShellOpenFn)(const char *verb, const char *file, const char *folder, int show);
typedef int (*DocumentStartFn)(const char *line);
void SetDocumentShellForTest(DocumentShellOpenFn open, DocumentStartFn start);

/* ---- The document menu and the lists' procedures (FicheDocumentsPage.cpp) ---- */
/* The menu's commands for `path`: 1, 130, 102 always; 199 for a ".doc" or
 * ".docx" (any case) with the word-processor link (`wordLink`) or for a
 * Write document (`write`); 300 for a ".pdf". Into ids; the count. */
int DocumentMenuCommands(const char *path, int wordLink, int write, int *ids);
int DocumentContextMenu(HWND page, POINT screen);
LRESULT CALLBACK DocumentList_WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);

/* ---- The images page (FicheImages.cpp) ---- */
LRESULT CALLBACK RadioList_WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
LRESULT CALLBACK ImageList_WndProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp);
HMENU BuildImageSendMenu(HWND page);
int OpenImageWithApplication(HWND page, const char *application);
/* The image files of the selected items of list 117, then 1050, that
 * exist, with their item data. */
int SelectedImageFiles(HWND page, std::string *paths, LPARAM *items, int max);

/* ---- Notes of the care history (FicheNotes.cpp) ---- */
/* A dated note of the current patient: label (string id), then text between
 * the two tags. 1 when written. */
int WriteFicheNote(HWND window, UINT labelId, const char *opening, const char *text, const char *closing);

/* ---- PDF, mail, signing, TWAIN (FicheEnvois.cpp, FicheTwain.cpp) ---- */
int ConfigurePdfPrinter(const char *document, const char *previousDefault);
/* The PDF output file of a document: its extension replaced by ".pdf". */
std::string PdfOutputFile(const char *document);
int ConvertToPdf(HWND page, const char *document);
int ChooseMailRecipient(HWND owner, POINT screen, char *recipient, int ask);
int MailFile(HWND owner, const char *path, POINT screen);
int SendSelectedImages(HWND page, const char *recipient);
int SignOnTablet(HWND page, const char *pdf);
int TwainSelectSource(HWND owner, const char *caption);
HGLOBAL TwainAcquire(HWND owner, const char *caption);

#endif

/* VIZOVA32: the maker's configuration library (stand-in): folders, current
 * practice, patient and user, the installation's settings block and practice
 * blocks, module presence, file-exists tests, the window mover and the links
 * to the word processor and the mail service.
 * Each function names the ordinal the program knows it by.
 *
 * Installation state, looked up once (Vizova_Reset forgets it):
 *   - the data folder: the test or installer seam (Vizova_SetDataDir), else
 *     value "DataDir" of HKLM "SOFTWARE\Talvo\Talvo", else "DataDir" of the
 *     library's settings file, else "<machine folder>Data\", created when
 *     missing. A data folder that exists but holds no data file at all
 *     receives a fresh practice file (one practice, no password), so that a
 *     new installation starts; an existing practice file is never touched,
 *     and a folder holding data files ("*.DAT") without a practice file gets
 *     none (its practice file is missing, not new).
 *   - the machine folder: "<common application data>\Talvo Software\TalvoV3\",
 *     which holds the settings file "Vizova.ini" (section [Installation]:
 *     DataDir, ProgramDir, XRayDir, ImageDir, DocumentDir, PdfDir, UpdateDir,
 *     InstallationKey, LettersMode, EchoDir) and the workstation's profile.
 *   - the practice file: "CONST_W.DAT" of the data folder (or the path handed
 *     by ordinal 75), read directly, whole 512-byte records, the file closed
 *     after each access. Its header (record 0) is the settings block of
 *     ordinal 12; its practice records 1..9 start the practice blocks.
 *   - the practice block of practice n (2563 bytes): the practitioner data
 *     the library keeps whole in "PRATICW.DAT" of the data folder (record
 *     n - 1 of 2563 bytes; zero when never written). It holds no copy of
 *     the practice record: the practice's own fields are read from CONST_W.DAT.
 * Every folder answered ends with "\". A practice outside 1..number of
 * practices is refused (null or 0). */
#ifndef MAKER_VIZOVA32_H
#define MAKER_VIZOVA32_H

#include <windows.h>
#include <stdint.h>

enum {
  VIZOVA_SETTINGS_SIZE = 512,        /* settings block: the practice file's header record */
  VIZOVA_PRACTICE_RECORD_SIZE = 512, /* one record of the practice file */
  VIZOVA_PRACTICE_BLOCK_SIZE = 2563, /* practice block of ordinals 11 and 40 */
  VIZOVA_MAX_PRACTICES = 9,
  /* The amount added to every byte of the practice file's scrambled fields
   * (practice names, passwords, practitioner codes); reading subtracts it.
   * The program's practice-file code uses this same value. */
  VIZOVA_PRACTICE_FILE_SHIFT = 5,
  /* In the settings block: the installation's account code with the online
   * services ("QXF-" and up to 12 characters, blank-filled) and its mark,
   * 'O' when the installation has such an account. */
  VIZOVA_SETTINGS_CUSTOMER_CODE = 336,
  VIZOVA_SETTINGS_CUSTOMER_CODE_SIZE = 16,
  VIZOVA_SETTINGS_ACCOUNT_MARK = 352
};

/* Profile files of the installation (read by the utility library's profile
 * functions): the program profile, one per practice 1..9 and one for all
 * practices (all in the data folder, shared by its workstations), and the
 * workstation's own (machine folder). The program-profile calls name the
 * program profile by selector 2; the per-practice calls take the practice
 * number, 99 meaning all practices. */
enum {
  VIZOVA_PROFILE_PRINT = 1,          /* the workstation's print settings (IMPRESSION.INI) */
  VIZOVA_PROFILE_PROGRAM = 2,
  VIZOVA_PROFILE_ALL_PRACTICES = 99,
  VIZOVA_PROFILE_WORKSTATION = 100
};

/* ---- Installation and folders (VizovaFolders.cpp) ---- */

/* ordinal 13: the data folder, ending with "\"; null when there is none. */
const char *Vizova_DataDir(void);

/* The marker file of a data folder whose patient writes run in
 * transactions (its content is never read). A new data folder that the
 * library gives its practice file gets the marker too. */
#define VIZOVA_TRANSACTION_MARKER "Transaction.$$$"
/* Creates the marker in `dir` (ending with "\") when it is missing: 1 when
 * it is there afterwards. */
int Vizova_CreateTransactionMarker(const char *dir);

/* Test and installer seam: sets the data folder (a trailing "\" is added).
 * Forgets what was read from the previous folder. Null or "" means none. */
void Vizova_SetDataDir(const char *dir);

/* ordinal 14: the program folder (the running program's own unless the
 * settings file names one). */
const char *Vizova_ProgramDir(void);

/* ordinal 93: the root of the X-ray images; ordinal 94: the root of the
 * colour images (both the data folder unless the settings file names one). */
const char *Vizova_XRayRoot(void);
const char *Vizova_ImageRoot(void);

/* ordinal 118: with a patient number, the patient's document folder
 * ("<documents>\<number>\"); with null, the output folder of the PDF printer.
 * The folder is created when missing. Null without a data folder. */
const char *Vizova_DocumentFolder(const int32_t *patient);

/* ordinal 1: the update folder handed to the update check (never null once
 * the program folder is known). */
const char *Vizova_UpdateText(void);

/* ordinal 91: version text of the maker's libraries, "major.minor.build". */
const char *Vizova_LibraryVersion(void);
/* Test seam: the version text answered from now on (null: the library's own). */
void Vizova_SetLibraryVersionForTest(const char *version);

/* ordinal 92: the installation key the update check needs; never null. */
const char *Vizova_InstallationKey(void);
/* The installation's name as the print-outs head their pages (settings
 * file "InstallationName", at most 31 characters) into out (32 bytes).
 * Answers its length. */
int Vizova_InstallationName(char *out);

/* The profile file of a selector of the utility library's program-profile
 * calls into path (size bytes): VIZOVA_PROFILE_PROGRAM the program profile,
 * VIZOVA_PROFILE_WORKSTATION the workstation's, VIZOVA_PROFILE_PRINT the
 * workstation's print settings, 3..9 or VIZOVA_PROFILE_ALL_PRACTICES a
 * practice's (1 and 2 are the print settings and the program's there; the
 * per-practice calls reach practices 1 and 2).
 * Answers 1, 0 for an unknown selector or when its folder is unknown. */
int Vizova_ProfileFile(int selector, char *path, int size);

/* The profile file of practice 1..9, or of all practices (99), for the
 * per-practice calls. Answers 1, 0 for another number or without a data folder. */
int Vizova_PracticeProfileFile(int practice, char *path, int size);

/* Where the installation is looked up. Null members mean: no registry,
 * the default machine folder. */
struct VizovaSources {
  const char *registryKey;   /* under HKLM; the installer's is "SOFTWARE\Talvo\Talvo" */
  const char *machineFolder; /* settings file, workstation profile, default data folder */
};

/* Forgets the whole state of the library (folders, practice file, current
 * practice and patient, parameters) and takes its installation from
 * `sources` from now on; null means the real installation. */
void Vizova_Reset(const VizovaSources *sources);

/* ---- Practice file, settings and practice blocks (VizovaPractices.cpp) ---- */

/* ordinal 75: the library takes its practice file from `path` from now on
 * (the settings block is read again from it). Answers 1 when the file exists. */
int Vizova_UsePracticeFile(const char *path);

/* ordinal 27: the number of practices: the header's count, 1 when it lies
 * outside 1..9, 0 when there is no practice file. */
int16_t Vizova_PracticeCount(void);

/* ordinal 12: the 512-byte settings block (the practice file's header),
 * read once and then changed in place by the program; never null (zeros
 * without a practice file). */
uint8_t *Vizova_SettingsBlock(void);

/* ordinal 8: writes the settings block back as the practice file's header.
 * Answers 1, 0 when the practice file is missing or cannot be written. */
int Vizova_SaveSettings(HWND owner);

/* ordinal 11: the library's copy of the practice block of `practice`, read
 * again at each call; null for a practice that is refused. */
uint8_t *Vizova_PracticeBlock(int practice);

/* ordinal 40: copies the practice block into `block` (2563 bytes). Answers 1;
 * 0 with the buffer cleared for a practice that is refused. */
int Vizova_CopyPracticeBlock(int practice, void *block);

/* Writes `block` (2563 bytes, whole) for `practice`. Answers 1, 0 when
 * refused or on a write failure. */
int Vizova_WritePracticeData(int practice, const void *block);

/* ordinal 18: the practice's name (decoded, trailing blanks removed); null
 * for a practice that is refused. Valid until the next call for that practice. */
const char *Vizova_PracticeName(int practice);

/* ---- Session: current practice and patient (VizovaSession.cpp) ---- */

/* ordinal 5: the library is told the main window, the program's version and
 * whether the managed-service manager answered. Nonzero to go on (0 when no
 * data folder is known). */
int Vizova_InitMainWindow(HWND mainWindow, int reserved, const char *programVersion, int managed);

/* ordinal 28: the current practice, 0 when none. It starts as the program
 * profile's "CABINET"/"CABINET", else the first character of the environment
 * variable "CABINET" when it is 1-9, else 1; above the number of practices 1;
 * 0 without a practice file. */
int16_t Vizova_CurrentPractice(void);
/* ordinal 28 with a record: the current practice's record for the billing
 * checks (`size` bytes, 985 for the act lists: zero-filled, the practice
 * number in its first two bytes), then the practice number as above. The
 * four flags ask for the parts of the record; the stand-in has one form. */
int16_t Vizova_CurrentPracticeRecord(void *record, int size, int a, int b, int c, int d);

/* ordinal 29: switches to `practice`; nonzero when accepted (1..number of practices). */
int Vizova_SwitchPractice(HWND owner, int practice);

/* The user signed on at this workstation (the system's login name; "" when
 * it cannot be read). */
const char *Vizova_CurrentUser(void);

/* ordinal 25: the current patient number as text ("0" when none). */
const char *Vizova_CurrentPatientText(void);

/* ordinal 26: the current patient (0 = none). With a window, its caption is
 * set through the program's caption formatter when one is registered.
 * Answers 1, 0 for a negative number. */
int Vizova_SetCurrentPatient(HWND window, int32_t patient);

/* The program's caption for a window showing `patient` (0 = none): writes at
 * most `size` bytes into `caption` and answers 1, or 0 to leave it alone. */
typedef int (*VizovaCaptionFormatter)(int32_t patient, char *caption, int size);
void Vizova_SetCaptionFormatter(VizovaCaptionFormatter formatter);

/* ordinal 31: whether the program may close now (nothing of the library
 * holds it: 1). */
int Vizova_MayClose(void);

/* ordinal 106: the reference date (PackedDate) another module left, 0 when
 * none; ordinal 107: sets it (0 clears). */
int32_t Vizova_ReferenceDate(void);
void Vizova_SetReferenceDate(int32_t date);

/* ---- Files, modules and windows (VizovaSystem.cpp) ---- */

/* ordinal 88: nonzero when `path` names an existing file (not a folder). */
int Vizova_FileExists(const char *path);

/* ordinal 111: nonzero when the module file (a bare file name such as
 * "qxstok32.dll") is installed in the program folder. */
int Vizova_ModuleInstalled(const char *moduleFile);

/* ordinal 90: moves and sizes a window (screen coordinates), keeping it on
 * the work area of the nearest monitor: mode 0 moves it back whole, keeping
 * its size; mode 1 also shrinks it to fit. `flags` are added to the
 * SetWindowPos flags. A child window is placed in its parent's coordinates.
 * Answers 1, 0 for a bad window or size. */
int Vizova_MoveWindow(HWND window, int left, int top, int width, int height, UINT flags, int mode);

/* ordinal 52: the Windows version as major x 100 + minor. */
int Vizova_WindowsVersion(void);

/* ---- Word processor and mail (VizovaLinks.cpp) ----
 * Neither the word-processor link nor a mail service is part of this
 * installation: the queries answer "absent" and the senders send nothing. */

/* ordinal 46: the clipboard format in which other programs hand a patient identity. */
UINT Vizova_ClipboardFormat(void);

/* ordinal 50: the 5-character link value into buf; 0 (buf "") without the link. */
int Vizova_WordLinkValue(char *buf, int size);
/* ordinal 51: the command line of the letters editor into buf; 0 (buf "") without one. */
int Vizova_WordLinkCommand(char *buf, int size);
/* ordinal 54: sets parameter `number` to `text` for the link. Answers 1. */
int Vizova_SetParameter(int number, const char *text);
/* The value of a parameter ("" when never set). */
const char *Vizova_Parameter(int number);
/* ordinal 56: prepares the link for a new document. */
void Vizova_PrepareDocument(void);
/* ordinal 57: the link's window (class "TALVO_WORDLIASON"), null when it does not run. */
HWND Vizova_WordLinkWindow(HWND mainWindow);
/* ordinal 58: the letters mode: above 0 the word processor, 0 the letters
 * module, -1 none (settings file "LettersMode", 0 by default). */
int Vizova_LettersMode(int reserved);
/* ordinal 60: nonzero when the word-processor link ("TalWord.dll") is installed. */
int Vizova_WordLinkInstalled(void);
/* ordinal 65: the registered major version of "Word.Application" into buf
 * (size bytes, e.g. "16"). Answers 1, 0 (buf "") when none is registered. */
int Vizova_WordVersion(char *buf, int size);
/* ordinal 116: the folder of the external viewer program: `folder` (size
 * bytes) comes in with the usual place and is replaced by the settings
 * file's "EchoDir" when given. Answers 1 when that folder exists. */
int Vizova_ExternalViewerFolder(char *folder, int size);

/* ordinal 117: nonzero when a mail service is available (never here, unless
 * a test makes it so). */
int Vizova_MailAvailable(void);
/* ordinal 108: writes a mail; the maker's answer is 0 once it is written.
 * The stand-in answers 1: without a mail service nothing is sent, and the
 * test service below only records the mail. */
int Vizova_SendMail(HWND owner, int mode, const char *recipient, const char *text,
                    const char *reserved, const char *attachment, const char *attachmentCopy, int flags);
/* Tests: the answer of ordinal 108 from now on (-1: the stand-in's own). */
void Vizova_SetSendMailAnswerForTest(int answer);
/* ordinal 119: sends a list of files by mail; 0 without a mail service. */
int Vizova_SendFilesByMail(HWND owner, const char *files, const char *recipient, const char *text, int flags);
/* ordinal 122: prepares the text of a mail about `path` into `out` (its
 * first 512 bytes). Answers 0 with an empty text without a mail service. */
int Vizova_PrepareMailText(const char *path, char *out);
/* Test seam: a mail service available (1) or not (0, the default); while
 * available, 108 and 119 record what they were given and answer 1, and 122
 * prepares "Message : <path>". */
void Vizova_SetMailAvailableForTest(int available);
struct VizovaMail {
  int ordinal;                 /* 108 or 119 */
  HWND owner;
  int mode;                    /* 108: its mode; 119: its flags */
  char recipient[256], text[512], files[1024];   /* 108: the attachment */
  int flags;
};
int Vizova_SentMails(const VizovaMail **out);   /* the count */
void Vizova_ClearSentMails(void);

/* ordinal 95: the root of the archived X-rays; ordinal 96: the root of the
 * archived colour images. Settings "XRayArchiveDir" and "ImageArchiveDir",
 * else "<data folder>ARCHIVE\"; ending with "\"; null without a data folder.
 * Each answer stays valid until the thread's next call of the same ordinal. */
const char *Vizova_XRayArchiveRoot(void);
const char *Vizova_ImageArchiveRoot(void);

/* ---- Printing and the practice's identity (VizovaPrinting.cpp) ---- */

/* Whether this workstation may print: the settings file's "Printing" value
 * "0" says no; anything else, or none, yes. */
int Vizova_PrintingPossible(void);

/* Called before every access to the print settings (section "IMPRESSION"
 * of VIZOVA_PROFILE_PRINT): the machine folder that holds them is created
 * when missing. Answers 1, 0 when it cannot be. */
int Vizova_PreparePrintProfile(void);

/* The identity texts of the current practice printed at the head of image
 * pages, from section [Identite] of the practice's profile file
 * (CABINETn.INI): ordinal 24 line 0, 1 or 2 (keys "Ligne0".."Ligne2"),
 * ordinal 23 the address ("Adresse"), ordinal 22 the telephone
 * ("Telephone"). "" when absent or without a current practice; valid until
 * the next call of the same ordinal. */
const char *Vizova_PracticeIdentityLine(int line);
const char *Vizova_PracticeAddress(void);
const char *Vizova_PracticePhone(void);

/* ordinal 124: 1 when practice `practice` is a stomatologist's; the
 * stand-in reads the practice's "Stomato" of section "Cabinet" ("1"), or
 * the test seam (-1: the profile again). */
int Vizova_IsStomatologue(int practice);
void Vizova_SetStomatologuePourTests(int value);

/* ---- X-ray devices (VizovaDevices.cpp) ---- */

/* ordinals 97 (X-ray root), 98 (image root), 99 (X-ray archive root) and 100
 * (image archive root): store the root for the workstation (a trailing "\"
 * added); 1 when written. */
int Vizova_StoreXRayRoot(const char *folder);
int Vizova_StoreImageRoot(const char *folder);
int Vizova_StoreXRayArchiveRoot(const char *folder);
int Vizova_StoreImageArchiveRoot(const char *folder);
/* ordinal 101: the workstation's device settings file (section "[Radios]"),
 * "RADIOS.INI" of the machine folder; the two arguments (1, 1 when loading,
 * 0, 0 when saving) change nothing here. The text stays valid until the
 * thread's next call. */
const char *Vizova_DeviceSettingsFile(int forLoad, int create);

/* The invoice printed through the word-processor link: the patient's
 * invoice of practice `practice` from the document `path`, the link's window
 * told through the main window. Answers 1 when the link printed it, 0 when
 * it failed. The stand-in prints nothing: it keeps the last call
 * (Vizova_DerniereFacture) and answers what the tests set (1 by default). */
int Vizova_ImprimeFactureWord(HWND mainWindow, int practice, int32_t patient, const char *path);
struct VizovaFactureWord {
  int calls, practice;
  int32_t patient;
  char path[260];
};
const VizovaFactureWord *Vizova_DerniereFacture(void);
void Vizova_SetFactureWordPourTests(int answer);   /* also forgets the calls */

#endif

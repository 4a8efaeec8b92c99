/* The print engine of the patient file's text print-outs (the patient file,
 * the exam voucher, the act lists): the default printer, one print job at a
 * time with its cancel window and abort procedure, page ends, and the three
 * font styles the workstation keeps in section "IMPRESSION" of the
 * print-settings profile (dialog 8070). The print-outs draw themselves on
 * the job's device context in device units (MM_TEXT) and call StartPage
 * before each page.
 *
 *   TacheImpression *job = OuvreImpression(dialog);
 *   if (!job) return;                      // the user was told why
 *   StartPage(ImpressionDC());  ...draw...  if (FinPage()) stop;
 *   FermeImpression();                     // EndDoc, or AbortDoc once cancelled */
#ifndef PATIENTFILE_IMPRESSION_H
#define PATIENTFILE_IMPRESSION_H

#include <windows.h>
#include <stddef.h>
#include <stdint.h>

enum { IMPRIMANTE_CHAMP = 256, IMPRIMANTE_TRIPLET = 3 * IMPRIMANTE_CHAMP };

#pragma pack(push, 1)
/* The print job: one movable, zero-filled global block of 898 bytes, locked
 * while the job runs. Its handle fields keep their 4 bytes (the low half of
 * the handle in the 64-bit build); the live handles are held beside it
 * (ImpressionDC, and the owner and cancel window of the job's state). */
struct TacheImpression {
  char device[IMPRIMANTE_CHAMP];    /*   0 */
  char driver[IMPRIMANTE_CHAMP];    /* 256 */
  char port[IMPRIMANTE_CHAMP];      /* 512 */
  uint8_t reserved768[10];
  uint32_t dc;                      /* 778: printer device context */
  uint16_t fenetreOuverte;          /* 782: cleared when the cancel window opens */
  uint16_t annule;                  /* 784: 1 once the user cancelled */
  uint8_t reserved786[80];
  uint32_t proprietaire;            /* 866: owner window, disabled while the job runs */
  uint32_t fenetreAnnulation;       /* 870: the cancel window */
  uint32_t compteur1, compteur2;    /* 874, 878: cleared when the cancel window opens */
  uint8_t reserved882[12];
  uint16_t largeurPage;             /* 894: HORZRES */
  uint16_t hauteurPage;             /* 896: VERTRES */
};
#pragma pack(pop)
static_assert(sizeof(TacheImpression) == 898, "TacheImpression size");
static_assert(offsetof(TacheImpression, driver) == 256 && offsetof(TacheImpression, port) == 512 &&
              offsetof(TacheImpression, dc) == 778 && offsetof(TacheImpression, fenetreOuverte) == 782 &&
              offsetof(TacheImpression, annule) == 784 && offsetof(TacheImpression, proprietaire) == 866 &&
              offsetof(TacheImpression, fenetreAnnulation) == 870 && offsetof(TacheImpression, compteur1) == 874 &&
              offsetof(TacheImpression, compteur2) == 878 && offsetof(TacheImpression, largeurPage) == 894 &&
              offsetof(TacheImpression, hauteurPage) == 896,
              "TacheImpression offsets");

/* The Windows default printer (the Windows profile's section and key of
 * strings 8127 and 8128: "device,driver,port") into three consecutive
 * 256-byte texts. 1 when one is known, else 0 (the triple then empty). */
int ImprimanteParDefaut(char *triplet);

/* Opens the print job on the default printer, named "Imp FSS": the owner is
 * disabled, the cancel window 8060 shown over it. Answers the job, or null:
 * printing not possible (nothing shown), no memory (8706, and the owner
 * dialog ends with 0), no default printer (8703), no device context (8705),
 * a document the printer refuses (8704). */
TacheImpression *OuvreImpression(HWND owner);
/* The running job and its device context; null when none runs. */
TacheImpression *TacheImpressionCourante(void);
HDC ImpressionDC(void);
/* Ends the page: nonzero when the print-out must stop (the page failed, or
 * the user cancelled). */
int FinPage(void);
/* EndDoc, or AbortDoc once cancelled; the owner enabled again, the cancel
 * window destroyed, the context deleted and the job freed. */
void FermeImpression(void);
/* The abort procedure of the job's context: dispatches the waiting messages
 * while the job is not cancelled; TRUE to go on. */
BOOL CALLBACK AbortImpression(HDC dc, int error);
INT_PTR CALLBACK AnnulationImpression_DlgProc(HWND dlg, UINT msg, WPARAM wp, LPARAM lp);

/* ---- Font styles (ImpressionPolices.cpp) ---- */
enum { STYLE_TITRE = 0, STYLE_TABLEAU = 1, STYLE_CONDENSE = 2, STYLES_IMPRESSION = 3 };
/* One style's key, default value and characters per line (fixed: the
 * fixed-pitch variant). Null for a style outside 0..2. */
struct StyleImpression {
  const char *cle, *defaut;
  int caracteresParLigne;
};
const StyleImpression *GetStyleImpression(int style, int fixe);
/* The stored value of a style ("TArial,16": kind letter, face, comma, size),
 * the default when the key is absent, into value (161 bytes). */
void LitStyleImpression(int style, int fixe, char *value);
/* Splits a stored value at its last comma: kind letter, face (32 bytes) and
 * size text (16 bytes). 0 without a comma. */
int DecoupeStyleImpression(const char *value, char *kind, char *face, char *size);
/* The LOGFONT of a style for the default printer. Answers 1; 0 after a
 * message: an empty value (8707), no comma or a face the printer does not
 * have (8708), no default printer (8703). */
int PoliceStyle(HWND owner, LOGFONTA *font, int style, int fixe);
/* The default printer's document properties, with prompt; nonzero when
 * accepted. Without a default printer 8703, and the owner dialog ends with 0. */
int ProprietesImprimante(HWND owner);
/* The kind letter of a face as EnumFontFamilies reports it: 'T' TrueType,
 * 'I' a face of the printer itself, 'Z' any other. */
char TypePolice(DWORD fontType);

/* A device context of the default printer (CreateDC of its triple); null
 * when there is none. The caller deletes it. */
HDC CreateDCImprimanteParDefaut(void);

/* The print-font dialog 8070 is PoliceImpression_DlgProc (PatientFileServices.h):
 * the main window's command 1608 and the print-outs' font button run it. */

/* The sizes the dialog offers for a face on the printer: sizes above 6 points
 * at which `caracteres` characters of the face's average width (+ 1 pixel)
 * fit across the page; raster faces their own sizes, the others 2 to 24.
 * Writes at most `max` sizes in increasing order; answers their count. */
int TaillesPolice(HDC printer, const char *face, char kind, int caracteres, int *sizes, int max);

#endif

/* What the image print engine's files share: the header and caption lines
 * and the job skeleton behind the entry points. */
#ifndef IMAGING_STORE_RADIOPRINTINTERNE_H
#define IMAGING_STORE_RADIOPRINTINTERNE_H

#include "C/imaging/store/RadioPrint.h"

/* The practice, identity 1 and identity 2 lines from the top of `at`; their height. */
int PrintPracticeLines(HDC dc, const RECT *at);
/* " Patient: " and the current patient's name, with the job's left text. */
int PrintPatientLine(HDC dc, const RECT *at, const char *leftText);
/* The caption line of image `index` (0-3; nothing above); its height. */
int PrintImageCaption(HDC dc, const RECT *at, int index);

/* The kinds of page the skeleton lays out. */
enum PrintJobKind {
  PRINT_JOB_SINGLE,     /* one image, header, caption, extra line */
  PRINT_JOB_CAPTIONED,  /* pair, quad: a caption line above each image */
  PRINT_JOB_STATUSFIX,  /* 20 tiles with their date band */
  PRINT_JOB_PLAIN,      /* free status, Pentagon: images fill their rectangles */
  PRINT_JOB_SCAN        /* no header */
};

struct PrintJobPage {
  PrintJobKind kind;
  HDC printer;                    /* the layout's printer, null: the default one */
  const char *document;
  const char *leftText;           /* of the patient line */
  int count;
  const HDIB *images;
  RECT *rects;
  const char (*tileCaptions)[12]; /* fixed status */
  const char *extraLeft, *extraRight;
  const RadioInfo *record;
  HGLOBAL annotations;            /* the record's annotation layer, null: none */
};
/* Runs one job (the skeleton every entry point shares); the error bits. */
int RunPrintJob(const PrintJobPage &page);

#endif

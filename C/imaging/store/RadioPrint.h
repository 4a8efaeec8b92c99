/* The print engine of the imaging module and its layouts: the print
 * configuration dialog, the page layouts of one, two and four images and
 * of the status pages. Each picture prints through its 256-entry tone
 * table; the layout block is the module state's (picture count, then one
 * rectangle per picture). The printing functions answer error bits (0
 * printed). */
#ifndef IMAGING_STORE_RADIOPRINT_H
#define IMAGING_STORE_RADIOPRINT_H

#include "C/imaging/store/RadioInfo.h"
#include "C/imaging/viewer/Dib.h"

#include <windows.h>
#include <stdint.h>

/* Dialog 772: negative when it cannot run, 0 on Cancel, else bits 0x01
 * video printer, 0x02 page printer, 0x04 before and after side by side. */
int ShowImpConfigDialog(HWND owner, LPARAM layout);

/* The captions of one printed image. */
struct RadioPrintCaption {
  const char *date, *tooth, *comment;
  int32_t settings;
  int32_t falseColour;
};

int PrintRadio(HDIB picture, const uint8_t *tone, const int32_t *layout, int32_t settings, int reserved, int copies, int falseColour,
               const char *tag, const char *date, const char *tooth, const char *comment, int32_t panoramic, const char *panoLine1,
               const char *panoLine2, const RadioInfo *record);
int PrintRadioPair(HDIB first, const uint8_t *firstTone, const int32_t *layout, int32_t firstSettings, const char *firstDate,
                   const char *firstTooth, const char *firstComment, HDIB second, const uint8_t *secondTone, const int32_t *secondRect,
                   int32_t secondSettings, const char *secondDate, const char *secondTooth, const char *secondComment, const char *tag,
                   int beforeAfter);
int PrintRadioQuad(const HDIB *pictures, const uint8_t *const *tones, const int32_t *layout, const RadioPrintCaption *captions,
                   const char *title);
/* `count` pictures on one page under a header with the date. */
int PrintStatusSeries(const HDIB *pictures, const uint8_t *const *tones, const RECT *rects, const char *date, int ignored,
                      const char *document, int count, const int32_t *pseudoColour);
/* The fixed status: 20 pictures, each with its date text (12 characters). */
int PrintStatusFix(const HDIB *pictures, const RECT *rects, const char *date, int ignored, const char *document, const char (*dates)[12]);

#endif

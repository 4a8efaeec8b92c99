/* The drawing tables used by all window code, in one state block: the
 * program's 19 colours (`ProgramColours`: the 16 standard colours, then the
 * system's button highlight, shadow and face), one solid one-pixel pen and
 * one solid brush per colour, and the two display options the drawing
 * functions read. Brush 18 is the dialog background, brush 15 the list
 * background. Pens and brushes are made on first use and again after
 * UpdateSystemDrawColours; ResetDrawTables deletes them (tests, shut-down). */
#ifndef FRAME_DRAWTABLES_H
#define FRAME_DRAWTABLES_H

#include <windows.h>

enum {
  PROGRAM_COLOUR_COUNT = 19,
  PROGRAM_COLOUR_ALERT = 12,  /* red: what the user must look at (an item outside what the library reports) */
  DISPLAY_PLAIN_COLOURS = 2   /* display flag: flat colours instead of shaded ones */
};

struct DrawTablesT {
  COLORREF colours[PROGRAM_COLOUR_COUNT];
  HPEN pens[PROGRAM_COLOUR_COUNT];
  HBRUSH brushes[PROGRAM_COLOUR_COUNT];
  int windowEffects;  /* "Options"/"Effets": the opening and closing effect */
  int displayFlags;   /* DISPLAY_PLAIN_COLOURS, ... */
  HPEN chartPens[5];  /* pens 19..23, see below */
};

/* Pens 19 to 23, the tooth chart's outlines (one pixel, solid), beyond the
 * 19 colours: 19 a highlighted tooth (blue 0x0000FF), 20 a tooth not drawn
 * normally (grey 0xA0A0A0), 21 the selected tooth (red 0xFF0000), 22 the
 * treatment plan (green 0x008000), 23 the plan on a highlighted tooth
 * (light green 0x00C800); colours as RGB. ProgramPen answers them. */
enum { CHART_PEN_FIRST = 19, PROGRAM_PEN_COUNT = 24 };

DrawTablesT *GetDrawTables(void);
/* Deletes the pens and brushes and puts the tables back as at start. */
void ResetDrawTables(void);

/* Colour, pen and brush `index` (0..18). An index outside the table gives
 * black and null objects. */
COLORREF ProgramColour(int index);
HPEN ProgramPen(int index);
HBRUSH ProgramBrush(int index);

/* Entries 16, 17 and 18 become the system's button highlight, shadow and
 * face colours, and their pens and brushes are made again (start-up and
 * every system colour change). */
void UpdateSystemDrawColours(void);

/* Reads "Options"/"Effets" of the program profile into windowEffects; answers it. */
int ReadWindowEffectsOption(void);

#endif

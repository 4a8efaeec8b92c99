/* The one instance of the drawing tables. */
#include "C/frame/DrawTables.h"

#include "C/frame/Profile.h"

/* The 16 standard colours, then the three entries that start-up gives the
 * system's button colours (orange until then). */
static const COLORREF kInitialColours[PROGRAM_COLOUR_COUNT] = {
    RGB(0, 0, 0),       RGB(0, 0, 128),     RGB(0, 128, 0),     RGB(0, 128, 128),
    RGB(128, 0, 0),     RGB(128, 0, 128),   RGB(128, 128, 0),   RGB(192, 192, 192),
    RGB(128, 128, 128), RGB(0, 0, 255),     RGB(0, 255, 0),     RGB(0, 255, 255),
    RGB(255, 0, 0),     RGB(255, 0, 255),   RGB(255, 255, 0),   RGB(255, 255, 255),
    RGB(255, 255, 255), RGB(128, 128, 128), RGB(255, 128, 64),
};

// Each pen or brush slot doubles as its own state: null means not made yet, so whoever deletes an
// object must also null its slot.
static DrawTablesT g_tables;
static bool g_initialised;

/* ---- Pens 19 to 23 of the tooth chart ---- */
static const COLORREF kChartPenColours[PROGRAM_PEN_COUNT - CHART_PEN_FIRST] = {
    RGB(0, 0, 255), RGB(160, 160, 160), RGB(255, 0, 0), RGB(0, 128, 0), RGB(0, 200, 0)};

static void DeleteChartPens(void);
static HPEN ChartPen(int index)
{
  // The reference makes the new pen land in the table itself, so later calls find it; pen 21 is
  // slot 2, red.
  HPEN &pen = GetDrawTables()->chartPens[index - CHART_PEN_FIRST];
  if (!pen) pen = CreatePen(PS_SOLID, 1, kChartPenColours[index - CHART_PEN_FIRST]);
  return pen;
}
static void DeleteChartPens(void)
{
  for (HPEN &pen : g_tables.chartPens) {
    if (pen) DeleteObject(pen);
    pen = NULL;
  }
}
/* ---- */

static void DeleteObjectsOf(int index)
{
  // Handles given out earlier for this index are dead after this call; callers must ask again
  // through ProgramPen or ProgramBrush rather than keep one.
  if (g_tables.pens[index]) DeleteObject(g_tables.pens[index]);
  if (g_tables.brushes[index]) DeleteObject(g_tables.brushes[index]);
  g_tables.pens[index] = NULL;
  g_tables.brushes[index] = NULL;
}

DrawTablesT *GetDrawTables(void)
{
  if (!g_initialised) {
    g_initialised = true;
    for (int i = 0; i < PROGRAM_COLOUR_COUNT; i++) g_tables.colours[i] = kInitialColours[i];
  }
  return &g_tables;
}

void ResetDrawTables(void)
{
  GetDrawTables();
  for (int i = 0; i < PROGRAM_COLOUR_COUNT; i++) {
    DeleteObjectsOf(i);
    g_tables.colours[i] = kInitialColours[i];
  }
  g_tables.windowEffects = 0;
  g_tables.displayFlags = 0;
  DeleteChartPens();
}

static bool InTable(int index) { return index >= 0 && index < PROGRAM_COLOUR_COUNT; }

COLORREF ProgramColour(int index) { return InTable(index) ? GetDrawTables()->colours[index] : RGB(0, 0, 0); }

HPEN ProgramPen(int index)
{
  // Tested before InTable, which accepts 0 to 18 only and would answer null for the chart pens 19
  // to 23.
  if (index >= CHART_PEN_FIRST && index < PROGRAM_PEN_COUNT) return ChartPen(index);
  if (!InTable(index)) return NULL;
  DrawTablesT *t = GetDrawTables();
  if (!t->pens[index]) t->pens[index] = CreatePen(PS_SOLID, 1, t->colours[index]);
  return t->pens[index];
}

HBRUSH ProgramBrush(int index)
{
  if (!InTable(index)) return NULL;
  DrawTablesT *t = GetDrawTables();
  if (!t->brushes[index]) t->brushes[index] = CreateSolidBrush(t->colours[index]);
  return t->brushes[index];
}

void UpdateSystemDrawColours(void)
{
  // The order matters: position i feeds entry 16 + i, so the highlight goes to 16, the shadow to
  // 17 and the face to 18.
  static const int kSystem[3] = {COLOR_BTNHIGHLIGHT, COLOR_BTNSHADOW, COLOR_BTNFACE};
  DrawTablesT *t = GetDrawTables();
  for (int i = 0; i < 3; i++) {
    // A cached pen or brush keeps the colour it was created with, so both go before the entry
    // changes; the next request makes them in the new colour.
    DeleteObjectsOf(16 + i);
    t->colours[16 + i] = GetSysColor(kSystem[i]);
  }
}

int ReadWindowEffectsOption(void)
{
  // The comparison reduces whatever number the profile holds to 0 or 1.
  GetDrawTables()->windowEffects = ReadProfileInt("Options", "Effets") != 0;
  return GetDrawTables()->windowEffects;
}

/* Highlights, redraws and the selection of a tooth by a point. */
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/Qschm.h"
#include "res/ChartIds.h"

// Turns a mouse point on a schema window into a quadrant and tooth, records it in the shared chart
// state and repaints teeth whose highlight changes. Hit tests and redraws both use the state's
// single or double layout flag. A click on a new tooth only selects it; a click on the tooth
// already selected goes on to find which part was hit.
void RedessineDent(HWND schema, int q, int t)
{
  if (!PositionValide(q, t)) return;
  QschmRedessine(GetEtatSchema()->ModeSchemaDouble, schema, q, t);
}

// The value is stored before the redraw because the drawing call receives only the position, not
// the highlight.
void SurligneDent(HWND schema, int q, int t, int valeur)
{
  if (!PositionValide(q, t)) return;
  GetEtatSchema()->SurlignageDent[q][t] = (uint8_t)valeur;
  RedessineDent(schema, q, t);
}

int EffaceSurlignageDents(HWND schema)
{
  int un = 0;
  EtatSchemaDentaire *e = GetEtatSchema();
  for (int q = 0; q < 4; q++)
    for (int t = 0; t < 8; t++)
      if (e->SurlignageDent[q][t]) {
        e->SurlignageDent[q][t] = 0;
        RedessineDent(schema, q, t);
        un = 1;
      }
  return un;
}

namespace {
// The first hit in quadrant, then tooth order wins; on a miss the outputs stay unset, so callers
// must test the result.
int TestePoint(HWND schema, int x, int y, int *qt, int *tt)
{
  int dbl = GetEtatSchema()->ModeSchemaDouble;
  for (int q = 0; q < 4; q++)
    for (int t = 0; t < 8; t++)
      if (QschmPoint(dbl, schema, q, t, x, y)) {
        *qt = q;
        *tt = t;
        return 1;
      }
  return 0;
}
}  // namespace

int TrouveDentPoint(HWND schema, int x, int y)
{
  int q, t;
  if (!TestePoint(schema, x, y, &q, &t)) return 0;
  GetEtatSchema()->PositionSurvolee = PositionSchema16{(int16_t)q, (int16_t)t};
  return 1;
}

int SelectionneDentPoint(HWND schema, int x, int y)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  // Cleared before the hit test, so a click outside the teeth also reports no change.
  e->SelectionChangee = 0;
  int q, t;
  if (!TestePoint(schema, x, y, &q, &t)) return 0;
  e->PositionSurvolee = PositionSchema16{(int16_t)q, (int16_t)t};
  if (q != e->PositionCourante.quadrant || t != e->PositionCourante.dent) {
    e->PositionCourante = PositionSchema32{q, t};
    // These faces belonged to the previous tooth.
    e->FacesTouchees = e->FacesActe = 0;
    e->ToucheCouronne = e->ToucheRacine = 0;
    e->SelectionChangee = 1;
    return 1;
  }
  /* the selected tooth again: which part of it */
  POINT p = {x, y};
  RECT client;
  GetClientRect(schema, &client);
  HDC dc = GetDC(schema);
  if (dc) {
    QschmMapping(dc, &client, e->ModeSchemaDouble);
    DPtoLP(dc, &p, 1);
    ReleaseDC(schema, dc);
  }
  int bits = QschmTestCouronne(q, t, p.x, p.y);
  int couronne = bits != 0;
  // The root is tried only when no crown bit answered, so one click never sets both flags.
  if (!bits) bits = QschmTestRacine(q, t, p.x, p.y);
  if (!bits) {
    e->FacesActe = 0;
    return 1;
  }
  e->ToucheCouronne = couronne;
  e->ToucheRacine = !couronne;
  e->FacesTouchees = e->FacesActe = (uint16_t)bits;
  AfficheSelectionSchema(schema);
  return 1;
}

void AfficheSelectionSchema(HWND schema)
{
  HWND chart = GetChartWindow();
  const int dansChart = chart && GetParent(schema) == chart;
  AfficheDentCourante(dansChart ? chart : GetParent(schema), dansChart ? IDC_SCHEMA_STATUT : IDC_SCHEMA_STATUT_HORS);
}

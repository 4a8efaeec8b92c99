/* The chart state in one place: the instance, its reset and free, the
 * position setters and tests, the marker-line test and the shared work
 * record of care entry. */
#include <string.h>

#include "C/chart/EtatSchema.h"
#include "C/chart/ChartServices.h"
#include "C/tables/ActeSoinState.h"

namespace {

// Holds the single chart state that the drawing, selection and care-line code reach through
// GetEtatSchema, with the functions that reset, free, mark and query it. Each tooth has one state
// byte whose bits say deciduous, absent or displaced, and the setters ignore positions out of
// range. While VerrouSchema is above 0, reset and free do nothing yet answer 1. Line lists and
// indexes are global memory blocks owned by this state.
EtatSchemaDentaire g_etat;

// Expects a zeroed structure and sets just the fields whose start value is not 0. Positions need
// -1 because quadrant 0, tooth 0 is a real tooth.
void InitVariables(EtatSchemaDentaire *e)
{
  e->PositionCourante.quadrant = e->PositionCourante.dent = -1;
  e->PositionFinPlage.quadrant = e->PositionFinPlage.dent = -1;
  e->PositionSurvolee.quadrant = e->PositionSurvolee.dent = -1;
  e->CodeGraphiqueActe = -1;
  e->StyleSchema = 3;
  e->AfficheNotes = 1;
}

struct InitEtat {
  InitEtat() { InitVariables(&g_etat); }
} g_init;

}  // namespace

EtatSchemaDentaire *GetEtatSchema(void) { return &g_etat; }

void ResetEtatSchemaPourTests(void)
{
  // The counter must drop first, otherwise LibereEtatSchema returns early and the memset below
  // loses the blocks.
  g_etat.VerrouSchema = 0;
  LibereEtatSchema();
  LibereLigneHistoCourante();
  for (HBITMAP &b : g_etat.BitmapSchema)
    if (b) DeleteObject(b);
  memset(&g_etat, 0, sizeof g_etat);
  InitVariables(&g_etat);
}

// Splits an FDI number into zero-based indexes: 53 gives tens 5, reduced to 1, so q 0, t 2 and
// lactee 1. 56 is refused, as deciduous quadrants stop at 5. On failure the outputs are left
// untouched.
int DecodeNumDent(int fdi, int *q, int *t, int *lactee)
{
  int d = fdi / 10, u = fdi % 10;
  int l = 0;
  if (d >= 5 && d <= 8) {
    d -= 4;
    l = 1;
  }
  if (d < 1 || d > 4 || u < 1 || u > 8 || (l && u > 5)) return 0;
  if (q) *q = d - 1;
  if (t) *t = u - 1;
  if (lactee) *lactee = l;
  return 1;
}

// For q 2, t 3 this gives 11 + 20 + 3 = 34, or 74 when the position is deciduous.
int NumDentPosition(int q, int t) { return 11 + 10 * q + t + GetDecalageDentLactee(q, t); }

int ResetEtatSchema(void)
{
  EtatSchemaDentaire *e = &g_etat;
  if (e->VerrouSchema > 0) return 1;
  memset(GetNactePara(), 0, sizeof(NactePara));
  // AjouteLigneDentSchema takes its line from this shared record, so it must be zero before the
  // loop adds the sentinels.
  memset(GetSoinW(), 0, sizeof(soinW));
  e->CodeGraphiqueActe = 0;
  // Handles are dropped here, not freed; call LibereEtatSchema first when blocks may still exist.
  memset(e->IndexSoinsSchema, 0, sizeof e->IndexSoinsSchema);
  for (int q = 0; q < 4; q++)
    for (int t = 0; t < 8; t++) {
      e->SurlignageDent[q][t] = 0;
      for (int m = 0; m < SCHEMA_NB_MODES; m++) e->ListeSoinsDent[m][8 * q + t] = ListeSoinsDent{};
      e->EtatDent[q][t] = 0;
      e->FacesActe = 0;
      /* the sentinel: the working line is all zero here */
      AjouteLigneDentSchema(q, t, SCHEMA_MODE_INITIAL, 0, 0, NULL);
    }
  e->CodeGraphiqueActe = -1;
  e->PositionCourante.quadrant = e->PositionCourante.dent = -1;
  e->PositionFinPlage.quadrant = e->PositionFinPlage.dent = -1;
  e->FacesTouchees = e->FacesActe = 0;
  e->ToucheCouronne = e->ToucheRacine = 0;
  e->ChoixMultipleEnCours = e->NbDentsChoisies = 0;
  return 1;
}

// A negative index marks an entry that owns its own block, freed here. Other entries' blocks are
// left alone. The table itself goes last, since the entries are read from it.
void LibereIndexSchema(IndexSoinsSchema *ix)
{
  EntreeIndexSchema *p = ix->bloc && ix->nb ? (EntreeIndexSchema *)GlobalLock(ix->bloc) : NULL;
  if (p) {
    for (int i = 0; i < ix->nb; i++)
      if (p[i].index < 0 && p[i].bloc) GlobalFree(p[i].bloc);
    GlobalUnlock(ix->bloc);
  }
  if (ix->bloc) GlobalFree(ix->bloc);
  *ix = IndexSoinsSchema{};
}

int LibereEtatSchema(void)
{
  EtatSchemaDentaire *e = &g_etat;
  if (e->VerrouSchema > 0) return 1;
  for (IndexSoinsSchema &ix : e->IndexSoinsSchema) LibereIndexSchema(&ix);
  for (int m = 0; m < SCHEMA_NB_MODES; m++)
    for (ListeSoinsDent &l : e->ListeSoinsDent[m]) {
      if (l.bloc) GlobalFree(l.bloc);
      l = ListeSoinsDent{};
    }
  memset(e->EtatDent, 0, sizeof e->EtatDent);
  return 1;
}

// The 40 is the gap between permanent and deciduous FDI numbers, as from 11 to 51.
int GetDecalageDentLactee(int q, int t)
{
  return PositionValide(q, t) && (g_etat.EtatDent[q][t] & ETAT_DENT_LACTEE) ? 40 : 0;
}

int SetDentLactee(int q, int t)
{
  // A deciduous quadrant has five teeth, so t stops at 4.
  if (!PositionValide(q, t) || t > 4) return 0;
  g_etat.EtatDent[q][t] |= ETAT_DENT_LACTEE;
  return 1;
}

int EffaceDentLactee(int q, int t)
{
  if (!PositionValide(q, t)) return 0;
  g_etat.EtatDent[q][t] &= (uint8_t)~ETAT_DENT_LACTEE;
  return 1;
}

// Marking a tooth absent also drops its displacement bits; unmarking it does not bring them back.
int SetDentAbsente(int q, int t, int flag)
{
  if (!PositionValide(q, t)) return 0;
  uint8_t &s = g_etat.EtatDent[q][t];
  if (flag)
    s = (uint8_t)((s & ~ETAT_DENT_DEPLACEMENTS) | ETAT_DENT_ABSENTE);
  else
    s &= (uint8_t)~ETAT_DENT_ABSENTE;
  return 1;
}

int IsDentAbsente(int q, int t) { return PositionValide(q, t) && (g_etat.EtatDent[q][t] & ETAT_DENT_ABSENTE) ? 1 : 0; }

int GetAttributDentBits01(int q, int t) { return PositionValide(q, t) ? g_etat.EtatDent[q][t] & ETAT_DENT_DEPLACEMENT_H : 0; }
int GetAttributDentBits23(int q, int t) { return PositionValide(q, t) ? g_etat.EtatDent[q][t] & ETAT_DENT_DEPLACEMENT_V : 0; }

uint32_t GetMasqueDentsLactees(void)
{
  uint32_t m = 0;
  for (int q = 0; q < 4; q++)
    for (int t = 0; t < 8; t++)
      if (g_etat.EtatDent[q][t] & ETAT_DENT_LACTEE) m |= 1u << (8 * q + t);
  return m;
}

int IsLigneMarqueurDent(const soinW *ligne) { return ligne && memcmp(ligne->codeActe, "D@n@t@", 6) == 0; }

int IsSaisieActeOuverte(void) { return g_etat.SaisieActeOuverte; }

// Allocated zeroed on first use; GPTR memory is fixed, so the handle is itself the pointer. The
// result is null if the allocation fails.
LigneHisto *GetLigneHistoCourante(void)
{
  /* a fixed block: callers keep the pointer while they work */
  if (!g_etat.LigneHistoCourante) g_etat.LigneHistoCourante = GlobalAlloc(GPTR, sizeof(LigneHisto));
  return (LigneHisto *)g_etat.LigneHistoCourante;
}

void LibereLigneHistoCourante(void)
{
  if (g_etat.LigneHistoCourante) GlobalFree(g_etat.LigneHistoCourante);
  // Lets the next GetLigneHistoCourante allocate afresh; pointers obtained earlier are no longer
  // valid.
  g_etat.LigneHistoCourante = NULL;
}

void GetPositionCourante(int32_t *quadrant, int32_t *tooth)
{
  if (quadrant) *quadrant = g_etat.PositionCourante.quadrant;
  if (tooth) *tooth = g_etat.PositionCourante.dent;
}

// Moves the position alone: touched faces and SelectionChangee keep their values, unlike a
// selection by click.
void SetPositionCourante(int32_t quadrant, int32_t tooth)
{
  g_etat.PositionCourante.quadrant = quadrant;
  g_etat.PositionCourante.dent = tooth;
}

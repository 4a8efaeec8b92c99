/* OBSDEVIS.DAT: the free text of a quote line, under the line's key. A
 * fresh table object per call; errors are not reported (a missing text
 * leaves the line without one). */
#include <string.h>

#include "C/frame/Log.h"
#include "C/tables/TableIo.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisTables.h"

enum { OBS_LEN_OFFSET = offsetof(ObsDevisHeader, longueur), MODE_MODIFICATION = 101 };

/* The object of a run of reads, and how many runs are open. */
static BtrObsDevis *g_lectures;
static int g_nbLectures;

void DebutLecturesObsDevis(void) { g_nbLectures++; }

void FinLecturesObsDevis(void)
{
  if (g_nbLectures > 0 && --g_nbLectures == 0) {
    delete g_lectures;
    g_lectures = NULL;
  }
}

HGLOBAL LitObsDevis(const DevisKey *key)
{
  int st;
  BtrObsDevis *t = g_nbLectures ? g_lectures : NULL;
  if (!t) t = OpenTable<BtrObsDevis>(&st);
  if (!t) return NULL;
  if (g_nbLectures) g_lectures = t;
  HGLOBAL texte = NULL;
  st = LitEnregistrementVariable(t, B_GET_EQUAL, 0, key, DEVISKEY_LEN, OBS_LEN_OFFSET, OBSDEVIS_EXTRA);
  if (st == B_OK) texte = TexteObservation(t, OBSDEVIS_HEADER_LEN, OBS_LEN_OFFSET);
  if (!g_nbLectures) delete t;
  return texte;
}

int EcritObsDevis(const DevisKey *key, HGLOBAL text, int mode) { return EcritObsDevisStatut(key, text, mode) == B_OK; }

int EcritObsDevisStatut(const DevisKey *key, HGLOBAL text, int mode)
{
  if (!text) return B_OK;
  TexteVerrouille texte(text, -1);
  if (!texte.Ok()) return B_DATA_BUFFER_TOO_SHORT;
  int st;
  BtrObsDevis *t = OpenTable<BtrObsDevis>(&st);
  if (!t) return st ? st : B_TABLE_NOT_OPEN;
  ObsDevisHeader h;
  h.key = *key;
  h.longueur = 0;
  if (mode != MODE_MODIFICATION) {
    /* A new line: its text is inserted (an empty one as an empty record). */
    size_t n = texte.Longueur();
    if (n + OBSDEVIS_EXTRA <= BTR_MAX_RECORD && t->GrowRecord(n + OBSDEVIS_EXTRA + 1)) {
      h.longueur = (uint16_t)n;
      char *rec = (char *)t->pRec;
      memcpy(rec, &h, OBSDEVIS_HEADER_LEN);
      if (n) memcpy(rec + OBSDEVIS_HEADER_LEN, texte.Texte(), n);
      rec[OBSDEVIS_HEADER_LEN + n] = 0;
      rec[OBSDEVIS_HEADER_LEN + n + 1] = 0;
      t->RecLen = (uint16_t)(n + OBSDEVIS_EXTRA);
      st = t->Index(B_INSERT, 0, 2);
    } else {
      st = B_DATA_BUFFER_TOO_SHORT;
    }
  } else {
    st = EcritObservation(t, 0, key, DEVISKEY_LEN, &h, OBSDEVIS_HEADER_LEN, OBS_LEN_OFFSET, texte.Texte(),
                          texte.Longueur());
  }
  delete t;
  if (st != B_OK) LOG(WARNING) << "EcritObsDevis : status " << st;
  return st;
}

int EffaceObsDevisStatut(const DevisKey *key)
{
  int st;
  BtrObsDevis *t = OpenTable<BtrObsDevis>(&st);
  if (!t) return st ? st : B_TABLE_NOT_OPEN;
  st = LitEnregistrementVariable(t, B_GET_EQUAL + B_SINGLE_WAIT_LOCK, 0, key, DEVISKEY_LEN, OBS_LEN_OFFSET,
                                 OBSDEVIS_EXTRA);
  if (st == B_OK || st == B_DATA_BUFFER_TOO_SHORT) st = t->Index(B_DELETE, 0, 0);
  delete t;
  return st == B_KEY_NOT_FOUND ? B_OK : st;
}

int EffaceObsDevis(const DevisKey *key)
{
  EffaceObsDevisStatut(key);
  return 1;
}

/* The per-tooth care lists of the chart state and its index lists:
 * appending the working care line to a tooth or to the index alone, the
 * sort, reading a tooth's list, the origin stamp and the list-box pairs. */
#include <stdlib.h>
#include <string.h>

#include "C/chart/EtatSchema.h"
#include "C/frame/FrameState.h"
#include "C/tables/ActeSoinState.h"

int IndexModeSchema(int mode)
{
  switch (mode) {
  case SCHEMA_MODE_ACTES: return 0;
  case SCHEMA_MODE_INITIAL: return 1;
  case SCHEMA_MODE_PLAN: return 2;
  default: return -1;
  }
}

namespace {

/* An element from the working line: line, value, detail when asked and
 * present (otherwise its key and amount-column flag), tooth data. */
void RemplitElement(LigneHisto *el, int detail, int32_t valeur, const Soin3 *soin3)
{
  memset(el, 0, sizeof *el);
  el->soin = *GetSoinW();
  el->solde = valeur;
  if (detail && GetSoinW2()) el->soin2 = *GetSoinW2();
  if (el->soin2.numSoin == 0) {
    el->soin2.date = el->soin.date;
    el->soin2.numSoin = el->soin.numSoin;
    el->soin2.colonneAC = (el->soin.type == 'A' || el->soin.type == 'C') ? 1 : 0;
  }
  if (soin3) el->soin3 = *soin3;
}

/* Room for `nb` items of a list or index block that is growing: twice what
 * it holds, so that a rebuild moves each block a few times rather than at
 * every line (at least 8 items, at most the 65535 of a count). */
size_t CapaciteBloc(size_t nb)
{
  const size_t c = nb < 8 ? 8 : 2 * nb;
  return c > 0xFFFF ? 0xFFFF : c;
}


int AjouteEntreeIndex(int m, HGLOBAL bloc, int32_t index)
{
  IndexSoinsSchema &ix = GetEtatSchema()->IndexSoinsSchema[m];
  EntreeIndexSchema *e = (EntreeIndexSchema *)AgranditBloc(&ix.bloc, ix.nb, sizeof(EntreeIndexSchema));
  if (!e) return 0;
  e->bloc = bloc;
  e->index = index;
  GlobalUnlock(ix.bloc);
  ix.nb++;
  return 1;
}

/* The state rules of an appended line, from its graphic code. */
void RegleEtatDent(int q, int t, int mode)
{
  soinW *s = GetSoinW();
  EtatSchemaDentaire *e = GetEtatSchema();
  if (!PositionValide(q, t)) return;
  if (s->codeGraphique == CODE_GRAPHIQUE_LACTEE) {
    if (t <= 4) e->EtatDent[q][t] |= ETAT_DENT_LACTEE;
  } else if (s->codeGraphique == CODE_GRAPHIQUE_ABSENTE) {
    SetOrigineListeDent(q, t, SCHEMA_MODE_INITIAL, (int16_t)mode);
    SetOrigineListeDent(q, t, SCHEMA_MODE_ACTES, (int16_t)mode);
    SetOrigineListeDent(q, t, SCHEMA_MODE_PLAN, (int16_t)mode);
    uint8_t &etat = e->EtatDent[q][t];
    if (etat & ETAT_DENT_LACTEE)
      etat &= (uint8_t)~ETAT_DENT_ABSENTE;   /* the deciduous tooth is gone, the permanent one shows */
    else
      etat = (uint8_t)((etat & 0xF0) | ETAT_DENT_ABSENTE);
    etat &= (uint8_t)~ETAT_DENT_LACTEE;
    s->couleur = (int32_t)GetFrameState()->options.clrDent;
  }
}

}  // namespace

/* Grows block *bloc of *nb items of `taille` bytes by one zero-filled item;
 * answers the locked new item (unlock the block after filling it), null
 * when the memory is not available (the block is left as it was). The block
 * may hold room beyond its nb items; readers go by the count alone. */
void *AgranditBloc(HGLOBAL *bloc, uint16_t nb, size_t taille)
{
  if (nb == 0xFFFF) return NULL;
  HGLOBAL h = *bloc;
  const size_t besoin = ((size_t)nb + 1) * taille;
  if (!h || nb == 0) {
    h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, CapaciteBloc(1) * taille);
    if (!h) return NULL;
    if (*bloc) GlobalFree(*bloc);
  } else if (GlobalSize(h) < besoin) {
    h = GlobalReAlloc(h, CapaciteBloc((size_t)nb + 1) * taille, GMEM_MOVEABLE);
    if (!h) return NULL;
  }
  *bloc = h;
  uint8_t *p = (uint8_t *)GlobalLock(h);
  if (!p) return NULL;
  p += (size_t)nb * taille;
  memset(p, 0, taille);
  return p;
}

HGLOBAL AjouteLigneDentSchema(int q, int t, int mode, int detail, int32_t valeur, const Soin3 *soin3)
{
  int m = IndexModeSchema(mode);
  if (m < 0 || !PositionValide(q, t)) return NULL;
  RegleEtatDent(q, t, mode);
  ListeSoinsDent &l = GetEtatSchema()->ListeSoinsDent[m][8 * q + t];
  HGLOBAL ancien = l.bloc;
  LigneHisto *el = (LigneHisto *)AgranditBloc(&l.bloc, l.nb, sizeof(LigneHisto));
  if (!el) return NULL;
  RemplitElement(el, detail, valeur, soin3);
  GlobalUnlock(l.bloc);
  if (ancien && ancien != l.bloc) {
    /* a block that moved: the index entries follow it */
    IndexSoinsSchema &ix = GetEtatSchema()->IndexSoinsSchema[m];
    EntreeIndexSchema *p = ix.bloc ? (EntreeIndexSchema *)GlobalLock(ix.bloc) : NULL;
    if (p) {
      for (int i = 0; i < ix.nb; i++)
        if (p[i].bloc == ancien && p[i].index >= 0) p[i].bloc = l.bloc;
      GlobalUnlock(ix.bloc);
    }
  }
  l.nb++;
  if (!AjouteEntreeIndex(m, l.bloc, l.nb - 1)) return NULL;
  return l.bloc;
}

HGLOBAL AjouteLigneIndexSchema(int mode, int detail, int32_t valeur, const Soin3 *soin3)
{
  int m = IndexModeSchema(mode);
  if (m < 0) return NULL;
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(LigneHisto));
  if (!h) return NULL;
  LigneHisto *el = (LigneHisto *)GlobalLock(h);
  if (!el) {
    GlobalFree(h);
    return NULL;
  }
  RemplitElement(el, detail, valeur, soin3);
  GlobalUnlock(h);
  if (!AjouteEntreeIndex(m, h, -1)) {
    GlobalFree(h);
    return NULL;
  }
  return GetEtatSchema()->IndexSoinsSchema[m].bloc;
}

int ReadEntreeIndex(const EntreeIndexSchema *e, LigneHisto *out)
{
  if (!e || !e->bloc) return 0;
  const LigneHisto *p = (const LigneHisto *)GlobalLock(e->bloc);
  if (!p) return 0;
  *out = p[e->index > 0 ? e->index : 0];
  GlobalUnlock(e->bloc);
  return 1;
}

int CompareLignesSchema(const LigneHisto *a, const LigneHisto *b)
{
  if (a->soin.date != b->soin.date) return a->soin.date < b->soin.date ? -1 : 1;
  if (a->soin.numSoin != b->soin.numSoin) return a->soin.numSoin < b->soin.numSoin ? -1 : 1;
  return 0;
}

namespace {
struct CleTri {
  int32_t date, numSoin;
  int ordre;
  EntreeIndexSchema entree;
};
int CompareCles(const void *x, const void *y)
{
  const CleTri *a = (const CleTri *)x, *b = (const CleTri *)y;
  if (a->date != b->date) return a->date < b->date ? -1 : 1;
  if (a->numSoin != b->numSoin) return a->numSoin < b->numSoin ? -1 : 1;
  return a->ordre - b->ordre;   /* stable */
}
}  // namespace

void TrieIndexSchema(int mode)
{
  int m = IndexModeSchema(mode);
  if (m < 0) return;
  IndexSoinsSchema &ix = GetEtatSchema()->IndexSoinsSchema[m];
  if (!ix.bloc || ix.nb < 2) return;
  CleTri *cles = (CleTri *)malloc(ix.nb * sizeof(CleTri));
  EntreeIndexSchema *p = (EntreeIndexSchema *)GlobalLock(ix.bloc);
  if (!cles || !p) {
    free(cles);
    if (p) GlobalUnlock(ix.bloc);
    return;
  }
  /* the keys are read once, then sorted (the comparison of CompareLignesSchema) */
  for (int i = 0; i < ix.nb; i++) {
    const LigneHisto *l = (const LigneHisto *)GlobalLock(p[i].bloc);
    const LigneHisto *el = l ? l + (p[i].index > 0 ? p[i].index : 0) : NULL;
    cles[i] = CleTri{el ? el->soin.date : 0, el ? el->soin.numSoin : 0, i, p[i]};
    if (l) GlobalUnlock(p[i].bloc);
  }
  qsort(cles, ix.nb, sizeof(CleTri), CompareCles);
  for (int i = 0; i < ix.nb; i++) p[i] = cles[i].entree;
  GlobalUnlock(ix.bloc);
  free(cles);
}

int GetListeSoinsDent(int mode, int q, int t, HGLOBAL *bloc, uint16_t *nb)
{
  int m = IndexModeSchema(mode);
  const ListeSoinsDent *l = (m >= 0 && PositionValide(q, t)) ? &GetEtatSchema()->ListeSoinsDent[m][8 * q + t] : NULL;
  if (bloc) *bloc = l ? l->bloc : NULL;
  if (nb) *nb = l ? l->nb : 0;
  return l && l->bloc && l->nb > 0;
}

void SetOrigineListeDent(int q, int t, int mode, int16_t valeur)
{
  HGLOBAL bloc;
  uint16_t nb;
  if (!GetListeSoinsDent(mode, q, t, &bloc, &nb)) return;
  LigneHisto *p = (LigneHisto *)GlobalLock(bloc);
  if (!p) return;
  for (int i = 0; i < nb; i++) p[i].valeurListe = valeur;
  GlobalUnlock(bloc);
}

int AuMoinsUnActePlanSchema(void)
{
  for (const ListeSoinsDent &l : GetEtatSchema()->ListeSoinsDent[2])
    if (l.bloc && l.nb > 0) return 1;
  return 0;
}

HGLOBAL CreePaireLigne(HGLOBAL bloc, int32_t index)
{
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof(EntreeIndexSchema));
  EntreeIndexSchema *p = h ? (EntreeIndexSchema *)GlobalLock(h) : NULL;
  if (!p) {
    if (h) GlobalFree(h);
    return NULL;
  }
  p->bloc = bloc;
  p->index = index;
  /* handed over locked: the list box keeps the pair, its owner frees it */
  return h;
}

int RemplitListeSansDent(HWND liste, int mode)
{
  int m = IndexModeSchema(mode);
  if (m < 0) return 0;
  IndexSoinsSchema &ix = GetEtatSchema()->IndexSoinsSchema[m];
  if (!ix.bloc || ix.nb == 0) return 0;
  EntreeIndexSchema *p = (EntreeIndexSchema *)GlobalLock(ix.bloc);
  if (!p) return 0;
  int listees = 0;
  for (int i = 0; i < ix.nb; i++) {
    LigneHisto el;
    if (!ReadEntreeIndex(&p[i], &el)) continue;
    const soinW &s = el.soin;
    int z1 = s.zones[0];
    if (s.zones[1] == 0 && z1 / 10 >= 1 && z1 / 10 <= 8 && z1 % 10 >= 1 && z1 % 10 <= 8) continue;
    if (s.flags & SOIN_FLAG_COPIE) continue;
    int garde = mode == SCHEMA_MODE_PLAN      ? s.type == '*'
                : mode == SCHEMA_MODE_INITIAL ? s.type == 'i'
                                              : strchr("DERT", s.type) != NULL && s.type != 0;
    if (!garde) continue;
    HGLOBAL paire = CreePaireLigne(p[i].bloc, p[i].index);
    if (!paire) continue;
    /* appended in the index list's order (date, then care number): a sorted
     * owner-drawn list compares nothing for an item being inserted */
    LRESULT n = SendMessageA(liste, LB_INSERTSTRING, (WPARAM)-1, (LPARAM)paire);
    if (n < 0) {
      GlobalUnlock(paire);
      GlobalFree(paire);
      continue;
    }
    listees++;
  }
  GlobalUnlock(ix.bloc);
  return listees > 0;
}

/* Placing quote lines into the chart's quote state: the line on its own
 * position, hidden copies on the other teeth it covers; and the small
 * operations on the state's blocks and on list items of quote lines. */
#include <string.h>

#include "C/chart/Qschm.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisSchema.h"
#include "maker/DEDOD32/DEDOD32.h"

namespace {

// Keeps the lines of each proposition in global memory blocks, one per tooth position plus one for
// lines without a tooth. EtendLigneDevisSchema stores the visible line, then walks an arch or a
// tooth mask and stores hidden copies through PlaceCopie, so counts that skip hidden lines see
// each act once. List boxes hold small references, a block handle and an index, which
// LitItemLigneDevis resolves. Proposition numbers start at 1, the arrays at 0.
int PropositionValide(int p) { return p >= 1 && p <= NB_PROPOSITIONS; }

/* The block and count of a position, the no-tooth block outside 0-3 / 0-7. */
void Emplacement(DevisSchema *s, int p, int q, int t, HGLOBAL **bloc, int16_t **nb)
{
  if (q >= 0 && q < 4 && t >= 0 && t < 8) {
    *bloc = &s->blocs[p - 1][q][t];
    *nb = &s->nb[p - 1][q][t];
  } else {
    *bloc = &s->blocsSansDent[p - 1];
    *nb = &s->nbSansDent[p - 1];
  }
}

// The block owns the obs text of its lines, so the texts go before the block. Resetting the slot
// lets it be filled or emptied again.
void LibereBloc(HGLOBAL *bloc, int16_t *nb)
{
  if (*bloc) {
    LigneDevis *l = (LigneDevis *)GlobalLock(*bloc);
    if (l) {
      for (int i = 0; i < *nb; i++)
        if (l[i].obs) GlobalFree(l[i].obs);
      GlobalUnlock(*bloc);
    }
    GlobalFree(*bloc);
  }
  *bloc = NULL;
  *nb = 0;
}

/* The copies of one placement: hidden, without text, each position once. */
struct Copies {
  LigneDevis copie;
  short proposition;
  int propre;         /* own position 8q + t, -1 none */
  // Bit 8q + t is set once that position has its copy: quadrant 1, tooth 2 is bit 10.
  uint32_t places;
};

void PlaceCopie(int q, int t, void *ctx)
{
  Copies *c = (Copies *)ctx;
  int pos = 8 * q + t;
  // The range tests come before the shift, which therefore only sees 0 to 31. Walks and masks may
  // overlap; repeats stop here.
  if (q < 0 || q > 3 || t < 0 || t > 7 || pos == c->propre || (c->places & (1u << pos))) return;
  c->places |= 1u << pos;
  AjouteLigneDevisSchema(&c->copie, (short)q, (short)t, c->proposition);
}

void Marche(Copies *c, int de, int a)
{
  QschmWalkArch(de, a, PlaceCopie, c);
}

void PlaceMasque(Copies *c, uint32_t masque)
{
  for (int pos = 0; pos < 32; pos++)
    if (masque & (1u << pos)) PlaceCopie(pos / 8, pos % 8, c);
}

// Lowers the tens digit by four for 50 to 89, so 55 becomes 15 and 85 becomes 45; other numbers
// pass unchanged.
int Permanente(int z) { return z / 10 >= 5 && z / 10 <= 8 ? z - 40 : z; }

int NbBits(uint32_t m)
{
  int n = 0;
  for (; m; m &= m - 1) n++;
  return n;
}

}  // namespace

int AjouteLigneDevisSchema(LigneDevis *ligne, short quadrant, short tooth, short proposition)
{
  DevisSchema *s = GetDevisSchema();
  if (!s || !ligne || !PropositionValide(proposition)) return 0;
  HGLOBAL *bloc;
  int16_t *nb;
  Emplacement(s, proposition, quadrant, tooth, &bloc, &nb);
  HGLOBAL h;
  if (*bloc && *nb > 0) {
    // A failed GlobalReAlloc leaves the old block valid, so the slot is not overwritten until the
    // result is known.
    h = GlobalReAlloc(*bloc, (SIZE_T)(*nb + 1) * sizeof(LigneDevis), GMEM_MOVEABLE);
    if (!h) return 0;
  } else {
    if (*bloc) GlobalFree(*bloc);
    *nb = 0;
    h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(LigneDevis));
    if (!h) {
      *bloc = NULL;
      return 0;
    }
  }
  *bloc = h;
  LigneDevis *l = (LigneDevis *)GlobalLock(h);
  if (!l) return 0;
  // The copy includes the obs handle, which the block now owns. The count rises only after the
  // line is written.
  l[*nb] = *ligne;
  GlobalUnlock(h);
  (*nb)++;
  return 1;
}

// The first matching case decides which teeth get copies: CCAM bridge, group zone, range with
// mask, then plain range. The caller's own line loses its hidden flag.
void EtendLigneDevisSchema(LigneDevis *ligne, short proposition, short quadrant, short tooth)
{
  if (!GetDevisSchema() || !ligne || !PropositionValide(proposition)) return;
  ligne->soin.flags &= (uint8_t)~DEVIS_FLAG_CACHEE;
  AjouteLigneDevisSchema(ligne, quadrant, tooth, proposition);

  Copies c;
  c.copie = *ligne;
  // Only the visible line may carry the text; LibereBloc would otherwise free the same handle once
  // per copy.
  c.copie.obs = NULL;
  c.copie.soin.flags |= DEVIS_FLAG_CACHEE;
  c.proposition = proposition;
  c.propre = quadrant >= 0 && quadrant < 4 && tooth >= 0 && tooth < 8 ? 8 * quadrant + tooth : -1;
  c.places = 0;
  const soinW &s = ligne->soin;
  uint8_t f = s.flags;

  if ((f & DEVIS_FLAG_BRIDGE) && (ligne->soin2.flags & SOIN2_FLAG_CCAM)) {
    const void *d = &ligne->soin2;
    // Quadrant -1, a line without a tooth, also takes this upper arch.
    if (quadrant <= 1)
      Marche(&c, GetdntExcluantDentsDeSagesse(18, d), GetdntExcluantDentsDeSagesse(28, d));
    else
      Marche(&c, GetdntExcluantDentsDeSagesse(48, d), GetdntExcluantDentsDeSagesse(38, d));
    return;
  }
  if (IsNumDentGroupe(s.zones[0])) {
    for (int i = 0; i < 4; i++) {
      if (i > 0 && !IsNumDentGroupe(s.zones[i])) continue;
      int debut, fin;
      if (!GetdntDebFinDansSextant(s.zones[i], &debut, &fin)) continue;
      Marche(&c, GetdntExcluantDentsDeSagesse(debut, &ligne->soin2), GetdntExcluantDentsDeSagesse(fin, &ligne->soin2));
    }
    /* The line's own mask: the working care line may belong to another line
     * (a quote loaded from the files). */
    PlaceMasque(&c, s.masqueDents);
    return;
  }
  if ((f & DEVIS_FLAG_PLAGE) && (f & DEVIS_FLAG_MASQUE)) {
    // Mask 0x0300 covers positions 8 and 9, the first two teeth of quadrant 1; a single bit adds
    // no copy.
    if (NbBits(s.masqueDents) > 1) PlaceMasque(&c, s.masqueDents);
    return;
  }
  // Zones 0 and 2 are the two ends: 51 and 53 walk from 11 to 13. A zero or equal end adds
  // nothing.
  if ((f & DEVIS_FLAG_PLAGE) && c.propre >= 0) {
    int de = Permanente(s.zones[0]), a = Permanente(s.zones[2]);
    if (de != a && a) Marche(&c, de, a);
  }
}

// List items that refer to these blocks must not be read afterwards, as their handles are freed.
void VideDevisSchemaProposition(short proposition)
{
  DevisSchema *s = GetDevisSchema();
  if (!s || !PropositionValide(proposition)) return;
  int p = proposition - 1;
  for (int q = 0; q < 4; q++)
    for (int t = 0; t < 8; t++) LibereBloc(&s->blocs[p][q][t], &s->nb[p][q][t]);
  LibereBloc(&s->blocsSansDent[p], &s->nbSansDent[p]);
  s->acompte[p] = 0;
  s->valide[p] = 0;
  s->acompteEuro[p] = 0;
}

// Returns 1 even for an empty position, so callers must test the block as well. Unlike
// Emplacement, it refuses positions out of range other than -1.
int GetDevisSchemaDent(int proposition, int quadrant, int tooth, HGLOBAL *bloc, int *nb)
{
  *bloc = NULL;
  *nb = 0;
  DevisSchema *s = GetDevisSchema();
  if (!s || !PropositionValide(proposition)) return 0;
  if (quadrant == -1 || tooth == -1) {
    *bloc = s->blocsSansDent[proposition - 1];
    *nb = s->nbSansDent[proposition - 1];
    return 1;
  }
  if (quadrant < 0 || quadrant > 3 || tooth < 0 || tooth > 7) return 0;
  *bloc = s->blocs[proposition - 1][quadrant][tooth];
  *nb = s->nb[proposition - 1][quadrant][tooth];
  return 1;
}

static short CompteVisibles(HGLOBAL bloc, int nb)
{
  const LigneDevis *l = bloc && nb > 0 ? (const LigneDevis *)GlobalLock(bloc) : NULL;
  if (!l) return 0;
  short n = 0;
  for (int i = 0; i < nb; i++)
    if (!(l[i].soin.flags & DEVIS_FLAG_CACHEE)) n++;
  GlobalUnlock(bloc);
  return n;
}

short CompteLignesVisiblesProposition(short proposition)
{
  DevisSchema *s = GetDevisSchema();
  if (!s || !PropositionValide(proposition)) return 0;
  int p = proposition - 1;
  short n = CompteVisibles(s->blocsSansDent[p], s->nbSansDent[p]);
  for (int q = 0; q < 4; q++)
    for (int t = 0; t < 8; t++) n = (short)(n + CompteVisibles(s->blocs[p][q][t], s->nb[p][q][t]));
  return n;
}

LigneDevisRef *CreeItemLigneDevis(HGLOBAL bloc, short index)
{
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof(LigneDevisRef));
  LigneDevisRef *r = h ? (LigneDevisRef *)GlobalLock(h) : NULL;
  if (!r) {
    if (h) GlobalFree(h);
    return NULL;
  }
  // The block stays locked on return: the list keeps this pointer, and LibereItemLigneDevis
  // recovers the handle from it.
  r->bloc = bloc;
  r->index = index;
  return r;
}

void LibereItemLigneDevis(LigneDevisRef *item)
{
  HGLOBAL h = item ? GlobalHandle(item) : NULL;
  if (!h) return;
  GlobalUnlock(h);
  GlobalFree(h);
}

int AjouteItemLigneDevis(HWND liste, HGLOBAL bloc, int index, const LigneDevis *ligne)
{
  LigneDevisRef *item = CreeItemLigneDevis(bloc, (short)index);
  if (!item) return 0;
  LONG style = GetWindowLongA(liste, GWL_STYLE);
  // An owner-drawn list without LBS_HASSTRINGS stores the LB_ADDSTRING parameter itself as item
  // data; other lists copy the text and need the item set separately.
  int donnee = (style & (LBS_OWNERDRAWFIXED | LBS_OWNERDRAWVARIABLE)) && !(style & LBS_HASSTRINGS);
  LRESULT r;
  if (donnee) {
    r = SendMessageA(liste, LB_ADDSTRING, 0, (LPARAM)item);
  } else {
    char libelle[21];
    memcpy(libelle, ligne->soin.libelle, 20);
    libelle[20] = 0;
    r = SendMessageA(liste, LB_ADDSTRING, 0, (LPARAM)libelle);
    if (r >= 0) SendMessageA(liste, LB_SETITEMDATA, (WPARAM)r, (LPARAM)item);
  }
  if (r < 0) {
    LibereItemLigneDevis(item);
    return 0;
  }
  return 1;
}

// LB_ERR is tested because callers pass the LB_GETITEMDATA result straight in. The index is not
// checked against the block, and the obs handle in the copy still belongs to the block.
int LitItemLigneDevis(const LigneDevisRef *item, LigneDevis *out)
{
  if (!item || (LRESULT)item == LB_ERR || !item->bloc) return 0;
  const LigneDevis *l = (const LigneDevis *)GlobalLock(item->bloc);
  if (!l) return 0;
  *out = l[item->index];
  GlobalUnlock(item->bloc);
  return 1;
}

// A line with text counts twice: three lines, one of them with text, give 4.
short CompteLignesListeDevis(HWND liste)
{
  LRESULT n = SendMessageA(liste, LB_GETCOUNT, 0, 0);
  if (n <= 0) return 0;
  short lignes = (short)n;
  for (LRESULT i = 0; i < n; i++) {
    LigneDevis l;
    if (LitItemLigneDevis((const LigneDevisRef *)SendMessageA(liste, LB_GETITEMDATA, (WPARAM)i, 0), &l) && l.obs)
      lignes++;
  }
  return lignes;
}

/* The teeth page's choice as a set of buttons, without a window: the zone
 * table (which zones hold each tooth), the zone rules a click applies, the
 * reading of the tooth buttons and the tooth codes they give a care line. */
#include "C/acts/PageDents.h"

#include <string.h>

#include "maker/DEDOD32/DEDOD32.h"

namespace {

// Keeps the checked state of the tooth and zone buttons in a caller-owned BoutonsDents and
// converts it to and from the codes of a care line. After a click, CliqueBoutonDents adjusts the
// other buttons from the constant tables below. To store teeth, LitBoutonsDents first gathers a
// count and a place mask, which CodeDentsLigne then turns into codes; CodeZonesLigne does the same
// for zones straight from the buttons. BoutonsDeLigne goes the other way, from a line's codes to
// checked buttons.
enum { NB_ZONES_RANG = 13 };

// Both numbers are button ids: 500 + tooth and 700 + zone. Readers stop at the first zone that is
// not positive, so the used entries must come first.
struct RangZones {
  int16_t dent;
  int16_t zones[NB_ZONES_RANG];
};

// Puts the whole mouth (700) in front of the three zones and fills the other nine places with the
// -1 that ends the list.
#define RANG(d, arcade, quadrant, sextant) {d, {700, arcade, quadrant, sextant, -1, -1, -1, -1, -1, -1, -1, -1, -1}}

/* One row per tooth button: the zone buttons that hold it. */
const RangZones ZONES[DENTS_NB_RANGS] = {
    RANG(514, 701, 710, 703), RANG(515, 701, 710, 703), RANG(516, 701, 710, 703), RANG(517, 701, 710, 703),
    RANG(518, 701, 710, 703), RANG(554, 701, 710, 703), RANG(555, 701, 710, 703),
    RANG(511, 701, 710, 704), RANG(512, 701, 710, 704), RANG(513, 701, 710, 704), RANG(551, 701, 710, 704),
    RANG(552, 701, 710, 704), RANG(553, 701, 710, 704),
    RANG(521, 701, 720, 704), RANG(522, 701, 720, 704), RANG(523, 701, 720, 704), RANG(561, 701, 720, 704),
    RANG(562, 701, 720, 704), RANG(563, 701, 720, 704),
    RANG(524, 701, 720, 705), RANG(525, 701, 720, 705), RANG(526, 701, 720, 705), RANG(527, 701, 720, 705),
    RANG(528, 701, 720, 705), RANG(564, 701, 720, 705), RANG(565, 701, 720, 705),
    RANG(534, 702, 730, 706), RANG(535, 702, 730, 706), RANG(536, 702, 730, 706), RANG(537, 702, 730, 706),
    RANG(538, 702, 730, 706), RANG(574, 702, 730, 706), RANG(575, 702, 730, 706),
    RANG(531, 702, 730, 707), RANG(532, 702, 730, 707), RANG(533, 702, 730, 707), RANG(571, 702, 730, 707),
    RANG(572, 702, 730, 707), RANG(573, 702, 730, 707),
    RANG(541, 702, 740, 707), RANG(542, 702, 740, 707), RANG(543, 702, 740, 707), RANG(581, 702, 740, 707),
    RANG(582, 702, 740, 707), RANG(583, 702, 740, 707),
    RANG(544, 702, 740, 708), RANG(545, 702, 740, 708), RANG(546, 702, 740, 708), RANG(547, 702, 740, 708),
    RANG(548, 702, 740, 708), RANG(584, 702, 740, 708), RANG(585, 702, 740, 708),
};
#undef RANG

/* The rule of a checked zone button. A sextant whose two neighbours of the
 * same arch are checked too becomes its arch; otherwise each rule releases
 * one button and unchecks others. */
struct RegleZone {
  int16_t bouton;
  int16_t voisins[2];  /* a sextant's two others (0: no such case) */
  int16_t arcade;      /* checked in their place */
  // Goes through Relache, so the whole mouth and the style box are cleared with it, unlike the
  // decoche entries.
  int16_t relache;
  int16_t decoche[4];  /* 0: free slot */
};

// Row order matters, because a click runs the rules from its own row downwards. With 710 checked,
// a click on 703 reaches row 703 first and unchecks 710, so row 710 no longer fires. A click on
// 710 starts below the sextants, and its own rule unchecks 703.
const RegleZone REGLES[DENTS_NB_REGLES] = {
    {701, {0, 0}, 0, 703, {704, 705, 710, 720}},
    {702, {0, 0}, 0, 706, {707, 708, 730, 740}},
    {703, {704, 705}, 701, 701, {710, 0, 0, 0}},
    {704, {703, 705}, 701, 701, {710, 720, 0, 0}},
    {705, {703, 704}, 701, 701, {720, 0, 0, 0}},
    {706, {707, 708}, 702, 702, {730, 0, 0, 0}},
    {707, {706, 708}, 702, 702, {730, 740, 0, 0}},
    {708, {706, 707}, 702, 702, {740, 0, 0, 0}},
    {710, {0, 0}, 0, 701, {703, 704, 0, 0}},
    {720, {0, 0}, 0, 701, {704, 705, 0, 0}},
    {730, {0, 0}, 0, 702, {706, 707, 0, 0}},
    {740, {0, 0}, 0, 702, {707, 708, 0, 0}},
};

/* The zone buttons in id order. */
const int16_t ZONES_ORDRE[DENTS_NB_REGLES] = {701, 702, 703, 704, 705, 706, 707, 708, 710, 720, 730, 740};

/* Releasing a button: the whole mouth and the drawing style's no-tooth box
 * go with it. */
void Relache(BoutonsDents *b, int id, int *style164)
{
  Coche(b, DENTS_BOUCHE, 0);
  if (style164) *style164 = 0;
  Coche(b, id, 0);
}

/* A place's number: deciduous (+ 40) when its deciduous button is checked
 * and the line's deciduous mask has its bit. */
int NumeroPlace(const BoutonsDents *b, int q, int t, uint32_t masqueLactees)
{
  // Quadrant 1, place 4 is tooth 14: with button 554 checked and mask bit 3 set the answer is 54,
  // otherwise 14. Places above 5 have no deciduous tooth.
  const int dent = q * 10 + t;
  if (t <= 5 && EstCoche(b, 500 + dent + 40) && (masqueLactees & (1u << ((q - 1) * 8 + t - 1)))) return dent + 40;
  return dent;
}

}  // namespace

void EffaceBoutonsDents(BoutonsDents *b) { memset(b, 0, sizeof *b); }

int EstCoche(const BoutonsDents *b, int id)
{
  // An id outside the button range reads as unchecked, and Coche ignores it, so callers need no
  // range test.
  return id >= DENTS_BOUTON_PREMIER && id <= DENTS_BOUTON_DERNIER && b->coche[id - DENTS_BOUTON_PREMIER];
}

void Coche(BoutonsDents *b, int id, int etat)
{
  if (id >= DENTS_BOUTON_PREMIER && id <= DENTS_BOUTON_DERNIER) b->coche[id - DENTS_BOUTON_PREMIER] = etat ? 1 : 0;
}

int EstBoutonDent(int id) { return ZonesDeDent(id) != NULL; }

int EstBoutonZone(int id)
{
  if (id == DENTS_BOUCHE) return 1;
  for (int16_t z : ZONES_ORDRE)
    if (z == id) return 1;
  return 0;
}

// Takes the button id (514), not the tooth number (14). The result points into the constant table;
// NULL also serves as the test that an id is no tooth button.
const int16_t *ZonesDeDent(int dent)
{
  for (const RangZones &r : ZONES)
    if (r.dent == dent) return r.zones;
  return NULL;
}

// The clicked button's new state must already be in b: it is read here to decide what happens to
// the others.
void CliqueBoutonDents(BoutonsDents *b, int id, int *style164)
{
  if (const int16_t *zones = ZonesDeDent(id)) {
    if (EstCoche(b, id)) {
      // The permanent and deciduous teeth of one place exclude each other: checking 514 unchecks
      // 554 and the reverse. 516 would give 556, which has no row, so nothing is cleared.
      const int jumelle = id < 550 ? id + 40 : id - 40;
      if (ZonesDeDent(jumelle)) Coche(b, jumelle, 0);
    }
    // Runs whether the tooth was checked or unchecked: once teeth are chosen singly, a zone
    // holding this one no longer describes the choice.
    for (int i = 0; i < NB_ZONES_RANG && zones[i] > 0; i++) Coche(b, zones[i], 0);
    return;
  }
  if (!EstBoutonZone(id)) return;
  int premiere = 0;
  if (id == DENTS_BOUCHE) {
    if (style164) *style164 = EstCoche(b, DENTS_BOUCHE);
    if (EstCoche(b, DENTS_BOUCHE))
      for (int16_t z : ZONES_ORDRE) Coche(b, z, 0);
  } else {
    while (premiere < DENTS_NB_REGLES && REGLES[premiere].bouton != id) premiere++;
  }
  for (int i = premiere; i < DENTS_NB_REGLES; i++) {
    const RegleZone &r = REGLES[i];
    if (!EstCoche(b, r.bouton)) continue;
    // With 703 and 705 checked, a click on 704 checks 701 and clears all three sextants.
    if (r.voisins[0] && EstCoche(b, r.voisins[0]) && EstCoche(b, r.voisins[1])) {
      Coche(b, r.arcade, 1);
      Coche(b, r.bouton, 0);
      Coche(b, r.voisins[0], 0);
      Coche(b, r.voisins[1], 0);
      continue;
    }
    Relache(b, r.relache, style164);
    for (int16_t d : r.decoche)
      if (d) Coche(b, d, 0);
  }
  // The clicked zone replaces single teeth, so its permanent and deciduous teeth are unchecked.
  // For the whole mouth this clears every tooth, as 700 stands in each row.
  for (const RangZones &r : ZONES)
    for (int i = 0; i < NB_ZONES_RANG && r.zones[i] > 0; i++)
      if (r.zones[i] == id) Coche(b, r.dent, 0);
}

// Each place has one mask bit, shared by its permanent and deciduous teeth: tooth 36 is bit 2 * 8
// + 5 = 21. premiere and derniere follow the quadrant order of this walk, not the arch, and keep
// the permanent number even for a deciduous button (554 gives 14).
void LitBoutonsDents(const BoutonsDents *b, const DentsQuestions *q, uint32_t *masqueLactees, LectureDents *out)
{
  memset(out, 0, sizeof *out);
  for (int quadrant = 1; quadrant <= 4; quadrant++) {
    for (int t = 1; t <= 8; t++) {
      const int dent = quadrant * 10 + t;
      const uint32_t bit = 1u << ((quadrant - 1) * 8 + t - 1);
      const int lacteeInitiale =
          t <= 5 && q && q->decalageLactee && q->decalageLactee(q->contexte, quadrant - 1, t - 1) == 40;
      if (EstCoche(b, 500 + dent)) {
        out->nombre++;
        out->masque |= bit;
        if (!out->premiere) out->premiere = dent;
        out->derniere = dent;
        if (lacteeInitiale && q->avertitPermanente) q->avertitPermanente(q->contexte, dent);
      }
      if (t <= 5 && EstCoche(b, 500 + dent + 40)) {
        out->nombre++;
        out->masque |= bit;
        if (!out->premiere) out->premiere = dent;
        out->derniere = dent;
        // The callback gets the mask's address and can change it, so CodeDentsLigne should be
        // given the mask as it stands after this reading.
        if (!lacteeInitiale && q && q->ajouteLactee) q->ajouteLactee(q->contexte, dent + 40, masqueLactees);
      }
    }
  }
}

void CodeDentsLigne(const BoutonsDents *b, const LectureDents *lu, uint32_t masqueLactees, CodesDentsLigne *c)
{
  if (lu->nombre > 1) {
    c->flags |= LIGNE_DENTS_PLUSIEURS;
    int min = 32, max = -1, arcades = 0;
    for (int bit = 0; bit < 32; bit++) {
      if (!(lu->masque & (1u << bit))) continue;
      const int r = Dedod_RangArcade(bit / 8 + 1, bit % 8 + 1);
      if (r < min) min = r;
      if (r > max) max = r;
      // Ends at 3 when ranks fall on both sides of 16, that is on both arches; such a choice is
      // never a run.
      arcades |= r < 16 ? 1 : 2;
    }
    int suivie = arcades != 3;
    // A run needs every rank from min to max in the mask; one gap makes the choice disjoint.
    for (int r = min; suivie && r <= max; r++) {
      int q, t;
      Dedod_PlaceArcade(r, &q, &t);
      if (!(lu->masque & (1u << ((q - 1) * 8 + t - 1)))) suivie = 0;
    }
    memset(c->zones, 0, sizeof c->zones);
    if (!suivie) {
      c->flags |= LIGNE_DENTS_DISJOINTES;
      const int q = lu->derniere / 10, t = lu->derniere % 10;
      // A disjoint choice keeps its teeth in the mask, and the code holds just the last one read.
      // Teeth 14 and 36, when found disjoint, give code 36 and mask bits 3 and 21.
      c->zones[0] = (uint8_t)NumeroPlace(b, q, t, masqueLactees);
      c->masque = lu->masque;
    } else {
      c->flags &= (uint8_t)~LIGNE_DENTS_DISJOINTES;
      // A run is fully described by its two ends, in zones[0] and zones[2], so no mask is kept.
      c->masque = 0;
      int q, t;
      Dedod_PlaceArcade(min, &q, &t);
      c->zones[0] = (uint8_t)NumeroPlace(b, q, t, masqueLactees);
      Dedod_PlaceArcade(max, &q, &t);
      c->zones[2] = (uint8_t)NumeroPlace(b, q, t, masqueLactees);
    }
    return;
  }
  c->flags &= (uint8_t)~(LIGNE_DENTS_PLUSIEURS | LIGNE_DENTS_DISJOINTES);
  c->masque = 0;
  if (lu->nombre == 1) {
    memset(c->zones, 0, sizeof c->zones);
    c->zones[0] = (uint8_t)NumeroPlace(b, lu->premiere / 10, lu->premiere % 10, masqueLactees);
    return;
  }
  // Without a tooth, a pair whose second byte is set is left alone: BoutonsDeLigne reads such a
  // pair as a two-character drawing style code.
  if (!c->zones[1]) c->zones[0] = 0;
  if (!c->zones[3]) c->zones[2] = 0;
}

// Returns the number of codes written, at most four: 703 and 720 give 3, 20, 0, 0 and the answer
// 2. Later zones are dropped and not counted. nombre is added to, so the caller must initialise
// it.
int CodeZonesLigne(const BoutonsDents *b, CodesDentsLigne *c, int *nombre)
{
  memset(c->zones, 0, sizeof c->zones);
  int n = 0;
  for (int16_t z : ZONES_ORDRE) {
    if (n == 4) break;
    if (!EstCoche(b, z)) continue;
    c->zones[n++] = (uint8_t)(z - 700);
    *nombre += GetNombreDentDansSextant(z - 700);
  }
  return n;
}

// Only checks buttons and clears none, so b should start out empty.
void BoutonsDeLigne(const uint8_t zones[4], uint8_t flags, const int16_t *liste, int nbListe, BoutonsDents *b)
{
  if (flags & LIGNE_DENTS_BOUCHE) Coche(b, DENTS_BOUCHE, 1);
  const int groupe = IsNumDentGroupe(zones[0]);
  if (!groupe && zones[1]) {
    /* two characters of the drawing style's code, read as a number */
    const int c0 = zones[0], c1 = zones[1];
    if (c0 < '0' || c0 > '9') return;
    // '2','0' gives 20 and button 720; '3' followed by a non-digit gives 3 and button 703.
    const int n = c1 >= '0' && c1 <= '9' ? (c0 - '0') * 10 + (c1 - '0') : c0 - '0';
    if ((n >= 1 && n <= 9) || n == 10 || n == 20 || n == 30 || n == 40) Coche(b, 700 + n, 1);
    return;
  }
  // Zones are checked before teeth because the next loop tests which teeth they already cover.
  for (int i = 0; i < nbListe && liste[i] > 0; i++)
    if (IsNumDentGroupe(liste[i]) && EstBoutonZone(700 + liste[i])) Coche(b, 700 + liste[i], 1);
  for (int i = 0; i < nbListe && liste[i] > 0; i++) {
    const int16_t *z = liste[i] > 10 ? ZonesDeDent(500 + liste[i]) : NULL;
    if (!z) continue;
    int couverte = 0;
    // Coverage counts only when the line starts with a group code. If 703 is checked, tooth 14 is
    // left unchecked while 24, outside that sextant, is checked.
    for (int k = 0; groupe && k < NB_ZONES_RANG && z[k] > 0; k++) couverte |= EstCoche(b, z[k]);
    if (!couverte) Coche(b, 500 + liste[i], 1);
  }
}

// Answers the button id for a zone or tooth code, 14 giving 514, or 0 when no button matches.
int BoutonDentAutorisee(int entree)
{
  if (IsNumDentGroupe(entree)) return 700 + entree;
  if (ZonesDeDent(500 + entree)) return 500 + entree;
  return 0;
}

/* SaveClients2Patient: the rights gathered by the patient form or the card
 * save, merged with the stored CLIENTS2.DAT record, laid out as a version-13
 * record, written, and carried into the patient's CLIENTW4 block. */
#include "C/patients/SaveClients2.h"

#include <string.h>

#include <vector>

#include "C/frame/ComboRef.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/Log.h"
#include "C/patients/Clie4File.h"
#include "C/patients/Clients2File.h"
#include "C/patients/PatientKeys.h"
#include "C/patients/PatientsPending.h"
#include "C/patients/PatientsState.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/qxvx/qxvx.h"

static const char kClients2[] = "%sCLIENTS2.DAT";

enum {
  BLOC_SLACK = 1792,          /* room kept after the blocks of a new buffer */
  BIT_ALD3 = 0x02,            /* 703 bit 1: a changed ALD row of kind '3' */
  BIT_FORM_CLEARED = 0x04,    /* 703 bit 2 */
  BIT_FORM = 0x08,            /* 703 bit 3 */
  BIT_AMC_PERIODES = 0x10,    /* 703 bit 4 */
  BIT_CLEARED_WITH_2 = 0x20,  /* 703 bit 5 */
  BITS_MARQUES = 0x3C,        /* 703 bits 2-5, kept in the pending marks */
  MUTUELLE_ORGANISME_AT = 4,
  CLE_DEBUT = 377, CLE_FIN = 389, /* 377..388: the stored insurer key and its form */
  TEXTE_COURT = 127, TEXTE_LONG = 254
};

/* One block of the variable part: where it comes from and how long it is. */
struct Bloc {
  const void *data;
  int length;
};

static int LongueurTexte(const char *text) { return text ? (int)strlen(text) + 1 : 0; }

static int EstCentreAbsent(const char *centre) { return !centre || strncmp(centre, "99999", 5) == 0; }

/* The block of pair i of a whole stored record, or {null, 0}. */
static Bloc BlocStocke(const std::vector<char> &rec, int i)
{
  Bloc b = {NULL, 0};
  if (rec.size() < CLIENTW2_HEADER_END) return b;
  const Clients2Pair &p = Clients2Head(rec.data())->pairs[i];
  if (p.offset < CLIENTW2_FIXED || p.length <= 0 || (size_t)p.offset + (size_t)p.length > rec.size()) return b;
  b.data = rec.data() + p.offset;
  b.length = p.length;
  return b;
}

/* Step c: the ALD rows of the given rights block against the stored one. */
static void CompareLignesAld(CLIENTW2 *stocke, CLIENTW2 *donne, const DroitsBloc &sb, DroitsBloc *gb, int carte,
                             int couverture)
{
  if (!couverture) {
    gb->nombrePeriodes = sb.nombrePeriodes;
    memcpy(gb->periodes, sb.periodes, sizeof gb->periodes);
  }
  for (int n = 0; n < sb.nombreLignesAld && n < ALD_ROWS_CLIENTW2; n++) {
    uint8_t bit = (uint8_t)(1u << n);
    if (carte) {
      stocke->masqueAld1 &= (uint8_t)~bit;
      donne->masqueAld1 &= (uint8_t)~bit;
      stocke->bitsDroits &= (uint8_t)~BIT_ALD3;
      donne->bitsDroits &= (uint8_t)~BIT_ALD3;
      continue;
    }
    if (sb.ald[n].debut != gb->ald[n].debut || sb.ald[n].fin != gb->ald[n].fin || sb.ald[n].code != gb->ald[n].code) {
      stocke->masqueAld1 |= bit;
      donne->masqueAld1 |= bit;
    }
    if ((donne->masqueAld1 & bit) && gb->ald[n].genre == '3') {
      stocke->bitsDroits |= BIT_ALD3;
      donne->bitsDroits |= BIT_ALD3;
    }
  }
}

/* A complementary period (29 bytes: code, begin and end texts) with no date. */
static int PeriodeVide(const uint8_t *p)
{
  static const char kZero[9] = "00000000";
  int vide = 1;
  for (int i = 0; i < C4_PERIODE1_END - C4_PERIODE1; i++) vide = vide && p[i] == 0;
  return vide || (memcmp(p + C4_PERIODE_DEBUT, kZero, 9) == 0 && memcmp(p + C4_PERIODE_FIN, kZero, 9) == 0);
}

static int PeriodesDifferent(const uint8_t *stocke, const uint8_t *donne)
{
  if (PeriodeVide(donne) && PeriodeVide(stocke)) return 0;
  return memcmp(stocke, donne, C4_PERIODE1_END - C4_PERIODE1) != 0;
}

/* Step g: the identity read from the card still holds when the registration
 * number, the birth digits and the rights fields are those stored. */
static int CarteToujoursValable(const CLIENTW2 *stocke, const CLIENTW2 *donne)
{
  char nir[32];
  Qctrl_NumSSCompact(ClientCourant()->numSS, (int)sizeof ClientCourant()->numSS, nir, sizeof nir);
  char a[15], b[15];
  memset(a, 0, sizeof a);
  memset(b, 0, sizeof b);
  memcpy(a, nir, strnlen(nir, sizeof a));
  memcpy(b, donne->droitsIdentifiant, sizeof b);
  if (!a[0]) memcpy(a, b, sizeof a);
  if (!b[0]) memcpy(b, a, sizeof b);
  if (memcmp(a, b, sizeof a) != 0) return 0;
  for (int i = 0; i < (int)sizeof stocke->naissance; i++) {
    char x = stocke->naissance[i], y = donne->naissance[i];
    if (x < '0' || x > '9') x = '0';
    if (y < '0' || y > '9') y = '0';
    if (x != y) return 0;
  }
  return EgaliteDroitsClients2(stocke, donne);
}

/* Reads patient n's record whole (the merge needs the stored blocks), with a
 * wait lock. 1 when it exists. */
static int LitStocke(int32_t numero, std::vector<char> *rec)
{
  uint16_t len = 0;
  int st = Clients2LitVerrouille(numero, &len);
  if (st != B_OK && st != B_DATA_BUFFER_TOO_SHORT) return 0;
  const char *p = GetPatientsState()->clients2.p;
  rec->assign(p, p + len);
  if (rec->size() > CLIENTW2_FIXED) Clients2ClearBadPairs(rec->data(), rec->size());
  return 1;
}

/* Steps 7 and 8: the CLIENTW4 block of the patient. */
static void EcritClie4(const SaveClients2Args *a, uint16_t appariement)
{
  if (!a->clie4Travail || !OpenClie4File()) return;
  PatientsState *s = GetPatientsState();
  int32_t n = a->numero;
  LitClie4Record(n, B_GET_EQUAL);
  if (!s->clie4File || !s->clie4.p) return;
  uint8_t *b = (uint8_t *)s->clie4.p;
  CLIENTW4 *c4 = (CLIENTW4 *)b;
  c4->numero = n;
  c4->appariement = appariement;
  const uint8_t *w = (const uint8_t *)a->clie4Travail; /* bytes 6..653 */
  if (a->couvertureComp) memcpy(b + 6, w, CLIENTW4_TRAVAIL);
  else memcpy(b + 6, w, C4_CONTRAT - 6); /* 6-114, 115-143, 144-212, 213-324, 325-327, 328-393 */
  if (a->mutuelle && a->couvertureComp && !a->droitsImportes) {
    uint16_t org;
    memcpy(&org, (const char *)a->mutuelle + MUTUELLE_ORGANISME_AT, sizeof org);
    if (org != ClientCourant()->codeMutuelle) memset(b + C4_CONTRAT, 0, C4_CONTRAT_END - C4_CONTRAT);
  }
  if (a->clie4Var && a->clie4VarLength > 0) {
    size_t len = (size_t)a->clie4VarLength;
    if (c4->longueurVariable == a->clie4VarLength && s->clie4.size >= CLIENTW4_INITIAL + len) {
      memcpy(b + C4_VARIABLE, a->clie4Var, len);
    } else {
      GlobalBlock nb = {NULL, NULL, 0};
      if (GlobalBlockEnsure(&nb, CLIENTW4_INITIAL + len)) {
        memcpy(nb.p, b, C4_CONTRAT_END);
        memcpy(nb.p + C4_VARIABLE, a->clie4Var, len);
        ((CLIENTW4 *)nb.p)->longueurVariable = a->clie4VarLength;
        GlobalBlockFree(&s->clie4);
        s->clie4 = nb;
        b = (uint8_t *)s->clie4.p;
      } else {
        LOG(WARNING) << "SaveClients2Patient : no memory for the CLIENTW4 variable part, block kept";
      }
    }
  }
  if (a->bloc56) memcpy(b + 654, a->bloc56, CLIENTW4_BLOC56);
  int st = WriteClie4Record(n);
  if (st != B_OK) LOG(ERROR) << "SaveClients2Patient : CLIENTW4 of " << n << " not written, status " << st;
  CloseClie4File();
}

static int Termine(int answer)
{
  GetPatientsState()->modifFlags &= ~(uint32_t)FICHE_MODE_CARTE;
  return answer;
}

int SaveClients2Patient(const SaveClients2Args *a)
{
  if (!a || !a->fixe) return Termine(0);
  const int32_t n = a->numero;
  const int carte = GetModeCarteClients2();

  /* 1. The blocks given, in the order of the pairs. */
  Bloc blocs[CLIENTW2_PAIRS];
  for (int i = 0; i < CLIENTW2_TEXTES; i++) blocs[i] = {a->textes[i], LongueurTexte(a->textes[i])};
  blocs[C2_BLOC_ORGANISME] = {a->itemOrganisme, LongueurTexte(a->itemOrganisme)};
  blocs[C2_BLOC_DROITS] = {a->droits, a->droits ? DROITS_BLOC_SIZE : 0};
  blocs[C2_BLOC_TEXTE748] = {a->texte748, LongueurTexte(a->texte748)};
  blocs[C2_BLOC_CENTRE] = {a->centre, EstCentreAbsent(a->centre) ? 0 : LongueurTexte(a->centre)};
  blocs[C2_BLOC_TEXTE756] = {a->texte756, LongueurTexte(a->texte756)};
  blocs[C2_BLOC_TEXTE760] = {a->texte760, LongueurTexte(a->texte760)};
  blocs[C2_BLOC_121] = {a->bloc121, a->bloc121 ? BLOC121_SIZE : 0};
  long total = CLIENTW2_HEADER_END;
  for (const Bloc &b : blocs) total += b.length;
  if (total - 1 > CLIENTW2_MAX_RECORD) {
    LOG(WARNING) << "SaveClients2Patient : record of " << n << " too long (" << total << " bytes), not written";
    return Termine(0);
  }

  /* 2. The stored record. */
  if (!OpenClients2File()) return Termine(0);
  PatientsState *s = GetPatientsState();
  std::vector<char> stockeRec;
  int existe = LitStocke(n, &stockeRec);
  CLIENTW2 donne;
  memcpy(&donne, a->fixe, sizeof donne);
  CLIENTW2 stocke;
  memset(&stocke, 0, sizeof stocke);
  if (existe) memcpy(&stocke, stockeRec.data(), stockeRec.size() < sizeof stocke ? stockeRec.size() : sizeof stocke);
  DroitsBloc droits;
  if (a->droits) {
    memcpy(&droits, a->droits, sizeof droits);
    blocs[C2_BLOC_DROITS].data = &droits;
  }
  std::vector<char> copies; /* stored blocks taken over, kept alive until written */

  if (existe) {
    /* a. A full stored identifier wins over a shorter given one. */
    if (LongueurChamp(stocke.identifiant, 20) > 14 && LongueurChamp(donne.identifiant, 20) < 15)
      memcpy(donne.identifiant, stocke.identifiant, sizeof donne.identifiant);
    /* b. The form's one-shot reference switch. */
    if (a->droitsModifies) {
      if (donne.refDateSwitch == 1) {
        if (donne.droitsCode == stocke.droitsCode) {
          donne.droitsCode = 0;
          donne.droitsDate = 0;
        }
        if (donne.mot647 == 1) donne.mot647 = 0;
        donne.refDateSwitch = 0;
      } else if (donne.refDateSwitch == 2) {
        donne.refDateSwitch = 0;
      }
    }
    /* c. ALD rows changed since the stored rights block. */
    Bloc sb = BlocStocke(stockeRec, C2_BLOC_DROITS);
    if ((GetAmoModifFlag() || carte) && a->droits && sb.length >= DROITS_BLOC_SIZE) {
      DroitsBloc stockeDroits;
      memcpy(&stockeDroits, sb.data, sizeof stockeDroits);
      CompareLignesAld(&stocke, &donne, stockeDroits, &droits, carte, a->couvertureComp);
    }
    if (carte) {
      /* d. A card read: its rights replace the pending form changes. */
      stocke.bitsDroits &= (uint8_t)~BIT_AMC_PERIODES;
      donne.bitsDroits &= (uint8_t)~BIT_AMC_PERIODES;
      donne.masqueAld1 = 0;
      donne.masqueAld2 = 0;
      if (a->couvertureComp) {
        stocke.bitsDroits &= (uint8_t)~BITS_MARQUES;
        donne.octetChange = 0;
      }
      MarquesChangement *m = MarquesPatient(n, 1);
      m->bits = (uint8_t)((stocke.bitsDroits & BITS_MARQUES) >> 2);
      m->copie705 = stocke.octetChange;
    } else {
      /* e. Complementary periods changed on the form. */
      CLIENTW4 *c4 = Clie4Courant();
      if (GetClie4ModifFlag() && c4 && a->clie4Travail) {
        const uint8_t *blk = (const uint8_t *)c4;
        const uint8_t *w = (const uint8_t *)a->clie4Travail - 6; /* record offsets */
        if (PeriodesDifferent(blk + C4_PERIODE1, w + C4_PERIODE1) ||
            PeriodesDifferent(blk + C4_PERIODE2, w + C4_PERIODE2)) {
          stocke.bitsDroits |= BIT_AMC_PERIODES;
          donne.bitsDroits |= BIT_AMC_PERIODES;
        }
        MarquesChangement *m = MarquesPatient(n, 1);
        m->bits = (uint8_t)((m->bits & ~0x04) | ((stocke.bitsDroits & BIT_AMC_PERIODES) ? 0x04 : 0));
      }
      /* f. Rights entered on the form. Kept on the record written too: the
       * stored copy alone is not written. */
      if (GetDroitsModifFlag()) {
        stocke.bitsDroits = (uint8_t)((stocke.bitsDroits & ~(BIT_CLEARED_WITH_2 | BIT_FORM_CLEARED)) | BIT_FORM);
        donne.bitsDroits = (uint8_t)((donne.bitsDroits & ~(BIT_CLEARED_WITH_2 | BIT_FORM_CLEARED)) | BIT_FORM);
      }
    }
    /* g. An identity from the card that the form changed is no longer the card's. */
    if (a->depuisFiche && donne.carte == 'O' && !CarteToujoursValable(&stocke, &donne)) donne.carte = 'N';
    /* h. Blocks not given are kept from the stored record. */
    int16_t version = stockeRec.size() >= CLIENTW2_HEADER_END ? Clients2Head(stockeRec.data())->version : 0;
    if (version > 6 && (!a->itemOrganisme || !a->droits || EstCentreAbsent(a->centre))) {
      int prendre[CLIENTW2_PAIRS] = {0};
      prendre[C2_BLOC_ORGANISME] = !a->itemOrganisme;
      prendre[C2_BLOC_DROITS] = version > 9 && !a->droits;
      if (!a->depuisFiche) {
        struct { int i; int max; } limites[] = {
            {C2_BLOC_TEXTE748, TEXTE_COURT}, {C2_BLOC_TEXTE756, TEXTE_COURT}, {C2_BLOC_TEXTE760, TEXTE_LONG}};
        for (auto &l : limites) {
          Bloc b = BlocStocke(stockeRec, l.i);
          prendre[l.i] = !blocs[l.i].data && b.length > 0 && b.length <= l.max;
        }
        Bloc b121 = BlocStocke(stockeRec, C2_BLOC_121);
        prendre[C2_BLOC_121] = !a->bloc121 && b121.length == BLOC121_SIZE;
      }
      copies = stockeRec; /* the stored blocks are read from this copy */
      for (int i = 0; i < CLIENTW2_PAIRS; i++) {
        if (!prendre[i]) continue;
        Bloc b = BlocStocke(copies, i);
        if (!b.length) continue;
        blocs[i] = b;
        total += b.length;
      }
      if (total - 1 > CLIENTW2_MAX_RECORD) {
        Clients2Operation(B_UNLOCK, NULL, NULL);
        CloseClients2File();
        LOG(WARNING) << "SaveClients2Patient : record of " << n << " too long with the stored blocks";
        return Termine(0);
      }
    }
  }

  /* 4. The new record in a new buffer. */
  GlobalBlock nb = {NULL, NULL, 0};
  if (!GlobalBlockEnsure(&nb, (size_t)total + BLOC_SLACK)) {
    Clients2Operation(B_UNLOCK, NULL, NULL);
    CloseClients2File();
    LOG(ERROR) << "SaveClients2Patient : no memory for the record of " << n;
    return Termine(0);
  }
  CLIENTW2 *r = (CLIENTW2 *)nb.p;
  memcpy(r, &donne, sizeof donne);
  r->numero = n;
  r->longueurVariable = CLIENTW2_VAR_BASE;
  Clients2Variable *h = Clients2Head(nb.p);
  h->version = CLIENTW2_VERSION;
  int at = CLIENTW2_HEADER_END;
  for (int i = 0; i < CLIENTW2_PAIRS; i++) {
    h->pairs[i].offset = 0;
    h->pairs[i].length = 0;
    if (!blocs[i].data || blocs[i].length <= 0) continue;
    memcpy(nb.p + at, blocs[i].data, blocs[i].length);
    h->pairs[i].offset = (int16_t)at;
    h->pairs[i].length = (int16_t)blocs[i].length;
    r->longueurVariable = (int16_t)(r->longueurVariable + blocs[i].length);
    at += blocs[i].length;
  }
  char *cle = nb.p + CLE_DEBUT;
  if (EstCentreAbsent(a->centre)) {
    memset(cle, 0, CLE_FIN - CLE_DEBUT);
  } else if (vxIsModeTalvo()) {
    char converti[8] = {0};
    CbtCall60(a->centre, converti, sizeof converti);
    memcpy(r->cleAssureur, converti, 4);
    r->cleCar5 = converti[4];
    r->formeCle = 'N';
  } else {
    memset(r->cleAssureur, 0, sizeof r->cleAssureur);
    memcpy(r->cleAssureur, a->centre, strnlen(a->centre, sizeof r->cleAssureur));
    r->formeCle = 'O';
  }
  /* 5. Masks, pairing value, pending marks. */
  if (a->bloc56) {
    if (a->masque1) r->masqueAld1 = *a->masque1;
    if (a->masque2) r->masqueAld2 = *a->masque2;
  }
  r->appariement = donne.appariement;
  if (MarquesChangement *m = MarquesPatient(n, 0)) {
    r->bitsDroits = (uint8_t)((r->bitsDroits & ~BITS_MARQUES) | ((m->bits & 0x0F) << 2));
    r->octetChange = m->copie705;
  }
  GlobalBlockFree(&s->clients2);
  s->clients2 = nb;

  /* 6. Written in place of the stored record. */
  uint16_t len = (uint16_t)at;
  int32_t key = n;
  int st = Clients2Operation(existe ? B_UPDATE : B_INSERT, &len, &key);
  if (existe && st != B_OK) Clients2Operation(B_UNLOCK, NULL, NULL);
  CloseClients2File();
  FreeMarques();
  if (st != B_OK) {
    ErrBtrv(st, kClients2);
    return Termine(0);
  }
  EcritClie4(a, r->appariement);
  return Termine(1);
}

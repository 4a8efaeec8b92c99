/* Rebuild of the chart state from the current patient's care lines
 * (SOINS.DAT, with the CCAM detail of SOINS2.DAT and the tooth data of
 * SOINS3.DAT), and the note markers of a list mode. */
#include <stdio.h>
#include <string.h>

#include "C/care/BtrSoin3.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/Qschm.h"
#include "C/frame/FrameState.h"
#include "C/frame/ResStrings.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientsState.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "res/ChartIds.h"

namespace {

/* What a hidden copy carries: the detail flag, the tooth data and the
 * position that holds the line itself (no copy there). */
struct Copies {
  int mode, detail;
  const Soin3 *soin3;
  int q0, t0;
};

void AjouteCopie(int q, int t, void *ctx)
{
  const Copies *c = (const Copies *)ctx;
  if (q == c->q0 && t == c->t0) return;
  AjouteLigneDentSchema(q, t, c->mode, c->detail, 0, c->soin3);
}

/* The first and last tooth of a group, wisdom teeth left out with a detail. */
void BornesGroupe(int code, const soinW2 *detail, int *debut, int *fin)
{
  GetdntDebFinDansSextant(code, debut, fin);
  *debut = GetdntExcluantDentsDeSagesse(*debut, detail);
  *fin = GetdntExcluantDentsDeSagesse(*fin, detail);
}

/* The displacement bits of the marker line into the state bytes. */
void LitDeplacements(const soinW *s)
{
  const uint8_t *b = (const uint8_t *)s;
  EtatSchemaDentaire *e = GetEtatSchema();
  for (int p = 0; p < 32; p++) {
    uint8_t v = p < 16 ? b[20 + p] : b[69 + p - 16];
    uint8_t &etat = e->EtatDent[p / 8][p % 8];
    int h = (v & 1) ? 1 : (v & 2) ? 2 : 0;
    int vert = (v & 4) ? 4 : (v & 8) ? 8 : 0;
    etat = (uint8_t)((etat & ~ETAT_DENT_DEPLACEMENTS) | h | vert);
  }
}

/* The synthetic 'R' line that marks a position deciduous in its initial schema. */
void AjouteLigneLacteeSynthetique(int q, int t)
{
  soinW *s = GetSoinW();
  soinW sauve = *s;
  s->montantS = s->montantA = s->montantC = 0;
  s->codeGraphique = CODE_GRAPHIQUE_LACTEE;
  char texte[64];
  LoadResString(IDS_SCHEMA_LACTEE, texte, sizeof texte);
  memset(s->libelle, ' ', sizeof s->libelle);
  memcpy(s->libelle, texte, strnlen(texte, sizeof s->libelle));
  s->libelle[0] = (char)('1' + q);
  s->libelle[1] = (char)('1' + t);
  s->flags = SOIN_FLAG_COPIE;
  s->colonne = 'S';
  memset(s->codeActe, ' ', sizeof s->codeActe);
  memset(s->lettreCle, ' ', sizeof s->lettreCle);
  ((uint8_t *)s)[68] = ' ';
  memset((uint8_t *)s + 69, 0, 4);
  s->type = 'R';
  s->numSoin = 0;
  AjouteLigneDentSchema(q, t, SCHEMA_MODE_INITIAL, 0, 0, NULL);
  *s = sauve;
}

/* Places the working line (read from SOINS.DAT) on the chart. */
void PlaceLigne(int trouve, const soinW2 *detail, const Soin3 *soin3, int32_t valeur)
{
  soinW *s = GetSoinW();
  int debut = s->zones[0], fin = s->zones[2];
  if (s->zones[1] != 0) debut = 0;
  if (s->zones[3] != 0) fin = 0;
  int ccam = trouve && (detail->flags & SOIN2_FLAG_CCAM);
  int groupe = 0;
  if ((s->flags & SOIN_FLAG_SANS_DENT) && ccam) {
    debut = 11;
    fin = 0;
  } else if (IsNumDentGroupe(s->zones[0])) {
    groupe = 1;
    GetdntDebFinDansSextant(s->zones[0], &debut, &fin);
    if (trouve) debut = GetdntExcluantDentsDeSagesse(debut, detail);
    fin = 0;
  }
  int mode = s->type == '*' ? SCHEMA_MODE_PLAN : s->type == 'i' ? SCHEMA_MODE_INITIAL : SCHEMA_MODE_ACTES;
  if (s->cabinet < 1 || s->cabinet > GetFrameState()->cabinets.nbCabinets) s->cabinet = 1;
  if (IsLigneMarqueurDent(s)) LitDeplacements(s);

  int q = -1, t = -1, lactee = 0;
  if (DecodeNumDent(debut, &q, &t, &lactee) && lactee) {
    debut -= 40;
    if (!GetDecalageDentLactee(q, t) && s->codeGraphique != CODE_GRAPHIQUE_LACTEE) {
      SetDentLactee(q, t);
      AjouteLigneLacteeSynthetique(q, t);
    }
  }
  const soinW2 *d = trouve ? detail : NULL;
  if (!DecodeNumDent(debut, &q, &t, NULL)) {
    AjouteLigneIndexSchema(mode, trouve, valeur, soin3);
    return;
  }
  s->flags &= (uint8_t)~SOIN_FLAG_COPIE;
  AjouteLigneDentSchema(q, t, mode, trouve, valeur, soin3);
  s->marqueObs = 'N';
  s->flags |= SOIN_FLAG_COPIE;
  Copies c = {mode, trouve, soin3, q, t};
  if ((s->flags & SOIN_FLAG_SANS_DENT) && ccam) {
    /* the whole mouth: both arches */
    QschmWalkArch(GetdntExcluantDentsDeSagesse(18, d), GetdntExcluantDentsDeSagesse(28, d), AjouteCopie, &c);
    QschmWalkArch(GetdntExcluantDentsDeSagesse(48, d), GetdntExcluantDentsDeSagesse(38, d), AjouteCopie, &c);
  } else if (groupe) {
    for (int z = 0; z < 4; z++) {
      if (!IsNumDentGroupe(s->zones[z])) continue;
      int a, b;
      BornesGroupe(s->zones[z], d, &a, &b);
      QschmWalkArch(a, b, AjouteCopie, &c);
    }
    for (int p = 0; p < 32; p++)
      if (s->masqueDents & (1u << p)) AjouteCopie(p / 8, p % 8, &c);
  } else if ((s->flags & SOIN_FLAG_PLAGE) && (s->flags & SOIN_FLAG_PLUSIEURS)) {
    uint32_t m = s->masqueDents;
    if ((m & (m - 1)) != 0)
      for (int p = 0; p < 32; p++)
        if (m & (1u << p)) AjouteCopie(p / 8, p % 8, &c);
  } else if (s->flags & SOIN_FLAG_PLAGE) {
    int f = fin;
    if (f / 10 >= 5 && f / 10 <= 8) f -= 40;
    QschmWalkArch(debut, f, AjouteCopie, &c);
  }
}

}  // namespace

void CompleteLettresCleSchema(soinW *s)
{
  /* the first blank or control character and all after it become blanks */
  const int n = (int)sizeof s->lettreCle;
  int i = 0;
  while (i < n && (unsigned char)s->lettreCle[i] > ' ') i++;
  for (; i < n; i++) s->lettreCle[i] = ' ';
  if (s->cabinet < 1 || s->cabinet > 9) s->cabinet = 1;
}

int ChargeBufferHistoSchema(void)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  GetLigneHistoCourante();
  if (e->VerrouSchema > 0) return 1;
  /* the standalone elements are reached from their entry only: freed with it */
  for (IndexSoinsSchema &ix : e->IndexSoinsSchema) LibereIndexSchema(&ix);
  if (!OpenBtrSoin()) return 0;
  if (!OpenBtrSoin2()) {
    BtrSoinOperation(B_CLOSE, 0);
    return 0;
  }
  int32_t patient = NumPatientCourant();
  soinW *s = GetSoinW();
  char *cle = GetSoinKey();
  memset(cle, 0, BTR_KEYBUF_SIZE);
  memcpy(cle, &patient, sizeof patient);
  /* One read transaction for the walk: a line then costs its three reads,
   * not the file locks of each. */
  BtrReadHold held;
  BtrSoin3::BeginReads();
  int st = BtrSoinOperation(B_GET_GE, 0);
  while (st == B_OK && s->numPatient == patient) {
    char cleLue[BTR_KEYBUF_SIZE];
    memcpy(cleLue, cle, sizeof cleLue);
    CompleteLettresCleSchema(s);
    soinW sauve = *s;
    soinW2 detail;
    int trouve = ReadSoin2(s->numSoin, s->date, 0, &detail);
    Soin3 soin3;
    memset(&soin3, 0, sizeof soin3);
    BtrSoin3::SmartGetSoin3(s->date, s->numSoin, &soin3);
    soin3.valeurActe2 = 0x00FF00FF;
    int32_t valeur = trouve && detail.stockGere == 'O' ? 1 : 0;
    *s = sauve;
    PlaceLigne(trouve, &detail, &soin3, valeur);
    /* the line and key read, for the next one */
    *s = sauve;
    memcpy(cle, cleLue, sizeof cleLue);
    st = BtrSoinOperation(B_GET_NEXT, 0);
  }
  BtrSoin3::EndReads();
  BtrSoinOperation(B_CLOSE, 0);
  CloseBtrSoin2();
  TrieIndexSchema(SCHEMA_MODE_INITIAL);
  TrieIndexSchema(SCHEMA_MODE_PLAN);
  TrieIndexSchema(SCHEMA_MODE_ACTES);
  MajNotesDents(SCHEMA_MODE_INITIAL, 0);
  MajNotesDents(SCHEMA_MODE_PLAN, 0);
  MajNotesDents(SCHEMA_MODE_ACTES, 0);
  return 1;
}

namespace {
int EstNote(const soinW &s)
{
  return ((s.flags & 0x7F) == 0 && memcmp(s.codeActe, "OBS", 3) == 0) || s.marqueObs == 'O';
}
}  // namespace

int MajNotesDents(int mode, int show)
{
  int m = IndexModeSchema(mode);
  if (m < 0) return 0;
  EtatSchemaDentaire *e = GetEtatSchema();
  memset(e->NoteDent[m], 0, sizeof e->NoteDent[m]);
  int marques = 0;
  for (int p = 0; p < 32; p++) {
    const ListeSoinsDent &l = e->ListeSoinsDent[m][p];
    if (!l.bloc || !l.nb) continue;
    const LigneHisto *el = (const LigneHisto *)GlobalLock(l.bloc);
    if (!el) continue;
    for (int i = mode == SCHEMA_MODE_INITIAL ? 1 : 0; i < l.nb; i++)
      if (EstNote(el[i].soin)) {
        e->NoteDent[m][p / 8][p % 8] = 1;
        marques++;
        break;
      }
    GlobalUnlock(l.bloc);
  }
  HWND chart = GetChartWindow();
  if (!marques || !chart || !show) return 0;
  char texte[400];
  int n = LoadResString(IDS_SCHEMA_NOTES, texte, sizeof texte);
  for (int p = 0; p < 32 && n < (int)sizeof texte - 4; p++)
    if (e->NoteDent[m][p / 8][p % 8]) n += snprintf(texte + n, sizeof texte - n, "%1d%1d ", p / 8 + 1, p % 8 + 1);
  SetDlgItemTextA(chart, IDC_SCHEMA_STATUT, texte);
  int q = e->PositionCourante.quadrant, t = e->PositionCourante.dent;
  return PositionValide(q, t) && e->NoteDent[m][q][t];
}

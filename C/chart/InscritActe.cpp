/* InscritActeSchema: the chosen act becomes a care line of the current
 * patient on the chart's selected tooth, its range or the teeth of a pick,
 * through the one road of a care line; the chart's own parts (its CCAM
 * checks, the placing of the line in its state) are that road's checks and
 * refresh. */
#include "C/chart/InscritActe.h"

#include <stdio.h>
#include <string.h>

#include "C/acts/ActesListe.h"
#include "C/acts/FicheActe.h"
#include "C/care/ActeVersSoin.h"
#include "C/care/AjoutSoin.h"
#include "C/care/AjoutSoinInterne.h"
#include "C/care/DatesTraitement.h"
#include "C/care/FenetreHisto.h"
#include "C/care/InscriptionSoin.h"
#include "C/care/LigneSoinComplete.h"
#include "C/care/LignesSoin.h"
#include "C/care/ReglesFacturation.h"
#include "C/chart/ChartLater.h"
#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/Majorations.h"
#include "C/frame/Dates.h"
#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/StockApi.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/qxbtrcl/BtrCodes.h"
#include "res/ActsIds.h"
#include "res/CareIds.h"
#include "res/ChartIds.h"

namespace {

/* What a write that failed answers: the whole-line insert has reported its
 * own status and left nothing of the line. */
const int16_t ECHEC_ECRITURE = (int16_t)B_IO_ERROR;

int16_t Destination(int mode) { return mode == SCHEMA_MODE_PLAN ? DEST_PLAN : DEST_REALISES; }

char TypeLigneMode(int mode)
{
  if (mode == SCHEMA_MODE_INITIAL) return SOIN_TYPE_INITIAL;
  if (mode == SCHEMA_MODE_PLAN) return SOIN_TYPE_PLAN;
  return SOIN_TYPE_REALISE;
}

void CopieDents(soinW *cible, const soinW &source)
{
  cible->masqueDents = source.masqueDents;
  cible->flags = source.flags;
  memcpy(cible->zones, source.zones, sizeof cible->zones);
}

/* The pane's typed observation (a block for the caller), null when empty. */
HGLOBAL ObservationSaisie(HWND pane)
{
  if (!pane || GetLongueurObsActe(pane) <= 0) return NULL;
  return GetObsActeTexte(pane, 0);
}

/* Steps of the entry that run before SOINS.DAT is opened: surcharges, the
 * second act, faces and duration. 0 to go on, else the answer. */
int16_t Questions(HWND chart, UINT message, int mode, int32_t *date, int *demi, int32_t *duree)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  NactePara *acte = GetNactePara();
  if (mode == SCHEMA_MODE_ACTES || mode == SCHEMA_MODE_PLAN) {
    ActiveVoletSaisieEtHistoDent(0);
    if (mode == SCHEMA_MODE_ACTES) {
      HWND pane = GetFenetreSaisieActe();
      HWND page = pane ? GetPageFicheActe(pane, IDC_ONGLET_MAJORATIONS) : NULL;
      const int16_t r = CompleteMajorationsActe(page, chart, chart ? GetDlgItem(chart, IDCANCEL) : NULL, date);
      if (r < 0) {
        ActiveVoletSaisieEtHistoDent(1);
        return r;
      }
    }
    HWND histo = FenetreHistorique();
    *demi = QuestionSecondActe(histo ? histo : chart, acte, Destination(mode), *date);
    ActiveVoletSaisieEtHistoDent(1);
  }
  if (!(acte->flagsDessin & SOIN_FLAG_SANS_DENT) && message == WM_LBUTTONUP) {
    const int regle = RegleFacesActe(acte->codeGraphique & 0xFF, e->PositionCourante.quadrant, e->PositionCourante.dent);
    if (regle == FACES_FIXES) {
      e->FacesActe = FACES_FIXES_VALEUR;
    } else if (regle == FACES_DEMANDEES) {
      uint16_t faces = e->FacesActe;
      if (!ChoixDessinActe(chart, &faces)) return INSCRIT_REFUSE;
      e->FacesActe = faces;
    }
  }
  if (acte->chrono == 'O' && mode == SCHEMA_MODE_ACTES && !ChronometreActe(chart, duree)) return INSCRIT_REFUSE;
  return 0;
}

/* Step 8: the work line's detail from the act, the modifiers chosen before
 * kept unless the teeth come from the tooth page. 1 for a CCAM bis code. */
int PrepareDetail(HWND chart, LigneHisto *ligne, int32_t date, int demi)
{
  const NactePara *acte = GetNactePara();
  const EtatSchemaDentaire *e = GetEtatSchema();
  soinW2 *d = &ligne->soin2;
  char modificateurs[sizeof d->modificateurs];
  memcpy(modificateurs, d->modificateurs, sizeof modificateurs);
  const char association = d->association;
  ligne->soin.numPatient = NumPatientCourant();
  OublieActePrecedent(d);
  d->date = date;
  d->colonneAC = OctetColonneAC(&ligne->soin);
  if (demi) d->flags |= SOIN2_FLAG_DEMI_TARIF;
  d->choixZ = acte->sousTypeZ;
  CCAM_ActP_to_CCAM_Soins2(d, acte);
  if (HWND pane = GetFenetreSaisieActe()) SavePageModificateurs(pane);
  int bis = 0;
  if (d->flags & SOIN2_FLAG_CCAM) {
    char code[8] = {0};
    memcpy(code, d->codeCCAM, 7);
    int32_t trouve = 0;
    CcamCodeExiste(chart, code, date, &trouve);
    if (!trouve) CCAMBis_IsCode(chart, code, &bis);
  }
  if (!e->DentsDepuisPage) {
    memcpy(d->modificateurs, modificateurs, sizeof modificateurs);
    if ((d->association == ' ' || d->association == 0) && association != ' ' && association != 0)
      d->association = association;
  }
  return bis;
}

/* What the chart's own parts of the entry need. */
struct EntreeSchema {
  HWND schema;
  int mode, bis, q, t;
  int refusControle;   /* set when the checks refused the line */
};

/* Steps 21 and 22: the CCAM checks of a CCAM line (not a CCAM bis code) and
 * a bridge code without its conditions not refunded. */
int ControleSchema(const InscriptionSoin &r, LigneHisto *ligne)
{
  EntreeSchema *c = (EntreeSchema *)r.contexte;
  if (!(ligne->soin2.flags & SOIN2_FLAG_CCAM)) return 0;
  if (!c->bis) {
    const int refus = ControleCCAMSchema(r.fenetre, c->mode == SCHEMA_MODE_ACTES, &ligne->soin, &ligne->soin2);
    if (refus) {
      c->refusControle = 1;
      return refus;
    }
  }
  char code[8] = {0};
  memcpy(code, ligne->soin2.codeCCAM, 7);
  if (ligne->soin2.bridge != 'O' && GetClasseCodeProthese(code) != 0) {
    memcpy(ligne->soin.depassement, "NR", 3);
    memset(ligne->soin.impression, 'N', sizeof ligne->soin.impression);
  }
  return 0;
}

/* Step 25: the new line placed on the chart with its detail, its key
 * letters as the chart reads them from the file. */
void PlaceLigne(HWND schema, int mode, const LigneHisto &ligne, int avecDetail)
{
  ScopedSoinW garde;
  int ouvert2 = 0;
  if (avecDetail && OpenBtrSoin2()) ouvert2 = 1;
  *GetSoinW() = ligne.soin;
  CompleteLettresCleSchema(GetSoinW());
  if (ouvert2 && GetSoinW2()) *GetSoinW2() = ligne.soin2;
  if (AjouteLigneSaisieSchema(schema, mode, ouvert2, 0) && schema) UpdateWindow(schema);
  if (ouvert2) CloseBtrSoin2();
}

/* Steps 23 (list 130), 25 and 26 once the line is written: the
 * observation mark and the note byte, the line placed in the chart's state
 * (the chart is not read again), the care history's list and tooth history
 * from that state, the treatment dates, the lists. */
void RafraichitSchema(const InscriptionSoin &r, const LigneHisto &ecrite)
{
  const EntreeSchema *c = (const EntreeSchema *)r.contexte;
  EtatSchemaDentaire *e = GetEtatSchema();
  LigneHisto l = ecrite;
  if (c->mode == SCHEMA_MODE_ACTES) {
    l.soin.marqueObs = ObsSoinExists(&l.soin) ? 'O' : 'N';
    if (l.soin.marqueObs == 'O') e->NoteDent[IndexModeSchema(c->mode)][c->q][c->t] = 1;
    if (LigneHisto *courante = GetLigneHistoCourante()) courante->soin.marqueObs = l.soin.marqueObs;
  }
  PlaceLigne(c->schema, c->mode, l, c->mode != SCHEMA_MODE_INITIAL);
  TrieIndexSchema(c->mode); /* a line of an earlier date takes its place in the list */
  const HistoSchemaOps *ops = GetHistoSchemaOps();
  if (FenetreHistorique()) ops->remplitListe();
  if (ops->fenetreHistoDent()) ops->remplitHistoDent(c->q, c->t);
  if (c->mode != SCHEMA_MODE_INITIAL) MajDatesTraitementPatient(c->mode == SCHEMA_MODE_PLAN, r.date);
  RafraichitListesHistoSchema(c->schema);
}

}  // namespace

void ActiveVoletSaisieEtHistoDent(int active)
{
  HWND pane = GetFenetreSaisieActe();
  if (pane && IsWindowVisible(pane)) EnableWindow(pane, active ? TRUE : FALSE);
  if (HWND histo = GetFenetreHistoDent()) EnableWindow(histo, active ? TRUE : FALSE);
}

void RafraichitListesHistoSchema(HWND schema)
{
  const int mode = GetModeListeSchema(schema);
  if (mode == SCHEMA_MODE_ACTES || mode == SCHEMA_MODE_PLAN) RafraichitListeHistoCourante();
  if (mode == SCHEMA_MODE_INITIAL) return;
  if (HWND histo = FenetreHistorique()) RafraichitFenetreHisto(histo, mode == SCHEMA_MODE_PLAN);
}

int16_t InscritActeSchema(HWND schema, UINT message, int mode, LigneHisto *aCompleter, const LigneHisto *gabarit)
{
  EtatSchemaDentaire *e = GetEtatSchema();
  NactePara *acte = GetNactePara();
  HWND chart = GetChartWindow();
  const int q = e->PositionCourante.quadrant, t = e->PositionCourante.dent;

  /* 1. refusals */
  if (!e->SaisieActeOuverte || e->CodeGraphiqueActe < 0) return INSCRIT_REFUSE;
  if (!PositionValide(q, t)) return INSCRIT_REFUSE;
  if ((acte->codeGraphique & 0xFF) == CODE_GRAPHIQUE_LACTEE && t >= 5) return INSCRIT_REFUSE;

  /* 2. date and the two tooth texts */
  int32_t date = DateOuAujourdhui(chart ? GetDlgItemDate(chart, IDC_SCHEMA_DATE) : 0);
  const int dent1 = NumDentPosition(q, t);
  const PositionSchema16 fin = e->PositionFinPlage;
  const int plage = PositionValide(fin.quadrant, fin.dent) && (fin.quadrant != q || fin.dent != t);
  const int dent2 = plage ? NumDentPosition(fin.quadrant, fin.dent) : 0;
  char texte1[3] = {0}, texte2[3] = {0};
  if (!(acte->flagsDessin & SOIN_FLAG_SANS_DENT)) {
    snprintf(texte1, sizeof texte1, "%2.2d", dent1);
    snprintf(texte2, sizeof texte2, "%2.2d", dent2);
  }

  /* 3-5. the questions before anything is written */
  int demi = 0;
  int32_t duree = 0;
  if (int16_t r = Questions(chart, message, mode, &date, &demi, &duree)) return r;

  /* 6. the observation typed in the pane */
  HGLOBAL obs = ObservationSaisie(GetFenetreSaisieActe());

  /* 7. the quote */
  if (mode == SCHEMA_MODE_DEVIS) {
    const int16_t r = InscritActeDevisSchema(chart, message, dent1, dent2, (acte->flags239 & 2) ? obs : NULL, gabarit);
    if (obs) GlobalFree(obs);
    return r;
  }

  LigneHisto *ligne = GetLigneHistoCourante();
  int bis = 0;
  if (mode != SCHEMA_MODE_INITIAL) bis = PrepareDetail(chart, ligne, date, demi);

  /* 9. SOINS.DAT and the line's start, made in the work line */
  int ouvert = 0;
  if (!OuvreSoinSiBesoin(1, &ouvert)) {
    if (obs) GlobalFree(obs);
    return INSCRIT_REFUSE;
  }
  HCURSOR curseur = SetWaitCursor();
  int16_t resultat = INSCRIT_REFUSE;
  const soinW codageLigne = ligne->soin;
  memset(&ligne->soin, 0, sizeof ligne->soin);
  ligne->soin.date = date;
  char codeCCAM[8] = {0};
  memcpy(codeCCAM, ligne->soin2.codeCCAM, 7);

  /* 10. the bridge mark */
  if (ligne->soin2.flags & SOIN2_FLAG_CCAM) {
    const char m = MarqueBridgeLigne(chart, codeCCAM, date, mode == SCHEMA_MODE_PLAN);
    if (m) ligne->soin2.bridge = m;
  }

  /* 11-24. the teeth, priced once, the rules, the checks, written whole */
  {
    EntreeSchema contexte = {schema, mode, bis, q, t, 0};
    soinW masque;
    memset(&masque, 0, sizeof masque);
    masque.masqueDents = gabarit ? gabarit->soin.masqueDents : e->MasqueChoixMultiple;
    InscriptionSoin r;
    r.fenetre = chart;
    r.destination = mode == SCHEMA_MODE_INITIAL ? (int16_t)DEST_INITIAL : Destination(mode);
    r.acte = acte;
    r.date = date;
    r.type = (unsigned char)TypeLigneMode(mode);
    char z[4] = {texte1[0], texte1[1], texte2[0], texte2[1]};
    if (e->DentsDepuisPage) {
      const soinW &source = gabarit ? gabarit->soin : codageLigne;
      CopieDents(&ligne->soin, source);
      for (int i = 0; i < 4; i++) z[i] = (char)source.zones[i];
      r.codage = &source;
    } else {
      r.codage = &masque;
      r.masqueSeul = 1;
    }
    memcpy(r.dents, z, 4);
    r.bridge = ligne->soin2.bridge == 'O';
    r.regles = INSCRIPTION_REGLES_SAISIE | INSCRIPTION_GRAPHIQUE | INSCRIPTION_SMG | INSCRIPTION_NUL_AVANT_NUIT;
    if (demi) r.regles |= INSCRIPTION_DEMI;
    r.duree = duree;
    r.faces = message == WM_LBUTTONUP ? (int16_t)e->FacesActe : (int16_t)-1;
    r.numeroteRadio = mode != SCHEMA_MODE_INITIAL;
    r.echo = aCompleter ? &aCompleter->soin : NULL;
    r.poseLactees = 1;
    r.masqueLactees = gabarit ? gabarit->soin2.masqueLactees : GetMasqueDentsLactees();
    r.fenetreStock = chart;
    r.controle = ControleSchema;
    r.rafraichissement = RafraichitSchema;
    r.observation = (acte->flags239 & 1) ? obs : NULL;
    r.contexte = &contexte;
    const int p = PrepareInscriptionSoin(r, ligne);
    if (aCompleter && p == INSCRIPTION_PRETE && mode != SCHEMA_MODE_INITIAL)
      aCompleter->soin2.masqueLactees = ligne->soin2.masqueLactees;
    if (p != INSCRIPTION_PRETE) {
      if (contexte.refusControle) {
        RazChampsCCAMSoin2(&ligne->soin2, 1);
        resultat = (int16_t)p;
      }
      ligne->soin = codageLigne; /* a refused act leaves the work line's coding */
      goto fin;
    }
    if (!EcritInscriptionSoin(r, ligne)) {
      resultat = ECHEC_ECRITURE;
      goto fin;
    }
  }
  resultat = INSCRIT_FAIT;
  LOG(INFO) << "InscritActeSchema : " << std::string(acte->code, 6) << " written, " << date;

fin:
  if (ouvert) BtrSoinOperation(B_CLOSE, 0);
  if (curseur) SetCursor(curseur);
  if (obs) GlobalFree(obs);
  return resultat;
}

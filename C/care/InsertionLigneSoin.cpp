/* A new care line written whole: one transaction of the record library
 * holds the line (SOINS.DAT), its care number drawn inside it, its detail
 * (SOINS2.DAT), its observation (OBSSOINS.DAT) and its tooth data
 * (SOINS3.DAT); a workstation that dies at any moment leaves the whole line
 * or nothing. While another workstation holds the files, or took the number
 * drawn, the line is tried again for the patience of a care-line write, then
 * the user decides; a line that cannot be written is reported once. */
#include "C/care/LigneSoinComplete.h"

#include <stdio.h>
#include <string.h>

#include "C/care/BtrSoin3.h"
#include "C/care/LignesSoin.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/tables/ActeSoinClasses.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/tables/TableIo.h"
#include "res/CareIds.h"

namespace {

const char SOINS_FILE[] = "%sSOINS.DAT";
const char SOINS2_FILE[] = "%sSOINS2.DAT";
const char OBSSOINS_FILE[] = "%sOBSSOINS.DAT";
const char SOINS3_FILE[] = "%sSOINS3.DAT";

EtapeLigneSoinFn g_ligneEcrite = NULL;

/* Why a try failed: the status, its file, and whether another workstation
 * caused it (a lock, or the number drawn taken). */
struct Echec {
  int statut = B_OK;
  const char *fichier = SOINS_FILE;
  int passager = 0;
};

int Echoue(Echec *e, int st, const char *fichier)
{
  e->statut = st;
  e->fichier = fichier;
  e->passager = BtrIsLocked(st);
  return st;
}

/* The companion files, held open from before the transaction to its end:
 * the transaction takes the write lock of every file open when it begins, so
 * that once begun it never waits for another workstation in the middle. */
class FichiersLigne {
public:
  ~FichiersLigne()
  {
    delete obs_;
    delete soin3_;
    if (ouvert2_) CloseBtrSoin2();
  }
  int Ouvre(unsigned parties, size_t texte, Echec *e)
  {
    int st = B_OK;
    if ((parties & LIGNE_DETAIL) && !OuvreSoin2SiBesoin(1, &ouvert2_)) {
      BtrSoin2 *t = OpenTable<BtrSoin2>(&st); /* what the open answers */
      delete t;
      return !Echoue(e, t || !st ? B_TABLE_NOT_OPEN : st, SOINS2_FILE);
    }
    if (texte && !(obs_ = OpenTable<BtrObsSoin>(&st))) return !Echoue(e, st ? st : B_TABLE_NOT_OPEN, OBSSOINS_FILE);
    if ((parties & LIGNE_SOIN3) && !(soin3_ = OpenTable<BtrSoin3>(&st)))
      return !Echoue(e, st ? st : B_TABLE_NOT_OPEN, SOINS3_FILE);
    return 1;
  }

private:
  int ouvert2_ = 0;
  BtrObsSoin *obs_ = NULL;
  BtrSoin3 *soin3_ = NULL;
};

/* The line and its companions, inside the transaction. -> 0 or the status. */
int EcritParties(LigneHisto *ligne, const char *texte, size_t n, unsigned parties, Echec *e)
{
  soinW *w = GetSoinW();
  *w = ligne->soin;
  w->marqueObs = n ? 'O' : 'N';
  memset(w->octets101, 0, sizeof w->octets101);
  w->octet99 = 0;
  int32_t num;
  int st = NumSoinSuivant(w->date, &num);
  if (st != B_OK) return Echoue(e, st, SOINS_FILE);
  w->numSoin = num;
  st = BtrSoinOperation(B_INSERT, 0);
  if (st == B_DUPLICATE_KEY) {
    /* Drawn inside the transaction, which holds SOINS.DAT: only a line
     * written outside any transaction can have come first. */
    int32_t suivant;
    Echoue(e, st, SOINS_FILE);
    e->passager = NumSoinPrisAilleurs(w->date, num, &suivant);
    return st;
  }
  if (st != B_OK) return Echoue(e, st, SOINS_FILE);
  ligne->soin = *w;
  const int32_t date = w->date;
  if (g_ligneEcrite) g_ligneEcrite(&ligne->soin);
  if (parties & LIGNE_DETAIL) {
    ligne->soin2.date = date;
    ligne->soin2.numSoin = num;
    st = WriteSoin2Status(&ligne->soin2);
    if (st != B_OK) return Echoue(e, st, SOINS2_FILE);
  }
  if (n) {
    st = WriteObsSoinRecord(&ligne->soin, texte, n);
    if (st != B_OK) return Echoue(e, st, OBSSOINS_FILE);
  }
  if (parties & LIGNE_SOIN3) {
    ligne->soin3.date = date;
    ligne->soin3.numSoin = num;
    if (!BtrSoin3::SmartAdd(&ligne->soin3)) return Echoue(e, BtrSoin3::DernierStatut(), SOINS3_FILE);
  }
  return B_OK;
}

/* One try of the whole line. -> 0 written; else the status (*e says why),
 * nothing of the line left in the files. *jointe: the try ran inside a
 * transaction the caller had begun (whose end or abort is the caller's). */
int EssaieLigne(LigneHisto *ligne, const char *texte, size_t n, unsigned parties, Echec *e, int *jointe)
{
  FichiersLigne fichiers;
  if (!fichiers.Ouvre(parties, n, e)) return e->statut;
  int refus;
  int st = EcritEnTransaction([&] { return EcritParties(ligne, texte, n, parties, e); }, jointe, &refus);
  if (refus) Echoue(e, st, SOINS_FILE);
  return st;
}

/* The one report of a line that was not written. */
void SignaleLigneNonEcrite(const soinW &soin, const Echec &e)
{
  char libelle[sizeof soin.libelle + 1];
  memcpy(libelle, soin.libelle, sizeof soin.libelle);
  libelle[sizeof soin.libelle] = 0;
  for (int i = (int)sizeof soin.libelle - 1; i >= 0 && (libelle[i] == ' ' || !libelle[i]); i--) libelle[i] = 0;
  char format[256] = "", erreur[512] = "", texte[1024];
  LoadResString(IDS_SOIN_NON_ECRIT, format, sizeof format);
  ErrBtrvTexte(e.statut, e.fichier, erreur, sizeof erreur);
  snprintf(texte, sizeof texte, format, libelle, PackedDateText(soin.date), erreur);
  LOG(ERROR) << "InsereLigneSoin : " << texte;
  MessageTexte(GetAppHandles()->hMainWnd, texte, MB_OK | MB_ICONSTOP);
}

}  // namespace

void SetEtapeLigneSoinEcrite(EtapeLigneSoinFn fn) { g_ligneEcrite = fn; }

int InsereLigneSoinParties(LigneHisto *ligne, HGLOBAL obs, unsigned parties)
{
  int ouvert;
  if (!OuvreSoinSiBesoin(0, &ouvert)) {
    ErrBtrv(B_TABLE_NOT_OPEN, SOINS_FILE);
    return 0;
  }
  TexteVerrouille texte(obs, -1);
  const size_t n = texte.Ok() ? texte.Longueur() : 0;
  const soinW demande = ligne->soin;
  DWORD debut = ClockTickCount();
  Echec e;
  for (;;) {
    e = Echec();
    int jointe = 0;
    ligne->soin = demande;
    if (EssaieLigne(ligne, texte.Texte(), n, parties, &e, &jointe) == B_OK) return 1;
    if (jointe || !e.passager) break;
    /* Nothing is held while the user answers. */
    if (!RessaieEcritureSoin(&debut, BtrIsLocked(e.statut))) break;
  }
  ligne->soin = demande;
  SignaleLigneNonEcrite(demande, e);
  return 0;
}

int InsereLigneSoin(LigneHisto *ligne, HGLOBAL obs, int avecSoin3)
{
  unsigned parties = 0;
  if (ligne->soin.type != SOIN_TYPE_INITIAL) parties |= LIGNE_DETAIL;
  if (avecSoin3) parties |= LIGNE_SOIN3;
  return InsereLigneSoinParties(ligne, obs, parties);
}

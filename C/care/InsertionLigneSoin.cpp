/* A new care line written whole: one transaction of the record library
 * holds the line (SOINS.DAT), its care number drawn inside it, its detail
 * (SOINS2.DAT), its observation (OBSSOINS.DAT) and its tooth data
 * (SOINS3.DAT); a workstation that dies at any moment leaves the whole line
 * or nothing. While another workstation holds the files, or took the number
 * drawn, the line is tried again for the patience of a care-line write, then
 * the user decides; a line that cannot be written is reported once. */
#include "C/care/EcritureLigneSoin.h"

#include <stdio.h>
#include <string.h>

#include "C/care/BtrSoin3.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dates.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "C/tables/TableIo.h"
#include "res/CareIds.h"

namespace {

/* The line and its companions, inside the transaction. -> 0 or the status. */
int EcritParties(LigneHisto *ligne, const char *texte, size_t n, unsigned parties, EchecLigneSoin *e)
{
  soinW *w = GetSoinW();
  *w = ligne->soin;
  w->marqueObs = n ? 'O' : 'N';
  memset(w->octets101, 0, sizeof w->octets101);
  w->octet99 = 0;
  int st = InsereSoinNumerote(e);
  if (st != B_OK) return st;
  ligne->soin = *w;
  EtapeLigneSoinEcrite(&ligne->soin);
  st = EcritDetailEtSoin3(ligne, parties, e);
  if (st == B_OK && n) {
    st = WriteObsSoinRecord(&ligne->soin, texte, n);
    if (st != B_OK) e->Echoue(st, FICHIER_OBSSOINS);
  }
  return st;
}

/* The one report of a line that was not written. */
void SignaleLigneNonEcrite(const soinW &soin, const EchecLigneSoin &e)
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

int InsereLigneSoinParties(LigneHisto *ligne, HGLOBAL obs, unsigned parties)
{
  int ouvert;
  if (!OuvreSoinSiBesoin(0, &ouvert)) {
    ErrBtrv(B_TABLE_NOT_OPEN, FICHIER_SOINS);
    return 0;
  }
  TexteVerrouille texte(obs, -1);
  const size_t n = texte.Ok() ? texte.Longueur() : 0;
  const soinW demande = ligne->soin;
  EchecLigneSoin e;
  const int st = EcritLigneSoinEntiere(parties, n != 0, [&] {
    ligne->soin = demande;
    return EcritParties(ligne, texte.Texte(), n, parties, &e);
  }, &e);
  if (st == B_OK) return 1;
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

/* The two engines of the patient search.
 *
 * The index engine walks CLIEINDX.DAT on the key of the first criterion
 * given (name, key-6 field, phones, first name) and reads each candidate's
 * record from CLIENTS.DAT: the record is always read, since the birth-date,
 * town and archive filters and the item's fields are the record's (trusting
 * the entry's word at 756 alone left the criteria or the previous candidate
 * in the buffers). The name engine walks CLIENTS.DAT key 1.
 *
 * The stop test looks at key presses only: every other message (timer
 * ticks, the other programs' messages, WM_QUIT) stays for the loop. */
#include "C/patientfile/RecherchePatient.h"

#include <stdio.h>
#include <string.h>

#include "C/frame/Dates.h"
#include "C/patients/ClientFile.h"
#include "C/patients/Clients2File.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientIdentite.h"
#include "C/patients/PatientIndex.h"
#include "C/patients/PatientKeys.h"
#include "C/patients/PatientNavigation.h"
#include "C/patients/PatientsState.h"
#include "C/patients/PatientTables.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "res/PatientSearchIds.h"

namespace {

enum { NOM_LONG = 80, NOM_COURT = 20 };

/* A fixed-width field into a terminated text, trimmed (out holds width + 1). */
int Texte(const char *field, int width, char *out)
{
  memcpy(out, field, width);
  out[width] = 0;
  return Qctrl_Trim(out);
}

int TexteMajuscules(const char *field, int width, char *out)
{
  int n = Texte(field, width, out);
  CharUpperBuffA(out, n);
  return n;
}

/* A name or first name as the index keys hold it: normalised, trimmed. */
int Normalise(const char *field, int width, int prenom, char *out)
{
  char buf[NOM_LONG];
  if (prenom) ClePrenomIndex(field, width, buf);
  else CleNomIndex(field, width, buf);
  return Texte(buf, NOM_LONG, out);
}

int Prefixe(const char *field, int width, const char *criterion, int n)
{
  return n <= width && memcmp(field, criterion, n) == 0;
}

/* The last field a walk compared and what it became: candidates come in key
 * order, so the same name (or first name, or town) follows itself for long
 * runs and is normalised once for the run. */
struct Memo {
  enum Forme { NOM, PRENOM, MAJUSCULES } forme;
  int largeur;
  int pret;
  char brut[NOM_LONG];
  char texte[NOM_LONG + 1];
};

const char *Memorise(Memo *m, const char *field)
{
  if (m->pret && memcmp(m->brut, field, m->largeur) == 0) return m->texte;
  memcpy(m->brut, field, m->largeur);
  if (m->forme == Memo::MAJUSCULES) TexteMajuscules(field, m->largeur, m->texte);
  else Normalise(field, m->largeur, m->forme == Memo::PRENOM, m->texte);
  m->pret = 1;
  return m->texte;
}

/* The walk's memos, one per field it compares. */
struct Memos {
  Memo nom = {Memo::NOM, NOM_LONG, 0, {}, {}};
  Memo prenom = {Memo::PRENOM, NOM_LONG, 0, {}, {}};
  Memo ville = {Memo::MAJUSCULES, (int)sizeof(((PatientListItem *)0)->ville), 0, {}, {}};
};
static_assert(sizeof(((PatientListItem *)0)->ville) <= NOM_LONG, "town memo");

/* The criteria of the index engine, read from the buffers before the first
 * candidate replaces them. */
struct CriteresIndex {
  char naissance[16];
  char ville[31], immat[28], texte[129];
  char nom[NOM_LONG + 1], prenom[NOM_LONG + 1];
  char champ458[33], telephone[33];
  int nNaissance, nVille, nImmat, nTexte, nNom, nPrenom, nChamp458, nTelephone;
};

void LitCriteresIndex(CriteresIndex *k)
{
  const CLIENTW *c = ClientCourant();
  const char *ix = (const char *)IndexCourant();
  memset(k, 0, sizeof *k);
  if (c->dateNaissance) snprintf(k->naissance, sizeof k->naissance, "%s", PackedDateText(c->dateNaissance));
  k->nNaissance = (int)strlen(k->naissance);
  k->nVille = TexteMajuscules(c->ville, sizeof c->ville, k->ville);
  k->nImmat = TexteMajuscules((const char *)c + CLIENTW_CRITERE130_AT, CLIENTW_CRITERE130_LEN, k->immat);
  k->nTexte = TexteMajuscules(ix + INDX_CRITERE131_AT, INDX_CRITERE131_LEN, k->texte);
  k->nNom = Normalise(IndexCourant()->nom, NOM_LONG, 0, k->nom);
  k->nPrenom = Normalise(IndexCourant()->prenom, NOM_LONG, 1, k->prenom);
  k->nChamp458 = TexteMajuscules(ix + INDX_CHAMP458_AT, INDX_CHAMP458_LEN, k->champ458);
  k->nTelephone = TexteMajuscules(IndexCourant()->telephone1, 32, k->telephone);
}

/* The filters of the entry alone, before the record is read. `cle` is the
 * key of the pass, whose own criterion the walk has just checked: the name
 * or first name the pass walks, or a phone (one of the three matching). */
int PasseEntree(const tag_clie3Indx *e, const CriteresIndex *k, int cle, Memos *memos)
{
  char v[NOM_LONG + 1];
  const int parTelephone = cle == INDX_KEY_TEL1 || cle == INDX_KEY_TEL2 || cle == INDX_KEY_TEL3;
  if (k->nPrenom && cle != INDX_KEY_PRENOM) {
    if (!Prefixe(Memorise(&memos->prenom, e->prenom), NOM_LONG, k->prenom, k->nPrenom)) return 0;
  }
  if (k->nNom && cle != INDX_KEY_NOM) {
    if (!Prefixe(Memorise(&memos->nom, e->nom), NOM_LONG, k->nom, k->nNom)) return 0;
  }
  if (k->nChamp458) {
    TexteMajuscules((const char *)e + INDX_CHAMP458_AT, INDX_CHAMP458_LEN, v);
    if (!Prefixe(v, INDX_CHAMP458_LEN, k->champ458, k->nChamp458)) return 0;
  }
  if (k->nTelephone && !parTelephone) {
    const char *phones[3] = {e->telephone1, e->telephone2, e->telephone3};
    int any = 0;
    for (const char *p : phones) any = any || Prefixe(p, 32, k->telephone, k->nTelephone);
    if (!any) return 0;
  }
  return 1;
}

/* The filters of the item and the record. */
int PasseItem(const PatientListItem *it, const CriteresIndex *k, int payeursSeuls, Memos *memos)
{
  char v[130];
  if (k->nNaissance && !Prefixe(it->naissance, sizeof it->naissance, k->naissance, k->nNaissance)) return 0;
  if (k->nVille) {
    if (!Prefixe(Memorise(&memos->ville, it->ville), sizeof it->ville, k->ville, k->nVille)) return 0;
  }
  if (k->nImmat) {
    TexteMajuscules(it->immat, sizeof it->immat, v);
    if (!Prefixe(v, sizeof it->immat, k->immat, k->nImmat)) return 0;
  }
  if (k->nTexte) {
    TexteMajuscules(it->texte9, sizeof it->texte9 - 1, v);
    if (!Prefixe(v, sizeof it->texte9 - 1, k->texte, k->nTexte)) return 0;
  }
  if (EstMarqueArchive(it->archive)) return 0;
  if (payeursSeuls && (IndexCourant()->payeur != it->numero || HasAyantsDroit())) return 0;
  return 1;
}

/* The key of one pass and its start value. */
struct Passe {
  int key;
  const char *valeur;
  int n;
  int telPasse;     /* 1..3 on the phone keys */
};

/* The candidate's key value compared as the criterion is. */
int GardeLaCle(const tag_clie3Indx *e, const Passe &p, Memos *memos)
{
  if (p.n == 0) return 1;
  switch (p.key) {
  case INDX_KEY_NOM:
    return Prefixe(Memorise(&memos->nom, e->nom), NOM_LONG, p.valeur, p.n);
  case INDX_KEY_PRENOM:
    return Prefixe(Memorise(&memos->prenom, e->prenom), NOM_LONG, p.valeur, p.n);
  case INDX_KEY_NUMSS:
    return Prefixe((const char *)e + INDX_CHAMP458_AT, INDX_CHAMP458_LEN, p.valeur, p.n);
  case INDX_KEY_TEL1:
    return Prefixe(e->telephone1, 32, p.valeur, p.n);
  case INDX_KEY_TEL2:
    return Prefixe(e->telephone2, 32, p.valeur, p.n);
  default:
    return Prefixe(e->telephone3, 32, p.valeur, p.n);
  }
}

int Arret(const RechercheSink *sink) { return sink->arret && sink->arret(sink->ctx); }

/* The candidate's record into the buffers, by number. */
int LitDossier(int32_t numero)
{
  SetClientKeyNumero(numero);
  return ClientBtrOperation(B_GET_EQUAL, CLIENT_KEY_NUMERO) == B_OK;
}

/* One pass over one key. Answers 0 when the search must end (stop, sink). */
int UnePasse(BtrClie3Indx &ix, const Passe &p, const CriteresIndex &k, int payeursSeuls, int extension,
             const RechercheSink *sink, int *count, int *status)
{
  memset(ix.KeyBuf, 0, sizeof ix.KeyBuf);
  memcpy(ix.KeyBuf, p.valeur, p.n < (int)sizeof ix.KeyBuf ? p.n : sizeof ix.KeyBuf);
  Memos memos;
  int st = ix.Index(B_GET_GE, p.key, 0);
  while (st == B_OK) {
    tag_clie3Indx *e = IndexCourant();
    Dedod_IndexRecordToEntry(ix.pRec, e);
    if (!GardeLaCle(e, p, &memos)) break;
    if (Arret(sink)) {
      *status = st;
      return 0;
    }
    if (PasseEntree(e, &k, p.key, &memos) && LitDossier(e->numero)) {
      if (extension) {
        ReadClients2Record(e->numero);
        Clients2Operation(B_UNLOCK, NULL, NULL);
      }
      PatientListItem item;
      FillResultItemFromIndex(NULL, &item, k.telephone, k.nTelephone, p.telPasse, extension);
      if (PasseItem(&item, &k, payeursSeuls, &memos)) {
        if (!sink->ajoute(sink->ctx, &item)) {
          *status = st;
          return 0;
        }
        (*count)++;
      }
    }
    st = ix.Index(B_GET_NEXT, p.key, 0);
  }
  *status = st;
  return 1;
}

}  // namespace

int RechercheToucheAppuyee(void)
{
  MSG msg;
  return PeekMessageA(&msg, NULL, WM_KEYDOWN, WM_KEYDOWN, PM_REMOVE | PM_NOYIELD) != 0;
}

int RechercheToucheAppuyeeParPas(unsigned *compte)
{
  return (*compte)++ % RECHERCHE_TOUCHE_PAS == 0 && RechercheToucheAppuyee();
}

int MoteurRechercheIndex(const RechercheSink *sink, int payeursSeuls, int *dernierStatut)
{
  CriteresIndex k;
  LitCriteresIndex(&k);
  int status = B_TABLE_NOT_OPEN;
  if (dernierStatut) *dernierStatut = status;
  Passe passes[3];
  int nPasses = 1;
  if (k.nNom) passes[0] = {INDX_KEY_NOM, k.nom, k.nNom, 0};
  else if (k.nChamp458) passes[0] = {INDX_KEY_NUMSS, k.champ458, k.nChamp458, 0};
  else if (k.nTelephone) {
    passes[0] = {INDX_KEY_TEL1, k.telephone, k.nTelephone, 1};
    passes[1] = {INDX_KEY_TEL2, k.telephone, k.nTelephone, 2};
    passes[2] = {INDX_KEY_TEL3, k.telephone, k.nTelephone, 3};
    nPasses = 3;
  } else if (k.nPrenom) passes[0] = {INDX_KEY_PRENOM, k.prenom, k.nPrenom, 0};
  else passes[0] = {INDX_KEY_NOM, "", 0, 0};

  /* One read transaction for the whole walk: a candidate then costs its
   * reads, not the file locks of each. */
  BtrReadHold held;
  BtrClie3Indx ix(NULL);
  if (ix.Open(0, BOM_READ_ONLY) != B_OK || !ix.EnsureRecordCapacity(CLIE3INDX_SIZE)) return 0;
  const int extension = k.nImmat || k.nTexte;
  if (extension && !OpenClients2File()) return 0;
  int count = 0;
  for (int i = 0; i < nPasses; i++)
    if (!UnePasse(ix, passes[i], k, payeursSeuls, extension, sink, &count, &status)) break;
  if (extension) CloseClients2File();
  if (dernierStatut) *dernierStatut = status;
  return count;
}

namespace {

/* The name engine's walk: the criteria, the sink and what it counted. */
struct MarcheNom {
  const RechercheSink *sink;
  int payeursSeuls;
  char prenom[NOM_COURT];   /* first-name key of the criterion */
  int np;
  int count;
  int arrete;
};

int VisiteNom(void *ctx)
{
  MarcheNom *m = (MarcheNom *)ctx;
  if (Arret(m->sink)) {
    m->arrete = 1;
    return 0;
  }
  const CLIENTW *c = ClientCourant();
  PatientListItem item;
  FillResultItemFromRecord(&item);
  int passe = !EstMarqueArchive(item.archive);
  if (passe && m->np) {
    char p[NOM_COURT];
    ClePrenom(c->prenom, NOM_COURT, NOM_COURT, p);
    passe = memcmp(p, m->prenom, m->np) == 0;
  }
  if (passe && m->payeursSeuls) passe = c->payeur == c->numero && !HasAyantsDroit();
  if (passe) {
    if (!m->sink->ajoute(m->sink->ctx, &item)) {
      m->arrete = 1;
      return 0;
    }
    m->count++;
  }
  return 1;
}

}  // namespace

int MoteurRechercheNom(const RechercheSink *sink, int payeursSeuls, int *dernierStatut)
{
  CLIENTW *c = ClientCourant();
  /* The criteria in the index's form: a name typed in any case, with or
   * without accents, finds the names stored either way. */
  char nom[NOM_LONG];
  CleNomIndex(c->nom, NOM_COURT, nom);
  int n = LongueurChamp(nom, NOM_LONG);
  MarcheNom m = {sink, payeursSeuls, {}, 0, 0, 0};
  ClePrenom(c->prenom, NOM_COURT, NOM_COURT, m.prenom);
  m.np = LongueurChamp(m.prenom, NOM_COURT);

  BtrReadHold held;
  /* The walk keeps to the nearest shorter prefix that some name begins with. */
  int st = B_END_OF_FILE;
  while (ParcourtClientsParNom(nom, n, 0, VisiteNom, &m, &st) == 0 && n > 0 && !m.arrete) n--;
  if (dernierStatut) *dernierStatut = st;
  return m.count;
}

/* ---- The dialog's runs ---- */

namespace {

/* The hidden list 999 as the sink: each item in a block of its own. */
struct ListeCachee {
  HWND liste;
  unsigned candidats;   /* for the key-press test */
};

int AjouteDansListe(void *ctx, const PatientListItem *item)
{
  return AddPatientListItem(((ListeCachee *)ctx)->liste, item);
}

int ArretTouche(void *ctx) { return RechercheToucheAppuyeeParPas(&((ListeCachee *)ctx)->candidats); }

typedef int (*Moteur)(const RechercheSink *, int, int *);

int Lance(HWND dlg, int triNom, int payeursSeuls, Moteur moteur, int32_t retenu, int parDossier)
{
  HWND cachee = GetDlgItem(dlg, IDC_RECH_CACHEE);
  SendMessageA(cachee, WM_SETREDRAW, FALSE, 0);
  SendMessageA(cachee, LB_RESETCONTENT, 0, 0);
  HCURSOR before = SetCursor(LoadCursorA(NULL, IDC_WAIT));
  SetCapture(dlg);
  ListeCachee liste = {cachee, 0};
  RechercheSink sink = {&liste, AjouteDansListe, ArretTouche};
  int status = B_OK;
  int count = moteur(&sink, payeursSeuls, &status);
  ReleaseCapture();
  SetCursor(before);
  SendMessageA(cachee, WM_SETREDRAW, TRUE, 0);
  InvalidateRect(cachee, NULL, TRUE);
  PatientListItem it;
  if (count == 1 && (status == B_OK || status == B_END_OF_FILE) && GetPatientListItem(cachee, 0, &it)) {
    /* The one patient found becomes current. */
    if (parDossier) {
      char dossier[7];
      memcpy(dossier, it.dossier, 6);
      dossier[6] = 0;
      SeekClientByDossier(dossier);
    } else {
      ReadClientAndIndex(it.numero);
    }
    return count;
  }
  if (count > 1) TriResultatsRecherche(dlg, triNom);
  /* The buffers hold the last candidate: the patient of before comes back. */
  if (retenu <= 0 || (!ReadClientAndIndex(retenu) && NumPatientCourant() != retenu)) ResetPatientCourant();
  return count;
}

}  // namespace

int RecherchePatientIndex(HWND dlg, int triNom, int payeursSeuls)
{
  return Lance(dlg, triNom, payeursSeuls, MoteurRechercheIndex, IndexCourant()->numero, 0);
}

int RecherchePatientNom(HWND dlg, int triNom, int payeursSeuls)
{
  return Lance(dlg, triNom, payeursSeuls, MoteurRechercheNom, NumPatientCourant(), 1);
}

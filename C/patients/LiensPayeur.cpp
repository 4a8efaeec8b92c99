/* The family and payer link operations (audit headings "PAYEURN/..."). Each
 * works on the patients it changes through the current-patient buffers and
 * ends with its patient current again; the CLIENTS2.DAT records are changed
 * in the shared object's own block, so the process-wide CLIENTW2 buffer (the
 * form's rights of the current patient) only follows the same slots. */
#include "C/patients/LiensPayeur.h"

#include <string.h>

#include "C/frame/ErrBtrv.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/patients/ClientFile.h"
#include "C/patients/ClientIndexWriters.h"
#include "C/patients/Clients2File.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientTables.h"
#include "C/patients/PatientTransaction.h"
#include "res/PatientsIds.h"

static_assert(offsetof(CLIENTW, payeurPrenom) + sizeof(((CLIENTW *)0)->payeurPrenom) ==
                  offsetof(CLIENTW, payeur) + PAYEUR_BLOC_SIZE, "the payer block is 47 bytes");
static_assert(offsetof(tag_clie3Indx, carte1) == offsetof(tag_clie3Indx, payeur) + INDEX_PAYEUR_SIZE,
              "the index payer part is 194 bytes");
static_assert(sizeof(((CLIENTW2 *)0)->liens) / 4 == CLIENTS2_LIENS, "link table");
static_assert(sizeof(((CLIENTW2 *)0)->famille) / 4 == CLIENTS2_FAMILLE, "family list");

namespace {

const char kClients[] = "%sCLIENTS.DAT";

/* ---- CLIENTS2.DAT in the shared object's block ---- */

/* Patient n's CLIENTS2 record in the shared object's own block (the file
 * open), locked when asked; null when it does not read. */
CLIENTW2 *LitClients2Objet(int32_t n, int verrou)
{
  BtrClients2 *t = GetPatientsState()->clients2File;
  if (!t || n <= 0 || !t->EnsureRecordCapacity(CLIENTW2_LARGE)) return NULL;
  memset(t->KeyBuf, 0, sizeof t->KeyBuf);
  memcpy(t->KeyBuf, &n, sizeof n);
  t->KeyNum = 0;
  int st = t->Index(verrou ? B_GET_EQUAL + B_SINGLE_WAIT_LOCK : B_GET_EQUAL, 0, 0);
  if (st != B_OK) return NULL;
  if (t->RecLen < CLIENTW2_FIXED) {
    if (verrou) t->Index(B_UNLOCK, 0, 0);
    return NULL;
  }
  return (CLIENTW2 *)t->pRec;
}

void DeverrouilleClients2(void)
{
  BtrClients2 *t = GetPatientsState()->clients2File;
  if (t) t->Index(B_UNLOCK, 0, 0);
}

/* Writes back the record LitClients2Objet read (whole, at its length) and
 * lets go of its lock. The process-wide buffer, when it holds the same
 * patient, takes the same quality code, link table and family list. 1 written. */
int EcritClients2Objet(void)
{
  BtrClients2 *t = GetPatientsState()->clients2File;
  if (!t) return 0;
  int st = t->Index(B_UPDATE, 0, 0);
  t->Index(B_UNLOCK, 0, 0);
  if (st != B_OK) {
    LOG(WARNING) << "LiensPayeur : CLIENTS2.DAT not written, status " << st;
    return 0;
  }
  const CLIENTW2 *r = (const CLIENTW2 *)t->pRec;
  CLIENTW2 *b = Clients2Courant();
  if (b && Clients2Taille() >= CLIENTW2_FIXED && b->numero == r->numero) {
    memcpy(b->qualite, r->qualite, sizeof b->qualite);
    memcpy(b->liens, r->liens, sizeof b->liens);
    memcpy(b->famille, r->famille, sizeof b->famille);
  }
  return 1;
}

/* Empties patient n's link table (silent when its record does not read). */
void VideLiensClients2(int32_t n)
{
  if (!OpenClients2File()) return;
  CLIENTW2 *r = LitClients2Objet(n, 1);
  if (r) {
    memset(r->liens, 0, sizeof r->liens);
    EcritClients2Objet();
  }
  CloseClients2File();
}

/* ---- CLIENTS.DAT ---- */

/* Patient n read with its entry and locked, in the current buffers. 1 locked. */
int LitEtVerrouille(int32_t n)
{
  if (n <= 0) return 0;
  ReadClientAndIndex(n);
  if (NumPatientCourant() != n) return 0;
  return LockClientRecord();
}

void Audit(const char *entete)
{
  WriteLogCIndxEntete(entete);
  WriteLogCIndxDatas(ClientCourant());
}

void VideTables(CLIENTW *c)
{
  memset(c->affilies, 0, sizeof c->affilies);
  memset(c->famille, 0, sizeof c->famille);
}

/* The end of every operation: its patient current again, CLIENTS.DAT released. */
int Termine(int32_t p, int answer)
{
  ReadClientAndIndex(p);
  CloseClientFile();
  return answer;
}

/* Begins the operation's transaction (or joins the change's). On a refused
 * begin the lock taken is let go and the failure reported. 1 when writing may go on. */
int Commence(TransactionPatient *tr)
{
  int st = tr->Begin();
  if (st == B_OK) return 1;
  ClientBtrOperation(B_UNLOCK, 0);
  ErrBtrv(st, kClients);
  return 0;
}

/* Ends the transaction; a refused end (the change is then aborted) is reported. */
int Acheve(TransactionPatient *tr)
{
  int st = tr->End();
  if (st == B_OK) return 1;
  ErrBtrv(st, kClients);
  return 0;
}

int Contient(const int32_t *slots, int n, int32_t v)
{
  for (int i = 0; i < n; i++)
    if (slots[i] == v) return 1;
  return 0;
}

/* The first free slot of the table, -1 when it is full. */
int Libre(const int32_t *slots, int n)
{
  for (int i = 0; i < n; i++)
    if (slots[i] == 0) return i;
  return -1;
}

void Efface(int32_t *slots, int n, int32_t v)
{
  for (int i = 0; i < n; i++)
    if (slots[i] == v) slots[i] = 0;
}

}  // namespace

/* ---- Tests ---- */

bool TablesFamillePleines(const CLIENTW *c)
{
  return Libre(c->affilies, CLIENT_AFFILIES) < 0 && Libre(c->famille, CLIENT_FAMILLE) < 0;
}

bool PayeurClients2Disponible(const CLIENTW2 *r)
{
  const bool qualite = (r->qualite[0] == '0' && r->qualite[1] == '0') || (r->qualite[0] == 0 && r->qualite[1] == 0);
  return qualite && Libre(r->famille + 1, CLIENTS2_FAMILLE - 1) >= 0;
}

bool IsTablesFamillePleines(void) { return TablesFamillePleines(ClientCourant()); }

/* The buffer holds the current patient's CLIENTS2 record (read when it held
 * another's). 1 when it does. */
static int Clients2DuCourant(void)
{
  const int32_t n = NumPatientCourant();
  const CLIENTW2 *b = Clients2Courant();
  if (n > 0 && b && Clients2Taille() >= CLIENTW2_FIXED && b->numero == n) return 1;
  if (n <= 0) return 0;
  if (!ReadClients2AndCheck(n)) return 0;
  b = Clients2Courant();
  return b && b->numero == n;
}

bool IsFamilleClients2Pleine(void)
{
  if (!Clients2DuCourant()) return false;
  return Libre(Clients2Courant()->famille + 1, CLIENTS2_FAMILLE - 1) < 0;
}

bool IsPayeurClients2Disponible(void) { return Clients2DuCourant() && PayeurClients2Disponible(Clients2Courant()); }

bool HasMembreFamilleClients2(void)
{
  if (!Clients2DuCourant()) return false;
  int32_t membres[CLIENTS2_FAMILLE - 1];
  memcpy(membres, Clients2Courant()->famille + 1, sizeof membres);
  if (!OpenClients2File()) return false;
  bool found = false;
  for (int32_t m : membres)
    if (m > 0 && LitClients2Objet(m, 0)) {
      found = true;
      break;
    }
  CloseClients2File();
  return found;
}

/* ---- Operations ---- */

int rend_payeur(int32_t p)
{
  if (!OpenClientFile()) return 0;
  /* A refused or failed lock changes nothing: the caller learns it. */
  if (!LitEtVerrouille(p)) return Termine(p, 0);
  TransactionPatient tr;
  if (!Commence(&tr)) return Termine(p, 0);
  CLIENTW *c = ClientCourant();
  tag_clie3Indx *e = IndexCourant();
  const int32_t ancien = c->payeur;
  memcpy(&c->payeur, &c->numero, PAYEUR_BLOC_SIZE);
  memcpy(&e->payeur, &e->numero, INDEX_PAYEUR_SIZE);
  VideTables(c);
  VideLiensClients2(p);
  Audit("PAYEURN/rend_payeur()/_updateClient() - 2");
  if (UpdateClientAndIndex() != B_OK) return Termine(p, 0); /* reported, the change aborted */

  if (ancien > 0 && ancien != p && LitEtVerrouille(ancien)) {
    c = ClientCourant();
    Efface(c->affilies, CLIENT_AFFILIES, p);
    Efface(c->famille, CLIENT_FAMILLE, p);
    if (UpdateClientRecord() != B_OK) return Termine(p, 0);
    if (OpenClients2File()) {
      CLIENTW2 *r = LitClients2Objet(ancien, 1);
      if (r) {
        int at = -1;
        for (int i = 0; i < CLIENTS2_LIENS && at < 0; i++)
          if (r->liens[i] == p) at = i;
        if (at >= 0) {
          r->liens[at] = 0;
          EcritClients2Objet();
        } else {
          DeverrouilleClients2();
        }
      }
      CloseClients2File();
    }
  }
  return Termine(p, Acheve(&tr));
}

int rend_nonpayeur(int32_t p, int32_t q, BOOL gardeAdresse, BOOL gardeTelephones)
{
  if (q <= 0 || q == p) {
    LOG(WARNING) << "rend_nonpayeur : no payer " << q << " for patient " << p;
    return 0;
  }
  if (!OpenClientFile()) return 0;
  if (!LitEtVerrouille(q)) return Termine(p, 0);
  TransactionPatient tr;
  if (!Commence(&tr)) return Termine(p, 0);
  CLIENTW payeur;
  tag_clie3Indx payeurIx;
  memcpy(&payeur, ClientCourant(), sizeof payeur);
  memcpy(&payeurIx, IndexCourant(), sizeof payeurIx);

  /* q lists p: already, or in the first free slot of its three tables. */
  CLIENTW *c = ClientCourant();
  const int c2 = OpenClients2File();
  CLIENTW2 *r = c2 ? LitClients2Objet(q, 1) : NULL;
  int liste = Contient(c->affilies, CLIENT_AFFILIES, p) || Contient(c->famille, CLIENT_FAMILLE, p) ||
              (r && Contient(r->liens, CLIENTS2_LIENS, p));
  if (!liste) {
    int at;
    if ((at = Libre(c->affilies, CLIENT_AFFILIES)) >= 0) {
      c->affilies[at] = p;
    } else if ((at = Libre(c->famille, CLIENT_FAMILLE)) >= 0) {
      c->famille[at] = p;
    } else if (r && (at = Libre(r->liens, CLIENTS2_LIENS)) >= 0) {
      r->liens[at] = p;
      EcritClients2Objet();
      r = NULL;
    } else {
      if (r) DeverrouilleClients2();
      if (c2) CloseClients2File();
      ClientBtrOperation(B_UNLOCK, 0);
      tr.Abort();
      Termine(p, 0);
      ShowMessageId(GetFocus(), IDS_FAMILLE_PLEINE);
      return 0;
    }
  }
  if (r) DeverrouilleClients2();
  if (c2) CloseClients2File();
  Audit("PAYEURN/rend_nonpayeur()/_updateClient() - 1");
  if (UpdateClientAndIndex() != B_OK) return Termine(p, 0);

  /* p takes q as its payer. */
  if (!LitEtVerrouille(p)) return Termine(p, 0);
  c = ClientCourant();
  tag_clie3Indx *e = IndexCourant();
  VideTables(c);
  memcpy(&c->payeur, &payeur.numero, PAYEUR_BLOC_SIZE);
  memcpy(&e->payeur, &payeurIx.numero, INDEX_PAYEUR_SIZE);
  c->dateSolde = 0;
  c->numeroPayeurPage = 0;
  if (!gardeAdresse) {
    memcpy(c->adresse1, payeur.adresse1, offsetof(CLIENTW, telephone1) - offsetof(CLIENTW, adresse1));
    memcpy(e->adresse1, payeurIx.adresse1, offsetof(tag_clie3Indx, telephone1) - offsetof(tag_clie3Indx, adresse1));
  }
  if (!gardeTelephones) {
    memcpy(c->telephone1, payeur.telephone1, sizeof c->telephone1 + sizeof c->telephone2);
    memcpy(e->telephone1, payeurIx.telephone1, sizeof e->telephone1 + sizeof e->telephone2);
  }
  Audit("PAYEURN/rend_nonpayeur()/_updateClient() - 2");
  if (UpdateClientAndIndex() != B_OK) return Termine(p, 0);
  VideLiensClients2(p);
  return Termine(p, Acheve(&tr));
}

int rend_nonpayeur_horsfichier(int32_t p, const void *identite, const void *indexPayeur)
{
  if (!identite || !indexPayeur || !OpenClientFile()) return 0;
  if (!LitEtVerrouille(p)) return Termine(p, 0);
  TransactionPatient tr;
  if (!Commence(&tr)) return Termine(p, 0);
  CLIENTW *c = ClientCourant();
  tag_clie3Indx *e = IndexCourant();
  VideTables(c);
  memcpy(&c->payeur, identite, PAYEUR_BLOC_SIZE);
  c->payeur = 0;
  memcpy(&e->payeur, indexPayeur, INDEX_PAYEUR_SIZE);
  e->payeur = 0;
  Audit("PAYEURN/rend_nonpayeur_horsfichier()/_updateClient()");
  if (UpdateClientAndIndex() != B_OK) return Termine(p, 0);
  VideLiensClients2(p);
  return Termine(p, Acheve(&tr));
}

int RattachePatientAuPayeur(int32_t p, int32_t q)
{
  if (p <= 0 || q <= 0 || !OpenClients2File()) return 0;
  /* q's list is looked at first: a list without room for p changes nothing
   * at all, so that p never names a payer that does not list it. */
  if (q != p) {
    const CLIENTW2 *r = LitClients2Objet(q, 0);
    if (r) {
      int32_t slots[CLIENTS2_FAMILLE - 1];
      memcpy(slots, r->famille + 1, sizeof slots);
      Efface(slots, CLIENTS2_FAMILLE - 1, p);
      Efface(slots, CLIENTS2_FAMILLE - 1, q);
      if (Libre(slots, CLIENTS2_FAMILLE - 1) < 0) {
        CloseClients2File();
        ShowMessageId(GetFocus(), IDS_FAMILLE_PLEINE);
        return 0;
      }
    }
  }
  TransactionPatient tr;
  if (tr.Begin() != B_OK) {
    CloseClients2File();
    return 0;
  }
  int ok = 1;
  CLIENTW2 *r = LitClients2Objet(p, 1);
  if (r) {
    const int32_t ancien = r->famille[0];
    memset(r->famille, 0, sizeof r->famille);
    if (q != p) r->famille[0] = q;
    else memcpy(r->qualite, "00", 2);
    ok = EcritClients2Objet();
    if (ok && ancien != 0 && ancien != q && ancien != p && (r = LitClients2Objet(ancien, 1)) != NULL) {
      Efface(r->famille + 1, CLIENTS2_FAMILLE - 1, p);
      ok = EcritClients2Objet();
    }
  }
  if (ok && q != p && (r = LitClients2Objet(q, 1)) != NULL) {
    Efface(r->famille, CLIENTS2_FAMILLE, p);
    Efface(r->famille, CLIENTS2_FAMILLE, q);
    int at = Libre(r->famille + 1, CLIENTS2_FAMILLE - 1);
    if (at >= 0) {
      r->famille[1 + at] = p;
      r->famille[0] = q;
      ok = EcritClients2Objet();
    } else {
      /* Filled by another workstation since it was looked at. */
      DeverrouilleClients2();
      ok = -1;
    }
  }
  if (ok > 0) ok = tr.End() == B_OK;
  else tr.Abort();
  CloseClients2File();
  if (ok < 0) {
    ShowMessageId(GetFocus(), IDS_FAMILLE_PLEINE);
    ok = 0;
  }
  return ok;
}

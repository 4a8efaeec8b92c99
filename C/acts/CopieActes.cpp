/* Copying a practice's act catalogue into another practice. Every copy
 * walks the donor's records in key order on the table's shared object; the
 * record's place is kept before the receiver's record is looked up or
 * written through the same object, and the donor's walk goes on from that
 * place. */
#include "C/acts/CopieActes.h"

#include <stdio.h>
#include <string.h>

#include <vector>

#include "C/acts/Familles.h"
#include "C/frame/Dialog.h"
#include "C/frame/ErrBtrv.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/Scoped.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/qxbtrcl/BtrCodes.h"

namespace {

enum { CLE_LEN = 16, LABORATOIRES = 5 };

/* What the walk and the copies know of a table. */
struct TableCopiee {
  const char *fichier;
  uint8_t *(*record)(void);
  size_t longueur;
  /* The operation on the shared object; key null: the object's key buffer
   * as it is. */
  int (*operation)(int op, const char *key);
  /* The first key of a practice, the practice of a record, a record given
   * to another practice, the record's own key. */
  void (*premiereCle)(int cabinet, char key[CLE_LEN]);
  int (*cabinetDe)(const uint8_t *rec);
  void (*pourCabinet)(uint8_t *rec, int cabinet);
  void (*cleDe)(const uint8_t *rec, char key[CLE_LEN]);
};

void Chiffres(int cabinet, char out[2])
{
  char t[8];
  snprintf(t, sizeof t, "%2.2d", cabinet % 100);
  memcpy(out, t, 2);
}

int CabinetChiffres(const char digits[2])
{
  if (digits[0] < '0' || digits[0] > '9' || digits[1] < '0' || digits[1] > '9') return -1;
  return (digits[0] - '0') * 10 + digits[1] - '0';
}

/* ---- CODESECU.DAT, key 0: practice digits and code ---- */
uint8_t *SecuRec(void) { return (uint8_t *)GetCodeSSRecord(); }
int SecuOp(int op, const char *key) { return BtrCodeSSOperation(op, key); }
void SecuPremiere(int cabinet, char key[CLE_LEN])
{
  memset(key, 0, CLE_LEN);
  Chiffres(cabinet, key);
}
int SecuCabinet(const uint8_t *rec) { return CabinetChiffres(((const CodeSecuRec *)rec)->cabinet); }
void SecuPour(uint8_t *rec, int cabinet) { Chiffres(cabinet, ((CodeSecuRec *)rec)->cabinet); }
void SecuCle(const uint8_t *rec, char key[CLE_LEN])
{
  memset(key, 0, CLE_LEN);
  memcpy(key, rec, offsetof(CodeSecuRec, montant));
}
const TableCopiee kSecu = {"%sCODESECU.DAT", SecuRec, CODESECU_LEN, SecuOp, SecuPremiere, SecuCabinet, SecuPour, SecuCle};

/* ---- CODESFD.DAT, key 1: practice digits and act code ---- */
uint8_t *TranspoRec(void) { return (uint8_t *)GetCodeTranspoRecord(); }
int TranspoOp(int op, const char *key) { return BtrCodeTranspoOperation(op, key, 1); }
int TranspoCabinet(const uint8_t *rec) { return CabinetChiffres(((const CodeTranspoRec *)rec)->cabinet); }
void TranspoPour(uint8_t *rec, int cabinet) { Chiffres(cabinet, ((CodeTranspoRec *)rec)->cabinet); }
void TranspoCle(const uint8_t *rec, char key[CLE_LEN])
{
  memset(key, 0, CLE_LEN);
  memcpy(key, rec + offsetof(CodeTranspoRec, cabinet), 8);
}
const TableCopiee kTranspo = {"%sCODESFD.DAT", TranspoRec, CODETRANSPO_LEN, TranspoOp,
                              SecuPremiere, TranspoCabinet, TranspoPour, TranspoCle};

/* ---- FAMACTES.DAT, key 0: practice byte and family code ---- */
uint8_t *FamRec(void) { return (uint8_t *)GetFamActeRecord(); }
int FamOp(int op, const char *key) { return BtrFamActOperation(op, key); }
void FamPremiere(int cabinet, char key[CLE_LEN])
{
  memset(key, 0, CLE_LEN);
  key[0] = (char)cabinet;
}
int FamCabinet(const uint8_t *rec) { return ((const FamActeRec *)rec)->cabinet; }
void FamPour(uint8_t *rec, int cabinet) { ((FamActeRec *)rec)->cabinet = (int8_t)cabinet; }
void FamCle(const uint8_t *rec, char key[CLE_LEN])
{
  memset(key, 0, CLE_LEN);
  memcpy(key, rec, 2);
}
const TableCopiee kFamilles = {"%sFAMACTES.DAT", FamRec, FAMACTE_LEN, FamOp, FamPremiere, FamCabinet, FamPour, FamCle};

/* ---- PARACT.DAT, key 0: practice and act code ---- */
uint8_t *ActeRec(void) { return (uint8_t *)GetNactePara(); }
int ActeOp(int op, const char *key)
{
  if (key) memcpy(GetActeParaKey(), key, sizeof(ActeParaKey));
  return BtrActeParaOperation(op, 0);
}
void ActePremiere(int cabinet, char key[CLE_LEN])
{
  memset(key, 0, CLE_LEN);
  const int16_t c = (int16_t)cabinet;
  memcpy(key, &c, 2);
}
int ActeCabinet(const uint8_t *rec) { return ((const NactePara *)rec)->cabinet; }
void ActePour(uint8_t *rec, int cabinet) { ((NactePara *)rec)->cabinet = (int16_t)cabinet; }
void ActeCle(const uint8_t *rec, char key[CLE_LEN])
{
  ActePremiere(ActeCabinet(rec), key);
  memcpy(key + 2, rec, 6);
}
const TableCopiee kActes = {"%sPARACT.DAT", ActeRec, NACTEPARA_LEN, ActeOp, ActePremiere, ActeCabinet, ActePour, ActeCle};

/* The working record of a table, restored when the copy ends. */
class RecordGarde {
public:
  explicit RecordGarde(const TableCopiee &t) : t_(t), copie_(t.record(), t.record() + t.longueur) {}
  ~RecordGarde() { memcpy(t_.record(), copie_.data(), t_.longueur); }

private:
  const TableCopiee &t_;
  std::vector<uint8_t> copie_;
};

class CurseurAttente {
public:
  CurseurAttente() : avant_(SetWaitCursor()) {}
  ~CurseurAttente() { SetCursor(avant_); }

private:
  HCURSOR avant_;
};

/* The donor's walk: each record of the donor in key order, handed to
 * `copie` as a copy (the working record holds it too); `copie` may use the
 * object, the walk goes on from the record's kept place. A key press stops
 * it. -> 0 at the donor's end or when stopped, else the failed status
 * (copie's own included). */
template <class F> int ParcourtDonneur(const TableCopiee &t, int donneur, F copie)
{
  uint8_t *rec = t.record();
  char key[CLE_LEN];
  t.premiereCle(donneur, key);
  int st = t.operation(B_GET_GE, key);
  while (st == B_OK && t.cabinetDe(rec) == donneur) {
    if (Zeruda_InterruptionDemandee()) return B_OK;
    std::vector<uint8_t> lu(rec, rec + t.longueur);
    st = t.operation(B_GET_POSITION, NULL);
    if (st != B_OK) return st;
    uint8_t place[4];
    memcpy(place, rec, sizeof place);
    memcpy(rec, lu.data(), t.longueur);
    st = copie(lu.data());
    if (st != B_OK) return st;
    memcpy(rec, place, sizeof place);
    st = t.operation(B_GET_DIRECT, NULL);
    if (st == B_OK) st = t.operation(B_GET_NEXT, NULL);
  }
  return st == B_END_OF_FILE ? B_OK : st;
}

void Rapporte(int st, const char *fichier)
{
  if (st != B_OK && st != B_END_OF_FILE) ErrBtrv(st, fichier);
}

/* Deletes every record of the receiver. -> 0 when done, 1 when a key press
 * stopped it, else the failed status. */
int EffaceReceveur(const TableCopiee &t, int receveur)
{
  uint8_t *rec = t.record();
  char key[CLE_LEN];
  t.premiereCle(receveur, key);
  for (;;) {
    if (Zeruda_InterruptionDemandee()) return 1;
    int st = t.operation(B_GET_GE + B_SINGLE_WAIT_LOCK, key);
    if (st == B_END_OF_FILE) return B_OK;
    if (st != B_OK) return st;
    if (t.cabinetDe(rec) != receveur) {
      t.operation(B_UNLOCK, NULL);
      return B_OK;
    }
    st = t.operation(B_DELETE, NULL);
    if (st != B_OK) return st;
  }
}

/* The copy of a code table (CODESECU.DAT, CODESFD.DAT). */
int CopieCodes(const TableCopiee &t, TableCodes table, int donneur, int receveur, int ecrase)
{
  TableCodesTenue tenue(table);
  if (!tenue.Ok()) return 0;
  CurseurAttente attente;
  RecordGarde garde(t);
  uint8_t *rec = t.record();
  int n = 0;
  const int st = ParcourtDonneur(t, donneur, [&](const uint8_t *donne) -> int {
    std::vector<uint8_t> prepare(donne, donne + t.longueur);
    t.pourCabinet(prepare.data(), receveur);
    char key[CLE_LEN];
    t.cleDe(prepare.data(), key);
    int s = t.operation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, key);
    if (s == B_KEY_NOT_FOUND) {
      memcpy(rec, prepare.data(), t.longueur);
      s = t.operation(B_INSERT, NULL);
      if (s == B_OK) n++;
      return s;
    }
    if (s != B_OK) return s;
    if (!ecrase) return t.operation(B_UNLOCK, NULL);
    /* A transposition code keeps the receiver's record number: the acts
     * link to it. */
    if (&t == &kTranspo) memcpy(prepare.data(), rec, sizeof(uint16_t));
    memcpy(rec, prepare.data(), t.longueur);
    s = t.operation(B_UPDATE, NULL);
    if (s == B_OK) n++;
    return s;
  });
  Rapporte(st, t.fichier);
  return n;
}

/* The replace of a table: the receiver's records deleted, the donor's
 * inserted; an act is handed to `garder` first (0: not copied). */
template <class G> int Remplace(const TableCopiee &t, int donneur, int receveur, G garder)
{
  RecordGarde garde(t);
  uint8_t *rec = t.record();
  int st = EffaceReceveur(t, receveur);
  if (st == 1) return 0;
  if (st != B_OK) {
    Rapporte(st, t.fichier);
    return 0;
  }
  int n = 0;
  st = ParcourtDonneur(t, donneur, [&](const uint8_t *donne) -> int {
    std::vector<uint8_t> prepare(donne, donne + t.longueur);
    t.pourCabinet(prepare.data(), receveur);
    if (!garder(prepare.data(), 0)) return B_OK;
    memcpy(rec, prepare.data(), t.longueur);
    const int s = t.operation(B_INSERT, NULL);
    if (s == B_OK) n++;
    garder(prepare.data(), s == B_OK ? 1 : 2);
    return s == B_DUPLICATE_KEY ? B_OK : s;
  });
  Rapporte(st, t.fichier);
  return n;
}

int ToutGarder(const uint8_t *, int) { return 1; }

/* ---- What goes with an act ---- */

/* The receiver's record number of the act's transposition code: the
 * receiver's code of the same name, 0 when it has none; the link as it was
 * when the donor's record is missing. */
uint16_t TraduitTranspo(uint16_t lien, int receveur)
{
  if (!lien) return 0;
  RecordGarde garde(kTranspo);
  CodeTranspoRec *r = GetCodeTranspoRecord();
  char key[CLE_LEN] = {0};
  memcpy(key, &lien, sizeof lien);
  if (BtrCodeTranspoOperation(B_GET_EQUAL, key, 0) != B_OK) return lien;
  Chiffres(receveur, r->cabinet);
  TranspoCle((const uint8_t *)r, key);
  return BtrCodeTranspoOperation(B_GET_EQUAL, key, 1) == B_OK ? r->numero : 0;
}

/* The act as the receiver gets it: its practice, no stock mark, its
 * transposition link translated. */
void PreparePourReceveur(NactePara *a, int receveur)
{
  a->cabinet = (int16_t)receveur;
  a->stock = 0;
  a->numTranspo = TraduitTranspo(a->numTranspo, receveur);
}

/* The observation and, with complements, the complement record of a donor
 * act, read before the act is written. */
struct SuiteActe {
  HGLOBAL observation = NULL;
  int avecComplement = 0;
  ActeParact2Rec complement;
  SuiteActe(int donneur, const NactePara *a, int complements) : avecComplement(complements)
  {
    observation = ReadObsActeP((int16_t)donneur, a);
    if (complements) {
      ScopedRestore<ActeParact2Rec> garde(GetActeParact2());
      ReadActeParact2((int16_t)donneur, a);
      complement = *GetActeParact2();
    }
  }
  ~SuiteActe()
  {
    if (observation) GlobalFree(observation);
  }
  /* Written for the receiver's act. */
  void Ecrit(int receveur, const NactePara *a)
  {
    if (observation) WriteObsActeP((int16_t)receveur, a, observation, -1);
    if (avecComplement) {
      ScopedRestore<ActeParact2Rec> garde(GetActeParact2());
      *GetActeParact2() = complement;
      WriteActeParact2((int16_t)receveur, a);
    }
  }
  SuiteActe(const SuiteActe &) = delete;
  SuiteActe &operator=(const SuiteActe &) = delete;
};

void CopieLaboratoires(int donneur, int receveur)
{
  for (int i = 1; i <= LABORATOIRES; i++) {
    char key[16], nom[256];
    snprintf(key, sizeof key, "NomLabo%d", i);
    Zeruda_ReadPracticeProfile("NomLaboratoires", key, "", nom, sizeof nom, donneur);
    Zeruda_WritePracticeProfile("NomLaboratoires", key, nom, receveur);
  }
}

/* PARACT.DAT held for one copy: a reference of its shared object. */
class TableActesTenue {
public:
  TableActesTenue() : ok_(OpenBtrActePara()) {}
  ~TableActesTenue()
  {
    if (ok_) BtrActeParaOperation(B_CLOSE, 0);
  }
  int Ok() const { return ok_; }

private:
  int ok_;
};

int SupprimeFamilleCreee(int cabinet, int code)
{
  const char key[2] = {(char)cabinet, (char)code};
  int st = BtrFamActOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, key);
  if (st == B_OK) st = BtrFamActOperation(B_DELETE, NULL);
  Rapporte(st, kFamilles.fichier);
  return st == B_OK;
}

}  // namespace

int CabinetSansActes(int cabinet)
{
  TableActesTenue actes;
  if (!actes.Ok()) return 0;
  RecordGarde garde(kActes);
  char key[CLE_LEN];
  ActePremiere(cabinet, key);
  const int st = ActeOp(B_GET_GE, key);
  return !(st == B_OK && GetNactePara()->cabinet == cabinet);
}

int CopieCodesSecu(int donneur, int receveur, int ecrase)
{
  return CopieCodes(kSecu, TABLE_CODESECU, donneur, receveur, ecrase);
}

int CopieCodesTranspo(int donneur, int receveur, int ecrase)
{
  return CopieCodes(kTranspo, TABLE_CODESFD, donneur, receveur, ecrase);
}

int CopieActesManquants(int donneur, int receveur, int complements)
{
  TableActesTenue actes;
  TableCodesTenue familles(TABLE_FAMACTES), transpo(TABLE_CODESFD);
  if (!actes.Ok() || !familles.Ok() || !transpo.Ok()) return 0;
  CurseurAttente attente;
  RecordGarde garde(kActes), gardeFamille(kFamilles);

  char nom[FAMILLE_NOM_LEN + 1];
  snprintf(nom, sizeof nom, "ACTES CABINET %d", donneur);
  const int code = CreeFamille(nom, 0, GetMaxPositionFamille(receveur) + 1, receveur);
  if (code < 0) {
    /* Without the family the acts would land in none, or in another's. */
    char texte[256];
    snprintf(texte, sizeof texte,
             "La famille \"%s\" n'a pas pu être créée dans le cabinet receveur : aucun acte n'a été copié.", nom);
    MessageTexte(GetActiveWindow(), texte, MB_OK | MB_ICONEXCLAMATION);
    LOG(WARNING) << "CopieActesManquants : famille non créée dans le cabinet " << receveur;
    return -1;
  }
  char digits[3];
  snprintf(digits, sizeof digits, "%02d", code);

  NactePara *w = GetNactePara();
  int n = 0;
  const int st = ParcourtDonneur(kActes, donneur, [&](const uint8_t *donne) -> int {
    NactePara a;
    memcpy(&a, donne, sizeof a);
    SuiteActe suite(donneur, &a, complements);
    PreparePourReceveur(&a, receveur);
    memcpy(a.famille, digits, 2);
    *w = a;
    const int s = BtrActeParaOperation(B_INSERT, 0);
    if (s == B_DUPLICATE_KEY) return B_OK; /* the receiver's own act stays as it is */
    if (s != B_OK) return s;
    n++;
    suite.Ecrit(receveur, &a);
    return B_OK;
  });
  if (n && complements) CopieLaboratoires(donneur, receveur);
  if (!n) SupprimeFamilleCreee(receveur, code);
  Rapporte(st, kActes.fichier);
  LOG(INFO) << "CopieActesManquants : " << n << " acte(s) du cabinet " << donneur << " copiés dans le cabinet "
            << receveur;
  return n;
}

int RemplaceCodesSecu(int donneur, int receveur)
{
  TableCodesTenue tenue(TABLE_CODESECU);
  if (!tenue.Ok()) return 0;
  CurseurAttente attente;
  return Remplace(kSecu, donneur, receveur, ToutGarder);
}

int RemplaceCodesTranspo(int donneur, int receveur)
{
  TableCodesTenue tenue(TABLE_CODESFD);
  if (!tenue.Ok()) return 0;
  CurseurAttente attente;
  return Remplace(kTranspo, donneur, receveur, ToutGarder);
}

int RemplaceFamilles(int donneur, int receveur)
{
  TableCodesTenue tenue(TABLE_FAMACTES);
  if (!tenue.Ok()) return 0;
  CurseurAttente attente;
  return Remplace(kFamilles, donneur, receveur, ToutGarder);
}

int RemplaceActes(int donneur, int receveur, int complements)
{
  TableActesTenue actes;
  TableCodesTenue familles(TABLE_FAMACTES), transpo(TABLE_CODESFD);
  if (!actes.Ok() || !familles.Ok() || !transpo.Ok()) return 0;
  CurseurAttente attente;
  RecordGarde gardeFamille(kFamilles);
  int ecrits = 0;
  /* Before the insert (etat 0): 1 when the receiver has the act's family;
   * after it (1 inserted, 2 failed): what goes with the act is written. */
  const int n = Remplace(kActes, donneur, receveur, [&](uint8_t *rec, int etat) {
    NactePara *a = (NactePara *)rec;
    if (etat == 0) {
      const char key[2] = {(char)receveur, (char)CabinetChiffres(a->famille)};
      if (BtrFamActOperation(B_GET_EQUAL, key) != B_OK) return 0;
      PreparePourReceveur(a, receveur);
      return 1;
    }
    NactePara donne = *a;
    donne.cabinet = (int16_t)donneur;
    SuiteActe suite(donneur, &donne, complements);
    suite.Ecrit(receveur, a);
    ecrits++;
    return 1;
  });
  if (ecrits && complements) CopieLaboratoires(donneur, receveur);
  return n;
}

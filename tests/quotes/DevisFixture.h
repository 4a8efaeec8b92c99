/* Fixture of the quote tests: the care-table fixture (a fresh data folder,
 * practice 1, the record library reset, boxes scripted), patient 77
 * current, the quotes' and the chart's state reset around each test, the
 * billing stand-in's seams cleared; builders of quote lines and the raw
 * reading of the quote files. */
#ifndef TESTS_QUOTES_DEVISFIXTURE_H
#define TESTS_QUOTES_DEVISFIXTURE_H

#include <string.h>

#include <string>
#include <vector>

#include "C/chart/EtatSchema.h"
#include "C/patients/PatientsState.h"
#include "C/quotes/DevisEtat.h"
#include "C/quotes/DevisFichiers.h"
#include "C/quotes/DevisSchema.h"
#include "C/quotes/DevisTables.h"
#include "C/quotes/LignesDevis.h"
#include "C/quotes/QuotesServices.h"
#include "C/quotes/TablePDS.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/ActeSoinTables.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/TestSupport.h"

const int32_t PATIENT = 77;

/* An act of the catalogue: code, key letters or CCAM code, kind, first
 * amount, its currency and its drawing flags; the label "Couronne". */
inline void EcritActe(const char *code, const char *lettres, const char *ccam, char sorte, int32_t montant,
                      char euro = 'O', uint8_t dessin = 0)
{
  NactePara *a = GetNactePara();
  InitNactePara(a);
  memset(a->code, ' ', 6);
  memcpy(a->code, code, strlen(code));
  a->cabinet = 1;
  memset(a->libelle, ' ', 20);
  memcpy(a->libelle, "Couronne", 8);
  memset(a->lettreCle, ' ', 5);
  memcpy(a->lettreCle, lettres, strlen(lettres));
  if (ccam[0]) {
    a->marqueCCAM = ACTE_MARQUE_CCAM;
    memcpy(a->codeCCAM, ccam, strlen(ccam));
  }
  a->colonne = sorte;
  a->coef1 = 250;
  a->montant1 = montant;
  a->euro = euro;
  a->flagsDessin = dessin;
  char c[7];
  memcpy(c, a->code, 6);
  c[6] = 0;
  ASSERT_EQ(0, WriteActePara(c, 0));
}
const int32_t JOUR = 1240315; /* 15/03/2024 */

class DevisTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    ResetPatientsState();
    GetPatientsState()->client.numero = PATIENT;
    ResetEtatSchemaPourTests();
    ResetEtatDevis();
    ResetTablePDS();
    Qxbtt_SetEchecCalculRemboursPourTests(0);
    Vizova_SetStomatologuePourTests(0);
    Dadodor_OublieTotauxDevis();
  }
  void TearDown() override
  {
    ResetEtatDevis();
    ResetEtatSchemaPourTests();
    ResetPatientsState();
    ResetTablePDS();
    Vizova_SetStomatologuePourTests(-1);
    ActeTablesTest::TearDown();
  }

  /* A line of the current patient: act `code`, first zone byte, fee in the
   * slot of `kind`, in euros unless `euro` is 'N'. */
  static LigneDevis Ligne(int zone, int32_t fee, char kind = 'S', char euro = 'O', const char *code = "SC12")
  {
    LigneDevis l;
    memset(&l, 0, sizeof l);
    memset(l.soin.codeActe, ' ', 6);
    memcpy(l.soin.codeActe, code, strlen(code) < 6 ? strlen(code) : 6);
    l.soin.numPatient = PATIENT;
    l.soin.cabinet = 1;
    l.soin.date = JOUR;
    l.soin.zones[0] = (uint8_t)zone;
    l.soin.colonne = kind;
    if (kind == 'A') l.soin.montantA = fee;
    else if (kind == 'C') l.soin.montantC = fee;
    else l.soin.montantS = fee;
    l.soin.codeGraphique = 4;
    l.soin.euro = euro;
    memset(l.soin.libelle, ' ', 20);
    memcpy(l.soin.libelle, code, strlen(code));
    memset(l.soin.lettreCle, 0, 5);
    memcpy(l.soin.lettreCle, code, strlen(code) < 5 ? strlen(code) : 5);
    memset(l.soin.depassement, ' ', 5);
    l.soin.type = ' ';
    l.date = JOUR;
    l.calcule = 'N';
    return l;
  }
  /* Writes a line as new (mode 100) into quote `devis`, proposition `p`. */
  static int Ecrit(const LigneDevis &l, int devis, int p, int withObs = 1, LigneDevis *ecrite = NULL)
  {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, sizeof(LigneDevis));
    *(LigneDevis *)GlobalLock(h) = l;
    GlobalUnlock(h);
    int r = EcritLigneDevis((short)devis, (short)p, h, 0, 100, withObs);
    LigneDevis *w = (LigneDevis *)GlobalLock(h);
    if (ecrite) *ecrite = *w;
    else if (w->obs) GlobalFree(w->obs);
    GlobalUnlock(h);
    GlobalFree(h);
    return r;
  }
  /* Inserts raw records (a DEVIS.DAT one, and a DEVIS2.DAT one when given). */
  static void Insere(const DevisRec &r, const Devis2Rec *r2 = NULL)
  {
    int st;
    BtrDevis *t = OpenTable<BtrDevis>(&st);
    ASSERT_TRUE(t);
    memcpy(t->pRec, &r, sizeof r);
    t->RecLen = DEVIS_LEN;
    ASSERT_EQ(0, t->Index(B_INSERT, 0, 0));
    delete t;
    if (r2) {
      BtrDevis2 *t2 = OpenTable<BtrDevis2>(&st);
      ASSERT_TRUE(t2);
      memcpy(t2->pRec, r2, sizeof *r2);
      t2->RecLen = DEVIS2_LEN;
      ASSERT_EQ(0, t2->Index(B_INSERT, 0, 0));
      delete t2;
    }
  }
  /* The deposit record of a proposition (amount in euros). */
  static void InsereAcompte(int devis, int p, int32_t montant)
  {
    DevisRec depot;
    memset(&depot, 0, sizeof depot);
    depot.key = CleDevis(1, PATIENT, devis, p, -1, -1);
    depot.soin.type = DEVIS_STATUT_REPRISE;
    depot.soin.montantS = montant;
    depot.soin.euro = 'O';
    depot.soin.cabinet = 1;
    depot.soin.numPatient = PATIENT;
    Insere(depot);
  }
  /* Every record of a quote file in key order, as stored. */
  template <class T> static std::vector<std::string> Records()
  {
    std::vector<std::string> out;
    int st;
    T *t = OpenTable<T>(&st);
    if (!t) return out;
    t->GrowRecord(BTR_MAX_RECORD + 1);
    st = t->Index(B_GET_FIRST, 0, 0);
    while (st == B_OK) {
      out.emplace_back((const char *)t->pRec, t->RecLen);
      st = t->Index(B_GET_NEXT, 0, 0);
    }
    delete t;
    return out;
  }
  static DevisRec RecDevisBrut(const std::string &s)
  {
    DevisRec r;
    memcpy(&r, s.data(), sizeof r);
    return r;
  }
  static std::string Texte(HGLOBAL h)
  {
    if (!h) return "(null)";
    std::string s = (const char *)GlobalLock(h);
    GlobalUnlock(h);
    return s;
  }
  static HGLOBAL Bloc(const std::string &s)
  {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, s.size() + 1);
    memcpy(GlobalLock(h), s.c_str(), s.size() + 1);
    GlobalUnlock(h);
    return h;
  }
  /* Another workstation locks the first DEVIS.DAT record (with `detail`,
   * the first DEVIS2.DAT record; DevisVerrou.Tient of this program) until
   * LacheVerrou. */
  HANDLE TientVerrou(int detail = 0)
  {
    HANDLE h = StartThisProgramOn("DevisVerrou.Tient", "TALVO_DEVIS_VERROU", dir_ + (detail ? "|2" : ""));
    DWORD debut = GetTickCount();
    while (GetFileAttributesA((dir_ + "verrou").c_str()) == INVALID_FILE_ATTRIBUTES && GetTickCount() - debut < 30000)
      Sleep(5);
    BtrLibSetTimeouts(300, 50);
    return h;
  }
  void LacheVerrou(HANDLE h)
  {
    CloseHandle(CreateFileA((dir_ + "fin").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
    WaitForSingleObject(h, 30000);
    CloseHandle(h);
  }
  /* The lines of one chart position of the quote state. */
  static std::vector<LigneDevis> Position(int p, int q, int t)
  {
    std::vector<LigneDevis> out;
    HGLOBAL b;
    int n;
    if (!GetDevisSchemaDent(p, q, t, &b, &n) || !b) return out;
    const LigneDevis *l = (const LigneDevis *)GlobalLock(b);
    out.assign(l, l + n);
    GlobalUnlock(b);
    return out;
  }
};

#endif

/* The act lookups and the act writes: finding an act by its code (blank,
 * zero and padded forms) or CCAM code, writing, renaming and deleting acts,
 * the letter-code cache, family names, the amounts of an act and the child
 * rule. */
#include <gtest/gtest.h>

#include <string.h>

#include <string>

#include "C/frame/AppHandles.h"
#include "C/tables/EuroConversion.h"
#include "tests/tables/ActeTablesFixture.h"

namespace {

// InitNactePara takes the practice from the frame state, so that is switched for the call and then
// set to 1, whatever it was before. `code6` must have six readable bytes, and `libelle` is copied
// without its zero over a field already blank, so at most 20 characters. Euro 'O' keeps the
// amounts out of the franc conversion.
NactePara Acte(int16_t cabinet, const char *code6, const char *libelle)
{
  NactePara a;
  GetFrameState()->cabinetCourant = cabinet;
  InitNactePara(&a);
  GetFrameState()->cabinetCourant = 1;
  memcpy(a.code, code6, 6);
  memcpy(a.libelle, libelle, strlen(libelle));
  a.euro = 'O';
  return a;
}

/* Inserts straight through the shared object. */
void Stocke(const NactePara &a)
{
  // The act passes through the shared record, so the working act is replaced by `a`. The closing
  // call gives back the reference taken here. A failed ASSERT leaves this helper only, not the
  // calling test.
  ASSERT_EQ(1, OpenBtrActePara());
  *GetNactePara() = a;
  ASSERT_EQ(0, BtrActeParaOperation(B_INSERT, 0)) << std::string(a.code, 6);
  BtrActeParaOperation(B_CLOSE, 0);
}

// A label of 20 blanks gives "": find_last_not_of answers npos, and npos + 1 wraps to 0.
std::string Libelle(const NactePara *a)
{
  std::string s(a->libelle, 20);
  return s.substr(0, s.find_last_not_of(' ') + 1);
}

/* The stored act (practice, 6 bytes of code) read without the lookups. */
int LitStocke(int16_t cabinet, const char *code6, NactePara *out)
{
  // Uses a table object of its own, so neither the working act nor the shared reference count is
  // touched. Answers -1 when the table does not open, else the status of the read; *out is filled
  // only on status 0.
  BtrActePara t(NULL);
  if (t.Open(0, 1)) return -1;
  memset(t.KeyBuf, 0, sizeof t.KeyBuf);
  // Key 0 is the practice as a 16-bit number followed by the six code bytes, blanks or zeros
  // included, so "XY" with blanks would not find "XY" with zeros here.
  memcpy(t.KeyBuf, &cabinet, 2);
  memcpy(t.KeyBuf + 2, code6, 6);
  int st = t.Index(B_GET_EQUAL, 0, 0);
  if (st == 0) memcpy(out, t.pRec, sizeof *out);
  return st;
}

}  // namespace

class ActeLookupsTest : public ActeTablesTest {
protected:
  // The codes differ in what fills them (blanks or zero bytes) and in what they begin with. "ABC"
  // exists in both practices and "ZZZ" in practice 2 alone, which shows whether a search stays
  // within the current practice.
  void Catalogue(void)
  {
    Stocke(Acte(1, "ABC   ", "abc blancs"));
    Stocke(Acte(1, "ABCD  ", "abcd"));
    Stocke(Acte(1, "XY\0\0\0\0", "xy zeros"));
    Stocke(Acte(1, " B    ", "blanc b"));
    Stocke(Acte(1, "\0Z\0\0\0\0", "zero z"));
    Stocke(Acte(2, "ABC   ", "abc cabinet 2"));
    Stocke(Acte(2, "ZZZ   ", "zzz cabinet 2"));
  }
};

TEST_F(ActeLookupsTest, BlankActOfTheCurrentPractice)
{
  NactePara a;
  // The act starts full of pattern bytes, so a checked field that InitNactePara left alone would
  // not hold its expected blank, zero or letter.
  Motif(&a, sizeof a, 4);
  GetFrameState()->cabinetCourant = 3;
  EXPECT_EQ(1, InitNactePara(&a));
  EXPECT_EQ(3, a.cabinet);
  EXPECT_EQ(std::string(6, ' '), std::string(a.code, 6));
  EXPECT_EQ(std::string(20, ' '), std::string(a.libelle, 20));
  EXPECT_EQ(std::string(5, ' '), std::string(a.lettreCle, 5));
  EXPECT_EQ(std::string(10, ' '), std::string(a.codeMontant1, 10));
  EXPECT_EQ("NNN", std::string(a.impression, 3));
  EXPECT_EQ('N', a.flag64);
  EXPECT_EQ('S', a.colonne);
  EXPECT_EQ('N', a.octet76);
  EXPECT_EQ(0, a.montant1);
  EXPECT_EQ(0, a.codeCCAM[0]);
  EXPECT_EQ(0, a.typeCCAMBis);
}

TEST_F(ActeLookupsTest, FindsByCodeInEveryForm)
{
  Catalogue();
  struct Cas {
    const char *code;
    // Given apart because a code may hold zero bytes, where strlen would stop. At most 7, which
    // leaves a final zero in the 8-byte buffer.
    size_t n;          /* bytes of the code given */
    int statut;
    const char *libelle;
  } cas[] = {
    {"ABC", 4, 0, "abc blancs"},               /* short code, blank-padded in the file */
    {"ABC   ", 7, 0, "abc blancs"},
    {"ABCD", 5, 0, "abcd"},
    {"XY", 3, 0, "xy zeros"},                  /* stored with zero bytes after it */
    {"XY\0\0\0\0", 6, 0, "xy zeros"},
    {" B", 3, 0, "blanc b"},
    {" A", 3, 0, "blanc b"},                   /* a leading blank: the next act that begins with one */
    {"      ", 7, 0, "blanc b"},               /* the blank code likewise */
    {" C", 3, 4, ""},                          /* next act begins with 'A': none */
    {"", 1, 0, "zero z"},                      /* zero code: the act whose code begins with a zero byte */
    {"AB", 3, 4, ""},                          /* "AB" is only the start of other codes */
    {"ZZZ", 4, 4, ""},                         /* only another practice has it */
  };
  // FindActeParaByCode is run on a table already open, once for the whole loop.
  // LoadActeParaByCode, further down, is called with the table closed and leaves it closed.
  ASSERT_EQ(1, OpenBtrActePara());
  for (const Cas &c : cas) {
    char code[8] = {0};
    memcpy(code, c.code, c.n);
    NactePara *a = GetNactePara();
    // A marker label goes in before each search: a hit must replace it, a miss must leave it.
    // Without it, the act found by the previous row could pass for this row's answer.
    memcpy(a->libelle, "avant               ", 20);
    EXPECT_EQ(c.statut, FindActeParaByCode(code)) << "code \"" << c.code << "\"";
    if (c.statut == 0) {
      EXPECT_EQ(c.libelle, Libelle(a)) << "code \"" << c.code << "\"";
      EXPECT_EQ(1, a->cabinet);
    } else {
      EXPECT_EQ("avant", Libelle(a)) << "a missing act leaves NactePara as it was";
    }
  }
  BtrActeParaOperation(B_CLOSE, 0);
  EXPECT_EQ(-1, GetNumCleActePara());

  EXPECT_EQ(0, LoadActeParaByCode("ABC"));
  EXPECT_EQ("abc blancs", Libelle(GetNactePara()));
  EXPECT_EQ(-1, GetNumCleActePara());
}

// The working act holds an old act on purpose: a caller that ignored the status would take it for
// the act asked for, so the status must not be 0 and the act must stay as it was.
TEST_F(ActeLookupsTest, UnopenableCatalogueNeverAnswersFound)
{
  FichierIllisible("PARACT.DAT");
  *GetNactePara() = Acte(1, "OLD   ", "act of before");
  // One answer is scripted per expected error box, so this call comes again before the write and
  // before the delete.
  AttendErreur();
  int st = LoadActeParaByCode("ABC");
  EXPECT_NE(0, st);
  EXPECT_EQ("act of before", Libelle(GetNactePara()));
  /* No reference is left behind: nothing stays open. */
  EXPECT_EQ(0, GetActeSoinState()->acteRefs);
  EXPECT_EQ(-1, GetNumCleActePara());
  /* Writes and deletes answer a failure too, never "done". */
  AttendErreur();
  EXPECT_NE(0, WriteActePara("NEW", 2));
  AttendErreur();
  EXPECT_NE(0, DeleteActePara("ABC   "));
  NactePara liste[2];
  // Starts at 9 so that the 0 checked below must have been written by the search.
  int nb = 9;
  EXPECT_EQ(0, FindActesParaByCodeCCAM("HBLD036", liste, 2, &nb));
  EXPECT_EQ(0, nb);
}

// References are counted: two opens need two closes, and the table stays open after the first. A
// close at count 0 answers 0 and leaves the count there; going below would make the next open come
// out one short.
TEST_F(ActeLookupsTest, CloseWithoutReferenceKeepsTheCountAtZero)
{
  EXPECT_EQ(B_TABLE_NOT_OPEN, BtrActeParaOperation(B_GET_FIRST, 0));
  EXPECT_EQ(0, BtrActeParaOperation(B_CLOSE, 0));
  EXPECT_EQ(0, GetActeSoinState()->acteRefs);
  ASSERT_EQ(1, OpenBtrActePara());
  ASSERT_EQ(1, OpenBtrActePara());
  EXPECT_EQ(2, GetActeSoinState()->acteRefs);
  BtrActeParaOperation(B_CLOSE, 0);
  EXPECT_NE(-1, GetNumCleActePara()) << "one reference left";
  BtrActeParaOperation(B_CLOSE, 0);
  EXPECT_EQ(-1, GetNumCleActePara());
}

// Three acts of practice 1 carry HBLD036, a fourth has another code, and practice 2 has one more
// HBLD036. With room for 2 the count is 2, not 3; with room for 4 it is 3. The count is therefore
// the number of acts put in the list.
TEST_F(ActeLookupsTest, FindsByCcamCodeUpToCapacity)
{
  const char *codes[] = {"A1    ", "A2    ", "A3    ", "A4    "};
  for (int i = 0; i < 4; i++) {
    NactePara a = Acte(1, codes[i], codes[i]);
    // Eight bytes: the seven characters of the code and its zero.
    memcpy(a.codeCCAM, i == 3 ? "HBLD007" : "HBLD036", 8);
    Stocke(a);
  }
  NactePara autre = Acte(2, "A0    ", "autre cabinet");
  memcpy(autre.codeCCAM, "HBLD036", 8);
  Stocke(autre);

  NactePara liste[2];
  int nb = 0;
  EXPECT_EQ(1, FindActesParaByCodeCCAM("HBLD036", liste, 2, &nb));
  EXPECT_EQ(2, nb);
  EXPECT_EQ("A1", Libelle(&liste[0]));
  EXPECT_EQ("A2", Libelle(&liste[1]));
  EXPECT_EQ("A1", Libelle(GetNactePara())) << "the first match is the working act";
  NactePara une[4];
  EXPECT_EQ(1, FindActesParaByCodeCCAM("HBLD036", une, 4, &nb));
  EXPECT_EQ(3, nb) << "the other practice's act is not counted";
  EXPECT_EQ(0, FindActesParaByCodeCCAM("HBQK002", une, 4, &nb));
  EXPECT_EQ(0, nb);
  EXPECT_EQ(-1, GetNumCleActePara());
}

// Mode 2 inserts. The code passed as argument is the one stored, as the working act itself has a
// blank code here. On a duplicate both sides are kept: the stored act and the act the caller was
// entering.
TEST_F(ActeLookupsTest, InsertUnderAnExistingCodeNeverOverwrites)
{
  Stocke(Acte(1, "SC12  ", "original"));
  *GetNactePara() = Acte(1, "      ", "intrus");
  AttendErreur();
  EXPECT_EQ(B_DUPLICATE_KEY, WriteActePara("SC12", 2));
  EXPECT_EQ("intrus", Libelle(GetNactePara())) << "the caller's act is kept";
  NactePara lu;
  ASSERT_EQ(0, LitStocke(1, "SC12  ", &lu));
  EXPECT_EQ("original", Libelle(&lu));

  /* A free code is inserted, with its complement. */
  GetActeParact2()->charges = 4500;
  EXPECT_EQ(0, WriteActePara("NEUF", 2));
  ASSERT_EQ(0, LitStocke(1, "NEUF  ", &lu));
  EXPECT_EQ("intrus", Libelle(&lu));
  EXPECT_EQ(1, ReadActeParact2(1, &lu));
  EXPECT_EQ(4500, GetActeParact2()->charges);
  EXPECT_EQ(0, GetActeSoinState()->acteRefs);
}

// Mode 3 updates. The working act still has code OLD when NEW is passed, so this is a rename, and
// the records tied to the act by its code must move with it: the observation, and the complement
// taken from GetActeParact2 (charges 1300, no longer 1200).
TEST_F(ActeLookupsTest, UpdateRenamesWithObservationAndComplement)
{
  NactePara a = Acte(1, "OLD   ", "ancien");
  Stocke(a);
  HGLOBAL obs = BlocTexte("observation de l'acte");
  EXPECT_EQ(1, WriteObsActeP(1, &a, obs, -1));
  GlobalFree(obs);
  GetActeParact2()->charges = 1200;
  ASSERT_EQ(1, WriteActeParact2(1, &a));

  *GetNactePara() = a;
  memcpy(GetNactePara()->libelle, "renomme", 7);
  GetActeParact2()->charges = 1300;
  EXPECT_EQ(0, WriteActePara("NEW", 3));
  NactePara lu;
  EXPECT_EQ(B_KEY_NOT_FOUND, LitStocke(1, "OLD   ", &lu));
  ASSERT_EQ(0, LitStocke(1, "NEW   ", &lu));
  EXPECT_EQ("renomme", Libelle(&lu));
  HGLOBAL t = ReadObsActeP(1, &lu);
  EXPECT_EQ("observation de l'acte", TexteDuBloc(t));
  GlobalFree(t);
  EXPECT_EQ(nullptr, ReadObsActeP(1, &a));
  ASSERT_EQ(1, ReadActeParact2(1, &lu));
  EXPECT_EQ(1300, GetActeParact2()->charges);
  // The status is not looked at: what counts is that reading a complement that is gone leaves
  // charges at 0 instead of the 1300 read just before.
  ReadActeParact2(1, &a);
  EXPECT_EQ(0, GetActeParact2()->charges) << "nothing left under the old code";

  /* Deleting takes the observation and the complement with it. */
  const NactePara garde = *GetNactePara();
  EXPECT_EQ(0, DeleteActePara("NEW   "));
  EXPECT_EQ(0, memcmp(&garde, GetNactePara(), sizeof garde)) << "the working act is kept";
  EXPECT_EQ(B_KEY_NOT_FOUND, LitStocke(1, "NEW   ", &lu));
  EXPECT_EQ(nullptr, ReadObsActeP(1, &garde));
  ReadActeParact2(1, &garde);
  EXPECT_EQ(0, GetActeParact2()->charges);
  EXPECT_EQ(B_KEY_NOT_FOUND, DeleteActePara("NEW   "));
}

// One observation goes through three writes. 3007 characters are stored, and 3003 come back once
// the two blanks and the line end are cut. Then "court" replaces them with no tail of the longer
// text left, and an empty text deletes the record, so the read answers null. The blocks stay the
// caller's to free, both those written and those read.
TEST_F(ActeLookupsTest, ActObservationGrowsReplacesAndDeletes)
{
  NactePara a = Acte(1, "OBS   ", "obs");
  std::string longue(3000, 'x');
  longue += "fin  \r\n";
  HGLOBAL t = BlocTexte(longue.c_str());
  EXPECT_EQ(1, WriteObsActeP(1, &a, t, -1));
  GlobalFree(t);
  HGLOBAL lu = ReadObsActeP(1, &a);
  EXPECT_EQ(std::string(3000, 'x') + "fin", TexteDuBloc(lu)) << "trailing blanks and controls cut";
  GlobalFree(lu);
  t = BlocTexte("court");
  EXPECT_EQ(1, WriteObsActeP(1, &a, t, -1));
  GlobalFree(t);
  lu = ReadObsActeP(1, &a);
  EXPECT_EQ("court", TexteDuBloc(lu));
  GlobalFree(lu);
  t = BlocTexte("");
  EXPECT_EQ(1, WriteObsActeP(1, &a, t, -1));
  GlobalFree(t);
  EXPECT_EQ(nullptr, ReadObsActeP(1, &a));
}

/* ---- letter codes ---- */

namespace {

// The practice is stored as two digits without a zero: 1 gives "01". `code5` must have five
// readable bytes. Amounts are in hundredths, so 2880 is 28.80.
CodeSecuRec Lettre(int cabinet, const char *code5, int32_t montant)
{
  CodeSecuRec c;
  memset(&c, 0, sizeof c);
  char t[8];
  snprintf(t, sizeof t, "%2.2d", cabinet);
  memcpy(c.cabinet, t, 2);
  memcpy(c.code, code5, 5);
  c.montant[0] = montant;
  memcpy(c.devise, "OOO", 3);
  return c;
}

// Replaces the shared letter record with `c`, inserts it and gives the reference back.
void StockeLettre(const CodeSecuRec &c)
{
  ASSERT_EQ(1, OpenBtrCodeSS());
  *GetCodeSSRecord() = c;
  ASSERT_EQ(0, BtrCodeSSOperation(B_INSERT, NULL));
  BtrCodeSSOperation(B_CLOSE, NULL);
}

}  // namespace

// The cache count follows the reads: SC makes 1, SCI makes 2, the unknown XX adds nothing, and SC
// again stays at 2. SC for practice 2 makes 3, because an entry belongs to its practice; otherwise
// that practice would be given 2880 instead of 9999.
TEST_F(ActeLookupsTest, LetterCodesAreReadThenCachedPerPractice)
{
  StockeLettre(Lettre(1, "SC   ", 2880));
  StockeLettre(Lettre(1, "SCI\0\0", 3000));   /* stored with zero bytes */
  StockeLettre(Lettre(2, "SC   ", 9999));
  EXPECT_EQ(0, NbCodesSSEnCache());

  EXPECT_EQ(1, ReadCodeSS("SC"));
  EXPECT_EQ(2880, GetCodeSSRecord()->montant[0]);
  EXPECT_EQ(1, ReadCodeSS("SCI"));
  EXPECT_EQ(3000, GetCodeSSRecord()->montant[0]) << "found with its 4th and 5th bytes as given";
  EXPECT_EQ(2, NbCodesSSEnCache());
  EXPECT_EQ(0, ReadCodeSS("XX"));
  EXPECT_EQ(2, NbCodesSSEnCache());

  /* From the cache: nothing is added again. */
  EXPECT_EQ(1, ReadCodeSS("SC"));
  EXPECT_EQ(2880, GetCodeSSRecord()->montant[0]);
  EXPECT_EQ(2, NbCodesSSEnCache());
  /* Another practice is never answered from the cache. */
  GetFrameState()->cabinetCourant = 2;
  EXPECT_EQ(1, ReadCodeSS("SC"));
  EXPECT_EQ(9999, GetCodeSSRecord()->montant[0]);
  EXPECT_EQ(3, NbCodesSSEnCache());
}

// A cached letter would go on answering 2880 after the table says 3000, so an update through
// BtrCodeSSOperation empties the cache and the next read goes back to the file.
TEST_F(ActeLookupsTest, ChangingTheLetterTableEmptiesTheCache)
{
  StockeLettre(Lettre(1, "SC   ", 2880));
  ASSERT_EQ(1, ReadCodeSS("SC"));
  ASSERT_EQ(1, NbCodesSSEnCache());
  ASSERT_EQ(1, OpenBtrCodeSS());
  char key[CODESECU_KEY_LEN] = "01SC   ";
  // The record is read with a lock first, since B_UPDATE rewrites the record the table is
  // positioned on.
  ASSERT_EQ(0, BtrCodeSSOperation(B_GET_EQUAL + B_SINGLE_WAIT_LOCK, key));
  GetCodeSSRecord()->montant[0] = 3000;
  ASSERT_EQ(0, BtrCodeSSOperation(B_UPDATE, NULL));
  BtrCodeSSOperation(B_CLOSE, NULL);
  EXPECT_EQ(0, NbCodesSSEnCache());
  EXPECT_EQ(1, ReadCodeSS("SC"));
  EXPECT_EQ(3000, GetCodeSSRecord()->montant[0]);
  ViderCacheCodeSS();
  EXPECT_EQ(0, NbCodesSSEnCache());
}

// The buffer works both ways: its first byte gives the family code, and on success it holds the
// 20-character name followed by two zeros, hence 22 bytes. As the name overwrites the code, the
// code is set again before each call.
TEST_F(ActeLookupsTest, FamilyNameByItsCode)
{
  ASSERT_EQ(1, OpenBtrFamAct());
  FamActeRec *f = GetFamActeRecord();
  memset(f, 0, sizeof *f);
  f->cabinet = 1;
  f->code = 4;
  memcpy(f->nom, "PROTHESES           ", 20);
  ASSERT_EQ(0, BtrFamActOperation(B_INSERT, NULL));
  f->cabinet = 2;
  memcpy(f->nom, "AUTRE CABINET       ", 20);
  ASSERT_EQ(0, BtrFamActOperation(B_INSERT, NULL));
  BtrFamActOperation(B_CLOSE, NULL);

  char buf[22];
  // Filled with 'z' so that the two closing zeros can only come from ReadFamActe.
  memset(buf, 'z', sizeof buf);
  buf[0] = 4;
  EXPECT_EQ(1, ReadFamActe(buf));
  EXPECT_EQ("PROTHESES           ", std::string(buf, 20));
  EXPECT_EQ(0, buf[20] | buf[21]);
  buf[0] = 5;
  EXPECT_EQ(0, ReadFamActe(buf));
  FichierIllisible("FAMACTES.DAT");
  buf[0] = 4;
  EXPECT_EQ(0, ReadFamActe(buf)) << "table that does not open";
}

/* ---- amounts ---- */

class ActeMontantsTest : public ActeTablesTest {
protected:
  // These tests set the conversion switch, which is shared by the whole process; it is put back so
  // that the next test does not inherit 0 or 1.
  void TearDown() override
  {
    SetConversionEuroPourTests(-1);
    ActeTablesTest::TearDown();
  }
};

TEST_F(ActeMontantsTest, AmountAsItApplies)
{
  struct Cas {
    int conversion;
    const char *code;
    int32_t montant;
    int32_t regle;
    char euro;
    int32_t attendu;
    int converti;
  } cas[] = {
    {0, "     ", 65596, 0, 'N', 65596, 0},              /* switch off: as stored */
    {1, "G    ", 0, ACTE_REGLE_REMPLACEMENT, 'N', 0, 0}, /* 'G' and zero: as stored */
    {1, "     ", 65596, ACTE_REGLE_REMPLACEMENT, 'N', 1234, 1}, /* the replacement amount */
    {1, "     ", 10000, 0, 'O', 10000, 1},              /* already euros */
    {1, "     ", 65596, 0, 'N', 10000, 1},              /* francs converted */
  };
  for (const Cas &c : cas) {
    SetConversionEuroPourTests(c.conversion);
    NactePara a = Acte(1, "X     ", "x");
    memcpy(a.codeMontant1, c.code, 5);
    memcpy(a.codeMontant2, c.code, 5);
    a.montant1 = a.montant2 = c.montant;
    a.regleMontants = c.regle;
    a.montantsRempl[0] = a.montantsRempl[1] = 1234;
    a.euro = c.euro;
    // Neither 0 nor 1, so a flag left unwritten would fail the check.
    int conv = -1;
    EXPECT_EQ(c.attendu, GetMontant1ActePara(&a, 0, &conv)) << c.montant << " " << c.euro;
    EXPECT_EQ(c.converti, conv);
    EXPECT_EQ(c.attendu, GetMontant2ActePara(&a, 0, &conv));
  }
}

// Loading a franc act converts it in the working record and writes it back, so the euro mark 'O'
// must be stored along with the amounts: without it the next load would divide them again. 65596
// becomes 10000, 13119 becomes 2000 and 0 stays 0.
TEST_F(ActeMontantsTest, FrancActIsConvertedOnceWhenLoaded)
{
  SetConversionEuroPourTests(1);
  NactePara a = Acte(1, "FR    ", "francs");
  a.euro = 'N';
  a.montant1 = 65596;
  a.montant2 = 0;
  a.montant3 = 13119;
  Stocke(a);
  ASSERT_EQ(0, LoadActeParaByCode("FR"));
  EXPECT_EQ(10000, GetNactePara()->montant1);
  EXPECT_EQ(0, GetNactePara()->montant2);
  EXPECT_EQ(2000, GetNactePara()->montant3);
  EXPECT_EQ('O', GetNactePara()->euro);
  NactePara lu;
  ASSERT_EQ(0, LitStocke(1, "FR    ", &lu));
  EXPECT_EQ(10000, lu.montant1);
  EXPECT_EQ('O', lu.euro);
  EXPECT_EQ(0, ConvertMontantsActePara()) << "already converted: neither converted nor rewritten";
  EXPECT_EQ(10000, GetNactePara()->montant1);

  /* With replacement amounts, these take the place of the old ones. */
  NactePara r = Acte(1, "REMP  ", "remplacement");
  // The replacements are taken as euros already: 1111 replaces montant1 as it stands. montant2 has
  // a zero replacement and keeps its 500 undivided. The rule and the replacement are then cleared,
  // so they cannot apply a second time.
  r.euro = 'N';
  r.regleMontants = ACTE_REGLE_REMPLACEMENT;
  r.montant1 = 65596;
  r.montantsRempl[0] = 1111;
  r.montantsRempl[1] = 0;
  r.montant2 = 500;
  Stocke(r);
  ASSERT_EQ(0, LoadActeParaByCode("REMP"));
  EXPECT_EQ(1111, GetNactePara()->montant1);
  EXPECT_EQ(500, GetNactePara()->montant2) << "a zero replacement keeps its amount";
  EXPECT_EQ(0, GetNactePara()->montantsRempl[0]);
  EXPECT_EQ(0, GetNactePara()->regleMontants);
}

// The coefficient is in hundredths like the amount, so the product is divided by 100: 1500 x 241
// gives 3615, and 50 x 241 gives 120.5, rounded up to 121. In francs, 1000 x 1.00 is divided by
// 6.55957, which gives 152.4 and so 152. The flag pointer may be null.
TEST_F(ActeMontantsTest, KeyLetterAmountIsRounded)
{
  CodeSecuRec c = Lettre(1, "SC   ", 241);
  int conv = 0;
  SetConversionEuroPourTests(0);
  EXPECT_EQ(3615, CalculMontantCoefLettre(&c, 1500, TodayPacked(), &conv)) << "15 x 2.41";
  EXPECT_EQ(121, CalculMontantCoefLettre(&c, 50, TodayPacked(), NULL)) << "0.5 x 2.41 = 1.205, rounded";
  memcpy(c.devise, "NNN", 3);
  c.montant[0] = 1000;
  SetConversionEuroPourTests(1);
  conv = 0;
  EXPECT_EQ(152, CalculMontantCoefLettre(&c, 100, TodayPacked(), &conv)) << "10 F -> 1.52";
  EXPECT_EQ(1, conv);
}

// The rows sit on the edges of the rule: teeth 11 to 49 count while 10 and 50 do not, and the age
// runs from 1 to 12, with 0 and 13 left out.
TEST_F(ActeMontantsTest, ChildWithPermanentTooth)
{
  // Static so that the lambda can read it without a capture; a lambda with a capture does not
  // convert to a plain function pointer.
  static PackedDate naissance;
  SetDateNaissancePatientFn([]() { return naissance; });
  PackedDate aujourdhui = TodayPacked();
  struct Cas {
    int ans;
    int moisPlusTard;   /* 1: the birthday is next month, not reached yet */
    int dent;
    int attendu;
  } cas[] = {
    {12, 0, 49, 1}, {12, 0, 11, 1}, {13, 0, 49, 0}, {12, 0, 50, 0}, {12, 0, 10, 0},
    {1, 0, 30, 1},  {0, 0, 30, 0},  {13, 1, 30, 1},  /* 13 next month: still 12 */
  };
  for (const Cas &c : cas) {
    int annee = PackedDateYear(aujourdhui) - c.ans;
    int mois = PackedDateMonth(aujourdhui) + c.moisPlusTard;
    // Next month after December is January of the year after: month 13 becomes 1 and the year goes
    // up by one.
    if (mois > 12) {
      mois = 1;
      annee++;
    }
    // Held to 28 so that the date exists in whatever month it lands, February included. On the
    // 31st the birthday becomes the 28th, already past this month and still to come next month.
    int jour = PackedDateDay(aujourdhui) > 28 ? 28 : PackedDateDay(aujourdhui);
    naissance = MakePackedDate(annee, mois, jour);
    EXPECT_EQ(c.attendu, IsEnfantDentPermanente(c.dent)) << c.ans << " years, tooth " << c.dent;
  }
  naissance = 0;
  EXPECT_EQ(0, IsEnfantDentPermanente(30)) << "no current patient";
  SetDateNaissancePatientFn(NULL);
}

/* A window of the act date: a date field, and its enabling control when the
 * field is not that control itself. */
static HWND FenetreDate(int actif, int champ, PackedDate date, int active)
{
  // When both ids are equal, one control is the date field and the enabling control at once. For a
  // child window the menu argument of CreateWindowA carries the control id. The controls are
  // children of `w`, so destroying `w` destroys them too.
  HWND w = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
  HWND f = CreateWindowA("EDIT", PackedDateText(date), WS_CHILD, 0, 0, 80, 20, w, (HMENU)(INT_PTR)champ, NULL, NULL);
  HWND a = actif == champ ? f : CreateWindowA("BUTTON", "", WS_CHILD, 0, 30, 80, 20, w, (HMENU)(INT_PTR)actif, NULL, NULL);
  EnableWindow(a, active);
  return w;
}

// Each window has its own date, so the answer tells which one was used. The order is schema,
// history, then the line being modified. The first two count only when their enabling control is
// enabled; the third counts as soon as it is open. With none left, today is the answer: {0, 0, -1}
// gives today, {0, 0, 0} gives the third window's date.
TEST(ActeDate, FirstOpenWindowThatGivesADate)
{
  const PackedDate schema = MakePackedDate(2024, 3, 1), histo = MakePackedDate(2024, 3, 2),
                   modif = MakePackedDate(2024, 3, 3);
  struct Cas {
    int schema, histo, modif; /* -1 window closed, else its field enabled or not */
    PackedDate attendu;
  } cas[] = {
      {1, 1, 1, schema},  {0, 1, 1, histo},  {0, 0, 1, modif},
      {0, 0, 0, modif},   /* the line being modified gives its date, editable or not */
      {-1, -1, 0, modif}, {0, 0, -1, TodayPacked()}, {-1, -1, -1, TodayPacked()},
  };
  AppHandlesT *h = GetAppHandles();
  for (const Cas &c : cas) {
    // The schema window has a separate enabling control (100) beside its date field (101); in the
    // other two the date field is its own enabling control.
    h->hPanes[APP_PANE_SCHEMA] = c.schema < 0 ? NULL : FenetreDate(100, 101, schema, c.schema);
    h->hPanes[APP_PANE_HISTO] = c.histo < 0 ? NULL : FenetreDate(312, 312, histo, c.histo);
    h->hPanes[APP_PANE_MODIF_SOIN] = c.modif < 0 ? NULL : FenetreDate(112, 112, modif, c.modif);
    EXPECT_EQ(c.attendu, GetDateActeCourant()) << c.schema << c.histo << c.modif;
    for (int p : {APP_PANE_SCHEMA, APP_PANE_HISTO, APP_PANE_MODIF_SOIN}) {
      // The handles live in the program's shared state, so each is set to null once its window is
      // destroyed; the next row or test would otherwise find a dead window.
      if (h->hPanes[p]) DestroyWindow(h->hPanes[p]);
      h->hPanes[p] = NULL;
    }
  }
}

/* ---- transposition codes ---- */

namespace {
// At namespace level so that the callback below can count without a capture.
int g_listesLiberees = 0;
}

// Numbers are given by the insert: both records ask for 77, yet the second gets the first one's
// number plus 1. Any insert also calls the release callback, since a list built before it would
// lack the new code; the count reaches 2 after two inserts and the reads do not move it.
TEST_F(ActeLookupsTest, TranspositionCodesAreNumberedInTurn)
{
  SetLibereCodesTranspoFn([]() { g_listesLiberees++; });
  g_listesLiberees = 0;
  EXPECT_EQ(B_TABLE_NOT_OPEN, BtrCodeTranspoOperation(B_GET_FIRST, NULL, 0));
  ASSERT_EQ(1, OpenBtrCodeTranspo());
  CodeTranspoRec *r = GetCodeTranspoRecord();
  const char *codes[] = {"01SC12  ", "01HBLD36"};
  for (const char *c : codes) {
    memset(r, 0, sizeof *r);
    // Eight bytes from the start of `cabinet` run on into the code: two for the practice, six for
    // the code.
    memcpy(r->cabinet, c, 8);
    r->numero = 77;
    ASSERT_EQ(0, BtrCodeTranspoOperation(B_INSERT, NULL, 0)) << c;
  }
  EXPECT_EQ(2, g_listesLiberees) << "each change frees the cached list";
  char cle[16] = "01SC12  ";
  ASSERT_EQ(0, BtrCodeTranspoOperation(B_GET_EQUAL, cle, 1));
  // Copied at once, because the next read overwrites the shared record that `r` points to.
  uint16_t premier = r->numero;
  memcpy(cle, "01HBLD36", 8);
  ASSERT_EQ(0, BtrCodeTranspoOperation(B_GET_EQUAL, cle, 1));
  EXPECT_EQ(premier + 1, r->numero) << "the last number + 1, never the caller's";
  EXPECT_NE(77, premier);
  BtrCodeTranspoOperation(B_GET_FIRST, NULL, 0);
  EXPECT_EQ(2, g_listesLiberees) << "reads leave it";
  BtrCodeTranspoOperation(B_CLOSE, NULL, 0);
  // Unhooked at the end, or later tests that change this table would still call into this one's
  // counter.
  SetLibereCodesTranspoFn(NULL);
}

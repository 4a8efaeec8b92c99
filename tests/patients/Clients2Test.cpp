/* The extension records: CLIENTS2.DAT records and CLIENTW4 blocks, their
 * variable parts, and the merge of SaveClients2Patient. */
#include "C/patients/Clie4File.h"
#include "C/patients/Clients2File.h"
#include "C/patients/SaveClients2.h"
#include "tests/patients/PatientFixtures.h"

using Clients2 = PatientFilesTest;

// Builds the fixed part that the tests save and later compare byte for byte. The caller changes
// single fields afterwards, such as the identifier or carte, and sets a.numero to the same number.
static CLIENTW2 MakeFixe(int32_t numero)
{
  CLIENTW2 f;
  // Zeroing the whole structure first gives unset fields and padding a known value. Without it the
  // byte comparisons with stored records would depend on what was on the stack.
  memset(&f, 0, sizeof f);
  f.numero = numero;
  PUT(f.civilite, "MME");
  PUT(f.nom, "MARTIN");
  PUT(f.prenom, "Elodie");
  // Exactly 12 characters are copied with no terminator, so naissance must be read by length.
  memcpy(f.naissance, "198504120000", 12);
  memcpy(f.qualite, "00", 2);
  strcpy(f.identifiant, "2850469123456");
  f.famille[0] = numero;
  f.appariement = 0x4242;
  f.carte = 'N';
  f.bitsDroits = 0;
  return f;
}

// Builds a rights block with one period and the asked number of ALD rows. The number is not
// checked against the size of ald, so callers must keep it within the array. The block is compared
// as raw bytes later, hence the zeroing before the fields are set.
static DroitsBloc MakeDroits(int lignes)
{
  DroitsBloc d;
  memset(&d, 0, sizeof d);
  d.nombrePeriodes = 1;
  d.nombreLignesAld = (int16_t)lignes;
  int32_t p[2] = {1240101, 1241231};
  memcpy(d.periodes, p, sizeof p);
  // Each row gets its own start and code, so a swapped or shifted row shows up: row 0 has 1230101
  // and code 10, row 1 has 1230102 and code 11.
  for (int n = 0; n < lignes; n++) {
    d.ald[n].debut = 1230101 + n;
    d.ald[n].fin = 1251231;
    d.ald[n].code = (uint8_t)(10 + n);
    d.ald[n].genre = '1';
  }
  return d;
}


// Cuts one block out of a stored record by its pair. An offset or a length of zero means the block
// is absent and gives an empty string. The pair is not checked against the record's end, so this
// is for records that a save has just written. The result keeps the closing NUL: the text "court"
// comes back as 6 characters.
static std::string Block(const std::vector<char> &rec, int pair)
{
  const Clients2Pair &p = Clients2Head(rec.data())->pairs[pair];
  if (!p.offset || !p.length) return std::string();
  return std::string(rec.data() + p.offset, p.length);
}

// With no optional argument set, the save still writes the version and the table of pairs, all of
// them zero, and the record ends right after that table.
TEST_F(Clients2, RecordWithoutBlocks)
{
  CLIENTW2 f = MakeFixe(7);
  SaveClients2Args a = {};
  a.numero = 7;
  a.fixe = &f;
  ASSERT_EQ(1, SaveClients2Patient(&a));
  std::vector<char> rec = StoredClients2(7);
  ASSERT_EQ((size_t)CLIENTW2_HEADER_END, rec.size());
  const CLIENTW2 *r = (const CLIENTW2 *)rec.data();
  // The 54 bytes are the version and pair table, which count as variable part: 714 fixed bytes
  // plus 54 make the 768 where blocks would begin.
  EXPECT_EQ(54, r->longueurVariable);
  EXPECT_EQ(13, Clients2Head(rec.data())->version);
  for (const Clients2Pair &p : Clients2Head(rec.data())->pairs) EXPECT_TRUE(p.offset == 0 && p.length == 0);
  /* The fixed part is the one given (the absent centre clears the stored key). */
  EXPECT_TRUE(SameBytes(&f, rec.data(), 712));

  // Reads the same record through the module's own buffer, which must match what the direct read
  // returned. The unlock is sent while the file is still open.
  ASSERT_EQ(1, OpenClients2File());
  ASSERT_EQ(1, ReadClients2Record(7));
  EXPECT_TRUE(SameBytes(rec.data(), Clients2Courant(), rec.size()));
  Clients2Operation(B_UNLOCK, NULL, NULL);
  CloseClients2File();
}

// Gives each kind of block a different length, and leaves two out, so that a wrong offset, order
// or length cannot go unnoticed.
TEST_F(Clients2, BlocksVersionAndPairs)
{
  CLIENTW2 f = MakeFixe(8);
  DroitsBloc d = MakeDroits(2);
  char b121[121];
  // The values run from 0 to 120, so the block starts with a NUL. A length found by searching for
  // the terminator would be 0 here instead of 121.
  for (int i = 0; i < 121; i++) b121[i] = (char)i;
  // Two texts, each preceded by its length. The literals are split because a hexadecimal escape
  // takes every hex digit that follows, and "ABC" would be swallowed. With the final NUL the item
  // has 1 + 3 + 1 + 5 + 1 = 11 bytes.
  const char item[] = "\x03" "ABC" "\x05" "CPAMX";
  std::string longText(2000, 'L'); /* past the first buffer */
  SaveClients2Args a = {};
  a.numero = 8;
  a.depuisFiche = 1;
  a.fixe = &f;
  // An empty text and a null one differ: "" is stored as a block of one NUL, while NULL leaves its
  // pair at zero.
  const char *textes[6] = {"CPAM DU RHONE", "", NULL, "69 LYON", "T4", "T5"};
  for (int i = 0; i < 6; i++) a.textes[i] = textes[i];
  a.itemOrganisme = item;
  a.droits = &d;
  a.texte748 = longText.c_str();
  a.centre = "69123 centre";
  a.texte756 = "note 756";
  a.bloc121 = b121;
  ASSERT_EQ(1, SaveClients2Patient(&a));

  std::vector<char> rec = StoredClients2(8);
  ASSERT_GE(rec.size(), (size_t)CLIENTW2_HEADER_END);
  const CLIENTW2 *r = (const CLIENTW2 *)rec.data();
  /* Blocks laid from 768 in the order of the pairs, each its length with its NUL. */
  std::string expected[13] = {std::string("CPAM DU RHONE", 14), std::string("", 1), "", std::string("69 LYON", 8),
                              std::string("T4", 3), std::string("T5", 3), std::string(item, sizeof item),
                              std::string((const char *)&d, sizeof d), longText + std::string(1, '\0'),
                              std::string("69123 centre", 13), std::string("note 756", 9), "",
                              std::string(b121, 121)};
  // Follows the offset each block must have. Pair 0 is at 768 with 14 bytes, pair 1 at 782 with 1,
  // pair 2 is absent and takes no room, so pair 3 starts at 783.
  int at = CLIENTW2_HEADER_END, sum = 0;
  for (int i = 0; i < 13; i++) {
    const Clients2Pair &p = Clients2Head(rec.data())->pairs[i];
    EXPECT_EQ(expected[i], Block(rec, i)) << "pair " << i;
    if (expected[i].empty()) {
      EXPECT_EQ(0, p.offset) << i;
      continue;
    }
    EXPECT_EQ(at, p.offset) << "pair " << i;
    at += p.length;
    sum += p.length;
  }
  EXPECT_EQ(54 + sum, r->longueurVariable);
  EXPECT_EQ((size_t)(CLIENTW2_FIXED + r->longueurVariable), rec.size());
  EXPECT_EQ(std::string("6912"), std::string(r->cleAssureur, 4)); /* characters 1 to 4 */
  EXPECT_EQ('O', r->formeCle);

  /* Read back: the buffer grows for the long record. */
  ASSERT_EQ(1, OpenClients2File());
  ASSERT_EQ(1, ReadClients2Record(8));
  EXPECT_EQ((size_t)CLIENTW2_LARGE, Clients2Taille());
  EXPECT_TRUE(SameBytes(rec.data(), Clients2Courant(), rec.size()));
  Clients2Operation(B_UNLOCK, NULL, NULL);
  CloseClients2File();

  Clients2Textes *t = NULL;
  ASSERT_EQ(1, ExtractClients2Textes(rec.data(), &t));
  // The count is the number of places, not of texts found: place 2 is null and still counted. The
  // centre comes last, in place 7.
  EXPECT_EQ(8, t->count);
  EXPECT_STREQ("CPAM DU RHONE", t->textes[0]);
  EXPECT_EQ(nullptr, t->textes[2]);
  EXPECT_STREQ("69 LYON", t->textes[3]);
  EXPECT_STREQ("69123 centre", t->textes[7]);
  GlobalFree(t);
}

// The record is built by hand because the save only writes well-formed ones. It covers a version
// that is refused, an older one that is read with fewer texts, and pairs that point outside the
// variable part.
TEST_F(Clients2, OldAndDamagedRecords)
{
  /* Written directly: version 6, then a pair pointing past the record. */
  std::vector<char> rec(CLIENTW2_HEADER_END + 20, 0);
  CLIENTW2 *r = (CLIENTW2 *)rec.data();
  r->numero = 3;
  // The record ends at 768 + 20 = 788. Pair 1 would end at 778 + 60 = 838, and pair 2 starts
  // before 768.
  r->longueurVariable = 54 + 20;
  Clients2Variable *h = Clients2Head(rec.data());
  h->version = 6;
  h->pairs[0] = {768, 10};
  h->pairs[1] = {778, 60};  /* ends beyond the record */
  h->pairs[2] = {100, 4};   /* inside the fixed part */
  memcpy(rec.data() + 768, "ABCDEFGHI", 10);
  Clients2Textes *t = NULL;
  EXPECT_EQ(0, ExtractClients2Textes(rec.data(), &t));
  h->version = 9;
  {
    BtrClients2 f(NULL);
    ASSERT_EQ(0, f.Open(0, 0));
    // The capacity must be ensured before the copy, since pRec receives the whole record, and
    // RecLen then tells the insert how many bytes count. The inner scope ends f before the module
    // opens the file itself.
    ASSERT_TRUE(f.EnsureRecordCapacity(rec.size()));
    memcpy(f.pRec, rec.data(), rec.size());
    f.RecLen = (uint16_t)rec.size();
    ASSERT_EQ(0, f.Index(B_INSERT, 0, 0));
  }
  ASSERT_EQ(1, OpenClients2File());
  ASSERT_EQ(1, ReadClients2Record(3));
  const Clients2Variable *read = Clients2Head(Clients2Courant());
  // The read keeps the good pair and sets the two bad ones to zero, so code that follows the pairs
  // sees those blocks as absent.
  EXPECT_EQ(768, read->pairs[0].offset);
  EXPECT_EQ(0, read->pairs[1].offset);
  EXPECT_EQ(0, read->pairs[1].length);
  EXPECT_EQ(0, read->pairs[2].offset);
  Clients2Operation(B_UNLOCK, NULL, NULL);
  CloseClients2File();
  ASSERT_EQ(1, ExtractClients2Textes(rec.data(), &t));
  EXPECT_EQ(7, t->count); /* below version 10: no centre */
  EXPECT_STREQ("ABCDEFGHI", t->textes[0]);
  GlobalFree(t);
}

// A short text is stored first so that the refused save has something to damage. The second save
// must return 0 and leave the earlier record as it was.
TEST_F(Clients2, TooLongIsNotWritten)
{
  CLIENTW2 f = MakeFixe(4);
  SaveClients2Args a = {};
  a.numero = 4;
  a.fixe = &f;
  a.texte748 = "court";
  ASSERT_EQ(1, SaveClients2Patient(&a));
  std::string huge(32000, 'x');
  a.texte748 = huge.c_str();
  EXPECT_EQ(0, SaveClients2Patient(&a));
  EXPECT_EQ(std::string("court", 6), Block(StoredClients2(4), C2_BLOC_TEXTE748));
}

// Runs several saves on one patient, each depending on the record the one before left. What is
// kept, replaced or dropped depends on the source (form or card), on the change flags and on which
// pointers are null.
TEST_F(Clients2, MergeWithTheStoredRecord)
{
  CLIENTW2 f = MakeFixe(5);
  strcpy(f.identifiant, "285046912345678"); /* 15 characters */
  DroitsBloc d = MakeDroits(3);
  const char item[] = "\x02" "AB" "\x03" "LAB";
  // At 200 characters this text is beyond the limit of 127 that applies in the card step, while
  // "kept" is within it.
  std::string long748(200, 'y');
  SaveClients2Args a = {};
  a.numero = 5;
  a.fixe = &f;
  a.itemOrganisme = item;
  a.droits = &d;
  a.centre = "12345";
  a.texte748 = long748.c_str();
  a.texte756 = "kept";
  ASSERT_EQ(1, SaveClients2Patient(&a));

  /* From the form, with the AMO change flag: a shorter identifier, one ALD row
   * changed (kind '3'), new periods that the stored ones replace. */
  CLIENTW2 g = MakeFixe(5);
  // A beginning of the stored identifier. The stored 15 characters must survive, as the shorter
  // value adds nothing to them.
  strcpy(g.identifiant, "28504");
  DroitsBloc d2 = d;
  d2.ald[1].fin = 1261231;
  d2.ald[1].genre = '3';
  d2.nombrePeriodes = 3;
  // A filler unlike the stored periods, so the check below can tell which of the two sets was
  // written.
  memset(d2.periodes, 0x11, sizeof d2.periodes);
  SaveClients2Args b = {};
  b.numero = 5;
  b.depuisFiche = 1;
  b.fixe = &g;
  b.droits = &d2;
  b.centre = "99999";
  // The flags are shared state that outlives a save. They are cleared first so that only the two
  // set here can influence the merge.
  ResetFicheModifFlags();
  SetAmoModifFlag();
  SetDroitsModifFlag();
  ASSERT_EQ(1, SaveClients2Patient(&b));
  std::vector<char> rec = StoredClients2(5);
  const CLIENTW2 *r = (const CLIENTW2 *)rec.data();
  EXPECT_STREQ("285046912345678", r->identifiant);
  // One bit per row, counted from bit 0: the changed row has index 1, which gives 1 << 1 = 0x02.
  EXPECT_EQ(0x02, r->masqueAld1); /* row 2 */
  EXPECT_TRUE(r->bitsDroits & 0x02);  /* a changed row of kind '3' */
  EXPECT_TRUE(r->bitsDroits & 0x08);  /* rights entered on the form */
  EXPECT_FALSE(r->bitsDroits & 0x24);
  DroitsBloc written;
  // The size is asserted before the copy, because a missing block would give an empty string and
  // the memcpy would read past it.
  ASSERT_EQ(sizeof written, Block(rec, C2_BLOC_DROITS).size());
  memcpy(&written, Block(rec, C2_BLOC_DROITS).data(), sizeof written);
  EXPECT_EQ(1, written.nombrePeriodes);
  EXPECT_TRUE(SameBytes(d.periodes, written.periodes, sizeof d.periodes));
  EXPECT_EQ(1261231, written.ald[1].fin);
  /* Not given: the stored item is kept; the centre "99999" leaves no block and
   * clears the stored key; from the form, the stored texts are not taken over. */
  EXPECT_EQ(std::string(item, sizeof item), Block(rec, C2_BLOC_ORGANISME));
  EXPECT_EQ("", Block(rec, C2_BLOC_CENTRE));
  EXPECT_TRUE(SameBytes(std::string(12, '\0').data(), rec.data() + 377, 12));
  EXPECT_EQ("", Block(rec, C2_BLOC_TEXTE756));

  /* From the card: the ALD change marks go, stored texts within their limits
   * are taken over (748 is longer than 127 and dropped), the card mode ends. */
  SaveClients2Args c = {};
  c.numero = 5;
  c.fixe = &g;
  c.droits = &d2;
  ResetFicheModifFlags();
  ASSERT_EQ(1, SaveClients2Patient(&a)); /* back to the first record, with 748 and 756 */
  // The masks are given non-zero so that the zeros read back prove they were cleared and not
  // merely never set.
  g.masqueAld1 = 0x1F;
  g.masqueAld2 = 0x03;
  SetModeCarteClients2();
  ASSERT_EQ(1, SaveClients2Patient(&c));
  // The card mode covers a single save: it is set just before and is already off when the save
  // returns.
  EXPECT_EQ(0, GetModeCarteClients2());
  rec = StoredClients2(5);
  r = (const CLIENTW2 *)rec.data();
  EXPECT_EQ(0, r->masqueAld1);
  EXPECT_EQ(0, r->masqueAld2);
  EXPECT_EQ("", Block(rec, C2_BLOC_TEXTE748));
  EXPECT_EQ(std::string("kept", 5), Block(rec, C2_BLOC_TEXTE756));
  EXPECT_EQ(std::string(item, sizeof item), Block(rec, C2_BLOC_ORGANISME));

  /* The masks given with the 56-byte block win. */
  uint8_t m1 = 0x05, m2 = 0x01, b56[56] = {0};
  SaveClients2Args e = a;
  // The masks in f are zero, so the 0x05 and 0x01 read back can only come from these pointers.
  e.bloc56 = b56;
  e.masque1 = &m1;
  e.masque2 = &m2;
  ASSERT_EQ(1, SaveClients2Patient(&e));
  rec = StoredClients2(5);
  EXPECT_EQ(0x05, ((const CLIENTW2 *)rec.data())->masqueAld1);
  EXPECT_EQ(0x01, ((const CLIENTW2 *)rec.data())->masqueAld2);
}

// The card mark 'O' lasts only while the patient's number equals the one kept in
// droitsIdentifiant. Each case saves once to create the record, then sets the current patient's
// number and saves as from the form.
TEST_F(Clients2, CardIdentityHoldsWhileTheRegistrationNumberIsTheCards)
{
  /* The stored number is compared in its compact form: blanks do not count. */
  struct Case {
    const char *numSS;
    char carte;
  } cases[] = {{"28504 69 12345678", 'O'}, {"285046912345678", 'O'}, {"185046912345678", 'N'}};
  for (const Case &c : cases) {
    CLIENTW2 f = MakeFixe(6);
    f.carte = 'O';
    memcpy(f.droitsIdentifiant, "285046912345678", 15);
    SaveClients2Args a = {};
    a.numero = 6;
    a.fixe = &f;
    ASSERT_EQ(1, SaveClients2Patient(&a));
    // The field is filled with blanks before the copy, so nothing of the previous, longer number
    // remains. "28504 69 12345678" without its blanks is the card's 285046912345678, whereas the
    // last case differs in its first digit.
    memset(ClientCourant()->numSS, ' ', sizeof ClientCourant()->numSS);
    memcpy(ClientCourant()->numSS, c.numSS, strlen(c.numSS));
    a.depuisFiche = 1;
    ASSERT_EQ(1, SaveClients2Patient(&a));
    std::vector<char> rec = StoredClients2(6);
    ASSERT_FALSE(rec.empty());
    EXPECT_EQ(c.carte, ((const CLIENTW2 *)rec.data())->carte) << c.numSS;
  }
}

// Follows the second record, which the same save writes beside the first: what goes into it in
// full, what a later partial save leaves alone, and that deleting the patient's record removes
// both.
TEST_F(Clients2, Clie4BlockAndItsVariablePart)
{
  CLIENTW2 f = MakeFixe(6);
  uint8_t travail[CLIENTW4_TRAVAIL];
  // The values go from 1 to 251 and start again, so none is zero and a copy shifted by a few bytes
  // does not match.
  for (int i = 0; i < CLIENTW4_TRAVAIL; i++) travail[i] = (uint8_t)(i % 251 + 1);
  uint8_t b56[56];
  memset(b56, 0x56, sizeof b56);
  std::string var(1500, 'v');
  SaveClients2Args a = {};
  a.numero = 6;
  a.fixe = &f;
  a.clie4Travail = travail;
  a.couvertureComp = 1;
  a.bloc56 = b56;
  a.clie4Var = var.data();
  a.clie4VarLength = (int16_t)var.size();
  ASSERT_EQ(1, SaveClients2Patient(&a));

  ResetPatientsState();
  ASSERT_EQ(1, LoadClie4Record(6));
  const uint8_t *b = (const uint8_t *)Clie4Courant();
  EXPECT_EQ((size_t)CLIENTW4_LARGE, Clie4Taille());
  EXPECT_EQ(6, Clie4Courant()->numero);
  // The value comes from MakeFixe: the save copies it from the fixed part into the block.
  EXPECT_EQ(0x4242, Clie4Courant()->appariement);
  EXPECT_TRUE(SameBytes(travail, b + 6, CLIENTW4_TRAVAIL));
  EXPECT_TRUE(SameBytes(b56, b + 654, 56));
  EXPECT_EQ(1500, Clie4Courant()->longueurVariable);
  EXPECT_TRUE(SameBytes(var.data(), b + 840, var.size()));

  /* Without the complementary cover only 6..393 come from the working copy. */
  uint8_t autre[CLIENTW4_TRAVAIL];
  memset(autre, 0xEE, sizeof autre);
  SaveClients2Args c = {};
  c.numero = 6;
  c.fixe = &f;
  c.clie4Travail = autre;
  ASSERT_EQ(1, SaveClients2Patient(&c));
  ASSERT_EQ(1, LoadClie4Record(6));
  b = (const uint8_t *)Clie4Courant();
  // The second save replaces 394 - 6 = 388 bytes. The 260 bytes from 394 to 653 must still be
  // those of the first working copy, at index 388 and on, since index i lies at byte 6 + i.
  EXPECT_TRUE(SameBytes(autre, b + 6, 394 - 6));
  EXPECT_TRUE(SameBytes(travail + (394 - 6), b + 394, 654 - 394));
  EXPECT_TRUE(SameBytes(var.data(), b + 840, var.size())); /* the variable part stays */

  /* Deleting removes the record and the block. */
  EXPECT_EQ(1, DeleteClients2Record(6));
  EXPECT_TRUE(StoredClients2(6).empty());
  EXPECT_EQ(0, LoadClie4Record(6));
}

// Marks kept in memory for a patient are laid over the record on reading, then saved and dropped
// when it is written back.
TEST_F(Clients2, PendingMarksAndWriteBack)
{
  CLIENTW2 f = MakeFixe(9);
  DroitsBloc d = MakeDroits(1);
  SaveClients2Args a = {};
  a.numero = 9;
  a.fixe = &f;
  a.droits = &d;
  a.texte756 = "garde";
  ASSERT_EQ(1, SaveClients2Patient(&a));
  std::vector<char> before = StoredClients2(9);

  /* Rights changed on the form and not written yet show on every read. */
  MarquesChangement *m = MarquesPatient(9, 1);
  // The four bits appear two places higher in the record: 0x0F << 2 = 0x3C.
  m->bits = 0x0F;
  m->copie705 = 0x77;
  ASSERT_EQ(1, OpenClients2File());
  ASSERT_EQ(1, ReadClients2Record(9));
  EXPECT_EQ(0x3C, Clients2Courant()->bitsDroits & 0x3C);
  EXPECT_EQ(0x77, Clients2Courant()->octetChange);

  /* Written back whole: the variable part stays, the marks are done with. */
  PUT(Clients2Courant()->nom, "MARTIN-LEROY");
  ASSERT_EQ(1, WriteClients2Record(9));
  CloseClients2File();
  // Asked with 0, the lookup does not create an entry, so null proves that the write removed the
  // marks.
  EXPECT_EQ(nullptr, MarquesPatient(9, 0));
  std::vector<char> after = StoredClients2(9);
  ASSERT_EQ(before.size(), after.size());
  EXPECT_EQ(std::string("MARTIN-LEROY"), std::string(((const CLIENTW2 *)after.data())->nom, 12));
  // Only the fixed part was edited. Everything from CLIENTW2_FIXED on, pairs and blocks, must be
  // unchanged.
  EXPECT_TRUE(SameBytes(before.data() + CLIENTW2_FIXED, after.data() + CLIENTW2_FIXED, before.size() - CLIENTW2_FIXED));
  EXPECT_EQ(std::string("garde", 6), Block(after, C2_BLOC_TEXTE756));
}

/* The save of a card-read patient: consistency, the records of a creation
 * byte by byte, civility, birth date, address, update, the rights tree, the
 * index audit and failures, and the family the card describes. */
#include "tests/patients/PatientFixtures.h"

#include <fstream>
#include <sstream>

#include "C/frame/FrameState.h"
#include "C/frame/ResStrings.h"
#include "C/patients/CartePatient.h"
#include "C/patients/Clie4File.h"
#include "C/patients/Clients2File.h"
#include "C/patients/FamilleCarte.h"
#include "C/patients/Mutuelle.h"
#include "C/patients/PatientCourant.h"
#include "C/patients/PatientTransaction.h"
#include "C/patients/SavePatientCarte.h"
#include "maker/qxvx/qxvx.h"
#include "res/PatientFileIds.h"
#include "tests/support/LogCapture.h"
#include "tests/maker/VIZOVA32/VizovaFixture.h"

namespace {

/* A card's PATDATA: the beneficiary's names, birth digits, quality and
 * registration number, a two-line address; AddIt and own payer set. */
struct Carte {
  // Owned by the object: made in the constructor and freed in the destructor. Do not copy a Carte,
  // or both copies would delete the same block.
  PATDATA *d;
  Carte(const char *nom = "DUPONT", const char *prenom = "marie", const char *naissance = "19850412",
        const char *qualite = "00", const char *nir = "2850469123456")
  {
    d = new PATDATA();
    memset(d, 0, sizeof *d);
    CLIENTW *c = (CLIENTW *)AgregatCarte(d)->client;
    CLIENTW2 *c2 = W2();
    PUT(c->numSS, nir);
    PUT(c2->nom, nom);
    PUT(c2->prenom, prenom);
    // Eight digits, year first, with no terminator. The record keeps six of them: 19850412 is
    // stored as 850412.
    memcpy(c2->naissance, naissance, 8);
    memcpy(c2->qualite, qualite, 2);
    PUT(c2->payeurNom, nom);
    PUT(c2->payeurPrenom, prenom);
    Adresse("12 RUE", "DES LILAS", "", "", "69003", "LYON");
    d->champs.addIt = 1;
    d->champs.propreAssure = 1;
    d->champs.adresseCarte = 1;
    d->champs.carte = 1;
    uint8_t *a = d->champs.agregat;
    // The step of 7 gives neighbouring bytes different values (1, 8, 15...) and repeats only after
    // 256 bytes, so a copy shifted by a few bytes fails the comparison in the creation test.
    for (int i = 0; i < 648; i++) a[AGREGAT_CLIE4 + i] = (uint8_t)(i * 7 + 1);
    // Must follow the loop, which has just put a pattern byte here. A value other than 0 keeps the
    // contract out, as the last rows of RightsTree show.
    a[AGREGAT_SANS_CONTRAT] = 0; /* inside the CLIENTW4 copy: contracts allowed */
    // A falling pattern (200, 199...), so this part cannot pass for the rising one above.
    for (int i = 0; i < AGREGAT_CLIE4_VAR_LONGUEUR; i++) a[AGREGAT_CLIE4_VAR + i] = (uint8_t)(200 - i);
  }
  ~Carte() { delete d; }
  CLIENTW2 *W2() { return (CLIENTW2 *)AgregatCarte(d)->clients2; }
  CLIENTW *W() { return (CLIENTW *)AgregatCarte(d)->client; }
  MUTUELLE *M() { return (MUTUELLE *)AgregatCarte(d)->mutuelle; }
  // Lays the address out as the card does: four lines of 32 bytes, the postal code at 128 and the
  // city at 133, in 160 bytes. Lengths are not checked, so a line may have at most 32 characters
  // and a city 27; a longer line would run into the next one.
  void Adresse(const char *l1, const char *l2, const char *l3, const char *l4, const char *cp, const char *ville)
  {
    char *a = W2()->adresse;
    // Blanks, not zeros: the unused end of each line is padding that the assembly has to strip.
    memset(a, ' ', 160);
    const char *l[4] = {l1, l2, l3, l4};
    for (int i = 0; i < 4; i++) memcpy(a + 32 * i, l[i], strlen(l[i]));
    memcpy(a + 128, cp, strlen(cp));
    memcpy(a + 133, ville, strlen(ville));
  }
};

// Reads a fixed-width field that may fill its width without a terminator: stops at the first zero
// byte or after n bytes.
std::string Texte(const char *p, size_t n) { return std::string(p, strnlen(p, n)); }
// Drops trailing blanks, so blank-padded fields compare with plain text; a field of blanks only
// gives an empty string.
std::string Sans(const std::string &s)
{
  size_t e = s.find_last_not_of(' ');
  return e == std::string::npos ? std::string() : s.substr(0, e + 1);
}

// Fixture of the card saves. The rights, contract and hook settings are global to the program, so
// they are put back both before and after each test; otherwise one test's answers would steer the
// next one's save.
class SaveCarte : public PatientFilesTest {
protected:
  void SetUp() override
  {
    PatientFilesTest::SetUp();
    QxMsgScript_Begin();
    Dedod_SetDroitsCartePourTests(NULL);
    Dedod_SetDroitsDevisPourTests(0, 0);
    Dedod_SetContratPourTests(NULL, NULL);
    SetIndexCarteHook(NULL);
    SetFamilleCarteHook(NULL);
  }
  void TearDown() override
  {
    std::string p;
    // Closes the message script begun in SetUp and shows its explanation if the boxes did not go
    // as scripted. A test that expects a box therefore queues its answer before the save.
    EXPECT_TRUE(QxMsgScript_End(&p)) << p;
    SetIndexCarteHook(NULL);
    SetFamilleCarteHook(NULL);
    Dedod_SetDroitsCartePourTests(NULL);
    Dedod_SetDroitsDevisPourTests(-1, -1);
    Dedod_SetContratPourTests(NULL, NULL);
    ResetMutuelleState();
    PatientFilesTest::TearDown();
  }
  // Creates the empty marker file that makes the writes run inside a transaction. CREATE_ALWAYS
  // lets a test call it again.
  void SetMarker()
  {
    HANDLE h = CreateFileA((dir_ + "Transaction.$$$").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    ASSERT_NE(INVALID_HANDLE_VALUE, h);
    CloseHandle(h);
  }
  // Counts through a client object of its own, apart from the buffers the save uses. Tests that
  // expect nothing stored accept a negative answer as well as 0.
  int Records()
  {
    BtrClient t(NULL);
    return CountRecords(&t);
  }
  // The whole audit log as one string, so that tests can compare the positions of its messages. A
  // log that does not exist gives an empty string.
  std::string Audit()
  {
    std::ifstream f(dir_ + BTR_AUDIT_LOG_NAME, std::ios::binary);
    std::stringstream s;
    s << f.rdbuf();
    return s.str();
  }
};

TEST_F(SaveCarte, AddItAndUpdateItBothOrNeitherWriteNothing)
{
  Carte c;
  // The constructor has already set addIt, so both flags are now on; two lines further down both
  // are off. A save needs exactly one of them.
  c.d->champs.updateIt = 1;
  EXPECT_EQ(-1, SavePatientToFileNewLectureCV(NULL, c.d));
  c.d->champs.addIt = c.d->champs.updateIt = 0;
  EXPECT_EQ(-1, SavePatientToFileNewLectureCV(NULL, c.d));
  EXPECT_LE(Records(), 0);
}

TEST_F(SaveCarte, AnUpdateOfAMissingPatientAnswersMinusOneAndLogs)
{
  // Another patient is stored, so the file exists and holds a record the failed search for number
  // 7 could wrongly overwrite.
  Insert(3, "MARTIN", "Paul");
  Carte c;
  c.d->champs.addIt = 0;
  c.d->champs.updateIt = 1;
  c.W2()->numero = 7;
  // Must exist before the save, whose lines it collects.
  LogCapture log;
  EXPECT_EQ(-1, SavePatientToFileNewLectureCV(NULL, c.d));
  bool vu = false;
  for (const std::string &l : log.Lines())
    vu |= l.find("SavePatientToFileNewLectureCV : Impossible de trouver le patient n° 7") != std::string::npos;
  EXPECT_TRUE(vu);
  CLIENTW s;
  ASSERT_TRUE(ReadStored(3, &s));
  EXPECT_EQ(Sans(Texte(s.nom, 20)), "MARTIN");
}

/* The creation, field by field against records built here. */
TEST_F(SaveCarte, ACreationWritesRecordEntryExtensionAndComplementaryRecord)
{
  Carte c;
  PUT(c.M()->numeroOrganisme, "123");
  memcpy(c.M()->texte121, "ABCDEFGHI", 9);
  c.d->champs.couvertureComp = 1;
  // Points into the card's live aggregate, not at a copy: the stored rights block is compared with
  // these bytes near the end of the test.
  uint8_t *droits = (uint8_t *)AgregatCarte(c.d) + AGREGAT_DROITS;
  memcpy(((DroitsBloc *)droits)->periodes, "01012024311220", 14);
  CLIENTW2 w2;
  // Copied before the save, which writes into the aggregate (the new number goes back there). The
  // expected record must not pick up such changes.
  memcpy(&w2, c.W2(), CLIENTW2_FIXED);
  const int32_t n = SavePatientToFileNewLectureCV(NULL, c.d);
  ASSERT_GT(n, 0);
  EXPECT_EQ(n, c.W()->numero) << "the number goes back to the manager's aggregate";

  CLIENTW s;
  ASSERT_TRUE(ReadStored(n, &s));
  CLIENTW w;
  memset(&w, 0, sizeof w);
  char dossier[8];
  snprintf(dossier, sizeof dossier, "%6ld", (long)n);
  // The file number is either the patient number right-aligned on six characters ("     1" for
  // patient 1) or six blanks. The last stored character tells which, so the test holds in both
  // cases.
  if (s.dossier[5] == ' ') snprintf(dossier, sizeof dossier, "%6s", "");
  memcpy(w.dossier, dossier, 6);
  w.numero = n;
  char civ[17] = "";
  // Quality 00 with a registration number starting with 2 gives civility 1, hence the second
  // string of the resource list. The record keeps three characters padded with blanks; the index
  // entry further down takes up to 16, padded with zeros.
  LoadResString(IDS_CIVILITE_PREMIERE + 1, civ, sizeof civ);
  memset(w.civilite, ' ', 3);
  memcpy(w.civilite, civ, strnlen(civ, 3));
  PUT(w.nom, "DUPONT");
  // The card says "marie"; the record holds the first name in capitals.
  PUT(w.prenom, "MARIE");
  w.cabinet = (uint16_t)CabinetCourant();
  // The card's first two lines, joined with one blank, make these 16 characters. The rest of the
  // field stays zero from the memset.
  memcpy(w.adresse1, "12 RUE DES LILAS", 16);
  memcpy(w.codePostal, "69003", 5);
  PUT(w.ville, "LYON");
  w.boxMutuelle = 'N';
  PUT(w.numSS, "2850469123456");
  memcpy(w.valeurs, Vizova_SettingsBlock() + 313, 12);
  // The label is obtained by a call, not spelt out, so this checks that it is stored, not how it
  // reads.
  SetLibelleMutuelleCarte(1, w.libelleMutuelle);
  w.dateNaissance = 850412;
  // propreAssure is set, so the patient is their own payer and the payer fields repeat the
  // patient's.
  w.payeur = n;
  memcpy(w.payeurCivilite, w.civilite, 3);
  memcpy(w.payeurNom, w.nom, 20);
  memcpy(w.payeurPrenom, w.prenom, 20);
  // Taken from the stored record because the test cannot foresee it. The index entry and the
  // complementary record must carry the same value, which is what ties the three together.
  w.appariement = s.appariement;
  EXPECT_TRUE(SameBytes(&w, &s, CLIENTW_SIZE));

  tag_clie3Indx e, we;
  ASSERT_TRUE(ReadStoredEntry(n, &e));
  memset(&we, 0, sizeof we);
  we.numero = n;
  memcpy(we.civilite, civ, strnlen(civ, 16));
  PUT(we.nom, "");
  memset(we.nom, 0, sizeof we.nom);
  // The entry takes the card's 27 bytes as they are, where the record has room for 20.
  memcpy(we.nom, c.W2()->nom, 27);
  memcpy(we.prenom, "MARIE", 5);
  memset(we.prenom + 5, ' ', 22);
  memcpy(we.dossier, dossier, 6);
  we.payeur = n;
  memcpy(we.payeurNom, c.W2()->payeurNom, 27);
  // The entry keeps the payer's first name as the card writes it, "marie", while the record has
  // "MARIE".
  memcpy(we.payeurPrenom, c.W2()->payeurPrenom, 27);
  // carte1 and carte2 keep the names as read from the card, hence the small letters in "marie"
  // beside the capitals in prenom.
  memcpy(we.carte1, c.W2()->nom, 27);
  PutText(we.carte2, 27, "marie");
  PutText(we.numSS, 20, "2850469123456");
  memcpy(we.adresse1, "12 RUE DES LILAS", 16);
  memcpy(we.codePostal, "69003", 5);
  we.appariement = s.appariement;
  EXPECT_TRUE(SameBytes(&we, &e, CLIE3INDX_SIZE));

  std::vector<char> r2 = StoredClients2(n);
  ASSERT_GE(r2.size(), (size_t)CLIENTW2_FIXED);
  w2.numero = n;
  PutText(w2.prenom, 27, "MARIE");
  // An own payer is both payers of the complementary record and the first number in its own family
  // list.
  w2.payeur = w2.payeur2 = n;
  memcpy(w2.payeur2Nom, w2.payeurNom, 27);
  memcpy(w2.payeur2Prenom, w2.payeurPrenom, 27);
  w2.famille[0] = n;
  w2.carte = 'O';
  w2.appariement = s.appariement;
  const CLIENTW2 *x = (const CLIENTW2 *)r2.data();
  // The length is copied from the stored record so that the fixed part can be compared whole; the
  // next check ties it to the real size of the record.
  w2.longueurVariable = x->longueurVariable;
  EXPECT_EQ(r2.size(), (size_t)CLIENTW2_FIXED + x->longueurVariable) << "the variable part ends the record";
  EXPECT_TRUE(SameBytes(&w2, x, CLIENTW2_FIXED));
  const Clients2Variable *v = (const Clients2Variable *)(r2.data() + CLIENTW2_FIXED);
  EXPECT_EQ(CLIENTW2_VERSION, v->version);
  const Clients2Pair &pd = v->pairs[C2_BLOC_DROITS];
  ASSERT_EQ(DROITS_BLOC_SIZE, pd.length);
  // Offsets count from the start of the record, not of its variable part. The bound is checked
  // first so that the comparison below stays inside the vector.
  ASSERT_LE((size_t)pd.offset + pd.length, r2.size());
  EXPECT_TRUE(SameBytes(droits, r2.data() + pd.offset, DROITS_BLOC_SIZE)) << "the card's rights block, as read";
  EXPECT_EQ(0, v->pairs[C2_BLOC_CENTRE].length) << "no centre on a card";

  // Reads the record into the shared Clie4 buffer, which the checks below look at; the patterns
  // set by the Carte constructor should come back unchanged.
  ASSERT_EQ(1, LoadClie4Record(n));
  EXPECT_EQ(n, Clie4Courant()->numero);
  EXPECT_TRUE(SameBytes(c.d->champs.agregat + AGREGAT_CLIE4, Clie4Courant()->travail, 648));
  EXPECT_EQ(AGREGAT_CLIE4_VAR_LONGUEUR, Clie4Courant()->longueurVariable) << "the variable part ends at 2959";
  ASSERT_GE(Clie4Taille(), sizeof(CLIENTW4) + AGREGAT_CLIE4_VAR_LONGUEUR);
  EXPECT_TRUE(SameBytes(c.d->champs.agregat + AGREGAT_CLIE4_VAR, (const uint8_t *)Clie4Courant() + sizeof(CLIENTW4),
                        AGREGAT_CLIE4_VAR_LONGUEUR));

  ASSERT_EQ(1, OpenMutuelleTable());
  // The second argument is the cover's code: 0 here, where no contract was found, and 41 in the
  // ACS test, where one was.
  ASSERT_EQ(1, ReadMutuelleRecord(n, 0));
  EXPECT_EQ(n, MutuelleCourante()->numero);
  EXPECT_EQ(Texte(MutuelleCourante()->numeroOrganisme, 3), "123");
  EXPECT_EQ(Texte(MutuelleCourante()->texte121, 9), "ABCDEFGHI");

  EXPECT_EQ(n, NumPatientCourant()) << "the new patient is the current one";
}

TEST_F(SaveCarte, CivilityFromQualityAndRegistrationNumber)
{
  // For quality 00 the first digit of the number decides: 1 gives 0 and 2 gives 1. For 02, 03, 04,
  // 05 and 08 the expected civility is the opposite one (02 with 1 gives 1). The other qualities
  // listed give -1, no civility.
  struct { const char *qualite, *nir; int want; } kCases[] = {
    {"00", "1", 0}, {"00", "2", 1}, {"02", "1", 1}, {"03", "2", 0}, {"04", "1", 1},
    {"05", "1", 1}, {"08", "2", 0}, {"06", "1", -1}, {"01", "2", -1}, {"09", "1", -1},
  };
  for (const auto &k : kCases) {
    Carte c("X", "Y", "19850412", k.qualite, k.nir);
    EXPECT_EQ(k.want, GetCiviliteCarte(*AgregatCarte(c.d))) << k.qualite << " " << k.nir;
  }
}

TEST_F(SaveCarte, ABirthBefore31December1850WarnsAndSaves)
{
  // The day before the limit and the limit itself: 30 December warns, 31 December does not.
  Carte avant("A", "B", "18501230"), jour("C", "D", "18501231");
  // One answer for two saves: the second must show no box, so the count of boxes is still 1 at the
  // end.
  QxMsgScript_Answer(IDOK);
  ASSERT_GT(SavePatientToFileNewLectureCV(NULL, avant.d), 0);
  std::vector<QxMsgShown> shown = QxMsgScript_Shown();
  ASSERT_EQ(1u, shown.size());
  EXPECT_EQ(0u, shown[0].text.find("La date de naissance lue sur la carte Vitale est incohérente.\nVeuillez"));
  EXPECT_EQ((UINT)MB_ICONEXCLAMATION, shown[0].flags & MB_ICONMASK);
  ASSERT_GT(SavePatientToFileNewLectureCV(NULL, jour.d), 0);
  EXPECT_EQ(1u, QxMsgScript_Shown().size());
}

TEST_F(SaveCarte, AddressAssembly)
{
  // Two lines of 30 characters are expected. Card lines stay whole when some grouping fits: "12
  // RUE DES GRANDS CHENES VERTS" is exactly 30 and stands alone, and the next two share the second
  // line. In the fifth case neither 17+1+21 nor 21+1+16 fits in 30, so the text runs on and is cut
  // after 30 characters, inside "ESCALIER". The last case is longer than 60 and loses its end.
  struct { const char *l1, *l2, *l3, *l4, *a1, *a2; } kCases[] = {
    {"RUE DU", "MOULIN 12", "", "", "RUE DU MOULIN 12", ""},
    {"12 RUE", "DES LILAS", "BAT B", "ESC 2", "12 RUE DES LILAS", "BAT B ESC 2"},
    {"12 RUE DES GRANDS CHENES VERTS", "BATIMENT B", "ESCALIER 4", "", "12 RUE DES GRANDS CHENES VERTS",
     "BATIMENT B ESCALIER 4"},
    {"", "APPARTEMENT 12 ESCALIER B", "RESIDENCE DU PARC", "", "APPARTEMENT 12 ESCALIER B", "RESIDENCE DU PARC"},
    {"RESIDENCE DU PARC", "BATIMENT B ESCALIER 4", "12 RUE DES LILAS", "", "RESIDENCE DU PARC BATIMENT B E",
     "SCALIER 4 12 RUE DES LILAS"},
    {"RESIDENCE DES TROIS CHENES VERTS", "BATIMENT B ESCALIER 4 ETAGE 2", "12 RUE DES LILAS",
     "LIEU DIT LES PRES", "RESIDENCE DES TROIS CHENES VER", "TS BATIMENT B ESCALIER 4 ETAGE"},
  };
  for (const auto &k : kCases) {
    Carte c;
    c.Adresse(k.l1, k.l2, k.l3, k.l4, "69003", "SAINT-GENIS-LES-OLLIERES");
    // The assembly writes into the shared current buffers; cleared here, they cannot show the
    // previous case's address.
    memset(ClientCourant(), 0, sizeof(CLIENTW));
    memset(IndexCourant(), 0, sizeof(tag_clie3Indx));
    AssembleAdresseCarte(c.W2()->adresse);
    // Compared without stripping blanks: the address lines must end in zeros. The city below is
    // different, padded with blanks up to its thirtieth byte.
    EXPECT_EQ(k.a1, Texte(ClientCourant()->adresse1, 30)) << k.l1;
    EXPECT_EQ(k.a2, Texte(ClientCourant()->adresse2, 30)) << k.l1;
    EXPECT_EQ("69003", Texte(ClientCourant()->codePostal, 5));
    EXPECT_EQ("SAINT-GENIS-LES-OLLIERES", Sans(Texte(ClientCourant()->ville, 30)));
    EXPECT_EQ(' ', ClientCourant()->ville[29]);
  }
}

TEST_F(SaveCarte, AnUpdateKeepsTheAddressAndCoverUnlessTheFlagsSayOtherwise)
{
  CLIENTW p = MakeClient(4, "DUPONT", "Marie");
  PUT(p.libelleMutuelle, "MUTUELLE DU RHONE");
  p.codeMutuelle = 12;
  Insert(p);
  Carte c;
  c.d->champs.addIt = 0;
  c.d->champs.updateIt = 1;
  // With this flag off the card's address is ignored, and couvertureComp, still 0, protects the
  // stored cover. The second save turns both on for the same patient.
  c.d->champs.adresseCarte = 0;
  c.W2()->numero = 4;
  ASSERT_EQ(4, SavePatientToFileNewLectureCV(NULL, c.d));
  CLIENTW s;
  ASSERT_TRUE(ReadStored(4, &s));
  EXPECT_EQ("12 rue des Lilas", Sans(Texte(s.adresse1, 30)));
  EXPECT_EQ("MUTUELLE DU RHONE", Sans(Texte(s.libelleMutuelle, 30)));
  EXPECT_EQ(12, s.codeMutuelle);
  EXPECT_EQ(850412, s.dateNaissance);

  c.d->champs.adresseCarte = 1;
  c.d->champs.couvertureComp = 1;
  ASSERT_EQ(4, SavePatientToFileNewLectureCV(NULL, c.d));
  ASSERT_TRUE(ReadStored(4, &s));
  EXPECT_EQ("12 RUE DES LILAS", Sans(Texte(s.adresse1, 30)));
  // The card names no organisation and no contract is set, so the stored label is emptied rather
  // than kept.
  EXPECT_EQ("", Texte(s.libelleMutuelle, 30)) << "the card's cover replaces the stored one";
  EXPECT_EQ('N', s.droitsMutuelle);
}

/* An update writes only what the card gives: the record and index entry
 * byte by byte against the stored ones changed by hand. An own payer's
 * payer fields follow the patient's; another payer's stay. */
TEST_F(SaveCarte, AnUpdateChangesOnlyTheCardsFieldsByteByByte)
{
  // Patient 4 pays for himself; patient 5 is paid for by number 9.
  const struct {
    int32_t numero, payeur;
  } cases[] = {{4, 4}, {5, 9}};
  for (const auto &k : cases) {
    const int32_t n = k.numero, payeur = k.payeur;
    SCOPED_TRACE(payeur == n ? "own payer" : "another payer");
    CLIENTW avant = MakeClient(n, "DUPONT", "Marie");
    // The stored values differ from the card's, so a field that is wrongly kept or wrongly
    // overwritten shows in the comparison.
    PUT(avant.numSS, "1111111111111");
    avant.payeur = payeur;
    PUT(avant.payeurCivilite, "Mme");
    PUT(avant.payeurNom, "ANCIEN");
    PUT(avant.payeurPrenom, "Nom");
    tag_clie3Indx entreeAvant = MakeEntry(avant);
    PUT(entreeAvant.payeurCivilite, "Mme");
    PUT(entreeAvant.payeurNom, "ANCIEN");
    PUT(entreeAvant.payeurPrenom, "NOM");
    PUT(entreeAvant.carte1, "AUTRE CARTE");
    PUT(entreeAvant.numSS, "1111111111111");
    Insert(avant, &entreeAvant);

    Carte c("DUPOND", "marie-anne", "19850413");
    c.d->champs.addIt = 0;
    c.d->champs.updateIt = 1;
    c.d->champs.adresseCarte = 0;
    c.W2()->numero = n;
    ASSERT_EQ(n, SavePatientToFileNewLectureCV(NULL, c.d));

    // Starts from the stored record and changes what the card gives. The civility is not among
    // those fields: an update keeps the stored one, and an own payer's civility is copied from it.
    CLIENTW w = avant;
    memcpy(w.nom, c.W2()->nom, 20);
    PUT(w.prenom, "MARIE-ANNE");
    memcpy(w.numSS, c.W()->numSS, 20);
    w.dateNaissance = 850413;
    if (payeur == n) {
      memcpy(w.payeurCivilite, w.civilite, 3);
      memcpy(w.payeurNom, w.nom, 20);
      memcpy(w.payeurPrenom, w.prenom, 20);
    }
    CLIENTW s;
    ASSERT_TRUE(ReadStored(n, &s));
    EXPECT_TRUE(SameBytes(&w, &s, CLIENTW_SIZE));

    tag_clie3Indx we = entreeAvant;
    // The update must clear these whole areas, not just the bytes it writes, so that no end of an
    // older, longer name remains. The clearing comes before the copies, since prenom and carte2
    // lie inside the cleared ranges.
    memset(we.nom, 0, 160);
    memset(we.carte1, 0, 96);
    memcpy(we.nom, c.W2()->nom, 27);
    memcpy(we.carte1, c.W2()->nom, 27);
    memcpy(we.carte2, c.W2()->prenom, 27);
    PutText(we.prenom, 27, "MARIE-ANNE");
    memcpy(we.numSS, c.W()->numSS, 20);
    if (payeur == n) {
      // The payer area is cleared in full too, then takes the record's 20-byte names in capitals,
      // not the card's 27 bytes.
      memset(we.payeurCivilite, 0, 30 + 80 + 80);
      memcpy(we.payeurCivilite, w.civilite, 3);
      memcpy(we.payeurNom, w.nom, 20);
      memcpy(we.payeurPrenom, w.prenom, 20);
    }
    tag_clie3Indx e;
    ASSERT_TRUE(ReadStoredEntry(n, &e));
    EXPECT_TRUE(SameBytes(&we, &e, CLIE3INDX_SIZE));
  }
}

/* The rights tree over the library's answers. */
TEST_F(SaveCarte, RightsTree)
{
  // One row per path. The contract (77) is used for a service code of the right kind with a short
  // identifier, no complementary text and the aggregate byte at 0. The last three rows repeat the
  // first or the sixth with one thing changed, text or byte, and each loses the contract.
  // Situation is 2 in the second row and 3 elsewhere.
  struct Cas {
    DedodDroitsCarte droits;
    int cmu1;
    const char *marques;   /* CLIENTW 312, 313 */
    int situation;
    int contrat;           /* the contract's organisation code expected at CLIENTW 370 */
    const char *ident1;
    int texte, sansContrat;  /* a complementary text; aggregate byte 2673 */
  } kCases[] = {
    {{0, 0, 0, 0, 1}, 1, "OO", 3, 77, "12"},
    {{1, 0, 0, 0, 2}, 0, "OO", 2, 77, "12"},
    {{0, 0, 0, 0, 4}, 1, "OO", 3, 0, "12"},         /* service code outside 1, 2, 3, 10 */
    {{0, 0, 0, 0, 10}, 1, "OO", 3, 0, "123456"},    /* a long identifier */
    {{0, 1, 0, 0, 0}, 0, "NO", 3, 0, "12"},
    {{0, 0, 0, 1, 13}, 0, "NO", 3, 77, "12"},
    {{0, 0, 0, 1, 11}, 0, "NO", 3, 0, "12"},
    {{0, 0, 0, 0, 1}, 1, "OO", 3, 0, "12", 1, 0},
    {{0, 0, 0, 0, 1}, 1, "OO", 3, 0, "12", 0, 1},
    {{0, 0, 0, 1, 13}, 0, "NO", 3, 0, "12", 0, 1},
  };
  // The same contract is on offer in every row, so 77 in the record means the save used it and 0
  // that it did not.
  TypeMut mut = {};
  mut.code = 77;
  memcpy(mut.libelle, "MUTUELLE CONTRAT", 16);
  DEF_CONTRATMUT contrat = {};
  contrat.contrat = 5;
  memcpy(contrat.identifiant1, "ID-UN", 5);
  contrat.valeur = 9;
  Dedod_SetContratPourTests(&mut, &contrat);
  int i = 0;
  for (const Cas &k : kCases) {
    SCOPED_TRACE(i++);
    Carte c;
    PUT(c.M()->numeroOrganisme, k.ident1);
    if (k.texte) PUT(c.M()->couverture, "GARANTIE");
    // Replaces the 0 that the Carte constructor put there.
    c.d->champs.agregat[AGREGAT_SANS_CONTRAT] = (uint8_t)k.sansContrat;
    c.d->champs.couvertureComp = 1;
    Dedod_SetDroitsCartePourTests(&k.droits);
    Dedod_SetDroitsDevisPourTests(k.cmu1, 0);
    // Each row creates a new patient, so the records read back belong to this row alone.
    const int32_t n = SavePatientToFileNewLectureCV(NULL, c.d);
    ASSERT_GT(n, 0);
    CLIENTW s;
    ASSERT_TRUE(ReadStored(n, &s));
    EXPECT_EQ(k.marques[0], s.boxMutuelle);
    EXPECT_EQ(k.marques[1], s.droitsMutuelle);
    EXPECT_EQ(k.contrat, s.codeMutuelle) << Texte(s.libelleMutuelle, 30);
    std::vector<char> r2 = StoredClients2(n);
    ASSERT_GE(r2.size(), (size_t)CLIENTW2_FIXED);
    EXPECT_EQ(k.situation, ((const CLIENTW2 *)r2.data())->situation);
  }
}

/* The practitioner entry of the ACS cases: the selected one, entry 0 when
 * the index lies outside the count, none past the 2563-byte block. */
TEST_F(SaveCarte, AcsSidesFollowThePractitionersEntry)
{
  Vizova_UsePracticeFile(TestInstallation::WritePracticeFile(dir_, {"Cabinet un"}).c_str());
  // The practitioner entry is read from the block of the current practice, so this must be the
  // number of the block rewritten below.
  GetFrameState()->cabinetCourant = 1;
  TypeMut mut = {};
  mut.code = 41;
  DEF_CONTRATMUT contrat = {};
  contrat.contrat = 3;
  Dedod_SetContratPourTests(&mut, &contrat);
  // Entries start at 860 and are 226 bytes long, so entry 1 is at 1086. Index 9 passes the count
  // of 12 but would start at 860 + 9 * 226 = 2894, beyond the 2563 bytes, and must be treated as
  // no entry.
  const struct {
    int amo;               /* 1 the compulsory side, 0 the complementary side */
    int16_t index, count;
    int adr;               /* IsAMCFromADR */
    char droits;           /* CLIENTW 313 */
    int situation;
    const char *praticien; /* what the contract lookup was given */
    char attestation;      /* MUTUELLE 73 */
  } kCases[] = {
    {1, 1, 2, 0, 'O', 2, "", 0},    /* entry 1: "18" */
    {1, 0, 2, 0, 0, 0, "", 0},      /* entry 0: "36", nothing changes */
    {1, 5, 2, 0, 'O', 2, "", 0},    /* outside the count: entry 0, here "18" */
    {1, 9, 12, 0, 0, 0, "", 0},     /* past the block: no entry */
    {0, 1, 2, 0, 'O', 3, "18", 'O'},
    {0, 1, 2, 1, 'O', 3, "18", '2'},
  };
  int i = 0;
  for (const auto &k : kCases) {
    SCOPED_TRACE(i++);
    uint8_t b[VIZOVA_PRACTICE_BLOCK_SIZE];
    // Copies the real block, changes the index, the count and two codes, and writes it back, so
    // the rest of the practice data stays valid.
    ASSERT_EQ(1, Vizova_CopyPracticeBlock(1, b));
    memcpy(b + 751, &k.index, 2);
    memcpy(b + 753, &k.count, 2);
    // Entry 0 holds "18" in the row whose index is outside the count, so the result 'O' and 2
    // proves that the save fell back on it; elsewhere it holds "36", which changes nothing.
    memcpy(b + 860, k.index == 5 ? "18" : "36", 2);
    memcpy(b + 860 + 226, "18", 2);
    ASSERT_EQ(1, Vizova_WritePracticeData(1, b));
    DedodDroitsCarte d = {};
    d.acsAmo = k.amo;
    d.acsAmc = !k.amo;
    d.codeService = 13;
    Dedod_SetDroitsCartePourTests(&d);
    Qxvx_SetAmcFromAdrForTest(k.adr);
    Carte c;
    c.d->champs.couvertureComp = 1;
    const int32_t n = SavePatientToFileNewLectureCV(NULL, c.d);
    ASSERT_GT(n, 0);
    CLIENTW s;
    ASSERT_TRUE(ReadStored(n, &s));
    EXPECT_EQ(k.droits, s.droitsMutuelle);
    std::vector<char> r2 = StoredClients2(n);
    ASSERT_GE(r2.size(), (size_t)CLIENTW2_FIXED);
    EXPECT_EQ(k.situation, ((const CLIENTW2 *)r2.data())->situation);
    char p[3] = "";
    // The compulsory side must make no contract lookup, which reads as -1. The complementary side
    // must have passed service code 13 and the practitioner's "18".
    const int code = Dedod_DernierAppelACS(p);
    EXPECT_EQ(k.amo ? -1 : 13, code);
    EXPECT_STREQ(k.praticien, p);
    if (!k.amo) {
      EXPECT_EQ(41, s.codeMutuelle);
      ASSERT_EQ(1, OpenMutuelleTable());
      // Found under the contract's code, 41, not under 0 as for a card without a contract.
      ASSERT_EQ(1, ReadMutuelleRecord(n, 41));
      EXPECT_EQ(k.attestation, MutuelleCourante()->attestation);
      EXPECT_EQ('O', MutuelleCourante()->box124);
      EXPECT_EQ(3, MutuelleCourante()->contrat);
    }
  }
  // Global settings that this fixture's TearDown does not put back.
  Qxvx_SetAmcFromAdrForTest(0);
  Vizova_UsePracticeFile(NULL);
}

TEST_F(SaveCarte, AStaleIndexEntryIsDeletedAndTheAddRetried)
{
  /* An entry of number 1 left without its record. */
  {
    // The inner block closes the index before the save opens it.
    BtrClie3Indx ix(NULL);
    ASSERT_EQ(B_OK, ix.Open(0, 0));
    tag_clie3Indx e = MakeEntry(MakeClient(1, "ANCIEN", "Reste"));
    ASSERT_EQ(B_OK, ix.Ajoute(e));
  }
  Carte c;
  // CLIENTS.DAT is empty, so the new patient gets number 1, which the left-over entry already
  // holds. The add is refused as a duplicate (status 5), the old entry is deleted and the second
  // add succeeds.
  ASSERT_EQ(1, SavePatientToFileNewLectureCV(NULL, c.d));
  tag_clie3Indx e;
  ASSERT_TRUE(ReadStoredEntry(1, &e));
  EXPECT_EQ("DUPONT", Sans(Texte(e.nom, 27)));
  const std::string a = Audit();
  size_t p0 = a.find("RDCARDSV/SavePatientToFileNewLectureCV()/<<Client3->Ajoute(cli3)>>");
  size_t p1 = a.find("Erreur Btrieve N°5 (OP = Ajoute) sur CLIEINDX.DAT");
  size_t p2 = a.find("Tentative suppression de doublon dans ClieIndx...");
  size_t p3 = a.find("Suppression de doublon dans ClieIndx réussi, tentative ajout de cli3...");
  ASSERT_NE(std::string::npos, p0);
  // npos is the largest size_t, so a missing message breaks the chain of comparisons; only the
  // last position needs its own check.
  EXPECT_TRUE(p0 < p1 && p1 < p2 && p2 < p3 && p3 != std::string::npos) << a;
}

// The operation that IndexEchoue makes fail, chosen by each round of the test below.
int g_indexEchec;
// Returns 0 to let an operation through. The failures are 12 for the open and 80 for the rest, not
// the duplicate status 5 that leads to deleting and adding again.
int IndexEchoue(int op) { return op == g_indexEchec ? (op == INDEX_CARTE_OPEN ? 12 : 80) : 0; }

TEST_F(SaveCarte, AFinalIndexFailureOrAnIndexThatDoesNotOpenTakesTheRecordBack)
{
  SetIndexCarteHook(IndexEchoue);
  // The record must be taken back both ways: first without a transaction, then with the marker,
  // which stays for the second pass.
  for (int marker = 0; marker < 2; marker++) {
    if (marker) SetMarker();
    for (int op : {INDEX_CARTE_AJOUTE, INDEX_CARTE_OPEN}) {
      SCOPED_TRACE(marker * 10 + op);
      g_indexEchec = op;
      // Patient 9 is the one who must remain: the only record and the current patient after the
      // failed save.
      Insert(9, "COURANT", "Reste");
      Carte c;
      QxMsgScript_Answer(IDOK); /* the index report */
      EXPECT_EQ(0, SavePatientToFileNewLectureCV(NULL, c.d));
      EXPECT_EQ(1u, QxMsgScript_Shown().size());
      EXPECT_EQ(1, Records()) << "no record without its entry";
      EXPECT_EQ(9, NumPatientCourant()) << "the current patient stays";
      // Starts the script again so that the next round also counts its boxes from zero.
      QxMsgScript_Begin();
      // Removes patient 9 so that the next round can insert the number again. The record has to be
      // read and locked before it is deleted.
      ASSERT_EQ(1, OpenClientFile());
      ASSERT_EQ(1, ReadClientAndIndex(9));
      ASSERT_EQ(1, LockClientRecord());
      ASSERT_EQ(B_OK, DeleteClientAndIndex());
      CloseClientFile();
    }
  }
}

// Throws an int, so the text caught by the test can only come from the save's own conversion.
int LanceException(int) { throw 7; }

TEST_F(SaveCarte, AnExceptionInTheCreationsWritesAbortsAndLeavesAsText)
{
  // Without the marker there would be no transaction to abort, and this test expects the abort to
  // take the new record away.
  SetMarker();
  SetIndexCarteHook(LanceException);
  Carte c;
  bool texte = false;
  try {
    SavePatientToFileNewLectureCV(NULL, c.d);
  } catch (const char *e) {
    texte = std::string(e) == "Unexpected error in RDVCARDSV.SavePatientToFileNewLectureCV";
  }
  EXPECT_TRUE(texte);
  EXPECT_EQ(0, GetPatientsState()->clientRefs) << "CLIENTS.DAT closed";
  EXPECT_EQ(0, GetPatientsState()->transactionOuverte);
  EXPECT_LE(Records(), 0) << "the new record went with the transaction";
}

/* Two workstations: the other one creates patient 1 while this one builds
 * its patient 1 from the card. */
const char kPosteVar[] = "TALVO_CARTE_AUTRE_POSTE";
// Global because the callback below takes no argument.
std::string g_dir;
void AutrePosteCree(void)
{
  // Runs the test below in a second process and waits for its exit code; 0 means it passed. The
  // name must match that test's.
  EXPECT_EQ(0u, RunThisProgramOn("SaveCarteAutrePoste.Run", kPosteVar, g_dir));
}

TEST(SaveCarteAutrePoste, Run)
{
  const char *dir = getenv(kPosteVar);
  // In an ordinary run the variable is not set and there is nothing to do.
  if (!dir) GTEST_SKIP() << "the other workstation of a two-process test";
  Vizova_SetDataDir(dir);
  ResetPatientsState();
  InsertPatientFixture(MakeClient(1, "AUTRE", "Poste"));
  // Lets go of the files before the process ends, so the first workstation finds the patient
  // written and nothing held.
  ResetPatientsState();
  BtrLibReset();
}

TEST_F(SaveCarte, ANumberTakenByAnotherWorkstationMeanwhileAnswersZero)
{
  g_dir = dir_;
  DedodDroitsCarte d = {};
  // Called while the save asks for the card's rights: its number, 1, is already chosen but not yet
  // written, which is the gap the other workstation needs.
  d.pendant = AutrePosteCree;
  Dedod_SetDroitsCartePourTests(&d);
  Carte c;
  QxMsgScript_Answer(IDOK); /* the report of the refused insert */
  EXPECT_EQ(0, SavePatientToFileNewLectureCV(NULL, c.d));
  EXPECT_EQ(1u, QxMsgScript_Shown().size());
  CLIENTW s;
  ASSERT_TRUE(ReadStored(1, &s));
  const CLIENTW autre = MakeClient(1, "AUTRE", "Poste");
  EXPECT_TRUE(SameBytes(&autre, &s, CLIENTW_SIZE)) << "the other's patient whole";
  tag_clie3Indx e;
  ASSERT_TRUE(ReadStoredEntry(1, &e));
  EXPECT_EQ("AUTRE", Sans(Texte(e.nom, 5)));
  EXPECT_EQ(1, Records());
}

/* Family: an own payer with three members on the card. */
class FamilleCarteTest : public SaveCarte {
protected:
  // Stores payer 5 with members 2, 3 and 4 in both the records and the complementary records, then
  // puts the same three on the card. The old links must exist for a test to see them moved.
  void Prepare()
  {
    CLIENTW ancien = MakeClient(5, "ANCIEN", "Payeur");
    ancien.affilies[0] = 2;
    ancien.affilies[1] = 3;
    ancien.famille[0] = 4;
    Insert(ancien);
    for (int32_t m = 2; m <= 4; m++) {
      CLIENTW c = MakeClient(m, "MEMBRE", "Enfant");
      c.payeur = 5;
      // A false link that no member should keep: the save must reset it to 0 when the member gets
      // a new payer.
      c.affilies[0] = 99;
      Insert(c);
      membres_[m] = c;
    }
    ASSERT_EQ(1, OpenClients2File());
    for (int32_t m = 2; m <= 5; m++) {
      // The buffer is shared, so it is cleared over its full size before each record. A family
      // list starts with the payer, here 5, and the payer's own list goes on with the members.
      memset(Clients2Courant(), 0, Clients2Taille());
      Clients2Courant()->numero = m;
      Clients2Courant()->longueurVariable = 0;
      Clients2Courant()->famille[0] = 5;
      if (m == 5) {
        Clients2Courant()->famille[1] = 2;
        Clients2Courant()->famille[2] = 3;
        Clients2Courant()->famille[3] = 4;
      }
      ASSERT_EQ(1, WriteClients2Record(m));
    }
    CloseClients2File();
    carte_.W()->affilies[0] = 2;
    carte_.W()->affilies[1] = 3;
    carte_.W()->famille[0] = 4;
  }
  Carte carte_;
  CLIENTW membres_[5];
};

TEST_F(FamilleCarteTest, AnOwnPayerTakesTheCardsMembers)
{
  Prepare();
  const int32_t n = SavePatientToFileNewLectureCV(NULL, carte_.d);
  // Numbers 1 to 5 are not reused: the new patient comes after the highest one stored.
  ASSERT_GT(n, 5);
  for (int32_t m = 2; m <= 4; m++) {
    SCOPED_TRACE(m);
    CLIENTW s;
    ASSERT_TRUE(ReadStored(m, &s));
    EXPECT_EQ(n, s.payeur);
    EXPECT_EQ("DUPONT", Sans(Texte(s.payeurNom, 20)));
    EXPECT_EQ("MARIE", Sans(Texte(s.payeurPrenom, 20)));
    EXPECT_EQ(0, s.affilies[0]);
    tag_clie3Indx e;
    ASSERT_TRUE(ReadStoredEntry(m, &e));
    EXPECT_EQ(n, e.payeur);
    std::vector<char> r2 = StoredClients2(m);
    ASSERT_GE(r2.size(), (size_t)CLIENTW2_FIXED);
    EXPECT_EQ(n, ((const CLIENTW2 *)r2.data())->famille[0]);
  }
  CLIENTW ancien;
  ASSERT_TRUE(ReadStored(5, &ancien));
  // The former payer must lose all three links, or the members would belong to two families.
  EXPECT_EQ(0, ancien.affilies[0]);
  EXPECT_EQ(0, ancien.affilies[1]);
  EXPECT_EQ(0, ancien.famille[0]);
  EXPECT_EQ(n, NumPatientCourant());
  // Updating the members goes through the same current buffers, so the save has to load the new
  // patient again afterwards.
  EXPECT_EQ("DUPONT", Sans(Texte(ClientCourant()->nom, 20))) << "the buffers hold the new patient";
}

int g_membreEchec;
int MembreEchoue(int32_t m) { return m == g_membreEchec; }

TEST_F(FamilleCarteTest, AFailingMemberWithTheMarkerLeavesEveryMemberAsBefore)
{
  Prepare();
  // The transaction is what allows members already rewritten to be restored when a later one
  // fails.
  SetMarker();
  // The middle one of the card's three members.
  g_membreEchec = 3;
  SetFamilleCarteHook(MembreEchoue);
  LogCapture log;
  const int32_t n = SavePatientToFileNewLectureCV(NULL, carte_.d);
  EXPECT_EQ(-1, n);
  for (int32_t m = 2; m <= 4; m++) {
    CLIENTW s;
    ASSERT_TRUE(ReadStored(m, &s));
    // Compared whole with the copies kept by Prepare, so the payer, the names and the 99 must all
    // still be there.
    EXPECT_TRUE(SameBytes(&membres_[m], &s, CLIENTW_SIZE)) << m;
  }
  bool vu = false;
  for (const std::string &l : log.Lines())
    vu |= l.find("SavePatientToFileNewLectureCV : Erreur dans l'ecriture de la famille") != std::string::npos;
  EXPECT_TRUE(vu);
}

TEST_F(FamilleCarteTest, APatientWithAPayerJoinsItsLists)
{
  Prepare();
  carte_.d->champs.propreAssure = 0;
  // With propreAssure off, this number names the payer whose lists the new patient joins.
  carte_.W2()->payeur = 5;
  const int32_t n = SavePatientToFileNewLectureCV(NULL, carte_.d);
  ASSERT_GT(n, 5);
  CLIENTW s;
  ASSERT_TRUE(ReadStored(n, &s));
  EXPECT_EQ(5, s.payeur);
  CLIENTW q;
  ASSERT_TRUE(ReadStored(5, &q));
  // The first free places: 2 and 3 fill affilies[0] and [1], while the complementary list already
  // holds 5, 2, 3 and 4, which leaves famille[4].
  EXPECT_EQ(n, q.affilies[2]);
  std::vector<char> r2 = StoredClients2(5);
  ASSERT_GE(r2.size(), (size_t)CLIENTW2_FIXED);
  EXPECT_EQ(n, ((const CLIENTW2 *)r2.data())->famille[4]);
  EXPECT_EQ(n, NumPatientCourant());
}

TEST_F(FamilleCarteTest, AListedPatientIsNotAddedAgain)
{
  Prepare();
  // AjusteFichePayeur is called directly here, so the test opens and closes the client file around
  // it.
  ASSERT_EQ(1, OpenClientFile());
  // Patient 2 is already listed under payer 5: the answer is still 1, success, and the places that
  // would come next stay 0.
  EXPECT_EQ(1, AjusteFichePayeur(2, 5));
  CloseClientFile();
  CLIENTW s;
  ASSERT_TRUE(ReadStored(5, &s));
  EXPECT_EQ(2, s.affilies[0]);
  EXPECT_EQ(0, s.affilies[2]);
  EXPECT_EQ(0, s.famille[1]);
  std::vector<char> r2 = StoredClients2(5);
  ASSERT_GE(r2.size(), (size_t)CLIENTW2_FIXED);
  EXPECT_EQ(0, ((const CLIENTW2 *)r2.data())->famille[4]);
}

}  // namespace

/* The two search engines on a small file of patients, through a collector. */
#include <gtest/gtest.h>

#include <algorithm>

#include "C/frame/Clock.h"
#include "tests/patientfile/SearchFixtures.h"

namespace {

// Runs the index engine and the name engine over a small patient file and checks which patients
// reach the sink. SetUp writes the records, index entries and extension records; an engine test
// then stores its criteria over a cleared current patient, opens the client file, runs an engine
// with a sink and closes the file. The helpers Index and ParNom do those steps in one call. The
// birth date test at the end needs no file, as it checks how typed text becomes a packed date.
class Moteurs : public SearchTest {
protected:
  void SetUp() override
  {
    SearchTest::SetUp();
    // Dates are packed as years since 1900, month and day: 850412 is 12/04/1985 and 1150305 is
    // 05/03/2015. Patient 5 is archived but shares the name, town, birth date and phone of patient
    // 1, so an engine that let archived patients through would fail several rows. Patient 7 has
    // patient 6 as payer, which is what the payers-only searches filter on.
    Patient p[] = {
        {1, "DURAND", "Jean", "Lyon", 850412, "0478123456", "0478123499"},
        {2, "DURAND", "Marie", "Paris", 1150305},
        {3, "DURANT", "Paul", "Lyon", 720101},
        {4, "DUPONT", "Hélène", "Marseille", 600707, "", "", 0, NULL, 0, "1600713055012"},
        {5, "DURAND", "Luc", "Lyon", 850412, "0478123456", "", 'A'},
        {6, "MARTIN", "Léa", "Lyon", 900101, "0612345678"},
        {7, "MARTIN", "Tom", "Lyon", 1100101, "", "", 0, NULL, 6},
    };
    for (const Patient &x : p) Ajoute(x);
    AjouteExtension(4, "BERNARD", "Porte 3");
    AjouteExtension(3, "", "Escalier B");
    /* An entry whose word at 756 is 0: it does not pair with its record. */
    CLIENTW c = MakeClient(8, "DURAND", "Zoé");
    PUT(c.ville, "Nice");
    c.dateNaissance = 950101;
    tag_clie3Indx e = MakeEntry(c);
    // The tests below still expect patient 8 in their results, so an entry that does not pair must
    // not hide its patient.
    e.appariement = 0;
    Insert(c, &e);
  }
};

// Makes a comparison independent of the order in which an engine finds patients. Duplicates are
// kept, so a patient listed twice by mistake still fails the test.
std::vector<int32_t> Tries(std::vector<int32_t> v)
{
  std::sort(v.begin(), v.end());
  return v;
}

TEST_F(Moteurs, IndexFiltersAsATable)
{
  struct Cas {
    const char *nom, *prenom, *naissance, *ville, *immat, *texte, *numSS, *tel;
    int payeurs;
    std::vector<int32_t> attendus;
  } cas[] = {
      {"durand", "", "", "", "", "", "", "", 0, {1, 2, 8}},       /* the archived DURAND never */
      {"DUR", "mar", "", "", "", "", "", "", 0, {2}},
      {"", "jean", "", "", "", "", "", "", 0, {1}},
      {"", "", "12/04/85", "", "", "", "", "", 0, {1}},
      {"", "", "05/03/15", "", "", "", "", "", 0, {2}},           /* a child of 2015, two digits */
      {"", "", "01/01/2010", "", "", "", "", "", 0, {7}},
      {"", "", "", "lyon", "", "", "", "", 0, {1, 3, 6, 7}},
      {"", "", "", "", "bern", "", "", "", 0, {4}},                /* criterion 130 */
      {"", "", "", "", "", "escalier", "", "", 0, {3}},            /* criterion 131 */
      {"", "", "", "", "", "", "16007", "", 0, {4}},               /* field 458 */
      {"", "", "", "", "", "", "", "0612", 0, {6}},
      {"MARTIN", "", "", "", "", "", "", "", 1, {6}},              /* payers only */
      {"durand", "", "", "lyon", "", "", "", "", 0, {1}},         /* 8 lives in Nice */
  };
  for (const Cas &k : cas) {
    CriteresRecherche c = Vides();
    SET(c.nom, k.nom);
    SET(c.prenom, k.prenom);
    SET(c.ville, k.ville);
    SET(c.immat, k.immat);
    SET(c.texte, k.texte);
    SET(c.champ458, k.numSS);
    SET(c.telephone, k.tel);
    PackedDate d = 0;
    // The day is fixed so that two-digit years read the same whenever the test runs. An empty text
    // is accepted and leaves d at 0, which means no birth date criterion.
    ASSERT_EQ(1, DateNaissanceCritere(k.naissance, MakePackedDate(2026, 12, 17), &d));
    EXPECT_EQ(k.attendus, Tries(Index(c, d, k.payeurs))) << k.nom << "/" << k.prenom << "/" << k.naissance << "/"
                                                           << k.ville << "/" << k.immat << "/" << k.texte << "/"
                                                           << k.numSS << "/" << k.tel;
  }
}

TEST_F(Moteurs, APatientWhoseTwoPhonesMatchIsListedTwice)
{
  CriteresRecherche c = Vides();
  // Both numbers of patient 1, 0478123456 and 0478123499, begin with these digits, so two rows are
  // expected. Patient 5 has the first number too but is archived, or there would be three.
  SET(c.telephone, "04781234");
  Criteres(c);
  Collecteur k;
  RechercheSink s = k.Sink();
  ASSERT_EQ(1, OpenClientFile());
  EXPECT_EQ(2, MoteurRechercheIndex(&s, 0, NULL));
  CloseClientFile();
  ASSERT_EQ(2u, k.items.size());
  /* Each row shows the phone of its pass; the item is the record's too. */
  EXPECT_EQ(0, memcmp(k.items[0].telephone, "0478123456", 10));
  EXPECT_EQ(0, memcmp(k.items[1].telephone, "0478123499", 10));
  // The town and the name are padded with blanks to a fixed width, so they are compared by bytes:
  // "Lyon " checks the blank after the word as well.
  const PatientListItem &it = k.items[0];
  EXPECT_EQ(1, it.numero);
  EXPECT_EQ(0, memcmp(it.dossier, "     1", 6));
  EXPECT_EQ('1', it.praticien);
  EXPECT_EQ(0, memcmp(it.naissance, "12/04/1985", 10));
  EXPECT_EQ(0, memcmp(it.ville, "Lyon ", 5));
  EXPECT_EQ(0, memcmp(it.nom, "DURAND ", 7));
  EXPECT_EQ(0, it.fin);
}

TEST_F(Moteurs, TheExtensionFieldsComeOnlyWithTheirCriteria)
{
  CriteresRecherche c = Vides();
  SET(c.nom, "DUPONT");
  Criteres(c);
  Collecteur sans;
  RechercheSink s = sans.Sink();
  ASSERT_EQ(1, OpenClientFile());
  ASSERT_EQ(1, MoteurRechercheIndex(&s, 0, NULL));
  // Patient 4 has BERNARD in its extension record, yet the field stays empty because no criterion
  // asked for it.
  EXPECT_EQ(0, sans.items[0].immat[0]);
  // The name criterion stays in c, so the second run finds the same patient and differs by this
  // criterion alone.
  SET(c.immat, "B");
  Criteres(c);
  Collecteur avec;
  s = avec.Sink();
  ASSERT_EQ(1, MoteurRechercheIndex(&s, 0, NULL));
  CloseClientFile();
  EXPECT_EQ(0, memcmp(avec.items[0].immat, "BERNARD", 7));
  EXPECT_STREQ("Porte 3", avec.items[0].texte9);
}

TEST_F(Moteurs, TheNameEngineStartsAtTheNearestShorterPrefix)
{
  CriteresRecherche c = Vides();
  // No name begins with DURANX; the expected patients are those whose names begin with DURAN, that
  // is DURAND and DURANT. DUPONT is too far away to be listed.
  SET(c.nom, "DURANX");
  EXPECT_EQ((std::vector<int32_t>{1, 2, 3, 8}), Tries(ParNom(c)));
  SET(c.prenom, "jean");
  SET(c.nom, "DURAND");
  EXPECT_EQ((std::vector<int32_t>{1}), ParNom(c));
  SET(c.prenom, "");
  SET(c.nom, "MARTIN");
  // Payers only: patient 7 is also a MARTIN, but patient 6 pays for him.
  EXPECT_EQ((std::vector<int32_t>{6}), ParNom(c, 1));
}

/* A name typed in small letters or without its accent finds the names
 * stored either way, in both engines; so does the first name. */
TEST_F(Moteurs, NamesMatchWhateverTheirCaseAndAccents)
{
  // With patient 4, DUPONT Hélène, these two give the same name in capitals, in mixed case and
  // with an accent. Their first names are what separates the second and third rows of the table.
  Insert(9, "Dupont", "Luc");
  Insert(10, "DUPÔNT", "hélène");
  const struct {
    const char *nom, *prenom;
    std::vector<int32_t> trouves;
  } cas[] = {
      {"dupont", "", {4, 9, 10}},
      {"Dupônt", "HELENE", {4, 10}},
      {"DUPO", "luc", {9}},
  };
  for (const auto &k : cas) {
    SCOPED_TRACE(std::string(k.nom) + " / " + k.prenom);
    CriteresRecherche c = Vides();
    SET(c.nom, k.nom);
    SET(c.prenom, k.prenom);
    EXPECT_EQ(k.trouves, Tries(ParNom(c))) << "name engine";
    EXPECT_EQ(k.trouves, Tries(Index(c))) << "index engine";
  }
}

TEST_F(Moteurs, AKeyPressStopsTheSearchAndOtherMessagesStillArrive)
{
  /* A window that counts what reaches it. */
  static int ticks, messages1223;
  // The counters are static because a window procedure without captures cannot reach locals, and
  // they are reset because statics keep their values when the test is repeated in one process.
  ticks = messages1223 = 0;
  WNDCLASSA wc = {};
  wc.lpfnWndProc = [](HWND h, UINT m, WPARAM w, LPARAM l) -> LRESULT {
    if (m == WM_TIMER) ticks++;
    if (m == 1223) messages1223++;
    return DefWindowProcA(h, m, w, l);
  };
  wc.hInstance = GetModuleHandleA(NULL);
  wc.lpszClassName = "RechercheMessages";
  RegisterClassA(&wc);
  HWND w = CreateWindowA("RechercheMessages", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, wc.hInstance, NULL);
  ASSERT_TRUE(w);
  SetTimer(w, 1, 1, NULL);
  PostMessageA(w, 1223, 0, 42);
  // Leaves the timer time to expire, so that a timer message is due as well as message 1223 when
  // the engine first looks for a key.
  Sleep(30);

  // This sink accepts every item and leaves the stopping to RechercheToucheAppuyee, so the test
  // covers the real key check and not a stand-alone counter.
  RechercheSink touche = {NULL, [](void *, const PatientListItem *) { return 1; },
                          [](void *) { return RechercheToucheAppuyee(); }};
  CriteresRecherche c = Vides();
  ASSERT_EQ(1, OpenClientFile());
  Criteres(c);
  // Eight patients less the archived one. The pending timer and 1223 messages must not count as a
  // key press.
  EXPECT_EQ(7, MoteurRechercheIndex(&touche, 0, NULL));   /* no key: every patient */
  PostMessageA(w, WM_KEYDOWN, 'A', 0);
  Criteres(c);
  EXPECT_EQ(0, MoteurRechercheIndex(&touche, 0, NULL));   /* stopped at the first candidate */
  PostMessageA(w, WM_KEYDOWN, 'A', 0);
  Criteres(c);
  EXPECT_EQ(0, MoteurRechercheNom(&touche, 0, NULL));
  CloseClientFile();

  // Delivers whatever the searches left in the queue. Together with the window procedure's count
  // this shows that message 1223 arrived once, neither lost nor repeated, whether it was
  // dispatched during a search or here. It has to come before DestroyWindow, which discards the
  // window's pending messages.
  MSG m;
  while (PeekMessageA(&m, NULL, 0, 0, PM_REMOVE)) DispatchMessageA(&m);
  KillTimer(w, 1);
  DestroyWindow(w);
  EXPECT_EQ(1, messages1223);
  EXPECT_GE(ticks, 1);
}

TEST(RechercheCriteres, BirthDatesAsATable)
{
  const PackedDate today = MakePackedDate(2026, 12, 17);
  struct {
    const char *text;
    int ok;
    PackedDate date;
  } cas[] = {
      {"", 1, 0},
      {"  ", 1, 0},
      {"05/03/15", 1, MakePackedDate(2015, 3, 5)},
      {"17/12/26", 1, MakePackedDate(2026, 12, 17)},     /* today */
      {"18/12/26", 1, MakePackedDate(1926, 12, 18)},     /* tomorrow: a century ago */
      {"12/04/85", 1, MakePackedDate(1985, 4, 12)},
      {"12/04/1885", 1, MakePackedDate(1885, 4, 12)},
      {" 12/04/1985 ", 1, MakePackedDate(1985, 4, 12)},
      {"12/04", 0, 0},                                   /* partial: refused, not ignored */
      {"31/02/2000", 0, 0},
      {"29/02/2001", 0, 0},
      {"29/02/2000", 1, MakePackedDate(2000, 2, 29)},
      {"12-04-1985", 0, 0},
      {"ab/cd/ef", 0, 0},
  };
  for (const auto &k : cas) {
    // Starts at a value that no row expects, so the rows with date 0 show that a refused text also
    // sets the date to 0.
    PackedDate d = -1;
    EXPECT_EQ(k.ok, DateNaissanceCritere(k.text, today, &d)) << k.text;
    EXPECT_EQ(k.date, d) << k.text;
  }
}

}  // namespace

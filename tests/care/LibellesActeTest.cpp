/* Labels with a radiograph number or a duration, the practice file's
 * radiograph counter (taken by three processes at once), and the act of an
 * associated CCAM code. */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <set>
#include <string>
#include <vector>

#include "C/care/LibellesActe.h"
#include "C/frame/ConstW.h"
#include "C/frame/Dates.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/tables/ActeSoinState.h"
#include "tests/tables/ActeTablesFixture.h"
#include "tests/support/TestSupport.h"

namespace {

const char kChildVar[] = "TALVO_RADIO_CHILD";

// The label is padded with blanks and has no terminator, as in a stored line; text longer than the
// field is cut at the field's size.
soinW LigneLibelle(const char *libelle)
{
  soinW s;
  memset(&s, 0, sizeof s);
  memset(s.libelle, ' ', sizeof s.libelle);
  memcpy(s.libelle, libelle, strnlen(libelle, sizeof s.libelle));
  return s;
}

int32_t Compteur(const ConstWRecord &r)
{
  int32_t c;
  // The counter sits at a byte offset in a raw record, so it is copied out rather than read
  // through a cast pointer.
  memcpy(&c, r.bytes + CONSTW_COMPTEUR_RADIO, 4);
  return c;
}

/* CONST_W.DAT with practice 1 whose counter is `compteur` and whose other
 * bytes follow a pattern. */
ConstWRecord EcritPraticien(int32_t compteur)
{
  ConstWRecord r[2];
  memset(r, 0, sizeof r);
  // The pattern goes in first and the counter over it; the other order would destroy the counter.
  Motif(&r[1], sizeof r[1], 3);
  memcpy(r[1].bytes + CONSTW_COMPTEUR_RADIO, &compteur, 4);
  char path[MAX_PATH];
  ConstW_Path(path, sizeof path);
  // CREATE_ALWAYS empties a file left by an earlier call, and the handle is closed at once because
  // it shares nothing. Record 0 is then written as zeros, so that practice 1 lands at index 1.
  CloseHandle(CreateFileA(path, GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL));
  ConstW_WriteAt(path, 0, &r[0]);
  ConstW_WriteAt(path, 1, &r[1]);
  return r[1];
}

ConstWRecord LitPraticien(void)
{
  ConstWRecord r;
  memset(&r, 0, sizeof r);
  ReadConstWInto(1, &r);
  return r;
}

}  // namespace

class LibellesActeTest : public ActeTablesTest {};

TEST(LibelleAvecSuffixe, SuffixFitsInTwentyCharacters)
{
  // The suffix has priority: the label keeps 20 minus the suffix length minus one blank. "[7]"
  // leaves 16 characters of label, "(5mn)" leaves 14. A 22-character suffix leaves no label and is
  // itself cut to 20.
  struct Cas {
    const char *libelle, *suffixe, *attendu;
  } cas[] = {
      {"Radio panoramique", "[7]", "Radio panoramiqu [7]"},
      {"ABCDEFGHIJKLMNOPQRST", "[12]", "ABCDEFGHIJKLMNO [12]"}, /* its first 15 characters */
      {"Court", "(5mn)", "Court          (5mn)"},
      {"", "[1]", "                 [1]"},
      {"Soin", "(123456789012345678mn)", "(123456789012345678m"}, /* never past 20 */
  };
  for (const Cas &c : cas) {
    soinW s = LigneLibelle(c.libelle);
    char out[21];
    LibelleAvecSuffixe(s.libelle, c.suffixe, out);
    EXPECT_STREQ(c.attendu, out) << c.libelle;
  }
}

TEST(FormatLibelleDuree, WholeMinutesOfTheDuration)
{
  soinW s = LigneLibelle("Chirurgie longue duree");
  char out[22];
  // A sentinel just after the 21 bytes a label and its terminator may use.
  out[21] = 'X';
  FormatLibelleDuree(&s, 59, out);
  EXPECT_STREQ("Chirurgie long (0mn)", out) << "59 seconds are 0 minutes";
  FormatLibelleDuree(&s, 300, out);
  EXPECT_STREQ("Chirurgie long (5mn)", out);
  // 2000000000 / 60 gives 33333333, a 12-character suffix, so 7 characters of the label remain.
  FormatLibelleDuree(&s, 2000000000, out);
  EXPECT_STREQ("Chirurg (33333333mn)", out);
  EXPECT_EQ('X', out[21]) << "nothing written past the label";
}

TEST_F(LibellesActeTest, FormatLibelleRadioShowsTheCounterOrTheLastOfNFilms)
{
  EcritPraticien(41);
  // Loads the practice into the frame state's buffer, which is where FormatLibelleRadio takes and
  // changes the counter.
  ASSERT_EQ(1, ReadConstW(1));
  soinW s = LigneLibelle("Radio retro");
  char out[21];
  FormatLibelleRadio(&s, out, 0);
  EXPECT_STREQ("Radio retro     [41]", out);
  // Three films starting at 41 are 41, 42 and 43, so the label shows 41 + 3 - 1; a count of 0
  // showed the counter unchanged.
  FormatLibelleRadio(&s, out, 3);
  EXPECT_STREQ("Radio retro     [43]", out);
  EXPECT_EQ(43, Compteur(GetFrameState()->cabinets.current)) << "the buffer's counter follows";
  EXPECT_EQ(41, Compteur(LitPraticien())) << "the file is not written";
}

TEST_F(LibellesActeTest, PrendNumerosRadioWritesOnlyTheCounter)
{
  const ConstWRecord avant = EcritPraticien(100);
  int32_t dernier = 0;
  // The file holds the next number to give: 100 is handed out and 101 stored, then three films
  // take 101 to 103 and leave 104.
  ASSERT_EQ(1, PrendNumerosRadio(1, 1, &dernier));
  EXPECT_EQ(100, dernier);
  ASSERT_EQ(1, PrendNumerosRadio(1, 3, &dernier));
  EXPECT_EQ(103, dernier) << "three films: 101, 102, 103";
  ConstWRecord apres = LitPraticien();
  EXPECT_EQ(104, Compteur(apres));
  // With the old counter put back, any difference found by the comparison lies elsewhere in the
  // record.
  memcpy(apres.bytes + CONSTW_COMPTEUR_RADIO, avant.bytes + CONSTW_COMPTEUR_RADIO, 4);
  EXPECT_EQ(0, memcmp(&avant, &apres, sizeof avant)) << "every other byte of the record is kept";
  EXPECT_EQ(0, PrendNumerosRadio(0, 1, &dernier)) << "no such practice";
  // A refused request leaves the caller's number as it was.
  EXPECT_EQ(103, dernier);
}

/* The child: "compte <file>" takes 20 numbers one by one and writes them
 * to <file>; "fiche" rewrites the practice sheet's bytes (not the counter)
 * 20 times. */
TEST(RadioChild, Run)
{
  const char *v = getenv(kChildVar);
  if (!v) GTEST_SKIP() << "runs only as a process of the radiograph counter test";
  std::string arg = v;
  // The value is role|folder|output; '|' cannot occur in a Windows path, so it separates them
  // without ambiguity.
  const size_t p1 = arg.find('|'), p2 = arg.find('|', p1 + 1);
  const std::string role = arg.substr(0, p1), dir = arg.substr(p1 + 1, p2 - p1 - 1), sortie = arg.substr(p2 + 1);
  // Set before any path is built, so that this process works on the parent's file.
  Vizova_SetDataDir(dir.c_str());
  GetFrameState()->cabinetCourant = 1;
  char path[MAX_PATH];
  ConstW_Path(path, sizeof path);
  if (role == "fiche") {
    for (int i = 0; i < 20; i++) {
      // Shared for reading and writing, so the counting processes can have the file open at the
      // same time.
      HANDLE f = CreateFileA(path, GENERIC_READ | GENERIC_WRITE, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL,
                             OPEN_EXISTING, 0, NULL);
      ASSERT_NE(INVALID_HANDLE_VALUE, f);
      // Sized by the counter's offset: the write covers the record from its first byte and stops
      // just before the counter.
      char feuille[CONSTW_COMPTEUR_RADIO];
      memset(feuille, 'F', sizeof feuille);
      DWORD n;
      SetFilePointer(f, CONSTW_RECORD_SIZE, NULL, FILE_BEGIN);
      ASSERT_TRUE(WriteFile(f, feuille, sizeof feuille, &n, NULL));
      CloseHandle(f);
      // Spreads the rewrites out so that they fall between the other processes' updates.
      Sleep(5);
    }
    return;
  }
  FILE *out = fopen(sortie.c_str(), "w");
  ASSERT_NE(nullptr, out);
  for (int i = 0; i < 20; i++) {
    int32_t dernier = -1;
    ASSERT_EQ(1, PrendNumerosRadio(1, 1, &dernier));
    fprintf(out, "%d\n", (int)dernier);
  }
  fclose(out);
}

TEST_F(LibellesActeTest, TwoWorkstationsNeverShareANumber)
{
  EcritPraticien(500);
  std::vector<HANDLE> enfants;
  const std::string a = dir_ + "a.txt", b = dir_ + "b.txt";
  enfants.push_back(StartThisProgramOn("RadioChild.Run", kChildVar, "compte|" + dir_ + "|" + a));
  enfants.push_back(StartThisProgramOn("RadioChild.Run", kChildVar, "compte|" + dir_ + "|" + b));
  // This role returns before using its output name, hence the "-".
  enfants.push_back(StartThisProgramOn("RadioChild.Run", kChildVar, "fiche|" + dir_ + "|-"));
  // All three are started before the first wait, so they can overlap.
  for (HANDLE h : enfants) {
    ASSERT_NE(nullptr, h);
    ASSERT_EQ(WAIT_OBJECT_0, WaitForSingleObject(h, 120000));
    // Starts as a failure, so an exit code that cannot be read does not pass.
    DWORD code = 1;
    GetExitCodeProcess(h, &code);
    CloseHandle(h);
    EXPECT_EQ(0u, code);
  }
  // The set drops duplicates: 40 distinct values from 500 to 539 mean no number was repeated or
  // skipped.
  std::set<int> numeros;
  for (const std::string &f : {a, b}) {
    FILE *in = fopen(f.c_str(), "r");
    ASSERT_NE(nullptr, in);
    int n;
    while (fscanf(in, "%d", &n) == 1) numeros.insert(n);
    fclose(in);
  }
  EXPECT_EQ(40u, numeros.size()) << "every number given once";
  EXPECT_EQ(500, *numeros.begin());
  EXPECT_EQ(539, *numeros.rbegin());
  const ConstWRecord r = LitPraticien();
  EXPECT_EQ(540, Compteur(r));
  // Taking a number must not write back an older copy of the sheet, so its first and last bytes
  // before the counter are checked.
  EXPECT_EQ('F', r.bytes[0]) << "the practice sheet's change is kept";
  EXPECT_EQ('F', r.bytes[CONSTW_COMPTEUR_RADIO - 1]);
}

TEST_F(LibellesActeTest, ConstruitActeAssocieUsesThePracticeActOrBuildsOne)
{
  NactePara principal;
  memset(&principal, 0, sizeof principal);
  principal.colonne = 'A';
  principal.transpoKind = 'C';
  memcpy(principal.codeCCAM, "HBLD0431234", 11);

  /* unknown today: the shared act is left blank */
  Motif(GetNactePara(), sizeof(NactePara), 4);
  // The shared act was filled with a pattern just before, so a blank result proves it was really
  // reset.
  EXPECT_EQ(0, ConstruitActeAssocie(NULL, "ZZZZ999", "", principal));
  NactePara vide;
  InitNactePara(&vide);
  vide.famille[0] = vide.famille[1] = '0';
  EXPECT_EQ(0, memcmp(&vide, GetNactePara(), sizeof vide));

  /* built from the main act */
  ASSERT_EQ(1, ConstruitActeAssocie(NULL, "HBJD001", "ABSENT", principal));
  NactePara attendu = vide;
  attendu.cabinet = 1;
  attendu.impression[0] = 'O';
  attendu.marqueMZ[0] = 'M';
  attendu.marqueMZ[1] = 'Z';
  attendu.euro = 'O';
  attendu.colonne = 'A';
  attendu.transpoKind = 'C';
  attendu.regleImpression = ACTE_REGLE_IMPRESSION;
  // Ten characters of the main act's code fit in the 20-character label, so its eleventh, '4', is
  // dropped.
  memcpy(attendu.libelle, "Associé à HBLD043123", 20);
  memset(attendu.codeCCAM, 0, 16);
  memcpy(attendu.codeCCAM, "HBJD001", 7);
  attendu.marqueCCAM = ACTE_MARQUE_CCAM;
  int32_t prix = 0, valeur = 0;
  // Asked for today's date as the expected price, so the test does not depend on a fixed tariff.
  CcamGetTarifPS(NULL, "HBJD001", '1', 0, TodayPacked(), &prix, &valeur);
  attendu.honoraireCCAM = prix; /* the code's price today */
  EXPECT_EQ(0, memcmp(&attendu, GetNactePara(), sizeof attendu));

  /* the practice's own act of that code */
  NactePara maison = vide;
  memcpy(maison.code, "DETAR ", 6);
  maison.cabinet = 1;
  memcpy(maison.libelle, "Detartrage maison   ", 20);
  *GetNactePara() = maison;
  // WriteActePara stores the shared act, filled just above, and answers 0 on success.
  ASSERT_EQ(0, WriteActePara("DETAR ", 0));
  ASSERT_EQ(1, ConstruitActeAssocie(NULL, "HBJD001", "DETAR ", principal));
  EXPECT_EQ(0, memcmp("Detartrage maison", GetNactePara()->libelle, 17));
}

/* Opening and saving the practice sheet on two practices: the password asked
 * first, the save byte-checked in CONST_W.DAT and the practitioner file, the
 * refusals writing nothing, the radiograph counter another workstation
 * advanced meanwhile kept, a block that cannot be read zeroed. */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdio.h>
#include <stdlib.h>
#include <string.h>

#include <string>

#include "C/acts/CabinetShellLink.h"
#include "C/acts/FicheCabinet.h"
#include "C/frame/ConstW.h"
#include "C/frame/Dialog.h"
#include "C/frame/DialogScript.h"
#include "C/frame/FrameState.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "res/ActsIds.h"
#include "tests/acts/CartePraticienScript.h"
#include "tests/support/GuiHarness.h"
#include "tests/support/TestSupport.h"
#include "tests/tables/ActeTablesFixture.h"

namespace {

// Carries the data directory to the second process. It is also the switch: without it the
// workstation test below skips itself.
const char ENV_POSTE[] = "TALVO_FICHE_CABINET_POSTE";
const char NUMERO[] = "1234567894";   /* 12345678 and its key */
// 87654321 followed by its two-digit key 20; the save stores the two apart, the key as a number.
const char IDENT[] = "8765432120";
const int COMPTEUR_RADIO = 264;     /* the radiograph counter of a practice record */

// g_motPasseDemande counts the calls to the password fake, g_motPasseAccepte is the answer it
// gives, and g_autreCabinet is the practice number returned for a duplicate, 0 meaning none. SetUp
// resets the three before each test.
int g_motPasseDemande, g_motPasseAccepte, g_autreCabinet;
int FauxMotPasse(HWND, const char *)
{
  g_motPasseDemande++;
  return g_motPasseAccepte;
}
int FauxCModif(int) { return 0; }
int FauxCPraticien(int, int) { return 0; }
/* The other practice with the same number: practice 2 when asked to find one
 * and the block carries the number typed. */
int FauxMemeNumero(const uint8_t *bloc)
{
  const DonneesPraticien *b = (const DonneesPraticien *)bloc;
  // The 8 digits of the current situation are compared; the key is left out, since the block keeps
  // it apart in cleFacturation.
  return g_autreCabinet && !memcmp(b->situations[SituationCourante(b)].numeroFacturation, NUMERO, 8) ? g_autreCabinet : 0;
}

// Reads a whole file in blocks of up to 4096 bytes until a read fails or returns nothing. A file
// that cannot be opened gives an empty string.
std::string Fichier(const std::string &path)
{
  std::string s;
  // Sharing both reading and writing lets this open succeed while another handle still has the
  // file open for writing.
  HANDLE h = CreateFileA(path.c_str(), GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, NULL, OPEN_EXISTING, 0, NULL);
  if (h == INVALID_HANDLE_VALUE) return s;
  char buf[4096];
  DWORD n;
  while (ReadFile(h, buf, sizeof buf, &n, NULL) && n) s.append(buf, n);
  CloseHandle(h);
  return s;
}

// Reads record n from the disk, not from the frame state: 0 is the header, 1 and up are the
// practices.
ConstWRecord Enregistrement(int n)
{
  ConstWRecord r;
  char path[MAX_PATH];
  ConstW_Path(path, sizeof path);
  // EXPECT and not ASSERT: the fatal form returns without a value, which does not compile in a
  // function that returns a record.
  EXPECT_EQ(1, ConstW_ReadAt(path, n, &r));
  return r;
}

// Sets up two practices on disk, the first one loaded in the frame state, with fakes in place of
// the shell. d_ holds the open sheet; code that closes it by hand must set it back to NULL, or
// Ouvre or TearDown would close it a second time.
class FicheCabinetEcritTest : public ActeTablesTest {
protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    ASSERT_EQ(1, EcritCabinetAvecCompteurRadio(20, NULL));
    char path[MAX_PATH];
    ConstW_Path(path, sizeof path);
    ConstWRecord h = Enregistrement(0);
    h.header.nbCabinets = 2;
    memcpy(h.bytes + VIZOVA_SETTINGS_CUSTOMER_CODE, "QXF-ABC123      ", 16);
    h.bytes[VIZOVA_SETTINGS_ACCOUNT_MARK] = 'N';
    ASSERT_EQ(1, ConstW_WriteAt(path, 0, &h));
    const char *noms[3] = {"", "Centre", "Nord"};
    for (int n = 1; n <= 2; n++) {
      // Both practices start from record 1, so practice 2 gets the same radiograph counter of 20.
      ConstWRecord r = Enregistrement(1);
      memset(r.cabinet.nom, ' ', sizeof r.cabinet.nom);
      memcpy(r.cabinet.nom, noms[n], strlen(noms[n]));
      ConstW_Scramble(r.cabinet.nom, sizeof r.cabinet.nom);
      // A password of spaces, scrambled like a real one, counts as no password: the sheet then
      // opens without asking.
      memset(r.cabinet.password, ' ', sizeof r.cabinet.password);
      ConstW_Scramble(r.cabinet.password, sizeof r.cabinet.password);
      memcpy(r.bytes + 30, noms[n], strlen(noms[n]));
      ASSERT_EQ(1, ConstW_WriteAt(path, n, &r));
      // The list in memory is indexed from 0 and its names begin after one space, so practice 2 is
      // noms[1], holding " Nord" and padding.
      char *nom = GetFrameState()->cabinets.noms[n - 1];
      memset(nom, ' ', 31);
      memcpy(nom + 1, noms[n], strlen(noms[n]));
    }
    Vizova_UsePracticeFile(path);
    GetFrameState()->cabinets.nbCabinets = 2;
    // Done after the records are written, so that the current practice in memory matches record 1
    // on disk.
    ASSERT_EQ(1, ReadConstW(1));
    ResetFicheCabinetEtat();
    g_motPasseDemande = 0;
    g_motPasseAccepte = 1;
    g_autreCabinet = 0;
    // Static, so that the address handed over stays valid once SetUp has returned.
    static const CabinetShellLink lien = {FauxMotPasse, FauxCModif, FauxCPraticien, FauxMemeNumero};
    SetCabinetShellLink(&lien);
  }
  void TearDown() override
  {
    // The sheet is closed first, while the state and the shell link it was opened with are still
    // in place.
    if (d_) GuiClose(d_);
    ResetFicheCabinetEtat();
    SetCabinetShellLink(NULL);
    ActeTablesTest::TearDown();
  }
  // Opens the sheet on a practice, closing the one left by an earlier call. The practice number
  // and its record go into the frame state before the dialog is created.
  HWND Ouvre(int cabinet)
  {
    if (d_) GuiClose(d_);
    GetFrameState()->cabinetCourant = (int16_t)cabinet;
    EXPECT_EQ(1, ReadConstW(cabinet));
    d_ = GuiOpenDialog(IDD_FICHE_CABINET, FicheCabinet_DlgProc);
    GuiPump(20);
    return d_;
  }
  HWND Page(int onglet) { return FicheCabinetPage(d_, onglet); }
  // Types a complete practitioner: number with its key, no suite, identifier, names. Nothing
  // reaches the disk until EcritDlgFichCab.
  void SaisitPraticien(const char *numero)
  {
    HWND p = Page(IDC_FCAB_ONGLET_PRATICIEN);
    GuiSetText(p, IDC_FCPR_FACTURATION, numero);
    GuiSetText(p, IDC_FCPR_FACTURATION_SUITE, "");
    GuiSetText(p, IDC_FCPR_IDENT, IDENT);
    GuiSetText(p, IDC_FCPR_NOM, "Martin");
    GuiSetText(p, IDC_FCPR_PRENOM, "Anne");
  }
  /* Every store the save writes. */
  std::string Stores()
  {
    char path[MAX_PATH];
    ConstW_Path(path, sizeof path);
    return Fichier(path) + "|" + Fichier(dir_ + "PRATICW.DAT");
  }
  HWND d_ = NULL;
};

}  // namespace

/* The second workstation: advances the counter of practice 1 by 5. */
TEST(FicheCabinetEcritPoste, AvanceLeCompteur)
{
  char dir[MAX_PATH];
  // In an ordinary run the variable is absent, GetEnvironmentVariableA returns 0 and the test
  // skips.
  if (!GetEnvironmentVariableA(ENV_POSTE, dir, sizeof dir)) GTEST_SKIP() << "started by TheCounterAdvancedElsewhereIsKept";
  Vizova_SetDataDir(dir);
  char path[MAX_PATH];
  ConstW_Path(path, sizeof path);
  ConstWRecord r;
  ASSERT_EQ(1, ConstW_ReadAt(path, 1, &r));
  int32_t n;
  memcpy(&n, r.bytes + COMPTEUR_RADIO, 4);
  n += 5;
  memcpy(r.bytes + COMPTEUR_RADIO, &n, 4);
  // The whole record goes back with the counter alone changed: 20 becomes 25 for the test that
  // starts this one.
  ASSERT_EQ(1, ConstW_WriteAt(path, 1, &r));
}

TEST_F(FicheCabinetEcritTest, OpeningAsksThePasswordWhenOneIsSet)
{
  /* no password: opened without asking */
  GetFrameState()->praticienPasswordPending = 1;
  // 7 is the result the script ends the dialog with when the callback leaves it open. Getting 7
  // back shows that OuvreFicheCabinet returns the dialog's own result.
  DialogScript_Expect(IDD_FICHE_CABINET, [](HWND d) { EXPECT_TRUE(GuiIsEnabled(d, IDC_FCAB_ONGLET_PRATICIEN)); }, 7);
  EXPECT_EQ(7, OuvreFicheCabinet(NULL));
  EXPECT_EQ(0, g_motPasseDemande);
  // The pending flag falls once the sheet opens; the refusal below must leave it at 1.
  EXPECT_EQ(0, GetFrameState()->praticienPasswordPending);

  // Padded with spaces to the field's full length before scrambling. It is set in the frame state
  // and not on disk, which is enough to make the sheet ask.
  char code[CONSTW_PASSWORD_LEN] = {'s', 'e', 'c', 'r', 'e', 't', ' ', ' ', ' ', ' '};
  ConstW_Scramble(code, sizeof code);
  memcpy(GetFrameState()->cabinets.current.cabinet.password, code, sizeof code);
  /* refused: not opened (an unexpected dialog would fail the script) */
  g_motPasseAccepte = 0;
  GetFrameState()->praticienPasswordPending = 1;
  EXPECT_EQ(0, OuvreFicheCabinet(NULL));
  EXPECT_EQ(1, g_motPasseDemande);
  EXPECT_EQ(1, GetFrameState()->praticienPasswordPending);
  /* accepted: opened */
  g_motPasseAccepte = 1;
  DialogScript_Expect(IDD_FICHE_CABINET, [](HWND) {}, 7);
  EXPECT_EQ(7, OuvreFicheCabinet(NULL));
  EXPECT_EQ(2, g_motPasseDemande);
  EXPECT_EQ(0, GetFrameState()->praticienPasswordPending);
}

TEST_F(FicheCabinetEcritTest, TheSaveStoresTheSheet)
{
  for (int cabinet = 1; cabinet <= 2; cabinet++) {
    SCOPED_TRACE(cabinet);
    // The practice not being saved: 3 - 1 = 2, 3 - 2 = 1.
    const int autre = 3 - cabinet;
    // Taken before the sheet opens, so that a write made on opening would show as well as one made
    // by the save.
    const ConstWRecord autreAvant = Enregistrement(autre);
    const ConstWRecord enteteAvant = Enregistrement(0);
    ASSERT_TRUE(Ouvre(cabinet) != NULL);
    SaisitPraticien(NUMERO);
    GuiSetText(Page(IDC_FCAB_ONGLET_IDENTITE), IDC_FCID_LIGNE1, "Cabinet du Parc");
    ASSERT_EQ(1, EcritDlgFichCab(d_));
    EXPECT_EQ(0, GetFicheCabinetEtat()->modifie);

    const ConstWRecord r = Enregistrement(cabinet);
    EXPECT_EQ(0, memcmp(r.bytes + 30, "Cabinet du Parc\0", 16));
    // The packed billing number: eight digits as text, the key as a single byte of value 94 and
    // not the characters "94", a '|', then five zero bytes from the initializer.
    const char identite[15] = {'1', '2', '3', '4', '5', '6', '7', '8', 94, '|'};
    EXPECT_EQ(0, memcmp(r.bytes + 269, identite, 15));
    const char zero[15] = {};
    // With no suite typed, the 15 bytes from 424 stay zero.
    EXPECT_EQ(0, memcmp(r.bytes + 424, zero, 15));
    EXPECT_EQ('O', r.bytes[373]);
    int32_t compteur;
    memcpy(&compteur, r.bytes + COMPTEUR_RADIO, 4);
    // The counter field was not touched, so the stored 20 must come through the save.
    EXPECT_EQ(20, compteur);
    /* the other practice and the header (customer code included) untouched */
    EXPECT_EQ(0, memcmp(autreAvant.bytes, Enregistrement(autre).bytes, CONSTW_RECORD_SIZE));
    const ConstWRecord entete = Enregistrement(0);
    for (int i = 0; i < CONSTW_RECORD_SIZE; i++) EXPECT_EQ(enteteAvant.bytes[i], entete.bytes[i]) << "header byte " << i;

    /* the block is stored whole: its first bytes are its own, no copy of
     * the practice record (the situation codes at 24 among them) */
    DonneesPraticien b;
    ASSERT_EQ(1, Vizova_CopyPracticeBlock(cabinet, &b));
    const uint8_t rien[24 + 3 * SITUATIONS_MAX] = {};
    EXPECT_EQ(0, memcmp(&b, rien, sizeof rien));
    EXPECT_EQ(0, memcmp(b.nom, "Martin\0", 7));
    EXPECT_EQ(0, memcmp(b.prenom, "Anne\0", 5));
    EXPECT_EQ(0, memcmp(b.situations[0].numeroFacturation, "12345678", 8));
    EXPECT_EQ(94, b.situations[0].cleFacturation);
    EXPECT_EQ(0, memcmp(b.numeroIdent, "87654321\0", 9));
    // The key is stored as the number 20, outside the eight-digit text, which here ends with a
    // zero byte.
    EXPECT_EQ(20, b.cleIdent);
    EXPECT_EQ('N', b.lectureCarte);

    /* opened again: shown as stored, and a second save changes no byte */
    GuiClose(d_);
    // Forgets the closed window, which Ouvre would otherwise close again.
    d_ = NULL;
    const std::string stores = Stores();
    ASSERT_TRUE(Ouvre(cabinet) != NULL);
    HWND p = Page(IDC_FCAB_ONGLET_PRATICIEN);
    // The page joins digits and key again: "12345678" and 94 give "1234567894".
    EXPECT_EQ(NUMERO, GuiText(p, IDC_FCPR_FACTURATION));
    EXPECT_EQ(IDENT, GuiText(p, IDC_FCPR_IDENT));
    EXPECT_EQ("Martin", GuiText(p, IDC_FCPR_NOM));
    if (cabinet == 1) {
      ASSERT_EQ(1, GuiClick(d_, IDC_FCAB_ONGLET_PRATICIEN));
      GuiPump(20);
      GuiSaveScreenshot(d_, "fiche-cabinet-115-praticien-enregistree");
    }
    ASSERT_EQ(1, EcritDlgFichCab(d_));
    EXPECT_TRUE(stores == Stores()) << "a save of an unchanged sheet changes nothing";
  }
}

TEST_F(FicheCabinetEcritTest, RefusalsWriteNothing)
{
  // Ten underscores are an empty number field and are refused like no text. A number found in
  // practice 2 is refused while that practice's CPS value is "0" and accepted once it is "1".
  struct {
    const char *numero;
    int autre;           /* another practice with that number */
    const char *cpsAutre; /* its "CPS" value of "CModif" */
    UINT message;        /* 0: saved */
  } cas[] = {
      {"", 0, "0", IDS_FCAB_NUMERO_NUL},
      {"__________", 0, "0", IDS_FCAB_NUMERO_NUL},
      {NUMERO, 2, "0", IDS_FCAB_NUMERO_DOUBLE},
      {NUMERO, 2, "1", 0},
  };
  for (const auto &c : cas) {
    SCOPED_TRACE(std::string(c.numero) + " CPS " + c.cpsAutre);
    g_autreCabinet = c.autre;
    // The final 2 is the practice whose profile is written: the setting belongs to the other
    // practice, not to the one being saved.
    Zeruda_WritePracticeProfile("CModif", "CPS", c.cpsAutre, 2);
    ASSERT_TRUE(Ouvre(1) != NULL);
    SaisitPraticien(c.numero);
    GuiSetText(Page(IDC_FCAB_ONGLET_IDENTITE), IDC_FCID_LIGNE1, "Autre ligne");
    // The installation page is stored in the header, so editing it too shows whether a refusal
    // comes before that write.
    GuiSetText(Page(IDC_FCAB_ONGLET_INSTALLATION), IDC_FCI_NOM, "Autre installation");
    const std::string avant = Stores();
    // Queued before the save, because the message box opens inside EcritDlgFichCab and needs its
    // answer ready.
    if (c.message) QxMsgScript_Answer(IDOK);
    EXPECT_EQ(c.message ? 0 : 1, EcritDlgFichCab(d_));
    if (!c.message) continue;
    EXPECT_TRUE(avant == Stores()) << "nothing written";
    std::string attendu = ResText(c.message);
    if (c.message == IDS_FCAB_NUMERO_DOUBLE) {
      char t[512];
      // The message text is itself a format: 1 is the practice being saved, 2 the one already
      // holding the number.
      snprintf(t, sizeof t, attendu.c_str(), 1, 2);
      attendu = t;
    } else {
      EXPECT_EQ("Fiche Cabinet", GuiLastBox()->title);
    }
    EXPECT_EQ(attendu, GuiLastBox()->text);
  }
}

TEST_F(FicheCabinetEcritTest, TheCounterAdvancedElsewhereIsKept)
{
  ASSERT_TRUE(Ouvre(1) != NULL);
  SaisitPraticien(NUMERO);
  // Runs the skipped test above in another process, on this test's directory, while the sheet here
  // still shows 20. An exit code of 0 means that its assertions passed.
  EXPECT_EQ(0u, RunThisProgramOn("FicheCabinetEcritPoste.AvanceLeCompteur", ENV_POSTE, dir_));
  EXPECT_EQ(25, LitCompteurRadio());
  ASSERT_EQ(1, EcritDlgFichCab(d_));
  EXPECT_EQ(25, LitCompteurRadio()) << "the other workstation's radiographs stay counted";

  // Opened again so that the sheet starts from 25; the typed 42 then differs from what was loaded
  // and is written.
  ASSERT_TRUE(Ouvre(1) != NULL);
  GuiSetText(Page(IDC_FCAB_ONGLET_OPTIONS), IDC_FCP_COMPTEUR, "42");
  ASSERT_EQ(1, EcritDlgFichCab(d_));
  EXPECT_EQ(42, LitCompteurRadio()) << "changed by the user: written";
}

TEST_F(FicheCabinetEcritTest, ABlockThatCannotBeReadIsZeroed)
{
  DonneesPraticien b;
  memset(&b, 0, sizeof b);
  memcpy(b.nom, "Autre", 5);
  ASSERT_EQ(1, Vizova_WritePracticeData(2, &b));
  ASSERT_EQ(1, LitBlocPraticienCabinet(2));
  EXPECT_EQ(0, memcmp(GetFicheCabinetEtat()->bloc->nom, "Autre", 5));
  // Practice 7 does not exist. The shared block still holds "Autre" from the read before, and the
  // failed read must clear it so that one practice's data cannot appear under another.
  EXPECT_EQ(0, LitBlocPraticienCabinet(7));
  const DonneesPraticien zero = {};
  EXPECT_EQ(0, memcmp(&zero, GetFicheCabinetEtat()->bloc, sizeof zero));
}

TEST_F(FicheCabinetEcritTest, TheBillingIdentityPacksAndUnpacks)
{
  // A round trip through the 30-byte packed form must give back the texts as typed, short or empty
  // ones included. The underscores survive it too, although they count as a null number.
  struct {
    const char *numero, *suite;
    int nul;
  } cas[] = {{NUMERO, "", 0}, {NUMERO, "SUITE", 0}, {"", "", 1}, {"__________", "", 1}, {"ABC", "x", 0}};
  for (const auto &c : cas) {
    // Room for 10 and 20 characters, each with its terminating zero.
    char id[30], numero[11], suite[21];
    PackIdentiteFacturation(c.numero, c.suite, id);
    UnpackIdentiteFacturation(id, numero, suite);
    EXPECT_STREQ(c.numero, numero);
    EXPECT_STREQ(c.suite, suite);
    EXPECT_EQ(c.nul, IdentiteFacturationNulle(c.numero, c.suite)) << c.numero;
  }
}

TEST_F(FicheCabinetEcritTest, ACardReadFillsTheSituationsAndIsSaved)
{
  DonneesPraticien carte;
  memset(&carte, 0, sizeof carte);
  memcpy(carte.nom, "DUPONT", 6);
  memcpy(carte.prenom, "JEAN", 4);
  const char *numeros[3] = {"12345678", "87654321", "11111111"};
  // The keys are numbers, not digits: 94 here is what makes situation 1 read as NUMERO on the
  // page.
  const char cles[3] = {94, 20, 0};
  for (int i = 0; i < 3; i++) {
    memcpy(carte.situations[i].numeroFacturation, numeros[i], 8);
    carte.situations[i].cleFacturation = cles[i];
  }
  carte.nbSituations = 3;
  // The card must be scripted before the button is clicked, since the click does the reading.
  ScripteCartePraticien(dir_, carte);

  ASSERT_TRUE(Ouvre(1) != NULL);
  ASSERT_EQ(1, GuiClick(d_, IDC_FCAB_LIRE_CARTE));
  GuiPump(20);
  ScripteCartePraticienFin();
  EXPECT_EQ(3, GuiItemCount(d_, IDC_FCAB_SITUATION));
  EXPECT_TRUE(GuiIsChecked(d_, IDC_FCAB_CARTE_LUE));
  EXPECT_EQ(1, GetFicheCabinetEtat()->modifie);
  HWND p = Page(IDC_FCAB_ONGLET_PRATICIEN);
  EXPECT_EQ("DUPONT", GuiText(p, IDC_FCPR_NOM));
  EXPECT_EQ(NUMERO, GuiText(p, IDC_FCPR_FACTURATION)) << "situation 1 shown";

  // No number is typed here: the one from the card is enough for the save to be accepted.
  ASSERT_EQ(1, EcritDlgFichCab(d_));
  DonneesPraticien b;
  ASSERT_EQ(1, Vizova_CopyPracticeBlock(1, &b));
  // A sheet filled by hand stores 'N' here.
  EXPECT_EQ('O', b.lectureCarte);
  EXPECT_EQ(3, b.nbSituations);
  EXPECT_EQ(0, memcmp(b.situations[1].numeroFacturation, "87654321", 8));
}

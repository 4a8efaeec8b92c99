/* The complementary-insurance page: item 108, box 123 and its note and icon,
 * the contract change, and the fetch of the complementary rights (scripted
 * and failed). */
#include "C/patientfile/FichePageAssurance.h"

#include "C/patientfile/FicheMutuelle.h"
#include "C/patients/Mutuelle.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "tests/patientfile/FicheFixture.h"

namespace {

// Drives the complementary-insurance page by notifications, as its controls would send them, and
// looks at this page, the ALD page and the current buffers together. Edite puts a full patient in
// modification mode, and Etat takes a picture of both pages to compare before and after. The fetch
// of rights is replaced by a script that holds one answer, set with Qxbtt_ScriptDroitsAmc before
// the click; without it the fetch fails.
class PageAMCTest : public FicheTest {
protected:
  HWND Amc() { return Page(IDC_FICHE_PAGE_AMC); }
  HWND Ald() { return Page(IDC_FICHE_PAGE_ALD); }
  // The script and the card data are global, so they are cleared here or the next test would
  // receive this one's answer.
  void TearDown() override
  {
    Qxbtt_ScriptDroitsAmc(0, NULL);
    Dedod_SetDonneesAmcCartePourTests(0);
    FicheTest::TearDown();
  }
  // Setting a check or a combo selection by message does not notify the parent, so the tests
  // change the control first and then send this notification themselves.
  void Notifie(int id, int code) { SendMessageA(Amc(), WM_COMMAND, MAKEWPARAM(id, code), (LPARAM)GetDlgItem(Amc(), id)); }
  int Coche(int id) { return IsDlgButtonChecked(Amc(), id) == BST_CHECKED; }
  void SetCoche(int id, int on) { CheckDlgButton(Amc(), id, on ? BST_CHECKED : BST_UNCHECKED); }
  // Reads the control's own style bit. IsWindowVisible would also answer no whenever the page
  // holding the control is hidden.
  static bool Visible(HWND dlg, int id) { return (GetWindowLongA(GetDlgItem(dlg, id), GWL_STYLE) & WS_VISIBLE) != 0; }

  /* Every text and check state of the page's and the ALD page's controls. */
  std::vector<std::string> Etat(void)
  {
    std::vector<std::string> out;
    for (HWND dlg : {Amc(), Ald()})
      for (HWND c = GetWindow(dlg, GW_CHILD); c; c = GetWindow(c, GW_HWNDNEXT)) {
        char t[256] = "";
        GetWindowTextA(c, t, sizeof t);
        // Each control is asked both questions whatever its class, as only the equality of two
        // pictures matters, not the meaning of one answer.
        out.push_back(std::to_string(GetDlgCtrlID(c)) + "=" + t + "/" +
                      std::to_string(SendMessageA(c, BM_GETCHECK, 0, 0)) + "/" +
                      std::to_string(SendMessageA(c, CB_GETCURSEL, 0, 0)));
      }
    return out;
  }
  /* Patient 42 with a family, appointments and balances, shown and edited. */
  void Edite(void)
  {
    CLIENTW *c = Patient();
    // Non-zero values in the family, appointment and balance fields, so that an overwrite by the
    // fetch shows in the byte comparison.
    c->affilies[0] = 43;
    c->famille[0] = 44;
    c->rdvJour[0] = 900;
    c->soldes[1] = 5000;
    c->codeMutuelle = 312;
    Clients2Fixture fx;
    fx.droits = DroitsVides();
    // One period, the year 2024: the counter at byte 2 and its two dates at 30.
    SetCount(fx.droits, 2, 1);
    SetPair(fx.droits, 30, 1240101, 1241231);
    PutClients2(42, fx);
    PutClie4(42);
    // The form is filled in consultation and put in modification afterwards.
    ASSERT_EQ(1, Fill());
    SetModeFiche(1);
  }
};

}  // namespace

TEST_F(PageAMCTest, Item108KeepsTwoDigitsBelow90And99)
{
  // Numbers up to 89 stay, and so does 99; 90 and 95, between the two, become 0.
  const struct {
    const char *tape, *reste;
  } cases[] = {{"95", "0"}, {"99", "99"}, {"89", "89"}, {"90", "0"}, {"7", "7"}};
  for (const auto &c : cases) {
    SetDlgItemTextA(Amc(), IDC_AMC_NUMERO2, c.tape); /* EN_CHANGE reaches the page */
    GuiPump();
    EXPECT_EQ(c.reste, Text(Amc(), IDC_AMC_NUMERO2)) << c.tape;
  }
}

TEST_F(PageAMCTest, Box123PutsTheOrganisationNumberAndBothPaymentsAnd117TakesItOff)
{
  Patient();
  // The box is checked before its notification, because the page reads the state the click has
  // left.
  SetCoche(IDC_AMC_CASE_ORGANISME, 1);
  Notifie(IDC_AMC_CASE_ORGANISME, BN_CLICKED);
  EXPECT_EQ("99999997", Text(Amc(), IDC_AMC_NUMERO));
  EXPECT_TRUE(Coche(IDC_AMC_PAIEMENT1));
  EXPECT_TRUE(Coche(IDC_AMC_PAIEMENT2));
  EXPECT_TRUE(Visible(Amc(), IDC_AMC_NOTE)) << "123 without 109: the note";
  EXPECT_FALSE(Visible(form_, IDC_FICHE_ICONE_MUTUELLE));
  SetCoche(IDC_AMC_CASE109, 1);
  Notifie(IDC_AMC_CASE109, BN_CLICKED);
  EXPECT_FALSE(Visible(Amc(), IDC_AMC_NOTE));
  EXPECT_TRUE(Visible(form_, IDC_FICHE_ICONE_MUTUELLE)) << "both: the form's icon 516";
  // Box 117 unchecks the organisation box, and the number and icon that came with it go too.
  SetCoche(IDC_AMC_CASE117, 1);
  Notifie(IDC_AMC_CASE117, BN_CLICKED);
  EXPECT_FALSE(Coche(IDC_AMC_CASE_ORGANISME));
  EXPECT_EQ("", Text(Amc(), IDC_AMC_NUMERO)) << "123 unchecked: the number goes";
  EXPECT_EQ("0", Text(Amc(), IDC_AMC_NUMERO2));
  EXPECT_FALSE(Visible(form_, IDC_FICHE_ICONE_MUTUELLE));
}

TEST_F(PageAMCTest, AContractChangeClearsTheComplementaryRightsUnlessJustFetched)
{
  // The same change is made twice: with 0 the rights were not just fetched and are cleared, with 1
  // they are kept this once.
  for (int importes : {0, 1}) {
    Edite();
    ASSERT_TRUE(AllocMutuelleBuffer());
    MUTUELLE *m = MutuelleCourante();
    // The record starts on organisation 312 while the page is about to show the one of code 410,
    // so the last check can tell whether it followed.
    memset(m, 0, sizeof *m);
    m->numero = 42;
    m->organisme = 312;
    m->contrat = 3;
    GetFicheState()->edition.droitsAmcImportes = importes;
    for (int id : {IDC_ALD_PERIODE7, IDC_ALD_PERIODE12}) SetDlgItemTextA(Ald(), id, "01/01/2024");
    HWND org = GetDlgItem(Amc(), IDC_ORGANISMES);
    // The new organisation is selected silently; the notification of the contract combo below does
    // the work.
    SendMessageA(org, CB_SETCURSEL, GetComboItemLabelIndex(org, "Mutuelle du littoral"), 0);
    Notifie(IDC_AMC_CONTRAT, CBN_SELCHANGE);
    const uint8_t *c4 = (const uint8_t *)Clie4Courant();
    const CLIENTW2 *c2 = Clients2Courant();
    // The rights block is found through its pair, counted from the start of the record as
    // PutClients2 wrote it.
    const DroitsBloc *d = (const DroitsBloc *)((const char *)c2 + Clients2Head(c2)->pairs[C2_BLOC_DROITS].offset);
    EXPECT_EQ(importes ? "01/01/2024" : "", Text(Ald(), IDC_ALD_PERIODE7)) << importes;
    EXPECT_EQ(importes ? "01/01/2024" : "", Text(Ald(), IDC_ALD_PERIODE12)) << importes;
    // 'C' is the first letter of the contract text at 430 and '0' the first digit of "05" at 115:
    // one byte stands for its whole range.
    EXPECT_EQ(importes ? 'C' : 0, c4[430]) << "the contract range 394-653";
    EXPECT_EQ(importes ? '0' : 0, c4[115]) << "the range 115-143";
    EXPECT_EQ(importes ? 1 : 0, d->nombrePeriodes);
    EXPECT_EQ(importes ? 0 : 8, c2->bitsDroits & 8) << "byte 703's 8";
    EXPECT_EQ(importes ? 0 : 1, GetFicheState()->edition.droitsAmcModifies);
    EXPECT_EQ(0, GetFicheState()->edition.droitsAmcImportes) << "the contract change clears the fetched flag";
    ASSERT_TRUE(MutuelleCourante() != NULL);
    EXPECT_EQ(410, MutuelleCourante()->organisme) << "the record takes the page's organisation";
    SetModeFiche(0);
    // Edite runs again on the next pass, which expects this flag to stay at 0, so the 1 left by
    // the first pass must go.
    GetFicheState()->edition.droitsAmcModifies = 0;
  }
}

TEST_F(PageAMCTest, AFailedFetchChangesNothing)
{
  Edite();
  const std::vector<std::string> avant = Etat();
  // A copy, not a pointer, since the current buffer is what the buttons could alter.
  CLIENTW client;
  memcpy(&client, ClientCourant(), sizeof client);
  for (int bouton : {IDC_AMC_LIRE_DROITS, IDC_AMC_EFFACER_DROITS}) {
    Notifie(bouton, BN_CLICKED);
    EXPECT_EQ(avant, Etat()) << bouton;
    EXPECT_EQ(0, memcmp(&client, ClientCourant(), sizeof client)) << "slots, family tables, amounts kept " << bouton;
    EXPECT_EQ(0, GetFicheState()->edition.droitsAmcImportes);
  }
  // One call for each button: the clicks did reach the fetch, so the unchanged pages are not those
  // of buttons that did nothing.
  EXPECT_EQ(2, Qxbtt_DroitsAmcCalls());
  SetModeFiche(0);
}

TEST_F(PageAMCTest, AScriptedFetchFillsThePageAndTheRecords)
{
  Edite();
  sclient parts;
  memset(&parts, 0, sizeof parts);
  CLIENTW c;
  // The fetched client starts as a copy of the current one, so the differences are the two marks
  // set below.
  memcpy(&c, ClientCourant(), sizeof c);
  c.boxMutuelle = 'O';
  c.droitsMutuelle = 'O';
  memcpy(parts.client, &c, sizeof c);
  MUTUELLE m;
  memset(&m, 0, sizeof m);
  m.numero = 42;
  m.organisme = 410;
  strcpy(m.texteContrat, "CONTRAT-AMC");
  strcpy(m.texte121, "ABC");
  m.box125 = 'O';
  m.attestation = '1';
  memcpy(parts.mutuelle, &m, sizeof m);
  DroitsBloc periodes;
  memset(&periodes, 0, sizeof periodes);
  periodes.nombrePeriodes = 1;
  const int32_t p[2] = {1240201, 1240630};
  memcpy(periodes.periodes, p, sizeof p);
  // The rights part sits at 2130, and its 119 bytes end at 2249, where the CLIENTW4 part begins.
  memcpy((uint8_t *)&parts + 2130, &periodes, sizeof periodes);
  // That part leaves out the first 6 bytes of the block, so field 430 is at 2249 + 430 - 6 = 2673.
  // The 21 characters have no terminator, and the page shows 19 of them.
  memcpy((uint8_t *)&parts + 2249 + 430 - 6, "AMC-LU-SUR-LE-SERVEUR", 21); /* the CLIENTW4 part from its 6 */
  Qxbtt_ScriptDroitsAmc(1, &parts);
  Notifie(IDC_AMC_LIRE_DROITS, BN_CLICKED);
  const CLIENTW *cc = ClientCourant();
  EXPECT_EQ(410, cc->codeMutuelle);
  EXPECT_EQ("Mutuelle du littoral", std::string(cc->libelleMutuelle, 20)) << "the name of the new key";
  EXPECT_EQ("Mutuelle du littoral", Text(Amc(), IDC_ORGANISMES));
  EXPECT_EQ("CONTRAT-AMC", Text(Amc(), IDC_AMC_CONTRAT1));
  EXPECT_EQ("ABC", Text(Amc(), IDC_AMC_CONTRAT_TEXTE));
  // The scripted 1240201 and 1240630 as the page writes them. The counter is 1, so the box of a
  // second period stays empty.
  EXPECT_EQ("01/02/2024", Text(Ald(), IDC_ALD_PERIODE7));
  EXPECT_EQ("30/06/2024", Text(Ald(), IDC_ALD_PERIODE8));
  EXPECT_EQ("", Text(Ald(), IDC_ALD_PERIODE9));
  EXPECT_TRUE(Coche(IDC_AMC_CASE_ORGANISME)) << "CLIENTW 312";
  EXPECT_TRUE(Coche(IDC_AMC_PAIEMENT1) && Coche(IDC_AMC_PAIEMENT2)) << "CLIENTW 313 without a situation";
  EXPECT_TRUE(Coche(IDC_AMC_CASE125));
  EXPECT_TRUE(Coche(IDC_AMC_CASE124)) << "mark '1' of the fetched record";
  EXPECT_EQ("AMC-LU-SUR-LE-SERVE", Text(Amc(), IDC_AMC_CONTRAT2)) << "19 characters of the new CLIENTW4 430";
  ASSERT_TRUE(MutuelleCourante() != NULL);
  EXPECT_EQ(410, MutuelleCourante()->organisme);
  EXPECT_EQ(1, GetFicheState()->edition.droitsAmcImportes);
  EXPECT_EQ(1, GetFicheState()->edition.droitsAmcModifies);
  EXPECT_TRUE(GetFicheState()->edition.copieDroits != NULL) << "the rights working copy";
  /* The next contract change keeps the fetched rights. */
  Notifie(IDC_AMC_CONTRAT, CBN_SELCHANGE);
  EXPECT_EQ("01/02/2024", Text(Ald(), IDC_ALD_PERIODE7));
  SetModeFiche(0);
}

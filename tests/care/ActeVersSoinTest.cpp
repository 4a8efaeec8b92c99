/* From parameterised act to priced care line, as one table of cases: each
 * row sets the act, the patient (birth date, C2S, ACS), the practice's
 * department, the date and the stand-ins' answers, and compares the whole
 * line and detail with records built here, with the answer and the boxes.
 * The shared act is the one handed over, and stays byte-identical. Then the
 * insurance base of a code and of an act. */
#include <gtest/gtest.h>

#include <stdio.h>
#include <string.h>

#include <functional>
#include <string>
#include <vector>

#include "C/care/ActeVersSoin.h"
#include "C/care/LigneHisto.h"
#include "C/frame/Clock.h"
#include "C/tables/EuroConversion.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/qx_msgex/qx_msgex.h"
#include "tests/care/ChartMarksFixture.h"
#include "tests/care/RegleTestLignes.h"
#include "tests/tables/ActeTablesFixture.h"
#include "res/CareIds.h"
#include "res/TestIds.h"
#include "tests/support/GuiHarness.h"

namespace {

// Dates are packed as (year - 1900) x 10000 + month x 100 + day, so 1240601 is 124, 06, 01 and
// 700315 is 70, 03, 15. Plain integer comparison therefore follows the calendar, also across the
// year 2000.
const int32_t JOUR = 1240601;        /* 1 June 2024 */
const int32_t ADULTE = 700315;       /* born 15 March 1970 */

/* A CODESECU.DAT record of practice 1: one value for every date, in euros or francs. */
void CodeSecu(const char *lettres, int32_t valeur, char devise = 'O')
{
  ASSERT_EQ(1, InsereCodeSecu(lettres, valeur, devise));
}

// Fills a fixed-width field: n blanks first, then the characters of src without a terminating
// zero. The copy is bounded by src and not by n, so src must be no longer than the field. An empty
// src leaves the field all blank.
void Texte(char *dst, size_t n, const char *src)
{
  memset(dst, ' ', n);
  memcpy(dst, src, strlen(src));
}

/* The act of the catalogue the rows start from: an NGAP act in euros. */
NactePara Acte(const char *lettres, int32_t coef1, int32_t montant1)
{
  // The second amount and coefficient are offset from the first so that a row shows which side was
  // used. With Acte("TO", 3500, 20000) the adult side is 3500 and 20000, the child side 3900 and
  // 25000. Coefficients and amounts are in hundredths. The memset gives every field not named here
  // a known zero before the record is compared byte by byte.
  NactePara a;
  memset(&a, 0, sizeof a);
  memcpy(a.code, "SOIN01", 6);
  memcpy(a.famille, "12", 2);
  a.cabinet = 1;
  Texte(a.libelle, sizeof a.libelle, "Soin d'essai");
  Texte(a.lettreCle, sizeof a.lettreCle, lettres);
  a.lettreCle[4] = 0;   /* a byte below 32: a blank on the line */
  a.coef1 = coef1;
  a.coef2 = coef1 + 400;
  memcpy(a.impression, "OON", 3);
  a.montant1 = montant1;
  a.montant2 = montant1 + 5000;
  Texte(a.codeMontant1, 5, "AD");
  Texte(a.codeMontant2, 5, "EN");
  a.flag64 = 'N';
  a.colonne = 'S';
  a.chrono = 'N';
  a.codeGraphique = 0x0203;
  a.flagsDessin = 0xC1;   /* bit 7 never reaches the line */
  a.styleDessin = 7;
  a.couleur = 0x123456;
  a.octet76 = 'N';
  Texte(a.depassementCmu1, 5, "C1");
  Texte(a.depassementCmu2, 5, "C2");
  a.sousTypeZ = 3;
  a.euro = 'O';
  return a;
}

/* The same act carrying a CCAM code. */
NactePara ActeCCAM(const char *code, int32_t montant1)
{
  // Starts from blank letters and a zero coefficient, so no letter-based price applies unless a
  // row writes its own letters afterwards. The child coefficient still becomes 400 through the
  // offset in Acte, and LigneAttendue expects it on child lines.
  NactePara a = Acte("", 0, montant1);
  a.marqueCCAM = ACTE_MARQUE_CCAM;
  memcpy(a.codeCCAM, code, 7);
  a.valeur172 = 99;
  return a;
}

// The inputs of one row, preset to a neutral case: an adult, no cover, no department, an act with
// no bridge mark. A row's prepare changes just what it tests. A conditionsBridge of -1 is the
// value Remet also uses to withdraw the scripted answer, and a reponse of 0 makes Joue answer a
// box with IDOK.
struct Monde {
  NactePara acte;
  int32_t date = JOUR, naissance = ADULTE, base243 = 0;
  int c2s = 0, acs = 0, modificateurEnfant = 0, conditionsBridge = -1, reponse = 0;
  int bridge = 0, cmuParAppelant = 0;
  const char *departement = "";
  const char *moduleDom = NULL;
  CoefficientDomFn coefDom = NULL;
  char modificateurs[16] = {0};
  // Two pairs of digits, each read as a tooth number: '1','4' gives 14 in zones[0], and '0','0'
  // leaves zones[2] at 0. LigneAttendue assumes this default, so a row that changes z must also
  // correct the expected zones.
  char z[4] = {'1', '4', '0', '0'};
};

/* The line and detail the act should give before the row's own changes:
 * the act's fields, the adult or the child side, the fee in column S. */
soinW LigneAttendue(const Monde &m, int enfant, int32_t montant)
{
  // The expected record is built from the act itself, so a row needs to restate only what the
  // pricing changes. It is zeroed first because Joue compares it with memcmp, where padding and
  // unnamed fields count as much as the others.
  const NactePara &a = m.acte;
  soinW l;
  memset(&l, 0, sizeof l);
  memcpy(l.codeActe, a.code, 6);
  l.numPatient = 77;
  l.date = m.date;
  l.cabinet = 1;
  l.zones[0] = 14;
  l.famille = 12;
  l.codeGraphique = a.codeGraphique;
  // The act carries 0xC1 in flagsDessin; with bit 7 masked off, 0xC1 & 0x7F = 0x41.
  l.flags = 0x41;
  l.styleDessin = a.styleDessin;
  l.couleur = a.couleur;
  l.octet43 = 'N';
  Texte(l.libelle, 20, "Soin d'essai");
  memcpy(l.lettreCle, a.lettreCle, 4);
  l.lettreCle[4] = ' ';
  l.coef = enfant ? a.coef2 : a.coef1;
  memcpy(l.impression, "OON", 3);
  memcpy(l.depassement, enfant ? a.codeMontant2 : a.codeMontant1, 5);
  l.horsCcam = 'O';
  l.colonne = 'S';
  l.type = 'D';
  l.marqueObs = 'N';
  // 'X' is the value for a line whose amount is in neither column A nor column C. Rows using those
  // columns replace it with the column letter, and the row with marks M and Z replaces it with the
  // act's transpoKind.
  l.colonneAC = 'X';
  l.euro = 'O';
  l.montantS = montant;
  return l;
}

// The baseCCAM handed in by the caller must survive the pricing unchanged, so the expected detail
// repeats it. The 3 is the sousTypeZ set by Acte.
soinW2 DetailNgap(const Monde &m)
{
  soinW2 d;
  memset(&d, 0, sizeof d);
  d.date = m.date;
  d.baseCCAM = m.base243;
  d.choixZ = 3;
  return d;
}

/* A CCAM detail: code, the value at 172, unit price and grouping code of the module. */
soinW2 DetailCcam(const Monde &m, int32_t prix, const char *regroupement)
{
  // Builds on the NGAP detail and adds what a CCAM line carries. The modifiers are those the row
  // started with; a row that expects N or E to be added writes it in afterwards. The price comes
  // from the row because it depends on the code and the date, such as 10750 for HBLD038 on 1 June
  // 2014 and 12000 on 1 June 2024.
  soinW2 d = DetailNgap(m);
  memcpy(d.codeCCAM, m.acte.codeCCAM, 16);
  d.valeur173 = 99;
  d.flags = SOIN2_FLAG_CCAM;
  d.prixUnitaire = prix;
  memcpy(d.regroupement, regroupement, strlen(regroupement));
  d.activite = '1';
  d.bridge = 'N';
  memcpy(d.modificateurs, m.modificateurs, 16);
  return d;
}

// One row of a table. prepare runs before the call and attendu after it, both on the same Monde,
// so expectations can be derived from the prepared act. The reponse here is the value
// ActP_to_histo must return, while the one in Monde is the button pressed in the box.
struct Cas {
  const char *nom;
  std::function<void(Monde &)> prepare;
  std::function<void(const Monde &, soinW &, soinW2 &)> attendu; /* null: a refused line */
  int reponse;
  const char *boite;   /* the text of the one box shown, null for none */
};

// Lists each differing byte as [offset] expected/obtained in hexadecimal, which lets a failed
// memcmp be traced to a field of the record. Equal blocks give an empty string.
std::string Ecarts(const void *a, const void *b, size_t n)
{
  std::string s;
  const unsigned char *x = (const unsigned char *)a, *y = (const unsigned char *)b;
  for (size_t i = 0; i < n; i++) {
    if (x[i] == y[i]) continue;
    char t[48];
    snprintf(t, sizeof t, " [%u] %02X/%02X", (unsigned)i, x[i], y[i]);
    s += t;
  }
  return s;
}

// Overseas coefficients are in thousandths: 1150 stands for 1.150. The zero of Coef0 is the case
// below 1, where the pricing must leave the fee unshifted.
int32_t WINAPI Coef1150(const char *, char, int16_t, int32_t) { return 1150; }
int32_t WINAPI Coef0(const char *, char, int16_t, int32_t) { return 0; }

class ActeVersSoinTest : public ActeTablesTest {
 protected:
  void SetUp() override
  {
    ActeTablesTest::SetUp();
    ResetPatientsState();
    ResetMarquesSchema();
    // Values are in hundredths, so TO is worth 2.15 EUR and PRO 0.01 EUR. The franc value of C is
    // needed on both sides of the euro change: 11500 before 2002, and 11500 / 6.55957 = 1753 from
    // 1 January 2002.
    CodeSecu("TO", 215, 'O');
    CodeSecu("SC", 241, 'O');
    CodeSecu("C", 11500, 'N');   /* a franc value: 115 F */
    CodeSecu("PRO", 1, 'O');
  }
  void TearDown() override
  {
    Remet();
    ResetPatientsState();
    ActeTablesTest::TearDown();
  }
  // Withdraws every scripted answer; -1 and NULL mean that none is set. Joue calls it before each
  // row as well, so that no row depends on the one before it.
  static void Remet(void)
  {
    Dedod_SetDroitsPourTests(-1, -1);
    Dedod_SetDepartementPourTests(NULL);
    Dedod_SetConditionsBridgePourTests(-1);
    Dadodor_SetModificateurEnfantPourTests(-1);
    SetCoefficientDomPourTests(NULL, NULL);
  }

  void Joue(const Cas &c)
  {
    Monde m;
    // The default fee stands well above its base, so it passes through unchanged: 3500 x 215 / 100
    // = 7525 against 20000, and 8385 against 25000 on the child side. Rows that test the base must
    // raise the coefficient or lower the fee.
    m.acte = Acte("TO", 3500, 20000);
    c.prepare(m);
    Remet();
    Dedod_SetDroitsPourTests(m.c2s, m.acs);
    Dedod_SetDepartementPourTests(m.departement);
    Dedod_SetConditionsBridgePourTests(m.conditionsBridge);
    Dadodor_SetModificateurEnfantPourTests(m.modificateurEnfant);
    SetCoefficientDomPourTests(m.moduleDom, m.coefDom);
    ClientCourant()->numero = 77;
    ClientCourant()->dateNaissance = m.naissance;
    /* the shared act, as every caller hands it */
    *GetNactePara() = m.acte;
    // The copy is taken after the row's act is in place and before the call, so any write by the
    // pricing to the shared act shows up as a difference.
    const NactePara avant = *GetNactePara();
    soinW ligne;
    memset(&ligne, 0, sizeof ligne);
    // The line and the detail are inputs as well as results. The date, the base and the modifiers
    // must be in place before the call, because the pricing reads them to choose the currency, the
    // fallback amount and the free modifier slot.
    ligne.date = m.date;
    soinW2 detail;
    memset(&detail, 0, sizeof detail);
    detail.date = m.date;
    detail.baseCCAM = m.base243;
    memcpy(detail.modificateurs, m.modificateurs, 16);
    // Boxes accumulate over the rows of a test, so the count is taken before the call and compared
    // as a difference. The answer must be queued before the call too, and only when a box is
    // expected.
    const size_t boites = QxMsgScript_Shown().size();
    if (c.boite) QxMsgScript_Answer(m.reponse ? m.reponse : IDOK);
    int r = ActP_to_histo(NULL, GetNactePara(), &ligne, &detail, m.z[0], m.z[1], m.z[2], m.z[3], 'D', m.bridge,
                          m.cmuParAppelant);
    EXPECT_EQ(c.reponse, r) << c.nom;
    EXPECT_EQ(0, memcmp(&avant, GetNactePara(), sizeof avant)) << c.nom << Ecarts(&avant, GetNactePara(), 256);
    EXPECT_EQ(boites + (c.boite ? 1 : 0), QxMsgScript_Shown().size()) << c.nom;
    if (c.boite && GuiLastBox()) {
      EXPECT_EQ(std::string(c.boite), GuiLastBox()->text) << c.nom;
    }
    // A refused line has no agreed content, so only the return value, the untouched act and the
    // box are checked for it.
    if (!c.attendu) return;
    soinW l;
    soinW2 d;
    c.attendu(m, l, d);
    EXPECT_EQ(0, memcmp(&l, &ligne, sizeof l)) << c.nom << " soinW attendu/obtenu:" << Ecarts(&l, &ligne, sizeof l);
    EXPECT_EQ(0, memcmp(&d, &detail, sizeof d)) << c.nom << " soinW2 attendu/obtenu:" << Ecarts(&d, &detail, sizeof d);
  }
};

/* Shorthands for the expected records. */
void Ngap(const Monde &m, soinW &l, soinW2 &d, int enfant, int32_t montant)
{
  l = LigneAttendue(m, enfant, montant);
  d = DetailNgap(m);
}
// A CCAM line differs from the NGAP one by horsCcam 'N' and five blank letters. Rows whose CCAM
// act does carry letters, such as TO, must write them back after this call.
void Ccam(const Monde &m, soinW &l, soinW2 &d, int enfant, int32_t montant, int32_t prix, const char *regroupement)
{
  l = LigneAttendue(m, enfant, montant);
  l.horsCcam = 'N';
  memset(l.lettreCle, ' ', 5);
  d = DetailCcam(m, prix, regroupement);
}

TEST_F(ActeVersSoinTest, Ngap)
{
  const Cas cases[] = {
    {"the day before the 13th birthday: child fields",
     [](Monde &m) { m.naissance = 1110602; },
     [](const Monde &m, soinW &l, soinW2 &d) { Ngap(m, l, d, 1, 25000); }, 1, NULL},
    {"the 13th birthday: adult fields",
     [](Monde &m) { m.naissance = 1110601; },
     [](const Monde &m, soinW &l, soinW2 &d) { Ngap(m, l, d, 0, 20000); }, 1, NULL},
    {"empty letters: no check, no base",
     [](Monde &m) { m.acte = Acte("", 0, 4000); },
     [](const Monde &m, soinW &l, soinW2 &d) { Ngap(m, l, d, 0, 4000); }, 1, NULL},
    {"letters invalid at the date: the box, the line made",
     [](Monde &m) { m.acte = Acte("SC", 3500, 20000); },
     [](const Monde &m, soinW &l, soinW2 &d) { Ngap(m, l, d, 0, 20000); }, 1,
     "Le code SC n'est pas valide \xE0 la date du 01/06/2024."},
    {"a fee below the base raised to it (TO 90 x 2.15)",
     [](Monde &m) { m.acte = Acte("TO", 9000, 10000); },
     [](const Monde &m, soinW &l, soinW2 &d) { Ngap(m, l, d, 0, 19350); }, 1, NULL},
    {"amount column A",
     [](Monde &m) { m.acte.colonne = 'A'; },
     [](const Monde &m, soinW &l, soinW2 &d) {
       // The fee leaves column S entirely: montantS is expected at 0 and the whole 20000 in the
       // other column.
       Ngap(m, l, d, 0, 0);
       l.colonne = l.colonneAC = 'A';
       l.montantA = 20000;
     }, 1, NULL},
    {"amount column C",
     [](Monde &m) { m.acte.colonne = 'C'; },
     [](const Monde &m, soinW &l, soinW2 &d) {
       Ngap(m, l, d, 0, 0);
       l.colonne = l.colonneAC = 'C';
       l.montantC = 20000;
     }, 1, NULL},
    {"another amount column: three zeros",
     [](Monde &m) { m.acte.colonne = 'X'; },
     [](const Monde &m, soinW &l, soinW2 &d) {
       Ngap(m, l, d, 0, 0);
       l.colonne = 'X';
     }, 1, NULL},
    {"marks M and Z: byte 100 from the act's byte 87; the flag byte kept",
     [](Monde &m) {
       m.acte.marqueMZ[0] = 'M';
       m.acte.marqueMZ[1] = 'Z';
       m.acte.transpoKind = 'R';
       memcpy(m.z, "0312", 4);
     },
     [](const Monde &m, soinW &l, soinW2 &d) {
       Ngap(m, l, d, 0, 20000);
       l.colonneAC = 'R';
       l.zones[0] = 0;   /* 03 is no tooth number */
       l.zones[2] = 12;
     }, 1, NULL},
  };
  for (const Cas &c : cases) Joue(c);
}

// The currency follows the line's date, with the change at 1 January 2002, while the act's euro
// mark says in which currency its own fee is held. Thus 15000 in francs stays as it is on 31
// December 2001 and becomes 15000 / 6.55957 = 2287 the next day. The base is converted too, which
// is why a fee of 1000 rises to 1753.
TEST_F(ActeVersSoinTest, Currencies)
{
  const Cas cases[] = {
    {"31 December 2001: francs",
     [](Monde &m) {
       m.date = 1011231;
       m.acte = Acte("C", 100, 15000);
       m.acte.euro = 'N';
     },
     [](const Monde &m, soinW &l, soinW2 &d) {
       Ngap(m, l, d, 0, 15000);
       l.euro = 'N';
     }, 1, NULL},
    {"1 January 2002: converted at 6.55957",
     [](Monde &m) {
       m.date = 1020101;
       m.acte = Acte("C", 100, 15000);
       m.acte.euro = 'N';
     },
     [](const Monde &m, soinW &l, soinW2 &d) { Ngap(m, l, d, 0, 2287); }, 1, NULL},
    {"an act marked converted keeps its fee",
     [](Monde &m) {
       m.date = 1020101;
       m.acte = Acte("C", 100, 3000);
     },
     [](const Monde &m, soinW &l, soinW2 &d) { Ngap(m, l, d, 0, 3000); }, 1, NULL},
    {"marker 1012002: the replacement fee",
     [](Monde &m) {
       m.date = 1020101;
       m.acte = Acte("C", 100, 15000);
       m.acte.euro = 'N';
       m.acte.regleMontants = ACTE_REGLE_REMPLACEMENT;
       m.acte.montantsRempl[0] = 2500;
     },
     [](const Monde &m, soinW &l, soinW2 &d) { Ngap(m, l, d, 0, 2500); }, 1, NULL},
    {"below the converted base: raised to it",
     [](Monde &m) {
       m.date = 1020101;
       m.acte = Acte("C", 100, 1000);
     },
     [](const Monde &m, soinW &l, soinW2 &d) { Ngap(m, l, d, 0, 1753); }, 1, NULL},
  };
  for (const Cas &c : cases) Joue(c);
}

/* A catalogue act with a franc fee of 200 F, loaded as every road loads it
 * (the one-time conversion turns it into 30.49 EUR and writes it back),
 * then priced on both sides of the change: the line keeps the amount of its
 * own date's currency, the francs not read from the euros. */
TEST_F(ActeVersSoinTest, ALoadedActKeepsTheCurrencyOfTheLineDate)
{
  // Turns on the one-time conversion that LoadActeParaByCode applies; the closing call with -1
  // takes the setting back. The expected 3049 is 20000 / 6.55957, rounded.
  SetConversionEuroPourTests(1);
  NactePara a = Acte("C", 100, 20000);
  a.euro = 'N';
  a.montant2 = 20000;
  *GetNactePara() = a;
  ASSERT_EQ(0, WriteActePara("SOIN01", 0));
  ClientCourant()->numero = 77;
  ClientCourant()->dateNaissance = ADULTE;
  const struct {
    int32_t date, montant;
    char euro;
  } cas[] = {{1011231, 20000, 'N'}, {1020101, 3049, 'O'}};
  for (const auto &c : cas) {
    SCOPED_TRACE(c.date);
    // The act is loaded again for each date, so the second pass reads the record that the first
    // load already converted. It must still give 3049, which shows that the conversion is not
    // applied twice.
    ASSERT_EQ(0, LoadActeParaByCode("SOIN01"));
    EXPECT_EQ('O', GetNactePara()->euro) << "converted when loaded";
    EXPECT_EQ(3049, GetNactePara()->montant1);
    LigneHisto l = {};
    l.soin.date = l.soin2.date = c.date;
    ASSERT_EQ(1, ActP_to_histo(NULL, GetNactePara(), &l.soin, &l.soin2, '1', '4', '0', '0', 'D', 0, 0));
    const soinW &ligne = l.soin;
    EXPECT_EQ(c.montant, ligne.montantS);
    EXPECT_EQ(c.euro, ligne.euro);
  }
  SetConversionEuroPourTests(-1);
}

TEST_F(ActeVersSoinTest, Ccam)
{
  const char *sansMontant = "Aucun tarif n'est connu pour le code HBMD900 \xE0 cette date.\r\n"
                            "Voulez-vous saisir l'acte sans montant ?";
  const Cas cases[] = {
    {"the day before 1 June 2014: not CCAM",
     [](Monde &m) {
       m.date = 1140531;
       m.acte = ActeCCAM("HBLD038", 30000);
     },
     [](const Monde &m, soinW &l, soinW2 &d) {
       Ngap(m, l, d, 0, 30000);
       // Before 1 June 2014 the code, the value and the flag are still copied to the detail, but
       // no price, grouping code or activity is set, and the line stays outside CCAM with its own
       // fee.
       memset(l.lettreCle, ' ', 5);
       memcpy(d.codeCCAM, "HBLD038", 7);
       d.valeur173 = 99;
       d.flags = SOIN2_FLAG_CCAM;
     }, 1, NULL},
    {"1 June 2014: CCAM, priced by the module",
     [](Monde &m) {
       m.date = 1140601;
       m.acte = ActeCCAM("HBLD038", 30000);
     },
     [](const Monde &m, soinW &l, soinW2 &d) { Ccam(m, l, d, 0, 30000, 10750, "PFM"); }, 1, NULL},
    {"8 years old, the child modifier allowed: N added",
     [](Monde &m) {
       m.naissance = 1160601;
       m.modificateurEnfant = 1;
       m.acte = ActeCCAM("HBLD038", 30000);
     },
     [](const Monde &m, soinW &l, soinW2 &d) {
       Ccam(m, l, d, 1, 35000, 12000, "PFM");
       d.modificateurs[0] = 'N';
     }, 1, NULL},
    {"N already there: not twice",
     [](Monde &m) {
       m.naissance = 1160601;
       m.modificateurEnfant = 1;
       // The N stands behind an empty slot. The search for an existing N must go through all the
       // slots and not stop at the first free one, or a second N would land in slot 1.
       m.modificateurs[0] = 'F';
       m.modificateurs[2] = 'N';
       m.acte = ActeCCAM("HBLD038", 30000);
     },
     [](const Monde &m, soinW &l, soinW2 &d) { Ccam(m, l, d, 1, 35000, 12000, "PFM"); }, 1, NULL},
    {"sixteen slots full: nothing added",
     [](Monde &m) {
       m.naissance = 1160601;
       m.modificateurEnfant = 1;
       // The sixteen letters skip N on purpose. Nothing may be added because there is no room, not
       // because the modifier is already present.
       memcpy(m.modificateurs, "ABCDEFGHIJKLMOPQ", 16);
       m.acte = ActeCCAM("HBLD038", 30000);
     },
     [](const Monde &m, soinW &l, soinW2 &d) { Ccam(m, l, d, 1, 35000, 12000, "PFM"); }, 1, NULL},
    {"8 years old, the modifier not allowed",
     [](Monde &m) {
       m.naissance = 1160601;
       m.acte = ActeCCAM("HBLD038", 30000);
     },
     [](const Monde &m, soinW &l, soinW2 &d) { Ccam(m, l, d, 1, 35000, 12000, "PFM"); }, 1, NULL},
    {"under 5: E added",
     [](Monde &m) {
       // The fifth birthday falls on 2 June 2024, one day after the act, so the patient is still
       // four. E is expected although modificateurEnfant is 0: that answer governs N alone.
       m.naissance = 1200602;
       m.acte = ActeCCAM("HBLD038", 30000);
     },
     [](const Monde &m, soinW &l, soinW2 &d) {
       Ccam(m, l, d, 1, 35000, 12000, "PFM");
       d.modificateurs[0] = 'E';
     }, 1, NULL},
    {"no fee at the date, No: refused",
     [](Monde &m) {
       m.date = 1130601;
       m.acte = ActeCCAM("HBMD900", 0);
       m.acte.typeCCAMBis = 2;   /* 1ADA */
       m.base243 = 4500;
       m.reponse = IDNO;
     },
     NULL, 0, sansMontant},
    {"no fee at the date, Yes: the base at 243, never the negative fee",
     [](Monde &m) {
       m.date = 1130601;
       m.acte = ActeCCAM("HBMD900", 0);
       m.acte.typeCCAMBis = 2;
       m.base243 = 4500;
       m.reponse = IDYES;
     },
     [](const Monde &m, soinW &l, soinW2 &d) {
       Ccam(m, l, d, 0, 4500, 0, "ADA");
       l.horsCcam = 'N';
     }, 1, sansMontant},
    {"a fee of 0 or 1 from the library: the base at 243",
     [](Monde &m) {
       m.acte = ActeCCAM("HBMD058", 0);
       m.base243 = 2600;
     },
     [](const Monde &m, soinW &l, soinW2 &d) { Ccam(m, l, d, 0, 2600, 0, "SDE"); }, 1, NULL},
    {"a bridge mark: 'O' in the detail",
     [](Monde &m) {
       m.bridge = 1;
       m.acte = ActeCCAM("HBLD038", 30000);
     },
     [](const Monde &m, soinW &l, soinW2 &d) {
       Ccam(m, l, d, 0, 30000, 12000, "PFM");
       d.bridge = 'O';
     }, 1, NULL},
    {"amount column A on a CCAM line",
     [](Monde &m) {
       m.acte = ActeCCAM("HBLD038", 30000);
       m.acte.colonne = 'A';
     },
     [](const Monde &m, soinW &l, soinW2 &d) {
       Ccam(m, l, d, 0, 0, 12000, "PFM");
       l.colonne = l.colonneAC = 'A';
       l.montantA = 30000;
       // The detail marks with 1 that the amount stands in column A, while the line keeps the
       // letter itself.
       d.colonneAC = 1;
     }, 1, NULL},
  };
  for (const Cas &c : cases) Joue(c);
}

// For a covered patient the fee is cut to a ceiling, such as 60000 to 45125 for HBLD634, and the
// cause of excess may change to the low-income one. cmuDepasse then tells whether the fee exceeds
// the base of certain key letters. When the caller handles the fee, none of this applies and the
// byte stays 0.
TEST_F(ActeVersSoinTest, LowIncomeCover)
{
  const Cas cases[] = {
    {"C2S: HBLD634 brought to its CSS ceiling, the low-income cause",
     [](Monde &m) {
       m.c2s = 1;
       m.acte = ActeCCAM("HBLD634", 60000);
       m.acte.marqueEtendue = ACTE_CMU_DEPASSEMENT_1;
     },
     [](const Monde &m, soinW &l, soinW2 &d) {
       Ccam(m, l, d, 0, 45125, 12000, "PFC");
       memcpy(l.depassement, "C1   ", 5);
       d.cmuDepasse = 'N';
     }, 1, NULL},
    {"C2S without a low-income block: five blanks",
     [](Monde &m) {
       m.c2s = 1;
       m.acte = ActeCCAM("HBLD634", 60000);
     },
     [](const Monde &m, soinW &l, soinW2 &d) {
       Ccam(m, l, d, 0, 45125, 12000, "PFC");
       memset(l.depassement, ' ', 5);
       d.cmuDepasse = 'N';
     }, 1, NULL},
    {"ACS: HBLD038 brought to 262.18, the adult keeps the ordinary cause",
     [](Monde &m) {
       m.acs = 1;
       m.acte = ActeCCAM("HBLD038", 30000);
       m.acte.marqueEtendue = ACTE_CMU_DEPASSEMENT_1;
     },
     [](const Monde &m, soinW &l, soinW2 &d) {
       Ccam(m, l, d, 0, 26218, 12000, "PFM");
       d.cmuDepasse = 'N';
     }, 1, NULL},
    {"TO for a C2S patient above the base: byte 88 'O'",
     [](Monde &m) {
       m.c2s = 1;
       m.acte = ActeCCAM("HBLD038", 30000);
       Texte(m.acte.lettreCle, 5, "TO");
       m.acte.coef1 = 9000;
     },
     [](const Monde &m, soinW &l, soinW2 &d) {
       Ccam(m, l, d, 0, 26218, 12000, "PFM");
       Texte(l.lettreCle, 5, "TO");
       l.coef = 9000;
       memset(l.depassement, ' ', 5);
       d.cmuDepasse = 'O';
     }, 1, NULL},
    {"a transposition code on an act priced at the base: the box, refused",
     [](Monde &m) {
       m.c2s = 1;
       m.acte = ActeCCAM("HBLD038", 30000);
       Texte(m.acte.lettreCle, 5, "PRO");
       // The coefficient is chosen so that the base equals the capped fee exactly: 1 x 2621800 /
       // 100 = 26218. Together with a transposition code, this equality is what triggers the
       // refusal.
       m.acte.coef1 = 2621800;   /* 0.01 x 26218 = the ceiling */
       m.acte.numTranspo = 5;
     },
     NULL, 0,
     "Cet acte est param\xE9tr\xE9 avec un code de transposition de montant \xE9gal au tarif s\xE9" "curit\xE9 "
     "sociale.\r\nVeuillez retirer le code de transposition dans le param\xE9trage de l'acte puis le re-saisir."},
    {"a bridge out of its basket without its conditions: the ordinary cause",
     [](Monde &m) {
       m.c2s = 1;
       m.date = 1180601;
       m.acte = ActeCCAM("HBLD040", 100000);
       m.acte.marqueEtendue = ACTE_CMU_DEPASSEMENT_2;
     },
     [](const Monde &m, soinW &l, soinW2 &d) {
       Ccam(m, l, d, 0, 83500, 27950, "PFM");
       d.cmuDepasse = 'N';
     }, 1, NULL},
    {"the same bridge with its conditions: the low-income cause",
     [](Monde &m) {
       m.c2s = 1;
       m.date = 1180601;
       m.conditionsBridge = 1;
       m.acte = ActeCCAM("HBLD040", 100000);
       m.acte.marqueEtendue = ACTE_CMU_DEPASSEMENT_2;
     },
     [](const Monde &m, soinW &l, soinW2 &d) {
       Ccam(m, l, d, 0, 83500, 27950, "PFM");
       // The cause is the first low-income block, C1, although the act is marked
       // ACTE_CMU_DEPASSEMENT_2: the patient is an adult, and here the mark does not select the
       // second block.
       memcpy(l.depassement, "C1   ", 5);
       d.cmuDepasse = 'N';
     }, 1, NULL},
    {"the caller handles the low-income fee: the ordinary rules",
     [](Monde &m) {
       m.c2s = 1;
       m.acs = 1;
       m.cmuParAppelant = 1;
       m.acte = ActeCCAM("HBLD634", 60000);
       m.acte.marqueEtendue = ACTE_CMU_DEPASSEMENT_1;
     },
     [](const Monde &m, soinW &l, soinW2 &d) { Ccam(m, l, d, 0, 60000, 12000, "PFC"); }, 1, NULL},
    {"C2S on an NGAP act without ceiling: raised to the base",
     [](Monde &m) {
       m.c2s = 1;
       m.acte = Acte("TO", 9000, 30000);
     },
     [](const Monde &m, soinW &l, soinW2 &d) {
       // Without a ceiling the fee of 30000 gives way to the base itself, 9000 x 215 / 100 =
       // 19350.
       Ngap(m, l, d, 0, 19350);
       memset(l.depassement, ' ', 5);
       d.cmuDepasse = 'N';
     }, 1, NULL},
  };
  for (const Cas &c : cases) Joue(c);

  /* Byte 88 by the letters' prefix, for a C2S patient whose fee exceeds the base. */
  const struct { const char *lettres; char attendu; } prefixes[] = {
    {"SPR", 'O'}, {"PRO", 'O'}, {"TO", 'O'}, {"ORT", 'O'}, {"SC", 'N'}, {"TOX", 'O'}, {"OR", 'N'}};
  for (const auto &p : prefixes) {
    // The coefficient of 100 keeps the base tiny against the capped fee of 26218, so the letters
    // alone decide the byte. TOX counts because it begins with TO, whereas OR is too short to
    // match ORT. Capturing p by reference is sound because Joue runs both functions before it
    // returns.
    Joue({p.lettres,
          [&p](Monde &m) {
            m.c2s = 1;
            m.acte = ActeCCAM("HBLD038", 30000);
            Texte(m.acte.lettreCle, 5, p.lettres);
            m.acte.coef1 = 100;
          },
          [&p](const Monde &m, soinW &l, soinW2 &d) {
            Ccam(m, l, d, 0, 26218, 12000, "PFM");
            Texte(l.lettreCle, 5, p.lettres);
            l.coef = 100;
            memset(l.depassement, ' ', 5);
            d.cmuDepasse = p.attendu;
          },
          1, NULL});
  }
}

TEST_F(ActeVersSoinTest, Overseas)
{
  // Returns a prepare function for one department. The inner lambda copies its values, since the
  // parameters are gone by the time Joue calls it.
  auto dom = [](const char *dep, CoefficientDomFn coef, int32_t base243, int32_t montant1) {
    return [=](Monde &m) {
      m.departement = dep;
      m.coefDom = coef;
      m.base243 = base243;
      m.acte = ActeCCAM("HBLD038", montant1);
    };
  };
  // The shift is CCAM fee + act fee - reference. A base of 13801 handed in, one above the computed
  // 13800, takes its place: 12000 + 30000 - 13801 = 28199. With an act fee of 5000 the result
  // would be 3200, so the CCAM fee of 12000 is the floor.
  auto attendu = [](int32_t montant) {
    return [=](const Monde &m, soinW &l, soinW2 &d) { Ccam(m, l, d, 0, montant, 12000, "PFM"); };
  };
  const Cas cases[] = {
    /* reference 12000 x 1.150 = 13800: fee = 12000 + 30000 - 13800 */
    {"971", dom("971", Coef1150, 0, 30000), attendu(28200), 1, NULL},
    {"972", dom("972", Coef1150, 0, 30000), attendu(28200), 1, NULL},
    {"973", dom("973", Coef1150, 0, 30000), attendu(28200), 1, NULL},
    {"974", dom("974", Coef1150, 0, 30000), attendu(28200), 1, NULL},
    {"the +1 rule: a base of 13801", dom("971", Coef1150, 13801, 30000), attendu(28199), 1, NULL},
    {"the shifted fee below the CCAM fee: the CCAM fee", dom("971", Coef1150, 0, 5000), attendu(12000), 1, NULL},
    {"975: no coefficient", dom("975", Coef1150, 0, 30000), attendu(30000), 1, NULL},
    {"metropolitan", dom("", Coef1150, 0, 30000), attendu(30000), 1, NULL},
    {"a coefficient below 1", dom("971", Coef0, 0, 30000), attendu(30000), 1, NULL},
    {"the module absent",
     [](Monde &m) {
       m.departement = "971";
       m.moduleDom = "xqimp32_absent.dll";
       m.acte = ActeCCAM("HBLD038", 30000);
     },
     attendu(30000), 1, NULL},
    /* The printing module itself: its coefficient for HBJD001 (1077, an
     * unconfirmed value of the reference data) on the unit price 28.92. */
    {"the printing module's own coefficient",
     [](Monde &m) {
       // The reference is truncated, not rounded: 2892 x 1077 / 1000 = 3114.684 gives 3114, and
       // the fee is 2892 + 5000 - 3114 = 4778.
       m.departement = "974";
       m.acte = ActeCCAM("HBJD001", 5000);
     },
     [](const Monde &m, soinW &l, soinW2 &d) { Ccam(m, l, d, 0, 2892 + 5000 - 3114, 2892, "TDS"); }, 1, NULL},
  };
  for (const Cas &c : cases) Joue(c);
}

TEST_F(ActeVersSoinTest, CcamDetailOfAnNgapAct)
{
  NactePara a = Acte("TO", 9000, 100);
  a.numTranspo = 12;
  soinW2 d;
  memset(&d, 0, sizeof d);
  d.date = JOUR;
  EXPECT_EQ(0, CCAM_ActP_to_CCAM_Soins2(&d, &a));
  EXPECT_EQ(0, d.transpoNgap);   /* the regulatory library's code replaces the act's: none here */
  NactePara bis = ActeCCAM("HBMD900", 0);
  // The return value says whether the act is CCAM, not whether the detail was completed. The flag
  // is set before the type code is looked at, so it is present while activite stays 0.
  bis.typeCCAMBis = 0;           /* no type code: stop, still a CCAM act */
  memset(&d, 0, sizeof d);
  d.date = 1130601;
  EXPECT_EQ(1, CCAM_ActP_to_CCAM_Soins2(&d, &bis));
  EXPECT_EQ(SOIN2_FLAG_CCAM, d.flags);
  EXPECT_EQ(0, d.activite);
}

// The base is value x coefficient / 100, rounded half up: 215 x 50 / 100 = 107.5 gives 108. A CCAM
// code takes its price at the date and ignores the coefficient, here 0. The fixe output is 1 for a
// CCAM price or a converted franc value, and trouve tells a missing code from a base of 0.
TEST_F(ActeVersSoinTest, CalculBaseSecuActe)
{
  CodeSecu("DC", 209, 'O');
  CodeSecu("Z", 133, 'O');
  CodeSecu("SPR", 215, 'O');
  const struct { const char *code; int32_t coef, date, base; int16_t fixe; int32_t trouve; } cases[] = {
    {"TO", 9000, JOUR, 19350, 0, 1},      /* TO 90 x 2.15 */
    {"SC", 1200, JOUR, 2892, 0, 1},       /* SC 12 x 2.41 */
    {"DC", 1600, JOUR, 3344, 0, 1},       /* DC 16 x 2.09 */
    {"Z", 600, JOUR, 798, 0, 1},          /* Z 6 x 1.33 */
    {"SPR", 50, JOUR, 108, 0, 1},         /* 107.5: the half cent rounds up */
    {"SPR", 30, JOUR, 65, 0, 1},          /* 64.5 */
    {"  TO ", 9000, JOUR, 19350, 0, 1},   /* blanks around */
    {"C", 100, 1011231, 11500, 0, 1},     /* a franc value before the euro */
    {"C", 100, 1020101, 1753, 1, 1},      /* converted: a euro amount */
    {"KZ", 100, JOUR, 0, 0, 0},           /* a short code CODESECU.DAT lacks */
    {"HBLD038", 0, JOUR, 12000, 1, 1},    /* a CCAM price */
    {"HBLD038", 0, 1140531, 0, 0, 0},     /* not a code then */
    {"", 100, JOUR, 0, 0, 0},
    {"       ", 100, JOUR, 0, 0, 0},
  };
  for (const auto &c : cases) {
    // Both outputs start at -1, a value no row expects, so the test also proves that they are
    // written when the code is not found.
    int16_t fixe = -1;
    int32_t trouve = -1;
    EXPECT_EQ(c.base, CalculBaseSecuActe(c.code, c.coef, c.date, &fixe, &trouve)) << c.code << " " << c.date;
    EXPECT_EQ(c.fixe, fixe) << c.code << " " << c.date;
    EXPECT_EQ(c.trouve, trouve) << c.code << " " << c.date;
  }
  EXPECT_EQ(0, CalculBaseSecuActe(NULL, 100, JOUR, NULL, NULL));
  /* value x coefficient beyond 32 bits */
  CodeSecu("D", 100000, 'O');
  // The product is 100000 x 300000 = 30000000000, too large for 32 bits, while the result after
  // dividing by 100 fits. The multiplication must therefore be done in a wider type.
  EXPECT_EQ(300000000, CalculBaseSecuActe("D", 300000, JOUR, NULL, NULL));
}

TEST_F(ActeVersSoinTest, CalculBaseSecuActeP)
{
  // The function receives no date from this test, so the clock is fixed to get the 2024 prices. In
  // SYSTEMTIME the third field is the day of the week, 6 for Saturday, and the day of the month
  // comes fourth.
  SYSTEMTIME jour = {2024, 6, 6, 1, 10, 0, 0, 0};   /* the act date: today, 1 June 2024 */
  SetTestClock(&jour, 0);
  NactePara a = Acte("TO", 9000, 10000);
  int16_t fixe = -1;
  /* the letters' base replaces the act's fee; the child side */
  EXPECT_EQ(19350, CalculBaseSecuActeP(&a, 0, &fixe, 0));
  // The child coefficient is 9000 + 400 = 9400, and adding 50 before the division rounds to the
  // nearest cent: 20210.
  EXPECT_EQ((215 * 9400 + 50) / 100, CalculBaseSecuActeP(&a, 0, &fixe, 1));
  NactePara sans = Acte("", 0, 4000);
  EXPECT_EQ(4000, CalculBaseSecuActeP(&sans, 0, &fixe, 0));
  EXPECT_EQ(9000, CalculBaseSecuActeP(&sans, 0, &fixe, 1));
  NactePara ccam = ActeCCAM("HBLD038", 30000);
  EXPECT_EQ(12000, CalculBaseSecuActeP(&ccam, 0, &fixe, 0));
  EXPECT_EQ(1, fixe);
  // A CCAM code without a price at the date falls back on the act's own fee, just as an act
  // without letters does.
  NactePara sansPrix = ActeCCAM("HBMD058", 700);
  EXPECT_EQ(700, CalculBaseSecuActeP(&sansPrix, 0, &fixe, 0));
  ResetClock();
}

class ActeVersSoinBoitesTest : public ScriptedTest {};

TEST_F(ActeVersSoinBoitesTest, MessagesOfTheCode)
{
  QxMsgScript_Answer(IDOK);
  MessageMontantCCAMNul(NULL, "HBLD038");
  EXPECT_EQ("Le montant CCAM de l'acte HBLD038 est nul.", GuiLastBox()->text);
  EXPECT_EQ("Talvo", GuiLastBox()->title);
  QxMsgScript_Answer(IDYES);
  // The code is passed with leading blanks and further text behind it, as from a fixed-width
  // field; the question must show only HBLD038, directly followed by the next word.
  EXPECT_EQ(IDYES, QuestionCodeSansMontant(NULL, "  HBLD038        xyz"));
  EXPECT_NE(std::string::npos, GuiLastBox()->text.find("code HBLD038 \xE0"));
  EXPECT_TRUE(GuiLastBox()->flags & MB_YESNO);
  HWND dlg = GuiOpenDialog(IDD_TEST_FORM);
  // The dialog is given a control with the message's identifier, so the text is expected in that
  // control and no answer is queued for a box. As a child window it is destroyed together with the
  // dialog.
  HWND control = CreateWindowA("STATIC", "", WS_CHILD, 0, 0, 10, 10, dlg, (HMENU)(INT_PTR)IDC_MESSAGE_CODE_ACTE,
                               NULL, NULL);
  ASSERT_TRUE(control);
  MessageCodeActeInvalide(dlg, "SC   ", 1240601, 1);
  EXPECT_EQ("Le code SC n'est pas valide \xE0 la date du 01/06/2024.", GuiText(dlg, IDC_MESSAGE_CODE_ACTE));
  GuiClose(dlg);
}

}  // namespace

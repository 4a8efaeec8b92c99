/* The per-tooth list operations: the state rules of an appended line, the
 * origin stamp, the lines on no tooth, and the position setters. */
#include <gtest/gtest.h>

#include "tests/chart/ChartFixture.h"

// Checks what appending a line does to the lists and states kept per quadrant (0 to 3) and tooth
// (0 to 7). A case first puts a line into the shared GetSoinW(), then calls an append function,
// which takes the line from there, and reads the result back through Liste, EtatDent or a list
// box. The buffer must therefore be refilled before each append.
class ListesDentTest : public ChartTest {};

TEST_F(ListesDentTest, AppendingALineAppliesTheStateRules)
{
  // t is the tooth index in quadrant 1, avant and apres the state byte around the append, and code
  // the graphic code that decides which rule applies.
  struct Cas {
    const char *nom;
    int t;
    uint8_t avant;
    uint16_t code;
    uint8_t apres;
  } cas[] = {
      {"absent on a deciduous tooth: both marks go, displacement kept", 2, ETAT_DENT_LACTEE | ETAT_DENT_ABSENTE | 0x05,
       CODE_GRAPHIQUE_ABSENTE, 0x05},
      {"absent on a permanent tooth with displacement 5", 2, 0x05, CODE_GRAPHIQUE_ABSENTE, ETAT_DENT_ABSENTE},
      {"deciduous code on tooth index 4", 4, 0, CODE_GRAPHIQUE_LACTEE, ETAT_DENT_LACTEE},
      {"deciduous code on tooth index 5 leaves the state", 5, 0x01, CODE_GRAPHIQUE_LACTEE, 0x01},
      {"another code leaves the state", 3, 0x82, 4, 0x82},
  };
  for (const Cas &c : cas) {
    GetEtatSchema()->EtatDent[1][c.t] = c.avant;
    // Index 0 of quadrant 1 is tooth 21, so t = 2 gives tooth 23, and the line names the same
    // tooth as the position passed below.
    soinW s = Ligne(JOUR, 1, {21 + c.t});
    s.codeGraphique = c.code;
    *GetSoinW() = s;
    ASSERT_TRUE(AjouteLigneDentSchema(1, c.t, SCHEMA_MODE_ACTES, 0, 0, NULL)) << c.nom;
    EXPECT_EQ(c.apres, GetEtatSchema()->EtatDent[1][c.t]) << c.nom;
  }
  // Quadrant 4 is one past the last and 999 is no list: both are refused with NULL.
  EXPECT_EQ(NULL, AjouteLigneDentSchema(4, 0, SCHEMA_MODE_ACTES, 0, 0, NULL));
  EXPECT_EQ(NULL, AjouteLigneDentSchema(0, 0, 999, 0, 0, NULL));
}

TEST_F(ListesDentTest, AnAbsentLineStampsTheOriginOfEveryEarlierLine)
{
  GetFrameState()->options.clrDent = RGB(1, 2, 3);
  *GetSoinW() = Ligne(JOUR, 1, {16}, 'i');
  AjouteLigneDentSchema(0, 5, SCHEMA_MODE_INITIAL, 0, 0, NULL);
  *GetSoinW() = Ligne(JOUR, 2, {16}, '*');
  AjouteLigneDentSchema(0, 5, SCHEMA_MODE_PLAN, 0, 0, NULL);
  soinW absente = Ligne(JOUR, 3, {16});
  absente.codeGraphique = CODE_GRAPHIQUE_ABSENTE;
  // A colour unlike clrDent, so that the check below can tell a replaced colour from one that was
  // kept.
  absente.couleur = 0x123456;
  *GetSoinW() = absente;
  AjouteLigneDentSchema(0, 5, SCHEMA_MODE_ACTES, 0, 0, NULL);
  std::vector<LigneHisto> initial = Liste(SCHEMA_MODE_INITIAL, 0, 5);
  // One line was appended, yet the list has two entries because a sentinel is stored with it.
  ASSERT_EQ(2u, initial.size());
  EXPECT_EQ(SCHEMA_MODE_ACTES, initial[0].valeurListe) << "the sentinel too";
  EXPECT_EQ(SCHEMA_MODE_ACTES, initial[1].valeurListe);
  EXPECT_EQ(SCHEMA_MODE_ACTES, Liste(SCHEMA_MODE_PLAN, 0, 5)[0].valeurListe);
  LigneHisto ajoutee = Liste(SCHEMA_MODE_ACTES, 0, 5)[0];
  EXPECT_EQ(0, ajoutee.valeurListe) << "the new line itself is not stamped";
  EXPECT_EQ((int32_t)RGB(1, 2, 3), ajoutee.soin.couleur) << "an absent tooth takes the tooth colour";
  EXPECT_EQ(1, IsDentAbsente(0, 5));
  EXPECT_EQ(1, AuMoinsUnActePlanSchema());
}

TEST_F(ListesDentTest, TheDetailKeyFollowsTheLineWhenNoDetailIsCopied)
{
  soinW s = Ligne(JOUR, 8, {11});
  s.type = 'A';
  *GetSoinW() = s;
  Soin3 s3;
  // The filler makes the final memcmp prove that the caller's Soin3 was copied whole.
  memset(&s3, 0x3C, sizeof s3);
  AjouteLigneDentSchema(0, 0, SCHEMA_MODE_ACTES, 1, 42, &s3);
  LigneHisto l = Liste(SCHEMA_MODE_ACTES, 0, 0)[0];
  // Date and number come from the line in GetSoinW(), the column and the balance from the
  // arguments 1 and 42.
  EXPECT_EQ(JOUR, l.soin2.date);
  EXPECT_EQ(8, l.soin2.numSoin);
  EXPECT_EQ(1, l.soin2.colonneAC);
  EXPECT_EQ(42, l.solde);
  EXPECT_EQ(0, memcmp(&s3, &l.soin3, sizeof s3));
}

TEST_F(ListesDentTest, LinesOnNoToothFillAListBox)
{
  *GetSoinW() = Ligne(JOUR, 1, {14, 15});      /* a sextant-like line: kept */
  AjouteLigneIndexSchema(SCHEMA_MODE_ACTES, 0, 0, NULL);
  *GetSoinW() = Ligne(JOUR, 2, {14});          /* one tooth: left out */
  AjouteLigneIndexSchema(SCHEMA_MODE_ACTES, 0, 0, NULL);
  soinW copie = Ligne(JOUR, 3, {1});
  copie.flags = SOIN_FLAG_COPIE;               /* a hidden copy: left out */
  *GetSoinW() = copie;
  AjouteLigneIndexSchema(SCHEMA_MODE_ACTES, 0, 0, NULL);
  *GetSoinW() = Ligne(JOUR, 4, {2}, 'A');      /* an account line: not a care kind */
  AjouteLigneIndexSchema(SCHEMA_MODE_ACTES, 0, 0, NULL);
  // Owner-drawn without LBS_HASSTRINGS, the box keeps the value it is given as item data instead
  // of a text, which is how a memory handle can be read back below.
  HWND liste = CreateWindowA("LISTBOX", "", LBS_OWNERDRAWFIXED, 0, 0, 100, 100, NULL, NULL, NULL, NULL);
  ASSERT_EQ(1, RemplitListeSansDent(liste, SCHEMA_MODE_ACTES));
  ASSERT_EQ(1, (int)SendMessageA(liste, LB_GETCOUNT, 0, 0));
  HGLOBAL paire = (HGLOBAL)SendMessageA(liste, LB_GETITEMDATA, 0, 0);
  const EntreeIndexSchema *p = (const EntreeIndexSchema *)GlobalLock(paire);
  LigneHisto l;
  ASSERT_EQ(1, ReadEntreeIndex(p, &l));
  EXPECT_EQ(1, l.soin.numSoin);
  GlobalUnlock(paire);
  GlobalUnlock(paire);
  // Destroying the list box does not free a handle held as item data, so the test frees it itself.
  GlobalFree(paire);
  EXPECT_EQ(0, RemplitListeSansDent(liste, SCHEMA_MODE_PLAN));
  DestroyWindow(liste);
}

TEST_F(ListesDentTest, SettersIgnorePositionsOutOfRange)
{
  // Only indexes 0 to 4 can be deciduous. The offset 40 turns tooth 15 into 55.
  EXPECT_EQ(0, SetDentLactee(0, 5));
  EXPECT_EQ(1, SetDentLactee(0, 4));
  EXPECT_EQ(40, GetDecalageDentLactee(0, 4));
  EXPECT_EQ(0, GetDecalageDentLactee(4, 0));
  EXPECT_EQ(0, SetDentAbsente(0, 8, 1));
  // Low bits are set beforehand to show that marking the tooth absent replaces the whole state,
  // not just one bit.
  GetEtatSchema()->EtatDent[2][2] = 0x0F;
  SetDentAbsente(2, 2, 1);
  EXPECT_EQ(ETAT_DENT_ABSENTE, GetEtatSchema()->EtatDent[2][2]);
  SetDentAbsente(2, 2, 0);
  EXPECT_EQ(0, IsDentAbsente(2, 2));
  // Both positions are out of range, so not one cell of the grid may change.
  SurligneDent(NULL, 4, 0, 1);
  SurligneDent(NULL, 0, 8, 1);
  for (int q = 0; q < 4; q++)
    for (int t = 0; t < 8; t++) EXPECT_EQ(0, GetEtatSchema()->SurlignageDent[q][t]);
  int q, t, l;
  // 85 splits into 8 and 5: quadrant index 3, tooth index 4, deciduous. 86 fails because deciduous
  // teeth end at 5, 3 has no quadrant digit, and 94 has one that is too high.
  EXPECT_EQ(1, DecodeNumDent(85, &q, &t, &l));
  EXPECT_EQ(3, q);
  EXPECT_EQ(4, t);
  EXPECT_EQ(1, l);
  EXPECT_EQ(0, DecodeNumDent(86, &q, &t, &l));
  EXPECT_EQ(0, DecodeNumDent(3, &q, &t, &l));
  EXPECT_EQ(0, DecodeNumDent(94, &q, &t, &l));
}

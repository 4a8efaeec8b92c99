/* The cost breakdown of an act and the laboratory price its charges take. */
#include <gtest/gtest.h>

#include <string.h>

#include <vector>

#include "C/acts/FicheActe.h"
#include "C/tables/RecActePara.h"

// Checks the arithmetic of an act's cost breakdown, then the price lookup, each on a zeroed record
// driven by a table of cases. In each row of the first table, the shares at indexes 0, 1 and 3 add
// up to the amount: 1875 + 6500 + 1625 = 10000. The two amounts passed in come back at indexes 5
// and 6.
TEST(ChargesActe, VentileChargesActeAsATable)
{
  struct Cas {
    const char *nom;
    int32_t structure, fabrication, montant, montantDate, charges;
    char suitTaux;
    int32_t charges8;
    std::vector<int32_t> ventilation;  /* +16 to +40 */
  } cas[] = {
      {"charges given, S 20 %", 2000, 0, 10000, 12000, 1500, 0, 1500, {1875, 6500, 8500, 1625, 1625, 10000, 12000}},
      {"charges from the fabrication rate", 2000, 3000, 10000, 10000, 1, 'O', 3000,
       {2727, 8000, 8000, -727, -727, 10000, 10000}},
      {"a structure rate of 100 %: +16 left", 10000, 0, 10000, 10000, 500, 0, 500, {77, -500, -500, 10423, 10423, 10000, 10000}},
  };
  for (const Cas &c : cas) {
    SCOPED_TRACE(c.nom);
    ActeParact2Rec r;
    memset(&r, 0, sizeof r);
    r.charges = c.charges;
    r.suitTaux = c.suitTaux;
    // A seed that no calculation gives, so the 100 % row can show that this share is left alone,
    // while index 3 still counts it: 10000 - 77 + 500 = 10423.
    r.ventilation[0] = 77;
    VentileChargesActe(c.structure, c.fabrication, c.montant, c.montantDate, &r);
    EXPECT_EQ(c.structure, r.tauxStructure);
    EXPECT_EQ(c.fabrication, r.tauxFabrication);
    EXPECT_EQ(c.charges8, r.charges);
    EXPECT_EQ(c.ventilation, std::vector<int32_t>(r.ventilation, r.ventilation + 7));
  }
}

TEST(ChargesActe, TheLaboratoryPriceOnlyForAnIndexOfTheTable)
{
  ActeParact2Rec r;
  memset(&r, 0, sizeof r);
  for (int i = 0; i < 5; i++) r.prixLabo[i] = 1000 * (i + 1);
  r.charges = 42;
  struct {
    int8_t labo;
    // Indexes 0 to 4 read the table; -1, 5 and 7 fall back to the charges, 42.
    int32_t prix;
  } cas[] = {{0, 1000}, {2, 3000}, {4, 5000}, {7, 42}, {-1, 42}, {5, 42}};
  for (const auto &c : cas) {
    r.labo = c.labo;
    EXPECT_EQ(c.prix, PrixLaboActe(&r)) << (int)c.labo;
  }
}

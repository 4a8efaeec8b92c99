/* The recipients text of the current patient: its own text, then its
 * correspondents with an e-mail address. */
#include <gtest/gtest.h>

#include <string.h>

#include "C/patients/Clients2Records.h"
#include "C/patients/Correspondants.h"
#include "C/patients/PatientCourant.h"
#include "C/shell/MainServices.h"
#include "tests/patients/PatientFixtures.h"

namespace {

class CorrespondantsTexteTest : public PatientFilesTest {
protected:
  static void Correspondant(int32_t n, const char *nom, const char *email)
  {
    CORRESPW c;
    memset(&c, 0, sizeof c);
    c.numero = n;
    PUT(c.categorie, "Dentiste");
    PUT(c.nom, nom);
    PUT(c.email, email);
    BtrCorr t(NULL);
    ASSERT_EQ(B_OK, t.Open(0, 1));
    memcpy(t.pRec, &c, sizeof c);
    t.RecLen = sizeof c;
    ASSERT_EQ(B_OK, t.Index(B_INSERT, 0, 0));
  }
  /* The patient's extension record in the buffer, its pair-760 text given. */
  static void TexteClients2(int32_t numero, const std::string &texte)
  {
    GlobalBlock *b = &GetPatientsState()->clients2;
    ASSERT_TRUE(GlobalBlockEnsure(b, CLIENTW2_HEADER_END + texte.size()));
    memset(b->p, 0, CLIENTW2_HEADER_END + texte.size());
    CLIENTW2 *r = Clients2Courant();
    r->numero = numero;
    Clients2Pair &p = Clients2Head(r)->pairs[C2_BLOC_TEXTE760];
    p.offset = CLIENTW2_HEADER_END;
    p.length = (int16_t)texte.size();
    memcpy((char *)r + CLIENTW2_HEADER_END, texte.data(), texte.size());
  }
};

TEST_F(CorrespondantsTexteTest, OwnTextThenCorrespondentsWithAnAddress)
{
  Correspondant(501, "DUPONT", "dupont@exemple.invalid");
  Correspondant(502, "SANSMAIL", "");
  Correspondant(503, "LEROY", "  leroy@exemple.invalid ");
  CLIENTW c = MakeClient(7, "MARTIN", "Léa");
  c.corresp[0].numero = 501;
  c.corresp[1].numero = 502;
  c.corresp[3].numero = 503;
  Insert(c);
  ASSERT_EQ(7, LoadPatientCourant(7));

  char out[2048];
  TexteClients2(7, "  moi@exemple.invalid  ");
  EXPECT_EQ(1, GetCorrespondantsTexte(out, sizeof out));
  EXPECT_STREQ("moi@exemple.invalid;DUPONT\xA3" "dupont@exemple.invalid;LEROY\xA3leroy@exemple.invalid", out);

  /* Without a text of its own the list starts with the first correspondent;
   * a small buffer gets what fits, terminated. */
  TexteClients2(7, "");
  EXPECT_EQ(1, GetCorrespondantsTexte(out, 12));
  EXPECT_STREQ("DUPONT\xA3" "dupo", out);
}

TEST_F(CorrespondantsTexteTest, NothingWithoutACurrentPatient)
{
  char out[16] = "x";
  EXPECT_EQ(0, GetCorrespondantsTexte(out, sizeof out));
  EXPECT_STREQ("", out);
}

}  // namespace

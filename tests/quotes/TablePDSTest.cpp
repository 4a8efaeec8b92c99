/* The parcours-de-soins table: the line rule, the lookup, a missing file. */
#include <gtest/gtest.h>

#include "tests/quotes/DevisFixture.h"

namespace {

// The context is cast back without a check: it must be the address of a vector of strings, as
// Codes passes it.
void Ajoute(const std::string &code, void *ctx) { ((std::vector<std::string> *)ctx)->push_back(code); }

std::vector<std::string> Codes(const std::string &texte)
{
  std::vector<std::string> v;
  CodesTablePDS(texte.data(), texte.size(), Ajoute, &v);
  return v;
}

class TablePDSTest : public DevisTest {
protected:
  // CreateDirectoryA makes one level at a time, so the parent comes first. The file is opened
  // without sharing and must be closed before a lookup can read it.
  void EcritTable(const std::string &texte)
  {
    CreateDirectoryA((dir_ + "pxdatas").c_str(), NULL);
    CreateDirectoryA((dir_ + "pxdatas\\tables").c_str(), NULL);
    HANDLE h = CreateFileA((dir_ + "pxdatas\\tables\\Pds15_3.tab").c_str(), GENERIC_WRITE, 0, NULL, CREATE_ALWAYS, 0, NULL);
    DWORD w;
    WriteFile(h, texte.data(), (DWORD)texte.size(), &w, NULL);
    CloseHandle(h);
  }
};

TEST_F(TablePDSTest, LineRule)
{
  // Five codes come out of eight lines: the "?," line, the one without a star and the empty one
  // give none. Leading empty fields are passed over, the last line counts without a line end, and
  // a duplicate is kept.
  const char *lignes = "ABCD001*,Un libelle\r\n"
                       "?A,ABCD002,x*\r\n"
                       "?,ABCD003,x*\r\n"
                       "ABCD004,sans etoile\r\n"
                       "A*,x\r\n"
                       "\r\n"
                       ",,HBLD005*,champs vides d'abord\r\n"
                       "ABCD001*,doublon";
  std::vector<std::string> attendu = {"ABCD001", "ABCD002", "A", "HBLD005", "ABCD001"};
  EXPECT_EQ(attendu, Codes(lignes));
  std::string lf = lignes;
  for (size_t i; (i = lf.find("\r\n")) != std::string::npos;) lf.replace(i, 2, "\n");
  EXPECT_EQ(attendu, Codes(lf)) << "bare line feeds give the same codes";
}

// The question "hbld037" becomes "HBLD037", which does not equal the lower-case entry as stored.
TEST_F(TablePDSTest, LookupUpperCasesTheQuestionOnly)
{
  EcritTable("HBLD036*,x\r\nhbld037*,y\r\n");
  EXPECT_TRUE(IsActeHorsPDS("HBLD036"));
  EXPECT_TRUE(IsActeHorsPDS("hbld036")) << "a lower-case question is found";
  EXPECT_FALSE(IsActeHorsPDS("HBLD037")) << "a lower-case entry is never found";
  EXPECT_FALSE(IsActeHorsPDS("hbld037"));
  EXPECT_FALSE(IsActeHorsPDS("SC12"));
}

// A failed read is not remembered as an empty table: the same question is answered anew once the
// file exists.
TEST_F(TablePDSTest, MissingFileCountsUnderThePathwayAndIsTriedAgain)
{
  EXPECT_FALSE(IsActeHorsPDS("HBLD036"));
  EcritTable("HBLD036*,x\n");
  EXPECT_TRUE(IsActeHorsPDS("HBLD036")) << "read at the next question";
  // The message text comes from the resources, so they are loaded before it is asked for.
  LoadTestResources();
  EXPECT_EQ("L'acte X est soumis au parcours de soins et ne peut-être facturé avec d'autres actes non concernés par "
            "le parcours de soins.\r\n\r\nVous devez saisir cet acte sur un autre devis.",
            MessageActePDS("X"));
}

}  // namespace

/* The act-entry pane's list: its order, its fill with the descriptor
 * filters over the acts' CCAM wordings, the search and the eligibility,
 * and the allowed teeth of a CCAM act. */
#include <gtest/gtest.h>
#include <windows.h>

#include <set>
#include <string>
#include <vector>

#include "C/chart/ActesSaisie.h"
#include "res/ChartIds.h"
#include "tests/chart/SaisieFixture.h"

namespace {

// Both texts are padded with blanks and get no terminator, so readers must give a length, as
// std::string(code, 6) does below. The texts passed in must fit their fields, because strlen alone
// sets the copy size. Everything else is zero, and position 0 means the item has no position key.
ItemActe Item(const char *code, const char *libelle, uint16_t position = 0)
{
  ItemActe it = {};
  memset(it.code, ' ', sizeof it.code);
  memcpy(it.code, code, strlen(code));
  memset(it.libelle, ' ', sizeof it.libelle);
  memcpy(it.libelle, libelle, strlen(libelle));
  it.position = position;
  return it;
}

TEST(CompareItemsActe, KeysPositionsAndGroups)
{
  // "\7ABCDE" is the marker byte 7 followed by five letters: an octal escape stops at the A, where
  // a hexadecimal one would swallow the letters too. With five characters compared after the
  // marker, ABCDE equals the start of ABCDEZ and the result is 0.
  const struct {
    ItemActe a, b;
    int parCode, parPosition, attendu;
  } cas[] = {
      /* labels, without case */
      {Item("B00001", "abces"), Item("A00001", "Bridge"), 0, 0, -1},
      {Item("B00001", "Bridge"), Item("A00001", "bridge"), 0, 0, 0},
      /* codes */
      {Item("B00001", "abces"), Item("A00001", "Bridge"), 1, 0, 1},
      /* position keys only when both have one */
      {Item("A", "Zz", 1), Item("B", "Aa", 2), 0, 1, -1},
      {Item("A", "Zz", 3), Item("B", "Aa", 2), 0, 1, 1},
      {Item("A", "Zz", 3), Item("B", "Aa", 0), 0, 1, 1},   /* one without: by label */
      {Item("A", "Aa", 0), Item("B", "Zz", 3), 0, 1, -1},
      {Item("A", "Zz", 1), Item("B", "Aa", 2), 0, 0, 1},   /* position off: by label */
      /* equal positions: the labels decide */
      {Item("A", "Molaire", 4), Item("B", "Incisive", 4), 0, 1, 1},
      /* a group against a plain code: 5 characters, after the marker */
      {Item("\7ABCDE", "x"), Item("ABCDEZ", "y"), 1, 0, 0},
      {Item("\7ABCDF", "x"), Item("ABCDEZ", "y"), 1, 0, 1},
      {Item("ABCDEZ", "x"), Item("ABCDEA", "y"), 1, 0, 1},  /* two plain codes: 6 */
  };
  for (const auto &c : cas) {
    EXPECT_EQ(c.attendu, CompareItemsActe(&c.a, &c.b, c.parCode, c.parPosition))
        << std::string(c.a.code, 6) << " / " << std::string(c.b.code, 6);
    // Swapping the items must give the exact opposite, otherwise a sort would depend on which item
    // it happens to hold first. The values themselves are compared, so the function has to return
    // -1, 0 or 1 and not just a sign.
    EXPECT_EQ(-c.attendu, CompareItemsActe(&c.b, &c.a, c.parCode, c.parPosition));
  }
}

/* The pane as the list sees it: list 517 and the boxes the fill reads. */
LRESULT CALLBACK HoteProc(HWND w, UINT msg, WPARAM wp, LPARAM lp)
{
  // The list holds ItemActe pointers as item data and reports each item it drops, on a refill or
  // when it is destroyed. This is where the block goes back; without it every fill would leave its
  // blocks behind.
  if (msg == WM_DELETEITEM) {
    LibereItemActe((ItemActe *)((const DELETEITEMSTRUCT *)lp)->itemData);
    return TRUE;
  }
  // A fixed-height owner-drawn list asks for this once, while it is being created, so the host
  // window must exist before the list.
  if (msg == WM_MEASUREITEM) {
    ((MEASUREITEMSTRUCT *)lp)->itemHeight = 34;
    return TRUE;
  }
  return DefWindowProcA(w, msg, wp, lp);
}

// The counts expected below rest on these rows: 13 acts in family 01, one of them hidden, and 6 in
// family 02, hence 12, 6 and 18. The three DESC rows have no CCAM code or wording, so only their
// descriptor can match a filter; the other rows have descriptor 0 and can match only by wording. A
// new row must keep that split and update the counts.
const ActeSaisieFixture kActes[] = {
    {"SC12  ", "01", "Soin conservateur", "", "", 0, 0, 'N', 0, 0, 0},
    {"R1FACE", "01", "Resto une face", "HBMD901", "Restauration d'une dent sur 1 face", 0, 0, 'O', 16, 1, 0},
    {"R2FACE", "01", "Resto deux faces", "HBMD902", "Restauration d'une dent sur 2 faces", 0, 0, 'O', 16, 1, 0},
    {"DESC3F", "01", "Trois faces decrit", "", "", Descripteurs(3, 0, 0), 0, 'N', 0, 0, 0},
    {"MOLAIR", "01", "Molaire", "HBMD903", "Restauration d'une molaire", 0, 0, 'N', 0, 0, 0},
    {"MOLMAJ", "01", "Molaire capitales", "HBMD904", "Restauration d'une MOLAIRE", 0, 0, 'N', 0, 0, 0},
    {"PREMOL", "01", "Premolaire", "HBMD905", "Restauration d'une prémolaire", 0, 0, 'N', 0, 0, 0},
    {"PREMDB", "01", "Premolaire debut", "HBMD906", "prémolaire en tête", 0, 0, 'N', 0, 0, 0},
    {"PREMOM", "01", "Premolomolaire", "HBMD907", "Restauration d'un secteur prémolomolaire", 0, 0, 'N', 0, 0, 0},
    {"INCCAN", "01", "Incisive canine", "HBMD908", "Restauration d'une incisive ou d'une canine", 0, 0, 'N', 0, 0, 0},
    {"PREMAX", "01", "Premiere max", "HBGD909", "Avulsion d'une première prémolaire maxillaire", 0, 0, 'N', 0, 0, 0},
    {"DESCGR", "01", "Groupe decrit", "", "", Descripteurs(0, 4, 0), 0, 'N', 0, 0, 0},
    {"CACHE ", "01", "Acte cache molaire", "HBMD903", "", 0, ACTE_CACHE, 'N', 0, 0, 0},
    {"EXTTAV", "02", "Extraction tav", "HBGD911", "Avulsion d'une dent temporaire avec alvéolectomie", 0, 0, 'N', 0, 0, 0},
    {"EXTTSA", "02", "Extraction tsa", "HBGD912", "Avulsion d'une dent temporaire sans alvéolectomie", 0, 0, 'N', 0, 0, 0},
    {"EXTPAV", "02", "Extraction pav", "HBGD913", "Avulsion d'une dent permanente avec alvéolectomie", 0, 0, 'N', 0, 0, 0},
    {"EXTPSA", "02", "Extraction psa", "HBGD914", "Avulsion d'une dent permanente sans alvéolectomie", 0, 0, 'N', 0, 0, 0},
    {"DESCSO", "02", "Sorte decrite", "", "", Descripteurs(0, 0, 6), 0, 'N', 0, 0, 0},
    {"RADIO1", "02", "Cliche", "HBQK389", "Radiographie", 0, 0, 'N', 0, 0, 0},
};

class ActesSaisieTest : public SaisieTest {
protected:
  void SetUp() override
  {
    SaisieTest::SetUp();
    EcritActes(kActes);
    WNDCLASSA wc = {};
    wc.lpfnWndProc = HoteProc;
    wc.hInstance = GetModuleHandleA(NULL);
    wc.lpszClassName = "HoteSaisieTest";
    // The class outlives the test. Registering it again for the next test fails, and the first
    // registration goes on serving, so the result is not checked.
    RegisterClassA(&wc);
    hote_ = CreateWindowA("HoteSaisieTest", "", WS_POPUP, 0, 0, 400, 400, NULL, NULL, NULL, NULL);
    // The fill is handed only the list, so the boxes are made its siblings under the same host.
    // They start unchecked: label order, and ineligible acts not hidden.
    for (int id : {IDC_SAISIE_MASQUER, IDC_SAISIE_TRI_CODE, IDC_SAISIE_TRI_POSITION, IDC_SAISIE_TOUTES})
      CreateWindowA("BUTTON", "", WS_CHILD | BS_AUTOCHECKBOX, 0, 0, 10, 10, hote_, (HMENU)(INT_PTR)id, NULL, NULL);
    liste_ = CreateWindowA("LISTBOX", "", WS_CHILD | LBS_OWNERDRAWFIXED | LBS_SORT, 0, 20, 380, 360, hote_,
                           (HMENU)IDC_SAISIE_LISTE, NULL, NULL);
  }
  void TearDown() override
  {
    // The host goes first, so that the list can still hand its items back through HoteProc before
    // the base fixture is taken down.
    DestroyWindow(hote_);
    SaisieTest::TearDown();
  }
  // Fills the list and returns the codes it then holds. A set loses order and repeats, so order is
  // tested separately on the list itself. The optional count is the fill's own return value, which
  // can exceed the size of the set.
  std::set<std::string> Remplit(int famille, const char *recherche, int faces, int groupe, int sorte,
                                int eligibilite = 0, int *nombre = NULL)
  {
    // The fill upper-cases the search text in place, so a literal must be copied to a writable
    // buffer first; it may have at most 31 characters.
    char texte[32];
    strcpy(texte, recherche);
    const int n = RemplitListeActes(liste_, famille, texte, faces, groupe, sorte, eligibilite);
    if (nombre) *nombre = n;
    const std::vector<std::string> v = Codes(liste_);
    return std::set<std::string>(v.begin(), v.end());
  }
  HWND hote_, liste_;
};

TEST_F(ActesSaisieTest, DescriptorFiltersFallBackOnTheWording)
{
  typedef std::set<std::string> S;
  // Group 3 looks for the word with a blank before it. PREMDB's wording begins with "prémolaire",
  // so it misses group 3 and its "molaire" counts for group 4 instead. PREMOL, PREMAX and PREMOM
  // also contain "molaire" but are kept out of group 4, and MOLMAJ fails on its capitals.
  const struct {
    const char *quoi;
    int faces, groupe, sorte;
    S codes;
  } cas[] = {
      {"1 face", 1, 0, 0, {"R1FACE"}},
      {"2 faces", 2, 0, 0, {"R2FACE"}},
      {"3 faces: the descriptor alone", 3, 0, 0, {"DESC3F"}},
      {"incisivocanin", 0, 1, 0, {"INCCAN"}},
      {"prémolomolaire", 0, 2, 0, {"PREMOM"}},
      {"prémolaire needs its blank", 0, 3, 0, {"PREMOL", "PREMAX"}},
      {"molaire, not premolars, case-sensitive", 0, 4, 0, {"MOLAIR", "PREMDB", "DESCGR"}},
      {"first maxillary premolar", 0, 5, 0, {"PREMAX"}},
      {"temp avec", 0, 0, 1, {"EXTTAV"}},
      {"temp sans", 0, 0, 2, {"EXTTSA"}},
      {"perm avec", 0, 0, 3, {"EXTPAV"}},
      {"perm sans", 0, 0, 4, {"EXTPSA"}},
      {"temporaire", 0, 0, 5, {"EXTTAV", "EXTTSA"}},
      {"permanente", 0, 0, 6, {"EXTPAV", "EXTPSA", "DESCSO"}},
      {"a group no combo entry names: every differing act dropped", 0, 6, 0, {}},
  };
  for (const auto &c : cas) {
    int n = -1;
    EXPECT_EQ(c.codes, Remplit(0, "", c.faces, c.groupe, c.sorte, 0, &n)) << c.quoi;
    EXPECT_EQ((int)c.codes.size(), n) << c.quoi << ": the count before search and eligibility";
  }
}

TEST_F(ActesSaisieTest, FamiliesSearchAndHiddenActs)
{
  typedef std::set<std::string> S;
  int n = 0;
  const S famille1 = Remplit(1, "", 0, 0, 0, 0, &n);
  EXPECT_EQ(12, n);
  EXPECT_EQ(0u, famille1.count("CACHE ")) << "flag 0x20 is never listed";
  EXPECT_EQ(0u, famille1.count("EXTTAV"));
  EXPECT_EQ(18u, Remplit(0, "", 0, 0, 0).size()) << "family 0: the whole practice";
  // CACHE carries the CCAM code of MOLAIR, an act this group accepts, so the flag has to be what
  // keeps it out.
  EXPECT_EQ(0u, Remplit(0, "", 0, 4, 0).count("CACHE ")) << "hidden whatever the filters";

  // Neither RADIO1's label nor its wording in kActes contains INTRABUCCALE, so a hit shows that
  // the search reads the library's wording for the CCAM code.
  const struct {
    const char *recherche;
    S codes;
  } cas[] = {
      {"HBGD", {"PREMAX", "EXTTAV", "EXTTSA", "EXTPAV", "EXTPSA"}}, /* CCAM code */
      {"conserv", {"SC12  "}},                                     /* label, any case */
      {"r2f", {"R2FACE"}},                                         /* act code */
      {"INTRABUCCALE", {"RADIO1"}},                                /* the billing library's wording today */
      {"nulle part", {}},
  };
  for (const auto &c : cas) {
    EXPECT_EQ(c.codes, Remplit(0, c.recherche, 0, 0, 0, 0, &n)) << c.recherche;
    // Even "nulle part", which lists nothing, still reports 18.
    EXPECT_EQ(18, n) << "the count is before the search";
  }
  char texte[] = "conserv";
  RemplitListeActes(liste_, 1, texte, 0, 0, 0, 0);
  EXPECT_STREQ("CONSERV", texte) << "upper-cased in place";
}

TEST_F(ActesSaisieTest, IneligibleActsGreyedOrLeftOutByBox618)
{
  /* Every CCAM code the module knows is refused for this patient. */
  QxbttEligibiliteTest refus = {};
  refus.reponseCode = 'N';
  Qxbtt_SetEligibiliteForTest(&refus);
  std::vector<int> eligibles;
  Remplit(2, "", 0, 0, 0, 1);
  const std::vector<std::string> codes = Codes(liste_, &eligibles);
  ASSERT_EQ(6u, codes.size());
  // DESCSO is the one act of family 02 without a CCAM code, so the refusal has nothing to apply to
  // and it stays eligible. The flags come back in the same order as the codes.
  for (size_t i = 0; i < codes.size(); i++) EXPECT_EQ(codes[i] == "DESCSO" ? 1 : 0, eligibles[i]) << codes[i];

  CheckDlgButton(hote_, IDC_SAISIE_MASQUER, BST_CHECKED);
  int n = 0;
  EXPECT_EQ((std::set<std::string>{"DESCSO"}), Remplit(2, "", 0, 0, 0, 1, &n));
  // The count is taken before eligibility: six acts, though the checked box leaves one in the
  // list.
  EXPECT_EQ(6, n);
  // The box is still checked here, so it hides nothing unless the eligibility test is asked for.
  EXPECT_EQ(6u, Remplit(2, "", 0, 0, 0, 0).size()) << "without the test every act counts as eligible";
}

TEST_F(ActesSaisieTest, ItemBlockAndOrderOfTheFill)
{
  Remplit(1, "", 0, 0, 0);
  const std::vector<std::string> codes = Codes(liste_);
  ASSERT_FALSE(codes.empty());
  // Neighbours may compare equal, hence "at most 0". The two zeros match the unchecked sort boxes,
  // which means label order.
  for (size_t i = 1; i < codes.size(); i++)
    EXPECT_LE(CompareItemsActe(GetItemActe(liste_, (int)i - 1), GetItemActe(liste_, (int)i), 0, 0), 0);
  const ItemActe *it = NULL;
  // The act's index depends on the sort, so it is looked up by code. The pointer belongs to the
  // list and is good only until the next fill.
  for (int i = 0; i < (int)codes.size(); i++)
    if (codes[i] == "R1FACE") it = GetItemActe(liste_, i);
  ASSERT_TRUE(it != NULL);
  EXPECT_EQ(std::string("Resto une face      "), std::string(it->libelle, 20));
  EXPECT_EQ(ITEM_ACTE_DESSINE, it->genre);
  EXPECT_EQ(16, it->dentDefaut);
  EXPECT_EQ(4, it->codeGraphique);
  EXPECT_EQ(0, GetNactePara()->code[0]) << "the current act is cleared after the fill";
}

TEST(PositionsDentsAutorisees, PermanentDeciduousAndExcludedCodes)
{
  NactePara a = {};
  memcpy(a.codeCCAM, "HBMD049", 7);
  // Bit 8 * quadrant + tooth, both counted from 0: 14 is bit 3 and 45 is bit 28. Deciduous
  // quadrants 5 to 8 fall on the same positions as 1 to 4, so 54 is also bit 3 and 85 bit 28.
  const uint32_t lactees = 1u << (8 * 0 + 3) | 1u << (8 * 3 + 4); /* 14 and 45 are deciduous (54, 85) */
  auto bit = [](int q, int t) { return 1u << (8 * q + t); };
  // A number counts only if its kind matches what the mask says stands there. 54 passes because
  // bit 3 is set; 51 would be bit 0, which is clear, so it is dropped; 48 is permanent and gives
  // bit 31.
  const struct {
    std::vector<uint16_t> dents;
    uint32_t attendu;
  } cas[] = {
      {{11, 48, 28}, bit(0, 0) | bit(3, 7) | bit(1, 7)},
      {{14, 45}, 0},                    /* permanent numbers on deciduous positions */
      {{54, 85, 51}, bit(0, 3) | bit(3, 4)}, /* 51 is not deciduous on the chart */
      {{49, 50, 10, 19, 59}, 0},         /* no position */
  };
  for (const auto &c : cas)
    EXPECT_EQ(c.attendu, PositionsDentsAutorisees(&a, c.dents.data(), (int)c.dents.size(), lactees));

  const uint16_t dents[] = {11, 21};
  NactePara x = {};
  memcpy(x.codeCCAM, "HBLD030", 7);
  // Being in the table is not enough to lose the teeth: the code must also come with the arch
  // descriptor or drawing flag 0x08, which the next steps set one at a time.
  EXPECT_EQ(bit(0, 0) | bit(1, 0), PositionsDentsAutorisees(&x, dents, 2, 0)) << "an excluded code on teeth";
  x.styleMot = Descripteurs(0, 0, 0, 1);
  EXPECT_EQ(0u, PositionsDentsAutorisees(&x, dents, 2, 0)) << "asks the arch";
  x.styleMot = 0;
  x.flagsDessin = 0x08;
  EXPECT_EQ(0u, PositionsDentsAutorisees(&x, dents, 2, 0)) << "no tooth";
  // Flag 0x08 stays set from the step before, so only the change of code can bring the two teeth
  // back.
  memcpy(x.codeCCAM, "HBLD038", 7);
  EXPECT_EQ(bit(0, 0) | bit(1, 0), PositionsDentsAutorisees(&x, dents, 2, 0)) << "a code not in the table";
  for (const char *c : {"HBLD030", "HBLD031", "HBLD032", "HBLD047", "HBLD118", "HBLD217", "HBLD035", "HBLD046",
                        "HBLD048", "HBLD171", "HBLD199", "LBLD001", "LBLD003", "LBLD006", "LBLD007"})
    EXPECT_TRUE(IsCodeSansDentsMarquees(c)) << c;
}

}  // namespace

/* Fixture of the act-entry tests: the chart fixture, a small catalogue of
 * acts written to PARACT.DAT, the act families of FAMACTES.DAT, and the
 * CCAM wordings the printing module answers (the tests' module, whose
 * probe answers entries 171 and 172 from a table of the test). */
#ifndef TESTS_CHART_SAISIEFIXTURE_H
#define TESTS_CHART_SAISIEFIXTURE_H

#include <string.h>

#include <map>
#include <string>
#include <vector>

#include "C/acts/ActesListe.h"
#include "C/acts/Familles.h"
#include "C/chart/ActesSaisie.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Profile.h"
#include "C/frame/Qschm.h"
#include "C/tables/ActeLookups.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "tests/chart/ChartFixture.h"
#include "tests/frame/fakeimp/FakeImpModule.h"
#include "tests/support/TestSupport.h"

struct ActeSaisieFixture {
  const char *code;     /* 6 characters; "\7" + 5 for a group */
  const char *famille;  /* two digits */
  const char *libelle;
  const char *ccam;     /* "" without a CCAM code */
  const char *libelleCCAM; /* the module's wording at the act date ("" none) */
  uint16_t descripteurs;
  uint8_t flags;        /* +69 */
  char dessine;         /* +76 */
  uint8_t dentDefaut;
  int8_t nbDents;
  uint16_t position;
};

/* Descriptor word of +253: faces, tooth group, tooth kind, arch asked. */
inline uint16_t Descripteurs(int faces, int groupe, int sorte, int arcade = 0)
{
  return (uint16_t)((arcade ? 1 : 0) | (faces << 1) | (groupe << 4) | (sorte << 10));
}

/* The wordings of the module: CCAM code -> wording at any date. */
inline std::map<std::string, std::string> &LibellesCCAM()
{
  static std::map<std::string, std::string> m;
  return m;
}

inline void SondeLibelles(const FakeImpCall *c)
{
  if (c->ordinal != 171 && c->ordinal != 172) return;
  const char *code = (const char *)c->args[1];
  auto it = LibellesCCAM().find(std::string(code, strnlen(code, 7)));
  if (it == LibellesCCAM().end()) return;
  if (c->ordinal == 172) {
    *(int32_t *)c->args[3] = 1;
  } else {
    char *buffer = (char *)c->args[3];
    const int size = (int)c->args[4];
    strncpy(buffer, it->second.c_str(), (size_t)size);
    buffer[size - 1] = 0;
  }
}

/* The pane's catalogue: families 1 "Soins" and 2 "Chirurgie"; in family 1
 * a plain act, a CCAM act allowed on 16 and 26 and a hidden one, in family
 * 2 one act. */
inline constexpr ActeSaisieFixture kActesPane[] = {
    {"SC12  ", "01", "Soin conservateur", "", "", 0, 0, 'N', 0, 0, 0},
    {"R1FACE", "01", "Resto une face", "HBMD049", "Restauration d'une dent sur 2 faces", 0, 0, 'O', 16, 2, 0},
    {"CACHE ", "01", "Acte cache", "", "", 0, ACTE_CACHE, 'N', 0, 0, 0},
    {"EXTR  ", "02", "Extraction", "HBGD036", "Avulsion d'une dent permanente", 0, 0, 'N', 0, 0, 0},
};

/* The qschm32 stand-in's test seam: the allowed-tooth marks (bit 8q + t). */
typedef DWORD(__stdcall *PermisesFn)(void);

inline HMODULE ChargeModuleTests(const char *) { return LoadLibraryA((BinDir() + "xqimp32_fake.dll").c_str()); }

class SaisieTest : public ChartTest {
protected:
  void SetUp() override
  {
    ChartTest::SetUp();
    ResetImpModuleState();
    Qxbtt_ResetForTest();
    LibellesCCAM().clear();
    memset(ClientCourant(), 0, sizeof(CLIENTW));
    GetImpModuleState()->loader = ChargeModuleTests;
    HMODULE m = LoadImpModule();
    ASSERT_TRUE(m != NULL);
    FakeImpResetFn reset = (FakeImpResetFn)(void *)GetProcAddress(m, "FakeImp_Reset");
    ASSERT_TRUE(reset != NULL);
    reset(1, SondeLibelles);
  }
  void TearDown() override
  {
    Qxbtt_ResetForTest();
    ResetImpModuleState();
    LibellesCCAM().clear();
    ChartTest::TearDown();
  }
  static void EcritActe(const ActeSaisieFixture &f)
  {
    NactePara *a = GetNactePara();
    InitNactePara(a);
    memcpy(a->code, f.code, 6);
    memcpy(a->famille, f.famille, 2);
    a->cabinet = 1;
    memset(a->libelle, ' ', sizeof a->libelle);
    memcpy(a->libelle, f.libelle, strlen(f.libelle));
    if (f.ccam[0]) {
      a->marqueCCAM = ACTE_MARQUE_CCAM;
      memset(a->codeCCAM, 0, sizeof a->codeCCAM);
      memcpy(a->codeCCAM, f.ccam, strlen(f.ccam));
      if (f.libelleCCAM[0]) LibellesCCAM()[f.ccam] = f.libelleCCAM;
    }
    a->styleMot = f.descripteurs;
    a->flagsDessin = f.flags;
    a->octet76 = f.dessine ? f.dessine : 'N';
    a->dentDefaut = f.dentDefaut;
    a->nbDents = f.nbDents;
    a->positionListe = f.position;
    a->codeGraphique = 4;
    a->styleDessin = 0x21;
    a->couleur = RGB(40, 90, 200);
    ASSERT_EQ(0, WriteActePara(f.code, 0)) << f.code;
  }
  template <size_t N> static void EcritActes(const ActeSaisieFixture (&actes)[N])
  {
    for (const ActeSaisieFixture &f : actes) EcritActe(f);
  }
  /* The pane's catalogue written with its families, the pane opening on
   * family 1, the schema library loaded with no allowed-tooth mark, and the
   * seam that reads the marks. */
  static void PoseCataloguePane(PermisesFn *permises)
  {
    ASSERT_EQ(1, AjouteFamille("Soins", 1, 1));
    ASSERT_EQ(2, AjouteFamille("Chirurgie", 5, 2));
    EcritActes(kActesPane);
    const uint16_t dents[] = {16, 26};
    Qxbtt_SetDentsActeForTest("HBMD049", dents, 2);
    WriteProfileSetting("BoucheSaisie", "Famille", "1");
    ASSERT_TRUE(QschmLoad());
    *permises = (PermisesFn)(void *)GetProcAddress(GetModuleHandleA("qschm32.dll"), "Qschm_PermisesPourTest");
    ASSERT_TRUE(*permises != NULL);
    QschmEffacePermises(NULL);
  }
  /* The codes of a list's items in order. */
  static std::vector<std::string> Codes(HWND list, std::vector<int> *eligibles = NULL)
  {
    std::vector<std::string> out;
    const int n = (int)SendMessageA(list, LB_GETCOUNT, 0, 0);
    for (int i = 0; i < n; i++) {
      const ItemActe *it = GetItemActe(list, i);
      out.push_back(std::string(it->code, 6));
      if (eligibles) eligibles->push_back(it->eligible);
    }
    return out;
  }
  /* The number of acts stored in PARACT.DAT (the current act kept). */
  static int NbActesStockes(void)
  {
    const NactePara garde = *GetNactePara();
    int n = 0;
    if (!OpenBtrActePara()) return -1;
    for (int st = BtrActeParaOperation(B_GET_FIRST, 0); st == B_OK; st = BtrActeParaOperation(B_GET_NEXT, 0)) n++;
    BtrActeParaOperation(B_CLOSE, 0);
    *GetNactePara() = garde;
    return n;
  }
};

#endif

/* Texts and small rules of the chart: the status text of the selected tooth,
 * the caption, the tooth texts of the assistants, the replaced tooth, the
 * status of a list, the style word, the waste bin and the order of the
 * tooth-history items. */
#include <gtest/gtest.h>

#include "C/chart/ChartWindows.h"
#include "C/chart/Qschm.h"
#include "C/frame/AppHandles.h"
#include "C/frame/Dialog.h"
#include "C/patients/PatientsFrameLink.h"
#include "maker/qxbmp32/qxbmp32.h"
#include "tests/chart/ChartFixture.h"

// Checks the chart's text builders and small rules against fixed expected results. Most tests
// first shape shared data, such as the chart state, the tooth marks, the patient records or a
// block of care lines, then call one function and compare its text or number. Teeth are given as a
// quadrant from 0 to 3 and a position from 0 to 7, so the number shown is 11 + 10 * q + t, or the
// deciduous number for a tooth marked so.
class TextesSchemaTest : public ChartTest {};

TEST_F(TextesSchemaTest, StatusTextNamesThePartsOfTheSelectedTooth)
{
  // The same bit is worded by tooth. Face 0x02 is "palatine" on 16 but "linguale" on 46, and 0x200
  // is the mesial apex on 48, the palatal root on 24, and adds nothing on 34.
  struct Cas {
    int q, t, couronne;
    uint16_t faces;
    int item;
    const char *attendu;
  } cas[] = {
      {0, 5, 1, 0x01 | 0x20, 100, "Couronne, face mésiale occlusale"},
      {0, 5, 1, 0x02, 100, "Couronne, face palatine"},
      {3, 5, 1, 0x02 | 0x08, 100, "Couronne, face linguale vestibulaire"},
      {3, 5, 1, 0x10, 100, "Couronne, face cervicale"},
      {0, 5, 0, 0x80 | 0x400, 100, "Racine mésio-vestibulaire apex disto-palatin"},
      {3, 7, 0, 0x80 | 0x200, 100, "Racine mésiale apex mésial"},
      {0, 3, 0, 0x80, 100, "Racine vestibulaire"},
      {1, 3, 0, 0x200, 100, "Racine palatine"},
      {2, 3, 0, 0x200, 100, "Racine"},
      {0, 5, 1, 0x01, 600, ""},   /* the chart's item 600: the selected teeth (none) */
  };
  EtatSchemaDentaire *e = GetEtatSchema();
  for (const Cas &c : cas) {
    e->PositionCourante = PositionSchema32{c.q, c.t};
    e->ToucheCouronne = c.couronne;
    e->ToucheRacine = !c.couronne;
    e->FacesTouchees = c.faces;
    char texte[1024];
    TexteDentCourante(c.item, texte, sizeof texte);
    EXPECT_STREQ(c.attendu, texte) << 11 + 10 * c.q + c.t << " faces " << c.faces;
  }
  // Once 16 is absent its crown no longer has a text, even though the state says it is touched,
  // and the selected teeth are listed instead: (0, 5) is 16 and (2, 0) is 31.
  SetDentAbsente(0, 5, 1);
  e->PositionCourante = PositionSchema32{0, 5};
  e->ToucheCouronne = 1;
  QschmLoad();
  QschmEffaceSelection(NULL);
  QschmSelectionne(NULL, 0, 5, 1);
  QschmSelectionne(NULL, 2, 0, 1);
  char texte[1024];
  TexteDentCourante(100, texte, sizeof texte);
  EXPECT_STREQ("16;31;", texte) << "an absent tooth: the selected teeth";
  QschmEffaceSelection(NULL);

  SetDentLactee(1, 2);
  e->PositionCourante = PositionSchema32{1, 2};
  // The range runs from (1, 2), shown as deciduous 63, to (1, 4), which is 25. With -1 in both
  // positions no number is written and just the two spaces remain.
  e->PositionFinPlage = PositionSchema16{1, 4};
  TexteNumeroDent(texte, sizeof texte);
  EXPECT_STREQ(" 63 - 25 ", texte);
  e->PositionCourante = PositionSchema32{-1, -1};
  e->PositionFinPlage = PositionSchema16{-1, -1};
  TexteNumeroDent(texte, sizeof texte);
  EXPECT_STREQ("  ", texte);
}

TEST_F(TextesSchemaTest, CaptionTakesTheIndexNamesOnlyWhenTheRecordsBelongTogether)
{
  InstallPatientsInFrame();
  PatientsState *p = GetPatientsState();
  // The record's names are 20 characters padded with spaces, with no terminating zero, while the
  // index names are zero-terminated strings.
  memcpy(p->client.nom, "MARTIN              ", 20);
  memcpy(p->client.prenom, "Julie               ", 20);
  p->client.appariement = 5;
  memset(p->indx.nom, 0, sizeof p->indx.nom);
  memset(p->indx.prenom, 0, sizeof p->indx.prenom);
  strcpy(p->indx.nom, "MARTIN-DURAND");
  strcpy(p->indx.prenom, "JULIE");
  HWND w = CreateWindowA("STATIC", "Schéma dentaire: ancien", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  p->indx.numero = PATIENT + 1;   /* another patient's entry */
  AfficheTitreSchema(w);
  char titre[300];
  GetWindowTextA(w, titre, sizeof titre);
  EXPECT_STREQ("Schéma: MARTIN Julie", titre) << "the record's 20-character fields, trimmed";
  p->indx.numero = PATIENT;
  // The index names are taken once the entry carries this patient's number and its two bytes at
  // offset 756 equal the record's appariement.
  memcpy((char *)&p->indx + 756, &p->client.appariement, 2);
  AfficheTitreSchema(w);
  GetWindowTextA(w, titre, sizeof titre);
  EXPECT_STREQ("Schéma: MARTIN-DURAND JULIE", titre);
  DestroyWindow(w);
  SetPatientNameLink(NULL);
}

TEST_F(TextesSchemaTest, ToothTextsOfTheAssistants)
{
  SetDentAbsente(0, 0, 1);   /* 11 */
  SetDentAbsente(1, 5, 1);   /* 26, replaced by an implant */
  SetDentLactee(3, 4);       /* 85 */
  SetDentAbsente(3, 4, 1);
  soinW s = Ligne(JOUR, 1, {26});
  *GetSoinW() = s;
  AjouteLigneDentSchema(1, 5, SCHEMA_MODE_ACTES, 0, 0, NULL);
  HGLOBAL b;
  uint16_t n;
  GetListeSoinsDent(SCHEMA_MODE_ACTES, 1, 5, &b, &n);
  LigneHisto *el = (LigneHisto *)GlobalLock(b);
  // The line was added without a CCAM code that counts, so an implant code is written straight
  // into the stored line through its locked block. That is what makes 26 a replaced tooth.
  memcpy(el[0].soin2.codeCCAM, "LBLD015", 7);
  GlobalUnlock(b);
  char texte[100];
  GetTexteDentsAbsentes(texte, sizeof texte, 0);
  EXPECT_STREQ("11;26;85;", texte);
  // The last argument leaves out replaced teeth, so 26 disappears while 11 and 85 stay.
  GetTexteDentsAbsentes(texte, sizeof texte, 1);
  EXPECT_STREQ("11;85;", texte);
  // A size of 5 leaves room for four characters and the terminator, even if that cuts a tooth
  // number in two.
  GetTexteDentsAbsentes(texte, 5, 0);
  EXPECT_STREQ("11;2", texte) << "cut to the buffer, always terminated";
  // This list gives the permanent number of the place, 45, where the absent list wrote 85 for the
  // same tooth.
  GetTexteDentsLactees(texte, sizeof texte);
  EXPECT_STREQ("45;", texte);
  EXPECT_EQ(1, IsDentRemplacee(1, 5));
  EXPECT_EQ(0, IsDentRemplacee(0, 0));
  // Quadrant 4 does not exist and answers 0. The code test below wants the full seven characters
  // in capitals.
  EXPECT_EQ(0, IsDentRemplacee(4, 0));
  EXPECT_EQ(1, IsCodeImplantCCAM("LBLD261"));
  EXPECT_EQ(0, IsCodeImplantCCAM("LBLD26"));
  EXPECT_EQ(0, IsCodeImplantCCAM("lbld261"));
}

TEST_F(TextesSchemaTest, StatusOfAListOfLines)
{
  // Codes 1, 2, 3 and 10 stand for deciduous, absent, pontic and implant. The result adds 1 for
  // deciduous, 2 for absent and 4 for replaced. Lines are read in order: {2, 3} gives 6, but {3,
  // 2} gives 2, as a replacement counts only after the absence.
  struct Cas {
    const char *nom;
    std::vector<uint16_t> codes;
    int attendu;
  } cas[] = {
      {"deciduous", {1}, 1},
      {"deciduous then absent: the permanent tooth shows", {1, 2}, 0},
      {"absent", {2}, 2},
      {"absent then a pontic", {2, 3}, 2 | 4},
      {"a pontic before the tooth went missing counts not", {3, 2}, 2},
      {"absent then an implant", {2, 10}, 2 | 4},
      {"plain acts", {4, 12}, 0},
  };
  for (const Cas &c : cas) {
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, c.codes.size() * sizeof(LigneHisto));
    LigneHisto *l = (LigneHisto *)GlobalLock(h);
    for (size_t i = 0; i < c.codes.size(); i++) l[i].soin.codeGraphique = c.codes[i];
    GlobalUnlock(h);
    EXPECT_EQ(c.attendu, EtatDentListes(h, (int)c.codes.size(), 0, 0, 0)) << c.nom;
    GlobalFree(h);
  }
  HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, sizeof(LigneHisto));
  LigneHisto *l = (LigneHisto *)GlobalLock(h);
  ((char *)&l->soin)[74] = 'o';
  l->soin.colonne = 'C';
  l->soin.type = 'D';
  GlobalUnlock(h);
  EXPECT_EQ(2 | 4, EtatDentListes(h, 1, 0, 1, 0)) << "a paid prosthesis mark on an absent tooth";
  EXPECT_EQ(1, EtatDentListes(NULL, 0, 1, 0, 0)) << "the result so far goes on";
  GlobalFree(h);
}

TEST_F(TextesSchemaTest, StyleWordCarriesTheDisplacements)
{
  // The style stays in the low byte, state bits 0 and 1 move to bits 8 and 9, and bits 2 and 3 to
  // bits 12 and 13. Higher state bits are dropped: 0xCF with style 3 gives 0x3303.
  struct Cas {
    int style;
    uint8_t etat;
    int attendu;
  } cas[] = {{3, 0, 3}, {2, 0x01, 0x102}, {3, 0x02, 0x203}, {3, 0x03, 0x303}, {3, 0x04, 0x1003},
             {3, 0x08, 0x2003}, {3, 0x0C, 0x3003}, {3, 0x0F | 0xC0, 0x3303}};
  for (const Cas &c : cas) EXPECT_EQ(c.attendu, MotStyleDent(c.style, c.etat)) << (int)c.etat;
}

TEST_F(TextesSchemaTest, TheWasteBinCyclesFromCounterOne)
{
  HINSTANCE bmp = LoadLibraryA((BinDir() + "qxbmp32.dll").c_str());
  ASSERT_TRUE(bmp);
  GetAppHandles()->hBmpInst = bmp;
  HWND chart = CreateWindowA("STATIC", "", WS_POPUP | WS_VISIBLE, 0, 0, 120, 80, NULL, NULL, NULL, NULL);
  CreateWindowA("STATIC", "", WS_CHILD | WS_VISIBLE, 10, 10, 40, 40, chart, (HMENU)122, NULL, NULL);
  EtatSchemaDentaire *e = GetEtatSchema();
  e->CompteurCorbeille = 1;
  std::vector<int> vues;
  HDC dc = GetDC(chart);
  for (int i = 0; i < 4; i++) {
    // The bitmap is read before drawing because each draw moves the counter on by one. Counters 1
    // to 4 give open, full, open and empty, and the counter ends at 5; 0 means at rest and is left
    // alone.
    vues.push_back(BitmapCorbeille(e->CompteurCorbeille));
    DessineCorbeilleSchema(chart, dc);
  }
  EXPECT_EQ((std::vector<int>{QXBMP_CORBEILLE_OUVERTE, QXBMP_CORBEILLE_PLEINE, QXBMP_CORBEILLE_OUVERTE, QXBMP_CORBEILLE}), vues);
  EXPECT_EQ(5, e->CompteurCorbeille);
  e->CompteurCorbeille = 0;
  DessineCorbeilleSchema(chart, dc);
  EXPECT_EQ(0, e->CompteurCorbeille) << "at rest it stays";
  ReleaseDC(chart, dc);
  DestroyWindow(chart);
  for (int id : {QXBMP_CORBEILLE, QXBMP_CORBEILLE_OUVERTE, QXBMP_CORBEILLE_PLEINE}) {
    HBITMAP b = LoadBitmapA(bmp, MAKEINTRESOURCEA(id));
    EXPECT_TRUE(b) << id;
    DeleteObject(b);
  }
  for (const char *c : {"DOIGT", "HANDMOV", "HANDWRONG"}) EXPECT_TRUE(LoadCursorA(bmp, c)) << c;
  EXPECT_TRUE(ChargeCurseurDoigt());
  // The shared handle is cleared before the library is freed, so nothing later can load from an
  // unloaded module.
  GetAppHandles()->hBmpInst = NULL;
  FreeLibrary(bmp);
}

TEST_F(TextesSchemaTest, ToothHistoryItemsOrderByDateThenCareNumber)
{
  // Builds one history item: the care becomes the current one, is added to the index, and the last
  // entry, nb - 1, is wrapped in a pair that the caller must free.
  auto paire = [](int32_t date, int32_t num) {
    soinW s = Ligne(date, num, {16});
    *GetSoinW() = s;
    HGLOBAL h = AjouteLigneIndexSchema(SCHEMA_MODE_ACTES, 0, 0, NULL);
    IndexSoinsSchema &ix = GetEtatSchema()->IndexSoinsSchema[0];
    const EntreeIndexSchema *p = (const EntreeIndexSchema *)GlobalLock(h);
    HGLOBAL r = CreePaireLigne(p[ix.nb - 1].bloc, -1);
    GlobalUnlock(h);
    return r;
  };
  // Care number 0x80000001 is negative as a signed value, yet 12 must come before it, so numbers
  // are compared as unsigned. Date 0, an item index of -1 and a NULL pair each give 0, meaning no
  // order.
  HGLOBAL a = paire(JOUR, 3), b = paire(JOUR, 12), c = paire(JOUR - 1, 50), z = paire(0, 1), g = paire(JOUR, (int32_t)0x80000001);
  struct Cas {
    HGLOBAL x, y;
    int id1, id2, attendu;
  } cas[] = {{a, b, 0, 1, -1}, {b, a, 0, 1, 1}, {c, a, 0, 1, -1}, {a, a, 0, 0, 0},
             {z, a, 0, 1, 0}, {a, b, -1, 1, 0}, {a, NULL, 0, 1, 0}, {b, g, 0, 1, -1}};
  HWND dlg = CreateWindowA("STATIC", "", WS_POPUP, 0, 0, 10, 10, NULL, NULL, NULL, NULL);
  HWND liste = CreateWindowA("LISTBOX", "", WS_CHILD, 0, 0, 10, 10, dlg, (HMENU)101, NULL, NULL);
  for (const Cas &k : cas) {
    // The comparison message is built by hand and the pairs are never added to the list box, so
    // they still belong to the test, which frees them at the end.
    COMPAREITEMSTRUCT ci = {};
    ci.itemID1 = (UINT)k.id1;
    ci.itemData1 = (ULONG_PTR)k.x;
    ci.itemID2 = (UINT)k.id2;
    ci.itemData2 = (ULONG_PTR)k.y;
    EXPECT_EQ(k.attendu, CompareLignesHistoDent(liste, &ci)) << &k - cas;
  }
  DestroyWindow(dlg);
  for (HGLOBAL h : {a, b, c, z, g}) {
    GlobalUnlock(h);
    GlobalFree(h);
  }
}

/* The drawing library through its ordinals: the boxes and point tests of
 * both layouts, the walk along an arch, the part bits by quadrant and
 * tooth kind, the pictures of the graphic codes and its string table. */
#include <gtest/gtest.h>
#include <windows.h>

#include <stdlib.h>

#include <set>
#include <string>

#include "maker/qschm32/qschm32.h"
#include "tests/support/TestCanvas.h"
#include "tests/support/TestSupport.h"

namespace {

HMODULE Bibliotheque()
{
  static HMODULE m = LoadLibraryA((BinDir() + "qschm32.dll").c_str());
  return m;
}

template <typename F> F Entree(int ordinal) { return (F)(void *)GetProcAddress(Bibliotheque(), MAKEINTRESOURCEA(ordinal)); }

/* A schema window of `w` x `h` client pixels. */
HWND Fenetre(int w, int h)
{
  RECT r = {0, 0, w, h};
  AdjustWindowRect(&r, WS_POPUP | WS_BORDER, FALSE);
  return CreateWindowA("STATIC", "", WS_POPUP | WS_BORDER, 0, 0, r.right - r.left, r.bottom - r.top, NULL, NULL, NULL, NULL);
}

/* The centre of a tooth's box in the window's pixels. */
POINT CentrePixels(HWND w, int dbl, const RECT &boite)
{
  RECT client;
  GetClientRect(w, &client);
  HDC dc = GetDC(w);
  QschmMapping(dc, &client, dbl);
  POINT p = {(boite.left + boite.right) / 2, (boite.top + boite.bottom) / 2};
  LPtoDP(dc, &p, 1);
  ReleaseDC(w, dc);
  return p;
}

}  // namespace

TEST(QschmTest, EveryBoxCentreHitsItsOwnToothOnlyInBothLayouts)
{
  ASSERT_TRUE(Bibliotheque());
  for (int dbl = 0; dbl < 2; dbl++) {
    auto boite = Entree<QschmBoiteFn>(dbl ? QSCHM_ORD_BOITE_DOUBLE : QSCHM_ORD_BOITE_SIMPLE);
    auto point = Entree<QschmPointFn>(dbl ? QSCHM_ORD_POINT_DOUBLE : QSCHM_ORD_POINT_SIMPLE);
    ASSERT_TRUE(boite && point);
    HWND w = Fenetre(800, dbl ? 260 : 360);
    for (int q = 0; q < 4; q++)
      for (int t = 0; t < 8; t++) {
        RECT b;
        ASSERT_EQ(1, boite(q, t, &b));
        POINT c = CentrePixels(w, dbl, b);
        for (int q2 = 0; q2 < 4; q2++)
          for (int t2 = 0; t2 < 8; t2++)
            EXPECT_EQ(q2 == q && t2 == t, point(w, q2, t2, c.x, c.y) != 0)
                << "layout " << dbl << ", centre of " << 11 + 10 * q + t << " against " << 11 + 10 * q2 + t2;
      }
    RECT b;
    EXPECT_EQ(0, boite(4, 0, &b)) << "out of range";
    EXPECT_TRUE(IsRectEmpty(&b));
    DestroyWindow(w);
  }
}

TEST(QschmTest, NextToothWalksAlongTheArch)
{
  auto suivante = Entree<QschmDentSuivanteFn>(QSCHM_ORD_DENT_SUIVANTE);
  ASSERT_TRUE(suivante);
  struct Cas {
    int de, vers, attendu;
  } cas[] = {
      {11, 21, 21}, {21, 11, 11}, {18, 28, 17}, {12, 28, 11}, {48, 38, 47}, {41, 38, 31}, {31, 48, 41},
      {15, 15, 15},   /* the same tooth: the walk stops there */
      {55, 51, 14},   /* deciduous numbers walk as their permanent places */
      {18, 38, 0},    /* no walk across the arches */
      {19, 28, 0}, {3, 28, 0},
  };
  for (const Cas &c : cas) EXPECT_EQ(c.attendu, suivante(c.de, c.vers)) << c.de << " -> " << c.vers;

  std::set<int> vues;
  int n = 18, pas = 0;
  vues.insert(n);
  while (n != 28 && pas++ < 40) vues.insert(n = suivante(n, 28));
  EXPECT_EQ(16u, vues.size()) << "18 to 28 covers the whole upper arch";
}

TEST(QschmTest, PartBitsFollowTheMidlineAndTheToothKind)
{
  auto boite = Entree<QschmBoiteFn>(QSCHM_ORD_BOITE_SIMPLE);
  auto couronne = Entree<QschmTestFn>(QSCHM_ORD_TEST_COURONNE);
  auto racine = Entree<QschmTestFn>(QSCHM_ORD_TEST_RACINE);
  auto point = Entree<QschmPointFn>(QSCHM_ORD_POINT_SIMPLE);
  ASSERT_TRUE(boite && couronne && racine && point);
  point(NULL, 0, 0, 0, 0);   /* the part tests answer in the layout of the last point test */
  /* crown 200..340 (upper) / 380..520 (lower); roots beyond */
  struct Cas {
    int q, t;
    int fx, fy;     /* hundredths of the box from its left and top */
    int couronneAttendue, racineAttendue;
  } cas[] = {
      {0, 0, 50, 77, QSCHM_FACE_OCCLUSALE, 0},       /* 11: the crown's centre */
      {0, 0, 3, 77, QSCHM_FACE_DISTALE, 0},          /* 11: left side, away from the midline */
      {0, 0, 96, 77, QSCHM_FACE_MESIALE, 0},         /* 11: right side, towards it */
      {1, 0, 3, 77, QSCHM_FACE_MESIALE, 0},          /* 21: the left side is mesial */
      {3, 6, 96, 23, QSCHM_FACE_MESIALE, 0},         /* 47 on the left: its right side */
      {2, 6, 96, 23, QSCHM_FACE_DISTALE, 0},         /* 37 on the right */
      {0, 5, 50, 60, QSCHM_FACE_CERVICALE, 0},       /* 16: next to the root */
      {0, 5, 50, 97, QSCHM_FACE_LINGUALE, 0},        /* 16: the edge away from the root */
      {3, 0, 50, 5, QSCHM_FACE_LINGUALE, 0},         /* 41: the lower crown's edge is on top */
      {0, 5, 90, 45, 0, QSCHM_RACINE_MESIALE},       /* 16: root, mesial half near the crown */
      {0, 5, 10, 10, 0, QSCHM_APEX_DISTAL},          /* 16: distal apex */
      {3, 5, 90, 90, 0, QSCHM_APEX_MESIAL},          /* 46: the lower roots point down */
      {3, 5, 90, 62, 0, QSCHM_RACINE_MESIALE},
  };
  for (const Cas &c : cas) {
    RECT b;
    boite(c.q, c.t, &b);
    int x = b.left + (b.right - b.left) * c.fx / 100, y = b.top + (b.bottom - b.top) * c.fy / 100;
    EXPECT_EQ(c.couronneAttendue, couronne(c.q, c.t, x, y)) << 11 + 10 * c.q + c.t << " at " << c.fx << "," << c.fy;
    EXPECT_EQ(c.racineAttendue, racine(c.q, c.t, x, y)) << 11 + 10 * c.q + c.t << " at " << c.fx << "," << c.fy;
  }
  EXPECT_EQ(0, couronne(0, 8, 0, 0));
}

TEST(QschmTest, EachGraphicCodeDrawsInTheActsColour)
{
  auto dessine = Entree<QschmDessineActeFn>(QSCHM_ORD_DESSINE_ACTE);
  auto codeMax = Entree<QschmCodeMaxFn>(QSCHM_ORD_CODE_MAX);
  ASSERT_TRUE(dessine && codeMax);
  ASSERT_EQ(QSCHM_CODE_MAX, codeMax());
  const COLORREF rouge = RGB(200, 0, 0);
  for (int code = 0; code <= codeMax(); code++) {
    Canvas c(200, 90);
    RECT client = {0, 0, 200, 90};
    QschmMapping(c.dc(), &client, 0);
    /* an absent tooth reads bit 0 of the faces as "no alveolar line" */
    int faces = code == QSCHM_CODE_ABSENTE ? 0 : QSCHM_FACE_OCCLUSALE | QSCHM_FACE_MESIALE;
    ASSERT_EQ(1, dessine(c.dc(), 0, 5, code, faces, rouge, 3, 1));
    int n = 0;
    for (DWORD p : c.Pixels()) n += (p & 0xFFFFFF) == 0xC80000;   /* DIB order: 0x00RRGGBB */
    EXPECT_GT(n, 0) << "code " << code << " leaves nothing in the act's colour";
  }
  Canvas c(10, 10);
  EXPECT_EQ(0, dessine(c.dc(), 0, 0, QSCHM_CODE_MAX + 1, 0, 0, 3, 1));
}

TEST(QschmTest, AFilledFaceIsPaintedWhereItsHitTestAnswers)
{
  auto dessine = Entree<QschmDessineActeFn>(QSCHM_ORD_DESSINE_ACTE);
  auto couronne = Entree<QschmTestFn>(QSCHM_ORD_TEST_COURONNE);
  auto point = Entree<QschmPointFn>(QSCHM_ORD_POINT_SIMPLE);
  point(NULL, 0, 0, 0, 0);
  const int faces[] = {QSCHM_FACE_MESIALE, QSCHM_FACE_DISTALE, QSCHM_FACE_OCCLUSALE, QSCHM_FACE_VESTIBULAIRE,
                       QSCHM_FACE_LINGUALE, QSCHM_FACE_CERVICALE};
  for (int q : {0, 2})
    for (int f : faces) {
      Canvas c(1600, 720);   /* one pixel per unit */
      RECT client = {0, 0, 1600, 720};
      QschmMapping(c.dc(), &client, 0);
      dessine(c.dc(), q, 0, QSCHM_CODE_OBTURATION, f, RGB(200, 0, 0), 3, 1);
      int peints = 0, justes = 0;
      for (int x = 0; x < 1600; x += 2)
        for (int y = 0; y < 720; y += 2)
          if ((c.At(x, y) & 0xFFFFFF) == RGB(200, 0, 0)) {
            peints++;
            justes += couronne(q, 0, x, y) == f;
          }
      EXPECT_GT(peints, 10) << "face " << f << " of " << 11 + 10 * q;
      /* edges aside, the paint lies in the part: a mirrored face would score nothing */
      EXPECT_GE(justes * 100, peints * 85) << "face " << f << " of " << 11 + 10 * q << " painted outside its part";
    }
}

/* The caller's dc comes back as it was after every picture, with or without
 * a clip region of its own (the faces exclude the centre from the clip). */
TEST(QschmTest, DrawingAnActGivesTheDcBackAsItWas)
{
  auto dessine = Entree<QschmDessineActeFn>(QSCHM_ORD_DESSINE_ACTE);
  auto codeMax = Entree<QschmCodeMaxFn>(QSCHM_ORD_CODE_MAX);
  ASSERT_TRUE(dessine && codeMax);
  HPEN stylo = CreatePen(PS_SOLID, 2, RGB(1, 2, 3));
  HBRUSH brosse = CreateSolidBrush(RGB(4, 5, 6));
  for (int clip = 0; clip < 2; clip++)
    for (int code = 0; code <= codeMax(); code++) {
      Canvas c(200, 90);
      RECT client = {0, 0, 200, 90};
      QschmMapping(c.dc(), &client, 0);
      SelectObject(c.dc(), stylo);
      SelectObject(c.dc(), brosse);
      SetBkMode(c.dc(), OPAQUE);
      MoveToEx(c.dc(), 7, 9, NULL);
      if (clip) IntersectClipRect(c.dc(), 10, 10, 900, 300);
      HRGN avant = CreateRectRgn(0, 0, 0, 0), apres = CreateRectRgn(0, 0, 0, 0);
      ASSERT_EQ(clip, GetClipRgn(c.dc(), avant));
      dessine(c.dc(), 0, 5, code, 0x3F, RGB(200, 0, 0), 3, 1);
      EXPECT_EQ((HGDIOBJ)stylo, GetCurrentObject(c.dc(), OBJ_PEN)) << code;
      EXPECT_EQ((HGDIOBJ)brosse, GetCurrentObject(c.dc(), OBJ_BRUSH)) << code;
      EXPECT_EQ(OPAQUE, GetBkMode(c.dc())) << code;
      POINT p;
      GetCurrentPositionEx(c.dc(), &p);
      EXPECT_TRUE(p.x == 7 && p.y == 9) << code;
      ASSERT_EQ(clip, GetClipRgn(c.dc(), apres)) << code;
      if (clip) {
        EXPECT_TRUE(EqualRgn(avant, apres)) << code;
      }
      SelectObject(c.dc(), GetStockObject(BLACK_PEN));
      SelectObject(c.dc(), GetStockObject(WHITE_BRUSH));
      DeleteObject(avant);
      DeleteObject(apres);
    }
  DeleteObject(stylo);
  DeleteObject(brosse);
}

TEST(QschmTest, DisplacementMovesTheTooth)
{
  auto dessine = Entree<QschmDessineActeFn>(QSCHM_ORD_DESSINE_ACTE);
  auto premiere = [&](int style) {
    Canvas c(200, 90);
    RECT client = {0, 0, 200, 90};
    QschmMapping(c.dc(), &client, 0);
    dessine(c.dc(), 0, 0, 0, 0, RGB(0, 0, 200), style, 1);
    std::vector<DWORD> px = c.Pixels();
    for (int x = 0; x < 200; x++)
      for (int y = 0; y < 90; y++)
        if ((px[y * 200 + x] & 0xFFFFFF) == 0x0000C8) return x;
    return -1;
  };
  int droit = premiere(3);
  ASSERT_GE(droit, 0);
  EXPECT_LT(premiere(3 | 0x100), droit);
  EXPECT_GT(premiere(3 | 0x200), droit);
}

TEST(QschmTest, SelectionAndAllowedMarks)
{
  auto selectionne = Entree<QschmSelectionneFn>(QSCHM_ORD_SELECTIONNE);
  auto estSelectionnee = Entree<QschmDentFn>(QSCHM_ORD_EST_SELECTIONNEE);
  auto efface = Entree<QschmFenetreFn>(QSCHM_ORD_EFFACE_SELECTION);
  auto marque = Entree<QschmMarquePermiseFn>(QSCHM_ORD_MARQUE_PERMISE);
  auto effacePermises = Entree<QschmFenetreFn>(QSCHM_ORD_EFFACE_PERMISES);
  auto glisse = Entree<QschmDentFn>(QSCHM_ORD_ACCEPTE_GLISSE);
  selectionne(NULL, 1, 2, 1);
  EXPECT_EQ(1, estSelectionnee(1, 2));
  EXPECT_EQ(0, estSelectionnee(1, 3));
  efface(NULL);
  EXPECT_EQ(0, estSelectionnee(1, 2));
  EXPECT_EQ(1, glisse(0, 0)) << "without marks every tooth is drawn normally";
  marque(NULL, 0, 1, 0);
  EXPECT_EQ(0, glisse(0, 0));
  EXPECT_EQ(1, glisse(0, 1));
  effacePermises(NULL);
  EXPECT_EQ(1, glisse(0, 0));
  EXPECT_EQ(0, glisse(4, 0));
}

TEST(QschmTest, CcamCodesAndTheStringTable)
{
  auto code = Entree<QschmCodeCcamFn>(QSCHM_ORD_CODE_CCAM);
  EXPECT_EQ(QSCHM_CODE_IMPLANT, code("LBLD015"));
  EXPECT_EQ(QSCHM_CODE_COURONNE, code("HBLD038"));
  EXPECT_EQ(0, code("HBJD001"));
  EXPECT_EQ(0, code(NULL));
  char nom[64];
  /* a code's name is the string whose id is the code */
  ASSERT_GT(LoadStringA(Bibliotheque(), QSCHM_CODE_ABSENTE, nom, sizeof nom), 0);
  EXPECT_STREQ("Dent absente", nom);
  ASSERT_GT(LoadStringA(Bibliotheque(), QSCHM_CODE_SAINE, nom, sizeof nom), 0);
  EXPECT_STREQ("Dent saine", nom);
  for (int c = 0; c <= QSCHM_CODE_MAX; c++) EXPECT_GT(LoadStringA(Bibliotheque(), c, nom, sizeof nom), 0) << c;
  EXPECT_EQ(0, LoadStringA(Bibliotheque(), QSCHM_CODE_MAX + 1, nom, sizeof nom));
}

/* #4 draws code 0 in the permanent-tooth block, code 1 in the deciduous-tooth
 * block and every other code in the act's block. */
TEST(QschmTest, TheSymbolTakesItsColourFromTheBlockOfItsCode)
{
  auto symbole = Entree<QschmSymboleActeFn>(QSCHM_ORD_SYMBOLE_ACTE);
  auto derniere = (COLORREF(__stdcall *)(void))(void *)GetProcAddress(Bibliotheque(), "Qschm_CouleurSymbolePourTest");
  ASSERT_TRUE(symbole && derniere);
  const QschmCouleurRvb dent = {10, 20, 30}, lactee = {40, 50, 60}, acte = {200, 100, 0};
  const struct {
    int code;
    COLORREF attendue;
  } cas[] = {{QSCHM_CODE_SAINE, RGB(10, 20, 30)},      {QSCHM_CODE_LACTEALE, RGB(40, 50, 60)},
             {QSCHM_CODE_ABSENTE, RGB(200, 100, 0)},   {QSCHM_CODE_OBTURATION, RGB(200, 100, 0)},
             {QSCHM_CODE_MAX, RGB(200, 100, 0)}};
  for (const auto &c : cas) {
    Canvas canvas(200, 90);
    RECT client = {0, 0, 200, 90};
    QschmMapping(canvas.dc(), &client, 0);
    ASSERT_EQ(1, symbole(canvas.dc(), 0, 5, c.code, QSCHM_FACE_OCCLUSALE, &dent, &lactee, &acte, 1, 3)) << c.code;
    EXPECT_EQ(c.attendue, derniere()) << "code " << c.code;
    int n = 0;
    const DWORD pixel = (GetRValue(c.attendue) << 16) | (GetGValue(c.attendue) << 8) | GetBValue(c.attendue);
    for (DWORD p : canvas.Pixels()) n += (p & 0xFFFFFF) == pixel;
    EXPECT_GT(n, 0) << "code " << c.code << " leaves nothing in its block's colour";
  }
  /* a code out of range draws nothing and leaves the last colour */
  Canvas canvas(10, 10);
  EXPECT_EQ(0, symbole(canvas.dc(), 0, 0, QSCHM_CODE_MAX + 1, 0, &dent, &lactee, &dent, 1, 3));
  EXPECT_EQ(RGB(200, 100, 0), derniere());
}

/* The extent is centred in a window of any shape: it fills the client's
 * width or its height, and the margins of the other side are equal. */
TEST(QschmTest, TheMappingCentresTheChartInItsWindow)
{
  const struct {
    RECT client;
    int dbl;
  } cas[] = {{{0, 0, 800, 200}, 0}, {{0, 0, 400, 400}, 0}, {{0, 0, 800, 360}, 0},
             {{10, 20, 610, 520}, 1}, {{0, 0, 1000, 200}, 1}};
  for (const auto &c : cas) {
    Canvas canvas(1100, 600);
    QschmMapping(canvas.dc(), &c.client, c.dbl);
    POINT coins[2] = {{0, 0}, {QSCHM_LARGEUR, c.dbl ? QSCHM_HAUTEUR_DOUBLE : QSCHM_HAUTEUR_SIMPLE}};
    LPtoDP(canvas.dc(), coins, 2);
    const int gauche = coins[0].x - c.client.left, droite = c.client.right - coins[1].x;
    const int haut = coins[0].y - c.client.top, bas = c.client.bottom - coins[1].y;
    SCOPED_TRACE(std::to_string(c.client.right - c.client.left) + " x " +
                 std::to_string(c.client.bottom - c.client.top) + (c.dbl ? " double" : " single"));
    EXPECT_LE(abs(gauche - droite), 1) << gauche << " | " << droite;
    EXPECT_LE(abs(haut - bas), 1) << haut << " | " << bas;
    EXPECT_TRUE(gauche <= 1 || haut <= 1) << "one side filled";
    EXPECT_GE(gauche, 0);
    EXPECT_GE(haut, 0);
  }
}

/* In both layouts the FDI numbers lie in the band between the crowns (no
 * pixel of a number on a pixel of a tooth), and the ISO 3950 cross runs to
 * the edges of the window, beyond the centred extent. */
TEST(QschmTest, TheNotationKeepsOffTheCrownsAndTheCrossReachesTheFrame)
{
  auto notation = Entree<QschmNotationFn>(QSCHM_ORD_NOTATION);
  auto simple = Entree<QschmDessineActeFn>(QSCHM_ORD_DESSINE_ACTE);
  auto dbl = Entree<QschmDessineActeFn>(QSCHM_ORD_DESSINE_DOUBLE);
  ASSERT_TRUE(notation && simple && dbl);
  for (int d = 0; d < 2; d++) {
    SCOPED_TRACE(d ? "double" : "single");
    const int w = QSCHM_LARGEUR, h = d ? QSCHM_HAUTEUR_DOUBLE : QSCHM_HAUTEUR_SIMPLE;
    const RECT client = {0, 0, w, h};
    Canvas dents(w, h), numeros(w, h);
    QschmMapping(dents.dc(), &client, d);
    QschmMapping(numeros.dc(), &client, d);
    for (int q = 0; q < 4; q++)
      for (int t = 0; t < 8; t++) (d ? dbl : simple)(dents.dc(), q, t, QSCHM_CODE_SAINE, 0, RGB(200, 0, 0), 3, 1);
    ASSERT_EQ(1, notation(numeros.dc(), d, 0, 1, 0, 0, 0));
    const std::vector<DWORD> a = dents.Pixels(), b = numeros.Pixels();
    int numero = 0, dessus = 0;
    for (size_t i = 0; i < a.size(); i++) {
      if ((b[i] & 0xFFFFFF) == 0xFFFFFF) continue;
      numero++;
      if ((a[i] & 0xFFFFFF) != 0xFFFFFF) dessus++;
    }
    EXPECT_GT(numero, 0) << "the numbers are drawn";
    EXPECT_EQ(0, dessus) << "pixels of numbers on the teeth";

    /* a window wider than the extent: the cross from edge to edge */
    const RECT large = {0, 0, 3 * w / 2, h};
    Canvas croix(large.right, large.bottom);
    QschmMapping(croix.dc(), &large, d);
    ASSERT_EQ(1, notation(croix.dc(), d, 1, 0, 0, 0, 0));
    POINT milieu = {QSCHM_LARGEUR / 2, d ? 260 : 360};
    LPtoDP(croix.dc(), &milieu, 1);
    /* device pixels (GetPixel would take logical units under the mapping) */
    const std::vector<DWORD> px = croix.Pixels();
    auto trait = [&](int x, int y) { return (px[(size_t)y * large.right + x] & 0xFFFFFF) != 0xFFFFFF; };
    EXPECT_TRUE(trait(0, milieu.y)) << "the occlusal plane at the left edge";
    EXPECT_TRUE(trait(large.right - 1, milieu.y)) << "and at the right edge";
    EXPECT_TRUE(trait(milieu.x, 0)) << "the midline at the top";
    EXPECT_TRUE(trait(milieu.x, large.bottom - 1)) << "and at the bottom";
  }
}

/* The face picker as the chart opens it for an act with faces: the tooth
 * drawn at the size of the picker's area, centred, on the dialog's
 * background (screenshots face-picker-36, face-picker-36-area). */
#include <gtest/gtest.h>
#include <windows.h>

#include <string>
#include <vector>

#include "C/frame/FrameState.h"
#include "C/frame/Qschm.h"
#include "C/frame/Scoped.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "tests/chart/InscritActeFixture.h"

namespace {

/* Where the picker's pixels show the tooth (the tooth's or the act's
 * colour), and its area's corners. */
struct DentVue {
  int largeur = 0, hauteur = 0;
  int gauche = -1, droite = -1, haut = -1, bas = -1;
  uint32_t coins[4] = {};  /* 0x00RRGGBB */
};

/* The picker's area as it stands on the screen. */
DentVue LitDent(HWND zone, COLORREF dent, COLORREF acte)
{
  DentVue v;
  RECT r;
  GetWindowRect(zone, &r);
  const std::vector<uint32_t> px = GuiScreenPixels(zone);
  if (px.empty()) return v;
  v.largeur = r.right - r.left;
  v.hauteur = r.bottom - r.top;
  const uint32_t d = GuiPixel(dent), a = GuiPixel(acte);
  for (int y = 0; y < v.hauteur; y++)
    for (int x = 0; x < v.largeur; x++) {
      const uint32_t c = px[(size_t)y * v.largeur + x];
      if (c != d && c != a) continue;
      if (v.gauche < 0 || x < v.gauche) v.gauche = x;
      if (x > v.droite) v.droite = x;
      if (v.haut < 0) v.haut = y;
      v.bas = y;
    }
  const int w = v.largeur, h = v.hauteur;
  v.coins[0] = px[0];
  v.coins[1] = px[(size_t)w - 1];
  v.coins[2] = px[(size_t)(h - 1) * w];
  v.coins[3] = px[(size_t)h * w - 1];
  return v;
}

/* A client point of the single schema `schema` in the middle of the crown
 * of (q, t), as the drawing library's geometry places it (the grid of
 * PointSurDent reaches the lower teeth late); (-1, -1) when the chart's own
 * hit test does not put it on that tooth. */
POINT PointCouronne(HWND schema, int q, int t)
{
  RECT client, boite;
  GetClientRect(schema, &client);
  if (!QschmBoite(0, q, t, &boite)) return POINT{-1, -1};
  const int haut = q < 2;
  POINT p = {(boite.left + boite.right) / 2, haut ? boite.bottom - 70 : boite.top + 70};
  HDC dc = CreateCompatibleDC(NULL);
  QschmMapping(dc, &client, 0);
  LPtoDP(dc, &p, 1);
  DeleteDC(dc);
  const EtatSchemaDentaire *e = GetEtatSchema();
  if (!TrouveDentPoint(schema, p.x, p.y) || e->PositionSurvolee.quadrant != q || e->PositionSurvolee.dent != t)
    return POINT{-1, -1};
  return p;
}

}  // namespace

TEST_F(InscritActeTest, TheFacePickerDrawsTheToothAtItsAreasSizeOnTheDialogBackground)
{
  HWND pane = Ouvre();
  ASSERT_TRUE(pane != NULL);
  Choisit("SC12  ");
  const POINT p = PointCouronne(schema_, 2, 5);
  ASSERT_GE(p.x, 0) << "tooth 36 on the chart";
  /* the colours the settings give a new workstation */
  FrameOptions &o = GetFrameState()->options;
  ScopedRestore<COLORREF> dent(&o.clrDent), lactee(&o.clrLact);
  o.clrDent = RGB(0xFF, 0xFF, 0xC0);
  o.clrLact = RGB(0xFF, 0xFF, 0xFF);
  static DentVue vue;
  static int faces;
  vue = DentVue{};
  faces = -1;
  DialogScript_Expect(IDD_CLICK_DENT, [](HWND d) {
    HWND zone = GetDlgItem(d, IDC_CLICK_DENT_DESSIN);
    ASSERT_TRUE(zone != NULL);
    GuiSaveScreenshot(d, "face-picker-36");
    const FrameOptions &o = GetFrameState()->options;
    GuiSaveScreenshot(zone, "face-picker-36-area");
    vue = LitDent(zone, o.clrDent, RGB(40, 90, 200));
    /* a click in the middle of the drawn crown takes its occlusal face off
     * the act's faces (mesial and occlusal): the picker tests the faces
     * where it draws them */
    if (vue.haut >= 0) {
      GuiPressRelease(zone, vue.largeur / 2, vue.haut + (vue.bas - vue.haut) / 5);
      faces = GetEtatSchema()->FacesActe;
    }
    GuiClick(d, IDCANCEL);
  }, 0);
  ASSERT_EQ(1, GuiPressRelease(schema_, p.x, p.y));
  GuiPump(50);

  ASSERT_GT(vue.largeur, 0) << "the picker's area was captured";
  const uint32_t fond = GuiPixel(Qctrl_SkinColour(QCTRL_SKIN_DIALOG));
  for (uint32_t c : vue.coins) EXPECT_EQ(fond, c) << "the area's corners show the dialog's background";
  ASSERT_GE(vue.gauche, 0) << "the tooth is drawn";
  /* the tooth takes the area's height (its crown and roots are 83% of its
   * box) and stands in the middle of its width */
  EXPECT_GE(vue.bas - vue.haut + 1, vue.hauteur * 3 / 4) << "tooth rows " << vue.haut << ".." << vue.bas << " of " << vue.hauteur;
  EXPECT_LE(abs(vue.gauche - (vue.largeur - 1 - vue.droite)), 2)
      << "tooth columns " << vue.gauche << ".." << vue.droite << " of " << vue.largeur;
  EXPECT_EQ(QSCHM_FACE_MESIALE, faces);
}

/* bench_dessinschema [folder]: the chart's drawing overlay, in one run:
 *   1. its repaint of 200 shapes (strokes, lines, boxes, ellipses, texts)
 *      into a 800 x 360 bitmap with the chart's mapping, against the floor:
 *      the same shapes drawn by plain GDI calls in the same mapping;
 *   2. the loading of a patient's 200 shapes from DESSIN.DAT among 1,000
 *      patients' drawings, against the floor: the same records read by
 *      plain engine calls (get greater or equal, then get next).
 * Closing lines: our share (ours - floor) at most the floor for each.
 * Exits 2 when one falls short. */
#include <windows.h>
#include <stdio.h>
#include <string.h>

#include <vector>

#include "C/chart/ChartWindows.h"
#include "C/chart/Dessin.h"
#include "C/frame/FrameState.h"
#include "C/patients/PatientsState.h"
#include "bench/BenchReport.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/qschm32/qschm32.h"
#include "maker/qxbtrcl/BtrBase.h"

namespace {

const int PATIENTS = 1000, FORMES = 200, CIBLE = 500;

std::vector<uint8_t> Forme(int i)
{
  static const int genres[5] = {DESSIN_MAIN, DESSIN_LIGNE, DESSIN_RECTANGLE, DESSIN_ELLIPSE, DESSIN_TEXTE};
  const int genre = genres[i % 5];
  std::vector<int16_t> c;
  const int16_t x = (int16_t)(50 + (i * 37) % 1400), y = (int16_t)(40 + (i * 53) % 600);
  const char *texte = genre == DESSIN_TEXTE ? "Note du praticien" : "";
  if (genre == DESSIN_MAIN)
    for (int p = 0; p < 12; p++) c.insert(c.end(), {(int16_t)(x + 8 * p), (int16_t)(y + (p % 3) * 9)});
  else if (genre == DESSIN_TEXTE)
    c = {x, y};
  else
    c = {x, y, (int16_t)(x + 120), (int16_t)(y + 70)};
  std::vector<uint8_t> f(DESSIN_ENTETE + 2 * c.size() + strlen(texte), 0);
  FormeDessin *h = (FormeDessin *)f.data();
  h->longueur = (uint32_t)f.size();
  h->genre = (uint16_t)genre;
  h->epaisseur = (uint16_t)(1 + 2 * (i % 3));
  h->couleur = RGB(20 * (i % 12), 100, 200);
  h->mot = (uint16_t)(genre == DESSIN_TEXTE ? strlen(texte) : c.size());
  memcpy(f.data() + DESSIN_ENTETE, c.data(), 2 * c.size());
  memcpy(f.data() + DESSIN_ENTETE + 2 * c.size(), texte, strlen(texte));
  return f;
}

/* The floor of the repaint: the same shapes by plain GDI calls. */
void PeintSimple(HDC dc, const std::vector<std::vector<uint8_t>> &formes)
{
  HFONT police = (HFONT)GetStockObject(DEFAULT_GUI_FONT);
  for (const auto &f : formes) {
    const FormeDessin *h = (const FormeDessin *)f.data();
    const int16_t *c = (const int16_t *)(f.data() + DESSIN_ENTETE);
    HPEN p = CreatePen(h->genre == DESSIN_RECTANGLE || h->genre == DESSIN_ELLIPSE ? PS_INSIDEFRAME : PS_SOLID,
                       h->epaisseur, h->couleur);
    HGDIOBJ ancienne = SelectObject(dc, p);
    SelectObject(dc, GetStockObject(NULL_BRUSH));
    if (h->genre == DESSIN_MAIN || h->genre == DESSIN_LIGNE) {
      MoveToEx(dc, c[0], c[1], NULL);
      for (int i = 1; i < h->mot / 2; i++) LineTo(dc, c[2 * i], c[2 * i + 1]);
    } else if (h->genre == DESSIN_RECTANGLE) {
      Rectangle(dc, c[0], c[1], c[2], c[3]);
    } else if (h->genre == DESSIN_ELLIPSE) {
      Ellipse(dc, c[0], c[1], c[2], c[3]);
    } else {
      SelectObject(dc, police);
      RECT r = {c[0], c[1], c[0] + 400, c[1] + 60};
      DrawTextA(dc, (const char *)(c + 2), h->mot, &r, DT_WORDBREAK | DT_NOPREFIX);
    }
    SelectObject(dc, ancienne);
    DeleteObject(p);
  }
}

/* The floor of the loading: the patient's records read plainly. */
double LectureSimple(const char *dossier, int *n)
{
  const double t = BenchNowMs();
  char pos[BTR_POSBLOCK_SIZE] = {0}, cle[MAX_PATH];
  snprintf(cle, sizeof cle, "%sDESSIN.DAT", dossier);
  std::vector<uint8_t> rec(65535);
  uint16_t len = 28;
  BtrRawCall(B_OPEN, pos, rec.data(), &len, cle, 0);
  DessinRec k = {CIBLE, 0, 0};
  *n = 0;
  len = 65535;
  for (int st = BtrRawCall(B_GET_GE, pos, rec.data(), &len, &k, 0); st == B_OK && k.numPatient == CIBLE;
       len = 65535, st = BtrRawCall(B_GET_NEXT, pos, rec.data(), &len, &k, 0))
    (*n)++;
  BtrRawCall(B_CLOSE, pos, NULL, &len, NULL, 0);
  return BenchNowMs() - t;
}

}  // namespace

int main(int argc, char **argv)
{
  char dossier[MAX_PATH];
  BenchDataFolder(argc, argv, "dessin", dossier, sizeof dossier);
  Vizova_SetDataDir(dossier);
  GetFrameState()->cabinetCourant = 1;
  std::vector<std::vector<uint8_t>> formes;
  for (int i = 0; i < FORMES; i++) formes.push_back(Forme(i));

  /* 1,000 drawings: 200 shapes for the patient read, 5 for the others */
  double t0 = BenchNowMs();
  for (int p = 1; p <= PATIENTS; p++) {
    GetPatientsState()->client.numero = p;
    LibereDessinPatient();
    const int n = p == CIBLE ? FORMES : 5;
    for (int i = 0; i < n; i++) AjouteFormeDessin((const FormeDessin *)formes[(i + p) % FORMES].data());
    EnregistreDessinPatient();
  }
  printf("fill: %d drawings in %.0f ms\n", PATIENTS, BenchNowMs() - t0);

  int ok = 1;
  GetPatientsState()->client.numero = CIBLE;
  int lus = 0;
  const double plancherLecture = MeilleurDe(5, [&] { return LectureSimple(dossier, &lus); });
  const double lecture = MeilleurDe(5, [&] {
    const double t = BenchNowMs();
    ChargeDessinPatient();
    return BenchNowMs() - t;
  });
  printf("load: %d shapes (%d records read plainly) in %.2f ms, floor %.2f ms\n", NbFormesDessin(), lus, lecture,
         plancherLecture);

  HDC ecran = GetDC(NULL);
  HDC dc = CreateCompatibleDC(ecran);
  HBITMAP b = CreateCompatibleBitmap(ecran, 800, 360);
  ReleaseDC(NULL, ecran);
  SelectObject(dc, b);
  RECT client = {0, 0, 800, 360};
  QschmMapping(dc, &client, 0);
  const double plancherPeint = MeilleurDe(5, [&] {
    const double t = BenchNowMs();
    PeintSimple(dc, formes);
    GdiFlush();
    return BenchNowMs() - t;
  });
  LibereDessinPatient();
  for (const auto &f : formes) AjouteFormeDessin((const FormeDessin *)f.data());
  const double peint = MeilleurDe(5, [&] {
    const double t = BenchNowMs();
    PeintDessin(dc);
    GdiFlush();
    return BenchNowMs() - t;
  });
  printf("repaint: %d shapes in %.2f ms, floor %.2f ms\n", NbFormesDessin(), peint, plancherPeint);
  DeleteDC(dc);
  DeleteObject(b);
  LibereDessinPatient();

  ok &= BenchLine("dessin", "repaint_200_share_vs_plain_gdi", (peint - plancherPeint) / plancherPeint, "ratio", 1.0);
  ok &= BenchLine("dessin", "load_200_share_vs_plain_engine", (lecture - plancherLecture) / plancherLecture, "ratio", 1.0);
  return ok ? 0 : 2;
}

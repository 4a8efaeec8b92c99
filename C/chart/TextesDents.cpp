/* The tooth texts handed to the coding assistants and the replaced-tooth
 * and implant-code tests. */
#include <stdio.h>
#include <string.h>

#include "C/chart/ChartWindows.h"
#include "C/chart/EtatSchema.h"
#include "C/chart/Qschm.h"

namespace {
void Copie(const char *texte, char *out, int taille)
{
  if (!out || taille <= 0) return;
  snprintf(out, (size_t)taille, "%s", texte);
}
void Ajoute(char *texte, size_t taille, int n)
{
  size_t l = strlen(texte);
  if (l + 4 < taille) snprintf(texte + l, taille - l, "%d;", n);
}
}  // namespace

void GetTexteDentsSelectionnees(char *out, int taille)
{
  char texte[200] = "";
  for (int q = 0; q < 4; q++)
    for (int t = 0; t < 8; t++)
      if (QschmEstSelectionnee(q, t)) Ajoute(texte, sizeof texte, NumDentPosition(q, t));
  Copie(texte, out, taille);
}

void GetTexteDentsAbsentes(char *out, int taille, int sansRemplacees)
{
  char texte[200] = "";
  for (int q = 0; q < 4; q++)
    for (int t = 0; t < 8; t++)
      if (IsDentAbsente(q, t) && !(sansRemplacees && IsDentRemplacee(q, t))) Ajoute(texte, sizeof texte, NumDentPosition(q, t));
  Copie(texte, out, taille);
}

void GetTexteDentsLactees(char *out, int taille)
{
  char texte[200] = "";
  for (int q = 0; q < 4; q++)
    for (int t = 0; t < 8; t++)
      if (GetDecalageDentLactee(q, t)) Ajoute(texte, sizeof texte, 11 + 10 * q + t);
  Copie(texte, out, taille);
}

int IsCodeImplantCCAM(const char *code)
{
  static const char *const codes[] = {"LBLD075", "LBLD066", "LBLD281", "LBLD117", "LBLD015", "LBLD010", "LBLD013", "LBLD004",
                                      "LBLD020", "LBLD025", "LBLD026", "LBLD038", "LBLD200", "LBLD294", "LBLD261"};
  if (!code) return 0;
  for (const char *c : codes)
    if (strcmp(code, c) == 0) return 1;
  return 0;
}

namespace {
int ListeRemplacee(int mode, int q, int t)
{
  HGLOBAL b;
  uint16_t n;
  if (!GetListeSoinsDent(mode, q, t, &b, &n)) return 0;
  const LigneHisto *el = (const LigneHisto *)GlobalLock(b);
  if (!el) return 0;
  int r = 0;
  for (int i = 0; i < n && !r; i++) {
    char code[17];
    memcpy(code, el[i].soin2.codeCCAM, 16);
    code[16] = 0;
    r = el[i].soin.codeGraphique == CODE_GRAPHIQUE_REMPLACEE || IsCodeImplantCCAM(code);
  }
  GlobalUnlock(b);
  return r;
}
}  // namespace

/* A replacement act (graphic code 11 or an implant code) in the lists the
 * chart shows: the initial schema always, the current acts unless the chart
 * shows the initial schema, the plan only while it shows the plan. (The
 * "replaced" status of the painting, EtatDentListes, answers another
 * question: whether an absent tooth is drawn as replaced.) */
int IsDentRemplacee(int q, int t)
{
  if (!PositionValide(q, t)) return 0;
  HWND schema = GetSchemaPrincipal();
  int montre = schema ? GetModeListeSchema(schema) : SCHEMA_MODE_ACTES;
  if (ListeRemplacee(SCHEMA_MODE_INITIAL, q, t)) return 1;
  if (montre != SCHEMA_MODE_INITIAL && ListeRemplacee(SCHEMA_MODE_ACTES, q, t)) return 1;
  return montre == SCHEMA_MODE_PLAN && ListeRemplacee(SCHEMA_MODE_PLAN, q, t);
}

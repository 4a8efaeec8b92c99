/* The practitioner's card read into the practice sheet's practitioner data:
 * the module's read, and the merge of what the card carries. */
#include "C/acts/DonneesPraticien.h"

#include <string.h>

#include <memory>

#include "C/frame/Dialog.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"

namespace {

// Reads the practitioner's card into a zeroed scratch block and merges it into the sheet's block,
// so that a failed read leaves the sheet as it was. LitCartePraticienDans disables the dialog
// around LitCartePraticienModule, which reads the card and hands it to ConvertitCartePraticien
// when it carries a situation.
int Blanc(const char *texte, size_t n)
{
  for (size_t i = 0; i < n; i++)
    if (texte[i] != ' ' && texte[i] != 0) return 0;
  return 1;
}

// Copies a whole field, arrays included, which plain assignment cannot do.
template <typename T>
void Copie(T &cible, const T &source)
{
  memcpy(&cible, &source, sizeof cible);
}

void ConvertitSituation(SituationPraticien *s, const SituationPraticien *c)
{
  // The sheet's approvals and flags are set aside before the structure copy overwrites them; an
  // approval comes back where the card's is blank.
  char gardees[3][APPROBATION_LEN];
  memcpy(gardees, s->approbation, sizeof gardees);
  const uint16_t flags = s->flags;
  *s = *c;
  for (int k = 0; k < 3; k++)
    if (Blanc(c->approbation[k], APPROBATION_LEN)) memcpy(s->approbation[k], gardees[k], APPROBATION_LEN);
  // A '0' as third character of the billing number, or a specialty beginning with "99", sets the
  // flag; otherwise it is cleared. The other bits stay the sheet's, not the card's.
  const int sansControle = c->numeroFacturation[2] == '0' || !memcmp(c->specialite, "99", 2);
  s->flags = (uint16_t)(sansControle ? flags | SITUATION_SANS_CONTROLE : flags & ~SITUATION_SANS_CONTROLE);
}

}  // namespace

int NombreSituations(int count) { return count < 0 ? 0 : count > SITUATIONS_MAX ? SITUATIONS_MAX : count; }

int SituationCourante(const DonneesPraticien *d)
{
  const int i = d->situationCourante;
  // Index 0 is also the answer when there is no situation, so a caller must check the count
  // separately.
  return i < 0 || i >= NombreSituations(d->nbSituations) ? 0 : i;
}

void ConvertitCartePraticien(DonneesPraticien *bloc, const DonneesPraticien *carte, int count)
{
  const int n = NombreSituations(count);
  Copie(bloc->carte640, carte->carte640);
  bloc->code642 = carte->code642;
  Copie(bloc->numeroIdent, carte->numeroIdent);
  bloc->cleIdent = carte->cleIdent;
  Copie(bloc->civilite, carte->civilite);
  Copie(bloc->nom, carte->nom);
  Copie(bloc->prenom, carte->prenom);
  Copie(bloc->carte732, carte->carte732);
  bloc->carte740 = carte->carte740;
  bloc->lectureCarte = 'O';
  bloc->marque750 = 'O';
  bloc->situationCourante = 0;
  bloc->nbSituations = (int16_t)n;
  // The merge goes by index: card situation i takes over the approvals kept in sheet situation i.
  for (int i = 0; i < n; i++) ConvertitSituation(&bloc->situations[i], &carte->situations[i]);
}

int LitCartePraticienModule(HWND window, DonneesPraticien *bloc, int a, int b)
{
  std::unique_ptr<DonneesPraticien> carte(new DonneesPraticien());
  memset(carte.get(), 0, sizeof *carte);
  int32_t count = 0;
  if (ImpModule117(window, CabinetCourant(), carte.get(), &count, a, b) != 0) {
    LOG(INFO) << "LitCartePraticienModule : no card read";
    return 0;
  }
  if (count > SITUATIONS_MAX) LOG(WARNING) << "LitCartePraticienModule : " << count << " situations, " << (int)SITUATIONS_MAX << " kept";
  const int n = NombreSituations(count);
  // A card without situations leaves the identity fields alone, but the count below still becomes
  // 0.
  if (n > 0) ConvertitCartePraticien(bloc, carte.get(), n);
  bloc->nbSituations = (int16_t)n;
  return n;
}

int LitCartePraticienDans(HWND dialog, DonneesPraticien *bloc, int a, int b)
{
  HCURSOR avant = SetWaitCursor();
  if (dialog) EnableWindow(dialog, FALSE);
  const int n = LitCartePraticienModule(dialog, bloc, a, b);
  if (dialog) EnableWindow(dialog, TRUE);
  SetCursor(avant);
  return n;
}

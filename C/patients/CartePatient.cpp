/* The pieces of a card-read patient (see CartePatient.h). */
#include "C/patients/CartePatient.h"

#include <stdlib.h>
#include <string.h>

#include <string>

#include "C/frame/FrameState.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/patients/Clients2File.h"
#include "C/patients/Mutuelle.h"
#include "C/patients/PatientsState.h"
#include "C/patients/SaveClients2.h"
#include "maker/DEZOD32/DEZOD32.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "res/PatientFileIds.h"

namespace {

enum {
  BLOC_PRATIQUE = 2563,
  PRATICIEN_INDEX = 751, PRATICIEN_COUNT = 753, PRATICIENS = 860, PRATICIEN_SIZE = 226,
  CLE_ORGANISME = 267, ITEM_ORGANISME = 240, TEXTE_CAISSE = 230
};

/* The text of a fixed field, without its trailing blanks and NULs. */
std::string Champ(const char *p, size_t n)
{
  size_t len = strnlen(p, n);
  std::string s(p, len);
  size_t b = s.find_first_not_of(' ');
  if (b == std::string::npos) return std::string();
  size_t e = s.find_last_not_of(' ');
  return s.substr(b, e - b + 1);
}

/* Parts joined by single blanks, empty parts left out. */
std::string Joint(std::initializer_list<const std::string *> parts)
{
  std::string out;
  for (const std::string *p : parts) {
    if (p->empty()) continue;
    if (!out.empty()) out += ' ';
    out += *p;
  }
  return out;
}

/* Joined by blanks when that fits in `place`, else run together. */
std::string JointDansPlace(std::initializer_list<const std::string *> parts, size_t place)
{
  std::string avec = Joint(parts);
  if (avec.size() <= place) return avec;
  std::string sans;
  for (const std::string *p : parts) sans += *p;
  return sans;
}

void Pose(char *field, size_t width, const std::string &text)
{
  memcpy(field, text.data(), text.size() < width ? text.size() : width);
}

}  // namespace

int GetCiviliteCarte(const sclient &agregat)
{
  const CLIENTW2 *c2 = (const CLIENTW2 *)agregat.clients2;
  const char qualite = c2->qualite[1];
  const char sexe = agregat.client[offsetof(CLIENTW, numSS)];
  if (qualite == '0') return sexe == '2' ? 1 : 0;
  if (strchr("23458", qualite) && qualite) return sexe != '2' ? 1 : 0;
  return -1;
}

void AssembleAdresseCarte(const char *adresse)
{
  CLIENTW *c = ClientCourant();
  tag_clie3Indx *e = IndexCourant();
  const std::string l1 = Champ(adresse, ADRESSE_CARTE_LIGNE), l2 = Champ(adresse + 32, ADRESSE_CARTE_LIGNE);
  const std::string l3 = Champ(adresse + 64, ADRESSE_CARTE_LIGNE), l4 = Champ(adresse + 96, ADRESSE_CARTE_LIGNE);
  Pose(e->adresse1, sizeof e->adresse1, Joint({&l1, &l2}));
  Pose(e->adresse2, sizeof e->adresse2, Joint({&l3, &l4}));
  std::string tout = Joint({&l1, &l2, &l3, &l4});
  const size_t ligne = sizeof c->adresse1;
  if (l1.size() + l2.size() >= 1 && l1.size() + l2.size() <= ligne && l3.size() + l4.size() <= ligne) {
    Pose(c->adresse1, ligne, JointDansPlace({&l1, &l2}, ligne));
    Pose(c->adresse2, ligne, JointDansPlace({&l3, &l4}, ligne));
  } else if (!l1.empty() && l2.size() + l3.size() + l4.size() <= ligne) {
    Pose(c->adresse1, ligne, l1);
    Pose(c->adresse2, ligne, JointDansPlace({&l2, &l3, &l4}, ligne));
  } else if (tout.size() <= ligne) {
    Pose(c->adresse1, ligne, tout);
  } else {
    /* Longer than both lines: what fits is kept rather than nothing, since
     * the stored address was cleared for the card's. */
    if (tout.size() > 2 * ligne) tout.resize(2 * ligne);
    Pose(c->adresse1, ligne, tout.substr(0, ligne));
    Pose(c->adresse2, ligne, tout.substr(ligne));
  }
  memcpy(c->codePostal, adresse + ADRESSE_CARTE_CP, sizeof c->codePostal);
  memcpy(e->codePostal, adresse + ADRESSE_CARTE_CP, sizeof c->codePostal);
  memset(c->ville, ' ', sizeof c->ville);
  Pose(c->ville, sizeof c->ville, Champ(adresse + ADRESSE_CARTE_VILLE, 27));
}

void AlerteDateNaissanceCarte(void)
{
  MessageTexte(NULL,
               "La date de naissance lue sur la carte Vitale est incohérente.\nVeuillez la modifier sur la fiche "
               "patient de Talvo pour pouvoir générer la FSE sécurisée.\r\n \r\nMise à jour de cette carte à "
               "préconiser.",
               MB_OK | MB_ICONEXCLAMATION);
}

static const MUTUELLE *MutuelleCarte(const PATDATA *data)
{
  return (const MUTUELLE *)(data->champs.agregat + AGREGAT_MUTUELLE);
}

int IsIdentAMCLong(const PATDATA *data)
{
  const MUTUELLE *m = MutuelleCarte(data);
  return Champ(m->numeroOrganisme, 16).size() > 5 || Champ(m->texteContrat, 16).size() > 5;
}

int IsAMCPresent(const PATDATA *data)
{
  const MUTUELLE *m = MutuelleCarte(data);
  return !Champ(m->numeroOrganisme, 16).empty() || !Champ(m->texteContrat, 16).empty() ||
         !Champ(m->couverture, 30).empty();
}

void SetLibelleMutuelleCarte(int flag, char *champ)
{
  memset(champ, 0, 30);
  if (!flag) return;
  char texte[64] = "";
  LoadResString(IDS_MUTUELLE_CARTE, texte, sizeof texte);
  memcpy(champ, texte, strnlen(texte, 30));
}

const char *PraticienCarte(uint8_t *bloc)
{
  if (!Vizova_CopyPracticeBlock(GetFrameState()->cabinetCourant, bloc)) return NULL;
  int16_t index, count;
  memcpy(&index, bloc + PRATICIEN_INDEX, 2);
  memcpy(&count, bloc + PRATICIEN_COUNT, 2);
  if (index < 0 || index >= count) index = 0;
  /* The count comes from the file: an entry past the block is not read. */
  if (PRATICIENS + PRATICIEN_SIZE * (size_t)index + 2 > BLOC_PRATIQUE) return NULL;
  return (const char *)bloc + PRATICIENS + PRATICIEN_SIZE * index;
}

int SauveClients2Carte(HWND window, int32_t numero, sclient *agregat, int32_t carte, int32_t couvertureComp)
{
  char cle[CLE_ORGANISME] = {};
  if (!GlobalBlockEnsure(&GetPatientsState()->clients2, CLIENTW2_INITIAL)) return 0;
  CLIENTW2 *c2 = (CLIENTW2 *)agregat->clients2;
  c2->numero = numero;
  c2->carte = carte ? 'O' : 'N';

  static uint8_t bloc[BLOC_PRATIQUE];
  char specialite[3] = "19";
  if (const char *p = PraticienCarte(bloc)) memcpy(specialite, p, 2);

  const uint8_t *o = agregat->clients2;
  cle[0] = (char)o[264];
  cle[1] = (char)o[366];
  cle[2] = (char)o[367];
  cle[3] = '0';
  cle[4] = '0';
  DezodOrganisme org = {};
  const char *textes[CLIENTW2_TEXTES] = {};
  HCURSOR avant = SetCursor(LoadCursor(NULL, IDC_WAIT));
  if (Dezod_FindOrganisme(window, atoi(specialite), cle, 0, (const char *)o + 265, &org))
    for (int i = 0; i < 6 && i < CLIENTW2_TEXTES; i++) textes[i] = org.textes[i];
  SetCursor(avant);

  char item[ITEM_ORGANISME] = {};
  item[0] = 3;
  memcpy(item + 1, o + 368, 2);
  item[3] = (char)o[370];
  item[4] = 4;
  memcpy(item + 5, o + 371, 4);
  item[9] = (char)Dezod_TexteCaisse(window, (const char *)o + 366, (const char *)o + 368, (const char *)o + 371,
                                    item + 10, TEXTE_CAISSE);

  SetModeCarteClients2();
  SaveClients2Args a = {};
  a.numero = numero;
  a.depuisFiche = 0;
  a.fixe = c2;
  for (int i = 0; i < CLIENTW2_TEXTES; i++) a.textes[i] = textes[i];
  a.itemOrganisme = item;
  a.droits = (const uint8_t *)agregat + AGREGAT_DROITS;
  a.centre = "99999";
  a.clie4Travail = (const uint8_t *)agregat + AGREGAT_CLIE4;
  a.clie4VarLength = AGREGAT_CLIE4_VAR_LONGUEUR;
  a.clie4Var = (const uint8_t *)agregat + AGREGAT_CLIE4_VAR;
  a.mutuelle = MutuelleCourante();
  a.couvertureComp = couvertureComp;
  SaveClients2Patient(&a);
  return 1;
}

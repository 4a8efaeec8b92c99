/* The FINESS numbers the user builds up: "NumerosFiness.ini" in the
 * configuration library's data folder, section "NumérosFiness", one key per
 * number whose value is the establishment's name. In a combo each entry
 * reads number, " :\t ", name; the first entry is one blank.
 *
 * What the user types becomes a key and a value of a profile file: a number
 * keeps only digits and 'A'/'B' (the numbers of Corsica), a name loses '=',
 * '[', ']' and line breaks and may not begin with ';', so that no entry can
 * change what the file says beside it. */
#include "C/acts/FicheActe.h"

#include <stdlib.h>
#include <string.h>

#include <string>

#include "C/frame/Dialog.h"
#include "maker/QCTRL32/QCTRL32.h"
#include "maker/VIZOVA32/VIZOVA32.h"

namespace {

const char kFichier[] = "NumerosFiness.ini";
const char kSection[] = "NumérosFiness"; /* CP1252 once compiled */
const DWORD kBlocCles = 32768;
const DWORD kValeurMax = 256;
/* On the combo: its entries are the file's, or the user changed them. */
const char PROP_LISTE[] = "NumerosFinessListe";
enum { LISTE_LUE = 1, LISTE_MODIFIEE = 2 };

/* The file's path, "" when there is no data folder. */
std::string CheminFiness(void)
{
  const char *dir = Vizova_DataDir();
  return dir && dir[0] ? std::string(dir) + kFichier : std::string();
}

/* `texte` over `n` bytes (all when n < 0), trimmed of blanks. */
std::string Coupe(const char *texte, int n)
{
  std::string t = texte ? (n < 0 ? std::string(texte) : std::string(texte, (size_t)n)) : std::string();
  Qctrl_Trim(&t[0]);
  t.resize(strlen(t.c_str()));
  return t;
}

}  // namespace

int IsNumeroFinessValide(const char *numero)
{
  if (!numero || !numero[0]) return 0;
  for (const char *p = numero; *p; p++)
    if (!((*p >= '0' && *p <= '9') || *p == 'A' || *p == 'B')) return 0;
  return 1;
}

int NettoieNumeroFiness(char *numero)
{
  if (!numero) return 0;
  char *o = numero;
  int retires = 0;
  for (const char *p = numero; *p; p++) {
    const char c = (*p >= 'a' && *p <= 'b') ? (char)(*p - 'a' + 'A') : *p;
    if ((c >= '0' && c <= '9') || c == 'A' || c == 'B') *o++ = c;
    else retires++;
  }
  *o = 0;
  return retires;
}

int NettoieNomFiness(char *nom)
{
  if (!nom) return 0;
  char *o = nom;
  int retires = 0;
  for (const char *p = nom; *p; p++) {
    if (*p == '=' || *p == '[' || *p == ']' || *p == '\r' || *p == '\n') retires++;
    else *o++ = *p;
  }
  *o = 0;
  Qctrl_Trim(nom);
  while (nom[0] == ';') {
    memmove(nom, nom + 1, strlen(nom));
    Qctrl_Trim(nom);
    retires++;
  }
  return retires;
}

int FormeEntreeFiness(const char *numero, const char *nom, char *out, int size)
{
  if (!out || size <= 0) return 0;
  const std::string e = Coupe(numero, -1) + FINESS_SEPARATEUR + Coupe(nom, -1);
  if ((int)e.size() >= size) return 0;
  memcpy(out, e.c_str(), e.size() + 1);
  return 1;
}

int SepareEntreeFiness(const char *entree, char *numero, int tailleNumero, char *nom, int tailleNom)
{
  const char *sep = entree ? strstr(entree, FINESS_SEPARATEUR) : NULL;
  if (numero && tailleNumero > 0) numero[0] = 0;
  if (nom && tailleNom > 0) nom[0] = 0;
  if (!sep) return 0;
  const std::string n = Coupe(entree, (int)(sep - entree));
  const std::string v = sep + strlen(FINESS_SEPARATEUR);
  if (numero && tailleNumero > 0) {
    strncpy(numero, n.c_str(), (size_t)tailleNumero - 1);
    numero[tailleNumero - 1] = 0;
  }
  if (nom && tailleNom > 0) {
    strncpy(nom, v.c_str(), (size_t)tailleNom - 1);
    nom[tailleNom - 1] = 0;
  }
  return 1;
}

int FillComboNumerosFiness(HWND combo)
{
  /* Entries the user added or deleted are written before the list is read
   * again (the sheet prepared for another act), not lost. */
  if (combo && (INT_PTR)GetPropA(combo, PROP_LISTE) == LISTE_MODIFIEE) WriteComboNumerosFiness(combo);
  const std::string chemin = CheminFiness();
  if (!combo || chemin.empty() || GetFileAttributesA(chemin.c_str()) == INVALID_FILE_ATTRIBUTES) return 0;
  SendMessageA(combo, CB_RESETCONTENT, 0, 0);
  SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)" ");
  char *cles = (char *)calloc(kBlocCles, 1);
  if (!cles) return 1;
  GetPrivateProfileStringA(kSection, NULL, "", cles, kBlocCles, chemin.c_str());
  for (const char *cle = cles; *cle; cle += strlen(cle) + 1) {
    char valeur[kValeurMax + 1] = "";
    GetPrivateProfileStringA(kSection, cle, "", valeur, sizeof valeur, chemin.c_str());
    if (!valeur[0]) continue;
    const std::string e = std::string(cle) + FINESS_SEPARATEUR + valeur;
    SendMessageA(combo, CB_ADDSTRING, 0, (LPARAM)e.c_str());
  }
  free(cles);
  SetPropA(combo, PROP_LISTE, (HANDLE)LISTE_LUE);
  return 1;
}

void MarqueNumerosFinessModifies(HWND combo)
{
  if (combo) SetPropA(combo, PROP_LISTE, (HANDLE)LISTE_MODIFIEE);
}

int WriteComboNumerosFiness(HWND combo)
{
  const std::string chemin = CheminFiness();
  if (!combo || !IsWindow(combo) || chemin.empty() || !GetPropA(combo, PROP_LISTE)) return 0;
  RemovePropA(combo, PROP_LISTE);
  WritePrivateProfileStringA(kSection, NULL, NULL, chemin.c_str());
  const int n = (int)SendMessageA(combo, CB_GETCOUNT, 0, 0);
  for (int i = 0; i < n; i++) {
    const std::string e = TexteEntreeCombo(combo, i);
    char numero[64], nom[kValeurMax + 1];
    if (!SepareEntreeFiness(e.c_str(), numero, sizeof numero, nom, sizeof nom)) continue;
    /* An entry that would not stay one key and one value is left out. */
    NettoieNomFiness(nom);
    if (!IsNumeroFinessValide(numero) || !nom[0]) continue;
    WritePrivateProfileStringA(kSection, numero, nom, chemin.c_str());
  }
  WritePrivateProfileStringA(NULL, NULL, NULL, chemin.c_str()); /* flushes the profile cache */
  return 1;
}

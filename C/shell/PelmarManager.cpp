/* The messaging bridge "PelmarMSG.dll": the current patient handed to its
 * two exports as BSTR texts, each freed after the call. */
#include "C/shell/PelmarManager.h"

#include <stdio.h>
#include <string.h>
#include <time.h>

#include "C/frame/BstrText.h"
#include "C/frame/Clock.h"
#include "C/frame/Dates.h"
#include "C/frame/FrameState.h"
#include "maker/ZERUDA32/ZERUDA32.h"

namespace ExternalSoftware {
namespace Interface {

namespace {

// GetProcAddress gives an untyped address, so these types alone fix the arguments and the calling
// convention. They must agree with the library's exports, or the call corrupts the stack or its
// arguments.
typedef int32_t(WINAPI *PelmarNewFn)(BSTR dossier, BSTR nom, BSTR prenom, BSTR naissance, int32_t sexe,
                                     BSTR cabinet, BSTR vide1, BSTR vide2);
typedef int32_t(WINAPI *PelmarAutoSelectFn)(BSTR dossier, BSTR nom, BSTR prenom, BSTR naissance, BSTR poste,
                                            BSTR jour, BSTR heure, BSTR vide1, BSTR vide2, BSTR zero);

// strnlen bounds the read because a record field may fill its whole array without a closing zero.
std::string Champ(const char *field, size_t size) { return CPelmarManager::TrimPelmar(std::string(field, strnlen(field, size))); }

/* The patient's fields as the bridge takes them. */
struct Identite {
  std::string dossier, nom, prenom, naissance;
};

// Both exports get the same four texts from here. Slashes in the birth date become dots, the
// separator AutoSelect also uses for the day.
Identite IdentiteDe(const CLIENTW *c)
{
  Identite id;
  id.dossier = Champ(c->dossier, sizeof c->dossier);
  id.nom = Champ(c->nom, sizeof c->nom);
  id.prenom = Champ(c->prenom, sizeof c->prenom);
  id.naissance = PackedDateText(c->dateNaissance);
  for (char &ch : id.naissance)
    if (ch == '/') ch = '.';
  return id;
}

/* 'F' for "Mme" or "Mle", else 'M' for "Mr.", else '?'. */
int32_t Sexe(const CLIENTW *c)
{
  const std::string civilite(c->civilite, strnlen(c->civilite, sizeof c->civilite));
  // The feminine titles are looked for first and anywhere in the field, so a text holding both
  // "Mr." and "Mme" gives 'F'. The search is case-sensitive.
  if (civilite.find("Mme") != std::string::npos || civilite.find("Mle") != std::string::npos) return 'F';
  if (civilite.find("Mr.") != std::string::npos) return 'M';
  return '?';
}

/* The practice's name from the names table, trimmed; false outside 1..the
 * number of practices. */
bool NomCabinet(int practice, std::string *out)
{
  const CabinetsState &cab = GetFrameState()->cabinets;
  // Practices count from 1 and the table from 0, so practice 1 reads noms[0]. A refused number
  // leaves out untouched.
  if (practice < 1 || practice > cab.nbCabinets || practice > CONSTW_MAX_CABINETS) return false;
  *out = Champ(cab.noms[practice - 1], 32);
  return true;
}

std::string Formate(const char *format)
{
  SYSTEMTIME st;
  ClockLocalTime(&st);
  // struct tm counts years from 1900 and months from 0: March 2024 is stored as 124 and 2. The day
  // of the week starts at Sunday = 0 in both structures.
  struct tm t = {};
  t.tm_year = st.wYear - 1900;
  t.tm_mon = st.wMonth - 1;
  t.tm_mday = st.wDay;
  t.tm_hour = st.wHour;
  t.tm_min = st.wMinute;
  t.tm_sec = st.wSecond;
  t.tm_wday = st.wDayOfWeek;
  char buffer[64] = "";
  strftime(buffer, sizeof buffer, format, &t);
  return buffer;
}

std::string NomPoste(void)
{
  char name[513] = "";
  // One byte less than the buffer, which starts zeroed, so the name stays terminated. A failed
  // call gives an empty name.
  DWORD size = 512;
  if (!GetComputerNameA(name, &size)) name[0] = 0;
  return name;
}

}  // namespace

// Loads the library and both exports, or nothing. The other methods rely on this: a non-null
// module_ means that both addresses are valid.
CPelmarManager::CPelmarManager() : module_(NULL), newPatient_(NULL), autoSelect_(NULL)
{
  module_ = Zeruda_LoadLibrary("PelmarMSG.dll");
  if (!module_) return;
  newPatient_ = GetProcAddress(module_, "fnPelmarNew");
  autoSelect_ = GetProcAddress(module_, "fnPelmarAutoSelect");
  if (!newPatient_ || !autoSelect_) {
    // One missing export drops the library altogether, so that no half-usable bridge remains.
    FreeLibrary(module_);
    module_ = NULL;
    newPatient_ = autoSelect_ = NULL;
  }
}

CPelmarManager::~CPelmarManager()
{
  // The export addresses die with the library, so they are cleared along with it.
  if (module_) FreeLibrary(module_);
  module_ = NULL;
  newPatient_ = autoSelect_ = NULL;
}

// Only the ends are trimmed: " Le Goff " gives "Le Goff". A text of blanks alone gives an empty
// one, which NewPatient tests for.
std::string CPelmarManager::TrimPelmar(const std::string &text)
{
  static const char kBlancs[] = " \t\f\v\n\r";
  const size_t first = text.find_first_not_of(kBlancs);
  if (first == std::string::npos) return std::string();
  const size_t last = text.find_last_not_of(kBlancs);
  return text.substr(first, last - first + 1);
}

// Answers 0 without a call when the library is absent, the patient is null or its file number is
// blank; otherwise the export's own answer.
int CPelmarManager::NewPatient(const CLIENTW *c)
{
  if (!module_ || !c) return 0;
  const Identite id = IdentiteDe(c);
  if (id.dossier.empty()) return 0;
  std::string cabinet;
  const bool avecCabinet = NomCabinet(c->cabinet, &cabinet);
  // These objects own the texts and live to the end of the function, so the pointers from Get()
  // hold throughout the call.
  ScopedBstr dossier(id.dossier.c_str()), nom(id.nom.c_str()), prenom(id.prenom.c_str()),
      naissance(id.naissance.c_str()), vide1(""), vide2("");
  // A practice number outside the table passes null here rather than an empty name.
  ScopedBstr nomCabinet(avecCabinet ? cabinet.c_str() : NULL, false);
  return reinterpret_cast<PelmarNewFn>(reinterpret_cast<void *>(newPatient_))(
      dossier.Get(), nom.Get(), prenom.Get(), naissance.Get(), Sexe(c), nomCabinet.Get(), vide1.Get(), vide2.Get());
}

// Unlike NewPatient, this also goes ahead with a blank file number. It adds the workstation's name
// and the local day and time to the identity.
int CPelmarManager::AutoSelect(const CLIENTW *c)
{
  if (!module_ || !c) return 0;
  const Identite id = IdentiteDe(c);
  // The day comes out as 05.03.2024 for 5 March 2024. %X follows the C library's locale, giving
  // 14:05:09 in the default one.
  ScopedBstr dossier(id.dossier.c_str()), nom(id.nom.c_str()), prenom(id.prenom.c_str()),
      naissance(id.naissance.c_str()), poste(NomPoste().c_str()), jour(Formate("%d.%m.%Y").c_str()),
      heure(Formate("%X").c_str()), vide1(""), vide2(""), zero("0");
  return reinterpret_cast<PelmarAutoSelectFn>(reinterpret_cast<void *>(autoSelect_))(
      dossier.Get(), nom.Get(), prenom.Get(), naissance.Get(), poste.Get(), jour.Get(), heure.Get(), vide1.Get(),
      vide2.Get(), zero.Get());
}

}  // namespace Interface
}  // namespace ExternalSoftware

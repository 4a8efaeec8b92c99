/* The CCAM detail of an act, the boxes of the fee rules, the overseas
 * coefficient of the printing module. */
#include "C/care/ActeVersSoin.h"

#include <stdio.h>
#include <string.h>

#include <string>

#include "C/acts/CodesTypeTranspo.h"
#include "C/care/ReglesFacturation.h"
#include "C/chart/ChartServices.h"
#include "C/frame/Dates.h"
#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "C/frame/MsgBox.h"
#include "C/frame/ResStrings.h"
#include "C/tables/ActeLookups.h"
#include "C/tables/ActeSoinState.h"
#include "C/tables/EuroConversion.h"
#include "C/patients/PatientsState.h"
#include "maker/DADODOR/DADODOR.h"
#include "maker/DEDOD32/DEDOD32.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"
#include "maker/xqimp32/xqimp32.h"
#include "res/CareIds.h"

namespace {

// The module name and the direct entry are shared by CoefficientDomActe, which reads them, and
// SetCoefficientDomPourTests, which replaces them. The name is held in a std::string, so the
// caller's text need not outlive the setter.
const char kModuleDom[] = "xqimp32.dll";
std::string g_moduleDom = kModuleDom;
CoefficientDomFn g_entreeDom = NULL;

}  // namespace

int32_t CoefficientDomActe(const char *code, char activite, int16_t phase, int32_t date)
{
  // An installed entry answers before any loading, so the module name then plays no part.
  if (g_entreeDom) return g_entreeDom(code, activite, phase, date);
  HMODULE module = LoadLibraryA(g_moduleDom.c_str());
  if (!module) {
    LOG(INFO) << "CoefficientDomActe : module absent : " << g_moduleDom;
    return 0;
  }
  // The entry is found by ordinal, not by name. A missing entry gives 0 just as a missing module
  // does, but only the missing module is logged.
  FARPROC p = GetProcAddress(module, MAKEINTRESOURCEA(XQIMP_ORDINAL_COEFFICIENT_DOM));
  int32_t c = p ? reinterpret_cast<CoefficientDomFn>(reinterpret_cast<void *>(p))(code, activite, phase, date) : 0;
  FreeLibrary(module);
  return c;
}

void SetCoefficientDomPourTests(const char *module, CoefficientDomFn entree)
{
  // Both settings change on every call: passing an entry with a null module also puts the default
  // name back.
  g_moduleDom = module ? module : kModuleDom;
  g_entreeDom = entree;
}

void MessageCodeActeInvalide(HWND window, const char *code, int32_t date, int dansControle)
{
  // Sixteen characters and the closing zero; a null code leaves the text empty.
  char c[17] = "", format[512], texte[640];
  if (code) CopieChampTrim(code, 16, c);
  LoadResString(IDS_CODE_ACTE_INVALIDE, format, sizeof format);
  // The resource string must take the code, the date text and the raw date in this order.
  snprintf(texte, sizeof texte, format, c, PackedDateText(date), date);
  if (dansControle) SetDlgItemTextA(window, IDC_MESSAGE_CODE_ACTE, texte);
  else MessageTexteAvecTitre(window, texte, MB_OK | MB_ICONSTOP);
}

/* A box of string `id` formatted with the code (16 characters, trimmed). */
int BoiteCode(HWND window, UINT id, const char *code, UINT flags)
{
  char c[17] = "", format[512], texte[640];
  if (code) CopieChampTrim(code, 16, c);
  LoadResString(id, format, sizeof format);
  snprintf(texte, sizeof texte, format, c);
  return MessageTexteAvecTitre(window, texte, flags);
}

int QuestionCodeSansMontant(HWND window, const char *code)
{
  return BoiteCode(window, IDS_CODE_SANS_MONTANT, code, MB_YESNO | MB_ICONQUESTION);
}

void MessageMontantCCAMNul(HWND window, const char *code)
{
  BoiteCode(window, IDS_MONTANT_CCAM_NUL, code, MB_OK | MB_ICONSTOP);
}

void ZonesDepuisDents(char z1, char z2, char z3, char z4, uint8_t zones[4])
{
  // Cleared first, so bytes 1 and 3 stay 0 when the characters are two tooth numbers.
  memset(zones, 0, 4);
  if (IsNumDentGroupe((unsigned char)z1)) {
    zones[0] = (uint8_t)z1;
    zones[1] = (uint8_t)z2;
    zones[2] = (uint8_t)z3;
    zones[3] = (uint8_t)z4;
    return;
  }
  // The characters '1', '6', '2', '1' give 16 and 21, hence zones 16, 0, 21, 0 when both pass the
  // tooth test. A pair with a blank or a letter becomes -1 and goes through the same test.
  const int d1 = z1 >= '0' && z1 <= '9' && z2 >= '0' && z2 <= '9' ? (z1 - '0') * 10 + (z2 - '0') : -1;
  const int d2 = z3 >= '0' && z3 <= '9' && z4 >= '0' && z4 <= '9' ? (z3 - '0') * 10 + (z4 - '0') : -1;
  if (Zeruda_IsNumeroDent(d1)) zones[0] = (uint8_t)d1;
  if (Zeruda_IsNumeroDent(d2)) zones[2] = (uint8_t)d2;
}

/* Adds a CCAM modifier into the first free slot, unless it is there already
 * or no slot is free. */
static void AjouteModificateur(soinW2 *detail, char m)
{
  // All slots are searched before one is filled, so a copy lying after a free slot is still found.
  for (size_t i = 0; i < sizeof detail->modificateurs; i++)
    if (detail->modificateurs[i] == m) return;
  for (size_t i = 0; i < sizeof detail->modificateurs; i++) {
    if (!detail->modificateurs[i]) {
      detail->modificateurs[i] = m;
      LOG(INFO) << "ActP_to_histo : modificateur ajouté : " << m;
      return;
    }
  }
}

void AjouteModificateursAge(const soinW *ligne, soinW2 *detail, int32_t naissance, int32_t date)
{
  // The two age tests are independent: a line can receive both letters, and 'N' takes the first
  // free slot when only one is left.
  if (Soin_TestSiEnfantAlaDate2(naissance, ligne, detail, date) &&
      CCAM_IsModificateurMoinsDe13ansAutorise(ligne, detail)) {
    LOG(INFO) << "ActP_to_histo : Enfant < 13 ans";
    AjouteModificateur(detail, 'N');
  }
  if (Soin_TestSiEnfantRadioMoinsDe5ans(naissance, ligne, detail, date)) {
    LOG(INFO) << "ActP_to_histo : Enfant < 5 ans";
    AjouteModificateur(detail, 'E');
  }
}

// The act's CCAM mark chooses the road. The detail's date must be set beforehand, as the tariff,
// the grouping code and the transposition are all asked at that date.
int CCAM_ActP_to_CCAM_Soins2(soinW2 *detail, const NactePara *acte)
{
  if (!detail || !acte) return 0;
  if (acte->marqueCCAM == ACTE_MARQUE_CCAM) {
    // Code and CCAM flag are set before the date is checked, so they stay even when neither branch
    // below finds a price.
    memcpy(detail->codeCCAM, acte->codeCCAM, sizeof detail->codeCCAM);
    detail->valeur173 = acte->valeur172;
    detail->flags |= SOIN2_FLAG_CCAM;
    // Seven characters are copied into eight zeroed bytes, which gives the library calls a
    // terminated string.
    char code[8] = "";
    memcpy(code, acte->codeCCAM, 7);
    if (Dadodor_IsActeCCAMALaDate(NULL, acte, detail->date)) {
      int32_t prix = 0, valeur = 0;
      CcamGetTarifPS(NULL, code, '1', 0, detail->date, &prix, &valeur);
      detail->prixUnitaire = prix;
      char regroupement[16] = "";
      ImpModule178(0, detail->date, '1', code, regroupement, &valeur);
      char *dest = detail->regroupement; /* 230, with 233-234: five bytes */
      // Clearing all five bytes keeps the end of an earlier, longer code from surviving; a code of
      // five characters is stored without a closing zero.
      memset(dest, 0, 5);
      memcpy(dest, regroupement, strnlen(regroupement, 5));
      LOG(INFO) << "CCAM_ActP_to_CCAM_Soins2 : CCAM : PU = " << prix << ", code regroupement = " << regroupement;
    } else if (TestSiActIsCcam_Bis(NULL, *acte)) {
      char type[16] = "";
      GetCodeTypeTranspo(acte->typeCCAMBis, type);
      // The type must be one activity character followed by three grouping characters. With any
      // other length the detail keeps its earlier activity, grouping and price, yet the act still
      // counts as CCAM.
      if (strlen(type) != 4) return 1;
      detail->activite = type[0];
      memcpy(detail->regroupement, type + 1, 3);
      CCAMBisRec bis;
      // When no bis record is found, the unit price already in the detail is left as it was.
      if (CCAMBis_GetCCAMBis(NULL, code, type[0], type + 1, &bis)) detail->prixUnitaire = bis.baseUnitaire;
      LOG(INFO) << "CCAM_ActP_to_CCAM_Soins2 : CCAM bis : PU = " << detail->prixUnitaire << ", activité = "
                << type[0];
    }
    return 1;
  }
  // The act's own number goes in first because the library is handed the detail, not the act; its
  // answer then replaces that number.
  detail->transpoNgap = acte->numTranspo;
  detail->transpoNgap = Dadodor_CodeTranspoNgap(0, 0, detail, CabinetCourant(), detail->date);
  LOG(INFO) << "CCAM_ActP_to_CCAM_Soins2 : NGAP : code transpo = " << detail->transpoNgap;
  return 0;
}


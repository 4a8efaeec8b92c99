/* Prosthesis code classes and the act's CCAM code. */
#include "C/care/ReglesFacturation.h"

#include <string.h>

#include "C/frame/ImpModule.h"
#include "C/frame/Log.h"
#include "maker/QXBTT32/QXBTT32.h"

namespace {

const char *const kClasse1[] = {"HBLD040", "HBLD043", "HBLD033", "HBLD023", "HBLD785", "HBLD227",
                                "HBLD425", "HBLD178", "HBLD179", "HBLD466", "HBLD414", "HBLD453",
                                "HBLD750", "HBLD465", "HBLD321", "HBLD411", "HBLD088", "HBLD093"};
const char *const kClasse2[] = {"HBMD490", "HBMD342", "HBMD082", "HBMD479",
                                "HBMD433", "HBMD072", "HBMD689", "HBMD776"};
const char *const kClasse3[] = {"HBMD081", "HBMD087"};

// Compares seven characters without regard to case: a longer code matches on its first seven, a
// shorter one never does. The table's size is deduced from the array, so codes can be added
// without touching a count.
template <size_t N> int DansTable(const char *code, const char *const (&table)[N])
{
  for (const char *c : table)
    if (_strnicmp(code, c, 7) == 0) return 1;
  return 0;
}

/* The act's CCAM code, "" when it has none. */
void CodeCCAMActe(const NactePara &acte, char out[8])
{
  // Set before the test so that an act without a CCAM block yields "", which the callers take as
  // no code.
  out[0] = 0;
  if (acte.marqueCCAM != ACTE_MARQUE_CCAM) return;
  memcpy(out, acte.codeCCAM, 7);
  out[7] = 0;
}

}  // namespace

int GetClasseCodeProthese(const char *code)
{
  if (!code || !*code) return 0;
  // No code stands in two tables, so the order does not alter the answer: "hbmd081" misses the
  // first two and gives 3.
  if (DansTable(code, kClasse1)) return 1;
  if (DansTable(code, kClasse2)) return 2;
  if (DansTable(code, kClasse3)) return 3;
  return 0;
}

int GetClasseCodeProtheseActeP(NactePara acte)
{
  char code[8];
  CodeCCAMActe(acte, code);
  return GetClasseCodeProthese(code);
}

int TestSiActIsCcam_Bis(HWND window, NactePara acte)
{
  char code[8];
  CodeCCAMActe(acte, code);
  int bis = 0;
  // Without a code the library is not called and the answer stays 0.
  if (code[0]) CCAMBis_IsCode(window, code, &bis);
  bis = bis ? 1 : 0;
  LOG(INFO) << "TestSiActIsCcam_Bis : Acte " << code << ", IsCCAM bis = " << bis;
  return bis;
}

int IsCodeCCAMActePConnu(HWND window, NactePara acte)
{
  char code[8];
  CodeCCAMActe(acte, code);
  if (!code[0]) return 0;
  int32_t found = 0;
  // `found` starts at 0, so a call that writes nothing there counts as an unknown code.
  CcamCodeExiste(window, code, TodayPacked(), &found);
  return found ? 1 : 0;
}

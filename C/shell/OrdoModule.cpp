/* The prescription module's table: its one binding and the forwarders. */
#include "C/shell/OrdoModule.h"

#include <string.h>

#include "C/frame/Log.h"
#include "maker/ZERUDA32/ZERUDA32.h"

namespace {

const char kModuleName[] = "qxordo32.dll";

/* The ordinals bound, in the order the module's entries are looked up. */
const int kOrdinals[] = {14, 15, 16, 3, 4, 5, 6, 7, 8, 11, 12, 17, 18, 19, 20};

// Zeroing the struct clears `bound` and all entries, so the next LoadOrdoModule starts afresh. The
// loader has to be set after that.
PrescriptionModule Initial(void)
{
  PrescriptionModule m;
  memset(&m, 0, sizeof m);
  m.loader = Zeruda_LoadLibrary;
  return m;
}

PrescriptionModule g_ordo = Initial();

/* The maker's entries are __stdcall. */
typedef int32_t(WINAPI *PatientEntry)(HWND, int32_t);

// Does not load the module. Until LoadOrdoModule has run, the slot is null and the answer is 0,
// the same as for a missing entry.
int32_t CallPatientEntry(int ordinal, HWND window, int32_t patient)
{
  PatientEntry entry = (PatientEntry)(void *)g_ordo.entries[ordinal];
  return entry ? entry(window, patient) : 0;
}

typedef const char *(WINAPI *TextEntry)(HWND, int32_t);

int CallTextEntry(int ordinal, HWND window, int32_t patient, char *out, int size)
{
  if (!out || size <= 0) return 0;
  out[0] = 0;
  TextEntry entry = (TextEntry)(void *)g_ordo.entries[ordinal];
  const char *text = entry ? entry(window, patient) : NULL;
  if (!text) return 0;
  // The text belongs to the module, so it is copied out. With a size of 8, "Aspirine 500" is cut
  // to "Aspirin" and the answer is 7.
  lstrcpynA(out, text, size);
  return (int)strlen(out);
}

}  // namespace

PrescriptionModule *GetPrescriptionModule(void) { return &g_ordo; }

// The entries point into the module and are worthless once it is freed, so the whole table is
// replaced. This also restores the default loader; a test must set its own after the reset.
void ResetPrescriptionModule(void)
{
  if (g_ordo.module) FreeLibrary(g_ordo.module);
  g_ordo = Initial();
}

int LoadOrdoModule(void)
{
  if (!g_ordo.bound) {
    memset(g_ordo.entries, 0, sizeof g_ordo.entries);
    // Set before the attempt, so a failed load is remembered, and logged only once.
    g_ordo.bound = 1;
    g_ordo.module = g_ordo.loader ? g_ordo.loader(kModuleName) : NULL;
    if (g_ordo.module) {
      for (int ordinal : kOrdinals)
        g_ordo.entries[ordinal] = GetProcAddress(g_ordo.module, MAKEINTRESOURCEA(ordinal));
    } else {
      LOG(INFO) << "LoadOrdoModule : " << kModuleName << " is not installed";
    }
  }
  // The other entries may be missing without changing this answer; their forwarders then return 0.
  return g_ordo.entries[3] && g_ordo.entries[4] && g_ordo.entries[5] && g_ordo.entries[6];
}

int OrdoApi3(HWND w, int32_t p) { return CallPatientEntry(3, w, p); }
int OrdoApi4(HWND w, int32_t p) { return CallPatientEntry(4, w, p); }
int OrdoApi5(HWND w, int32_t p) { return CallPatientEntry(5, w, p); }
int OrdoApi6(HWND w, int32_t p) { return CallPatientEntry(6, w, p); }
int OrdoApi7(HWND w, int32_t p) { return CallPatientEntry(7, w, p); }
int OrdoApi8(HWND w, int32_t p) { return CallPatientEntry(8, w, p); }
int OrdoApi14(HWND w, int32_t p) { return CallPatientEntry(14, w, p); }
int OrdoApi17(HWND w, int32_t p) { return CallPatientEntry(17, w, p); }
int OrdoApi18(HWND w, int32_t p) { return CallPatientEntry(18, w, p); }
int OrdoApi19(HWND w, int32_t p) { return CallPatientEntry(19, w, p); }
int OrdoApi11(HWND w, int32_t p, char *out, int size) { return CallTextEntry(11, w, p, out, size); }
int OrdoApi12(HWND w, int32_t p, char *out, int size) { return CallTextEntry(12, w, p, out, size); }
int32_t Get_Last_Questionnaire(HWND w, int32_t p) { return CallPatientEntry(20, w, p); }

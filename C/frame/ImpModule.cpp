/* The printing-and-document module: its state, the entry table and the forwarders. */
#include "C/frame/ImpModule.h"

#include <string.h>

#include "C/frame/Dialog.h"
#include "C/frame/Log.h"
#include "C/frame/Pending.h"
#include "maker/QXBTT32/QXBTT32.h"
#include "maker/ZERUDA32/ZERUDA32.h"

// Must keep the order of enum ImpModuleSlot, which indexes both this list and the address table:
// IMP_SLOT_171 is 14 and element 14 is 171. The order is not ascending, and 180 stands before 179.
const int ImpModuleOrdinals[IMP_MODULE_SLOTS] = {133, 137, 131, 139, 148, 149, 184, 152, 147, 155, 167, 168,
                                                 169, 170, 171, 172, 173, 174, 175, 176, 177, 178, 180, 179};

static const char kModuleName[] = "xqimp32.dll";

static ImpModuleState MakeInitialState(void)
{
  ImpModuleState s;
  memset(&s, 0, sizeof s);
  s.loader = Zeruda_LoadLibrary;
  return s;
}

static ImpModuleState g_imp = MakeInitialState();

ImpModuleState *GetImpModuleState(void) { return &g_imp; }

// The state object is overwritten in place, so pointers from GetImpModuleState stay valid, but
// entry addresses taken earlier do not survive the unload.
void ResetImpModuleState(void)
{
  if (g_imp.tableBlock) {
    GlobalUnlock(g_imp.tableBlock);
    GlobalFree(g_imp.tableBlock);
  }
  if (g_imp.module) FreeLibrary(g_imp.module);
  g_imp = MakeInitialState();
}

// Only the pointer is kept, so the structure must outlive its use here.
void SetImpModulePatientLink(const ImpModulePatientLink *source) { g_imp.patient = source; }
void SetEnableCartesLuesFn(EnableCartesLuesFn fn) { g_imp.enableCartesLues = fn; }

HMODULE LoadImpModule(void)
{
  // Only a successful load is remembered; after a failure the handle is still null and the next
  // call here tries the loader again.
  if (g_imp.module) return g_imp.module;
  HCURSOR previous = SetWaitCursor();
  g_imp.module = g_imp.loader ? g_imp.loader(kModuleName) : NULL;
  SetCursor(previous);
  if (!g_imp.module) LOG(WARNING) << "LoadImpModule : " << kModuleName << " cannot be loaded";
  return g_imp.module;
}

FARPROC ImpModuleEntryOf(HMODULE module, int ordinal)
{
  // MAKEINTRESOURCEA passes the ordinal in place of a name, so GetProcAddress searches by number.
  FARPROC entry = module ? GetProcAddress(module, MAKEINTRESOURCEA(ordinal)) : NULL;
  if (module && !entry) TALVO_PENDING_ARG("ImpModule", ordinal);
  return entry;
}

int BindImpModuleTable(void)
{
  if (!g_imp.table) {
    HGLOBAL block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, IMP_MODULE_SLOTS * sizeof(FARPROC));
    // A movable block has an address only while locked. The lock is held until ResetImpModuleState
    // because table points into the block.
    FARPROC *table = block ? (FARPROC *)GlobalLock(block) : NULL;
    if (!table) {
      if (block) GlobalFree(block);
      LOG(ERROR) << "BindImpModuleTable : no memory for the table";
      return 0;
    }
    // Stored only once allocation and lock have both succeeded, so a failure leaves table null and
    // the next forwarder call tries again.
    g_imp.tableBlock = block;
    g_imp.table = table;
  }
  HMODULE module = LoadImpModule();
  if (!module) return 0;
  // An entry the module lacks leaves null in its slot and does not stop the filling;
  // ImpModuleEntry reports it when it is asked for.
  for (int i = 0; i < IMP_MODULE_SLOTS; i++)
    g_imp.table[i] = GetProcAddress(module, MAKEINTRESOURCEA(ImpModuleOrdinals[i]));
  return 1;
}

FARPROC ImpModuleEntry(int slot)
{
  if (slot < 0 || slot >= IMP_MODULE_SLOTS) return NULL;
  // The test is on the table, not on the module, which is why a failed load is not repeated at
  // each forwarder call.
  if (!g_imp.table) BindImpModuleTable();
  FARPROC entry = g_imp.table ? g_imp.table[slot] : NULL;
  // Logged only with the module loaded, so that a module that could not be loaded is not reported
  // as one lacking an entry.
  if (!entry && g_imp.module) TALVO_PENDING_ARG("ImpModule", ImpModuleOrdinals[slot]);
  return entry;
}

// Keeping the earlier value lets these objects nest: an inner one saves 1 and puts 1 back, and
// only the outer one returns the flag to 0.
ImpModuleBypass::ImpModuleBypass() : previous_(g_imp.bypass) { g_imp.bypass = 1; }
ImpModuleBypass::~ImpModuleBypass() { g_imp.bypass = previous_; }
int ImpModuleBypassed(void) { return g_imp.bypass; }

/* An entry answering 32 bits, and one whose answer counts in its low 16 bits. */
template <typename... A>
static int32_t Call32(int slot, A... args)
{
  // The argument types deduced here become the __stdcall signature. In 32-bit code the entry
  // removes its own arguments from the stack, so their number and widths must match it exactly.
  return CallImpEntry<int32_t>(ImpModuleEntry(slot), args...);
}
template <typename... A>
static int Call16(int slot, A... args)
{
  // The upper half of the answer is dropped and the rest is not sign-extended: 0x00010001 gives 1,
  // and 0xFFFF gives 65535, not -1.
  return (int)(uint16_t)CallImpEntry<int32_t>(ImpModuleEntry(slot), args...);
}

int32_t ImpModule137(HWND window, const char *text) { return Call32(IMP_SLOT_137, window, text); }

int32_t ImpModule117(HWND window, int32_t practice, void *block, int32_t *count, int32_t a, int32_t b)
{
  FARPROC entry = ImpModuleEntryOf(LoadImpModule(), 117);
  // Tested here because CallImpEntry answers 0 for a null entry, which callers of this one would
  // take for success.
  if (!entry) return 1;
  return CallImpEntry<int32_t>(entry, window, practice, block, count, (int32_t)0, (int32_t)0, a, b);
}

int32_t ImpModule148(HWND window, int32_t practice, int32_t organisation, int32_t contract, const char *text,
                     void *record, int32_t number)
{
  return Call32(IMP_SLOT_148, window, practice, organisation, contract, text, record, number);
}

int32_t ImpModule149(HWND window, int32_t practice, int32_t organisation, int32_t contract, char *outText,
                     int32_t *outValue)
{
  return Call32(IMP_SLOT_149, window, practice, organisation, contract, outText, outValue);
}

int32_t ImpModule184(HWND window, int32_t practice, int32_t organisation, int32_t contract, char *outText,
                     int32_t *outValue1, int32_t *outValue2)
{
  return Call32(IMP_SLOT_184, window, practice, organisation, contract, outText, outValue1, outValue2);
}

int32_t ImpModule133(HWND window, void *keyBlock) { return Call32(IMP_SLOT_133, window, keyBlock); }

int ImpModule152(HWND window, int16_t practice, void *record)
{
  // Other nonzero answers, such as 2 or -1, count as 0.
  return Call32(IMP_SLOT_152, window, practice, record) == 1 ? 1 : 0;
}

int32_t ImpModule147(HWND window) { return Call32(IMP_SLOT_147, window); }

int32_t ImpModule167(HWND window, PackedDate date, const char *lettres, int16_t practice, char *outFlag)
{
  // Tested before Call32, so under a bypass the module is not even loaded.
  if (g_imp.bypass) {
    if (outFlag) *outFlag = 'O';
    return 1;
  }
  return Call32(IMP_SLOT_167, window, date, lettres, practice, outFlag);
}

int CcamGetLibelle(HWND window, const char *code, PackedDate date, char *buffer, int size)
{
  return Call16(IMP_SLOT_171, window, code, date, buffer, size);
}

int32_t CcamCodeExiste(HWND window, const char *code, PackedDate date, int32_t *found)
{
  if (g_imp.bypass) {
    if (found) *found = 1;
    return 1;
  }
  return Call32(IMP_SLOT_172, window, code, date, found);
}

int ImpModule173(HWND window, const char *code, PackedDate date, int32_t *outValue)
{
  return Call16(IMP_SLOT_173, window, code, date, outValue);
}

int ImpModule174(HWND window, const char *code, PackedDate date, int32_t *outValue)
{
  return Call16(IMP_SLOT_174, window, code, date, outValue);
}

int CcamGetTarifPS(HWND window, const char *code, char activity, int16_t phase, PackedDate date, int32_t *outAmount,
                   int32_t *outValue)
{
  // Asked first so that the practitioner and patient records are not gathered for a call that
  // cannot take place; it also binds the table on first use.
  if (!ImpModuleEntry(IMP_SLOT_175)) return 0;
  InfoPS_In ps;
  memset(&ps, 0, sizeof ps);
  GetCurrentPS(&ps);
  sclient patient;
  memset(&patient, 0, sizeof patient);
  // Without an installed link the aggregate stays all zeros, and the tariff context is still built
  // from it.
  if (g_imp.patient && g_imp.patient->aggregate) g_imp.patient->aggregate(&patient);
  ContexteBS contexte = getContexteBS(patient, date, 0);
  // Both records are locals of this function, so the addresses handed over are good only until the
  // entry returns.
  const InfoPS_In *psArg = &ps;
  const ContexteBS *contexteArg = &contexte;
  return Call16(IMP_SLOT_175, window, code, activity, phase, date, outAmount, outValue, psArg, contexteArg);
}

int ImpModule177(HWND window, void *practiceRecord, const char *code, char activity, int16_t phase, PackedDate date,
                 int32_t *outValue1, int32_t *outValue2)
{
  return Call16(IMP_SLOT_177, window, practiceRecord, code, activity, phase, date, outValue1, outValue2);
}

int ImpModule178(int32_t value1, int32_t value2, char activity, const char *code, char *outText, int32_t *outValue)
{
  // No window goes to this entry; value1 is its first argument.
  return Call16(IMP_SLOT_178, value1, value2, activity, code, outText, outValue);
}

int ImpModule180(HWND window, const char *code, char activity, int16_t phase, PackedDate date, int32_t *outValue1,
                 int32_t *outValue2)
{
  // Entries 180 and 179 take the same argument list, so a swapped slot would compile and silently
  // call the other one.
  return Call16(IMP_SLOT_180, window, code, activity, phase, date, outValue1, outValue2);
}

int ImpModule179(HWND window, const char *code, char activity, int16_t phase, PackedDate date, int32_t *outValue1,
                 int32_t *outValue2)
{
  return Call16(IMP_SLOT_179, window, code, activity, phase, date, outValue1, outValue2);
}

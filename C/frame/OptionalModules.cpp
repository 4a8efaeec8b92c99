/* The optional modules' entry tables: their state, the fill, the entry
 * lookups, the presence tests and the help bracket. */
#include "C/frame/OptionalModules.h"

#include <string.h>

#include "C/frame/Log.h"
#include "maker/VIZOVA32/VIZOVA32.h"
#include "maker/ZERUDA32/ZERUDA32.h"

namespace {

// Slot i pairs ordinals[i] with names[i], so both lists must stay aligned and agree with the slot
// count. Ordinals are not in rising order: counting from 0, SMS slots 24 and 25 hold 44 and 43.
// Ordinal 0 marks SMS slots 22, 30 and 31, which are bound by name.
const OptionalModuleSpec kSpecs[MODULE_COUNT] = {
    {"qxsms.dll",
     SMS_API_SLOTS,
     {20, 21, 22, 23, 24, 25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41,
      0, 42, 44, 43, 45, 46, 47, 49, 0, 0},
     {NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
      NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL, NULL,
      "TalvoSMS_StatutRDVPatientSansFiche", NULL, NULL, NULL, NULL, NULL, NULL, NULL,
      "TalvoSMS_AllPatientConfigSmsRdv", "TalvoSMS_FichePatientConfigSms"}},
    {"QXSTOK32.dll",
     STOCK_API_SLOTS,
     {3, 4, 5, 6, 28, 7, 8, 9, 10, 11, 12, 13, 14, 15, 20, 17, 16, 19, 18, 21, 23, 25, 24, 26, 27},
     {}},
    {"QXSTER32.dll", STERIL_API_SLOTS, {3, 7, 19, 12, 9, 8}, {}},
    {"qxebdent.dll",
     WEB_API_SLOTS,
     {20, 23, 21, 22, 28, 29, 24, 25, 26, 27, 32, 30, 33, 34, 36, 37, 35, 38, 39, 40},
     {}},
    {"qxBrApi.dll", IMAGING_API_SLOTS, {20, 30, 40, 50, 60, 70}, {}},
};

OptionalModulesState MakeInitialState(void)
{
  OptionalModulesState s;
  memset(&s, 0, sizeof s);
  s.loader = Zeruda_LoadLibrary;
  s.installed = Vizova_ModuleInstalled;
  return s;
}

OptionalModulesState g_modules = MakeInitialState();

bool ValidModule(int module) { return module >= 0 && module < MODULE_COUNT; }

/* The slot of the entry with that ordinal, -1 when the table has none. */
int SlotOf(int module, int ordinal)
{
  const OptionalModuleSpec &spec = kSpecs[module];
  // Stopping at spec.slots keeps the unused zero ordinals after it from matching. The named
  // entries share ordinal 0, so searching for 0 finds only the first.
  for (int i = 0; i < spec.slots; i++)
    if (spec.ordinals[i] == ordinal) return i;
  return -1;
}

// module must already be in range; the public lookups check it.
FARPROC EntryOfBound(int module, int ordinal)
{
  const OptionalModuleTable &t = g_modules.tables[module];
  if (!t.slots) return NULL;
  const int slot = SlotOf(module, ordinal);
  return slot < 0 ? NULL : t.slots[slot];
}

}  // namespace

const OptionalModuleSpec *GetOptionalModuleSpec(int module) { return ValidModule(module) ? &kSpecs[module] : NULL; }

OptionalModulesState *GetOptionalModulesState(void) { return &g_modules; }

// Entry addresses handed out earlier must not be called afterwards, as their module may be
// unloaded. Kept presence answers are dropped too.
void ResetOptionalModulesState(void)
{
  for (OptionalModuleTable &t : g_modules.tables) {
    if (t.block) {
      GlobalUnlock(t.block);
      GlobalFree(t.block);
    }
    if (t.module) FreeLibrary(t.module);
  }
  g_modules = MakeInitialState();
}

// A repeat call looks every entry up again in the module already held but does not load it again.
// A module that failed to load still gives 1, with all slots null.
int BindOptionalModuleTable(int module)
{
  if (!ValidModule(module)) return 0;
  const OptionalModuleSpec &spec = kSpecs[module];
  OptionalModuleTable &t = g_modules.tables[module];
  if (!t.slots) {
    t.block = GlobalAlloc(GMEM_MOVEABLE | GMEM_ZEROINIT, spec.slots * sizeof(FARPROC));
    t.slots = t.block ? (FARPROC *)GlobalLock(t.block) : NULL;
    if (!t.slots) {
      // With slots left null, the next call tries the allocation again.
      if (t.block) GlobalFree(t.block);
      t.block = NULL;
      LOG(ERROR) << "BindOptionalModuleTable : no memory for the table of " << spec.file;
      return 0;
    }
    t.module = g_modules.loader ? g_modules.loader(spec.file) : NULL;
    if (!t.module) LOG(INFO) << "BindOptionalModuleTable : " << spec.file << " not loaded";
  }
  for (int i = 0; i < spec.slots; i++) {
    // A name wins over the ordinal, which is passed in the form GetProcAddress takes for numbers.
    const char *what = spec.names[i] ? spec.names[i] : MAKEINTRESOURCEA(spec.ordinals[i]);
    t.slots[i] = t.module ? GetProcAddress(t.module, what) : NULL;
  }
  return 1;
}

FARPROC OptionalModuleEntry(int module, int ordinal)
{
  if (!ValidModule(module)) return NULL;
  if (!g_modules.tables[module].slots) BindOptionalModuleTable(module);
  FARPROC entry = EntryOfBound(module, ordinal);
  /* The call does nothing: said, so that a command of a missing module
   * leaves a trace. */
  if (!entry) LOG(INFO) << "OptionalModuleEntry : " << kSpecs[module].file << " entry " << ordinal << " missing";
  return entry;
}

FARPROC OptionalModuleEntryIfBound(int module, int ordinal)
{
  return ValidModule(module) ? EntryOfBound(module, ordinal) : NULL;
}

// Only a nonzero answer is kept, so after 0 the next call repeats the checks.
int OptionalModulePresence(int module)
{
  if (!ValidModule(module)) return 0;
  OptionalModuleTable &t = g_modules.tables[module];
  if (t.presence) return t.presence;
  if (!g_modules.installed || !g_modules.installed(kSpecs[module].file)) return 0;
  // Ordinal 20 is slot 0 of the SMS, web and imaging tables; the sterilisation table has none, so
  // entry is null for it.
  FARPROC entry = OptionalModuleEntry(module, 20);
  if (!entry) return 0;
  t.presence = CallImpEntry<int32_t>(entry);
  return t.presence;
}

// The initialiser runs before the body, so saved_ keeps the value from before SetModuleCallHelp.
// Nested brackets unwind in reverse order, each restoring its own.
ModuleHelpBracket::ModuleHelpBracket() : saved_(GetFrameState()->helpContext) { SetModuleCallHelp(-1); }

ModuleHelpBracket::~ModuleHelpBracket() { GetFrameState()->helpContext = saved_; }

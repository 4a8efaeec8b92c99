/* The maker's optional modules reached through small entry tables: the SMS
 * reminders "qxsms.dll", the stock "QXSTOK32.dll", the sterilisation
 * "QXSTER32.dll", the web link "qxebdent.dll" and the imaging bridge
 * "qxBrApi.dll". Each table is a zero-filled movable block of entry
 * addresses, allocated and locked at its first fill and kept to the end of
 * the process; the module is loaded at that first fill (a module that cannot
 * be loaded is not tried again: its slots stay null), so that a missing one
 * never stops the program. The forwarders of each module are in
 * SmsApi.h, StockApi.h, SterilApi.h, WebApi.h and ImagingApi.h. */
#ifndef FRAME_OPTIONALMODULES_H
#define FRAME_OPTIONALMODULES_H

#include <windows.h>
#include <stdint.h>

#include "C/frame/FrameState.h"
#include "C/frame/ImpModule.h"

enum OptionalModule { MODULE_SMS, MODULE_STOCK, MODULE_STERIL, MODULE_WEB, MODULE_IMAGING, MODULE_COUNT };

enum {
  SMS_API_SLOTS = 32,
  STOCK_API_SLOTS = 25,
  STERIL_API_SLOTS = 6,
  WEB_API_SLOTS = 20,
  IMAGING_API_SLOTS = 6,
  OPTIONAL_MODULE_MAX_SLOTS = 32
};

/* What a table holds: its module's file, its slot count, and per slot the
 * entry's ordinal (0 for an entry found by name, then its name). */
struct OptionalModuleSpec {
  const char *file;
  int slots;
  int ordinals[OPTIONAL_MODULE_MAX_SLOTS];
  const char *names[OPTIONAL_MODULE_MAX_SLOTS];
};
const OptionalModuleSpec *GetOptionalModuleSpec(int module);

struct OptionalModuleTable {
  HGLOBAL block;    /* zero-filled movable block of the entries, locked for life */
  FARPROC *slots;   /* its address; null until the first fill */
  HMODULE module;   /* null when the module could not be loaded */
  int32_t presence; /* the presence test's answer, kept once nonzero */
};

/* The process-wide state of the five tables, in one place. */
struct OptionalModulesState {
  OptionalModuleTable tables[MODULE_COUNT];
  HMODULE (*loader)(const char *file);   /* the utility library's loader; tests count it */
  int (*installed)(const char *file);    /* configuration library ordinal 111 */
};
OptionalModulesState *GetOptionalModulesState(void);
/* Tests: frees the tables, unloads the modules and puts the hooks back. */
void ResetOptionalModulesState(void);

/* Allocates the module's table when needed, loads the module when it was
 * never tried, and writes every slot in slot order (null for an entry the
 * module lacks). 1; 0 only when the table cannot be allocated. */
int BindOptionalModuleTable(int module);
/* The entry with that ordinal: the table is filled first when it does not
 * exist; null (logged) when the table, the module or the entry is missing. */
FARPROC OptionalModuleEntry(int module, int ordinal);
/* The same without filling the table: null while it does not exist. */
FARPROC OptionalModuleEntryIfBound(int module, int ordinal);
/* The presence test of the SMS, web and imaging modules: the kept value when
 * nonzero; else 0 when the configuration library says the module file is
 * not installed (nothing is loaded then); else the answer of entry 20, kept
 * when nonzero; 0 when the table or the entry is missing. */
int OptionalModulePresence(int module);

/* The help state of a stock or sterilisation entry: saved, set for the
 * module's windows as CallImpModule sets it, and each value restored when
 * the bracket ends, on every path. */
class ModuleHelpBracket {
 public:
  ModuleHelpBracket();
  ~ModuleHelpBracket();

 private:
  HelpContextT saved_;
  ModuleHelpBracket(const ModuleHelpBracket &) = delete;
  ModuleHelpBracket &operator=(const ModuleHelpBracket &) = delete;
};

/* Calls the module's entry with the arguments unchanged and in order; R()
 * (nothing for void) when the entry is missing. */
template <typename R, typename... A>
R ForwardModuleEntry(int module, int ordinal, A... args)
{
  return CallImpEntry<R>(OptionalModuleEntry(module, ordinal), args...);
}
/* The same inside the help bracket. */
template <typename R, typename... A>
R ForwardModuleEntryHelp(int module, int ordinal, A... args)
{
  FARPROC entry = OptionalModuleEntry(module, ordinal);
  if (!entry) return R();
  ModuleHelpBracket bracket;
  return CallImpEntry<R>(entry, args...);
}

#endif

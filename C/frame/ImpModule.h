/* The printing, document and CCAM-question module "xqimp32.dll": loaded on
 * first use, reached by ordinal only, never unloaded. Two ways lead into it,
 * over one module handle:
 *   - a table of 24 entry addresses filled once (BindImpModuleTable) and the
 *     small forwarders below, which the CCAM questions of the care, act and
 *     quote code, the complementary-insurance block and a main-window
 *     command call (ImpModule.cpp);
 *   - CallImpModule, which looks its entry up at every call and runs it with
 *     the help state, the live-video capture and the cards-read window set
 *     aside (ImpModuleCall.cpp).
 * With the module missing every forwarder answers 0 (16-bit ones: 0 in the
 * low 16 bits), and so does a forwarder whose entry the module lacks. */
#ifndef FRAME_IMPMODULE_H
#define FRAME_IMPMODULE_H

#include <windows.h>
#include <stdint.h>

#include "C/frame/Dates.h"
#include "maker/DEDOD32/DEDOD32.h"

enum { IMP_MODULE_SLOTS = 24 };

/* The slots of the table, named by the entry's ordinal, in table order. */
enum ImpModuleSlot {
  IMP_SLOT_133, IMP_SLOT_137, IMP_SLOT_131, IMP_SLOT_139, IMP_SLOT_148, IMP_SLOT_149,
  IMP_SLOT_184, IMP_SLOT_152, IMP_SLOT_147, IMP_SLOT_155, IMP_SLOT_167, IMP_SLOT_168,
  IMP_SLOT_169, IMP_SLOT_170, IMP_SLOT_171, IMP_SLOT_172, IMP_SLOT_173, IMP_SLOT_174,
  IMP_SLOT_175, IMP_SLOT_176, IMP_SLOT_177, IMP_SLOT_178, IMP_SLOT_180, IMP_SLOT_179
};
/* The ordinal of each slot. */
extern const int ImpModuleOrdinals[IMP_MODULE_SLOTS];

/* What the module needs to know of the current patient. The patient records
 * lie above the frame: they install this at start-up (PatientsFrameLink). */
struct ImpModulePatientLink {
  int32_t (*numero)(void);          /* the current patient's number, 0 for none */
  int (*aggregate)(sclient *out);   /* its rights aggregate; 0 (and zeros) for none */
};

/* The cards-read window (patient file window) enabled (1) or disabled (0)
 * around a module call; the program installs it at start-up. */
typedef void (*EnableCartesLuesFn)(int enable);

/* The process-wide state of the module, in one place. */
struct ImpModuleState {
  HMODULE module;               /* shared by the table and CallImpModule; never unloaded */
  HGLOBAL tableBlock;           /* zero-filled movable block of the 24 addresses, locked for life */
  FARPROC *table;               /* its address; null until the first forwarder call */
  int bypass;                   /* set while an ImpModuleBypass lives */
  HMODULE (*loader)(const char *name); /* the utility library's loader (ordinal 18); tests count it */
  const ImpModulePatientLink *patient; /* null: no current patient */
  EnableCartesLuesFn enableCartesLues;   /* null: there is no cards-read window */
};
ImpModuleState *GetImpModuleState(void);
/* Tests: frees the table, unloads the module and forgets the hooks. */
void ResetImpModuleState(void);

void SetImpModulePatientLink(const ImpModulePatientLink *source);   /* null: none */
void SetEnableCartesLuesFn(EnableCartesLuesFn fn);                      /* null: none */

/* Loads "xqimp32.dll" under the wait cursor when the handle is still null.
 * Answers the handle, null when the module cannot be loaded. */
HMODULE LoadImpModule(void);
/* The module's entry of that ordinal, null when the module is missing or
 * lacks it; a loaded module lacking it (this installation's stand-in does
 * not have that entry yet) logs "ImpModule(<ordinal>) : not built yet". */
FARPROC ImpModuleEntryOf(HMODULE module, int ordinal);

/* Allocates the table when it does not exist (before the load), loads the
 * module and fills the 24 slots by ordinal in table order. Answers 1, 0 when
 * the table cannot be allocated or the module cannot be loaded (its slots
 * then stay null). */
int BindImpModuleTable(void);

/* The entry of `slot`: binds the table first when it does not exist yet;
 * null when the table, the module or the entry is missing. A failed load is
 * not tried again: the table is there, its slots null. */
FARPROC ImpModuleEntry(int slot);

/* Calls an entry of the module (the maker's entries are __stdcall) with the
 * arguments as they are; R() when the entry is null. */
template <typename R, typename... A>
R CallImpEntry(FARPROC entry, A... args)
{
  typedef R(WINAPI * Fn)(A...);
  return entry ? reinterpret_cast<Fn>(reinterpret_cast<void *>(entry))(args...) : R();
}

/* While one lives, the act-catalogue list fills its items: ImpModule167 and
 * CcamCodeExiste answer without calling the module. Leaving its scope, by any
 * path, puts the flag back as it was. */
class ImpModuleBypass {
public:
  ImpModuleBypass();
  ~ImpModuleBypass();

private:
  int previous_;
  ImpModuleBypass(const ImpModuleBypass &) = delete;
  ImpModuleBypass &operator=(const ImpModuleBypass &) = delete;
};
/* 1 while an ImpModuleBypass lives. */
int ImpModuleBypassed(void);

/* ---- Forwarders (answers as the entry gives them; 16-bit ones zero-extended) ---- */

/* 137: before the complementary organisations are listed again. 32-bit. */
int32_t ImpModule137(HWND window, const char *text);
/* 148: the complementary-insurance block read back (the practice, CLIENTW
 * 53; the organisation and contract codes; the organisation number of item
 * 103, the record's contract text at 24, the number of item 108). 32-bit. */
int32_t ImpModule148(HWND window, int32_t practice, int32_t organisation, int32_t contract, const char *text,
                     void *record, int32_t number);
/* 149: the organisation number (into outText) and the number of item 108
 * (into *outValue) of an organisation's contract for the practice. 32-bit. */
int32_t ImpModule149(HWND window, int32_t practice, int32_t organisation, int32_t contract, char *outText,
                     int32_t *outValue);
/* 184: the default texts of items 103 and 136 and the number of item 108 for
 * an organisation's contract: the text into outText, the second text's
 * address into *outValue1 (0 for none), the number into *outValue2. 32-bit. */
int32_t ImpModule184(HWND window, int32_t practice, int32_t organisation, int32_t contract, char *outText,
                     int32_t *outValue1, int32_t *outValue2);
/* 133: the insurer's label of a compulsory-insurance lookup key block (the
 * 5-character key at 0), put by the module at the block's offset 12. 32-bit. */
int32_t ImpModule133(HWND window, void *keyBlock);
/* 152: the patient rights check before a patient save: 1 only when the entry
 * answers exactly 1, else 0. */
int ImpModule152(HWND window, int16_t practice, void *record);
/* 147: main-window command 1616. 32-bit. */
int32_t ImpModule147(HWND window);
/* 167: the key-letter check (the date, the NGAP key letters, practice, out
 * flag: 'O' when the letters are valid at the date). 32-bit. Bypassed:
 * *outFlag = 'O' and 1 without a call. */
int32_t ImpModule167(HWND window, PackedDate date, const char *lettres, int16_t practice, char *outFlag);
/* 171: the CCAM wording of the code at the date into buffer (callers pass
 * size 2047). 16-bit. */
int CcamGetLibelle(HWND window, const char *code, PackedDate date, char *buffer, int size);
/* 172: whether the CCAM code exists at the date (*found set by the module;
 * callers zero it first). 32-bit. Bypassed: *found = 1 and 1 without a call. */
int32_t CcamCodeExiste(HWND window, const char *code, PackedDate date, int32_t *found);
/* 173, 174: the act editor loading a CCAM code. 16-bit. */
int ImpModule173(HWND window, const char *code, PackedDate date, int32_t *outValue);
int ImpModule174(HWND window, const char *code, PackedDate date, int32_t *outValue);
/* 175: the CCAM price of the code for the current practitioner and the
 * current patient: the practitioner record (billing library GetCurrentPS)
 * and the patient's tariff context (getContexteBS of the patient's
 * aggregate, the date, 0) go with the call, by address. 16-bit. */
int CcamGetTarifPS(HWND window, const char *code, char activity, int16_t phase, PackedDate date, int32_t *outAmount,
                   int32_t *outValue);
/* 177: the act editor, when the practice record could be read. 16-bit. */
int ImpModule177(HWND window, void *practiceRecord, const char *code, char activity, int16_t phase, PackedDate date,
                 int32_t *outValue1, int32_t *outValue2);
/* 178: the regrouping code of a CCAM act (value1 0, value2 the date; care
 * conversion keeps up to 5 characters of the text). 16-bit. */
int ImpModule178(int32_t value1, int32_t value2, char activity, const char *code, char *outText, int32_t *outValue);
/* 180, 179: the act editor loading a CCAM code. 16-bit. */
int ImpModule180(HWND window, const char *code, char activity, int16_t phase, PackedDate date, int32_t *outValue1,
                 int32_t *outValue2);
int ImpModule179(HWND window, const char *code, char activity, int16_t phase, PackedDate date, int32_t *outValue1,
                 int32_t *outValue2);

/* 117: reads the practitioner's card into `block` (2563 bytes, the layout
 * of the practice sheet's practitioner data), the number of situations read
 * into *count; the two zeros and a, b (1, 1 from the practice sheet) go as
 * they are. The entry answers 0 on success; 1 here when the module or the
 * entry is missing. Not in the table: looked up at each call. */
int32_t ImpModule117(HWND window, int32_t practice, void *block, int32_t *count, int32_t a, int32_t b);

/* ---- CallImpModule (ImpModuleCall.cpp) ---- */

/* Calls entry `ordinal` of the module, loaded on first use and looked up at
 * every call; 0 when the module or the entry is missing (nothing else then
 * happens). Around the call the help state goes to the module's windows
 * (mode -1, command 3, topic 0), the live-video capture is suspended and the
 * cards-read window disabled; afterwards the capture is allowed again, the
 * cards-read window enabled and the help state is mode 1, command 3, topic 0.
 * The entry gets, by ordinal:
 *   2: window, a2, a1, a3            8, 100: window, a1, a2, a3, a4
 *   9: current patient number, a2    21, 164, 186: window, 0
 *   22, 154: window, a1              151: window, a1, a2
 *   153: window, a1, a2, a3          185, 187: window, and the answer is 1
 *   any other: window
 * Answers the entry's answer. */
int CallImpModule(HWND window, int ordinal, INT_PTR a1, INT_PTR a2, INT_PTR a3, INT_PTR a4);

/* The help state a module's windows run under: mode `mode`, command 3,
 * topic 0 (-1 before a module call, 1 after CallImpModule's). */
void SetModuleCallHelp(int16_t mode);

#endif

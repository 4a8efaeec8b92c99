/* Start-up's installation of the links the lower layers call upwards
 * through (ModuleLinks.cpp). */
#ifndef FRAME_SHELL_MODULELINKS_H
#define FRAME_SHELL_MODULELINKS_H

#include <stdint.h>

void InstallModuleLinks(void);

/* The patient-file print-out's view of the prescription module: entry 11
 * (medical items) or 12 (medication) for the patient, copied into out. */
int TexteOrdonnance(int entry, int32_t patient, char *out, int size);

#endif

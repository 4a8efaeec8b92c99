/* Start-up's installation of the links the lower layers call upwards
 * through (ModuleLinks.cpp). */
#ifndef FRAME_SHELL_MODULELINKS_H
#define FRAME_SHELL_MODULELINKS_H

void InstallModuleLinks(void);

#endif

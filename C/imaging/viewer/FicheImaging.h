/* What the imaging module gives the documents' sub-pages of the patient
 * form (their link, C/patientfile/FicheDocumentsLink.h), installed by the
 * shell at start-up. */
#ifndef IMAGING_VIEWER_FICHEIMAGING_H
#define IMAGING_VIEWER_FICHEIMAGING_H

void InstallImagingInFiche(void);

#endif

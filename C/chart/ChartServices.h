/* Services of the tooth chart (subsystem 6) that the frame calls. */
#ifndef CHART_CHARTSERVICES_H
#define CHART_CHARTSERVICES_H

/* Closes the chart's X-ray pane. */
void FermeRadioSchema(void);
/* Frees the shared current care-history work record. */
void LibereLigneHistoCourante(void);
/* Closes the assistants' windows and releases the coding assistants. */
void LibereAssistantsCCAM(void);

/* With 1, creates and shows the modeless tooth chart (AppHandles 15); the
 * chart answers command 104 by opening its X-ray pane. */
void InitBoucheMain(int create);

/* ---- What the current-patient refresh asks of the chart ---- */
/* The chart follows the new current patient: notes, act entry, drawings,
 * quote overlay, chart state, the care-history window and the captions. */
void ActualiseSchemaPatient(void);
/* With the chart open, has the imaging module refresh the chart's X-ray control. */
void MajControleRadioSchema(void);
/* The FDI numbers of the teeth selected on the chart, each followed by ";",
 * into out (size bytes, terminated). */
void GetTexteDentsSelectionnees(char *out, int size);

#endif

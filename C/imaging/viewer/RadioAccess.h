/* Reaching one record of an image record array: its fields by array and
 * index or through the pane that shows it, the size and device tests an
 * image's filter class is derived from, the loading of a pane's picture,
 * the marked pane, the tone texts of the tool window and the position of
 * a mouse message.
 *
 * Every accessor locks the array, reads or writes one field of the record
 * (or of its live handles, RadioState.h) and unlocks it; it answers 0 or
 * null on a null array, a failed lock, an index outside the array, or a
 * pane that is not a window or is empty, and then writes nothing. */
#ifndef IMAGING_VIEWER_RADIOACCESS_H
#define IMAGING_VIEWER_RADIOACCESS_H

#include "C/imaging/core/RadioInfo.h"
#include "C/imaging/core/Dib.h"
#include "C/imaging/core/RadioState.h"

#include <windows.h>

int GetRadioKind(HGLOBAL records, int index);
/* The two tooth characters; 1 on success. */
int GetRadioDent(HGLOBAL records, int index, char *quadrantAndPosition);
HDIB GetRadioThumbnail(HGLOBAL records, int index);
HDIB GetPaneThumbnail(HWND pane);
int SetPaneThumbnail(HWND pane, HDIB dib);
HDIB GetRadioDib(HGLOBAL records, int index);
int SetImageWindowDib(HWND pane, HDIB dib);
int32_t GetRadioRotationPending(HGLOBAL records, int index);
int SetRadioRotationPending(HGLOBAL records, int index, int32_t value);
HDIB GetRadioUnfilteredDib(HGLOBAL records, int index);
HDIB GetPaneUnfilteredDib(HWND pane);
int32_t IsRadio3D(HGLOBAL records, int index);
/* The processing byte; 0 for a panoramic record. */
int GetRadioProcessFlag(HGLOBAL records, int index);
int GetPaneProcessFlag(HWND pane);
/* Contrast, brightness, display flags and gamma (hundredths); 1 written. */
int SetRadioTone(HGLOBAL records, int index, int contrast, int brightness, int flags, int gamma);

/* Size tests on the working picture's sides (either order). */
bool IsSmallRadio(int width, int height);
bool IsSensorSize896(int width, int height);
bool IsSensorSize1792(int width, int height);
/* Device tests on a panoramic record's exposure data. */
bool IsPanoDevicePV(const RadioInfo *record);
bool IsPanoDeviceRO(const RadioInfo *record);
bool IsPanoDeviceST(const RadioInfo *record);
/* The pane's panoramic implant image shows its markers (single view, fit,
 * the workspace's marker box checked). */
int HasPanoMarkers(HWND pane);

/* Loads the record's picture when it has none (wait cursor), keeps its
 * thumbnail in the last-image slot and sets the tool window for its class;
 * 1 loaded, 0 already there or failed. */
int LoadPaneRadio(HGLOBAL records, int index);
/* The sensor driver's processing of the record's shown picture. */
void ApplySensorProcessing(HGLOBAL records, int index);
/* Tool button 326 shown and enabled (1) or hidden and disabled (0). */
void ShowPanoEnhanceButton(int enable);

/* The marked pane takes the tools: the one marked before loses its mark. */
void MarkPane(HWND pane);
/* Marks the next series pane (801, 802, 803, 804, 801); 0 when the pane is
 * not a window. */
int MarkNextSeriesPane(HWND pane);
/* The first series pane of the workspace with the mark, else 801. */
HWND FindMarkedSeriesPane(HWND workspace);

/* "G 1.00" into control 124 of the tool window. */
void SetGammaText(HWND tools, int gamma);
/* "C%d\tL%d" into control 112, or the tooth zone of control 102 when both are 0. */
void SetToneText(HWND tools, int contrast, int brightness);
/* The position of a mouse message, each coordinate sign-extended. */
POINT LParamToPoint(LPARAM lParam);

#endif

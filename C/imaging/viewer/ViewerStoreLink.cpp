/* The viewer's functions handed to the image store below it (the table of
 * C/imaging/core/RadioViewerLink.h), installed when the module starts. */
#include "C/imaging/viewer/RadioModule.h"

#include "C/imaging/core/RadioViewerLink.h"
#include "C/imaging/viewer/RadioDraw.h"
#include "C/imaging/viewer/RadioHost.h"
#include "C/imaging/viewer/RadioPalette.h"
#include "C/imaging/viewer/RadioThumbnail.h"
#include "C/imaging/viewer/RadioPanes.h"
#include "C/imaging/viewer/RadioWindows.h"
#include "C/imaging/viewer/RadioWorkspace.h"

// Fills one table with the viewer's functions and hands it to the image store, which can then open
// windows, draw pictures and ask for the current pane through pointers, without including the
// viewer's headers.
void InstallViewerInStore(void)
{
  // Empty braces set every entry to null, so a member of the table that gets no assignment below
  // is a null pointer and not a random address.
  RadioViewerFns fns = {};
  // Entries are assigned by name, so their order here is free, and the compiler checks each
  // function's signature against its member.
  fns.showRadioWorkspace = ShowRadioWorkspace;
  fns.showRadiototaliteWindow = ShowRadiototaliteWindow;
  fns.showStatusFixWindow = ShowStatusFixWindow;
  fns.showStatusWindow = ShowStatusWindow;
  fns.createRadioDentWindow = CreateRadioDentWindow;
  fns.createImageDentWindow = CreateImageDentWindow;
  fns.showDentSchemaPopup = ShowDentSchemaPopup;
  fns.radioOpenPanel = RadioOpenPanel;
  fns.isRadioSchemaOpen = IsRadioSchemaOpen;
  fns.radioDisableWindows = RadioDisableWindows;
  fns.radioSetFocus = RadioSetFocus;
  fns.saveWorkspacePos = SaveWorkspacePos;
  fns.restoreRadioWindowPos = RestoreRadioWindowPos;
  fns.invalidateImageWindow = InvalidateImageWindow;
  fns.removeFromPanoList = RemoveFromPanoList;
  fns.getCurrentRadio = GetCurrentRadio;
  fns.detachRadioFromPanes = DetachRadioFromPanes;
  fns.findComparePane = FindComparePane;
  fns.updatePaneRadioIndex = UpdatePaneRadioIndex;
  fns.drawRadioThumbnail = DrawRadioThumbnail;
  fns.radioRealizePalette = RadioRealizePalette;
  fns.drawDibScaled = DrawDibScaled;
  fns.fillHatchRect = FillHatchRect;
  fns.getCurrentImageWindow = GetCurrentImageWindow;
  fns.showPaneRadioInfo = ShowPaneRadioInfo;
  // Called last, when the assignments above are complete.
  SetRadioViewerFns(&fns);
}

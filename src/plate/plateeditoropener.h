#pragma once

// Gives the plate picture viewer (common/carbigimagewidget.h) the plate
// record editor to add a plate with; the plate pages install it.
void installPlateEditorOpener();

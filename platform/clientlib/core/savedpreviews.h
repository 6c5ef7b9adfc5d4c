#pragma once

// The preview layouts handed from the saved layout file to the preview pages
// a window reopens, by page id and instance number (0 for single pages; the
// screening pages are instances 1 and 2). Each page takes its entry when it
// is built; a page with none gets an empty layout. A new preview page keeps
// its entry under its own page id, so this header does not change with one.
// GUI thread only.

#include "clientlib/widgets/pageparams.h"

namespace SavedPreviews {

void set(int pageId, int instance, const PREVIEWCONFIGPARAM &param);
PREVIEWCONFIGPARAM get(int pageId, int instance);

} // namespace SavedPreviews

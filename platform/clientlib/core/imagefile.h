#pragma once

// Picture files as the pages read them.

class QImage;
class QString;

namespace ImageFile {

// Reads a picture file whatever its name's suffix says, turned upright by its
// orientation tag; false when it cannot be read or would take more memory
// than a photograph needs.
bool tryLoad(const QString &path, QImage &image);

} // namespace ImageFile

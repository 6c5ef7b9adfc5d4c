#pragma once

// A new face picture reaches the server in three steps: the server hands out
// a name for it (the upload name's question, folder "faces", with the
// picture's suffix), the picture is copied to that name's place in the
// picture cache, and the copy is uploaded. These are the two local steps;
// the dialogs ask the question through ClientRequest, so none waits for it
// (copyToLocalRegistDir asks it blocking, for workers).

#include <QtCore/QString>

class TelvarFileUploadNameRequestMessage;

namespace facepicture {

// Fills the upload name's question for the picture; false for a file the
// server takes no face of (only jpg, jpeg, png and bmp).
bool uploadNameRequest(const QString &source, TelvarFileUploadNameRequestMessage &request);
// Copies the picture to the place of the server's name for it in the picture
// cache, readable by the owner only: the copy's path, empty when the name
// leads out of the cache or the copy cannot be made.
QString copyUnderName(const QString &source, const QString &remote);

} // namespace facepicture

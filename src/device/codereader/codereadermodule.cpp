// libkelvane_codereader.so: the QR and Code 128 decoding of device pictures,
// on QZXing. Loaded by CodeReader::readFile when first needed.

#include "device/codereader/codereader.h"

#include <QZXing.h>

extern "C" Q_DECL_EXPORT bool kelvaneReadCode(const QString &path, QString *text)
{
    QZXing decoder;
    decoder.setDecoder(QZXing::DecoderFormat_QR_CODE | QZXing::DecoderFormat_CODE_128);
    *text = decoder.decodeImageFromFile(path, -1, -1, false);
    return !text->isEmpty();
}

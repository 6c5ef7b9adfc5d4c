#include "access/terminal/cardpicture.h"

#include "access/terminal/terminalrows.h"

#include "clientlib/access/daxclientaccessterminalmanager.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/core/imagefile.h"
#include "message/accessterminalmessages.h"

#include <QtCore/QDebug>
#include <QtGui/QImage>

namespace cardpicture {

void fetch(QObject *context, int deviceId, const std::string &card,
           std::function<void(const QString &localPath, bool fetchFailed)> done)
{
    TelvarGetHKFaceCardImageUrlRequestMessage request;
    ST_MsgChannelUidInfo device;
    device.device_id = deviceId;
    request.setDeviceInfo(device);
    ST_MSGFaceCardInfo info;
    info.card_no = card;
    request.setCardInfoList({info});
    DAXClientAccessTerminalManager::instance()->getHKFaceCardImageUrl(
            request, context, [context, done](int code, const TelvarGetHKFaceCardImageUrlResponseMessage &answer) {
                if (code != 0 || answer.get_images().empty())
                    return done(QString(), false);
                const QString remote = QString::fromStdString(answer.get_images().front().get_image_url());
                const QString local = terminalrows::localPicture(remote);
                if (local.isEmpty())
                    return done(QString(), true);
                if (ImageFile::fits(local))
                    return done(local, false);
                FileRequest::download(
                        FileTask::file(local, remote), context, [done, local] { done(local, false); },
                        [done](const FileRequestError &error) {
                            qDebug() << "card picture download failed" << error.code();
                            done(QString(), true);
                        });
            });
}

} // namespace cardpicture

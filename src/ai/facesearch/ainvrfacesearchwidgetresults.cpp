#include "ai/facesearch/ainvrfacesearchwidget.h"

#include "ai/facesearch/facesearchform.h"
#include "ai/facesearch/nvrfacehitmodel.h"
#include "ai/kit/formaddpersoninfo.h"
#include "clientlib/ai/aiconfig.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/snap/daxclientsnapmanager.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "common/promptwidget.h"
#include "map/kit/track/trackreplay.h"
#include "dm/pageids.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtGui/QImageReader>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

// The recorder face search's results: the records a recorder pushes, their
// pictures, and the cards of the grid.

void AINVRFaceSearchWidget::setSnapCompareResult(const QMap<QString, ST_MSGSearchNvrFeatureInfo> &map)
{
    m_snapUrlKeyId.clear();
    m_keyIdAndSnapCompare = map;
}

void AINVRFaceSearchWidget::slot_nvrRealTimeDataDownloadNotifyMessage(ST_MSGNvrRealTimeDataIndexList infolist)
{
    qDebug() << "AINVRFaceSearchWidget::slot_nvrRealTimeDataDownloadNotifyMessage() size: " << infolist.size();
    m_isRealTimeData = NvrFaceHitModel::Picture;
    takePageInfo();
    std::vector<NvrFaceHitModel::Hit> hits;
    for (const ST_MSGNvrRealTimeDataIndex &record : infolist) {
        if (record.get_status() == 2) {
            stopLoading();
            continue;
        }
        if (fetchable(record.get_pic_urls()))
            hits.push_back(NvrFaceHitModel::fromRecord(record, QString()));
    }
    m_model->takeHits(hits);
}

void AINVRFaceSearchWidget::slot_nvrMulitObectDataDownloadNotifyMessage(ST_MSGNvrMulitObectDataIndexList infolist)
{
    qDebug() << "AINVRFaceSearchWidget::slot_nvrMulitObectDataDownloadNotifyMessage() size: " << infolist.size();
    m_isRealTimeData = NvrFaceHitModel::Feature;
    takePageInfo();
    std::vector<NvrFaceHitModel::Hit> hits;
    for (const ST_MSGNvrMulitObectDataIndex &record : infolist) {
        const QString key = QString::fromStdString(record.get_key_id());
        if (!m_keyIdAndSnapCompare.contains(key)) {
            qWarning().noquote() << "AINVRFaceSearchWidget:" << key << "error,not find!!!!!!!";
        } else {
            if (record.get_pic_urls().empty()) {
                qWarning().noquote() << "AINVRFaceSearchWidget::slot_nvrMulitObectDataDownloadNotifyMessage() url empty ??????"
                                     << key;
            } else {
                const QString url = QString::fromStdString(record.get_pic_urls().front());
                if (m_snapUrlKeyId.contains(url)) {
                    qWarning().noquote() << "!!!! repeat pic url from server !!!!" << key << url;
                    setTips(AppLanguageTr::translate("TK_RepeatDatasWarnning"), 2);
                } else {
                    m_snapUrlKeyId.insert(url, key);
                }
            }
            if (fetchable(record.get_pic_urls()))
                hits.push_back(NvrFaceHitModel::fromRecord(record, m_keyIdAndSnapCompare.value(key), QString()));
        }
        if (record.get_status() == 2)
            m_featureEnd->start(kFeatureEndMs);
    }
    m_model->takeHits(hits);
}

bool AINVRFaceSearchWidget::fetchable(const std::vector<std::string> &urls)
{
    if (urls.empty() || urls.front().empty()) {
        qWarning() << "AINVRFaceSearchWidget::nvrRealTimeDownloadPic() url empty";
        setTips(AppLanguageTr::translate("TK_DownloadFailed"), 2);
        return false;
    }
    // Server paths become cache paths only through the path helper.
    if (SnapCache::localPath(QString::fromStdString(urls.front())).isEmpty()) {
        setTips(AppLanguageTr::translate("TK_DownloadFailed"), 2);
        return false;
    }
    return true;
}

int AINVRFaceSearchWidget::pendingDownloads() const
{
    return m_model->pendingDownloads();
}

Piclab *AINVRFaceSearchWidget::makeCard(int row)
{
    const QModelIndex at = m_model->index(row);
    auto *card = new Piclab;
    card->setType(m_checkMode ? 3 : 4);
    card->setProperty("serial", m_model->serial(row));
    const QString tag = at.data(NvrFaceHitModel::TagRole).toString();
    card->setTag(tag);
    card->setTagVisible(tag != QLatin1String("0%"));
    card->setSecondInfo(at.data().toString());
    card->setThirdInfo(
            SessionDevices::getDevNameByChannelID(at.data(NvrFaceHitModel::ChannelUidRole).toString().toStdString()));
    card->setCheck(at.data(NvrFaceHitModel::CheckedRole).toBool());
    card->setAddVisible(CuDAXClientUserManager::instance()->isHaveMenuPrivilege(FunctionFaceLibManage));
    card->setPicurl(at.data(NvrFaceHitModel::PicturePathRole).toString(), false);
    card->setFixedSize(170, 250);
    connect(card, &Piclab::signalTopCheck, this, &AINVRFaceSearchWidget::slotSelectPicChanged);
    connect(card, &Piclab::signalTopAdd, this, &AINVRFaceSearchWidget::slotAddPerson);
    card->installEventFilter(this);
    return card;
}

void AINVRFaceSearchWidget::addCard(int row)
{
    m_results.flow->addWidget(makeCard(row));
    if (!m_results.select->isEnabled())
        m_results.select->setEnabled(true);
    Q_EMIT cardAdded(row);
}

void AINVRFaceSearchWidget::showCards()
{
    clearGrid();
    const int pageSize = std::max(1, m_results.pageTool->getCurPageSize());
    int shown = 0;
    for (int row = 0; row < m_model->rowCount() && shown < pageSize; ++row) {
        if (m_model->hit(row).kind != m_isRealTimeData)
            continue;
        m_results.flow->addWidget(makeCard(row));
        ++shown;
    }
}

QList<Piclab *> AINVRFaceSearchWidget::cards() const
{
    QList<Piclab *> out;
    for (int i = 0; i < m_results.flow->getcount(); ++i)
        if (auto *card = qobject_cast<Piclab *>(m_results.flow->widgetAt(i)))
            out << card;
    return out;
}

int AINVRFaceSearchWidget::rowOfCard(const Piclab *card) const
{
    return card && card->property("serial").isValid() ? m_model->rowOfSerial(card->property("serial").toInt()) : -1;
}

int AINVRFaceSearchWidget::currentRow() const
{
    return m_currentSerial ? m_model->rowOfSerial(m_currentSerial) : -1;
}

void AINVRFaceSearchWidget::setButtonsEnabled(bool enabled)
{
    for (QPushButton *b : findChildren<QPushButton *>()) {
        if (b == m_results.select || b == m_results.track || b->parentWidget() == m_results.pageTool)
            continue;
        b->setEnabled(enabled);
    }
}

// The detail pane and the result actions of the platform face search
// results (PlatformFaceSearchWidget): a pressed card's scene picture is
// downloaded and then shown with the snapshot's values and its clip; from
// there the big-picture browser, a search by the card's face, adding the
// face to a library or updating the matched person. The split handle sets
// the pane's width, which the client settings keep.

#include "ai/facesearch/facehitmodel.h"
#include "ai/kit/personopreateselector.h"
#include "ai/facesearch/platformfacesearchwidget.h"
#include "clientlib/ai/aiconfig.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "clientlib/widgets/piclab.h"
#include "common/picturebrowser.h"
#include "map/kit/track/trackreplay.h"
#include "dm/pageids.h"
#include "message/aimessages.h"
#include "shell/pageapi/alarmclipplayer.h"
#include "shell/pageapi/serviceregistry.h"
#include "common/named.h"

#include <QtCore/QDebug>
#include <QtGui/QMouseEvent>
#include <QtGui/QScreen>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QVBoxLayout>

namespace {
const char kWireTime[] = "yyyy-MM-dd hh:mm:ss";

// Caption and value object names of the pane's rows, in order.
const char *const kRows[][2] = {
        {"labelPicTime", "labelPicTimeValue"},   {"labelDevInfo", "labelDevInfoValue"},
        {"labelGroup", "labelGroupValue"},       {"labelName", "labelNameValue"},
        {"labelGender", "labelGenderValue"},     {"labelPersonType", "labelPersonTypeValue"},
        {"labelTemperature", "labelTemperatureValue"}, {"labelFacemask", "labelFacemaskValue"},
};
const char *const kPersonRows[] = {"labelName", "labelGender", "labelPersonType"};
} // namespace

void PlatformFaceSearchWidget::buildDetail()
{
    auto *column = named(new QVBoxLayout(m_detail), "verticalLayout_12");
    column->setSpacing(6);
    column->setContentsMargins(6, 0, 6, 0);
    auto *box = named(new QWidget(m_detail), "widgetPersonBox");
    auto *boxColumn = named(new QVBoxLayout(box), "verticalLayout_11");
    boxColumn->setContentsMargins(0, 0, 0, 0);
    auto *title = named(new QLabel(box), "detailslabel");
    QFont bold = title->font();
    bold.setPointSize(12);
    bold.setBold(true);
    title->setFont(bold);
    boxColumn->addWidget(title);
    auto *line5 = named(new QFrame(box), "line_5");
    line5->setFrameShape(QFrame::HLine);
    boxColumn->addWidget(line5);
    m_picWidget = named(new QWidget(box), "picWidget");
    m_picWidget->setMinimumHeight(160);
    auto *picLayout = new QHBoxLayout(m_picWidget);
    picLayout->setContentsMargins(0, 0, 0, 0);
    m_bigPic = named(new QLabel(m_picWidget), "BigPiclabel");
    m_bigPic->setAlignment(Qt::AlignCenter);
    picLayout->addWidget(m_bigPic);
    boxColumn->addWidget(m_picWidget);
    auto *scroll = named(new QScrollArea(box), "scrollArea");
    scroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    scroll->setWidgetResizable(true);
    scroll->setStyleSheet(QStringLiteral("border:0px;"));
    auto *info = named(new QWidget, "widgetPersonInfo");
    auto *rows = named(new QVBoxLayout(info), "verticalLayout_3");
    rows->setSpacing(10);
    rows->setContentsMargins(0, 6, 0, 0);
    for (const auto &row : kRows) {
        auto *line = new QHBoxLayout;
        auto *caption = named(new QLabel(info), row[0]);
        caption->setMinimumHeight(15);
        auto *value = named(new QLabel(info), row[1]);
        value->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        value->setTextFormat(Qt::PlainText);
        line->addWidget(caption, 3);
        line->addWidget(value, 4);
        rows->addLayout(line);
        m_captions.insert(QLatin1String(row[0]), caption);
        m_values.insert(QLatin1String(row[1]), value);
    }
    auto *buttons = named(new QVBoxLayout, "verticalLayout_4");
    buttons->setSpacing(10);
    buttons->setContentsMargins(0, 20, 0, 0);
    m_imageSearch = named(new QPushButton(info), "imageSearchPushButton");
    m_updateToLib = named(new QPushButton(info), "updatetoLibPushButton");
    m_addToLib = named(new QPushButton(info), "addtoLibPushButton");
    for (QPushButton *b : {m_imageSearch, m_updateToLib, m_addToLib}) {
        b->setFixedSize(200, 28);
        b->setFocusPolicy(Qt::NoFocus);
        buttons->addWidget(b, 0, Qt::AlignHCenter);
    }
    rows->addLayout(buttons);
    rows->addStretch();
    scroll->setWidget(info);
    boxColumn->addWidget(scroll, 1);
    column->addWidget(box, 1);

    m_videoBox = named(new QWidget(m_detail), "videoBoxWidget");
    auto *videoColumn = named(new QVBoxLayout(m_videoBox), "verticalLayout_10");
    videoColumn->setSpacing(3);
    videoColumn->setContentsMargins(0, 0, 0, 0);
    auto *videoTitle = named(new QLabel(m_videoBox), "videoLabel");
    videoTitle->setFont(bold);
    videoColumn->addWidget(videoTitle);
    auto *line6 = named(new QFrame(m_videoBox), "line_6");
    line6->setFrameShape(QFrame::HLine);
    videoColumn->addWidget(line6);
    m_videoArea = named(new QWidget(m_videoBox), "videoWidget");
    m_videoArea->setMinimumHeight(100);
    videoColumn->addWidget(m_videoArea, 1);
    column->addWidget(m_videoBox);
}

void PlatformFaceSearchWidget::initDetail()
{
    for (QPushButton *b : {m_imageSearch, m_addToLib, m_updateToLib})
        AppStyleHelper::updateWidgetStyle(b, 1);
    for (const char *name : {"detailslabel", "videoLabel"})
        AppStyleHelper::updateWidgetStyle(findChild<QLabel *>(QLatin1String(name)), 8);
    for (const char *name : {"line_5", "line_6"})
        AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QLatin1String(name)), 14);
    applyDetailWidth(AiConfig::faceSearchDetailWidth());

    m_dragLine = new QFrame(this);
    m_dragLine->setFixedWidth(1);
    m_dragLine->setFrameShape(QFrame::VLine);
    m_dragLine->setStyleSheet(QStringLiteral("border:1px dashed #ffffff;"));
    m_dragLine->hide();
    m_lineResize->setCursor(Qt::SplitHCursor);
    m_lineResize->setMinimumWidth(4);
    m_lineResize->installEventFilter(this);

    // The clip player comes from the video area when it is there.
    m_player = ServiceRegistry::instance().make<AlarmClipPlayer>(m_videoArea);
    if (m_player) {
        m_player->setWindowFlags(Qt::Widget);
        auto *layout = new QHBoxLayout(m_videoArea);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(m_player);
        m_player->hide();
    }

    auto *users = CuDAXClientUserManager::instance();
    if (users->isHaveMenuPrivilege(FunctionElectronicMap))
        m_results.track->setEnabled(false);
    else
        m_results.track->hide();
    if (!users->isHaveMenuPrivilege(FunctionFaceLibManage)) {
        m_addToLib->hide();
        m_updateToLib->hide();
    }
    m_picBrowserBtn = named(new QPushButton(m_bigPic), "m_picBrowserBtn");
    m_picBrowserBtn->setFlat(true);
    m_picBrowserBtn->setStyleSheet(QStringLiteral("QPushButton{border:0px;background-color: transparent;}"));
    m_picBrowserBtn->setIcon(QIcon(QStringLiteral(":/images/home/common/search_24.png")));
    m_picBrowserBtn->setFixedSize(28, 24);
    m_picBrowserBtn->hide();
    connect(m_picBrowserBtn, &QPushButton::clicked, this, &PlatformFaceSearchWidget::slot_showBigPicBrowser);
    applyDetailWidth(m_detailWidth); // places the button on the picture's corner
    for (const char *row : kPersonRows) {
        m_captions.value(QLatin1String(row))->hide();
        m_values.value(QLatin1String(row) + QStringLiteral("Value"))->hide();
    }
    connect(this, &PlatformFaceSearchWidget::cardPressed, this, &PlatformFaceSearchWidget::selectCard);
    m_trackReplay = new TrackReplay(this);
    connect(m_trackReplay, &TrackReplay::refused, this,
            [this](const QString &key) { tip(AppLanguageTr::translate(key), 2); });
}

void PlatformFaceSearchWidget::applyDetailWidth(int width)
{
    width = std::clamp(width, AiConfig::kFaceSearchDetailMin, AiConfig::kFaceSearchDetailMax);
    m_detailWidth = width;
    m_detail->setFixedWidth(width);
    const int pictureHeight = (width - 12) * 9 / 16;
    m_picWidget->setFixedHeight(pictureHeight);
    m_videoBox->setFixedHeight(pictureHeight + 75);
    if (m_picBrowserBtn)
        m_picBrowserBtn->move(width - 12 - 32, pictureHeight - 28);
}

void PlatformFaceSearchWidget::clearDetail()
{
    m_currentRow = -1;
    m_detailReady = false;
    m_currentHit = TelvarSearchSnapFaceInfo();
    m_bigPicPath.clear();
    m_facePicPath.clear();
    FileRequest::cancel(m_sceneTicket);
    m_sceneTicket = 0;
    m_bigPic->clear();
    m_picBrowserBtn->hide();
    for (QLabel *value : qAsConst(m_values))
        value->clear();
    if (m_player)
        m_player->hide();
}

void PlatformFaceSearchWidget::askLookups()
{
    if (m_lookupsAsked)
        return;
    m_lookupsAsked = true;
    ClientRequest::send<TelvarGetPersonGroupListResponseMessage>(
            TelvarGetPersonGroupListRequestMessage(), this,
            [this](TelvarGetPersonGroupListResponseMessage &answer) {
                m_groups = answer.get_person_groups();
                if (m_currentRow >= 0 && m_detailReady)
                    slotShowPicLab(m_currentRow);
            },
            [this](const ClientRequestError &) { m_lookupsAsked = false; });
    ClientRequest::send<TelvarGetPersonTypeResponseMessage>(
            TelvarGetPersonTypeRequestMessage(), this, [this](TelvarGetPersonTypeResponseMessage &answer) {
                for (const TelvarPersonType &t : answer.get_types())
                    m_typeNames.insert(t.get_type_code(),
                                       AppTranslationHelper::getStringAfterTranslation(t.get_type_name()));
                if (m_currentRow >= 0 && m_detailReady)
                    slotShowPicLab(m_currentRow);
            });
}

QString PlatformFaceSearchWidget::libraryPath(int groupId) const
{
    QStringList names;
    int id = groupId;
    // Bounded by the number of groups, so a loop in the parents ends.
    for (size_t steps = 0; steps <= m_groups.size(); ++steps) {
        const auto it = std::find_if(m_groups.begin(), m_groups.end(),
                                     [id](const TelvarPersonGroup &g) { return g.get_id() == id; });
        if (it == m_groups.end())
            break;
        names.prepend(AppTranslationHelper::getStringAfterTranslation(it->get_group_name()));
        if (it->get_parent_id() == it->get_id())
            break;
        id = it->get_parent_id();
    }
    return names.join(QLatin1Char('/'));
}

void PlatformFaceSearchWidget::selectCard(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    askLookups();
    m_detailReady = false;
    m_currentRow = row;
    m_currentHit = m_model->hit(row);
    downloadRawPic(m_currentHit);
}

void PlatformFaceSearchWidget::downloadRawPic(const TelvarSearchSnapFaceInfo &hit)
{
    auto *ai = DAXClientAIAlarmManager::instance();
    const long handle = ai->getIAUServerHandle(hit.get_iau_uid());
    const QString local = SnapCache::localPath(QString::fromStdString(hit.get_scene_url()));
    if (handle <= 0 || local.isEmpty()) {
        qWarning().noquote() << "PlatformFaceSearchWidget::downloadRawPic connectIAUFailed!"
                             << QString::fromStdString(hit.get_iau_uid());
        tip(AppLanguageTr::translate("TK_ConnectIAUFaile!"), 2);
        return;
    }
    // Only the card pressed last fills the pane: a newer press replaces the
    // scene on its way. A failed scene leaves the picture empty and shows
    // the values all the same.
    FileRequest::cancel(m_sceneTicket);
    const auto ended = [this, hit](int code) {
        m_sceneTicket = 0;
        if (code != 0)
            qWarning().noquote() << "PlatformFaceSearchWidget: scene picture not downloaded:" << code
                                 << QString::fromStdString(hit.get_scene_url());
        if (m_currentRow >= 0 && hit.get_id() == m_currentHit.get_id()
            && hit.get_scene_url() == m_currentHit.get_scene_url()) {
            m_detailReady = true;
            slotShowPicLab(m_currentRow);
        }
    };
    m_sceneTicket = FileRequest::download(
            FileTask::file(local, QString::fromStdString(hit.get_scene_url()), int(handle)), this,
            [ended] { ended(0); }, [ended](const FileRequestError &error) { ended(error.code()); });
}

void PlatformFaceSearchWidget::slotShowPicLab(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    const TelvarSearchSnapFaceInfo &hit = m_model->hit(row);
    m_picBrowserBtn->setVisible(hit.get_face_url() != hit.get_scene_url());
    m_bigPicPath = SnapCache::localPath(QString::fromStdString(hit.get_scene_url()));
    // The card's own downloaded file, not a path made again from the server's.
    m_facePicPath = m_model->picturePath(row);
    QImage scene;
    if (ImageFile::tryLoad(m_bigPicPath, scene))
        m_bigPic->setPixmap(QPixmap::fromImage(scene).scaled(m_bigPic->size(), Qt::KeepAspectRatio,
                                                             Qt::SmoothTransformation));
    else
        m_bigPic->clear();
    m_values.value(QStringLiteral("labelPicTimeValue"))->setText(m_model->index(row).data().toString());
    m_values.value(QStringLiteral("labelDevInfoValue"))
            ->setText(SessionDevices::getDevNameByChannelID(hit.get_channel_uid()));
    const TelvarArchive &person = hit.get_archive();
    const bool matched = person.get_id() != telvar::kUnsetInt && person.get_id() > 0;
    const QString library = matched ? libraryPath(person.get_archive_group_id()) : QString();
    m_values.value(QStringLiteral("labelGroupValue"))
            ->setText(library.isEmpty() ? AppLanguageTr::translate("TK_unregistered") : library);
    const bool warm = hit.get_temperature() > 0;
    m_captions.value(QStringLiteral("labelTemperature"))->setVisible(warm);
    QLabel *temperature = m_values.value(QStringLiteral("labelTemperatureValue"));
    temperature->setVisible(warm);
    if (warm) {
        // In the colour of its level, as on the card.
        temperature->setText(TemperatureText::format(hit.get_temperature(), true, true));
        temperature->setStyleSheet(
                QStringLiteral("color:%1;").arg(AppStyleHelper::getTemperatureStrColor(hit.get_temperature_level()).name()));
    }
    const int mask = hit.get_mask();
    m_values.value(QStringLiteral("labelFacemaskValue"))
            ->setText(AppLanguageTr::translate(mask == 1 ? "TK_DevYes" : mask == 2 ? "TK_DevNo" : "TK_Undetected"));
    for (const char *name : kPersonRows) {
        m_captions.value(QLatin1String(name))->setVisible(matched);
        m_values.value(QLatin1String(name) + QStringLiteral("Value"))->setVisible(matched);
    }
    if (matched) {
        m_values.value(QStringLiteral("labelNameValue"))->setText(QString::fromStdString(person.get_name()));
        const int gender = person.get_gender();
        m_values.value(QStringLiteral("labelGenderValue"))
                ->setText(AppLanguageTr::translate(gender == 1 ? "TK_Male" : gender == 2 ? "TK_female" : "TK_Unknown"));
        m_values.value(QStringLiteral("labelPersonTypeValue"))->setText(m_typeNames.value(person.get_archive_type_code()));
    }
    if (m_player && !hit.get_channel_uid().empty()) {
        m_player->show();
        m_player->playAlarmVideo(16, QString::fromStdString(hit.get_channel_uid()),
                                 QString::fromStdString(hit.get_snap_time()),
                                 SessionDevices::getDevNameByChannelID(hit.get_channel_uid()), false);
    }
    if (CuDAXClientUserManager::instance()->isHaveMenuPrivilege(FunctionFaceLibManage)) {
        m_updateToLib->show();
        m_addToLib->setVisible(!matched);
    }
    Q_EMIT detailShown(row);
}

PictureBrowser *PlatformFaceSearchWidget::pictureBrowser() const
{
    return m_pictureBrowser.data();
}

void PlatformFaceSearchWidget::slot_showBigPicBrowser()
{
    if (!m_pictureBrowser) {
        m_pictureBrowser = new PictureBrowser(this);
        connect(m_pictureBrowser, &PictureBrowser::searchByImage, this, [this](const QString &path) {
            if (path.isEmpty()) {
                tip(AppLanguageTr::translate("TK_SelectFile"), 2);
                return;
            }
            Q_EMIT searchByPic(path);
        });
        const QScreen *screen = this->screen();
        const int h = screen ? screen->availableGeometry().height() : 900;
        m_pictureBrowser->resize(std::max(640, 16 * h / 9 - 120) * 3 / 4, h * 3 / 4);
    }
    QImage scene;
    if (m_bigPicPath.isEmpty() || !ImageFile::tryLoad(m_bigPicPath, scene))
        return;
    const long handle = DAXClientAIAlarmManager::instance()->getIAUServerHandle(m_currentHit.get_iau_uid());
    m_pictureBrowser->setImageData(m_bigPicPath, m_facePicPath, 0, handle,
                                   QString::fromStdString(m_currentHit.get_face_url()));
}

void PlatformFaceSearchWidget::on_imageSearchPushButton_clicked()
{
    if (m_currentRow < 0) {
        tip(AppLanguageTr::translate("TK_SelectFile"), 2);
        return;
    }
    const QString picture = m_model->picturePath(m_currentRow);
    if (FaceHitModel::isPlaceholder(picture)) {
        tip(AppLanguageTr::translate("TK_PicNotSupportCurOperate"), 2);
        return;
    }
    Q_EMIT searchByPic(picture);
}

void PlatformFaceSearchWidget::openPersonSelector(int type, const QPoint &at)
{
    if (m_currentRow < 0)
        return;
    const QString picture = m_model->picturePath(m_currentRow);
    if (FaceHitModel::isPlaceholder(picture)) {
        tip(AppLanguageTr::translate("TK_PicNotSupportCurOperate"), 2);
        return;
    }
    const TelvarArchive &person = m_currentHit.get_archive();
    PersonOpreateSelector *selector = PersonOpreateSelector::instance();
    // Shared by every page: only this page's answers reach it now.
    disconnect(selector, nullptr, nullptr, nullptr);
    connect(selector, &PersonOpreateSelector::signalAddPerson, this,
            [this](int) { tip(AppLanguageTr::translate("TK_AddSuccess"), 1); });
    connect(selector, &PersonOpreateSelector::signalUpdatePerson, this,
            [this](int) { tip(AppLanguageTr::translate("TK_UpdateSuccess"), 1); });
    selector->openPersonOpreateSelector(type, picture, person.get_archive_group_id(), person.get_id(), at, this);
}

void PlatformFaceSearchWidget::on_addtoLibPushButton_clicked()
{
    if (m_currentRow < 0) {
        tip(AppLanguageTr::translate("TK_NO_Picture"), 2);
        return;
    }
    openPersonSelector(0, QPoint());
}

void PlatformFaceSearchWidget::on_updatetoLibPushButton_clicked()
{
    if (m_currentRow < 0) {
        tip(AppLanguageTr::translate("TK_NO_Picture"), 2);
        return;
    }
    openPersonSelector(1, QPoint());
}

int PlatformFaceSearchWidget::indexOfChecked(const TelvarSearchSnapFaceInfo &hit) const
{
    for (int i = 0; i < m_checked.size(); ++i) {
        const TelvarSearchSnapFaceInfo &c = m_checked.at(i);
        // Snapshots of one scene share pictures: the id tells them apart.
        if (c.get_id() == hit.get_id() && c.get_face_url() == hit.get_face_url() && c.get_iau_uid() == hit.get_iau_uid())
            return i;
    }
    return -1;
}

void PlatformFaceSearchWidget::on_selectPushButton_clicked()
{
    if (m_model->rowCount() == 0)
        return;
    m_checkMode = m_results.select->text().trimmed() == AppLanguageTr::translate("TK_select");
    m_results.select->setText(AppLanguageTr::translate(m_checkMode ? "TK_deselection" : "TK_select"));
    const int type = m_checkMode ? 3 : 4;
    for (Piclab *card : cards())
        if (card->getType() != type)
            card->setType(type);
}

void PlatformFaceSearchWidget::slotSelectPicChanged(bool checked)
{
    auto *card = qobject_cast<Piclab *>(sender());
    if (!card || !card->property("hitRow").isValid())
        return;
    const int row = card->property("hitRow").toInt();
    if (row < 0 || row >= m_model->rowCount())
        return;
    const TelvarSearchSnapFaceInfo &hit = m_model->hit(row);
    const int at = indexOfChecked(hit);
    if (at >= 0 && !checked)
        m_checked.removeAt(at);
    else if (at < 0 && checked)
        m_checked.append(hit);
    m_results.track->setEnabled(m_checked.size() > 1);
}

void PlatformFaceSearchWidget::on_trackPushButton_clicked()
{
    QList<TrackHit> hits;
    for (const TelvarSearchSnapFaceInfo &hit : qAsConst(m_checked)) {
        const int row = m_model->rowOfHit(hit);
        if (row < 0) {
            qDebug() << "PlatformFaceSearchWidget::on_trackPushButton_clicked() pic miss";
            continue;
        }
        hits << TrackHit{QString::fromStdString(hit.get_channel_uid()),
                         m_model->index(row).data(FaceHitModel::SnapTimeRole).toDateTime(), m_model->picturePath(row)};
    }
    m_trackReplay->replay(hits);
}

void PlatformFaceSearchWidget::slotAddPerson()
{
    auto *card = qobject_cast<Piclab *>(sender());
    if (!card || !card->property("hitRow").isValid()) {
        tip(AppLanguageTr::translate("TK_SenderInvalid"), 1);
        return;
    }
    const int row = card->property("hitRow").toInt();
    card->setFocus(Qt::OtherFocusReason);
    selectCard(row);
    auto *add = card->findChild<QWidget *>(QStringLiteral("toolButtonAdd"));
    const QPoint at = add ? add->mapToGlobal(add->rect().bottomLeft()) : card->mapToGlobal(QPoint(0, 0));
    openPersonSelector(2, at);
}

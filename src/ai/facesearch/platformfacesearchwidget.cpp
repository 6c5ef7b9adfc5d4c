#include "ai/facesearch/platformfacesearchwidget.h"
#include "common/named.h"

#include "ai/facesearch/facesearchform.h"
#include "ai/facesearch/facehitmodel.h"
#include "ai/facesearch/iausearch.h"
#include "clientlib/ai/aiconfig.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/users/cudaxclientusermanager.h"
#include "common/promptwidget.h"
#include "map/kit/track/trackreplay.h"
#include "dm/pageids.h"

#include <QtCore/QDebug>
#include <QtCore/QTimer>
#include <QtGui/QMouseEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {
int g_withoutPictureMs = 20000;
int g_byPictureMs = 60000;
const char kNoPhoto[] = ":/images/home/charts/ai/faceImage_nophoto.png";
const char kUnloaded[] = ":/images/home/charts/ai/faceImage_unload.png";
constexpr int kMissingOnServer = -1205;

} // namespace

void PlatformFaceSearchWidget::setSearchTimeouts(int withoutPictureMs, int byPictureMs)
{
    g_withoutPictureMs = withoutPictureMs;
    g_byPictureMs = byPictureMs;
}

PlatformFaceSearchWidget::PlatformFaceSearchWidget(QWidget *parent)
    : BaseWidget(parent), m_tipsHost(this), m_model(new FaceHitModel(this))
{
    buildForm();
    QMetaObject::connectSlotsByName(this);
    initForm();
    connect(m_model, &FaceHitModel::searchEnded, this, &PlatformFaceSearchWidget::modelSearchEnded);
    connect(m_model, &FaceHitModel::pageAnswered, this, [this](int pageCount, int pageNo, int pageSize, int total, int hits) {
        if (hits <= 0)
            setPageBar(0, 1, m_results.pageTool->getCurPageSize(), 0);
        else
            setPageBar(pageCount, pageNo, pageSize, total);
    });
    connect(m_model, &FaceHitModel::serverEnded, this, &PlatformFaceSearchWidget::onServerFinished);
    connect(m_model, &FaceHitModel::hitsArrived, this,
            [this] { m_results.stacked->setCurrentWidget(m_results.scroll); });
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this] { m_results.select->setEnabled(true); });
    // Persons deleted on another page: their hits would name them still.
    connect(DAXClientPersonLibManager::instance(), &DAXClientPersonLibManager::personDeleted, this,
            &PlatformFaceSearchWidget::signalReSearch);
}

PlatformFaceSearchWidget::~PlatformFaceSearchWidget() = default;

void PlatformFaceSearchWidget::buildForm()
{
    setObjectName(QStringLiteral("PlatformFaceSearchWidget"));
    resize(1130, 883);
    auto *outer = named(new QVBoxLayout(this), "verticalLayout_2");
    outer->setContentsMargins(2, 5, 2, 0);
    auto *row = named(new QHBoxLayout, "horizontalLayout");
    row->setSpacing(10);
    outer->addLayout(row);
    row->addWidget(faceSearchLine(this, "line", true));

    auto *column = named(new QVBoxLayout, "verticalLayout");
    column->setSpacing(6);
    m_export = named(new QPushButton(this), "exportPushButton");
    m_results = addFaceSearchResultColumn(this, column, m_export, true);
    row->addLayout(column, 1);

    m_lineResize = faceSearchLine(this, "lineResize", true);
    row->addWidget(m_lineResize);
    m_detail = named(new QWidget(this), "widget_detail");
    m_detail->setMinimumWidth(285);
    row->addWidget(m_detail);
    buildDetail();
    m_results.stacked->setCurrentIndex(0);
}

void PlatformFaceSearchWidget::initForm()
{
    m_export->hide();
    m_results.pageTool->hide();
    for (QPushButton *b : {m_results.sequence, m_results.similarity})
        AppStyleHelper::updateWidgetStyle(b, 1);
    for (QPushButton *b : {m_results.select, m_results.track, m_export})
        AppStyleHelper::updateWidgetStyle(b, 4);
    for (const char *name : {"line", "lineResize", "line_4"})
        AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QLatin1String(name)), 14);
    m_results.select->setEnabled(false);
    m_results.track->setEnabled(false);
    m_results.stacked->setCurrentWidget(m_results.prompt);
    m_results.prompt->setPromptText(QStringLiteral("TK_FaceSearch"));
    m_loading = new ZNLoaddingWidget(m_results.stacked, true);
    connect(m_results.pageTool, &ZNPageToolView::signalGoToPage, this, &PlatformFaceSearchWidget::slotGoToPage);
    initDetail();
    retranslateUi();
}

void PlatformFaceSearchWidget::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    m_results.sequence->setText(AppLanguageTr::translate("TK_Time"));
    m_results.similarity->setText(AppLanguageTr::translate("TK_Similarity"));
    m_results.select->setText(AppLanguageTr::translate("TK_select"));
    m_results.track->setText(AppLanguageTr::translate("TK_track"));
    m_results.pageTool->translatePageTool();
    const std::pair<const char *, const char *> texts[] = {
            {"detailslabel", "TK_DetailInfo"}, {"labelPicTime", "TK_SnapTime"},   {"labelDevInfo", "TK_Device"},
            {"labelGroup", "TK_FaceLib"},      {"labelName", "TK_Name"},          {"labelGender", "TK_Gender"},
            {"labelPersonType", "TK_TypeCode"}, {"labelTemperature", "TK_TheTemperature"},
            {"labelFacemask", "TK_IsWearMask"}, {"videoLabel", "TK_video"}};
    for (const auto &[name, key] : texts)
        if (auto *label = findChild<QLabel *>(QLatin1String(name)))
            label->setText(AppLanguageTr::translate(key));
    m_imageSearch->setText(AppLanguageTr::translate("TK_SearchbyImage"));
    m_updateToLib->setText(AppLanguageTr::translate("TK_UpdateFaceBtn"));
    m_addToLib->setText(AppLanguageTr::translate("TK_AddToLibBtn"));
}

void PlatformFaceSearchWidget::releaseResource()
{
    // A page set aside ends its search without a word.
    m_quietStop = true;
    stopAllSearch();
    m_quietStop = false;
}

void PlatformFaceSearchWidget::setTipsHost(BaseWidget *host)
{
    m_tipsHost = host ? host : this;
}

void PlatformFaceSearchWidget::tip(const QString &text, int kind)
{
    m_tipsHost->setTips(text, kind);
}

void PlatformFaceSearchWidget::slotShowTips(bool error, QString info)
{
    tip(info, error ? 2 : 1);
}

QList<IAUSearch *> PlatformFaceSearchWidget::serverSearches() const
{
    return m_model->serverSearches();
}

int PlatformFaceSearchWidget::expectedCount() const
{
    return m_model->expectedCount();
}

int PlatformFaceSearchWidget::countedCount() const
{
    return m_model->countedCount();
}

QList<Piclab *> PlatformFaceSearchWidget::cards() const
{
    QList<Piclab *> out;
    for (int i = 0; i < m_results.flow->getcount(); ++i)
        if (auto *card = qobject_cast<Piclab *>(m_results.flow->widgetAt(i)))
            out << card;
    return out;
}

void PlatformFaceSearchWidget::slotReqPackFinished(bool ret, PlatformFaceSearchLeftWidget::IAUSearchParam param,
                                                   TelvarSearchSnapFaceRequestMessage req)
{
    if (!ret)
        return;
    m_results.pageTool->show();
    if (m_isSearching) {
        // The search button doubles as stop while a search runs.
        stopAllSearch();
        return;
    }
    m_isConditionSearch = param.withoutPicture;
    // A search by picture is not limited to libraries: no library row.
    m_captions.value(QStringLiteral("labelGroup"))->setVisible(m_isConditionSearch);
    m_values.value(QStringLiteral("labelGroupValue"))->setVisible(m_isConditionSearch);
    prepareSearch();
    m_model->setSearchTimeout(m_isConditionSearch ? g_withoutPictureMs : g_byPictureMs);
    qDebug() << "PlatformFaceSearchWidget: search" << (m_isConditionSearch ? "by conditions" : "by picture");
    if (m_isConditionSearch) {
        m_model->searchByConditions(req);
        return;
    }
    if (param.picturePath.isEmpty() || param.servers.empty())
        tip(AppLanguageTr::translate(param.picturePath.isEmpty() ? "TK_UploadFailed" : "TK_NoIAUConfig"), 2);
    m_model->searchByPicture(param.picturePath, param.servers, req);
}

void PlatformFaceSearchWidget::modelSearchEnded(quint64, AsyncSearchListModel::Ending ending, int code)
{
    if (!m_isSearching)
        return;
    stopAnimation();
    if (m_quietStop)
        return;
    switch (ending) {
    case AsyncSearchListModel::Ending::Finished:
        tip(AppLanguageTr::translate("TK_SearchFinished"), 1);
        break;
    case AsyncSearchListModel::Ending::Stopped:
        tip(AppLanguageTr::translate("TK_StopQuery"), 2);
        break;
    case AsyncSearchListModel::Ending::TimedOut:
        qDebug() << "PlatformFaceSearchWidget::slotSearchOutTime()";
        tip(AppLanguageTr::translate("TK_TimeOut"), 2);
        break;
    case AsyncSearchListModel::Ending::Refused:
        tip(AppLanguageTr::translate("TK_GetFailed") + ClientRequestError(code).text(), 3);
        setPageBar(0, 1, m_results.pageTool->getCurPageSize(), 0);
        break;
    }
    applyDefaultSort();
    showPage(1);
    Q_EMIT searchEnded();
}

void PlatformFaceSearchWidget::clearResults()
{
    m_results.flow->removeAll();
    m_shownRows = {0, 0};
    m_model->clear();
    clearDetail();
    m_checked.clear();
    m_checkMode = false;
    m_results.select->setText(AppLanguageTr::translate("TK_select"));
    m_results.select->setEnabled(false);
    m_results.track->setEnabled(false);
}

void PlatformFaceSearchWidget::prepareSearch()
{
    clearResults();
    m_results.stacked->setCurrentWidget(m_results.scroll);
    startAnimation();
}

void PlatformFaceSearchWidget::startAnimation()
{
    Q_EMIT searchBtnTextChanged(AppLanguageTr::translate("TK_StopQuery"));
    m_isSearching = true;
    setButtonEnable(false);
    m_results.select->setText(AppLanguageTr::translate("TK_select"));
    Q_EMIT signalStartAnimation(true);
    m_results.sequence->setIcon(QIcon(QStringLiteral(":/images/home/common/common_20/filter_down.png")));
    m_results.similarity->setIcon(QIcon(QStringLiteral(":/images/home/common/common_20/filter_down.png")));
    m_loading->start(0);
}

void PlatformFaceSearchWidget::stopAnimation()
{
    Q_EMIT searchBtnTextChanged(AppLanguageTr::translate("TK_Search"));
    m_isSearching = false;
    Q_EMIT signalStartAnimation(false);
    setButtonEnable(true);
    m_loading->stop();
}

void PlatformFaceSearchWidget::setButtonEnable(bool enabled)
{
    for (QPushButton *b : findChildren<QPushButton *>()) {
        if (b == m_results.select || b == m_results.track || b->parentWidget() == m_results.pageTool)
            continue;
        b->setEnabled(enabled);
    }
}

void PlatformFaceSearchWidget::setPageBar(int pageCount, int pageNum, int pageSize, int total)
{
    m_results.pageTool->setPageInfo(pageCount, pageNum, std::max(1, pageSize), total);
}

void PlatformFaceSearchWidget::onServerFinished(IAUSearch *search, int state, const QString &tipKey,
                                                const QString &detail)
{
    Q_UNUSED(state)
    if (!m_isSearching)
        return;
    if (!tipKey.isEmpty()) {
        QString text = AppLanguageTr::translate(tipKey) + QStringLiteral(" ") + search->uid();
        if (!detail.isEmpty())
            text += QStringLiteral(": ") + detail;
        tip(text, 2);
    }
}

void PlatformFaceSearchWidget::stopAllSearch()
{
    // The model stops the servers' parts and drops what is still coming.
    m_model->stop();
    qDebug() << "PlatformFaceSearchWidget::stopAllSearch()";
}

void PlatformFaceSearchWidget::applyDefaultSort()
{
    // By conditions the server's pages go newest first: each page keeps
    // that order, so that the next page goes on where this one ends.
    m_model->sortBy(m_isConditionSearch ? FaceHitModel::TimeDescending : FaceHitModel::SimilarityDescending);
    m_currentRow = m_model->rowOfHit(m_currentHit);
}

void PlatformFaceSearchWidget::showPage(int pageNum)
{
    m_results.flow->removeAll();
    const int rows = m_model->rowCount();
    if (rows == 0) {
        m_shownRows = {0, 0};
        m_results.prompt->setPromptText(QStringLiteral("TK_Norecords"));
        m_results.stacked->setCurrentWidget(m_results.prompt);
        if (!m_isConditionSearch)
            setPageBar(0, 1, m_results.pageTool->getCurPageSize(), 0);
        return;
    }
    m_results.stacked->setCurrentWidget(m_results.scroll);
    const int pageSize = std::max(1, m_results.pageTool->getCurPageSize());
    // By conditions the model is the server's page; by picture the pages
    // are local and count the cards.
    m_shownRows = m_isConditionSearch ? std::pair<int, int>(0, rows) : FaceHitModel::pageRows(rows, pageNum, pageSize);
    m_shownPage = pageNum;
    if (!m_isConditionSearch)
        setPageBar(FaceHitModel::pageCount(rows, pageSize), pageNum, pageSize, rows);
    const bool mayAdd = CuDAXClientUserManager::instance()->isHaveMenuPrivilege(FunctionFaceLibManage);
    for (int row = m_shownRows.first; row < m_shownRows.second; ++row) {
        const TelvarSearchSnapFaceInfo &hit = m_model->hit(row);
        auto *card = new Piclab;
        card->setType(m_checkMode ? 3 : 4);
        card->setProperty("hitRow", row);
        card->setSecondInfo(m_model->index(row).data().toString());
        // The similarity tells only for a search by picture.
        card->setTag(QStringLiteral("%1%").arg(int(hit.get_similarity())));
        card->setTagVisible(!m_isConditionSearch);
        card->setAddVisible(mayAdd);
        card->setCheck(indexOfChecked(hit) >= 0);
        card->setThirdInfo(SessionDevices::getDevNameByChannelID(hit.get_channel_uid()));
        if (hit.get_temperature() > 0) {
            card->setLeftTopInfo(QStringLiteral("<span style=\"color:%1\">%2</span>")
                                         .arg(AppStyleHelper::getTemperatureStrColor(hit.get_temperature_level()).name(),
                                              TemperatureText::format(hit.get_temperature(), true, true).toHtmlEscaped()));
        }
        connect(card, &Piclab::signalTopCheck, this, &PlatformFaceSearchWidget::slotSelectPicChanged);
        connect(card, &Piclab::signalTopAdd, this, &PlatformFaceSearchWidget::slotAddPerson);
        card->setPicurl(m_model->picturePath(row), false);
        card->setFixedSize(170, 250);
        card->installEventFilter(this);
        m_results.flow->addWidget(card);
    }
}

void PlatformFaceSearchWidget::slotGoToPage(int pageNum, int pageSize)
{
    if (m_isConditionSearch) {
        Q_EMIT signalGoToPage(pageNum, std::max(1, pageSize));
        return;
    }
    if (m_model->rowCount() == 0 || m_isSearching)
        return;
    showPage(pageNum);
}

void PlatformFaceSearchWidget::on_sequencePushButton_clicked()
{
    if (m_model->rowCount() == 0)
        return;
    const auto type = m_model->sortType() == FaceHitModel::TimeAscending ? FaceHitModel::TimeDescending
                                                                          : FaceHitModel::TimeAscending;
    m_results.sequence->setIcon(QIcon(type == FaceHitModel::TimeDescending
                                      ? QStringLiteral(":/images/home/common/common_20/filter_down_hover.png")
                                      : QStringLiteral(":/images/home/common/common_20/filter_up_hover.png")));
    m_results.similarity->setIcon(QIcon(QStringLiteral(":/images/home/common/common_20/filter_up.png")));
    m_model->sortBy(type);
    m_currentRow = m_model->rowOfHit(m_currentHit);
    showPage(1);
}

void PlatformFaceSearchWidget::on_similarityPushButton_clicked()
{
    if (m_model->rowCount() == 0)
        return;
    const auto type = m_model->sortType() == FaceHitModel::SimilarityAscending ? FaceHitModel::SimilarityDescending
                                                                                : FaceHitModel::SimilarityAscending;
    m_results.similarity->setIcon(QIcon(type == FaceHitModel::SimilarityDescending
                                        ? QStringLiteral(":/images/home/common/common_20/filter_down_hover.png")
                                        : QStringLiteral(":/images/home/common/common_20/filter_up_hover.png")));
    m_results.sequence->setIcon(QIcon(QStringLiteral(":/images/home/common/common_20/filter_up.png")));
    m_model->sortBy(type);
    m_currentRow = m_model->rowOfHit(m_currentHit);
    showPage(1);
}

bool PlatformFaceSearchWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_lineResize) {
        // The split handle: dragged, a dashed line follows the mouse; let
        // go, the pane takes the width left of it (285 to 484) and keeps it.
        const auto *mouse = static_cast<QMouseEvent *>(event);
        const int x = m_lineResize->mapTo(this, QPoint(0, 0)).x() + (event->type() == QEvent::MouseButtonPress
                                                                             || event->type() == QEvent::MouseMove
                                                                             || event->type() == QEvent::MouseButtonRelease
                                                                     ? mouse->pos().x()
                                                                     : 0);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            m_dragging = true;
            m_dragLine->setGeometry(x, 0, 1, height());
            m_dragLine->raise();
            m_dragLine->show();
            return true;
        case QEvent::MouseMove:
            if (m_dragging)
                m_dragLine->move(x, 0);
            return true;
        case QEvent::MouseButtonRelease: {
            if (!m_dragging)
                return true;
            m_dragging = false;
            m_dragLine->hide();
            const int spacing = 10;
            const int width = this->width() - 3 * spacing - x - 2;
            applyDetailWidth(width);
            if (m_currentRow >= 0 && m_detailReady)
                slotShowPicLab(m_currentRow);
            AiConfig::setFaceSearchDetailWidth(m_detailWidth);
            return true;
        }
        default:
            break;
        }
    }
    if (event->type() == QEvent::MouseButtonPress) {
        auto *card = qobject_cast<Piclab *>(watched);
        if (card && card->property("hitRow").isValid())
            Q_EMIT cardPressed(card->property("hitRow").toInt());
    }
    return BaseWidget::eventFilter(watched, event);
}

void PlatformFaceSearchWidget::resizeEvent(QResizeEvent *event)
{
    // A short page keeps the picture and the rows; the video would crowd them out.
    if (m_videoBox && m_picWidget)
        m_videoBox->setVisible(height() >= 3 * m_picWidget->height());
    BaseWidget::resizeEvent(event);
}

void PlatformFaceSearchWidget::resetParam()
{
    qDebug() << "PlatformFaceSearchWidget::resetParam()";
    m_quietStop = true;
    stopAllSearch();
    m_quietStop = false;
    clearResults();
    m_isConditionSearch = true;
    m_results.prompt->setPromptText(QStringLiteral("TK_FaceSearch"));
    m_results.stacked->setCurrentWidget(m_results.prompt);
}

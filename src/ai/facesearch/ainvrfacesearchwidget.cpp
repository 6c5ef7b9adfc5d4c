#include "ai/facesearch/ainvrfacesearchwidget.h"
#include "common/named.h"

#include "ai/facesearch/facesearchform.h"
#include "ai/facesearch/nvrfacedetailpane.h"
#include "ai/facesearch/nvrfacehitmodel.h"
#include "ai/kit/formaddpersoninfo.h"
#include "clientlib/ai/aiconfig.h"
#include "clientlib/snap/daxclientsnapmanager.h"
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
#include <QtGui/QMouseEvent>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

namespace {
const char kIconDown[] = ":/images/home/common/common_20/filter_down.png";
const char kIconDownHover[] = ":/images/home/common/common_20/filter_down_hover.png";
const char kIconUp[] = ":/images/home/common/common_20/filter_up.png";
const char kIconUpHover[] = ":/images/home/common/common_20/filter_up_hover.png";
constexpr int kRowSpacing = 10;

} // namespace

AINVRFaceSearchWidget::AINVRFaceSearchWidget(QWidget *parent)
    : BaseWidget(parent), m_tipsHost(this), m_model(new NvrFaceHitModel(this)), m_featureEnd(new QTimer(this))
{
    buildForm();
    QMetaObject::connectSlotsByName(this);
    initForm();
}

AINVRFaceSearchWidget::~AINVRFaceSearchWidget()
{
    delete m_loading;
}

void AINVRFaceSearchWidget::buildForm()
{
    setObjectName(QStringLiteral("AINVRFaceSearchWidget"));
    resize(1130, 771);
    auto *row = named(new QHBoxLayout(this), "horizontalLayout");
    row->setSpacing(kRowSpacing);
    row->setContentsMargins(2, 5, 2, 0);
    auto *column = new QVBoxLayout;
    column->setSpacing(6);
    m_results = addFaceSearchResultColumn(this, column);
    row->addLayout(column, 1);

    m_lineResize = faceSearchLine(this, "lineResize", true);
    row->addWidget(m_lineResize);
    m_detail = new NvrFaceDetailPane(this);
    row->addWidget(m_detail);
}

void AINVRFaceSearchWidget::initForm()
{
    for (QPushButton *b : {m_results.sequence, m_results.similarity})
        AppStyleHelper::updateWidgetStyle(b, 1);
    for (QPushButton *b : {m_results.select, m_results.track})
        AppStyleHelper::updateWidgetStyle(b, 4);
    m_detail->applyStyles();
    AppStyleHelper::updateWidgetStyle(m_lineResize, 14);
    applyDetailWidth(AiConfig::faceSearchDetailWidth());
    // Hover moves reach the split handle's band without a button pressed.
    for (QWidget *w : {static_cast<QWidget *>(this), static_cast<QWidget *>(m_detail),
                       static_cast<QWidget *>(m_results.stacked), static_cast<QWidget *>(m_results.flow),
                       static_cast<QWidget *>(m_results.prompt)})
        w->setMouseTracking(true);
    m_results.flow->installEventFilter(this);
    m_dragLine = new QFrame(this);
    m_dragLine->setFrameShape(QFrame::VLine);
    m_dragLine->setFixedWidth(1);
    m_dragLine->setStyleSheet(QStringLiteral("border:1px dashed #ffffff;"));
    m_dragLine->hide();

    auto *users = CuDAXClientUserManager::instance();
    if (users->isHaveMenuPrivilege(FunctionElectronicMap))
        m_results.track->setEnabled(false);
    else
        m_results.track->hide();
    if (!users->isHaveMenuPrivilege(FunctionFaceLibManage))
        m_detail->addToLibButton()->hide();
    m_results.pageTool->hide();
    m_results.select->setEnabled(false);
    m_results.stacked->setCurrentWidget(m_results.prompt);
    m_results.sequence->setIcon(QIcon(QString::fromLatin1(kIconUpHover)));
    m_loading = new ZNLoaddingWidget(m_results.flow, true);
    m_featureEnd->setSingleShot(true);
    connect(m_featureEnd, &QTimer::timeout, this, &AINVRFaceSearchWidget::slotStopLoadding);
    m_trackReplay = new TrackReplay(this);
    // A row is a picture that came: its card is added at once.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        for (int row = first; row <= last; ++row)
            addCard(row);
    });
    connect(m_trackReplay, &TrackReplay::refused, this,
            [this](const QString &key) { tip(AppLanguageTr::translate(key), 2); });
    retranslateUi();
}

void AINVRFaceSearchWidget::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    m_results.sequence->setText(AppLanguageTr::translate("TK_Time"));
    m_results.similarity->setText(AppLanguageTr::translate("TK_Similarity"));
    m_results.select->setText(AppLanguageTr::translate(m_checkMode ? "TK_deselection" : "TK_select"));
    m_results.track->setText(AppLanguageTr::translate("TK_track"));
    m_results.pageTool->translatePageTool();
    m_detail->retranslate();
}

void AINVRFaceSearchWidget::setTipsHost(BaseWidget *host)
{
    m_tipsHost = host ? host : this;
    if (host && m_loading)
        m_loading->setParent(host);
}

void AINVRFaceSearchWidget::tip(const QString &text, int kind)
{
    m_tipsHost->setTips(text, kind);
}

void AINVRFaceSearchWidget::slotShowTips(bool error, QString info)
{
    tip(info, error ? 2 : 1);
}

void AINVRFaceSearchWidget::applyDetailWidth(int width)
{
    m_detailWidth = std::clamp(width, AiConfig::kFaceSearchDetailMin, AiConfig::kFaceSearchDetailMax);
    m_detail->setPaneWidth(m_detailWidth);
}

int AINVRFaceSearchWidget::detailWidthFor(int widgetWidth, int spacing, int x)
{
    const int width = widgetWidth - 3 * spacing - x - 2;
    if (width < AiConfig::kFaceSearchDetailMin)
        return AiConfig::kFaceSearchDetailMin;
    if (width > AiConfig::kFaceSearchDetailMax + 0.5)
        return AiConfig::kFaceSearchDetailMax;
    return width;
}

bool AINVRFaceSearchWidget::inResizeBand(int hx, int hy, int h, int x, int y)
{
    return hx - 10 <= x && x <= hx + 11 && hy <= y && y <= hy + h;
}

void AINVRFaceSearchWidget::startLoading()
{
    m_loadingOn = true;
    if (m_loading)
        m_loading->start(0);
}

void AINVRFaceSearchWidget::stopLoading()
{
    m_loadingOn = false;
    if (m_loading)
        m_loading->stop();
}

void AINVRFaceSearchWidget::slotStopLoadding()
{
    stopLoading();
}

void AINVRFaceSearchWidget::slot_stopLoading()
{
    clearGrid();
    stopLoading();
}

void AINVRFaceSearchWidget::slot_deviceDmid(int deviceId)
{
    m_deviceId = deviceId;
}

void AINVRFaceSearchWidget::clearGrid()
{
    m_results.flow->removeAll();
}

void AINVRFaceSearchWidget::clearDetail()
{
    m_currentSerial = 0;
    m_detail->clearPicture();
}

void AINVRFaceSearchWidget::beginSearch()
{
    clearDetail();
    m_results.stacked->setCurrentWidget(m_results.scroll);
    m_results.pageTool->show();
    clearGrid();
    // Downloads of the search before end without a card.
    m_model->startSearch();
    // A new search's cards start plain, with the select button saying so.
    m_checkMode = false;
    m_results.select->setText(AppLanguageTr::translate("TK_select"));
    m_results.track->setEnabled(false);
    m_featureEnd->stop();
    startLoading();
}

void AINVRFaceSearchWidget::clearFeatureSearchData()
{
    clearDetail();
    clearGrid();
    m_model->clearKind(NvrFaceHitModel::Feature);
    m_results.track->setEnabled(m_model->checkedSerials().size() > 1);
}

void AINVRFaceSearchWidget::clearPicSearchData()
{
    clearDetail();
    clearGrid();
    m_model->clearKind(NvrFaceHitModel::Picture);
    m_results.track->setEnabled(m_model->checkedSerials().size() > 1);
}

void AINVRFaceSearchWidget::resetSearch()
{
    clearGrid();
    m_results.prompt->setPromptText(QStringLiteral("TK_FaceSearch"));
    m_results.stacked->setCurrentWidget(m_results.prompt);
}

void AINVRFaceSearchWidget::setPageInfo(const AlarmPageInfo &info)
{
    disconnect(m_results.pageTool, nullptr, this, nullptr);
    m_results.pageTool->setPageInfo(info.pageCount, info.pageNo, info.pageSize, info.total);
    connect(m_results.pageTool, &ZNPageToolView::signalGoToPage, this, &AINVRFaceSearchWidget::signal_goToPage);
}

void AINVRFaceSearchWidget::takePageInfo()
{
    setPageInfo(DAXClientSnapManager::instance()->lastNvrSearchPage());
}

void AINVRFaceSearchWidget::on_sequencePushButton_clicked()
{
    if (m_model->countOf(m_isRealTimeData) == 0)
        return;
    qDebug() << "AINVRFaceSearchWidget::on_sequencePushButton_clicked() begin ";
    setButtonsEnabled(false);
    m_sortType = m_sortType == 0 ? 1 : 0;
    m_results.sequence->setIcon(QIcon(QString::fromLatin1(m_sortType == 1 ? kIconDownHover : kIconUpHover)));
    m_results.similarity->setIcon(QIcon(QString::fromLatin1(kIconUp)));
    m_model->sortBy(NvrFaceHitModel::SortType(m_sortType), m_isRealTimeData);
    showCards();
    setButtonsEnabled(true);
    qDebug() << "AINVRFaceSearchWidget::on_sequencePushButton_clicked() end ";
}

void AINVRFaceSearchWidget::on_similarityPushButton_clicked()
{
    if (m_model->countOf(m_isRealTimeData) == 0)
        return;
    qDebug() << "AINVRFaceSearchWidget::on_similarityPushButton_clicked() begin";
    setButtonsEnabled(false);
    m_sortType = m_sortType == 2 ? 3 : 2;
    m_results.similarity->setIcon(QIcon(QString::fromLatin1(m_sortType == 3 ? kIconDownHover : kIconUpHover)));
    m_results.sequence->setIcon(QIcon(QString::fromLatin1(kIconUp)));
    m_model->sortBy(NvrFaceHitModel::SortType(m_sortType), m_isRealTimeData);
    showCards();
    setButtonsEnabled(true);
    qDebug() << "AINVRFaceSearchWidget::on_similarityPushButton_clicked() end";
}

void AINVRFaceSearchWidget::on_selectPushButton_clicked()
{
    if (m_model->countOf(m_isRealTimeData) == 0)
        return;
    m_checkMode = m_results.select->text().trimmed() == AppLanguageTr::translate("TK_select");
    m_results.select->setText(AppLanguageTr::translate(m_checkMode ? "TK_deselection" : "TK_select"));
    const int type = m_checkMode ? 3 : 4;
    for (Piclab *card : cards()) {
        const int row = rowOfCard(card);
        if (row >= 0 && m_model->hit(row).kind == m_isRealTimeData && card->getType() != type)
            card->setType(type);
    }
}

void AINVRFaceSearchWidget::slotSelectPicChanged(bool checked)
{
    auto *card = qobject_cast<Piclab *>(sender());
    if (!card || !card->property("serial").isValid())
        return;
    m_model->setChecked(card->property("serial").toInt(), checked);
    m_results.track->setEnabled(m_model->checkedSerials().size() > 1);
}

void AINVRFaceSearchWidget::on_trackPushButton_clicked()
{
    QList<TrackHit> hits;
    for (int serial : m_model->checkedSerials()) {
        const int row = m_model->rowOfSerial(serial);
        if (row < 0 || m_model->hit(row).kind != m_isRealTimeData) {
            qDebug() << "AINVRFaceSearchWidget::on_trackPushButton_clicked() pic miss";
            continue;
        }
        const QModelIndex at = m_model->index(row);
        hits << TrackHit{at.data(NvrFaceHitModel::ChannelUidRole).toString(),
                         at.data(NvrFaceHitModel::SnapTimeRole).toDateTime(),
                         at.data(NvrFaceHitModel::PicturePathRole).toString()};
    }
    if (hits.isEmpty()) {
        tip(AppLanguageTr::translate("TK_CHANNEL_EMPTY"), 2);
        return;
    }
    m_trackReplay->replay(hits);
}

bool AINVRFaceSearchWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_results.flow && event->type() == QEvent::Enter)
        setCursor(Qt::ArrowCursor);
    if (auto *card = qobject_cast<Piclab *>(watched)) {
        const int row = rowOfCard(card);
        if (row >= 0 && m_model->hit(row).kind == m_isRealTimeData) {
            if (event->type() == QEvent::MouseButtonPress)
                showDetail(row);
            else if (event->type() == QEvent::Enter)
                setCursor(Qt::ArrowCursor);
        }
    }
    return BaseWidget::eventFilter(watched, event);
}

void AINVRFaceSearchWidget::drawBigPicture(int row)
{
    // The card's own downloaded file.
    m_detail->showPicture(m_model->hit(row).picture);
}

void AINVRFaceSearchWidget::showDetail(int row)
{
    const NvrFaceHitModel::Hit &hit = m_model->hit(row);
    m_currentSerial = m_model->serial(row);
    for (Piclab *card : cards())
        if (rowOfCard(card) == row)
            card->setFocus(Qt::OtherFocusReason);
    drawBigPicture(row);
    m_detail->showHit(hit, m_model->index(row).data().toString(),
                      SessionDevices::getDevNameByChannelID(hit.channelUid.toStdString()));
    Q_EMIT detailShown(row);
}

void AINVRFaceSearchWidget::on_addtoLibPushButton_clicked()
{
    const int row = currentRow();
    if (row < 0) {
        tip(AppLanguageTr::translate("TK_NO_Picture"), 2);
        return;
    }
    addPersonInfo(m_model->hit(row).picture);
}

void AINVRFaceSearchWidget::slotAddPerson()
{
    auto *card = qobject_cast<Piclab *>(sender());
    const int row = rowOfCard(card);
    if (row < 0) {
        tip(AppLanguageTr::translate("TK_SenderInvalid"), 1);
        return;
    }
    if (!CuDAXClientUserManager::instance()->isHaveMenuPrivilege(FunctionFaceLibManage))
        return;
    addPersonInfo(m_model->hit(row).picture);
}

void AINVRFaceSearchWidget::addPersonInfo(const QString &picPath)
{
    if (!m_addPersonInfo) {
        m_addPersonInfo = new FormAddPersonInfo(this);
        m_addPersonInfo->setDataSource(3);
    }
    // The recorder searched now, also when the dialog was made for another.
    m_addPersonInfo->setDeviceDmid(m_deviceId);
    disconnect(m_addPersonInfo, &FormAddPersonInfo::signalAddPerson, nullptr, nullptr);
    connect(m_addPersonInfo, &FormAddPersonInfo::signalAddPerson, this,
            [this] { tip(AppLanguageTr::translate("TK_AddSuccess"), 1); });
    m_addPersonInfo->addPic(picPath);
    m_addPersonInfo->showDialog(-1, QString());
}

FormAddPersonInfo *AINVRFaceSearchWidget::addPersonDialog() const
{
    return m_addPersonInfo.data();
}

void AINVRFaceSearchWidget::on_imageSearchPushButton_clicked()
{
    const int row = currentRow();
    if (row < 0) {
        tip(AppLanguageTr::translate("TK_SelectFile"), 2);
        return;
    }
    Q_EMIT searchByPic(m_model->hit(row).picture);
}

void AINVRFaceSearchWidget::mouseMoveEvent(QMouseEvent *event)
{
    BaseWidget::mouseMoveEvent(event);
    const QPoint at = m_lineResize->mapTo(this, QPoint(0, 0));
    if (m_isDragging) {
        m_dragLine->move(event->pos().x(), 0);
        m_dragLine->raise();
        if (QWidget *page = m_results.stacked->currentWidget())
            m_dragLine->setFixedHeight(page->height());
        return;
    }
    setCursor(inResizeBand(at.x(), at.y(), m_lineResize->height(), event->pos().x(), event->pos().y())
                      ? Qt::SplitHCursor
                      : Qt::ArrowCursor);
}

void AINVRFaceSearchWidget::mousePressEvent(QMouseEvent *event)
{
    BaseWidget::mousePressEvent(event);
    const QPoint at = m_lineResize->mapTo(this, QPoint(0, 0));
    const int x = event->pos().x();
    if (cursor().shape() == Qt::SplitHCursor && at.x() - 10 <= x && x <= at.x() + 11) {
        m_isDragging = true;
        m_dragLine->move(x, 0);
        m_dragLine->setFixedHeight(height());
        m_dragLine->raise();
        m_dragLine->show();
    }
}

void AINVRFaceSearchWidget::mouseReleaseEvent(QMouseEvent *event)
{
    BaseWidget::mouseReleaseEvent(event);
    if (!m_isDragging)
        return;
    setCursor(Qt::ArrowCursor);
    m_isDragging = false;
    m_dragLine->hide();
    const int width = detailWidthFor(this->width(), kRowSpacing, event->pos().x());
    applyDetailWidth(width);
    if (currentRow() >= 0)
        drawBigPicture(currentRow());
    AiConfig::setFaceSearchDetailWidth(width);
    qDebug() << "AINVRFaceSearchWidget::mouseReleaseEvent()" << event->pos() << "detailWidth:" << width;
}

void AINVRFaceSearchWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
}

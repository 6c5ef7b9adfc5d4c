#include "ai/facesearch/aifacesearchwidget.h"
#include "common/sunkenline.h"
#include "common/named.h"

#include "ai/facesearch/ainvrfacesearchleftwidget.h"
#include "ai/facesearch/ainvrfacesearchwidget.h"
#include "ai/facesearch/platformfacesearchleftwidget.h"
#include "ai/facesearch/platformfacesearchwidget.h"
#include "clientlib/snap/daxclientsnapmanager.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/look/appstylehelper.h"

#include <QtCore/QTimer>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QFrame>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

AIFaceSearchWidget::AIFaceSearchWidget(QWidget *parent) : BaseWidget(parent)
{
    buildForm();
    QMetaObject::connectSlotsByName(this);
    initForm();
}

AIFaceSearchWidget::~AIFaceSearchWidget() = default;

void AIFaceSearchWidget::buildForm()
{
    setObjectName(QStringLiteral("AIFaceSearchWidget"));
    resize(924, 539);
    auto *row = named(new QHBoxLayout(this), "horizontalLayout_3");
    row->setSpacing(3);
    row->setContentsMargins(3, 3, 3, 0);
    auto *left = named(new QWidget(this), "widget");
    left->setFixedWidth(300);
    auto *column = named(new QVBoxLayout(left), "verticalLayout");
    column->setSpacing(10);
    column->setContentsMargins(6, 9, 3, 3);

    auto *modeBox = named(new QWidget(left), "widgetMode");
    auto *modeRow = named(new QHBoxLayout(modeBox), "horizontalLayout");
    modeRow->setContentsMargins(0, 0, 0, 0);
    m_labelMode = named(new QLabel(modeBox), "labelMode");
    modeRow->addWidget(m_labelMode);
    modeRow->addStretch();
    auto *modeButtons = named(new QHBoxLayout, "horizontalLayout6");
    modeButtons->setSpacing(0);
    m_nvrMode = named(new QPushButton(modeBox), "pushButtonNVRMode");
    m_platformMode = named(new QPushButton(modeBox), "pushButtonPlatformMode");
    for (QPushButton *b : {m_nvrMode, m_platformMode}) {
        // At least 60: a translated text may need more.
        b->setMinimumWidth(60);
        modeButtons->addWidget(b);
    }
    modeRow->addLayout(modeButtons);
    column->addWidget(modeBox);

    auto *line = sunkenLine(left, "line");
    column->addWidget(line);

    m_conditions = named(new QStackedWidget(left), "stackedWidgetSearch");
    m_platformConditions = new PlatformFaceSearchLeftWidget(nullptr);
    named(m_platformConditions, "pagePlatformSearchWidget");
    m_conditions->addWidget(m_platformConditions);
    m_nvrConditions = new AiNvrfacesearchleftwidget(nullptr);
    named(m_nvrConditions, "pageNVRSearchWidget");
    m_conditions->addWidget(m_nvrConditions);
    column->addWidget(m_conditions, 1);

    auto *buttons = named(new QHBoxLayout, "horizontalLayout_2");
    m_reset = named(new QPushButton(left), "pushButtonReset");
    m_search = named(new QPushButton(left), "pushButtonFaceSearch");
    for (QPushButton *b : {m_reset, m_search}) {
        b->setFixedSize(80, 30);
        buttons->addWidget(b);
    }
    column->addLayout(buttons);
    row->addWidget(left);

    m_results = named(new QStackedWidget(this), "stackedWidgetResult");
    m_platformResults = new PlatformFaceSearchWidget(nullptr);
    named(m_platformResults, "pagePlatformResultWidget");
    m_results->addWidget(m_platformResults);
    m_nvrResults = new AINVRFaceSearchWidget(nullptr);
    named(m_nvrResults, "pageNVRResultWidget");
    m_results->addWidget(m_nvrResults);
    row->addWidget(m_results, 1);
}

void AIFaceSearchWidget::initForm()
{
    m_conditions->setCurrentWidget(m_platformConditions);
    m_results->setCurrentWidget(m_platformResults);
    AppStyleHelper::updateWidgetStyle(m_reset, 1);
    AppStyleHelper::updateWidgetStyle(m_search, 1);
    AppStyleHelper::updateWidgetStyle(findChild<QFrame *>(QStringLiteral("line")), 14);
    m_modes = new QButtonGroup(this);
    m_modes->setExclusive(true);
    for (QPushButton *b : {m_platformMode, m_nvrMode}) {
        b->setCheckable(true);
        m_modes->addButton(b);
    }
    m_platformMode->setChecked(true);
    m_platformResults->setTipsHost(this);
    m_nvrResults->setTipsHost(this);

    auto *results = m_platformResults;
    auto *conditions = m_platformConditions;
    connect(results, &PlatformFaceSearchWidget::signalReSearch, this,
            &AIFaceSearchWidget::on_pushButtonFaceSearch_clicked);
    connect(results, &PlatformFaceSearchWidget::signalGoToPage, conditions,
            &PlatformFaceSearchLeftWidget::slotGoToPage);
    connect(results, &PlatformFaceSearchWidget::searchByPic, conditions,
            &PlatformFaceSearchLeftWidget::slotSearchByPic);
    connect(results, &PlatformFaceSearchWidget::signalStartAnimation, conditions,
            &PlatformFaceSearchLeftWidget::slotStartAnimation);
    connect(results, &PlatformFaceSearchWidget::signalStartAnimation, this, &AIFaceSearchWidget::slotStartAnimation);
    connect(conditions, &PlatformFaceSearchLeftWidget::showTips, results, &PlatformFaceSearchWidget::slotShowTips);
    connect(conditions, &PlatformFaceSearchLeftWidget::searchBtnTextChanged, this,
            &AIFaceSearchWidget::slotSearchBtnTextChanged);
    connect(results, &PlatformFaceSearchWidget::searchBtnTextChanged, this,
            &AIFaceSearchWidget::slotSearchBtnTextChanged);
    connect(conditions, &PlatformFaceSearchLeftWidget::reqPackFinished, results,
            &PlatformFaceSearchWidget::slotReqPackFinished);
    retranslateUi();

    auto *nvrConditions = m_nvrConditions;
    auto *nvrResults = m_nvrResults;
    connect(nvrConditions, &AiNvrfacesearchleftwidget::signal_nvrMulitObectDataDownloadNotifyMessage, nvrResults,
            &AINVRFaceSearchWidget::slot_nvrMulitObectDataDownloadNotifyMessage);
    connect(nvrConditions, &AiNvrfacesearchleftwidget::signal_nvrRealTimeDataDownloadNotifyMessage, nvrResults,
            &AINVRFaceSearchWidget::slot_nvrRealTimeDataDownloadNotifyMessage);
    connect(nvrConditions, &AiNvrfacesearchleftwidget::signal_stopLoadding, nvrResults,
            &AINVRFaceSearchWidget::slot_stopLoading);
    connect(nvrResults, &AINVRFaceSearchWidget::signal_goToPage, this, &AIFaceSearchWidget::slot_goToPage);
    connect(nvrConditions, &AiNvrfacesearchleftwidget::setSnapCompareResult, this,
            &AIFaceSearchWidget::slot_snapCompareResult);
    connect(nvrConditions, &AiNvrfacesearchleftwidget::signal_clearFeatureSearchData, this,
            &AIFaceSearchWidget::slot_clearFeatureSearchData);
    connect(nvrConditions, &AiNvrfacesearchleftwidget::signal_clearPicSearchData, this,
            &AIFaceSearchWidget::slot_clearPicSearchData);
    connect(nvrConditions, &AiNvrfacesearchleftwidget::signal_deviceDmid, nvrResults,
            &AINVRFaceSearchWidget::slot_deviceDmid);
    connect(nvrConditions, &AiNvrfacesearchleftwidget::showTips, nvrResults, &AINVRFaceSearchWidget::slotShowTips);
    connect(nvrResults, &AINVRFaceSearchWidget::searchByPic, this, &AIFaceSearchWidget::slot_SearchByPic);
}

void AIFaceSearchWidget::retranslateUi()
{
    setWindowTitle(QStringLiteral("Form"));
    m_nvrMode->setText(QStringLiteral("NVR"));
    m_platformMode->setText(AppLanguageTr::translate("TK_PlatForm"));
    m_reset->setText(AppLanguageTr::translate("TK_Reset"));
    m_search->setText(AppLanguageTr::translate("TK_Search"));
    m_labelMode->setText(AppLanguageTr::translate("TK_CompareSource"));
}

void AIFaceSearchWidget::releaseResource()
{
    m_platformConditions->releaseResource();
    m_platformResults->releaseResource();
    m_nvrConditions->releaseResource();
    m_nvrResults->releaseResource();
}

bool AIFaceSearchWidget::isPlatformMode() const
{
    return m_conditions->currentWidget() == m_platformConditions;
}

void AIFaceSearchWidget::on_pushButtonNVRMode_clicked()
{
    if (!isPlatformMode())
        return;
    m_conditions->setCurrentWidget(m_nvrConditions);
    m_results->setCurrentWidget(m_nvrResults);
}

void AIFaceSearchWidget::on_pushButtonPlatformMode_clicked()
{
    if (isPlatformMode())
        return;
    m_conditions->setCurrentWidget(m_platformConditions);
    m_results->setCurrentWidget(m_platformResults);
}

void AIFaceSearchWidget::on_pushButtonFaceSearch_clicked()
{
    m_search->setEnabled(false);
    QTimer::singleShot(kSearchLockMs, this, &AIFaceSearchWidget::slotEnableSearchBtn);
    if (isPlatformMode()) {
        m_platformConditions->searchFace(1, 50);
        return;
    }
    m_nvrConditions->clearSearchHandle();
    m_nvrResults->beginSearch();
    m_nvrConditions->slotGoToPage(1, 20);
}

void AIFaceSearchWidget::on_pushButtonReset_clicked()
{
    if (!isPlatformMode()) {
        m_nvrConditions->resetCondition();
        m_nvrResults->resetSearch();
        return;
    }
    m_platformConditions->resetCondition();
    m_platformResults->resetParam();
}

void AIFaceSearchWidget::slot_goToPage(int pageNum, int pageSize)
{
    // A further page of the same recorder search: its id stays.
    m_nvrResults->beginSearch();
    m_nvrConditions->slotGoToPage(pageNum, pageSize);
}

void AIFaceSearchWidget::slot_SearchByPic(QString picPath)
{
    m_nvrConditions->clearSearchHandle();
    m_nvrResults->beginSearch();
    m_nvrConditions->slotSearchByPic(picPath);
}

void AIFaceSearchWidget::slot_snapCompareResult(QMap<QString, ST_MSGSearchNvrFeatureInfo> snapCompList)
{
    m_nvrResults->setPageInfo(DAXClientSnapManager::instance()->lastNvrSearchPage());
    m_nvrResults->setSnapCompareResult(snapCompList);
}

void AIFaceSearchWidget::slot_clearFeatureSearchData()
{
    m_nvrResults->clearFeatureSearchData();
}

void AIFaceSearchWidget::slot_clearPicSearchData()
{
    m_nvrResults->clearPicSearchData();
}

void AIFaceSearchWidget::slotEnableSearchBtn()
{
    m_search->setEnabled(true);
}

void AIFaceSearchWidget::slotSearchBtnTextChanged(const QString &text)
{
    m_search->setText(text);
}

void AIFaceSearchWidget::slotStartAnimation(bool start)
{
    m_reset->setEnabled(!start);
}

void AIFaceSearchWidget::processSpecialParam(const ParamMap &params)
{
    if (params.isEmpty())
        return;
    // A face handed from another page is searched on the platform, whatever
    // mode the page was left in, and the results of an earlier, unrelated
    // search go: the operator starts the search of this face.
    m_platformMode->setChecked(true);
    on_pushButtonPlatformMode_clicked();
    if (m_platformConditions->loadPicture(params.first()))
        m_platformResults->resetParam();
}

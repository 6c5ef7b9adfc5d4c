#include "ai/fielded/formpersonfielded.h"
#include "common/search/searchpageshell.h"
#include "common/search/searchperiod.h"
#include "common/search/searchtree.h"

#include "ai/fielded/fieldedrecords.h"
#include "ai/fielded/formexportset.h"
#include "ai/fielded/formfieldedbigimagewidget.h"
#include "ai/models/attributesearchmodel.h"
#include "clientlib/ai/daxclientpersonlibmanager.h"
#include "clientlib/alarm/daxclientaialarmmanager.h"
#include "clientlib/alarm/snapcache.h"
#include "clientlib/config/appconfighelper.h"
#include "clientlib/config/appconfigrecords.h"
#include "clientlib/config/temperaturetext.h"
#include "clientlib/core/basehelper.h"
#include "clientlib/core/datetimeformat.h"
#include "clientlib/core/imagefile.h"
#include "clientlib/core/clientrequest.h"
#include "clientlib/device/devicetreenodes.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/device/devicetreeupkeep.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/i18n/apptranslationhelper.h"
#include "clientlib/look/appstylehelper.h"
#include "clientlib/snap/daxclientsnapmanager.h"
#include "clientlib/core/filerequest.h"
#include "clientlib/widgets/piclab.h"
#include "clientlib/widgets/treenode.h"
#include "clientlib/widgets/znflowview.h"
#include "clientlib/widgets/znloaddingwidget.h"
#include "clientlib/widgets/znpagetoolview.h"
#include "clientlib/widgets/zntreeview.h"
#include "common/promptwidget.h"
#include "ai/fielded/qxtspanslider.h"
#include "dm/devicerecords.h"
#include "message/snapfieldedmessages.h"

#include <QtCore/QDebug>
#include <QtCore/QDir>
#include <QtCore/QFileInfo>
#include <QtCore/QElapsedTimer>
#include <QtCore/QTimer>
#include <QtGui/QGuiApplication>
#include <QtGui/QMouseEvent>
#include <QtGui/QTextCharFormat>
#include <QtGui/QScreen>
#include <QtWidgets/QButtonGroup>
#include <QtWidgets/QCalendarWidget>
#include <QtWidgets/QCheckBox>
#include <QtWidgets/QDateTimeEdit>
#include <QtWidgets/QFrame>
#include <QtWidgets/QGroupBox>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QRadioButton>
#include <QtWidgets/QScrollArea>
#include <QtWidgets/QStackedWidget>
#include <QtWidgets/QVBoxLayout>

#include <set>

namespace {

constexpr int kFieldedSearchTimeoutMs = 50000;

bool fieldedPlaceholder(const QString &path)
{
    return path == QLatin1String(kFieldedNoPhoto) || path == QLatin1String(kFieldedUnloaded);
}

bool fieldedFahrenheit()
{
    return AppConfigHelper::instance()->getTemperatureUnitConfigHistory().TemperatureUnit == 1;
}

QFrame *fieldedLine(QWidget *parent, bool vertical)
{
    auto *l = new QFrame(parent);
    l->setFrameShape(vertical ? QFrame::VLine : QFrame::HLine);
    l->setFixedSize(vertical ? QSize(1, QWIDGETSIZE_MAX) : QSize(QWIDGETSIZE_MAX, 1));
    if (!vertical)
        l->setMinimumWidth(1);
    return l;
}

} // namespace

struct FormPersonFieldedPrivate
{
    QTimer *searchTimer = nullptr;
    ZNLoaddingWidget *loadingWidget = nullptr;
    // The period, the page bar, the cover and the placeholder.
    SearchPageShell *shell = nullptr;
    // Handle -> the uids of the checked channels it serves.
    QMap<int, std::vector<std::string>> iauChannelMap;
    // The results whose face came (or failed), in the order they came;
    // cards are made for the page shown only (the flow view owns them).
    AttributeSearchModel *results = nullptr;
    QMap<Piclab *, ST_MSGQueryCategoricalPropertyFaceNotify> cardMap;
    QPointer<Piclab> selectedCard;
    // The scene of the card pressed last, on its way; 0 for none.
    quint64 detailTicket = 0;
    bool searching = false;
    ST_MSGQueryCategoricalPropertyFaceNotify currentInfo;
    QPushButton *picBrowserBtn = nullptr;
    FormFieldedBigImageWidget *bigImageWidget = nullptr;
    FormExportSet *exportSet = nullptr;
    bool exporting = false;
    bool endFlag = false;
    ST_MSGQueryCategoricalPropertyFaceReq queryInfo;
    int curPage = 1;
    int pageSize = 50;
    QLabel *maxNumLabel = nullptr;
    bool fahrenheit = false;

    // The form.
    QDateTimeEdit *begin = nullptr, *end = nullptr;
    ZNTreeView *tree = nullptr;
    QCheckBox *stranger = nullptr, *registrar = nullptr;
    QGroupBox *filtered = nullptr;
    QCheckBox *filterQuality = nullptr, *filterSize = nullptr, *filterTemp = nullptr;
    QPushButton *moreCondition = nullptr;
    QScrollArea *scrollArea = nullptr;
    QWidget *scrollContents = nullptr;
    QCheckBox *mask = nullptr;
    QRadioButton *wearMask = nullptr, *notWearMask = nullptr, *undetected = nullptr;
    QCheckBox *checks[FieldedSliderCount] = {};
    QxtSpanSlider *sliders[FieldedSliderCount] = {};
    QPushButton *reset = nullptr, *query = nullptr, *exportButton = nullptr;
    QStackedWidget *stack = nullptr;
    ZNFlowView *flow = nullptr;
    QScrollArea *flowScroll = nullptr;
    PromptWidget *tipWidget = nullptr;
    ZNPageToolView *pageTool = nullptr;
    QLabel *bigPixmap = nullptr;
    QMap<QString, QLabel *> labels;
};

FormPersonFielded::FormPersonFielded(QWidget *parent) : BaseWidget(parent), d(new FormPersonFieldedPrivate)
{
    setObjectName(QStringLiteral("FormPersonFielded"));
    d->searchTimer = new QTimer(this);
    d->searchTimer->setSingleShot(true);
    d->results = new AttributeSearchModel(this);
    connect(d->results, &AttributeSearchModel::searchEnded, this, &FormPersonFielded::resultsEnded);
    buildForm();
    d->loadingWidget = new ZNLoaddingWidget(this, true);
    d->shell = new SearchPageShell(this, {d->begin, d->end, nullptr, d->pageTool, d->loadingWidget, d->stack, d->tipWidget});
    // Snapshots are of the past: the period ends now at the latest.
    d->shell->period()->setDaysAhead(0);
    d->shell->period()->reset();
    connect(d->shell, &SearchPageShell::pageAsked, this, &FormPersonFielded::slotGoToPage);
    initForm();
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &FormPersonFielded::slotDeviceInfoChanged);
    connect(d->searchTimer, &QTimer::timeout, this, &FormPersonFielded::slotSearchOutTime);
}

FormPersonFielded::~FormPersonFielded() = default;

bool FormPersonFielded::isSearching() const
{
    return d->searching;
}

int FormPersonFielded::cardCount() const
{
    return d->results->rowCount();
}

const ST_MSGQueryCategoricalPropertyFaceReq &FormPersonFielded::lastQuery() const
{
    return d->queryInfo;
}

FormFieldedBigImageWidget *FormPersonFielded::bigImageWidget() const
{
    return d->bigImageWidget;
}

FormExportSet *FormPersonFielded::exportDialog() const
{
    return d->exportSet;
}

void FormPersonFielded::buildForm()
{
    resize(1419, 780);
    auto *outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(3);
    auto *row = new QHBoxLayout;
    outer->addLayout(row);
    const auto label = [this](const char *name, QWidget *parent) {
        auto *l = new QLabel(parent);
        l->setObjectName(QLatin1String(name));
        // Device names and values come from the server: never markup.
        l->setTextFormat(Qt::PlainText);
        d->labels.insert(QLatin1String(name), l);
        return l;
    };

    // Left: time, tree, person kinds, filtered persons, conditions, buttons.
    auto *left = new QWidget(this);
    left->setObjectName(QStringLiteral("widget_3"));
    left->setFixedWidth(280);
    auto *l = new QVBoxLayout(left);
    l->addWidget(label("labelTime", left));
    d->begin = new QDateTimeEdit(left);
    d->begin->setObjectName(QStringLiteral("dateTimeEditBegin"));
    d->end = new QDateTimeEdit(left);
    d->end->setObjectName(QStringLiteral("dateTimeEditEnd"));
    l->addWidget(d->begin);
    l->addWidget(d->end);
    l->addWidget(label("labelDeviceTree", left));
    d->tree = new ZNTreeView(left);
    d->tree->setObjectName(QStringLiteral("treeViewDevice"));
    l->addWidget(d->tree, 1);
    auto *kinds = new QHBoxLayout;
    kinds->setContentsMargins(18, 0, 0, 0);
    d->stranger = new QCheckBox(left);
    d->stranger->setObjectName(QStringLiteral("checkBoxStranger"));
    d->registrar = new QCheckBox(left);
    d->registrar->setObjectName(QStringLiteral("checkBoxRegistrar"));
    kinds->addWidget(d->stranger);
    kinds->addWidget(d->registrar);
    l->addLayout(kinds);
    d->filtered = new QGroupBox(left);
    d->filtered->setObjectName(QStringLiteral("groupBoxFilteredPerson"));
    d->filtered->setFixedHeight(110);
    d->filtered->setCheckable(true);
    auto *grid = new QGridLayout(d->filtered);
    grid->setHorizontalSpacing(13);
    d->filterQuality = new QCheckBox(d->filtered);
    d->filterQuality->setObjectName(QStringLiteral("checkBoxFilterQuailty"));
    d->filterSize = new QCheckBox(d->filtered);
    d->filterSize->setObjectName(QStringLiteral("checkBoxFilterSize"));
    d->filterTemp = new QCheckBox(d->filtered);
    d->filterTemp->setObjectName(QStringLiteral("checkBoxFilterTemp"));
    grid->addWidget(d->filterQuality, 0, 0);
    grid->addWidget(d->filterSize, 0, 1);
    grid->addWidget(d->filterTemp, 1, 0);
    l->addWidget(d->filtered);
    auto *more = new QHBoxLayout;
    more->addWidget(label("labelMoreCondition", left));
    d->moreCondition = new QPushButton(left);
    d->moreCondition->setObjectName(QStringLiteral("pushButtonMoreCondition"));
    d->moreCondition->setCheckable(true);
    d->moreCondition->setIcon(QIcon(QStringLiteral(":/images/home/charts/ai/show_16.png")));
    more->addWidget(d->moreCondition);
    more->addStretch();
    l->addLayout(more);
    d->scrollArea = new QScrollArea(left);
    d->scrollArea->setObjectName(QStringLiteral("scrollArea"));
    d->scrollArea->setFrameShape(QFrame::NoFrame);
    d->scrollArea->setWidgetResizable(true);
    d->scrollContents = new QWidget;
    d->scrollContents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    auto *conditions = new QVBoxLayout(d->scrollContents);
    {
        auto *block = new QVBoxLayout;
        block->setContentsMargins(9, 9, 9, 9);
        block->setSpacing(15);
        d->mask = new QCheckBox(d->scrollContents);
        d->mask->setObjectName(QStringLiteral("checkBoxMask"));
        block->addWidget(d->mask);
        // One under the other: the texts are longer than a third of the column.
        auto *radios = new QVBoxLayout;
        d->wearMask = new QRadioButton(d->scrollContents);
        d->wearMask->setObjectName(QStringLiteral("radioButtonWearMask"));
        d->notWearMask = new QRadioButton(d->scrollContents);
        d->notWearMask->setObjectName(QStringLiteral("radioButtonNotWearMask"));
        d->undetected = new QRadioButton(d->scrollContents);
        d->undetected->setObjectName(QStringLiteral("radioButtonUndetected"));
        d->wearMask->setChecked(true);
        radios->addWidget(d->wearMask);
        radios->addWidget(d->notWearMask);
        radios->addWidget(d->undetected);
        block->addLayout(radios);
        conditions->addLayout(block);
    }
    for (int i = 0; i < FieldedSliderCount; ++i) {
        conditions->addWidget(fieldedLine(d->scrollContents, false));
        const FieldedSlider s = fieldedSlider(i, false);
        auto *block = new QVBoxLayout;
        block->setContentsMargins(9, 9, 9, 9);
        block->setSpacing(15);
        d->checks[i] = new QCheckBox(d->scrollContents);
        d->checks[i]->setObjectName(QStringLiteral("checkBox") + QLatin1String(s.name));
        d->sliders[i] = new QxtSpanSlider(Qt::Horizontal, d->scrollContents);
        d->sliders[i]->setObjectName(QStringLiteral("horizontalSlider") + QLatin1String(s.name));
        d->sliders[i]->setFixedHeight(22);
        block->addWidget(d->checks[i]);
        block->addWidget(d->sliders[i]);
        // Room for the value tip above and the range labels below.
        block->addSpacing(14);
        conditions->addLayout(block);
    }
    d->scrollArea->setWidget(d->scrollContents);
    l->addWidget(d->scrollArea, 2);
    auto *buttons = new QHBoxLayout;
    d->reset = new QPushButton(left);
    d->reset->setObjectName(QStringLiteral("pushButtonReset"));
    d->reset->setMinimumSize(80, 30);
    d->query = new QPushButton(left);
    d->query->setObjectName(QStringLiteral("pushButtonQuery"));
    d->query->setMinimumSize(80, 30);
    buttons->addWidget(d->reset);
    buttons->addWidget(d->query);
    l->addLayout(buttons);
    row->addWidget(left);
    row->addWidget(fieldedLine(this, true));

    // Middle: the result header, the cards or the prompt, the paging bar.
    auto *middle = new QWidget(this);
    auto *m = new QVBoxLayout(middle);
    auto *head = new QHBoxLayout;
    head->addWidget(label("labelResult", middle));
    head->addWidget(label("labelSearchResult", middle));
    head->addStretch();
    d->exportButton = new QPushButton(middle);
    d->exportButton->setObjectName(QStringLiteral("pushButtonExport"));
    // Greyed by the style while disabled.
    d->exportButton->setIcon(QIcon(QStringLiteral(":/images/home/common/common_16/export_16.png")));
    head->addWidget(d->exportButton);
    m->addLayout(head);
    m->addWidget(fieldedLine(middle, false));
    d->stack = new QStackedWidget(middle);
    d->stack->setObjectName(QStringLiteral("stackedWidgetTable"));
    // A page of cards is taller than the area: it scrolls, the paging bar stays.
    d->flowScroll = new QScrollArea(d->stack);
    d->flowScroll->setFrameShape(QFrame::NoFrame);
    d->flowScroll->setWidgetResizable(true);
    d->flowScroll->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    d->flow = new ZNFlowView(d->flowScroll, QMargins(60, 30, 60, 10), -1, 20, 20);
    d->flow->setObjectName(QStringLiteral("stackedLayoutWidget"));
    d->flowScroll->setWidget(d->flow);
    d->tipWidget = new PromptWidget(d->stack);
    d->tipWidget->setObjectName(QStringLiteral("tipWidget"));
    d->stack->addWidget(d->flowScroll);
    d->stack->addWidget(d->tipWidget);
    m->addWidget(d->stack, 1);
    d->pageTool = new ZNPageToolView(middle);
    d->pageTool->setObjectName(QStringLiteral("widgetPageTool"));
    d->pageTool->setMinimumHeight(15);
    m->addWidget(d->pageTool);
    row->addWidget(middle, 1);
    row->addWidget(fieldedLine(this, true));

    // Right: the detail panel.
    auto *right = new QWidget(this);
    right->setObjectName(QStringLiteral("widget_2"));
    right->setFixedWidth(280);
    right->setStyleSheet(QStringLiteral("FormPersonFielded QWidget#widget_2{background: transparent;}"));
    auto *r = new QVBoxLayout(right);
    r->addWidget(label("labelDetailInfo", right));
    r->addWidget(fieldedLine(right, false));
    d->bigPixmap = label("labelBigPixmap", right);
    d->bigPixmap->setMinimumHeight(180);
    d->bigPixmap->setFixedHeight(230);
    d->bigPixmap->setAlignment(Qt::AlignCenter);
    r->addWidget(d->bigPixmap);
    static const char *const rows[][2] = {
        {"labelSnapTime", "labelSnapTimeContext"}, {"labelDevice", "labelDeviceIP"},
        {"labelPersonId", "labelPersonIdValue"}, {"labelSimilarity", "labelSimilarityValue"},
        {"labelTemperature", "labelTemperatureValue"}, {"labelMassFraction", "labelMassFractionValue"},
        {"labelConfidence", "labelConfidenceValue"}, {"labelPixmapSize", "labelSizeValue"},
        {"labelIPD", "labelIPDValue"}, {"labelDriftAngle", "labelDriftAngleValue"},
        {"labelElevation", "labelElevationValue"}, {"labelRollAngle", "labelRollAngleValue"},
        {"labelFacemask", "labelFacemaskValue"}, {"labelFilterReason", "labelFilterReasonValue"}};
    for (const auto &pair : rows) {
        auto *h = new QHBoxLayout;
        h->addWidget(label(pair[0], right));
        h->addStretch();
        h->addWidget(label(pair[1], right));
        r->addLayout(h);
    }
    r->addStretch();
    row->addWidget(right);
}

void FormPersonFielded::initSliders(bool spansOnly)
{
    d->fahrenheit = fieldedFahrenheit();
    for (int i = 0; i < FieldedSliderCount; ++i) {
        const FieldedSlider s = fieldedSlider(i, d->fahrenheit);
        QxtSpanSlider *slider = d->sliders[i];
        slider->setRange(s.minimum, s.maximum);
        slider->setSpan(s.low, s.high);
        if (spansOnly)
            continue;
        if (s.scale != 1.0)
            slider->setDisplayScale(s.scale, s.precision);
        slider->setValueTipVisible(true);
        slider->setMinMaxLabelsVisible(true, 0, 245, 25);
    }
}

void FormPersonFielded::initForm()
{
    initSliders(false);
    d->labels.value(QStringLiteral("labelPersonId"))->hide();
    d->labels.value(QStringLiteral("labelPersonIdValue"))->hide();
    d->tree->setMinimumHeight(450);
    d->picBrowserBtn = new QPushButton(d->bigPixmap);
    d->picBrowserBtn->setObjectName(QStringLiteral("m_picBrowserBtn"));
    d->picBrowserBtn->setFixedSize(24, 24);
    d->picBrowserBtn->setIcon(QIcon(QStringLiteral(":/images/home/common/search_24.png")));
    d->picBrowserBtn->setStyleSheet(QStringLiteral("QPushButton{border:0px;background-color: transparent;}"));
    connect(d->picBrowserBtn, &QPushButton::clicked, this, &FormPersonFielded::slot_showBigPicBrowser);
    d->maxNumLabel = new QLabel(d->pageTool);
    d->maxNumLabel->setObjectName(QStringLiteral("m_maxNumLabel"));
    // The note follows the paging bar's own width.
    d->pageTool->installEventFilter(this);
    d->stack->setCurrentWidget(d->tipWidget);
    d->exportButton->setEnabled(false);
    AppStyleHelper::updateWidgetStyle(d->labels.value(QStringLiteral("labelResult")), 7);
    AppStyleHelper::updateWidgetStyle(d->labels.value(QStringLiteral("labelSearchResult")), 7);
    AppStyleHelper::updateWidgetStyle(d->labels.value(QStringLiteral("labelDetailInfo")), 8);
    AppStyleHelper::updateWidgetStyle(d->reset, 1);
    AppStyleHelper::updateWidgetStyle(d->query, 1);
    d->bigPixmap->setStyleSheet(QStringLiteral("border: 1px solid #393E42;border-radius: 0px;"));
    d->stranger->setChecked(true);
    d->registrar->setChecked(true);
    d->filtered->setChecked(true);
    d->filterQuality->setChecked(true);
    d->filterSize->setChecked(true);
    d->filterTemp->setChecked(true);
    for (QxtSpanSlider *s : d->sliders)
        s->setEnabled(false);
    for (QRadioButton *b : {d->wearMask, d->notWearMask, d->undetected}) {
        b->setEnabled(false);
        b->setStyleSheet(QStringLiteral("border:0px;background-color: transparent;"));
    }
    d->moreCondition->setStyleSheet(QStringLiteral("border:0px;background-color: transparent;"));
    d->scrollContents->hide();
    d->scrollArea->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The search page's batches only: an export's (type 2) come on the same
    // notice and belong to the export dialog, also while a search runs.
    connect(DAXClientSnapManager::instance(), &DAXClientSnapManager::signalQueryCategoricalPropertyFaceNotice, this,
            [this](const TelvarQueryCategoricalPropertyFaceNotifyMessage &notice) {
                if (notice.get_queryType() == 1)
                    slot_processQueryCategoricalPropertyFaceNotify(notice.get_results(), notice.get_total(),
                                                                   notice.get_endFlag() != 0);
            });
    for (QxtSpanSlider *s : d->sliders) {
        connect(s, &QxtSpanSlider::lowerValueChanged, this, &FormPersonFielded::slotSliderValueChanged);
        connect(s, &QxtSpanSlider::upperValueChanged, this, &FormPersonFielded::slotSliderValueChanged);
    }
    setPageInfo(0);
    d->shell->showPages(0, 0, 50, 0);
    QMetaObject::connectSlotsByName(this);
    retranslateUi();
}

void FormPersonFielded::retranslateUi()
{
    const auto text = [this](const char *name, const char *key) {
        if (QLabel *l = d->labels.value(QLatin1String(name)))
            l->setText(AppLanguageTr::translate(key));
    };
    text("labelTime", "TK_Time");
    text("labelDeviceTree", "TK_Device");
    d->stranger->setText(AppLanguageTr::translate("TK_Stranger"));
    d->registrar->setText(AppLanguageTr::translate("TK_Registrar"));
    d->filtered->setTitle(AppLanguageTr::translate("TK_FilteredPerson"));
    d->filterQuality->setText(AppLanguageTr::translate("TK_QualityProblem"));
    d->filterSize->setText(AppLanguageTr::translate("TK_SizeProblem"));
    d->filterTemp->setText(AppLanguageTr::translate("TK_AbnormalTemperature"));
    d->mask->setText(AppLanguageTr::translate("TK_MaskWearingScreening"));
    d->wearMask->setText(AppLanguageTr::translate("TK_HaveToWear"));
    d->notWearMask->setText(AppLanguageTr::translate("TK_NotToWear"));
    d->undetected->setText(AppLanguageTr::translate("TK_Undetected"));
    text("labelMoreCondition", "TK_MoreCondition");
    for (int i = 0; i < FieldedSliderCount; ++i)
        d->checks[i]->setText(fieldedSliderText(i, d->sliders[i]->lowerValue(), d->sliders[i]->upperValue(), d->fahrenheit));
    d->query->setText(AppLanguageTr::translate(d->searching ? "TK_StopQuery" : "TK_Search"));
    d->reset->setText(AppLanguageTr::translate("TK_Reset"));
    text("labelDetailInfo", "TK_DetailInfo");
    text("labelSnapTime", "TK_SnapTime");
    text("labelDevice", "TK_Device");
    text("labelPersonId", "TK_IDcard");
    text("labelSimilarity", "TK_Similarity");
    text("labelTemperature", "TK_BodyTemperature");
    text("labelMassFraction", "TK_MassFraction");
    text("labelConfidence", "TK_ConfidenceCoefficient");
    text("labelPixmapSize", "TK_FaceSize");
    text("labelIPD", "TK_IPD");
    text("labelDriftAngle", "TK_DriftAngle");
    text("labelElevation", "TK_ElevationAngle");
    text("labelRollAngle", "TK_RollAngle");
    text("labelSearchResult", "TK_SearchResult");
    d->exportButton->setText(AppLanguageTr::translate("TK_Export"));
    text("labelFacemask", "TK_IsWearMask");
    text("labelFilterReason", "TK_CauseOfFiltration");
    BaseHelper::adjustShowCheckboxText(d->registrar, d->registrar->text());
    BaseHelper::adjustShowCheckboxText(d->stranger, d->stranger->text());
    placeNoteLabel();
    // A rebuild keeps the operator's choice of channels.
    const QVector<NODE> checked = d->tree->getItemDataChecked();
    initDeviceTree();
    if (!checked.isEmpty())
        d->tree->setChecked(checked);
    d->shell->retranslate();
}

void FormPersonFielded::placeNoteLabel()
{
    // The note takes the free room between the bar's totals and its
    // controls: laid over the controls, it hid them and took their clicks.
    int left = 480;
    int right = d->pageTool->width() - 20;
    if (const QWidget *total = d->pageTool->findChild<QLabel *>(QStringLiteral("labelTotal")))
        left = total->geometry().right() + 20;
    for (const QWidget *w : d->pageTool->findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly))
        if (w != d->maxNumLabel && !qobject_cast<const QLabel *>(w) && w->isVisibleTo(d->pageTool))
            right = std::min(right, w->geometry().left() - 10);
    d->maxNumLabel->move(left, 0);
    d->maxNumLabel->resize(std::max(0, right - left), d->pageTool->height());
    const QString full = AppLanguageTr::translate("TK_MaxNum6000");
    const QString shown = d->maxNumLabel->fontMetrics().elidedText(full, Qt::ElideRight, d->maxNumLabel->width());
    d->maxNumLabel->setText(shown);
    d->maxNumLabel->setToolTip(shown != full ? full : QString());
}

void FormPersonFielded::initDeviceTree()
{
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    DeviceTreeNodes::filtDeviceByShowType(devices, 10);
    searchtree::Options options;
    options.privilegeType = 1;
    options.rules = 1;
    searchtree::fill(d->tree, devices,
                     DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), 1), options);
}

void FormPersonFielded::doAfterWidgetShow()
{
    d->picBrowserBtn->move(d->bigPixmap->width() - 28, d->bigPixmap->height() - 28);
    // The analysis servers' handles are known before the first search, so
    // that reading them never waits on the server.
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [] {});
}

void FormPersonFielded::resizeEvent(QResizeEvent *e)
{
    BaseWidget::resizeEvent(e);
    if (d->loadingWidget)
        d->loadingWidget->resize(size());
    if (d->picBrowserBtn)
        d->picBrowserBtn->move(d->bigPixmap->width() - 28, d->bigPixmap->height() - 28);
    if (d->maxNumLabel)
        placeNoteLabel();
}

void FormPersonFielded::releaseResource()
{
    disconnect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
               &FormPersonFielded::slotDeviceInfoChanged);
    disconnect(d->searchTimer, &QTimer::timeout, this, &FormPersonFielded::slotSearchOutTime);
    // The query's answer is no longer waited for; its batches go on coming.
    d->results->dropQuery();
}

void FormPersonFielded::slotDeviceInfoChanged(TelvarDevice device, TelvarOperatorType operatorType)
{
    std::vector<TelvarDevice> one{device};
    DeviceTreeNodes::filtDeviceByShowType(one, 10);
    if (one.empty())
        return;
    const auto nodesOf = [](const TelvarDevice &known) {
        const auto channels = DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), 1);
        QVector<NODE> nodes;
        DeviceTreeNodes::organizeDevicesNodes(nodes, {known}, channels, 1, false, 1);
        return nodes;
    };
    // A deleted device has left the client's cache before the notice comes:
    // its node goes by its uid, with its channels, rather than staying.
    if (!applyDeviceChangeToTree(d->tree, device, operatorType, nodesOf))
        qWarning().noquote() << "FormPersonFielded::slotDeviceInfoChanged device not find!";
}

void FormPersonFielded::sliderEnabled(int id, int state)
{
    d->sliders[id]->setEnabled(state != 0 && d->checks[id]->isEnabled());
}

void FormPersonFielded::on_checkBoxSimilarity_stateChanged(int state) { sliderEnabled(FieldedSimilarity, state); }
void FormPersonFielded::on_checkBoxMassFraction_stateChanged(int state) { sliderEnabled(FieldedMassFraction, state); }
void FormPersonFielded::on_checkBoxConfidence_stateChanged(int state) { sliderEnabled(FieldedConfidence, state); }
void FormPersonFielded::on_checkBoxPixWidth_stateChanged(int state) { sliderEnabled(FieldedPixWidth, state); }
void FormPersonFielded::on_checkBoxPixHeight_stateChanged(int state) { sliderEnabled(FieldedPixHeight, state); }
void FormPersonFielded::on_checkBoxIPD_stateChanged(int state) { sliderEnabled(FieldedIPD, state); }
void FormPersonFielded::on_checkBoxDriftAngle_stateChanged(int state) { sliderEnabled(FieldedDriftAngle, state); }
void FormPersonFielded::on_checkBoxElevation_stateChanged(int state) { sliderEnabled(FieldedElevation, state); }
void FormPersonFielded::on_checkBoxRollAngle_stateChanged(int state) { sliderEnabled(FieldedRollAngle, state); }
void FormPersonFielded::on_checkBoxTemperature_stateChanged(int state) { sliderEnabled(FieldedTemperature, state); }

void FormPersonFielded::on_checkBoxMask_stateChanged(int state)
{
    for (QRadioButton *b : {d->wearMask, d->notWearMask, d->undetected})
        b->setEnabled(state != 0 && d->mask->isEnabled());
}

void FormPersonFielded::on_groupBoxFilteredPerson_toggled(bool on)
{
    for (QCheckBox *b : {d->filterQuality, d->filterSize, d->filterTemp})
        b->setEnabled(on);
}

void FormPersonFielded::slotSliderValueChanged(int)
{
    for (int i = 0; i < FieldedSliderCount; ++i)
        if (sender() == d->sliders[i])
            d->checks[i]->setText(
                    fieldedSliderText(i, d->sliders[i]->lowerValue(), d->sliders[i]->upperValue(), d->fahrenheit));
}

void FormPersonFielded::on_pushButtonMoreCondition_clicked(bool checked)
{
    d->scrollContents->setVisible(checked);
    d->tree->setMinimumHeight(checked ? 210 : 450);
    d->scrollArea->setVerticalScrollBarPolicy(checked ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    d->scrollArea->setHorizontalScrollBarPolicy(checked ? Qt::ScrollBarAsNeeded : Qt::ScrollBarAlwaysOff);
    d->moreCondition->setIcon(QIcon(checked ? QStringLiteral(":/images/home/charts/ai/hidden_16.png")
                                            : QStringLiteral(":/images/home/charts/ai/show_16.png")));
}

void FormPersonFielded::clearValues()
{
    d->bigPixmap->clear();
    for (auto it = d->labels.begin(); it != d->labels.end(); ++it)
        if (it.key().endsWith(QLatin1String("Value")) || it.key() == QLatin1String("labelSnapTimeContext")
            || it.key() == QLatin1String("labelDeviceIP"))
            it.value()->clear();
}

void FormPersonFielded::setPageInfo(int total)
{
    const int size = d->pageSize > 0 ? d->pageSize : 50;
    d->shell->showPages(fieldedPageCount(total, size), d->curPage, size, std::max(0, total));
}

void FormPersonFielded::on_pushButtonReset_clicked()
{
    d->shell->period()->reset();
    initDeviceTree();
    for (QCheckBox *b : {d->stranger, d->registrar, d->filterQuality, d->filterSize, d->filterTemp})
        b->setChecked(true);
    d->filtered->setChecked(true);
    initSliders(true);
    for (int i = 0; i < FieldedSliderCount; ++i) {
        d->checks[i]->setChecked(false);
        d->sliders[i]->setEnabled(false);
        d->checks[i]->setText(fieldedSliderText(i, d->sliders[i]->lowerValue(), d->sliders[i]->upperValue(), d->fahrenheit));
    }
    d->mask->setChecked(false);
    for (QRadioButton *b : {d->wearMask, d->notWearMask, d->undetected})
        b->setEnabled(false);
    d->currentInfo = ST_MSGQueryCategoricalPropertyFaceNotify();
    clearCards();
    d->selectedCard = nullptr;
    clearValues();
    d->shell->showPlaceholder(QStringLiteral("TK_FaceSearch"));
    d->exportButton->setEnabled(false);
    d->shell->showPages(0, 0, 50, 0);
}

void FormPersonFielded::on_pushButtonQuery_clicked()
{
    slotGoToPage(1, d->pageTool->getCurPageSize());
}

void FormPersonFielded::setAllConditionsDisabled()
{
    for (QWidget *w : std::initializer_list<QWidget *>{d->query, d->begin, d->end, d->tree, d->stranger, d->registrar,
                                                       d->filtered, d->filterQuality, d->filterSize, d->filterTemp,
                                                       d->mask, d->wearMask, d->notWearMask, d->undetected})
        w->setEnabled(false);
    for (int i = 0; i < FieldedSliderCount; ++i) {
        d->checks[i]->setEnabled(false);
        d->sliders[i]->setEnabled(false);
    }
}

void FormPersonFielded::setConditionsEnabled(bool on)
{
    for (QWidget *w : std::initializer_list<QWidget *>{d->query, d->begin, d->end, d->tree, d->stranger, d->registrar,
                                                       d->filtered, d->mask})
        w->setEnabled(on);
    for (QCheckBox *b : {d->filterQuality, d->filterSize, d->filterTemp})
        b->setEnabled(on && d->filtered->isChecked());
    for (int i = 0; i < FieldedSliderCount; ++i) {
        d->checks[i]->setEnabled(on);
        d->sliders[i]->setEnabled(on && d->checks[i]->isChecked());
    }
    for (QRadioButton *b : {d->wearMask, d->notWearMask, d->undetected})
        b->setEnabled(on && d->mask->isChecked());
}

void FormPersonFielded::refuse(int code)
{
    static const char *const keys[] = {"", "TK_NoDeviceSelected", "TK_NoIAUConfig", "TK_TimeOut"};
    setTips(AppLanguageTr::translate(keys[code]), 2);
}

void FormPersonFielded::slotGoToPage(int pageNum, int pageSize)
{
    if (d->searching) {
        // The query button stops the running search.
        TelvarQueryCategoricalPropertyFaceRequestMessage none;
        startSearch(none);
        return;
    }
    setAllConditionsDisabled();
    d->exporting = false;
    d->exportButton->setEnabled(false);
    d->query->setText(AppLanguageTr::translate("TK_StopQuery"));
    // The channels' analysis servers are read from what the client knows of
    // them: at once when known, else once they have been asked.
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [this, pageNum, pageSize] {
        if (!d->searching)
            goToPageNow(pageNum, pageSize);
    });
}

void FormPersonFielded::goToPageNow(int pageNum, int pageSize)
{
    const int code = getIAUAndChannelsSelected();
    if (code != 0) {
        refuse(code);
        setConditionsEnabled(true);
        d->query->setText(AppLanguageTr::translate("TK_Search"));
        return;
    }
    d->curPage = std::max(1, pageNum);
    d->pageSize = pageSize > 0 ? pageSize : 50;
    sendQuery(d->curPage, d->pageSize);
}

int FormPersonFielded::getIAUAndChannelsSelected()
{
    d->iauChannelMap.clear();
    const QVector<NODE> checked = d->tree->getItemDataChecked();
    if (checked.isEmpty())
        return 1;
    DAXClientAIAlarmManager *ai = DAXClientAIAlarmManager::instance();
    bool anyChannel = false;
    for (const NODE &node : checked) {
        QElapsedTimer took;
        took.start();
        const bool channelNode = DeviceTreeNodes::isSignalChannelDvice(node.type)
                || (int(node.type) == 14 && node.uid.split(QLatin1Char('#')).size() == 3);
        if (!channelNode)
            continue;
        anyChannel = true;
        const TelvarChannel *channel = SessionDevices::getChannelById(node.id);
        const TelvarDevice *device = channel ? SessionDevices::getDevicesById(channel->get_device_id()) : nullptr;
        const std::string iau = device && device->get_iau_id() > 0 ? ai->iauUidOfServer(device->get_iau_id())
                                                                   : std::string();
        // A handle of 0 or below is no server.
        const long handle = iau.empty() ? 0 : ai->getIAUServerHandle(iau);
        if (handle <= 0) {
            qWarning().noquote() << "getIAUAndChannelsSelected channel mis iau info"
                                 << (channel ? QString::fromStdString(channel->get_channel_name()) : node.name);
            continue;
        }
        d->iauChannelMap[int(handle)].push_back(channel->get_channel_uid());
        if (took.elapsed() > 3000)
            return 3;
    }
    if (!anyChannel)
        return 1;
    return d->iauChannelMap.isEmpty() ? 2 : 0;
}

ST_MSGQueryCategoricalPropertyFaceReq FormPersonFielded::conditionsFromControls() const
{
    ST_MSGQueryCategoricalPropertyFaceReq q;
    q.beginTime = d->shell->period()->startText();
    q.endTime = d->shell->period()->endText();
    q.stranger = d->stranger->isChecked() ? 1 : 0;
    q.registrar = d->registrar->isChecked() ? 1 : 0;
    if (d->filtered->isChecked()) {
        q.filterPerson = 1;
        if (d->filterQuality->isChecked())
            q.filterReasons.push_back(2);
        if (d->filterSize->isChecked())
            q.filterReasons.push_back(3);
        if (d->filterTemp->isChecked())
            q.filterReasons.push_back(4);
    } else {
        q.filterPerson = 0;
    }
    for (int i = 0; i < FieldedSliderCount; ++i)
        fillFieldedBounds(q, i, d->checks[i]->isChecked(), d->sliders[i]->lowerValue(), d->sliders[i]->upperValue(),
                          d->fahrenheit);
    q.maskState = !d->mask->isChecked()      ? telvar::kUnsetInt
                  : d->wearMask->isChecked() ? 1
                  : d->notWearMask->isChecked() ? 2
                                                : 0;
    for (auto it = d->iauChannelMap.cbegin(); it != d->iauChannelMap.cend(); ++it)
        q.channelUids.insert(q.channelUids.end(), it.value().begin(), it.value().end());
    return q;
}

void FormPersonFielded::sendQuery(int pageNum, int pageSize)
{
    d->queryInfo = conditionsFromControls();
    TelvarQueryCategoricalPropertyFaceRequestMessage request;
    request.setQueryInfo(d->queryInfo);
    request.pageNo = pageNum;
    request.pageSize = pageSize;
    request.totalNum = pageNum == 1 ? telvar::kUnsetInt : d->results->total();
    request.queryType = 1;
    startSearch(request);
}

void FormPersonFielded::startSearch(const TelvarQueryCategoricalPropertyFaceRequestMessage &request)
{
    d->pageTool->show();
    if (d->searching) {
        // What is still coming of the search is dropped; what came shows.
        d->results->stop();
        stopAnimation();
        showResults();
        setTips(AppLanguageTr::translate("TK_StopQuery"), 2);
        Q_EMIT searchEnded(d->results->rowCount());
        return;
    }
    clearResults();
    searchSnapFaceFromCMU(request);
}

void FormPersonFielded::clearResults()
{
    d->stack->setCurrentWidget(d->flowScroll);
    d->currentInfo = ST_MSGQueryCategoricalPropertyFaceNotify();
    clearCards();
    d->selectedCard = nullptr;
    clearValues();
    FileRequest::cancel(d->detailTicket);
    d->detailTicket = 0;
    startAnimation();
}

void FormPersonFielded::startAnimation()
{
    d->query->setText(AppLanguageTr::translate("TK_StopQuery"));
    d->searching = true;
    d->exporting = false;
    setAllConditionsDisabled();
    d->reset->setEnabled(false);
    d->exportButton->setEnabled(false);
    d->shell->cover(true);
    d->searchTimer->start(kFieldedSearchTimeoutMs);
}

void FormPersonFielded::stopAnimation()
{
    d->query->setText(AppLanguageTr::translate("TK_Search"));
    d->searching = false;
    d->searchTimer->stop();
    setConditionsEnabled(true);
    d->reset->setEnabled(true);
    d->shell->cover(false);
}

void FormPersonFielded::searchSnapFaceFromCMU(const TelvarQueryCategoricalPropertyFaceRequestMessage &request)
{
    d->results->search(request);
}

void FormPersonFielded::slot_processQueryCategoricalPropertyFaceNotify(
        std::vector<ST_MSGQueryCategoricalPropertyFaceNotify> list, int total, bool endFlag)
{
    if (!d->searching || d->exporting)
        return;
    // From the first batch on the query button stops the search.
    d->query->setEnabled(true);
    setPageInfo(total);
    d->results->takeBatch(list, total, endFlag);
}

void FormPersonFielded::resultsEnded(quint64, AsyncSearchListModel::Ending ending, int code)
{
    if (!d->searching)
        return;
    if (ending == AsyncSearchListModel::Ending::Refused) {
        // Refused: the conditions stay, the prompt panel in front.
        d->stack->setCurrentWidget(d->tipWidget);
        stopAnimation();
        setTips(AppLanguageTr::translate("TK_GetFailed") + ClientRequestError(code).text(), 3);
        d->query->setEnabled(true);
        Q_EMIT searchEnded(-1);
        return;
    }
    // Every result of the page is handled: the end batch came and nothing
    // is open, or the counted results reached the total.
    if (ending == AsyncSearchListModel::Ending::Finished)
        afterStopSearch(d->results->endedTotal());
}

void FormPersonFielded::afterStopSearch(int total)
{
    if (!d->searching)
        return;
    setPageInfo(total);
    stopAnimation();
    if (d->flow->getcount() > 0) {
        d->cardMap.clear();
        d->flow->removeAll();
    }
    if (total <= 0 || d->results->rowCount() == 0) {
        d->shell->showPlaceholder(QStringLiteral("TK_Norecords"));
    } else {
        showResults();
        d->exportButton->setEnabled(true);
    }
    Q_EMIT searchEnded(std::max(0, total));
}

void FormPersonFielded::slotSearchOutTime()
{
    if (!d->searching)
        return;
    d->results->stop();
    stopAnimation();
    showResults();
    setTips(AppLanguageTr::translate("TK_TimeOut"), 2);
    Q_EMIT searchEnded(d->results->rowCount());
}

void FormPersonFielded::slotSetExportTips(QString context, int p_nMessageType)
{
    setTips(context, p_nMessageType);
}

void FormPersonFielded::on_pushButtonExport_clicked()
{
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [this] { openExport(); });
}

void FormPersonFielded::openExport()
{
    const int code = getIAUAndChannelsSelected();
    if (code != 0) {
        refuse(code);
        return;
    }
    d->exporting = true;
    if (!d->exportSet) {
        d->exportSet = new FormExportSet(this);
        connect(d->exportSet, &FormExportSet::setExportTipsSignal, this, &FormPersonFielded::slotSetExportTips);
    }
    d->exportSet->setQueryCondition(d->queryInfo);
    d->exportSet->setIAUChannelMap(d->iauChannelMap);
    d->exportSet->showZNDialog();
}

void FormPersonFielded::showResults()
{
    if (d->results->rowCount() == 0)
        return;
    // Ascending by capture time (the record's own, not the shown text,
    // whose format is the operator's); of equal times the later one first.
    QList<ST_MSGQueryCategoricalPropertyFaceNotify> order;
    for (int row = 0; row < d->results->rowCount(); ++row)
        order << d->results->record(row);
    std::reverse(order.begin(), order.end());
    std::stable_sort(order.begin(), order.end(),
                     [](const ST_MSGQueryCategoricalPropertyFaceNotify &a, const ST_MSGQueryCategoricalPropertyFaceNotify &b) {
                         return a.get_snapTime() < b.get_snapTime();
                     });
    d->cardMap.clear();
    d->flow->removeAll();
    const int size = d->pageTool->getCurPageSize() > 0 ? d->pageTool->getCurPageSize() : 50;
    const int shown = std::min(size, int(order.size()));
    // The first page-size results of that order, latest first.
    for (int i = shown - 1; i >= 0; --i) {
        const ST_MSGQueryCategoricalPropertyFaceNotify &record = order.at(i);
        QString path = QString::fromStdString(record.get_facePicPath());
        if (!fieldedPlaceholder(path))
            path = DAXClientPersonLibManager::convertToLocalRegistAbsPath(path);
        auto *card = new Piclab(d->flow);
        card->setObjectName(QStringLiteral("fieldedCard"));
        card->setType(2);
        card->setTagVisible(false);
        card->setSecondInfo(fieldedTimeText(QString::fromStdString(record.get_snapTime())));
        card->setThirdInfo(SessionDevices::getDevNameByChannelID(record.get_channelId()));
        card->setPicurl(path, false);
        if (!card->hasPicture())
            qWarning().noquote() << "FormPersonFielded::slotAddWidget() pixmap is null url" << path.left(128);
        card->setFixedSize(144, 200);
        card->installEventFilter(this);
        d->cardMap.insert(card, record);
        d->flow->addWidget(card);
    }
    d->stack->setCurrentWidget(d->flowScroll);
    setConditionsEnabled(true);
    d->exportButton->setEnabled(true);
    setTips(AppLanguageTr::translate("TK_SearchFinished"), 1);
}

void FormPersonFielded::clearCards()
{
    d->cardMap.clear();
    d->flow->removeAll();
    d->results->clear();
}

bool FormPersonFielded::eventFilter(QObject *obj, QEvent *e)
{
    // The bar lays out its controls again when its texts change (a longer
    // total) as well as when it is resized.
    if (obj == d->pageTool && d->maxNumLabel
        && (e->type() == QEvent::Resize || e->type() == QEvent::LayoutRequest || e->type() == QEvent::Show))
        placeNoteLabel();
    if (e->type() == QEvent::MouseButtonPress) {
        auto *card = qobject_cast<Piclab *>(obj);
        if (card && d->cardMap.contains(card)) {
            slotShowPicLab(card);
            return true;
        }
    }
    return BaseWidget::eventFilter(obj, e);
}

void FormPersonFielded::slotShowPicLab(Piclab *card)
{
    d->selectedCard = card;
    if (card)
        card->setFocus(Qt::OtherFocusReason);
    const ST_MSGQueryCategoricalPropertyFaceNotify record = d->cardMap.value(card);
    // A newer click replaces the pending detail download.
    FileRequest::cancel(d->detailTicket);
    d->detailTicket = 0;
    const QString scenePath = QString::fromStdString(record.get_scenePicPath());
    if (scenePath.isEmpty()) {
        qWarning().noquote() << "FormPersonFielded::downloadPic no picture" << record.get_recordKey();
        return;
    }
    auto *ai = DAXClientAIAlarmManager::instance();
    const QString local = SnapCache::localPath(scenePath);
    const long handle = ai->getIAUServerHandle(record.get_serverUid());
    if (handle <= 0 || local.isEmpty()) {
        qWarning().noquote() << "FormPersonFielded::downloadPic ConnectIAUFaile!"
                             << QString::fromStdString(record.get_serverUid()).left(64);
        return;
    }
    QDir().mkpath(QFileInfo(local).absolutePath());
    // The detail picture is its own transfer, never taken from a list download.
    d->detailTicket = FileRequest::download(
            FileTask::file(local, scenePath, int(handle)), this,
            [this, record] {
                d->detailTicket = 0;
                showDetailInfo(record);
            },
            [this, record](const FileRequestError &error) {
                d->detailTicket = 0;
                ST_MSGQueryCategoricalPropertyFaceNotify shown = record;
                shown.facePicPath = (error.code() == -1205 ? kFieldedNoPhoto : kFieldedUnloaded);
                showDetailInfo(shown);
            });
}

void FormPersonFielded::showDetailInfo(const ST_MSGQueryCategoricalPropertyFaceNotify &record)
{
    QImage image;
    const QString scene = SnapCache::localPath(QString::fromStdString(record.get_scenePicPath()));
    if (!scene.isEmpty() && ImageFile::tryLoad(scene, image))
        d->bigPixmap->setPixmap(QPixmap::fromImage(image).scaled(d->bigPixmap->width(), 230, Qt::KeepAspectRatio,
                                                                 Qt::SmoothTransformation));
    else
        d->bigPixmap->clear();
    const QString temperature = fieldedTemperatureSet(record.get_temperature())
                                        ? TemperatureText::format(record.get_temperature(), true, true)
                                        : QString();
    const QStringList t =
            fieldedPanelTexts(record, SessionDevices::getDevNameByChannelID(record.get_channelId()), temperature);
    static const char *const values[] = {"labelSnapTimeContext", "labelDeviceIP", "labelSimilarityValue",
                                         "labelTemperatureValue", "labelMassFractionValue", "labelConfidenceValue",
                                         "labelSizeValue", "labelIPDValue", "labelDriftAngleValue",
                                         "labelElevationValue", "labelRollAngleValue", "labelFacemaskValue",
                                         "labelFilterReasonValue"};
    for (int i = 0; i < FieldedPanelCount; ++i)
        d->labels.value(QLatin1String(values[i]))->setText(t.at(i));
    const bool reason = !t.at(FieldedFilterReason).isEmpty();
    d->labels.value(QStringLiteral("labelFilterReason"))->setVisible(reason);
    d->labels.value(QStringLiteral("labelFilterReasonValue"))->setVisible(reason);
    d->currentInfo = record;
    Q_EMIT detailShown();
}

void FormPersonFielded::slot_showBigPicBrowser()
{
    if (!d->bigImageWidget) {
        d->bigImageWidget = new FormFieldedBigImageWidget(this);
        // 16:9, as large as the screen's free area takes it with a margin.
        const QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen();
        const QRect free = screen ? screen->availableGeometry() : QRect(0, 0, 1920, 1080);
        const int w = qMin((free.height() - 150) * 16 / 9, free.width() - 60);
        d->bigImageWidget->resize(w, w * 9 / 16);
    }
    const QString local = SnapCache::localPath(QString::fromStdString(d->currentInfo.get_scenePicPath()));
    QImage image;
    if (local.isEmpty() || !ImageFile::tryLoad(local, image))
        return;
    int handle = 0;
    for (auto it = d->iauChannelMap.cbegin(); it != d->iauChannelMap.cend(); ++it)
        if (std::find(it.value().begin(), it.value().end(), d->currentInfo.get_channelId()) != it.value().end())
            handle = it.key();
    d->bigImageWidget->setImageData(d->currentInfo, 0, handle);
}

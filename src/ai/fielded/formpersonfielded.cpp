#include "ai/fielded/formpersonfielded.h"
#include "ai/fielded/formpersonfielded_p.h"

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

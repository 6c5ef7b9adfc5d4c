#include "plate/personcarsearchwidget.h"
#include "plate/personcarsearchwidget_p.h"

PersonCarSearchWidget::PersonCarSearchWidget(QWidget *parent)
    : SnapSearchPage(SnapRetrievalModel::Snapshots, parent), ui(new PersonCarSearchForm)
{
    // The colour icons (src/plate/images/), compiled into the client library's pictures.
    AppStyleHelper::initResources();
    ui->build(this);
    setUpSearch({ui->dateTimeEditStart, ui->dateTimeEditEnd, ui->pushButtonsearch, ui->widgetPageTool, ui->loading,
                 ui->stackedWidget, ui->tipWidget},
                snapconditions::kPageSize);
    connect(m_shell, &SearchPageShell::stopAsked, this, &PersonCarSearchWidget::showInfoPanel);
    connect(m_shell, &SearchPageShell::pageAsked, this, &PersonCarSearchWidget::slot_GoToPage);
    initForm();
    connect(SessionDevices::notices(), &SessionDeviceNotices::signalDeviceInfoChanged, this,
            &PersonCarSearchWidget::slot_DeviceInfoChanged);
    QMetaObject::connectSlotsByName(this);
    connect(m_model, &SnapRetrievalModel::pageAnswered, this, &PersonCarSearchWidget::modelPageAnswered);
    connect(m_model, &SnapRetrievalModel::searchEnded, this, &PersonCarSearchWidget::modelPageEnded);
    // A card for every picture that came, in the order they did.
    connect(m_model, &QAbstractItemModel::rowsInserted, this, [this](const QModelIndex &, int first, int last) {
        for (int row = first; row <= last; ++row)
            addCard(m_model->record(row), m_model->picturePath(row));
    });
}

PersonCarSearchWidget::~PersonCarSearchWidget() = default;

void PersonCarSearchWidget::initForm()
{
    AppStyleHelper::updateWidgetStyle(ui->pushButtonReset, 1);
    AppStyleHelper::updateWidgetStyle(ui->pushButtonsearch, 1);
    AppStyleHelper::updateWidgetStyle(ui->detailsText, 8);
    AppStyleHelper::updateWidgetStyle(ui->searchResultText, 7);
    AppStyleHelper::updateWidgetStyle(ui->carRadio, 29);
    AppStyleHelper::updateWidgetStyle(ui->personRadio, 29);
    for (QFrame *f : ui->lines)
        AppStyleHelper::updateWidgetStyle(f, 14);
    ui->stackedWidget->setCurrentIndex(0);
    ui->carRadio->setChecked(true);
    ui->carRadio->setFocus();

    // The type switch and the panels.
    ui->typeGroup = new QButtonGroup(this);
    ui->typeGroup->addButton(ui->carRadio);
    ui->typeGroup->addButton(ui->personRadio);
    ui->typeGroup->setExclusive(true);
    ui->personPropertyWidget->hide();
    ui->personInfoWidget->hide();
    connect(ui->typeGroup, qOverload<QAbstractButton *>(&QButtonGroup::buttonClicked), this,
            &PersonCarSearchWidget::slot_switchPropertyWidget);

    // The clip player comes from the video area when it is there.
    ui->player = ServiceRegistry::instance().make<AlarmClipPlayer>(ui->videoWidget);
    if (ui->player) {
        ui->player->setWindowFlags(Qt::Widget);
        ui->player->setContentsMargins(0, 0, 0, 0);
        auto *layout = new QHBoxLayout(ui->videoWidget);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(ui->player);
    }
    connect(ui->picBrowserBtn, &QPushButton::clicked, this, &PersonCarSearchWidget::slot_showPicBrowser);

    for (const auto &b : ui->colorButtons)
        b.second->setIcon(QIcon(SnapAttributeNames::colorIcon(b.first)));
    fillCombos();
    for (QWidget *w : std::initializer_list<QWidget *>{ui->moveDirectComboBox, ui->moveDirectText,
                                                       ui->orientationComboBox, ui->orientationText,
                                                       ui->carLincenseLineEdit, ui->carLincenseText})
        w->hide();
    // Rows this page does not fill.
    for (QLabel *l : {ui->faceInfoText, ui->faceInfoLabel, ui->carLincenseInfoText, ui->carLincenseInfoLabel,
                      ui->moveDirectInfoText, ui->moveDirectInfoLabel, ui->orientationInfoText,
                      ui->orientationInfoLabel})
        l->hide();
    for (QFrame *f : ui->lines)
        if (f->objectName() == QLatin1String("line_7") || f->objectName() == QLatin1String("line_8")
            || f->objectName() == QLatin1String("line_11") || f->objectName() == QLatin1String("line_12"))
            f->hide();
    ui->checkBox_all_color->setChecked(true);
    on_checkBox_all_color_toggled(true);
    for (const auto &box : ui->cyclingBoxes)
        box.second->setChecked(true);
    m_shell->showPages(0, 1, snapconditions::kPageSize, 0);
    retranslateUi();
}

void PersonCarSearchWidget::fillCombos()
{
    for (const carsearch::Combo &c : carsearch::kCombos) {
        auto *box = findChild<QComboBox *>(QLatin1String(c.name));
        box->clear();
        box->addItem(AppLanguageTr::translate("TK_ALL"), carsearch::kUnset);
        for (int code = c.first; code <= c.last; ++code)
            box->addItem(c.nameOf(code), code);
        box->setCurrentIndex(0);
    }
    ui->carBrandComboBox->setEditable(true);
    ui->carBrandComboBox->setMaxCount(65);
    ui->carBrandComboBox->setInsertPolicy(QComboBox::NoInsert);
    auto *completer = new QCompleter(ui->carBrandComboBox->model(), ui->carBrandComboBox);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    completer->setCompletionMode(QCompleter::PopupCompletion);
    ui->carBrandComboBox->setCompleter(completer);
}

void PersonCarSearchWidget::retranslateUi()
{
    const auto tr = [](const char *key) { return AppLanguageTr::translate(key); };
    ui->carRadio->setText(tr("TK_Vehicle"));
    ui->personRadio->setText(tr("TK_Pedestrian"));
    ui->snapTypeText->setText(tr("TK_Type"));
    ui->timeText->setText(tr("TK_Time"));
    ui->deviceText->setText(tr("TK_Device"));
    ui->pushButtonReset->setText(tr("TK_Reset"));
    ui->searchResultText->setText(tr("TK_SearchResult"));
    ui->detailsText->setText(tr("TK_DetailInfo"));
    ui->videoText->setText(tr("TK_video"));
    ui->picDeviceText->setText(tr("TK_Device"));
    ui->picTimeText->setText(tr("TK_Time"));
    for (QLabel *l : {ui->carColorText, ui->carColorInfoText})
        l->setText(tr("TK_CarColor"));
    for (QLabel *l : {ui->carBrandText, ui->carBrandInfoText})
        l->setText(tr("TK_CarBrand"));
    for (QLabel *l : {ui->carTypeText, ui->carTypeInfoText})
        l->setText(tr("TK_CarType"));
    for (QLabel *l : {ui->carLincenseText, ui->carLincenseInfoText})
        l->setText(tr("TK_LicensePlate"));
    for (QLabel *l : {ui->moveDirectText, ui->moveDirectInfoText})
        l->setText(tr("TK_MoveDirect"));
    for (QLabel *l : {ui->orientationText, ui->orientationInfoText})
        l->setText(tr("TK_Orientation"));
    ui->faceInfoText->setText(tr("TK_Face"));
    ui->sexText->setText(tr("TK_Gender"));
    ui->sexInfoText->setText(tr("TK_Gender"));
    ui->ageText->setText(tr("TK_AgeGroup"));
    ui->ageInfoText->setText(tr("TK_age"));
    ui->cyclingText->setText(tr("TK_Cycling"));
    ui->cyclingInfoText->setText(tr("TK_Cycling"));
    ui->checkBox_all_color->setText(tr("TK_SelectAll"));
    const auto &cycling = SnapAttributeNames::cyclingCodes();
    for (int i = 0; i < ui->cyclingBoxes.size(); ++i)
        ui->cyclingBoxes[i].second->setText(tr(cycling[i].key));
    const auto &colors = SnapAttributeNames::colorCodes();
    for (int i = 0; i < ui->colorButtons.size(); ++i)
        ui->colorButtons[i].second->setToolTip(tr(colors[i].tooltip));
    ui->carLincenseLineEdit->setPlaceholderText(tr("TK_Optional"));
    // The entries keep their data; their names follow the language.
    for (const carsearch::Combo &c : carsearch::kCombos) {
        auto *box = findChild<QComboBox *>(QLatin1String(c.name));
        if (box->count() == 0)
            continue;
        box->setItemText(0, tr("TK_ALL"));
        for (int i = 1; i < box->count(); ++i)
            box->setItemText(i, c.nameOf(box->itemData(i).toInt()));
    }
    m_shell->retranslate();
    if (m_selectedId != carsearch::kUnset) {
        for (auto it = m_cards.cbegin(); it != m_cards.cend(); ++it)
            if (it.value().get_id() == m_selectedId) {
                fillDetails(it.value());
                break;
            }
    }
    if (m_treeLoaded) {
        ui->treeView->clearItemData();
        loadDeviceTree();
    }
}

void PersonCarSearchWidget::doAfterWidgetShow()
{
    if (!m_treeLoaded) {
        m_treeLoaded = true;
        ui->loading->start(0);
        loadDeviceTree();
        ui->loading->stop();
    }
    // Asked now, so the search finds the analysis servers known.
    DAXClientAIAlarmManager::instance()->whenIAUServersKnown(this, [] {});
    ui->picBrowserBtn->show();
    ui->picBrowserBtn->move(ui->BigPiclabel->width() - 26, ui->BigPiclabel->height() - 35);
}

void PersonCarSearchWidget::releaseResource()
{
    if (ui->player)
        ui->player->resetPlayState();
}

void PersonCarSearchWidget::resizeEvent(QResizeEvent *event)
{
    BaseWidget::resizeEvent(event);
    ui->picBrowserBtn->move(ui->BigPiclabel->width() - 26, ui->BigPiclabel->height() - 35);
}

void PersonCarSearchWidget::loadDeviceTree()
{
    std::vector<TelvarDevice> devices = SessionDevices::getCurUserDevices();
    // Devices whose pictures an analysis server keeps.
    DeviceTreeNodes::filtDeviceByShowType(devices, 10);
    searchtree::Options options;
    options.tickAll = true;
    searchtree::fill(ui->treeView, devices,
                     DeviceTreeNodes::filtChannelByShowType(SessionDevices::getCurUserChannels(), 8), options);
}

void PersonCarSearchWidget::slot_DeviceInfoChanged(const TelvarDevice &device, TelvarOperatorType type)
{
    std::vector<TelvarDevice> one{device};
    DeviceTreeNodes::filtDeviceByShowType(one, 10);
    if (one.empty())
        return;
    if (!SessionDevices::getDevicesById(device.get_id())) {
        qCritical().noquote() << "PersonCarSearchWidget::slotDeviceInfoChanged slotDeviceInfoChanged failed! device not find!"
                              << QString::fromStdString(device.get_device_name());
        return;
    }
    QVector<NODE> nodes;
    DeviceTreeNodes::organizeDevicesNodes(nodes, one, SessionDevices::getCurUserChannels(), 1, false, 0);
    if (nodes.isEmpty())
        return;
    switch (int(type)) {
    case 0: ui->treeView->appendItemData(nodes, false); break;
    case 1: ui->treeView->removeNode(nodes); break;
    case 3: ui->treeView->updateNode(nodes); break;
    default: break;
    }
}

void PersonCarSearchWidget::slot_switchPropertyWidget(QAbstractButton *button)
{
    const bool vehicles = button == ui->carRadio;
    ui->carPropertyWidget->setVisible(vehicles);
    ui->personPropertyWidget->setVisible(!vehicles);
}

void PersonCarSearchWidget::on_checkBox_all_color_toggled(bool checked)
{
    for (const auto &b : ui->colorButtons)
        b.second->setChecked(checked);
}

snapconditions::Panels PersonCarSearchWidget::panels() const
{
    snapconditions::Panels p;
    p.vehicles = ui->carRadio->isChecked();
    // A brand typed that names no entry is no condition.
    const int brandIndex = ui->carBrandComboBox->findText(ui->carBrandComboBox->currentText());
    p.brand = brandIndex > 0 ? ui->carBrandComboBox->itemData(brandIndex).toInt() : carsearch::kUnset;
    p.vehicleType = ui->carTypeComboBox->currentData().toInt();
    p.direction = ui->moveDirectComboBox->currentData().toInt();
    p.orientation = ui->orientationComboBox->currentData().toInt();
    p.plate = ui->carLincenseLineEdit->text();
    p.allColors = ui->checkBox_all_color->isChecked();
    for (const auto &b : ui->colorButtons)
        if (b.second->isChecked())
            p.checkedColors << b.first;
    p.gender = ui->SexComboBox->currentData().toInt();
    p.ageGroup = ui->AgeComboBox->currentData().toInt();
    for (const auto &box : ui->cyclingBoxes)
        if (box.second->isChecked())
            p.checkedCycling << box.first;
    return p;
}

TelvarGetSnapInfoRequestMessage PersonCarSearchWidget::request(int page, int pageSize) const
{
    TelvarGetSnapInfoRequestMessage req;
    req.page_num = page;
    req.page_size = pageSize;
    req.setBeginTime(m_shell->period()->startText());
    req.setEndTime(m_shell->period()->endText());
    snapconditions::fillRequest(panels(), req);
    req.setChnUIDList(channelUids());
    return req;
}

void PersonCarSearchWidget::showInfoPanel()
{
    const bool vehicles = ui->carRadio->isChecked();
    ui->carInfoWidget->setVisible(vehicles);
    ui->personInfoWidget->setVisible(!vehicles);
}

QVector<NODE> PersonCarSearchWidget::checkedChannels() const
{
    return ui->treeView->getItemDataChecked();
}

bool PersonCarSearchWidget::searchStarting()
{
    showInfoPanel();
    endGeneration();
    clearFlowLayout();
    clearDetails();
    return true;
}

void PersonCarSearchWidget::groupingFailed()
{
    setControlsEnabled(true);
}

void PersonCarSearchWidget::modelPageAnswered(quint64 generation, int records)
{
    const int n = m_model->resultCount();
    m_shell->showPages(m_model->pageCount(), m_model->pageNum(), m_model->pageSize(), m_model->totalCount());
    if (n > 0 && records > 0) {
        qDebug() << "PersonCarSearchWidget::searchSnapFaceFromCMU count " << n;
        Q_EMIT pageAnswered(int(generation), n);
        return;
    }
    qDebug() << "PersonCarSearchWidget::searchSnapFaceFromCMU download Finished" << 0;
    m_shell->showPlaceholder(QStringLiteral("TK_Norecords"));
    m_shell->finish();
    Q_EMIT pageAnswered(int(generation), 0);
    Q_EMIT searchFinished(int(generation));
}

void PersonCarSearchWidget::modelPageEnded(quint64 generation, AsyncSearchListModel::Ending ending, int code)
{
    if (ending == AsyncSearchListModel::Ending::Refused) {
        qWarning().noquote() << "PersonCarSearchWidget::searchSnapFaceFromCMU error " << ClientRequestError(code).text();
        m_shell->showPages(0, 1, snapconditions::kPageSize, 0);
        m_shell->refuse(code);
        Q_EMIT pageAnswered(int(generation), 0);
        Q_EMIT searchFinished(int(generation));
        return;
    }
    // Every card picture of the running page is accounted for.
    if (ending != AsyncSearchListModel::Ending::Finished || !m_shell->isSearching())
        return;
    m_shell->finish();
    Q_EMIT searchFinished(int(generation));
}

void PersonCarSearchWidget::slot_GoToPage(int pageNum, int pageSize)
{
    if (m_pageBusy || channelsByServer().empty())
        return;
    m_pageBusy = true;
    setControlsEnabled(false);
    // A new page is a new generation of the same search, whose time-out
    // starts again.
    endGeneration();
    if (m_shell->isSearching())
        m_shell->begin();
    clearFlowLayout();
    snapconditions::pageAsked(pageNum, pageSize);
    slot_GetSnapInfo(pageNum, pageSize);
    setControlsEnabled(true);
    m_pageBusy = false;
}

void PersonCarSearchWidget::slot_SearchOutTime()
{
    if (!m_shell->isSearching())
        return;
    qWarning() << "PersonCarSearchWidget::slotSearchOutTime ";
    endGeneration();
    m_shell->stop("TK_TimeOut");
}

void PersonCarSearchWidget::endGeneration()
{
    // The page's answer and card pictures still under way are dropped.
    m_model->stop();
}

void PersonCarSearchWidget::on_pushButtonReset_clicked()
{
    endGeneration();
    m_shell->stop(nullptr);
    clearFlowLayout();
    m_shell->period()->reset();
    resetConditions();
    clearDetails();
    ui->pushButtonsearch->setEnabled(true);
}

void PersonCarSearchWidget::resetConditions()
{
    for (QComboBox *box : {ui->carBrandComboBox, ui->carTypeComboBox, ui->moveDirectComboBox,
                           ui->orientationComboBox, ui->AgeComboBox, ui->SexComboBox})
        box->setCurrentIndex(0);
    ui->carBrandComboBox->setEditText(ui->carBrandComboBox->itemText(0));
    ui->carLincenseLineEdit->clear();
    if (ui->checkBox_all_color->isChecked())
        on_checkBox_all_color_toggled(true);
    else
        ui->checkBox_all_color->setChecked(true);
    for (const auto &box : ui->cyclingBoxes)
        box.second->setChecked(true);
}

void PersonCarSearchWidget::clearDetails()
{
    ui->BigPiclabel->clear();
    ui->pictimeinfoLabel->clear();
    ui->deviceinfoLabel->clear();
    for (QLabel *l : ui->valueLabels())
        l->clear();
    m_rawPath.clear();
    m_cardPath.clear();
    m_shownChannel.clear();
    m_shownCardUrl.clear();
    if (ui->player)
        ui->player->resetPlayState();
}

void PersonCarSearchWidget::setControlsEnabled(bool enabled)
{
    for (QWidget *w : std::initializer_list<QWidget *>{ui->dateTimeEditStart, ui->dateTimeEditEnd,
                                                       ui->pushButtonReset, ui->pushButtonsearch})
        w->setEnabled(enabled);
}

QList<Piclab *> PersonCarSearchWidget::cards() const
{
    QList<Piclab *> out;
    for (int i = 0; i < ui->marginWidget->getcount(); ++i)
        if (auto *card = qobject_cast<Piclab *>(ui->marginWidget->widgetAt(i)))
            out << card;
    return out;
}

const TelvarSnapRetrieval *PersonCarSearchWidget::recordOf(Piclab *card) const
{
    const auto it = m_cards.constFind(card);
    return it == m_cards.constEnd() ? nullptr : &it.value();
}

void PersonCarSearchWidget::clearFlowLayout()
{
    // The view deletes the cards it holds.
    ui->marginWidget->removeAll();
    m_cards.clear();
    m_selectedId = carsearch::kUnset;
    m_selectedCard = nullptr;
    qDebug() << "PersonCarSearchWidget::clearFlowLayout";
}

void PersonCarSearchWidget::addCard(const TelvarSnapRetrieval &record, const QString &local)
{
    // The model's rows are pictures that came and decode, one per card.
    m_shell->showResults();
    auto *card = named(new Piclab(this), "SamplePiclab");
    card->setType(1);
    // Wide enough for the time in the usual display formats.
    card->setFixedSize(150, ui->carRadio->isChecked() ? 160 : 170);
    card->setPicurl(local, false);
    card->setSecondInfo(snapconditions::displayTime(record.get_snap_time()));
    card->setThirdInfo(SessionDevices::getDevNameByChannelID(record.get_channel_uid()));
    card->setCursor(Qt::PointingHandCursor);
    card->installEventFilter(this);
    ui->marginWidget->addWidget(card);
    m_cards.insert(card, record);
}

bool PersonCarSearchWidget::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::MouseButtonRelease) {
        if (auto *card = qobject_cast<Piclab *>(watched); card && m_cards.contains(card)) {
            if (static_cast<QMouseEvent *>(event)->button() == Qt::LeftButton)
                openCard(card);
            return false;
        }
    }
    return BaseWidget::eventFilter(watched, event);
}

void PersonCarSearchWidget::openCard(Piclab *card)
{
    const auto it = m_cards.constFind(card);
    if (it == m_cards.constEnd())
        return;
    m_selectedCard = card;
    card->setFocus(Qt::OtherFocusReason);
    // Only the card clicked last fills the pane: its raw picture replaces
    // the one on its way.
    FileRequest::cancel(m_rawTicket);
    m_rawTicket = 0;
    const TelvarSnapRetrieval record = it.value();
    const QString url = QString::fromStdString(record.get_scene_url());
    auto *ai = DAXClientAIAlarmManager::instance();
    // Server paths become cache paths only through the path rule.
    const QString local = url.isEmpty() ? QString() : SnapCache::localPath(url);
    const long handle = record.get_iau_uid().empty() ? 0 : ai->getIAUServerHandle(record.get_iau_uid());
    if (handle <= 0 || local.isEmpty()) {
        qWarning().noquote() << "PersonCarSearchWidget::downloadPic Failed" << url;
        return;
    }
    m_rawTicket = FileRequest::download(
            FileTask::file(local, url, int(handle)), this,
            [this, record, local] {
                m_rawTicket = 0;
                ++m_rawCount;
                showRawPicture(record, local);
            },
            [this, url](const FileRequestError &) {
                m_rawTicket = 0;
                ++m_rawCount;
                qWarning().noquote() << "PersonCarSearchWidget::processTransEvent  download pic fail " << url;
            });
}

void PersonCarSearchWidget::showRawPicture(const TelvarSnapRetrieval &record, const QString &local)
{
    m_rawPath = local;
    m_cardPath = SnapCache::localPath(QString::fromStdString(record.get_card_url()));
    m_shownCardUrl = record.get_card_url();
    m_shownChannel = QString::fromStdString(record.get_channel_uid());
    QImage image;
    if (!ImageFile::tryLoad(m_rawPath, image) || image.height() <= 0)
        return;
    const float ratio = float(image.width()) / float(image.height());
    const int w = ui->BigPiclabel->width(), h = ui->BigPiclabel->height();
    const QSize size = image.width() > image.height() ? QSize(w, int(float(w) / ratio)) : QSize(int(ratio * float(h)), h);
    ui->BigPiclabel->setPixmap(QPixmap::fromImage(image.scaled(size, Qt::KeepAspectRatio, Qt::SmoothTransformation)));
    fillDetails(record);
    if (!m_shownChannel.isEmpty() && ui->player) {
        ui->player->resetPlayState();
        ui->player->playAlarmVideo(16, m_shownChannel, QString::fromStdString(record.get_snap_time()), QString(), false);
    }
    m_selectedId = record.get_id();
    Q_EMIT detailShown(m_selectedId);
}

void PersonCarSearchWidget::fillDetails(const TelvarSnapRetrieval &record)
{
    ui->deviceinfoLabel->setText(SessionDevices::getDevNameByChannelID(record.get_channel_uid()));
    ui->pictimeinfoLabel->setText(snapconditions::displayTime(record.get_snap_time()));
    if (ui->carRadio->isChecked()) {
        const TelvarRetrievalVehicle &v = record.get_vehicle();
        ui->carTypeInfoLabel->setText(SnapAttributeNames::getVehicleTypeName(v.get_vehicle_type()));
        // A record without a colour or cycling shows none, not the one of
        // the card opened before.
        if (!v.get_colors().empty()) {
            const int color = v.get_colors().front();
            ui->carColorLogoLabel->setPixmap(QPixmap(SnapAttributeNames::colorIcon(color)).scaled(16, 16));
            ui->carColorInfoLabel->setText(SnapAttributeNames::getVehicleColorTypeName(color));
        } else {
            ui->carColorLogoLabel->clear();
            ui->carColorInfoLabel->clear();
        }
        ui->carLincenseInfoLabel->setText(QString::fromStdString(v.get_plate()));
        ui->moveDirectInfoLabel->setText(SnapAttributeNames::getVehicleDirectionName(v.get_move_direction()));
        ui->orientationInfoLabel->setText(SnapAttributeNames::getVehicleOrientationName(v.get_orientation()));
        ui->carBrandInfoLabel->setText(SnapAttributeNames::getVehicleTrademarkTypeName(v.get_brand()));
    } else {
        const TelvarRetrievalPerson &p = record.get_person();
        // The age group's name; its number when it has none.
        const QString age = SnapAttributeNames::getAgeGroupTypeName(p.get_age_group());
        ui->ageInfoLabel->setText(age.isEmpty() ? QString::number(p.get_age_group()) : age);
        ui->sexInfoLabel->setText(SnapAttributeNames::getGenderGroupTypeName(p.get_gender()));
        if (!p.get_cycling().empty())
            ui->cyclingInfoLabel->setText(SnapAttributeNames::getCyclingTypeName(p.get_cycling().front()));
        else
            ui->cyclingInfoLabel->clear();
    }
}

void PersonCarSearchWidget::slot_showPicBrowser()
{
    if (!m_browser) {
        m_browser = new PictureBrowser(this);
        const QScreen *screen = this->screen();
        const int h = (screen ? screen->geometry().height() : 1080) - 150;
        m_browser->resize(h * 16 / 9, h);
        connect(m_browser, &PictureBrowser::closeDialog, this, &PersonCarSearchWidget::slot_closePicBrowser);
    }
    QImage image;
    if (m_rawPath.isEmpty() || !ImageFile::tryLoad(m_rawPath, image))
        return;
    const long handle = handleOf(m_shownChannel.toStdString());
    m_browser->setImageData(m_rawPath, m_cardPath, 1, handle, QString::fromStdString(m_shownCardUrl));
}

void PersonCarSearchWidget::slot_closePicBrowser()
{
    if (m_selectedCard)
        m_selectedCard->setFocus(Qt::OtherFocusReason);
}

PictureBrowser *PersonCarSearchWidget::pictureBrowser() const
{
    return m_browser.data();
}

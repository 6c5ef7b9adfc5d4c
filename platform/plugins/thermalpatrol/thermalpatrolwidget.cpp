#include "plugins/thermalpatrol/thermalpatrolwidget.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/i18n/applanguagetr.h"
#include "clientlib/video/videosubwin.h"
#include "clientlib/widgets/zncheckboxcombobox.h"
#include "dm/devicerecords.h"
#include "dm/linkagerecords.h"
#include "message/linkagemessages.h"
#include "message/thermalmessages.h"
#include "plugins/thermalcameras.h"
#include "plugins/thermalpatrol/models/patrolreadingmodel.h"
#include "plugins/thermalpatrol/thermalpatrolrun.h"

#include <QtWidgets/QComboBox>
#include <QtWidgets/QGridLayout>
#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QHeaderView>
#include <QtWidgets/QLabel>
#include <QtWidgets/QPushButton>
#include <QtWidgets/QSpinBox>
#include <QtWidgets/QTableView>
#include <QtWidgets/QTableWidget>
#include <QtWidgets/QVBoxLayout>

namespace {

constexpr int kMaxStops = 32;
constexpr int kReadingsShown = 100;
enum StopColumn { ColumnPreset, ColumnDwell, ColumnAreas, StopColumns };
const char *const kStopHeaders[] = {"TK_Preset", "TK_PatrolDwell", "TK_PatrolAreas"};

} // namespace

ThermalPatrolWidget::ThermalPatrolWidget(QWidget *parent)
    : ThermalPluginPage(QStringLiteral("ThermalPatrolWidget"), 8, parent)
{
    initForm();
}

ThermalPatrolWidget::~ThermalPatrolWidget() = default;

void ThermalPatrolWidget::initForm()
{
    QVBoxLayout *leftLayout = addColumn(QString(), 420, QStringLiteral("labelCamera"));
    QWidget *left = leftLayout->parentWidget();
    m_cameraBox = new QComboBox(left);
    m_cameraBox->setObjectName(QStringLiteral("comboBoxCamera"));
    m_video = new VideoSubWin(left);
    m_video->setObjectName(QStringLiteral("videoPatrol"));
    m_video->setMinimumHeight(236);
    m_video->showNoVideoWidget(QStringLiteral("unPlayed"));
    m_stops = new QTableWidget(0, StopColumns, left);
    m_stops->setObjectName(QStringLiteral("tableWidgetStops"));
    m_stops->verticalHeader()->setVisible(true);
    m_stops->horizontalHeader()->setSectionResizeMode(ColumnPreset, QHeaderView::Stretch);
    m_stops->horizontalHeader()->setSectionResizeMode(ColumnDwell, QHeaderView::ResizeToContents);
    m_stops->horizontalHeader()->setSectionResizeMode(ColumnAreas, QHeaderView::Stretch);
    m_stops->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_stops->setSelectionMode(QAbstractItemView::SingleSelection);
    auto *buttons = new QGridLayout;
    m_add = new QPushButton(left);
    m_add->setObjectName(QStringLiteral("pushButtonAddStop"));
    m_remove = new QPushButton(left);
    m_remove->setObjectName(QStringLiteral("pushButtonRemoveStop"));
    m_save = new QPushButton(left);
    m_save->setObjectName(QStringLiteral("pushButtonSavePlan"));
    m_start = new QPushButton(left);
    m_start->setObjectName(QStringLiteral("pushButtonStart"));
    m_stop = new QPushButton(left);
    m_stop->setObjectName(QStringLiteral("pushButtonStop"));
    buttons->addWidget(m_add, 0, 0);
    buttons->addWidget(m_remove, 0, 1);
    buttons->addWidget(m_save, 0, 2);
    buttons->addWidget(m_start, 1, 0, 1, 2);
    buttons->addWidget(m_stop, 1, 2);
    m_status = new QLabel(left);
    m_status->setObjectName(QStringLiteral("labelStatus"));
    m_status->setWordWrap(true);
    leftLayout->addWidget(m_cameraBox);
    leftLayout->addWidget(m_video);
    addTitle(leftLayout, QStringLiteral("labelPlan"));
    leftLayout->addWidget(m_stops, 1);
    leftLayout->addLayout(buttons);
    leftLayout->addWidget(m_status);

    QVBoxLayout *rightLayout = addColumn(QString(), 0, QStringLiteral("labelReadings"), 1);
    QWidget *right = rightLayout->parentWidget();
    m_readings = new PatrolReadingModel(this);
    m_readingView = new QTableView(right);
    m_readingView->setObjectName(QStringLiteral("tableViewReadings"));
    m_readingView->setModel(m_readings);
    m_readingView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_readingView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_readingView->verticalHeader()->hide();
    m_readingView->horizontalHeader()->setSectionResizeMode(PatrolReadingModel::ColumnArea, QHeaderView::Stretch);
    // The other columns fit their texts as readings come, so the time is never cut.
    const auto fit = [this] {
        for (int c = 0; c < PatrolReadingModel::ColumnCount; ++c) {
            if (c != PatrolReadingModel::ColumnArea)
                m_readingView->resizeColumnToContents(c);
        }
    };
    connect(m_readings, &QAbstractItemModel::rowsInserted, m_readingView, fit);
    connect(m_readings, &QAbstractItemModel::modelReset, m_readingView, fit);
    rightLayout->addWidget(m_readingView, 1);

    m_run = new ThermalPatrolRun(this);
    m_run->setObjectName(QStringLiteral("patrolRun"));
    connect(m_cameraBox, QOverload<int>::of(&QComboBox::activated), this,
            [this](int index) { selectCamera(m_cameraBox->itemData(index).toInt()); });
    connect(m_add, &QPushButton::clicked, this, [this] {
        TelvarThermalPatrolStop stop;
        if (!m_presets.isEmpty())
            stop.preset_id = m_presets[std::min(m_stops->rowCount(), m_presets.size() - 1)].first;
        addStopRow(stop);
        updateButtons();
    });
    connect(m_remove, &QPushButton::clicked, this, [this] {
        const int row = m_stops->currentRow();
        m_stops->removeRow(row >= 0 ? row : m_stops->rowCount() - 1);
        updateButtons();
    });
    connect(m_save, &QPushButton::clicked, this, &ThermalPatrolWidget::savePlan);
    connect(m_start, &QPushButton::clicked, this, &ThermalPatrolWidget::startPatrol);
    connect(m_stop, &QPushButton::clicked, m_run, &ThermalPatrolRun::stop);
    connect(m_run, &ThermalPatrolRun::runningChanged, this, [this](bool running) {
        updateButtons();
        if (!running)
            m_status->setText(AppLanguageTr::translate("TK_PatrolStopped"));
    });
    connect(m_run, &ThermalPatrolRun::stopReached, this, [this](int index, int) {
        m_stops->selectRow(index);
        showStatus();
    });
    connect(m_run, &ThermalPatrolRun::readingsTaken, this,
            [this](int, const std::vector<TelvarThermalPatrolReading> &readings) { m_readings->addReadings(readings); });
    connect(m_run, &ThermalPatrolRun::failed, this, [this](const QString &text) { setTips(text, 3); });

    retranslateUi();
    updateButtons();
    probeCameras();
}

void ThermalPatrolWidget::retranslateUi()
{
    setTitles({{"labelCamera", "TK_PatrolCamera"},
               {"labelPlan", "TK_PatrolPlan"},
               {"labelReadings", "TK_PatrolReadings"}});
    QStringList headers;
    for (const char *key : kStopHeaders)
        headers << AppLanguageTr::translate(key);
    m_stops->setHorizontalHeaderLabels(headers);
    m_add->setText(AppLanguageTr::translate("TK_PatrolAddStop"));
    m_remove->setText(AppLanguageTr::translate("TK_PatrolRemoveStop"));
    m_save->setText(AppLanguageTr::translate("TK_Save"));
    m_start->setText(AppLanguageTr::translate("TK_PatrolStart"));
    m_stop->setText(AppLanguageTr::translate("TK_PatrolStop"));
    for (int row = 0; row < m_stops->rowCount(); ++row) {
        if (auto *areas = qobject_cast<ZNCheckboxComboBox *>(m_stops->cellWidget(row, ColumnAreas)))
            areas->setEmptyText(AppLanguageTr::translate("TK_PatrolAllAreas"));
    }
    m_readings->retranslate();
    if (m_run->isRunning())
        showStatus();
    else if (m_probed && m_cameraBox->count() == 0)
        m_status->setText(AppLanguageTr::translate("TK_PatrolNoCamera"));
    else
        m_status->clear();
}

void ThermalPatrolWidget::releaseResource()
{
    m_run->stop();
    m_video->stopStream();
}

void ThermalPatrolWidget::probeCameras()
{
    // A camera can patrol when the server keeps a plan for it: it answers
    // the plan (empty at first) of a thermal camera that turns.
    QVector<QPair<int, QString>> candidates;
    for (const ThermalCamera &camera : thermalCameras())
        candidates.append(qMakePair(camera.thermalChannel, camera.name));
    m_probesLeft = candidates.size();
    if (m_probesLeft == 0) {
        m_probed = true;
        m_status->setText(AppLanguageTr::translate("TK_PatrolNoCamera"));
        Q_EMIT camerasListed();
        return;
    }
    for (int order = 0; order < candidates.size(); ++order) {
        const int channelId = candidates[order].first;
        const QString name = candidates[order].second;
        const TelvarChannel *channel = channelOf(channelId);
        TelvarGetThermalPatrolPlanRequestMessage request;
        request.set_channel_uid(channel->get_channel_uid());
        const auto done = [this] {
            if (--m_probesLeft > 0)
                return;
            m_probed = true;
            if (m_cameraBox->count() == 0)
                m_status->setText(AppLanguageTr::translate("TK_PatrolNoCamera"));
            else if (m_channelId == 0)
                selectCamera(m_cameraBox->itemData(0).toInt());
            Q_EMIT camerasListed();
        };
        ClientRequest::send<TelvarGetThermalPatrolPlanResponseMessage>(
                request, this,
                [this, channelId, name, order, done](TelvarGetThermalPatrolPlanResponseMessage &answer) {
                    m_plans.insert(channelId, std::make_shared<TelvarThermalPatrolPlan>(answer.get_plan()));
                    // In the order of the list, whatever order the answers take.
                    int at = 0;
                    while (at < m_cameraBox->count() && m_cameraBox->itemData(at, Qt::UserRole + 1).toInt() < order)
                        ++at;
                    m_cameraBox->insertItem(at, name, channelId);
                    m_cameraBox->setItemData(at, order, Qt::UserRole + 1);
                    done();
                },
                [done](const ClientRequestError &) { done(); });
    }
}

QVector<int> ThermalPatrolWidget::cameras() const
{
    QVector<int> ids;
    for (int i = 0; i < m_cameraBox->count(); ++i)
        ids.append(m_cameraBox->itemData(i).toInt());
    return ids;
}

bool ThermalPatrolWidget::selectCamera(int channelId)
{
    const int index = m_cameraBox->findData(channelId);
    if (index < 0 || m_run->isRunning() || !m_plans.contains(channelId))
        return false;
    m_cameraBox->setCurrentIndex(index);
    m_channelId = channelId;
    m_presets.clear();
    m_areas.clear();
    m_stops->setRowCount(0);
    m_readings->setReadings({});
    PlayCtrlParam param;
    param.nChannelId = channelId;
    param.nFlags = PlayCtrlParam::FlagNoLog;
    m_video->startStream(param);
    m_pendingLoads = 2;
    askPresets();
    askAreas();
    askReadings();
    updateButtons();
    return true;
}

void ThermalPatrolWidget::askPresets()
{
    const TelvarChannel *channel = channelOf(m_channelId);
    const TelvarDevice *device = deviceOf(channel);
    if (!device)
        return;
    TelvarGetPTZPresetRequestMessage request;
    request.setChannelUID(channel->get_channel_uid());
    request.set_device_id(device->get_id());
    request.setCMUID(std::to_string(device->get_cmu_id()));
    const int channelId = m_channelId;
    const auto loaded = [this, channelId] { partLoaded(channelId); };
    ClientRequest::send<TelvarGetPTZPresetResponseMessage>(
            request, this,
            [this, channelId, loaded](TelvarGetPTZPresetResponseMessage &answer) {
                if (channelId != m_channelId)
                    return;
                for (const TelvarPTZPreset &p : answer.get_presets())
                    m_presets.append(qMakePair(p.get_preset_id(), QString::fromStdString(p.get_preset_name())));
                loaded();
            },
            [this, loaded](const ClientRequestError &error) {
                setTips(error.text(), 3);
                loaded();
            });
}

void ThermalPatrolWidget::partLoaded(int channelId)
{
    // The stops are shown once their presets and areas are known.
    if (channelId != m_channelId || --m_pendingLoads > 0)
        return;
    setStops(m_plans.value(channelId)->get_stops());
    updateButtons();
    Q_EMIT cameraLoaded(channelId);
}

void ThermalPatrolWidget::askAreas()
{
    const int channelId = m_channelId;
    askAreaSets(
            channelId,
            [this, channelId](const AreaSets &sets) {
                if (channelId != m_channelId)
                    return;
                // The areas in use: those the camera measures at its presets.
                if (!sets.empty()) {
                    for (const TelvarThermalArea &a : sets.front().get_areas())
                        m_areas.append(qMakePair(a.get_id(), QString::fromStdString(a.get_name())));
                }
                partLoaded(channelId);
            },
            [this, channelId] { partLoaded(channelId); });
}

void ThermalPatrolWidget::askReadings()
{
    const TelvarChannel *channel = channelOf(m_channelId);
    if (!channel)
        return;
    TelvarGetThermalPatrolReadingsRequestMessage request;
    request.set_channel_uid(channel->get_channel_uid());
    request.set_page_size(kReadingsShown);
    const int channelId = m_channelId;
    ClientRequest::send<TelvarGetThermalPatrolReadingsResponseMessage>(
            request, this,
            [this, channelId](TelvarGetThermalPatrolReadingsResponseMessage &answer) {
                // Readings taken meanwhile are on top already.
                if (channelId == m_channelId && m_readings->rowCount() == 0)
                    m_readings->setReadings(answer.get_readings());
            },
            [this](const ClientRequestError &error) { setTips(error.text(), 3); });
}

void ThermalPatrolWidget::setStops(const std::vector<TelvarThermalPatrolStop> &stops)
{
    m_stops->setRowCount(0);
    for (const TelvarThermalPatrolStop &s : stops)
        addStopRow(s);
    updateButtons();
}

void ThermalPatrolWidget::addStopRow(const TelvarThermalPatrolStop &stop)
{
    if (m_stops->rowCount() >= kMaxStops)
        return;
    const int row = m_stops->rowCount();
    m_stops->insertRow(row);
    auto *preset = new QComboBox(m_stops);
    preset->setObjectName(QStringLiteral("comboBoxPreset"));
    for (const auto &p : qAsConst(m_presets))
        preset->addItem(p.second.isEmpty() ? QString::number(p.first)
                                           : QStringLiteral("%1 %2").arg(p.first).arg(p.second),
                        p.first);
    if (stop.get_preset_id() > 0 && preset->findData(stop.get_preset_id()) < 0)
        preset->addItem(QString::number(stop.get_preset_id()), stop.get_preset_id());
    preset->setCurrentIndex(std::max(0, preset->findData(stop.get_preset_id())));
    m_stops->setCellWidget(row, ColumnPreset, preset);
    auto *dwell = new QSpinBox(m_stops);
    dwell->setObjectName(QStringLiteral("spinBoxDwell"));
    dwell->setRange(1, 3600);
    dwell->setValue(stop.get_dwell_seconds());
    m_stops->setCellWidget(row, ColumnDwell, dwell);
    auto *areas = new ZNCheckboxComboBox(m_stops);
    areas->setObjectName(QStringLiteral("comboBoxAreas"));
    m_stops->setCellWidget(row, ColumnAreas, areas);
    fillAreaChoice(row, stop.get_area_ids());
}

void ThermalPatrolWidget::fillAreaChoice(int row, const std::vector<int> &ticked)
{
    auto *areas = qobject_cast<ZNCheckboxComboBox *>(m_stops->cellWidget(row, ColumnAreas));
    if (!areas)
        return;
    areas->clearItems();
    areas->setEmptyText(AppLanguageTr::translate("TK_PatrolAllAreas"));
    for (const auto &a : qAsConst(m_areas)) {
        const bool on = std::find(ticked.begin(), ticked.end(), a.first) != ticked.end();
        areas->addCheckItem(a.second.isEmpty() ? QString::number(a.first) : a.second, a.first, on);
    }
}

std::vector<TelvarThermalPatrolStop> ThermalPatrolWidget::stops() const
{
    std::vector<TelvarThermalPatrolStop> out;
    for (int row = 0; row < m_stops->rowCount(); ++row) {
        auto *preset = qobject_cast<QComboBox *>(m_stops->cellWidget(row, ColumnPreset));
        auto *dwell = qobject_cast<QSpinBox *>(m_stops->cellWidget(row, ColumnDwell));
        auto *areas = qobject_cast<ZNCheckboxComboBox *>(m_stops->cellWidget(row, ColumnAreas));
        if (!preset || !dwell || !areas || preset->currentIndex() < 0)
            continue;
        TelvarThermalPatrolStop stop;
        stop.preset_id = preset->currentData().toInt();
        stop.dwell_seconds = dwell->value();
        // Every area ticked is the same as none: all of them.
        if (areas->checkedData().size() < areas->count()) {
            for (const QVariant &id : areas->checkedData())
                stop.area_ids.push_back(id.toInt());
        }
        out.push_back(stop);
    }
    return out;
}

void ThermalPatrolWidget::savePlan()
{
    const TelvarChannel *channel = channelOf(m_channelId);
    if (!channel)
        return;
    TelvarThermalPatrolPlan plan;
    plan.channel_uid = channel->get_channel_uid();
    plan.stops = stops();
    if (plan.stops.empty()) {
        setTips(AppLanguageTr::translate("TK_PatrolNoStops"), 2);
        Q_EMIT planSaved(false);
        return;
    }
    TelvarSetThermalPatrolPlanRequestMessage request;
    request.set_plan(plan);
    const int channelId = m_channelId;
    m_save->setEnabled(false);
    ClientRequest::send<TelvarSetThermalPatrolPlanResponseMessage>(
            request, this,
            [this, channelId, plan](TelvarSetThermalPatrolPlanResponseMessage &) {
                if (auto stored = m_plans.value(channelId))
                    *stored = plan;
                updateButtons();
                setTips(AppLanguageTr::translate("TK_PatrolSaved"), 1);
                Q_EMIT planSaved(true);
            },
            [this](const ClientRequestError &error) {
                updateButtons();
                setTips(error.text(), 3);
                Q_EMIT planSaved(false);
            });
}

void ThermalPatrolWidget::startPatrol()
{
    const TelvarChannel *channel = channelOf(m_channelId);
    const TelvarDevice *device = deviceOf(channel);
    if (!device)
        return;
    const std::vector<TelvarThermalPatrolStop> plan = stops();
    if (plan.empty()) {
        setTips(AppLanguageTr::translate("TK_PatrolNoStops"), 2);
        return;
    }
    m_run->start(channel->get_channel_uid(), channel->get_id(), device->get_id(), plan);
}

void ThermalPatrolWidget::showStatus()
{
    m_status->setText(AppLanguageTr::translate("TK_PatrolRunning")
                              .arg(m_run->currentStop() + 1)
                              .arg(m_run->stopCount()));
}

void ThermalPatrolWidget::updateButtons()
{
    const bool running = m_run->isRunning();
    const bool camera = m_channelId > 0 && m_pendingLoads <= 0;
    m_cameraBox->setEnabled(!running);
    m_stops->setEnabled(!running && camera);
    m_add->setEnabled(!running && camera && m_stops->rowCount() < kMaxStops);
    m_remove->setEnabled(!running && camera && m_stops->rowCount() > 0);
    m_save->setEnabled(!running && camera);
    m_start->setEnabled(!running && camera && m_stops->rowCount() > 0);
    m_stop->setEnabled(running);
}

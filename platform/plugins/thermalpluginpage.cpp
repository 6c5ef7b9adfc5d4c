/*
 * Builds the row of columns that a thermal page fills, and sends the question for a camera's
 * measurement areas. addTitle() gives a label its object name but no text; setTitles() finds it
 * later by that name, so a page can run it again whenever its texts change. channelOf() and
 * deviceOf() lead from a channel id to the device, and askAreaSets() needs both to address its
 * request.
 */
#include "plugins/thermalpluginpage.h"

#include "clientlib/core/clientrequest.h"
#include "clientlib/device/sessiondevices.h"
#include "clientlib/i18n/applanguagetr.h"
#include "dm/devicerecords.h"
#include "message/thermalmessages.h"

#include <QtWidgets/QHBoxLayout>
#include <QtWidgets/QLabel>
#include <QtWidgets/QVBoxLayout>

#include <string>

ThermalPluginPage::ThermalPluginPage(const QString &name, int spacing, QWidget *parent)
    : BaseWidget(parent), m_row(new QHBoxLayout(this))
{
    setObjectName(name);
    m_row->setContentsMargins(6, 6, 6, 6);
    m_row->setSpacing(spacing);
}

// Columns stand in the row in the order of the calls. With a width of 0 the column is not fixed
// and takes its share of the row by stretch.
QVBoxLayout *ThermalPluginPage::addColumn(const QString &name, int width, const QString &title, int stretch)
{
    auto *column = new QWidget(this);
    if (!name.isEmpty())
        column->setObjectName(name);
    if (width > 0)
        column->setFixedWidth(width);
    auto *layout = new QVBoxLayout(column);
    layout->setContentsMargins(0, 0, 0, 0);
    if (!title.isEmpty())
        addTitle(layout, title);
    m_row->addWidget(column, stretch);
    return layout;
}

void ThermalPluginPage::addTitle(QVBoxLayout *column, const QString &title)
{
    auto *label = new QLabel(column->parentWidget());
    label->setObjectName(title);
    column->addWidget(label);
}

void ThermalPluginPage::setTitles(std::initializer_list<std::pair<const char *, const char *>> titles)
{
    for (const auto &title : titles) {
        // A name that no label carries is passed over.
        if (auto *label = findChild<QLabel *>(QLatin1String(title.first)))
            label->setText(AppLanguageTr::translate(title.second));
    }
}

const TelvarChannel *ThermalPluginPage::channelOf(int channelId)
{
    return SessionDevices::getChannelById(channelId);
}

const TelvarDevice *ThermalPluginPage::deviceOf(const TelvarChannel *channel)
{
    // A null channel gives a null device, so the two calls can be chained and checked once.
    return channel ? SessionDevices::getDevicesById(channel->get_device_id()) : nullptr;
}

bool ThermalPluginPage::askAreaSets(int channelId, std::function<void(const AreaSets &sets)> ready,
                                    std::function<void()> failed)
{
    const TelvarChannel *channel = channelOf(channelId);
    const TelvarDevice *device = deviceOf(channel);
    // This also covers channel, which is used below: without a channel there is no device.
    if (!device)
        return false;
    TelvarGetThermalAreaInfoRequestMessage request;
    request.setCmd("get_thermal_area_info");
    request.setCMUID(std::to_string(device->get_cmu_id()));
    request.setDeviceId(device->get_id());
    request.setQueryType(1);
    request.setChannelUid(channel->get_channel_uid());
    ClientRequest::send<TelvarGetThermalAreaInfoResponseMessage>(
            request, this,
            [ready](TelvarGetThermalAreaInfoResponseMessage &answer) { ready(answer.get_thermal_temperature_params()); },
            [this, failed](const ClientRequestError &error) {
                setTips(error.text(), 3);
                // failed is empty by default, and calling an empty std::function throws.
                if (failed)
                    failed();
            });
    return true;
}

#pragma once

// One page of the user's devices as the device list shows it: the device
// records and, per device, a row of cells under the page's twelve columns
// (running number with the id as the row's key, name, address, type, model,
// state with its dot, organisation, channel count, protocol, MAC, related
// servers, and the row buttons' column). Names of types, organisations and
// protocols come from DaxClient's caches when the page is set; a language
// change sets the page again.
//
// The device page hands it to its ZNTableView, which paints the rich state
// cell (RichTextRole) and hands back keys (KeyRole: the device id as text).
// No widgets: it is tested alone under QAbstractItemModelTester.

#include "clientlib/widgets/zntablemodel.h"
#include "dm/devicerecords.h"

#include <QtCore/QMap>

#include <vector>

class DeviceListModel : public ZNTableModel
{
    Q_OBJECT
public:
    enum Column {
        ColumnNumber, ColumnName, ColumnAddress, ColumnType, ColumnModel, ColumnState, ColumnGroup,
        ColumnChannels, ColumnProtocol, ColumnMac, ColumnServers, ColumnOperation, ColumnCount
    };

    explicit DeviceListModel(QObject *parent = nullptr);
    ~DeviceListModel() override;

    // The titles and width shares of the columns, in the current language.
    static QVector<ZNTableColumn> tableColumns();
    // The state cell: rich form with the state's dot, or the plain text;
    // empty for an unknown state.
    static QString stateText(int state, bool rich = true);
    // The related-servers cell from the id-to-name map of the servers.
    static QString relatedServerText(const TelvarDevice &device, const QMap<int, QString> &serverNames);

    // Replaces the rows with one page of devices. firstNumber: the running
    // number of the first row (from 1 over all pages).
    void setDevices(std::vector<TelvarDevice> devices, int firstNumber, const QMap<int, QString> &serverNames);
    // Takes the changing figures of devices read again (state, channel
    // count, and MAC and model where the row has none yet) into the rows of
    // the same ids; devices not on the page are ignored.
    void refreshDevices(const std::vector<TelvarDevice> &devices);
    // Null when the device is not on the page. Valid until the next setDevices().
    TelvarDevice *deviceById(int id);
    const std::vector<TelvarDevice> &devices() const { return m_devices; }

private:
    ZNTableRow makeRow(const TelvarDevice &device, int number, const QMap<int, QString> &serverNames) const;

    std::vector<TelvarDevice> m_devices;
};

#pragma once

// The map's resource filter panel: which device types a map shows, online
// and offline cameras, their view areas, and whether the map alarms are
// offered. Each change is sent as a filter and kept at once in
// "mapconfig.ini" of the configuration directory (written whole, 0600), so
// both map pages start with it after a restart. While that file is missing,
// a copy beside the program is the default; without either, the defaults
// (every flag on, every known device type but 2 and 5) are written at once.
//
// The file's flags read 0 as on and any other number as off; an absent or
// garbled flag reads as on, an absent or empty type list as [0].

#include "clientlib/widgets/basewidget.h"
#include "map/kit/canvas/mapresourcesfilter.h"

#include <QtCore/QList>

class QCheckBox;
class QGridLayout;
class QLabel;

class ResourcesSettingDialog : public BaseWidget
{
    Q_OBJECT
public:
    using ResourcesFilter = MapResourcesFilter;

    explicit ResourcesSettingDialog(QWidget *parent = nullptr);
    ~ResourcesSettingDialog() override;

    // Where the filter is kept, and the program folder's default copy.
    static QString configPath();
    static QString programDefaultPath();
    // The filter a file's text holds, by the reading rules above.
    static ResourcesFilter parse(const QString &path);
    // The file's text for a filter.
    static QByteArray serialise(const ResourcesFilter &filter);
    // Every known device type but 2 and 5, all flags on.
    static ResourcesFilter defaultFilter();

    void emitCurrentFilter();
    void setMapAlarmVisible(bool visible);
    void setShow(bool show);
    bool isTypeShown(int typeId) const;
    ResourcesFilter filter() const { return m_filter; }
    QList<QCheckBox *> typeBoxes() const { return m_typeBoxes; }

    void retranslateUi() override;
    void initForm() override;
    void shortcutClose() override;

Q_SIGNALS:
    void checkStateChanged(ResourcesSettingDialog::ResourcesFilter filter);

private Q_SLOTS:
    void slotStateChanged(int state);

private:
    void saveConfig(const ResourcesFilter &filter);

    ResourcesFilter m_filter;
    QList<QCheckBox *> m_typeBoxes;
    QWidget *m_typeArea = nullptr;
    QLabel *m_typeLabel = nullptr;
    QLabel *m_statusLabel = nullptr;
    QLabel *m_otherLabel = nullptr;
    QCheckBox *m_online = nullptr;
    QCheckBox *m_offline = nullptr;
    QCheckBox *m_showArea = nullptr;
    QCheckBox *m_alarm = nullptr;
};

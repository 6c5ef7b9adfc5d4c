#pragma once

// What the thermal page libraries' pages (preview, patrol) share: the
// page's row of columns, each a widget with a title on top; the session's
// channel and device of a camera; and the question for the measurement
// areas a thermal channel reads, answered later (the page never waits).

#include "clientlib/widgets/basewidget.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class QHBoxLayout;
class QVBoxLayout;
class TelvarChannel;
class TelvarDevice;
class TelvarThermalTemperatureParam;

class ThermalPluginPage : public BaseWidget
{
public:
    using AreaSets = std::vector<TelvarThermalTemperatureParam>;

protected:
    // The page named name, its row of columns spaced by spacing.
    ThermalPluginPage(const QString &name, int spacing, QWidget *parent);

    // A column of the row: a widget (named name when not empty, fixed at
    // width when above 0) whose layout has no margins and starts with a
    // title label named title (none when empty).
    QVBoxLayout *addColumn(const QString &name, int width, const QString &title, int stretch = 0);
    // Another title label named title under column's parent.
    void addTitle(QVBoxLayout *column, const QString &title);
    // The titles' texts, by label name and text key.
    void setTitles(std::initializer_list<std::pair<const char *, const char *>> titles);

    static const TelvarChannel *channelOf(int channelId);
    static const TelvarDevice *deviceOf(const TelvarChannel *channel);

    // Asks the area sets of a thermal channel (its first set is the one in
    // use); ready takes them, failed follows a tip of the error. False, and
    // nothing sent, for a channel or device the session does not know.
    bool askAreaSets(int channelId, std::function<void(const AreaSets &sets)> ready,
                     std::function<void()> failed = {});

private:
    QHBoxLayout *m_row;
};

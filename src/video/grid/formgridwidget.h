#pragma once

// The thumbnail grid of the playback page: twelve still pictures of one
// channel, each from a slice of time (2 hours of a day, 10 minutes of
// 2 hours, or 1 minute of 12 minutes), above the grid's time axis.
//
// The pictures come from one stream: the grid opens it on a record through
// a cell's window and then relocates it cell after cell through its window
// factory (slot_dragTime); each cell's GridLocateSuccessEvent leads to the
// next load, so pictures load strictly one at a time, and the stream is
// reopened only for a time outside the record it was opened on.

#include "clientlib/playback/recordlist.h"
#include "clientlib/widgets/basewidget.h"

#include <QtCore/QDate>
#include <QtCore/QDateTime>
#include <QtCore/QVector>

class FormGridRecordResultList;
class FormGridUnit;
class GridPixmapLabel;
class QGridLayout;
class VideoSubWinFactory;

class FormGridWidget : public BaseWidget
{
    Q_OBJECT
public:
    static constexpr int kCellCount = 12;

    explicit FormGridWidget(QWidget *parent = nullptr);
    ~FormGridWidget() override;

    void initForm() override;

    // Starts at level 0 (2-hour cells) from time and queries the channel.
    void enterGrid(const unsigned long &time, const QString &channelUid);
    // Start of the cell with that window id (seconds); 0 for no such cell.
    unsigned long cellStartTime(const int &winId) const;

    int level() const { return m_level; }
    FormGridUnit *cell(int winId) const;
    FormGridRecordResultList *timeAxis() const { return m_axis; }
    VideoSubWinFactory *windowFactory() const { return m_factory; }

Q_SIGNALS:
    void locate(const int &winId);
    void queryError(const QString &error, const QString &channelUid);
    void showtime(const unsigned long &time);
    void dateChanged(const QDate &date);
    void locateTime(const unsigned long &time);
    void dragTime(const int &winId, const unsigned long &time, const unsigned long &cellStart,
                  const unsigned long &cellEnd);

public Q_SLOTS:
    void slot_stop();
    void slot_doubleClickItem(const int &p_nId);
    void slot_selectItem(const int &p_nId);
    void slot_reloaddingPixmap();
    void slot_happenError(const int &p_nError);
    void slot_updateGridType(const int &p_nType);
    void slot_enterStep();
    void slot_updateCurTime(const unsigned long &p_nTime);
    void slot_addRecordList(const unsigned long &p_ulCurTime, const QVector<RecordList> &p_vecRecordList);
    void slot_queryError(const QString &p_strError, const QString &p_strChannelUid);

private:
    enum class Fill { Down, Up, Refresh };
    void fillLevel(int level, const QDateTime &from, Fill how);
    // Opens the stream for the cell or relocates it there (true), or marks
    // the cell as having no recording (false).
    bool loadCell(FormGridUnit *cell, GridPixmapLabel *first, bool reconnect);
    void drillDown(int winId);
    void stopAllPictures();
    void resetWindows();

    int m_level = 2;
    unsigned long m_loadedStart = 0;
    unsigned long m_loadedEnd = 0;
    int m_openingWinId = 0; // the cell the stream is being opened for
    VideoSubWinFactory *m_factory = nullptr;
    QVector<FormGridUnit *> m_cells;
    QVector<RecordList> m_records;
    QGridLayout *m_gridLayout = nullptr;
    FormGridRecordResultList *m_axis = nullptr;
};

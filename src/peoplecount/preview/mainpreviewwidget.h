/*
 * Declares the page as a thin shell whose widgets and state live in a Private object behind d.
 * Slots and overrides take in changes of area, mode and full screen, and signals carry play, stop,
 * stream and configuration requests to whoever connects. The getters let callers read the state
 * without seeing Private.
 */
#pragma once

// The person-flow preview page: an area's live video beside its figures,
// in three display modes: preview (0), management (1) and light (2).

#include "clientlib/widgets/basewidget.h"

#include <QtCore/QScopedPointer>
#include <QtCore/QVector>

class PeopleFlowFigures;

class MainPreviewWidget : public BaseWidget
{
    Q_OBJECT
public:
    explicit MainPreviewWidget(QWidget *parent = nullptr);
    ~MainPreviewWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void releaseResource() override;
    QString getCurLayoutMode() const override;
    QVector<QPair<int, int>> getCurrLayoutList() const override;

    int areaId() const;
    int mode() const;
    bool isFullScreen() const;
    PeopleFlowFigures *figures() const;
    // Requests of the page still waiting for their answer.
    int pendingRequests() const;

Q_SIGNALS:
    void fullScreen();
    void changeStream(const int &streamId, const int &channelId, const bool &fromUser);
    void startPlay(const QVector<int> &channelIds, const bool &fromUser);
    void stopPlay(const QVector<int> &channelIds);
    void doubleClickedPlay(const int &channelId, const bool &fromUser);
    void clickDevConfig(const int &id, ParamMap params);

public Q_SLOTS:
    void slotUpdateDeviceTree();
    void slotModeChanged(int mode);
    void slot_FullScreenHandle(bool fullscreen);
    void slotAreaDevChanged(int areaId);
    void slotRegionChanged(int areaId, int type, QString name);
    void slotExpandStatusChanged(bool hide);

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    class Private;
    // The destructor of MainPreviewWidget has to be defined where mainpreviewwidget_p.h is
    // included, since QScopedPointer can't delete an incomplete type. As a member, d is destroyed
    // before QWidget deletes the children.
    QScopedPointer<Private> d;
};

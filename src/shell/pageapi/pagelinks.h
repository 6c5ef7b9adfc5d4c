#pragma once

#include "clientlib/widgets/pagerequest.h"

#include <QtCore/QObject>
#include <QtCore/QVector>

class RecordInfoBySegment;

// The signals a page exchanges with the tab widget that holds it. Each tab
// widget owns one PageLinks; a page's descriptor connects the page to it
// with typed connects (PageDescriptor::link), and when the page moves to
// another window every connection between the page and the old links is cut
// and the link runs again with the new ones.
//
// A descriptor connects only what its page has, e.g. for a live view:
//   connect(links, &PageLinks::fullScreen, page, &LiveViewWidget::slot_fullScreen);
//   connect(page, &LiveViewWidget::lockscreen, links, &PageLinks::lockscreen);
class PageLinks : public QObject
{
    Q_OBJECT
public:
    explicit PageLinks(QObject *parent = nullptr) : QObject(parent) {}

Q_SIGNALS:
    // From the tab widget to its pages: the window's hot keys.
    void fullScreen();
    void snapshoot();
    void ctrlRecord();
    // The window moved: pages with floating windows of their own follow it.
    void windowMoved();

    // From a page to its tab widget.
    void clickedItem(const int &id); // a home card asks for the page of id
    void lockscreen();
    void clickDevConfig(const int &id, ParamMap params);
    void downloadSegments(const QVector<RecordInfoBySegment> &records);
    void downloadSpan(const QString &channelUid, const QString &beginTime, const QString &endTime,
                      const int &streamId);
};

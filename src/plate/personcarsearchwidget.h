#pragma once

// The person and vehicle snapshot search (page 29): vehicles or pedestrians
// of the checked cameras in a time range, narrowed by their attributes,
// shown as picture cards 50 to a page; a clicked card's scene, attributes
// and clip in the detail pane, and the scene large in the picture browser.
//
// A page is a search of the page's SnapRetrievalModel (kind Snapshots): the
// central server answers for every analysis server; each record's card
// picture comes from its own analysis server, and a card is made for each
// that came, in the order they did. Each search, stop, time-out and reset
// ends the model's generation: answers and pictures of an older one are
// dropped. The period, search button, time-out, page bar and placeholder
// are the search shell's (common/search/).

#include "plate/snapsearchpage.h"
#include "common/models/asyncsearchlistmodel.h"
#include "message/platemessages.h"
#include "plate/models/snapretrievalmodel.h"

#include <QtCore/QDateTime>
#include <QtCore/QHash>
#include <QtCore/QMap>
#include <QtCore/QPointer>

#include <map>
#include <memory>
#include <string>
#include <vector>

class PersonCarSearchForm;
class Piclab;
class PictureBrowser;
class QAbstractButton;
class TelvarDevice;
enum TelvarOperatorType : int;

namespace snapconditions {
struct Panels;
}

class PersonCarSearchWidget : public SnapSearchPage
{
    Q_OBJECT
public:
    explicit PersonCarSearchWidget(QWidget *parent = nullptr);
    ~PersonCarSearchWidget() override;

    void initForm() override;
    void retranslateUi() override;
    void doAfterWidgetShow() override;
    void releaseResource() override;

    // What the condition panels hold now.
    snapconditions::Panels panels() const;
    // The request of one page of the current conditions.
    TelvarGetSnapInfoRequestMessage request(int page, int pageSize) const override;
    int generation() const { return int(m_model->generation()); }
    // Raw pictures of clicked cards, counted apart from the cards'.
    int rawPictureCount() const { return m_rawCount; }
    QList<Piclab *> cards() const;
    // The record of a card; null for another widget.
    const TelvarSnapRetrieval *recordOf(Piclab *card) const;
    // Opens the card's record in the detail pane (what a click does).
    void openCard(Piclab *card);
    PictureBrowser *pictureBrowser() const;
    int selectedRecordId() const { return m_selectedId; }

public Q_SLOTS:
    void slot_GoToPage(int pageNum, int pageSize);
    void on_pushButtonReset_clicked();
    void slot_DeviceInfoChanged(const TelvarDevice &device, TelvarOperatorType type);
    // What the search's time-out does.
    void slot_SearchOutTime();
    void slot_showPicBrowser();
    void slot_closePicBrowser();
    void on_checkBox_all_color_toggled(bool checked);
    void slot_switchPropertyWidget(QAbstractButton *button);

Q_SIGNALS:
    // A page's answer was taken (or the search ended without one).
    void pageAnswered(int generation, int count);
    // Every card picture of the running page is accounted for.
    void searchFinished(int generation);
    // The detail pane shows a record.
    void detailShown(int recordId);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    QVector<NODE> checkedChannels() const override;
    bool searchStarting() override;
    void groupingFailed() override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void showInfoPanel();
    void loadDeviceTree();
    void clearFlowLayout();
    void modelPageAnswered(quint64 generation, int records);
    void modelPageEnded(quint64 generation, AsyncSearchListModel::Ending ending, int code);
    void addCard(const TelvarSnapRetrieval &record, const QString &local);
    void showRawPicture(const TelvarSnapRetrieval &record, const QString &local);
    void fillDetails(const TelvarSnapRetrieval &record);
    void clearDetails();
    void resetConditions();
    // Ends the running search: a new generation, its answer and pictures dropped.
    void endGeneration();
    void setControlsEnabled(bool enabled);
    void fillCombos();

    std::unique_ptr<PersonCarSearchForm> ui;
    QMap<Piclab *, TelvarSnapRetrieval> m_cards;
    int m_rawCount = 0;
    // The raw picture of the card clicked last, on its way; 0 for none.
    quint64 m_rawTicket = 0;
    bool m_pageBusy = false;
    QPointer<PictureBrowser> m_browser;
    QString m_rawPath;
    QString m_cardPath;
    QString m_shownChannel;
    std::string m_shownCardUrl;
    int m_selectedId = -99999;
    QPointer<Piclab> m_selectedCard;
    bool m_treeLoaded = false;
};

#pragma once

// The side column of the playback page: a QToolBox with the checkable
// device tree and the operation panel (PTZ and lens of the selected
// window). Each header shows an expanded or collapsed marker (the mask flag
// of its icon); the device header carries a button that shows the tree's
// search line.

#include <QtGui/QIcon>
#include <QtWidgets/QToolBox>

class FormDeviceWidget;
class OperatorWidget;
class QAbstractButton;
class QPushButton;

class PlaybackToolBox : public QToolBox
{
    Q_OBJECT
public:
    enum Page { DevicePage = 1, OperationPage = 2 };
    struct Pages
    {
        bool devicePage = true;
        bool operationPage = false;
        bool searchButton = true;
        int currentPage = DevicePage;
    };

    explicit PlaybackToolBox(QWidget *parent = nullptr);

    // Once, before the first show: makes the wanted pages.
    void initToolBox(const Pages &pages);
    FormDeviceWidget *getDeviceWidget() const { return m_devicePage; }
    OperatorWidget *getOperatorWidget() const { return m_operationPage; }
    QPushButton *searchButton() const { return m_searchButton; }
    bool isItemExpanded(int index) const;

private Q_SLOTS:
    void slot_toolButtonClicked(QAbstractButton *header);
    void slot_searchClicked();

protected:
    void showEvent(QShowEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    QWidget *pageOf(int page) const;
    void buildItems();

    QIcon m_expandedIcon;
    QIcon m_collapsedIcon;
    Pages m_pages;
    bool m_searchShown = false;
    bool m_firstShow = true;
    FormDeviceWidget *m_devicePage = nullptr;
    OperatorWidget *m_operationPage = nullptr;
    QPushButton *m_searchButton = nullptr;
};

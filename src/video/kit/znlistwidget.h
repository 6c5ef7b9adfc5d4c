#pragma once

// The list of saved layouts: icon and name per row, the layout's record in
// item data role 257, clicks reported with that record, and the selected
// layouts dragged out as a QVariantList in the colour slot of the mime data.

#include <QtCore/QPoint>
#include <QtCore/QVariant>
#include <QtCore/QVector>
#include <QtGui/QIcon>
#include <QtWidgets/QListWidget>

class ZNLayoutInfo;

class ZnListWidget : public QListWidget
{
    Q_OBJECT
public:
    // Role 257 (Qt::UserRole + 1): the row's ZNLayoutInfo.
    static constexpr int LayoutRole = Qt::UserRole + 1;

    explicit ZnListWidget(QWidget *parent = nullptr);
    ~ZnListWidget() override;

    // The tree picture "tree_layout" and a number for a layout model
    // (models 1 to 8 give model + 1, any other 1); with playing, the
    // "_play" picture of the same number.
    static QIcon layoutIcon(int layoutModel, bool playing = false);
    static QString layoutIconPath(int layoutModel, bool playing = false);

    void addLayoutItem(const QVariant &record, const QString &text, const QIcon &icon, bool selected);
    void clearItems();
    bool findLayoutById(const ZNLayoutInfo &layout, QVariant &data) const;
    void updateLayoutById(const ZNLayoutInfo &layout);
    void updateLayoutByName(const QVariant &record, const QString &oldName, const QString &newName);
    void removeLayoutByName(const QString &name);
    // The item of that layout id only (a name may be shared).
    bool removeLayoutById(int layoutId);
    void removeChannels(const QVector<int> &channelIds);
    // The channels of a deleted device to strip from the listed layouts: those
    // the client still lists for it, and every listed channel it no longer
    // knows (the client forgets a deleted device's channels before telling).
    QVector<int> channelsGoneWithDevice(int deviceId) const;
    void clearLayoutSelection();
    void setCurrentSelected(bool selected);
    void setDropEnabled(bool enabled);

Q_SIGNALS:
    void selectedLayout(QVariant data);
    void clickedLayout(QVariant data);

protected:
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;

private Q_SLOTS:
    void slot_itemClicked(QListWidgetItem *p_currentItem);
    void slot_chgItemDoubleClicked(QListWidgetItem *p_currentItem);

private:
    void acceptIfForeign(QDropEvent *event);

    QPoint m_pressPos;
    bool m_dropEnabled = false;
};

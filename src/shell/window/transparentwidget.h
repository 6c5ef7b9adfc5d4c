#pragma once

#include <QtWidgets/QWidget>

// The nearly invisible pop-up that covers every screen while a tab is being
// dragged, so a drop anywhere reaches the window manager.
class TransparentWidget : public QWidget
{
    Q_OBJECT
public:
    explicit TransparentWidget(QWidget *parent = nullptr);

    // The drag payload's MIME type and data.
    static const char *const kMimeType;
    static const char *const kMimeData;

Q_SIGNALS:
    void drop(QEvent *event);

protected:
    void dragEnterEvent(QDragEnterEvent *event) override;
    void dragMoveEvent(QDragMoveEvent *event) override;
    void dropEvent(QDropEvent *event) override;
};

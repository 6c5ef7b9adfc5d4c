#pragma once

// The picture window of one thumbnail-grid cell. It never opens a stream of
// its own: the grid's window factory relocates the grid's one stream into
// it and hands it the picture (GridLocateSuccessEvent). The play-status hook
// turns the factory's reports into the cell's look ("unPlayed", the picture,
// an error code) and into connectSuccess, which makes the grid load the
// next cell.

#include "clientlib/video/playbackvideosubwin.h"

class GridPixmapLabel : public PlayBackVideoSubWin
{
    Q_OBJECT
public:
    explicit GridPixmapLabel(QWidget *parent = nullptr);
    ~GridPixmapLabel() override;

    void initForm() override;
    void retranslateUi() override {}

    // A locate (or reset) is under way: the next status is the cell's own.
    void setLocatePending(bool pending) { m_locatePending = pending; }
    bool isLocatePending() const { return m_locatePending; }
    // The status hook, for the grid (reset to "unPlayed", errors).
    bool applyPlayStatus(int status, int errorCode) { return playStatusHook(status, errorCode); }
    QString noVideoText() const { return m_noVideoText; }
    // The cell's slice has no recording: said in the cell instead of a picture.
    void showNoRecord();
    int shownErrorCode() const { return m_errorCode; }

Q_SIGNALS:
    // selectItem() and doubleClick() come from the window itself.
    void connectSuccess();

public Q_SLOTS:
    void slot_timeoutRefresh();

protected:
    bool playStatusHook(int status, int errorCode) override;
    void selectionHook(bool selected) override;
    void managerGridLocateSuccess(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void showEvent(QShowEvent *event) override;

private:
    void showNoVideo(const QString &text);
    void showError(int code);
    void hideError();

    bool m_locatePending = false;
    QString m_noVideoText;
    int m_errorCode = 0; // 0: no error shown
};
